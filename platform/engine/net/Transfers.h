#pragma once

#include "engine/net/HttpClient.h"

#include <cstdint>
#include <filesystem>

namespace engine {

/// The transfers under way, behind HttpClient and Downloader. Main thread only.
class Transfers {
public:
    struct Job {
        const void* owner = nullptr;
        HttpRequest request;
        bool followsRedirects = false;
        /// When set, the body goes to this file instead of the response. It arrives under `Files::draftOf` and takes
        /// the name only if the transfer succeeds, `finishInBackground` included; otherwise the draft is removed.
        std::filesystem::path bodyFile;
        std::function<void(HttpResponse&)> finishInBackground;  ///< optional; runs on the transfer's thread
        std::function<void(int64_t fresh, int64_t received, int64_t expected)> onProgress;  ///< optional
        std::function<void(HttpResponse&)> onFinished;
    };

    static void start(Job job);
    static void cancel(const void* owner);

    /// Runs the callbacks that are due, in the order in which their transfers began. Called once a frame.
    static void deliver();
};

}  // namespace engine
