/*
 * Turns a wheel of entries from one stored pixel position: 80 pixels make one entry, so 200 stands
 * halfway between entries 2 and 3. Touches and the frame update move that position, and the
 * placing step derives the selected entry and the place, colour, scale and opacity of the entries
 * from it. A release leads to inertia or snapping, inertia ends in snapping, and snapping ends at
 * rest. A wheel without entries ignores touches and updates.
 */
#include "screens/home/jog/JogDial.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "data/saves/SaveParams.h"
#include "engine/actions/Actions.h"
#include "ui/Ui.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr Rgb SELECTED{255, 255, 255};
constexpr Rgb OTHERS{112, 112, 112};
constexpr int32_t SELECTED_Z = 7;
constexpr int32_t NEAR_Z[] = {6, 5, 4, 3};  ///< by distance 1 to 4
constexpr int32_t POP_TAG = 216;
constexpr float POP_SECONDS = 0.1f;
constexpr float FLICK_DISTANCE = 100;
constexpr int32_t SHOWN_DIFFICULTY = 1;

void setText(Node* entry, const char* name, const std::string& text)
{
    if (Node* node = entry->tryFind(fmt::format("textNode/{}", name)))
        ui::Element(node).setText(text);
}

Node* textOf(Node* entry, const char* name)
{
    return entry->tryFind(fmt::format("textNode/{}", name));
}

}  // namespace

// Only entries that the save data allows to be shown are built, so an index on the wheel is not an
// id: with areas 1 and 3 shown and 2 hidden, area 3 has index 1. `startIndex` counts the same way.
void JogDial::setup(eJogType type, int32_t id, int32_t startIndex)
{
    _type = type;
    const ConstData* master = ConstData::getInstance();
    AccountData* account = AccountData::getInstance();
    std::vector<Node*> entries;
    if (type == JOG_TYPE_STAGE) {
        for (const StageInfo* stage : master->getStageInfoListFromAreaIDAndDifficulty(id, 0)) {
            const StageSaveParam* saved = account->getStageSaveParamFromStageID(stage->stage_id);
            Node* entry = saved && saved->canShow() ? LayoutCache::createNode(CSB_FILE_NAME_STAGE) : nullptr;
            if (!entry)
                continue;
            setText(entry, "name", stage->name);
            setText(entry, "difficulty", fmt::format("目標レベル：{}", stage->level));
            setText(entry, "consumption", fmt::format("消費スタミナ：{}", stage->stamina));
            entries.push_back(entry);
        }
    } else {
        // The first id that lacks a record or save data ends the list, while a hidden area is
        // merely skipped.
        for (int32_t areaId = 1;; ++areaId) {
            const AreaInfo* area = master->getAreaInfoFromAreaID(areaId);
            const AreaSaveParam* saved = area ? account->getAreaSaveParamFromAreaID(areaId) : nullptr;
            if (!saved)
                break;
            Node* entry = saved->canShow(SHOWN_DIFFICULTY) ? LayoutCache::createNode(CSB_FILE_NAME_AREA) : nullptr;
            if (!entry)
                continue;
            setText(entry, "name", fmt::format("{}.{}", areaId, area->name));
            setText(entry, "difficulty", fmt::format("目標レベル：{}", area->level));
            entries.push_back(entry);
        }
    }
    setupEntries(std::move(entries), type == JOG_TYPE_STAGE, startIndex);
}

// Takes the previous entries off the wheel before adding the new ones. The placing at the end also
// renews the selected index, which a later touch uses to index the new list.
void JogDial::setupEntries(std::vector<Node*> entries, bool showsConsumption, int32_t startIndex)
{
    for (Node* entry : _entries)
        entry->removeFromParent();
    _entries = std::move(entries);
    _showsConsumption = showsConsumption;
    for (Node* entry : _entries)
        addChild(entry);
    _position = STEP * static_cast<float>(startIndex);
    moveJog(static_cast<float>(startIndex));
    _state = STATE_SNAPPING;
}

bool JogDial::judgementTouchPossible(Vec2 point)
{
    return point.x > 0 && point.x <= 640 && std::abs(point.y - CENTER.y) <= 164;
}

