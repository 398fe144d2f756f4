#include "engine/net/Transfers.h"

#include "engine/services/Config.h"
#include "engine/services/WorkerThread.h"

#include <atomic>
#include <memory>
#include <utility>

#include <curl/curl.h>

namespace engine {

namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;
constexpr int CANCEL_CHECK_MILLISECONDS = 1000;

size_t appendTo(char* bytes, size_t, size_t count, void* text)
{
    static_cast<std::string*>(text)->append(bytes, count);
    return count;
}

/// Keeps only the last block, since redirects and interim answers each bring one.
size_t appendHeader(char* bytes, size_t size, size_t count, void* text)
{
    if (std::string_view(bytes, count).starts_with("HTTP/"))
        static_cast<std::string*>(text)->clear();
    return appendTo(bytes, size, count, text);
}

/// The library takes "name:" as an order to leave the header out; "name;" sends it empty.
std::string withEmptyValueKept(const std::string& line)
{
    const size_t colon = line.find(':');
    const bool isEmpty = colon != line.npos && line.find_first_not_of(" \t", colon + 1) == line.npos;
    return isEmpty ? line.substr(0, colon) + ";" : line;
}

curl_slist* makeHeaderList(const std::vector<std::string>& lines)
{
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& line : lines) {
        // A line break inside a value would start a header of its own.
        list = curl_slist_append(list, withEmptyValueKept(line.substr(0, line.find_first_of("\r\n"))).c_str());
    }
    return list;
}

class Transfer {
public:
    explicit Transfer(Transfers::Job job) : _job(std::move(job))
    {
        _response.request = std::move(_job.request);
        _configure();
        _thread.start([this] { _run(); });
    }

    ~Transfer()
    {
        cancel();
        _thread.join();
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_multi_cleanup(_multi);
        curl_slist_free_all(_headers);
    }

    const void* owner() const { return _job.owner; }
    bool isOver() const { return _cancelled || _delivered; }

    void cancel()
    {
        _cancelled = true;
        curl_multi_wakeup(_multi);
    }

    void deliver()
    {
        const bool finished = _finished;
        const int64_t received = _received;
        if (!isOver() && _job.onProgress && received > _reported)
            _job.onProgress(received - std::exchange(_reported, received), received, _expected);
        if (!isOver() && finished) {
            _delivered = true;
            _job.onFinished(_response);
        }
    }

private:
    void _configure()
    {
        const HttpRequest& request = _response.request;
        _headers = makeHeaderList(request.headers);
        curl_easy_setopt(_easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, static_cast<long>(_job.followsRedirects));
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout.count()));
        curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.readTimeout.count()));
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &appendTo);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_response.body);
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &appendHeader);
        curl_easy_setopt(_easy, CURLOPT_HEADERDATA, &_response.headers);
        if (const auto certificate = Config::path(Config::SERVER_CERTIFICATE); !certificate.empty())
            curl_easy_setopt(_easy, CURLOPT_CAINFO, certificate.c_str());
        if (request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        curl_multi_add_handle(_multi, _easy);
    }

    CURLcode _perform()
    {
        int running = 1;
        while (!_cancelled && curl_multi_perform(_multi, &running) == CURLM_OK) {
            curl_off_t expected = 0;
            curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            _expected = std::max<int64_t>(expected, 0);
            _received = static_cast<int64_t>(_response.body.size());
            if (!running)
                break;
            curl_multi_poll(_multi, nullptr, 0, CANCEL_CHECK_MILLISECONDS, nullptr);
        }
        int queued = 0;
        const CURLMsg* outcome = curl_multi_info_read(_multi, &queued);
        return outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    }

    void _run()
    {
        const CURLcode outcome = _perform();
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _response.status = static_cast<int>(status);
        _response.succeeded = outcome == CURLE_OK;
        if (!_response.succeeded)
            _response.error = curl_easy_strerror(outcome);
        if (!_cancelled && _job.finishInBackground)
            _job.finishInBackground(_response);
        _finished = true;
    }

    Transfers::Job _job;
    HttpResponse _response;  // the thread's until `_finished`
    CURL* _easy = curl_easy_init();
    CURLM* _multi = curl_multi_init();
    curl_slist* _headers = nullptr;
    std::atomic<bool> _cancelled = false;
    std::atomic<bool> _finished = false;
    std::atomic<int64_t> _received = 0;
    std::atomic<int64_t> _expected = 0;
    int64_t _reported = 0;
    bool _delivered = false;
    WorkerThread _thread{PendingWork::Kind::Request};
};

using TransferList = std::vector<std::shared_ptr<Transfer>>;

/// Never destroyed, because clients may still go away while the process exits.
TransferList& active()
{
    static auto* transfers = new TransferList;
    return *transfers;
}

void dropThoseOver()
{
    // Destroying a callback can destroy another client, so the list is put in order first.
    const TransferList keptAlive = active();
    std::erase_if(active(), [](const auto& transfer) { return transfer->isOver(); });
}

}  // namespace

void Transfers::start(Job job)
{
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    active().push_back(std::make_shared<Transfer>(std::move(job)));
}

void Transfers::cancel(const void* owner)
{
    for (const auto& transfer : active()) {
        if (transfer->owner() == owner)
            transfer->cancel();
    }
    dropThoseOver();
}

void Transfers::deliver()
{
    for (const auto& transfer : TransferList(active()))
        transfer->deliver();
    dropThoseOver();
}

}  // namespace engine
