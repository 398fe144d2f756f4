/*
 * Downloads targets one at a time from the back of the list, so the one added last goes first. The
 * target in flight stays at the back until _finishTarget pops it and starts the next; the
 * callbacks rely on that, so nothing may be added during a transfer. A failed target stays listed,
 * and another startDownload tries it again.
 */
#include "parts/download/ResourceDownloader.h"

#include "base/platform/StorageUtils.h"
#include "base/text/FormatText.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"

namespace {

constexpr const char* IDENTIFIER = "ResourceDownloader";
constexpr int FIRST_REFUSING_STATUS = 400;

/// Differs every second, so that no cache on the way answers with an old file.
std::string cacheBreaker()
{
    const std::tm now = engine::Clock::toLocal(engine::Clock::unixSeconds());
    // The padding keeps the fields apart: tm_year 125, tm_yday 4 and 09:08:07 give 125004090807.
    return formatText("%d%03d%02d%02d%02d", now.tm_year, now.tm_yday, now.tm_hour, now.tm_min, now.tm_sec);
}

int32_t causeOf(int status)
{
    // A 404 is passed on as it is, 0 counts as no answer, and a status between them, such as 200,
    // as a transfer broken off.
    if (status >= FIRST_REFUSING_STATUS)
        return status;
    return status == 0 ? ResourceDownloader::CAUSE_NO_ANSWER : ResourceDownloader::CAUSE_BROKEN_OFF;
}

}  // namespace

ResourceDownloader::ResourceDownloader()
{
    _downloader.onError = [this](const Task&, int status, const std::string&) {
        setErrorCode(Error::TransferFailed, causeOf(status));
    };
    _downloader.onProgress = [this](const Task& task, int64_t fresh, int64_t received, int64_t expected) {
        if (_onProgress)
            _onProgress(task, fresh, received, expected);
    };
    _downloader.onFileSuccess = [this](const Task& task) { _finishTarget(task, nullptr); };
    _downloader.onDataSuccess = [this](const Task& task, std::string& bytes) {
        // The bytes are stored under the name before _finishTarget pops the target, and the
        // pointer leads to the stored bytes. A repeated name replaces the earlier result.
        _finishTarget(task, &(_memoryResults[_targets.back().name] = std::move(bytes)));
    };
}

bool ResourceDownloader::addFileTarget(const std::string& name, const std::string& folder, int64_t size)
{
    if (name.empty())
        return false;
    _targets.push_back({name, folder, false, size});
    return true;
}

void ResourceDownloader::addMemoryTarget(const std::string& name)
{
    _targets.push_back({name, "", true, 0});
}

void ResourceDownloader::clearTargets()
{
    // Cancelled before the list is emptied, since the success callbacks read its last element.
    _downloader.cancelAll();
    _state = State::Idle;
    _targets.clear();
    _memoryResults.clear();
}

bool ResourceDownloader::startDownload()
{
    if (startDownloadOne())
        return true;
    setErrorCode(Error::CannotStart);
    return false;
}

bool ResourceDownloader::startDownloadOne()
{
    if (_baseUrl.empty() || _targets.empty())
        return false;
    _error = Error::None;
    _state = State::Downloading;

    const Work& target = _targets.back();
    const std::string url = _baseUrl + target.name + "?" + cacheBreaker();
    if (target.toMemory) {
        _downloader.downloadData(url, IDENTIFIER);
        return true;
    }
    // The resource path is joined without a separator, so it has to end in one.
    const std::string folder = StorageUtils::getResourcePath() + (target.folder.empty() ? "" : target.folder + "/");
    engine::Files::createDirectory(folder);
    _downloader.downloadFile(url, folder + target.name, IDENTIFIER, target.size);
    return true;
}

void ResourceDownloader::setErrorCode(Error error, int32_t cause)
{
    _state = State::Failed;
    _error = error;
    if (_onError)
        _onError(error, cause);
}

void ResourceDownloader::_finishTarget(const Task& task, const std::string* bytes)
{
    // Memory targets are listed with size 0, so theirs is measured; a file reports the size given
    // to addFileTarget.
    const int64_t size = bytes ? static_cast<int64_t>(bytes->size()) : _targets.back().size;
    _targets.pop_back();
    if (_onSuccessFile)
        _onSuccessFile(task, bytes, size);

    // Tested after the handler has run, so a target added there is fetched too.
    if (!_targets.empty()) {
        startDownload();
        return;
    }
    _state = State::Done;
    if (_onSuccessAllFiles)
        _onSuccessAllFiles();
}
