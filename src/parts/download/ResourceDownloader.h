#pragma once

#include "engine/net/Downloader.h"

#include <map>
#include <vector>

/// Fetches a list of files from the resource server, one at a time and the last added first. After an error the
/// failed file is still on the list, so starting again carries on with it.
class ResourceDownloader {
public:
    enum class Error { None = 0, TransferFailed = 2, CannotStart = 3 };

    /// The cause of a failed transfer is one of these, or else the HTTP status that the server refused it with.
    static constexpr int32_t CAUSE_BROKEN_OFF = -2;  ///< the answer began, but did not arrive whole or was not stored
    static constexpr int32_t CAUSE_NO_ANSWER = -3;

    using Task = engine::DownloadTask;
    using OnError = std::function<void(Error error, int32_t cause)>;
    using OnProgress = std::function<void(const Task&, int64_t fresh, int64_t received, int64_t expected)>;
    /// The bytes are null for a file target, whose size is the expected one.
    using OnSuccessFile = std::function<void(const Task&, const std::string* bytes, int64_t size)>;

    ResourceDownloader();
    virtual ~ResourceDownloader() = default;

    void setUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }
    /// The folder lies in the resource folder. A file of another size than a `size` above 0 fails its transfer, and
    /// is not kept. False for an empty name.
    bool addFileTarget(const std::string& name, const std::string& folder, int64_t size);
    void addMemoryTarget(const std::string& name);
    /// Throws `std::out_of_range` unless it has arrived.
    const std::string& getMemoryTarget(const std::string& name) const { return _memoryResults.at(name); }
    void clearTargets();

    /// Without an address or a target, both answer false, and the first also reports an error.
    bool startDownload();
    bool startDownloadOne();
    bool checkIsRunning() const { return _state == State::Downloading; }
    void setErrorCode(Error error, int32_t cause = 0);

    void setOnError(OnError callback) { _onError = std::move(callback); }
    void setOnProgress(OnProgress callback) { _onProgress = std::move(callback); }
    void setOnSuccessFile(OnSuccessFile callback) { _onSuccessFile = std::move(callback); }
    void setOnSuccessAllFiles(std::function<void()> callback) { _onSuccessAllFiles = std::move(callback); }

private:
    enum class State { Idle, Downloading, Failed, Done };

    struct Work {
        std::string name;
        std::string folder;
        bool toMemory = false;
        int64_t size = 0;
    };

    void _finishTarget(const Task& task, const std::string* bytes);

    engine::Downloader _downloader;
    std::vector<Work> _targets;
    std::map<std::string, std::string> _memoryResults;
    std::string _baseUrl;
    State _state = State::Idle;
    Error _error = Error::None;
    OnError _onError;
    OnProgress _onProgress;
    OnSuccessFile _onSuccessFile;
    std::function<void()> _onSuccessAllFiles;
};