// Besides limiting the pixel position, this stops the inertia once an end is reached. The range
// extends 16 pixels past the first and last entries: for three entries it is -16 to 176. At least
// one entry is needed, because the bounds would otherwise cross, which std::clamp does not allow.
float JogDial::_clamped(float position)
{
    if (position <= _lowest() || position >= _highest())
        _speed = 0;
    return std::clamp(position, _lowest(), _highest());
}

void JogDial::moveJog(float entryPosition)
{
    // A wheel without entries has nothing to place or to light.
    if (_entries.empty())
        return;
    _place(_clamped(entryPosition * STEP) / STEP);
}

void JogDial::_place(float p)
{
    const float whole = std::trunc(p);
    const float fraction = p - whole;
    const int32_t count = getEntryCount();
    // Truncation goes toward zero, so the overshoot before the first entry, such as -0.2, still
    // selects entry 0. 1.6 selects entry 2, and exactly 1.5 still selects entry 1.
    _selected = std::clamp(static_cast<int32_t>(whole) + (fraction > 0.5f ? 1 : 0), 0, count - 1);

    for (int32_t i = 0; i < count; ++i) {
        Node* entry = _entries[i];
        // Neighbours are 30 degrees apart. The entry at p sits at the leftmost point of the
        // circle, x 583.5, and the one a full step later at about (599, 250), so higher indices
        // lie at lower y.
        const float angle = (p - static_cast<float>(i)) * std::numbers::pi_v<float> / 6;
        entry->setPosition(CENTER.x - RADIUS * std::cos(angle), CENTER.y + RADIUS * std::sin(angle));
        const int32_t distance = std::abs(i - _selected);
        const bool selected = distance == 0;
        entry->setColor(selected ? SELECTED : OTHERS);
        if (selected) {
            // While the pop runs it owns the scale; setting the scale here as well would override
            // it on each placing.
            if (!entry->getActionByTag(POP_TAG))
                entry->setScale(_pressed ? SCALE_PRESSED : SCALE_SELECTED);
            entry->setLocalZOrder(SELECTED_Z);
        } else {
            entry->stopActionByTag(POP_TAG);
            entry->setScale(1);
            if (distance <= 4)
                entry->setLocalZOrder(NEAR_Z[distance - 1]);
        }
        // Both details are hidden on unselected entries. The string_view makes the comparison one
        // of text rather than of pointers.
        for (const char* name : {"difficulty", "consumption"}) {
            if (Node* text = textOf(entry, name))
                text->setVisible(selected && (_showsConsumption || std::string_view(name) == "difficulty"));
        }
        if (Node* name = textOf(entry, "name"); name && distance <= 2)
            name->setPositionY(i > _selected ? -8 : 12);

        // Two entries on either side are fully visible, and a third fades by its distance from p.
        // At p = 4.25 entry 7 is 2.75 steps away and gets 0.25 * 2 * 255, cut to 127; at p = 4.75
        // entry 2 gets the same.
        if (distance <= 2) {
            entry->setVisible(true);
            entry->setOpacity(255);
        } else if (distance == 3 && fraction > 0 && fraction < 0.5f && i == _selected + 3) {
            entry->setVisible(true);
            entry->setOpacity(static_cast<uint8_t>(fraction * 2 * 255));
        } else if (distance == 3 && fraction >= 0.5f && fraction < 1 && i == _selected - 3) {
            entry->setVisible(true);
            entry->setOpacity(static_cast<uint8_t>((1 - fraction) * 2 * 255));
        } else {
            entry->setVisible(false);
        }
    }
}

void JogDial::touchBeganFunc(Vec2 point)
{
    if (_entries.empty())
        return;
    _start = _current = point;
    _state = STATE_TOUCHING;
    _touchTime = 0;
    // Only a touch on the band around the selected entry, y 268 to 348, presses it. Touches
    // elsewhere can still drag the wheel.
    _pressed = point.x > 102 && point.x <= 486 && std::abs(point.y - CENTER.y) <= 40;
    if (_pressed) {
        Node* entry = _entries[_selected];
        entry->stopActionByTag(POP_TAG);
        entry->runAction(act::tagged(POP_TAG, act::sequence({act::scaleTo(POP_SECONDS, SCALE_POP),
                                                             act::call([entry] { entry->setScale(SCALE_PRESSED); })})));
    }
}

