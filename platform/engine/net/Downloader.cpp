#include "engine/net/Downloader.h"

#include "engine/net/Transfers.h"
#include "engine/services/Files.h"

namespace engine {

namespace {

constexpr int FIRST_ERROR_STATUS = 400;

/// Takes the callback by value, because it may replace itself or destroy the downloader.
template <class Callback, class... Arguments>
void notify(Callback callback, Arguments&&... arguments)
{
    if (callback)
        callback(arguments...);
}

void judgeAndSave(const DownloadTask& task, HttpResponse& response)
{
    if (!response.succeeded)
        return;
    if (response.status >= FIRST_ERROR_STATUS)
        response.error = "HTTP status " + std::to_string(response.status);
    else if (!task.file.empty() && !Files::write(task.file, response.body))
        response.error = "Cannot write " + task.file;
    response.succeeded = response.error.empty();
}

}  // namespace

Downloader::~Downloader()
{
    cancelAll();
}

void Downloader::downloadData(const std::string& url, const std::string& identifier)
{
    _start({url, "", identifier});
}

void Downloader::downloadFile(const std::string& url, const std::string& file, const std::string& identifier)
{
    _start({url, file, identifier});
}

void Downloader::cancelAll()
{
    Transfers::cancel(this);
}

void Downloader::_start(const DownloadTask& task)
{
    Transfers::Job job{.owner = this, .followsRedirects = true};
    job.request = {.url = task.url, .connectTimeout = timeout, .readTimeout = timeout};
    job.finishInBackground = [task](HttpResponse& response) { judgeAndSave(task, response); };
    job.onProgress = [this, task](int64_t fresh, int64_t received, int64_t expected) {
        notify(onProgress, task, fresh, received, expected);
    };
    job.onFinished = [this, task](HttpResponse& response) {
        if (!response.succeeded)
            notify(onError, task, response.status, response.error);
        else if (task.file.empty())
            notify(onDataSuccess, task, response.body);
        else
            notify(onFileSuccess, task);
    };
    Transfers::start(std::move(job));
}

}  // namespace engine
