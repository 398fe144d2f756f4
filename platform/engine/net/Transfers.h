#pragma once

#include "engine/net/HttpClient.h"

#include <cstdint>

namespace engine {

/// The transfers under way, behind HttpClient and Downloader. Main thread only.
class Transfers {
public:
    struct Job {
        const void* owner = nullptr;
        HttpRequest request;
        bool followsRedirects = false;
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
