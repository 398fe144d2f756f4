#pragma once

#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/nodes/Element.h"
#include "ui/touch/ButtonGroup.h"

namespace engine {
class KeyListener;
class Panel;
class Sprite;
class Text;
}  // namespace engine

class ServerAPICall;

/// When and how the back key reaches a dialog's action (DialogBase::onBackKey). It is heard while the dialog and its
/// parents show, unless a host has taken the key; once heard, it stops there, sounds and runs the action.
struct DialogBackKey {
    eSE_INDEX sound = SE_SYS_CANSEL;
    /// The sound plays after the action instead of before it.
    bool soundAfter = false;
    /// Heard while the dialog itself is visible, whatever its parents are.
    bool ownVisibility = false;
    /// Heard whether the dialog shows or not, as a window that is made for one showing is.
    bool whileHidden = false;
    /// Every key is heard as the back key.
    bool anyKey = false;
    /// Every key stops here, whether it is heard or not.
    bool stopsEveryKey = false;
    /// Heard only while this holds too.
    std::function<bool()> when;
};

/// When openDialog counts a dialog as opened.
enum class DialogOpening : uint8_t {
    /// After `_content` has scaled up for 0.2 s, or at once without it; a dialog with a transition of its own plays
    /// it between beginOpening and finishOpening.
    Scaled,
    /// The scroll frame that setupFrame found in the layout unrolls with the layout's other children hidden (but
    /// those that `_showsWhileUnrolling` names); the dialog counts as opened once the scroll is unrolled far enough
    /// to show them. Without the frame's animation it opens as Scaled does.
    Unrolled,
    /// The scroll that setupScrollWindow built unrolls (openScrollDialog), and the dialog counts as opened once its
    /// animation has ended. Closing counts it closed and hides it at once (closeScrollDialog), or only hides it when
    /// forced.
    Scrolled,
};

/// What sets one dialog's timing apart from another's. A dialog states the options in which it differs from the
/// defaults, those of a dialog that animates itself, in its constructor:
///
///     DialogConfirm() : TNodeObject({.opening = DialogOpening::Unrolled, .dropsLockOnExit = true}) {}
struct DialogOptions {
    DialogOpening opening = DialogOpening::Scaled;
    /// The dialog's own buttons are disabled while another holds the lock. Off, they only work it: no touch of the
    /// screen's shuts them out.
    bool buttonsJoinLock = true;
    /// Leaving the scene, the dialog lets go of its lock, and its frame's close button with it.
    bool dropsLockOnExit = false;
    /// Closing takes the dialog from its parent too, as a window that is made for each showing does. Such a window
    /// shows by its set-up (setupTitleWindow); openDialog would not do, as every opening begins with a close.
    bool removedOnClose = false;
};

/// The life cycle that dialogs share. A dialog is a node that its screen adds once and keeps hidden until it opens.
/// Any callback may remove or reopen the dialog. The base also keeps what most dialogs have: the answer's callbacks
/// and the texts that go with them, the back key, and the scroll window with its title.
class DialogBase : public engine::Node {
public:
    enum Status : int32_t { STATUS_INIT, STATUS_OPENING, STATUS_OPENED, STATUS_CLOSING, STATUS_CLOSED };
    using Callback = std::function<void()>;

    /// A number that runCountupAnimation counts. The rest is optional, and changes when it has risen.
    struct Countup {
        ui::Element count;
        int32_t from = 0;
        int32_t to = 0;
        ui::Element mark;      ///< appears
        ui::Element after;     ///< appears with the final number...
        ui::Element replaced;  ///< ...in place of this
        ui::Element shifted;   ///< moves right to make room for the mark
        float shift = 0;
    };

    explicit DialogBase(DialogOptions options = {}) : _options(options) {}

    bool init() override;
    void onExit() override;
    Status getStatus() const { return _status; }

    /// Both lock the buttons for as long as they take, which is no time at all without a content node.
    virtual void openDialog();
    /// Forcing skips the transition and the closing-begins callback. Closing a closed dialog is harmless.
    virtual void closeDialog(bool force = false);
    /// Closes a visible dialog and opens a hidden one.
    void setDialog();

    void setOpenBeginCallback(Callback callback) { _onOpenBegin = std::move(callback); }
    void setOpenedCallback(Callback callback) { _onOpened = std::move(callback); }
    void setCloseBeginCallback(Callback callback) { _onCloseBegin = std::move(callback); }
    void setClosedCallback(Callback callback) { _onClosed = std::move(callback); }
    void openBeginFunc() { notify(_onOpenBegin); }
    void openedFunc() { notify(_onOpened); }
    void closeBeginFunc() { notify(_onCloseBegin); }
    void closedFunc() { notify(_onClosed); }

