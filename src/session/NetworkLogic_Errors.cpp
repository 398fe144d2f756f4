// How a failure of the room client reaches the player.

#include "session/NetworkLogic.h"

#include "base/text/FormatText.h"
#include "engine/scene/Node.h"
#include "net/call/CallScreen.h"

#include <algorithm>

namespace {

/// The codes with a dialog of their own, as closed ranges.
constexpr std::pair<int32_t, int32_t> KNOWN_CODES[] = {
    {1023, 1027}, {1029, 1031}, {1033, 1033},   {1035, 1035},   {1037, 1037},
    {1039, 1043}, {1048, 1049}, {32744, 32753}, {32755, 32758}, {32760, 32767},
};

}  // namespace

// Both ends of a range count: 1027 is known, while 1028 falls between two ranges and is not.
bool NetworkLogic::isKnownErrorCode(int32_t errorCode)
{
    return std::ranges::any_of(
        KNOWN_CODES, [&](const auto& range) { return errorCode >= range.first && errorCode <= range.second; });
}

void NetworkLogic::showPhotonErrorWindow(engine::Node* parent, int32_t errorCode, std::function<void()> retry)
{
    // A known code keeps `retry` and gets a number of its own: 1027 opens 101027. Any other, such
    // as 1028, opens the general 100000 with the code in its text and nothing to retry.
    if (isKnownErrorCode(errorCode))
        return showErrorWindow(parent, ERROR_HANDLING_ID + errorCode, "", std::move(retry));
    showErrorWindow(parent, ERROR_HANDLING_ID, formatText("MultiPlay ErrorCode=%d", errorCode), nullptr);
}

void NetworkLogic::showErrorWindow(engine::Node* parent, int32_t handlingId, const std::string& message,
                                   std::function<void()> decide)
{
    const auto open = CallScreen::current().openErrorWindow;
    if (!parent || !open)
        return;
    ErrorWindow* window = open(parent, ERROR_DIALOG_NAME, 0, engine::noTag);
    window->setupWithHandleID(handlingId, message);
    if (handlingId == ERROR_HANDLING_ID)
        decide = nullptr;
    // The buttons are pressed after this method has returned, so the closures reach the window
    // through a weak reference.
    engine::Weak<engine::Node> shown(dynamic_cast<engine::Node*>(window));
    const auto close = [shown] {
        if (engine::Node* node = shown.get())
            node->removeFromParent();
    };
    // `decide` runs before the close. If it has already removed the window, `close` finds no node
    // and does nothing. Cancelling skips `decide`.
    window->setDecideCloseFunc([close, decide] {
        if (decide)
            decide();
        close();
    });
    window->setCancelCloseFunc(close);
}
