// Taps, holds and drags on the characters of a team, and the buttons beside them.

#include "parts/team/TeamSelectParts.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/team/TeamSelectParts_Shared.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaTypeIcon.h"

#include <fmt/format.h>

using namespace engine;
using namespace team_parts;

namespace {

constexpr float PRESSED_SCALE = 1.3f;

}  // namespace

// Undoes the offset that a drag gave the sprite. Callers may pass the pressed slot as it stands,
// since -1, a page out of range or a slot with no sprite changes nothing.
void TeamSelectParts::_resetChara(int32_t slot)
{
    if (slot < 0 || slot >= stTeamOrgParts::SLOTS || _focusPage < 0 ||
        _focusPage >= static_cast<int32_t>(_pages.size()))
        return;
    if (CharaSprite* chara = _pages[_focusPage].charas[slot])
        chara->setPosition(CHARA_POSITION);
}

// A timer of -1 means that no hold is running, whereas 0 is one just begun. The pressed slot stays
// set, because the release still needs it to put the sprite back.
void TeamSelectParts::_clearHold()
{
    _holdTimer = -1;
    _holdScrollDistance = 0;
    _holdScrollStart = 0;
    _touchBegan = {};
    _lastMove = {};
}

void TeamSelectParts::_onSlotTouch(Widget* button, TouchPhase phase)
{
    const int32_t unitId = _pressedSlot >= 0 && _focusPage < static_cast<int32_t>(_pages.size())
                               ? _pages[_focusPage].unitIds[_pressedSlot]
                               : 0;
    switch (phase) {
    case TouchPhase::Began: {
        _onSwipe(phase);
        // The swipe handler has heard the phase by now, even when the press is refused here. A
        // second finger is refused while a slot is pressed.
        if (!_idle || _scrolling || _pressedSlot >= 0)
            return;
        _buttons.touchButtonBegan(button);
        const stTeamOrgParts& page = _pages[_focusPage];
        // A slot's number is the index of its panel, and the panel is the button's parent.
        const auto found = std::find(page.panels.begin(), page.panels.end(), button->getParent());
        if (found == page.panels.end())
            return;
        const int32_t slot = static_cast<int32_t>(found - page.panels.begin());
        // An empty slot is noted as touched but not as pressed, unless it is a helper's, so it
        // starts no hold, tap or drag.
        _touchedSlot = slot;
        if (page.unitIds[slot] < 1 && !isHelper(_currentTeam, slot))
            return;
        _pressedSlot = slot;
        _holdTimer = 0;
        _holdScrollDistance = 0;
        _holdScrollStart = _scrollOffset();
        _touchBegan = _lastMove = button->getTouchBeganPosition();
        return;
    }
    case TouchPhase::Moved: {
        _onSwipe(phase);
        if (_holdTimer < 0 || _pressedSlot < 0)
            return;
        // Measured before the new position is stored, so sprite and threshold run one move behind
        // the finger. A last move of (30, 40) gives distance 50 and way (0.6, 0.8), which puts the
        // sprite at (30, 95).
        const float distance = _lastMove.distance(_touchBegan);
        if (unitDragCallback) {
            if (CharaSprite* chara = _pages[_focusPage].charas[_pressedSlot]) {
                const Vec2 way = (_lastMove - _touchBegan).normalized();
                chara->setPosition(CHARA_POSITION + way * distance);
            }
        }
        _lastMove = button->getTouchMovePosition();
        if (distance > DRAG_DISTANCE) {
            if (unitDragCallback)
                unitDragCallback(unitId, _pressedSlot);
            // With the timer at -1, later moves of this press stop at the check above, so the drag
            // is handed over once.
            _clearHold();
        }
        return;
    }
    case TouchPhase::Ended:
        // Both this and the tap need the pressed slot, so they come before it is cleared below.
        _resetChara(_pressedSlot);
        if (_idle && !_scrolling && _holdTimer < LONG_PRESS_SECONDS && _pressedSlot >= 0 && unitTapCallback)
            unitTapCallback(unitId, _pressedSlot);
        break;
    case TouchPhase::Cancelled: _resetChara(_pressedSlot); break;
    }
    _pressedSlot = -1;
    _clearHold();
    _buttons.touchButtonEnd();
    _onSwipe(phase);
}

void TeamSelectParts::_onArrowTouch(Widget* button, TouchPhase phase, bool next)
{
    if (phase == TouchPhase::Began) {
        if (!_idle || _scrolling || _recommendScrolling)
            return;
        _buttons.touchButtonBegan(button);
        button->setScale(PRESSED_SCALE);
        return;
    }
    if (phase == TouchPhase::Moved)
        return;
    if (phase == TouchPhase::Ended && _buttons.getTouchAction()) {
        // A callback that is set replaces the built-in scroll altogether.
        const Callback& override = next ? nextButtonCallback : prevButtonCallback;
        if (override)
            override();
        else if (next)
            execTeamNextScroll();
        else
            execTeamPrevScroll();
    }
    button->setScale(1.0f);
    _buttons.touchButtonEnd();
}

void TeamSelectParts::_onParameterTouch(Widget* button, TouchPhase phase)
{
    if (phase == TouchPhase::Began) {
        if (_idle && !_scrolling)
            _buttons.touchButtonBegan(button);
        return;
    }
    if (phase != TouchPhase::Ended || !_buttons.getTouchAction()) {
        if (phase == TouchPhase::Cancelled)
            _buttons.touchButtonEnd();
        return;
    }
    // Checked again at release, as a scroll may have begun since the press.
    if (_idle && !_scrolling) {
        if (parameterButtonCallback) {
            parameterButtonCallback();
        } else {
            // Runs 0, 1, 2 and back to 0. With a callback set, the mode is left alone here.
            _parameterMode = (_parameterMode + 1) % 3;
            changeCharaInfoParameter(_parameterMode);
            _parameterTimer = 0;
        }
    }
    _buttons.touchButtonEnd();
}

bool TeamSelectParts::getTouchAction() const
{
    return _lock ? _lock->getIsTouch() : false;
}

void TeamSelectParts::setTouchAction(bool touching)
{
    if (_lock)
        _lock->setIsTouch(touching);
}

void TeamSelectParts::touchButtonBegan(Node* node)
{
    if (_lock)
        _lock->touchButtonBegin(node);
}

void TeamSelectParts::touchButtonEnd(Node* node)
{
    if (_lock)
        _lock->touchButtonEnd(node);
}