void JogDial::touchMovedFunc(Vec2 point)
{
    if (_entries.empty())
        return;
    _current = point;
    // This only previews the drag. `_position` keeps its value from before the touch until the
    // release adds the whole offset; storing it on each move would count the earlier part of the
    // drag again.
    moveJog((_position - (_start.y - _current.y)) / STEP);
    if (std::abs(_current.x - _start.x) >= PRESS_TOLERANCE || std::abs(_current.y - _start.y) >= PRESS_TOLERANCE)
        _pressed = false;
}

void JogDial::touchEndMold(Vec2 point)
{
    if (_entries.empty())
        return;
    _current = point;
    _position = _clamped(_position - (_start.y - _current.y));
}

void JogDial::touchEndedFunc(Vec2 point)
{
    if (_entries.empty())
        return;
    touchEndMold(point);
    const float dragged = _start.y - _current.y;
    if (_touchTime <= FLICK_SECONDS) {
        _state = STATE_INERTIA;
        _direction = _current.y - _start.y;
        // Only whole hundreds of pixels count: 150 pixels in 0.4 seconds give 1 * 0.5 / 0.4 =
        // 1.25, and 250 pixels give 2.5, cut to 1.8. Below 100 pixels the speed is 0, so the next
        // update goes straight to snapping.
        const float hundreds = std::abs(std::trunc(dragged / -FLICK_DISTANCE));
        // A release in the frame of the touch has no time to divide by: a long drag then counts as the fastest.
        if (_touchTime > 0)
            _speed = std::min(INERTIA_FASTEST, hundreds * 0.5f / _touchTime);
        else
            _speed = hundreds > 0 ? INERTIA_FASTEST : 0;
    } else {
        _state = STATE_SNAPPING;
    }
    _touchTime = 0;
    _pressed = false;
    // The position is in range already; placing it must not take back the speed just given at an end, which the
    // turning that follows stops by itself.
    _place(_position / STEP);
}

void JogDial::updateState(float dt)
{
    if (_entries.empty())
        return;
    switch (_state) {
    case STATE_TOUCHING: _touchTime += dt; return;
    case STATE_INERTIA:
        if (_speed <= INERTIA_SLOWEST) {
            _speed = 0;
            _direction = 0;
            _state = STATE_SNAPPING;
            return;
        }
        // The step grows with the length of the drag as well as the speed: 1.25 after 150 pixels
        // gives about 8.5 pixels a frame. The speed drops by 1 a second, so this turning lasts
        // just under a second.
        _position = _clamped(
            _position + std::clamp(_speed * _direction / INERTIA_DIVISOR, -INERTIA_LARGEST_STEP, INERTIA_LARGEST_STEP));
        moveJog(_position / STEP);
        _speed -= dt;
        return;
    case STATE_SNAPPING: {
        // From 130, which is 1.625 entries, the position rises by 4 a frame until it passes 160
        // and is set to exactly 160; from 100 it falls to 80. In the overshoot before the first
        // entry n is zero, so the first step lands on 0.
        const float n = std::trunc(_position / STEP);
        if (_position / STEP - n >= 0.5f) {
            _position += SNAP_SPEED;
            if (_position > STEP * (n + 1)) {
                _position = STEP * (n + 1);
                _state = STATE_REST;
            }
        } else {
            _position -= SNAP_SPEED;
            if (_position < STEP * n) {
                _position = STEP * n;
                _state = STATE_REST;
            }
        }
        moveJog(_position / STEP);
        return;
    }
    case STATE_MOVING: {
        const float step = MOVE_SPEED * dt;
        // Landing on the target when it is within one step keeps the wheel from swinging back and
        // forth around it.
        if (std::abs(_target - _position) <= step) {
            _position = _target;
            _state = STATE_REST;
        } else {
            _position += _target > _position ? step : -step;
        }
        moveJog(_position / STEP);
        return;
    }
    default: return;
    }
}

// Only sets the goal; `updateState` then travels there at ten entries a second. The index is not
// checked here, so it must name an existing entry.
void JogDial::setForce(int32_t index)
{
    _state = STATE_MOVING;
    _target = STEP * static_cast<float>(index);
}