    /// A host that answers the back key in its own order takes it from the dialog.
    void leaveBackKeyToHost(bool leave = true) { _backKeyToHost = leave; }
    /// The one way a dialog hears the back key; its owner may give it too. Each call adds a listener, and answers it.
    engine::KeyListener* onBackKey(Callback action, DialogBackKey how = {});

    // The answer. The dialog's buttons decide when each callback runs; the labels are those of the nodes that the
    // dialog keeps in _decideLabel and _cancelLabel.

    void setDecidedFunc(Callback callback) { _onDecided = std::move(callback); }
    void setDecidedFunc(const std::string& label, Callback callback);
    void setCanceledFunc(Callback callback) { _onCanceled = std::move(callback); }
    void setCanceledFunc(const std::string& label, Callback callback);
    /// Each runs its callback, and answers whether there was one.
    bool execDecidedFunc() { return runIfSet(_onDecided); }
    bool execCanceledFunc() { return runIfSet(_onCanceled); }
    /// The frame's title, the message in _message and the buttons' labels.
    void setDialogText(const std::string& title, const std::string& message, const std::string& decideLabel,
                       const std::string& cancelLabel);
    /// The same for a dialog with one button, whose label is _decideLabel.
    void setDialogText(const std::string& title, const std::string& message, const std::string& buttonLabel);
    /// Nothing without a scroll window.
    void setTitleText(const std::string& title);

    virtual void setServerAPICall(ServerAPICall* call) { _serverCall = call; }
    ServerAPICall* getServerAPICall() const { return _serverCall; }

    // The button lock; see ButtonGroup

    /// The scroll window's close button shares the lock; the dialog's own buttons join it unless the options say
    /// otherwise.
    virtual void setTouchManager(TouchManager* lock);
    /// Locks the dialog apart from its screen.
    void useOwnTouchManager() { setTouchManager(&_ownTouchManager); }
    TouchManager* getTouchManager() const { return _buttons.getTouchManager(); }
    void setTouchActionPointer(bool* flag) { _buttons.setTouchActionPointer(flag); }
    virtual bool getTouchAction() const { return _buttons.getTouchAction(); }
    void setTouchAction(bool touching) { _buttons.setTouchAction(touching); }
    void touchButtonBegan(const Node* pressed = nullptr) { _buttons.touchButtonBegan(pressed); }
    void touchButtonEnd(const Node* = nullptr) { _buttons.touchButtonEnd(); }

    // A scroll window built round `_content` (setupScrollWindow). It is shown and hidden by the two functions below,
    // which leave the status alone.

    /// Shows the dialog and unrolls the scroll, with the touches covered until it is open.
    virtual void openScrollDialog();
    /// Hides it at once, then runs the closing callback and the closed callback.
    virtual void closeScrollDialog();
    virtual void setAnimationEndCallback(Callback callback) { _onAnimationEnd = std::move(callback); }
    /// Runs before the closed callback.
    void setClosingCallback(Callback callback) { _onClosing = std::move(callback); }
    /// The back key that setupScrollWindow wires is heard only while this is on.
    void setEnabledBackKeyEvent(bool enabled) { _backKeyEnabled = enabled; }
    /// The paths start at the content. The functions play their own sounds.
    void setupText(const std::string& path, const std::string& text) { _content[path].setText(text); }
    void setupText(const std::string& path, int32_t number) { _content[path].setText(number); }
    /// The button's parent grows while it is held.
    void setupCommonButton(const std::string& path, Callback action);
    void setupButton(const std::string& path, Callback action);

    // Before-and-after displays. Each changes once a second until its node's actions are stopped.

    static engine::Rgba getParameterTextColor(int32_t value, int32_t compared);
    /// The earlier number stands `shift` further right.
    static void runBlinkAnimation(engine::Text* text, int32_t before, int32_t after, float shift = 0);
    static void runTextMessageBlinkAnimation(engine::Text* text, const std::string& first, const std::string& second);
    static void runBalloonBlinkAnimation(Node* node);
    /// In the opposite phase.
    static void runEquipSlotBlinkAnimation(Node* node);
    static void runStarBlinkAnimation(engine::Sprite* sprite, int32_t firstRarity, int32_t secondRarity);
    /// Counts the entries of _countups one after another, and then forgets them.
    void runCountupAnimation();
    /// For a layout loaded into `_content` first, without a parent: builds the frame round it, opened by
    /// openScrollDialog. Its two stand-ins, for the frame and the shade, are dropped. The moved node stays outside
    /// the scroll; with one, and a close button, a tap on the shade closes too. The back key closes it while the
    /// dialog itself is visible and setEnabledBackKeyEvent allows, with `_backKeySound`. Any name may be empty.
    void setupScrollWindow(ScrollFrameParts::eFRAME_SIZE size, const std::string& placeholderName,
                           const std::string& shadeName, const std::string& title, bool hasCloseButton, bool hasShade,
                           const std::string& movedNodeName = {});

protected:
    /// Runs a copy of a callback, if it is set, so that it may replace itself.
    void notify(Callback callback);
    /// The same, answering whether it was set.
    bool runIfSet(const Callback& callback);
    /// For a dialog with a transition of its own: what comes before and after it.
    void beginOpening();
    void finishOpening();
    /// For a dialog whose scroll's unrolling is its opening: begins the opening, and finishes it once the scroll has
    /// unrolled (at once without the scroll's animation) unless the dialog has been closed by then.
    void openOnScroll(ScrollFrameParts* frame);
    void beginClosing();
    void finishClosing();

