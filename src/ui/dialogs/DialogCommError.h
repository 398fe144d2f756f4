#pragma once

#include "net/call/CallScreen.h"
#include "ui/nodes/TNodeObject.h"

class DialogBase;
struct ErrorHandlingInfo;

/// Tells the player of a failed request: the connection's error window (net/call/CallScreen.h), made by `openOn`.
/// Add it to its host, set it up, and only then set its functions.
class DialogCommError : public TNodeObject<DialogCommError>, public ErrorWindow {
public:
    /// Where a way out of the window leads, which the scene manager's floor knows and top/ installs. Before, a way
    /// out leads nowhere and the window is left to the screen.
    struct Exits {
        /// Whether the running screen tells of maintenance and outdated resources itself: the boot and title screens.
        bool (*tellsOutdatedItself)() = nullptr;
        /// Leaves for the screen that a handling names (ErrorHandlingInfo::Handling); false for one that names none.
        bool (*leaveFor)(int32_t handling) = nullptr;
        /// Goes back to the boot screen through the fade.
        void (*leaveForBoot)() = nullptr;
    };
    static void installExits(const Exits& exits);

    /// The window of that name on the parent: the one there, else a new one, added with the order and tag.
    static DialogCommError* openOn(engine::Node* parent, const std::string& name, int32_t zOrder = 0,
                                   int32_t tag = engine::noTag);

    void setResponseData(std::string body) override { _responseData = std::move(body); }
    void setup(int32_t resultCode, const std::string& text = {}) override;
    void setupWithHandleID(int32_t handlingId, const std::string& text = {}) override;

    void setDecideCloseFunc(Callback retry) override { _retry = std::move(retry); }
    void setCancelCloseFunc(Callback giveUp) override;
    void setOpendFunc(Callback callback);
    bool isShowing() const override;

    /// Each acts on the kinds of ErrorHandlingInfo::Handling that it knows, and says whether this was one.
    bool isErrHandlingExecTransitionScene(int32_t handling);
    bool isErrHandlingExecOpenStore(int32_t handling);

private:
    void setupSub(int32_t resultCode, const ErrorHandlingInfo* info, const std::string& text);
    /// Each makes its dialog inside this one.
    DialogBase* _createQuestion(const ErrorHandlingInfo& info, const std::string& message);
    DialogBase* _createNotice(const ErrorHandlingInfo& info, const std::string& message);
    void _handle(int32_t handling);

    Callback _retry;
    Callback _giveUp;
    DialogBase* _dialog = nullptr;
    bool _isTouching = false;
    bool _givesUpAtOnce = false;
    std::string _responseData;
};
