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

void DialogSelectSoloOrMulti::_enter(int32_t state)
{
    _state = state;
    _timer = 0;
}

void DialogSelectSoloOrMulti::update(float dt)
{
    _timer += dt;
    while (_run()) {
    }
}

void DialogSelectSoloOrMulti::_showAtEnd()
{
    _layout[FRAME].pauseAtEnd(OPENING);
    _layout.show();
}

bool DialogSelectSoloOrMulti::_run()
{
    switch (_state) {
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
            _enter(STATE_RESULT);
        } else {
            _enter(STATE_OPEN);
        }
        return true;
    case STATE_OPEN:
        if (instantOpen) {
            result = RESULT_CHOOSING;
            instantOpen = false;
            _done = false;
            _showAtEnd();
            _enter(STATE_OPENED);
            return true;
        }
        if (openAtEnd) {
            openAtEnd = false;
            _showAtEnd();
        } else {
            _layout[FRAME].play(OPENING);
            _layout.show();
            SoundUtils::playSe(SE_SYS_POPUP);
        }
        _enter(STATE_OPENING);
        return true;
    case STATE_OPENING:
        if (_timer > 0) {
            _enter(STATE_OPENED);
            return true;
        }
        _tail();
        return false;
    case STATE_OPENED:
        _enter(STATE_WAIT);
        _tail();
        return false;
    case STATE_WAIT: _tail(); return false;
    case STATE_CLOSE:
    case STATE_CLOSING:
        _layout[FRAME].pauseAtStart(OPENING);
        _layout.hide();
        DialogBase::closeDialog(false);
        _enter(STATE_RESULT);
        return true;
    case STATE_RESULT:
        if (resultCallback)
            notify(resultCallback);
        _enter(STATE_IDLE);
        return true;
    case STATE_IDLE:
        if (instantOpen) {
            _enter(STATE_START);
            return true;
        }
        _tail();
        return false;
    default: _enter(STATE_IDLE); return true;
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
            if (_state >= STATE_CLOSE && _state <= STATE_IDLE)
                _enter(STATE_START);
        } else if (status == STATUS_CLOSED) {
            _outer->setVisible(false);
            if (_state < STATE_CLOSE || _state > STATE_IDLE)
                _enter(STATE_CLOSE);
        }
    }
    _lastStatus = status;
}

void DialogSelectSoloOrMulti::_choose(int32_t chosen)
{
    if (_done)
        return;
    _enter(STATE_RESULT);
    result = chosen;
    SoundUtils::playSe(SE_SYS_OK);
    _done = true;
}

void DialogSelectSoloOrMulti::_cancel()
{
    if (_state != STATE_WAIT || _done)
        return;
    _enter(STATE_CLOSE);
    result = RESULT_CLOSED;
    SoundUtils::playSe(SE_SYS_CANSEL);
    _done = true;
}