    // The scroll windows, each built by ui::buildScrollWindow into `_frame`.

    /// For a layout that nests its frame, beside a shade "fade" and the content: loads it into `_layout`, moves the
    /// content onto the paper (`_paper`) and hides the dialog. With `onClose` the frame shows its close button.
    void setupFrame(const std::string& file, const std::string& frameName, const std::string& title,
                    Callback onClose = {});
    /// Whether a child of the layout besides the frame and the shade shows while the scroll unrolls (Unrolled); the
    /// rest waits until it is open.
    virtual bool _showsWhileUnrolling(const engine::Node*) const { return false; }
    /// For a window that can show before anything has been downloaded: gives the dialog a lock of its own, builds
    /// the frame round `body` (loaded without a parent) over a half shade, and unrolls it at once, as it is set up,
    /// covering the touches until it is open; the status is left alone. With a close button a tap on the shade
    /// closes too. The extra node lies between the shade and the scroll.
    void setupTitleWindow(const ui::Element& body, ScrollFrameParts::eFRAME_SIZE size, const std::string& title,
                          bool hasCloseButton, bool hearsBackKey, Node* extra = nullptr);
    /// A button of the dialog's group that plays no sound of its own.
    void wireSilentButton(const ui::Element& button, Callback callback);
    /// The opening of DialogOpening::Scrolled, with something to do once the dialog counts as opened, and something
    /// to do as it begins: after the closing that it starts with, before the host hears of the opening.
    void openScrolled(Callback afterOpened, Callback beforeBegin = {});
    /// For a layout shown whole on the paper of an M frame over a half shade, as the room's windows are: loads it
    /// ahead, builds the window with the dialog's lock and hides the dialog. Answers the layout, or null.
    engine::Node* setupPaperWindow(const std::string& file, const std::string& title);
    /// The back key of the room's windows, heard while the dialog itself is visible: it runs the cancelled callback,
    /// closes the dialog and then plays the cancel sound.
    void cancelOnBackKey();

    Status _status = STATUS_INIT;
    ButtonGroup _buttons;
    TouchManager _ownTouchManager;
    /// When set, opening and closing take 0.2 s; opening scales it to nothing, and the dialog animates it back.
    ui::Element _content;
    ui::Element _shade;
    ServerAPICall* _serverCall = nullptr;
    std::vector<Countup> _countups;
    /// The scroll window, for a dialog that has one (see ui::buildScrollWindow).
    engine::Ref<ScrollFrameParts> _frame;
    Callback _onDecided;
    Callback _onCanceled;
    ui::Element _message;
    ui::Element _decideLabel;
    ui::Element _cancelLabel;
    /// What setupFrame loaded, and the frame's joint node, under which the content then lies: `_paper["pq_Text"]`.
    ui::Element _layout;
    ui::Element _paper;
    /// The sound of the back key that setupScrollWindow wires.
    eSE_INDEX _backKeySound = SE_SYS_CANSEL;

private:
    void _close(bool force);
    void _unroll();
    void _afterTransition(void (DialogBase::*step)());
    void _reportClosed();
    void _closeOnShade(engine::Panel* shade, bool closesOnTap);
    void _dropStandIn(const std::string& name);

    /// Counts changes of status, so that a step notices when its callback has opened or closed the dialog.
    uint32_t _turn = 0;
    bool _isReportingClosed = false;
    bool _backKeyToHost = false;
    const DialogOptions _options;
    Callback _onOpenBegin;
    Callback _onOpened;
    Callback _onCloseBegin;
    Callback _onClosed;
    Callback _onAnimationEnd;
    Callback _onClosing;
    bool _backKeyEnabled = true;
    ui::Element _unrollingCover;
};
