/*
 * Runs each HTTP transfer with libcurl on a worker thread and hands its outcome to the main
 * thread. `start` puts a transfer on the shared list, and its thread stores the body in memory or
 * in a draft file. `deliver` then reports progress and finally the finished response. The response
 * belongs to the thread until `_finished` is set, and `deliver` hands it on only after seeing that
 * flag. Cancelling sets a flag and wakes the thread; a transfer that is cancelled or delivered
 * leaves the list, and its destructor waits for the thread.
 */
#include "engine/net/Transfers.h"

#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/WorkerThread.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include <curl/curl.h>

namespace engine {

namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;
constexpr int CANCEL_CHECK_MILLISECONDS = 1000;

std::string tooLong(int64_t largest)
{
    return fmt::format("The answer is longer than {} bytes", largest);
}

/// Keeps only the last block, since redirects and interim answers each bring one.
size_t appendHeader(char* bytes, size_t, size_t count, void* text)
{
    auto& block = *static_cast<std::string*>(text);
    if (std::string_view(bytes, count).starts_with("HTTP/"))
        block.clear();
    block.append(bytes, count);
    return count;
}

/// The library takes "name:" as an order to leave the header out; "name;" sends it empty.
std::string withEmptyValueKept(const std::string& line)
{
    // "X-Mark: " becomes "X-Mark;", while "X-Mark: 1" and a line without a colon stay as they are.
    const size_t colon = line.find(':');
    const bool isEmpty = colon != line.npos && line.find_first_not_of(" \t", colon + 1) == line.npos;
    return isEmpty ? line.substr(0, colon) + ";" : line;
}

curl_slist* makeHeaderList(const std::vector<std::string>& lines)
{
    // An empty "Expect:" stops libcurl from sending "Expect: 100-continue" with larger posts and
    // then waiting for the server's go-ahead.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& line : lines) {
        // A line break inside a value would start a header of its own.
        list = curl_slist_append(list, withEmptyValueKept(line.substr(0, line.find_first_of("\r\n"))).c_str());
    }
    return list;
}

class Transfer {
public:
    // The thread starts last, once the handles are set up and the request has reached its final
    // place, since libcurl keeps a pointer to the posted body.
    explicit Transfer(Transfers::Job job) : _job(std::move(job))
    {
        _response.request = std::move(_job.request);
        _configure();
        _thread.start([this] { _run(); });
    }

