#pragma once

#include "base/sound/SoundIndex.h"
#include "ui/touch/TouchManager.h"

#include <functional>

/// What grows while a button is held.
enum class Grow {
    Target,  ///< the node that was wired: the button, or the holder round it
    Parent,  ///< the button's parent
    None,    ///< only the engine's own pressed look
};

struct ButtonOptions {
    /// Played before the action; SE_NONE leaves sounds to the action.
    eSE_INDEX sound = SE_SYS_OK;
    Grow grow = Grow::Target;
    /// Whether the lock is released after the action instead of before it. A lock that the action takes is then lost.
    bool releasesLast = false;
    /// While this holds, a touch that begins on the button is passed over: no press, no lock and no action.
    std::function<bool()> ignoredWhile;
};

/// The buttons of one screen, dialog or widget, and its link to the screen's lock. Keep one as a member, made with
/// the lock that is declared before it:
///
///     ButtonGroup _buttons{&_lock};
///     _buttons.wire(_layout["pq_Start"], [this] { _start(); });
///     _buttons.wire(_layout["pq_Back"], [this] { _leave(); }, {SE_SYS_CANSEL});
class ButtonGroup {
public:
    ButtonGroup() = default;
    /// A group on that lock from the start, as setTouchManager makes it.
    explicit ButtonGroup(TouchManager* lock, bool joins = true) { setTouchManager(lock, joins); }
    ButtonGroup(const ButtonGroup&) = delete;
    ButtonGroup& operator=(const ButtonGroup&) = delete;

    /// Moves the group, with the buttons added later too, to another lock or to none. A group that does not join only
    /// works the lock, and its own buttons are never disabled by it.
    void setTouchManager(TouchManager* lock, bool joins = true);
    /// Null once the lock is gone.
    TouchManager* getTouchManager() const;
    /// Without a lock the group locks only its own buttons, and keeps the touching state in this flag.
    void setTouchActionPointer(bool* flag) { _outsideFlag = flag; }

    /// Adds a button that takes the lock while it is held and, when released, sounds and acts. The target is a widget,
    /// or a holder whose first button is meant. Returns that widget, or null.
    engine::Widget* wire(engine::Node* target, std::function<void()> action, ButtonOptions options = {});
    /// Adds a button that has a touch handler of its own. Null and repeats are ignored.
    void add(engine::Widget* button);
    void clear() { _buttons->clear(); }

    /// The steps of a hand-written touch handler: begin the press, ask on release whether it is live, and end it.
    void touchButtonBegan(const engine::Node* pressed = nullptr);
    bool getTouchAction() const;
    void setTouchAction(bool touching);
    void touchButtonEnd(const engine::Node* = nullptr);

private:
    friend class TouchManager;
    using Link = std::weak_ptr<ButtonGroup*>;

    static void _release(const Link& link, const std::function<void()>& action, ButtonOptions options);

    const std::shared_ptr<TouchManager::ButtonList> _buttons = std::make_shared<TouchManager::ButtonList>();
    std::weak_ptr<TouchManager*> _lock;
    bool* _outsideFlag = nullptr;
    /// Touch handlers hold this weakly, since a button can outlive its group.
    const std::shared_ptr<ButtonGroup*> _self = std::make_shared<ButtonGroup*>(this);
};
