#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct DownloadTask {
    std::string url;
    std::string file;        ///< empty for a download to memory
    std::string identifier;  ///< the caller's own
};

/// Fetches files to memory or to disk. Callbacks run on the main thread in later frames, never after the downloader
/// is gone. Every task ends in one success or one error; an HTTP status of 400 or more is an error.
class Downloader {
public:
    Downloader() = default;
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void downloadData(const std::string& url, const std::string& identifier = "");

    /// The file and its folders appear only once it has arrived whole.
    void downloadFile(const std::string& url, const std::string& file, const std::string& identifier = "");

    void cancelAll();

    std::function<void(const DownloadTask&, std::string& data)> onDataSuccess;
    std::function<void(const DownloadTask&)> onFileSuccess;

    /// `fresh` counts the bytes since the last report; `expected` is 0 while the size is unknown.
    std::function<void(const DownloadTask&, int64_t fresh, int64_t received, int64_t expected)> onProgress;

    /// `status` is 0 when no answer came.
    std::function<void(const DownloadTask&, int status, const std::string& message)> onError;

    std::chrono::seconds timeout{45};  ///< the longest wait for the connection, or silence on it

private:
    void _start(const DownloadTask& task);
};

}  // namespace engine