    // The thread uses both handles, so it must be joined before they are freed. The header list
    // goes last because libcurl does not copy it.
    ~Transfer()
    {
        cancel();
        _thread.join();
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_multi_cleanup(_multi);
        curl_slist_free_all(_headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const void* owner() const { return _job.owner; }
    bool isOver() const { return _cancelled || _delivered; }

    void cancel()
    {
        _cancelled = true;
        // Ends a poll that is under way, so that the join in the destructor need not wait for the
        // poll to time out.
        curl_multi_wakeup(_multi);
    }

    void deliver()
    {
        // Read before `_received`: once this is true the count is final, so the last progress
        // report covers the whole body. In the other order, bytes could arrive between the two
        // reads and never be reported.
        const bool finished = _finished;
        const int64_t received = _received;
        // With 100 bytes reported and 250 received, this passes 150 as fresh and 250 as the total.
        if (!isOver() && _job.onProgress && received > _reported)
            _job.onProgress(received - std::exchange(_reported, received), received, _expected);
        // Asked again because the progress callback may have cancelled this transfer.
        if (!isOver() && finished) {
            // Set before the call, so that a cancel from inside the callback already finds the
            // transfer over. `onFinished` is called without a check and must be set.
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
        // Redirects are held to the same protocols, so an answer cannot send the transfer on to
        // another kind of address.
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        // When this is off, a redirect is itself the answer and reaches the caller with its 3xx
        // status.
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, static_cast<long>(_job.followsRedirects));
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Keeps libcurl from using signals for its timeouts, which does not work with several
        // threads.
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout.count()));
        // Less than one byte a second for the length of `readTimeout` counts as silence and ends
        // the transfer.
        curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.readTimeout.count()));
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT, static_cast<long>(request.totalTimeout.count()));
        // Refuses an announced length at once; `_take` counts what really comes.
        curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.largestBody));
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Transfer::_takeBytes);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &appendHeader);
        curl_easy_setopt(_easy, CURLOPT_HEADERDATA, &_response.headers);
        if (const auto certificate = Config::path(Config::SERVER_CERTIFICATE); !certificate.empty())
            curl_easy_setopt(_easy, CURLOPT_CAINFO, certificate.c_str());
        if (request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // Setting the fields also makes the request a POST. libcurl keeps the pointer, not a
            // copy, so the body must stay unchanged in `_response.request` while the transfer
            // runs.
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
            // libcurl gives -1 while the length is unknown, which is reported as 0.
            _expected = std::max<int64_t>(expected, 0);
            if (!running)
                break;
            curl_multi_poll(_multi, nullptr, 0, CANCEL_CHECK_MILLISECONDS, nullptr);
        }
        int queued = 0;
        const CURLMsg* outcome = curl_multi_info_read(_multi, &queued);
        // No message is queued when the loop ended early, by a cancel or an error of the multi
        // handle; that counts as an abort.
        return outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    }

    static size_t _takeBytes(char* bytes, size_t, size_t count, void* transfer)
    {
        // Any count other than the one given makes libcurl stop with a write error.
        return static_cast<Transfer*>(transfer)->_take(bytes, count) ? count : 0;
    }

    /// A false return ends the transfer.
    bool _take(const char* bytes, size_t count)
    {
        const int64_t received = _received + static_cast<int64_t>(count);
        // Checked before anything is stored: with a bound of 10 and 8 bytes received, 2 more are
        // taken and 3 more fail the transfer.
        if (received > _response.request.largestBody) {
            _failure = tooLong(_response.request.largestBody);
            return false;
        }
        if (_job.bodyFile.empty()) {
            _response.body.append(bytes, count);
        } else if (!_openDraft() || std::fwrite(bytes, 1, count, _draft) != count) {
            _failure = "Cannot write " + _job.bodyFile.string();
            return false;
        }
        _received = received;
        return true;
    }

    /// Made at the first byte, so that the folders appear only once there is something to keep.
    bool _openDraft()
    {
        if (!_draft && !_isDrafted) {
            // Set even if the open fails, so that it is tried only once.
            _isDrafted = true;
            Files::createDirectory(_job.bodyFile.parent_path());
            _draft = std::fopen(Files::draftOf(_job.bodyFile).c_str(), "wb");
        }
        return _draft != nullptr;
    }

    /// False when the file did not take every byte.
    bool _closeDraft()
    {
        // `fclose` writes out what is still buffered, so a full disk may show only here. Without
        // an open draft there is nothing to lose, and the result is true.
        const bool written = !_draft || std::fclose(_draft) == 0;
        _draft = nullptr;
        if (!written)
            _failure = "Cannot write " + _job.bodyFile.string();
        return written;
    }

    /// Gives the finished draft its name, or removes it.
    void _settleFile()
    {
        const std::filesystem::path draft = Files::draftOf(_job.bodyFile);
        // Tested after `finishInBackground`, which may have changed the response to a failure.
        if (!_cancelled && _response.succeeded) {
            const bool isWhole = _isDrafted || (_openDraft() && _closeDraft());  // an empty body is a file too
            if (isWhole && std::rename(draft.c_str(), _job.bodyFile.c_str()) == 0)
                return;
            _response.succeeded = false;
            _response.error = "Cannot write " + _job.bodyFile.string();
        }
        _closeDraft();
        Files::removeFile(draft);
    }

    void _run()
    {
        const CURLcode outcome = _perform();
        // Closed before `finishInBackground`, so that the draft is complete on disk when that
        // runs.
        const bool written = _closeDraft();
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _response.status = static_cast<int>(status);
        _response.received = _received;
        // The HTTP status plays no part: a 404 whose body arrived whole has succeeded here.
        _response.succeeded = outcome == CURLE_OK && written;
        if (outcome == CURLE_FILESIZE_EXCEEDED)
            _failure = tooLong(_response.request.largestBody);
        // The specific reason wins over libcurl's text, which for a refused body would be no more
        // than a write error. A failed close has set `_failure` too, so the text of `CURLE_OK` is
        // never used as an error.
        if (!_response.succeeded)
            _response.error = _failure.empty() ? curl_easy_strerror(outcome) : _failure;
        if (!_cancelled && _job.finishInBackground)
            _job.finishInBackground(_response);
        if (!_job.bodyFile.empty())
            _settleFile();
        // Must stay the last step: from here on the main thread may use and change the response.
        _finished = true;
    }

    Transfers::Job _job;
    HttpResponse _response;  // the thread's until `_finished`
    CURL* _easy = curl_easy_init();
    CURLM* _multi = curl_multi_init();
    curl_slist* _headers = nullptr;
    std::FILE* _draft = nullptr;  // the thread's
    bool _isDrafted = false;      // the thread's: whether the draft was opened
    std::string _failure;         // the thread's: why the body was refused, if it was
    std::atomic<bool> _cancelled = false;
    std::atomic<bool> _finished = false;
    std::atomic<int64_t> _received = 0;
    std::atomic<int64_t> _expected = 0;
    // The main thread's: the bytes already passed to `onProgress`.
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
    // The copy above holds the last references, so the transfers are destroyed, and their threads
    // joined, when this function returns and the list is whole again.
    std::erase_if(active(), [](const auto& transfer) { return transfer->isOver(); });
}

}  // namespace

void Transfers::start(Job job)
{
    // Runs once, before the first transfer creates its handles.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    active().push_back(std::make_shared<Transfer>(std::move(job)));
}

void Transfers::cancel(const void* owner)
{
    // `cancel` only sets flags and wakes threads, so the list does not change during this loop.
    for (const auto& transfer : active()) {
        if (transfer->owner() == owner)
            transfer->cancel();
    }
    dropThoseOver();
}

void Transfers::deliver()
{
    // Callbacks may start or cancel transfers, which changes the list, so a copy is walked; it
    // also keeps each transfer alive during its own callback. One started here gets its first turn
    // in the next call.
    for (const auto& transfer : TransferList(active()))
        transfer->deliver();
    dropThoseOver();
}

}  // namespace engine
