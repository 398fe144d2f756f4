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

void DialogSelectSoloOrMulti::closeDialog(bool) {}

void DialogSelectSoloOrMulti::setup()
{
    scheduleUpdate();
    _outer = Pemo::createNamedNode("namelessNode");
    _inner = Pemo::createNamedNode("namelessNode");
    addChild(_outer);
    addChild(_inner);
    _content = _inner;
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
    for (const char* cancel : {"//CloseButton", "//fade"})
        _buttons.wire(_layout[cancel], [this] { _cancel(); }, {SE_NONE, Grow::None});
    _buttons.wire(_layout["//pq_SoloPlayButton"], [this] { _choose(RESULT_SOLO); }, {SE_NONE});
    _buttons.wire(_layout["//pq_MultiPlayButton"], [this] { _choose(RESULT_MULTI); }, {SE_NONE});
    frameVisibleWanted = true;
}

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
    _steps.run(dt, [this](int32_t state) { _run(state); });
}

void DialogSelectSoloOrMulti::_showAtEnd()
{
    _layout[FRAME].pauseAtEnd(OPENING);
    _layout.show();
}

void DialogSelectSoloOrMulti::_run(int32_t state)
{
    switch (state) {
    case STATE_START:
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
            return _steps.go(STATE_RESULT);
        }
        return _steps.go(STATE_OPEN);
    case STATE_OPEN:
        if (instantOpen) {
            result = RESULT_CHOOSING;
            instantOpen = false;
            _done = false;
            _showAtEnd();
            return _steps.go(STATE_OPENED);
        }
        if (openAtEnd) {
            openAtEnd = false;
            _showAtEnd();
        } else {
            _layout[FRAME].play(OPENING);
            _layout.show();
            SoundUtils::playSe(SE_SYS_POPUP);
        }
        return _steps.go(STATE_OPENING);
    case STATE_OPENING:
        if (_steps.time() > 0)
            return _steps.go(STATE_OPENED);
        return _tail();
    case STATE_OPENED: _steps.set(STATE_WAIT); return _tail();
    case STATE_WAIT: return _tail();
    case STATE_CLOSE:
    case STATE_CLOSING:
        _layout[FRAME].pauseAtStart(OPENING);
        _layout.hide();
        DialogBase::closeDialog(false);
        return _steps.go(STATE_RESULT);
    case STATE_RESULT:
        if (resultCallback)
            notify(resultCallback);
        return _steps.go(STATE_IDLE);
    case STATE_IDLE:
        if (instantOpen)
            return _steps.go(STATE_START);
        return _tail();
    default: return _steps.go(STATE_IDLE);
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
            if (_steps.state() >= STATE_CLOSE && _steps.state() <= STATE_IDLE)
                _steps.set(STATE_START);
        } else if (status == STATUS_CLOSED) {
            _outer->setVisible(false);
            if (_steps.state() < STATE_CLOSE || _steps.state() > STATE_IDLE)
                _steps.set(STATE_CLOSE);
        }
    }
    _lastStatus = status;
}

void DialogSelectSoloOrMulti::_choose(int32_t chosen)
{
    if (_done)
        return;
    _steps.set(STATE_RESULT);
    result = chosen;
    SoundUtils::playSe(SE_SYS_OK);
    _done = true;
}

void DialogSelectSoloOrMulti::_cancel()
{
    if (_steps.state() != STATE_WAIT || _done)
        return;
    _steps.set(STATE_CLOSE);
    result = RESULT_CLOSED;
    SoundUtils::playSe(SE_SYS_CANSEL);
    _done = true;
}
