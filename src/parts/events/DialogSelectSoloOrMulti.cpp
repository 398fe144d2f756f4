/*
 * Runs the solo-or-co-op question as a state machine that update steps through _run. The waiting
 * states end in _tail, which compares the base dialog's status with the last one seen and sends
 * the machine to Start on opening or to Close on closing. The buttons set state and result
 * themselves: a choice goes straight to Result and leaves the layout showing, while a cancel
 * passes through Close, which hides it. Both then reach resultCallback and rest in Idle.
 */
#include "parts/events/DialogSelectSoloOrMulti.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "ui/Ui.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 172003;
constexpr const char* FRAME = "pq_ScrollFrame_XS";
constexpr const char* OPENING = "animation_00";

}  // namespace

bool DialogSelectSoloOrMulti::init()
{
    if (!DialogBase::init())
        return false;
    _status = STATUS_INIT;
    return true;
}

// Code here that really means to close names DialogBase::closeDialog, which bypasses this empty
// override.
void DialogSelectSoloOrMulti::closeDialog(bool) {}

void DialogSelectSoloOrMulti::setup()
{
    scheduleUpdate();
    _outer = Pemo::createNamedNode("namelessNode");
    _inner = Pemo::createNamedNode("namelessNode");
    addChild(_outer);
    addChild(_inner);
    _content = _inner;
    // The layout is loaded into _outer, which _tail shows and hides. _inner is a separate node at
    // scale 0, so scaling or moving _content does not touch _outer.
    _inner->setScale(0);
    setName("DialogSelectSoloOrMulti");
    _outer->setVisible(false);

    if (!_layout) {
        _layout = ui::load(CSB_FILE, _outer);
        _layout.hide();
    }
    // The window's content is clipped to the band between its shadow and its insertion point.
    if (_layout && !_contentRoot)
        _contentRoot = ui::moveIntoGeneratedLayout(_layout, _nodes, {"fade", FRAME, "Panel"},
                                                   "/Node/pq_ScrollFrame_XS/Panel/Node", "ContentRoot");
    // The buttons act on release; each handler checks the state it may act in.
    if (!getTouchManager())
        useOwnTouchManager();
    // Wired without a sound because the handlers play their own after their checks, which keeps an
    // ignored tap silent.
    for (const char* cancel : {"//CloseButton", "//fade"})
        _buttons.wire(_layout[cancel], [this] { _cancel(); }, {SE_NONE, Grow::None});
    _buttons.wire(_layout["//pq_SoloPlayButton"], [this] { _choose(RESULT_SOLO); }, {SE_NONE});
    _buttons.wire(_layout["//pq_MultiPlayButton"], [this] { _choose(RESULT_MULTI); }, {SE_NONE});
    frameVisibleWanted = true;
}

// Returns whether there was anything to close. It overwrites an earlier choice with RESULT_CLOSED,
// so an owner that reads result has to do so before calling this.
bool DialogSelectSoloOrMulti::closeSomething()
{
    if (!_outer || !_outer->isVisible())
        return false;
    DialogBase::closeDialog(false);
    result = RESULT_CLOSED;
    return true;
}

void DialogSelectSoloOrMulti::update(float dt)
{
    _steps.run(dt, [this](State state) { _run(state); });
}

void DialogSelectSoloOrMulti::_showAtEnd()
{
    _layout[FRAME].pauseAtEnd(OPENING);
    _layout.show();
}

void DialogSelectSoloOrMulti::_run(State state)
{
    switch (state) {
    case State::Start:
        result = RESULT_CHOOSING;
        _done = false;
        _layout["//TitleText"].setText(messageText(MESSAGE_TITLE));
        _layout[FRAME].pauseAtStart(OPENING);
        _layout.show();
        if (autoSolo) {
            _showAtEnd();
            autoSolo = false;
            result = RESULT_SOLO;
            _done = true;
            return _steps.go(State::Result);
        }
        return _steps.go(State::Open);
    case State::Open:
        if (instantOpen) {
            result = RESULT_CHOOSING;
            // Cleared on use, since Idle goes back to Start for as long as it is set.
            instantOpen = false;
            _done = false;
            _showAtEnd();
            return _steps.go(State::Opened);
        }
        if (openAtEnd) {
            openAtEnd = false;
            _showAtEnd();
        } else {
            _layout[FRAME].play(OPENING);
            _layout.show();
            SoundUtils::playSe(SE_SYS_POPUP);
        }
        return _steps.go(State::Opening);
    case State::Opening:
        if (_steps.time() > 0)
            return _steps.go(State::Opened);
        return _tail();
    // Wait is set before _tail runs, so that a Close set by _tail is not overwritten.
    case State::Opened: _steps.set(State::Wait); return _tail();
    case State::Wait: return _tail();
    case State::Close:
    case State::Closing:
        _layout[FRAME].pauseAtStart(OPENING);
        _layout.hide();
        DialogBase::closeDialog(false);
        return _steps.go(State::Result);
    case State::Result:
        if (resultCallback)
            notify(resultCallback);
        return _steps.go(State::Idle);
    case State::Idle:
        if (instantOpen)
            return _steps.go(State::Start);
        return _tail();
    default: return _steps.go(State::Idle);
    }
}

void DialogSelectSoloOrMulti::_tail()
{
    if (frameVisibleWanted != _frameVisibleShown && _layout) {
        _layout[FRAME].setVisible(frameVisibleWanted);
        _frameVisibleShown = frameVisibleWanted;
    }
    const int32_t status = getStatus();
    if (status != _lastStatus) {
        if (status == STATUS_OPENING) {
            _outer->setVisible(true);
            if (_steps.state() >= State::Close && _steps.state() <= State::Idle)
                _steps.set(State::Start);
        } else if (status == STATUS_CLOSED) {
            _outer->setVisible(false);
            // From Close to Idle the question is already resolved, so the owner's closing after a
            // choice only hides _outer and does not bring a second callback.
            if (_steps.state() < State::Close || _steps.state() > State::Idle)
                _steps.set(State::Close);
        }
    }
    _lastStatus = status;
}

void DialogSelectSoloOrMulti::_choose(int32_t chosen)
{
    // The first answer wins: _done stays set until the next opening clears it.
    if (_done)
        return;
    _steps.set(State::Result);
    result = chosen;
    SoundUtils::playSe(SE_SYS_OK);
    _done = true;
}

void DialogSelectSoloOrMulti::_cancel()
{
    // Unlike a choice, a cancel counts only in Wait, so a tap on the fade during Start or Opening
    // does nothing.
    if (_steps.state() != State::Wait || _done)
        return;
    _steps.set(State::Close);
    result = RESULT_CLOSED;
    SoundUtils::playSe(SE_SYS_CANSEL);
    _done = true;
}
