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
    int64_t size = 0;        ///< for a file, the bytes that it must have; 0 when unknown
};

/// Fetches files to memory or to disk. Callbacks run on the main thread in later frames, never after the downloader
/// is gone. Every task ends in one success or one error; an HTTP status of 400 or more is an error, and so is a body
/// longer than its bound. A download to disk goes straight to the file's draft and is never held in memory.
class Downloader {
public:
    /// A file of unknown size may have this many bytes, and no file more, whatever its size is said to be.
    static constexpr int64_t LARGEST_FILE = int64_t{512} << 20;
    Downloader() = default;
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    /// Bounded like an answer (`HttpRequest::LARGEST_ANSWER`).
    void downloadData(const std::string& url, const std::string& identifier = "");

    /// The file appears only once it has arrived whole, with `size` bytes if that is given (more fail the transfer as
    /// soon as they come); its folders appear with its first byte.
    void downloadFile(const std::string& url, const std::string& file, const std::string& identifier = "",
                      int64_t size = 0);

    void cancelAll();

    std::function<void(const DownloadTask&, std::string& data)> onDataSuccess;
    std::function<void(const DownloadTask&)> onFileSuccess;

    /// `fresh` counts the bytes since the last report; `expected` is 0 while the size is unknown.
    std::function<void(const DownloadTask&, int64_t fresh, int64_t received, int64_t expected)> onProgress;

    /// `status` is 0 when no answer came.
    std::function<void(const DownloadTask&, int status, const std::string& message)> onError;

    std::chrono::seconds timeout{45};           ///< the longest wait for the connection, or silence on it
    std::chrono::seconds dataTimeout{60};       ///< the longest that a whole download to memory may take
    std::chrono::seconds fileTimeout{30 * 60};  ///< the longest that a whole download to disk may take
    int64_t largestFile = LARGEST_FILE;         ///< the bound of a file of unknown size

private:
    void _start(const DownloadTask& task);
};

}  // namespace engine
