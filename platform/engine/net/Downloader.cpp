/*
 * Makes each download one transfer job and reports its outcome through the callbacks. An empty
 * file name means that the body is handed over in memory. The job first judges the response in the
 * background, and the finishing step then picks the callback from that verdict.
 */
#include "engine/net/Downloader.h"

#include "engine/net/Transfers.h"

#include <algorithm>

#include <fmt/format.h>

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

/// The transfer names or removes the file after this.
void judge(const DownloadTask& task, HttpResponse& response)
{
    // A transfer that has already failed keeps its own error.
    if (!response.succeeded)
        return;
    // Status 404 fails even though an answer arrived. For files, a given size must match exactly:
    // 900 bytes of 1000 is an error, while a size of 0 skips the check.
    if (response.status >= FIRST_ERROR_STATUS)
        response.error = "HTTP status " + std::to_string(response.status);
    else if (!task.file.empty() && task.size > 0 && response.received != task.size)
        response.error = fmt::format("{} has {} bytes, not {}", task.file, response.received, task.size);
    response.succeeded = response.error.empty();
}

}  // namespace

Downloader::~Downloader()
{
    // The jobs' callbacks hold a pointer to this object, so they are cancelled before it goes.
    cancelAll();
}

void Downloader::downloadData(const std::string& url, const std::string& identifier)
{
    _start({url, "", identifier});
}

void Downloader::downloadFile(const std::string& url, const std::string& file, const std::string& identifier,
                              int64_t size)
{
    _start({url, file, identifier, size});
}

void Downloader::cancelAll()
{
    Transfers::cancel(this);
}

void Downloader::_start(const DownloadTask& task)
{
    const bool isFile = !task.file.empty();
    Transfers::Job job{.owner = this, .followsRedirects = true, .bodyFile = task.file};
    // A known size also limits the body, but never raises the limit: with a largest file of 1000,
    // a size of 500 allows 500, and sizes of 0 or 2000 allow 1000.
    job.request = {.url = task.url,
                   .connectTimeout = timeout,
                   .readTimeout = timeout,
                   .totalTimeout = isFile ? fileTimeout : dataTimeout,
                   .largestBody = !isFile         ? HttpRequest::LARGEST_ANSWER
                                  : task.size > 0 ? std::min(task.size, largestFile)
                                                  : largestFile};
    // Captures a copy of the task and not the downloader, so the background work does not touch
    // this object.
    job.finishInBackground = [task](HttpResponse& response) { judge(task, response); };
    job.onProgress = [this, task](int64_t fresh, int64_t received, int64_t expected) {
        notify(onProgress, task, fresh, received, expected);
    };
    // One outcome leads to one callback, and nothing here uses the downloader after it, since the
    // callback may have destroyed it.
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
