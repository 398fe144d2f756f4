#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
}

/// The window that tells the player of a failed request or room, a node over a node of the caller's. The master
/// data's handling record decides its texts, and whether its answer retries, gives up or leaves the screen; the kit
/// draws it (ui/dialogs/DialogCommError.h). Set it up, and only then set its functions.
class ErrorWindow {
public:
    using Callback = std::function<void()>;

    virtual ~ErrorWindow() = default;

    /// The failed answer, which may name the store's address.
    virtual void setResponseData(std::string body) = 0;
    /// A text replaces the record's own.
    virtual void setup(int32_t resultCode, const std::string& text = {}) = 0;
    virtual void setupWithHandleID(int32_t handlingId, const std::string& text = {}) = 0;
    virtual void setDecideCloseFunc(Callback retry) = 0;
    /// Runs at once when the failure is one that the boot and title screens show themselves.
    virtual void setCancelCloseFunc(Callback giveUp) = 0;
    virtual bool isShowing() const = 0;
};

/// What the connection, its calls and the room session need of the screens above them: the windows that the kit
/// draws, and what the scene manager knows of the running screen. The floors above fill it and top/ installs it;
/// until then a request names no scene and nothing shows.
struct CallScreen {
    /// The scene that a request names: the one that the loading screen gets ready while it shows.
    int32_t (*requestingScene)() = nullptr;
    /// False on the screens with a loading display of their own, the boot and loading screens.
    bool (*showsLoadingOverlay)() = nullptr;
    /// The call's loading overlay, not yet added; null when its layout is missing.
    engine::Node* (*makeLoadingOverlay)() = nullptr;
    /// The fade that covers the screen while the session looks for a room, not yet added.
    engine::Node* (*makeFadeLayer)() = nullptr;
    /// The error window of that name on the parent: the one there, else a new one, added with the order and tag.
    ErrorWindow* (*openErrorWindow)(engine::Node* parent, const std::string& name, int32_t zOrder,
                                    int32_t tag) = nullptr;

    /// The one installed; its functions are null before.
    static const CallScreen& current();
    static void install(const CallScreen& screen);
};
