#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sound {
class Context;
}

/// Ties the sound layer to the application's life.
class CriUtils {
public:
    static std::unique_ptr<sound::Context> createLibraryContext();

    /// Raise and lower the count of users.
    static void initialize();
    static void finalize();
    /// Does the sound layer's housekeeping while it has users, and returns their count.
    static int32_t update();

    static void applicationDidEnterBackground(sound::Context* context);
    static void applicationWillEnterForeground(sound::Context* context);

    /// The sound layer reads through the engine's files, so its paths are the engine's.
    static std::string toCriPath(const std::string& path) { return path; }

    /// Plain hooks for a sound layer that wants an allocator and an error handler. Ours brings its own.
    static void* cri_alloc(void* user, uint32_t size);
    static void cri_free(void* user, void* memory);
    static void cri_error_callback(const char*) {}
};
