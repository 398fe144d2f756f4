/*
 * Turns the account's progress into a carousel of area flags and handles taps on it. Gathered data
 * wait in _nextFlags until the list steps have slid the old flags out; then they become
 * _currentFlags, their indices are computed and the new list slides in. The flag nodes are made
 * beforehand for both lists and matched to data by area and list type. On each draw the scroll
 * value plus the slide offset decides which data fall in the slots around the centre, and those
 * flags are dressed, reset, played and placed in that order. A tap on the centred flag hands over
 * to the main steps.
 */
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/json/Json.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "screens/worldmap/WorldMapLayer.h"
#include "shell/guide/DramaTriggers.h"
#include "ui/icons/IconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float SLIDE_SPEED = 48;  // units in 1/60 s
constexpr float FRAME_RATE = 60;
constexpr uint8_t OPAQUE = 255;
constexpr uint8_t SELECTED_TINT = 255;
constexpr uint8_t OTHER_TINT = 128;
constexpr float PRESS_SQUASH = 0.075f;
constexpr const char* FLAG_NORMAL = "menu/04_map/ui_04_map/04_Flag.png";
constexpr const char* FLAG_HARD = "menu/04_map/ui_04_map/04_Flag_Hard.png";
constexpr const char* STATUS_NEW = "menu/00_common/ui_00_common/00_ClearStatus_New.png";
constexpr const char* STATUS_CLEAR = "menu/00_common/ui_00_common/00_ClearStatus_Clear.png";
constexpr const char* FRAME_PATH = "menu/00_common/ui_00_common/00_Attribute%sFrame.png";
constexpr const char* BG_PATH = "menu/00_common/ui_00_common/00_Attribute%sBG.png";

// One resting place on the arc. `offset` is added to the scroll position, counted in steps, to
// find the datum shown here, so offset 0 is the centre. `opacity` is a fraction from 0 to 1, not a
// byte.
struct Slot {
    float x, y, rotation, scale;
    int32_t z, offset;
    bool visible;
    float opacity;
};

// The order matters, because a flag in slot i moves towards slot i - 1 as the list scrolls on. The
// opacity of 0 at offsets -3 and 3 makes flags fade at both ends of the arc instead of popping in
// and out, and `z` peaks in the middle so that the centred flag covers its neighbours.
constexpr Slot SLOTS[] = {
    {-500, 100, -15, 0.8f, 1, -4, false, 0},    {-375, 100, -12, 0.85f, 3, -3, false, 0},
    {-250, 100, -8.5f, 0.925f, 5, -2, true, 1}, {-125, 100, -5, 1.025f, 7, -1, true, 1},
    {0, 100, 0, 1.15f, 9, 0, true, 1},          {125, 100, 5, 1.025f, 7, 1, true, 1},
    {250, 100, 8.5f, 0.925f, 5, 2, true, 1},    {375, 100, 12, 0.85f, 3, 3, true, 0},
    {500, 100, 15, 0.8f, 1, 4, false, 0},
};

const char* attributeName(int32_t attribute)
{
    // Values other than 2, 3 and 4 fall back to Water, so a path built from this name never has an
    // empty place in it.
    switch (attribute) {
    case 2: return "Wind";
    case 3: return "Fire";
    case 4: return "Soil";
    default: return "Water";
    }
}

float lerp(float a, float b, float weightOfB)
{
    // A weight of 0 gives `a` and a weight of 1 gives `b`: from 125 to 0 with weight 0.25 the
    // result is 93.75.
    return a * (1 - weightOfB) + b * weightOfB;
}

}  // namespace

// The lists

void WorldMapLayer::getFragResources(FlagResources& resources, int32_t listType, const Nonvoratile& saved,
                                     int32_t shownListType)
{
    // Starts from an empty result, so what the caller's object held before, play switches
    // included, does not carry over into the new list.
    resources = FlagResources();
    resources._listType = listType;
    // A type that is not LIST_HARD is read as the normal list; `_listType` still keeps the value
    // as it was passed.
    const int32_t level = listType == LIST_HARD ? LIST_HARD : LIST_NORMAL;
    const ConstData* data = ConstData::getInstance();
    const AccountData* account = AccountData::getInstance();
    const int32_t maxArea = account->getUnlockedMaxAreaID(level);
    // Gives the highest stage id of an area at one difficulty, whatever the order of the rows, or
    // 0 when the area has no stage there.
    const auto lastStageOf = [data](int32_t area, int32_t difficulty) {
        int32_t last = 0;
        for (const StageInfo* stage : data->getStageInfoListFromAreaIDAndDifficulty(area, difficulty))
            last = std::max(last, stage->stage_id);
        return last;
    };

    const std::vector<AreaInfo>& areas = data->tables().areas;
    for (size_t n = 0; n < areas.size(); ++n) {
        const AreaInfo& area = areas[n];
        // Locked areas are left out, so an index into `_datum` need not equal an index into the
        // area table. `_areaIndex` keeps the table's own index for lookups there.
        if (area.area_id > maxArea)
            continue;
        FlagResources::Datum datum;
        datum._areaId = area.area_id;
        datum._nameVertical = area.name_vertical;
        datum._areaIndex = static_cast<int32_t>(n);
        // The x is negated because this is where the map content moves to, not where the area lies
        // on it: the content goes left to bring a place on the right into view.
        datum._position = Vec2(-area.pos_x, area.pos_y);
        datum._identifier = {area.area_id, level};

        const int32_t lastStage = lastStageOf(area.area_id, level);
        const ResponseStageInfoList* lastRecord = account->getResponseStageInfoFromStageID(lastStage);
        const std::vector<const BossActionBase*> bosses = data->getBossActionBase(lastStage);
        // The boss is shown once the area's last stage has been cleared at least once; until then
        // the flag keeps its plain icon place.
        if (lastRecord && lastRecord->clear_count >= 1 && !bosses.empty()) {
            const BossActionBase* boss = bosses.front();
            // The boss of the last battle is taken. On equal battle numbers the earlier row stays,
            // since the comparison is strict.
            for (const BossActionBase* row : bosses) {
                if (row->battle_no > boss->battle_no)
                    boss = row;
            }
            if (const UnitDataBase* unit = data->getUnitBase(boss->ub_id)) {
                datum._bossIconPath = formatText("chara/icon/chara_icon_%04d.png", unit->unitsprite_id);
                datum._attributeFramePath = formatText(FRAME_PATH, attributeName(unit->attribute));
                datum._attributeBgPath = formatText(BG_PATH, attributeName(unit->attribute));
                datum._hasBossIcon = true;
            }
        }

        for (const StageInfo* stage : data->getStageInfoListFromAreaIDAndDifficulty(area.area_id, level)) {
            // A stage without a record still raises the maximum. With five stages, one holding
            // three stars and one holding two, the flag reads 5 of 15.
            datum._starMax += 3;
            if (const ResponseStageInfoList* record = account->getResponseStageInfoFromStageID(stage->stage_id))
                datum._starCount += (record->star1 != 0) + (record->star2 != 0) + (record->star3 != 0);
        }
        datum._isNew = !saved.hasEntered(datum._identifier);
        // The drama needs a full set of stars as well as the saved mark, so a mark alone does not
        // start the stamp.
        datum._hasGoodjobDrama = datum._starCount == datum._starMax && saved.hasGoodjobDrama(datum._identifier);
        datum._hasUnlockDrama = saved.hasUnlockDrama(datum._identifier);
        // The cleared status is judged by the last stage of `shownListType`, while the stars above
        // are counted for `level`. An area with no stages in the shown list keeps the default.
        if (const int32_t shownLast = lastStageOf(area.area_id, shownListType); shownLast != 0) {
            const ResponseStageInfoList* record = account->getResponseStageInfoFromStageID(shownLast);
            datum._isCleared = record && record->clear_count > 0;
        }
        resources._datum.push_back(std::move(datum));
    }
}

void WorldMapLayer::FlagResources::computeIndices()
{
    // The selection starts on the last flag that has no unlock drama, so that a new flag is not
    // already centred before its show. It stays 0 if there is no such flag or the list is empty.
    _selectIndex = 0;
    for (size_t index = 0; index < _datum.size(); ++index) {
        if (!_datum[index]._hasUnlockDrama)
            _selectIndex = static_cast<int32_t>(index);
    }
    _unlockIndex = _unlockReturnIndex = _goodjobIndex = _goodjobReturnIndex = _focusIndex = _selectIndex;
    // The last match wins. With five data where index 3 is due a stamp and index 4 an unlock, the
    // selection and stamp indices become 3 and the unlock and focus indices 4.
    for (size_t index = 0; index < _datum.size(); ++index) {
        const int32_t at = static_cast<int32_t>(index);
        if (_datum[index]._hasUnlockDrama)
            _unlockIndex = _unlockReturnIndex = _focusIndex = at;
        if (_datum[index]._hasGoodjobDrama)
            _goodjobIndex = _goodjobReturnIndex = _selectIndex = at;
    }
}

// Building the flags

void WorldMapLayer::_buildFlags()
{
    // Both lists get their nodes here, so a later switch only hides and shows flags. The data
    // gathered here serve just for the identifiers; texts and pictures are filled in by _dressFlag
    // on first draw.
    for (const int32_t type : {LIST_NORMAL, LIST_HARD}) {
        FlagResources list;
        getFragResources(list, type, _saved, _listTypeShown());
        for (size_t index = 0; index < list._datum.size(); ++index) {
            auto flag = std::make_unique<Flag>();
            _setupFlag(*flag, list._datum[index], static_cast<int32_t>(index));
            _flags.push_back(std::move(flag));
        }
    }
}

void WorldMapLayer::_setupFlag(Flag& flag, const FlagResources::Datum& datum, int32_t)
{
    flag.node = LayoutCache::createNodeAndTimeline(CSB_FLAG);
    flag.holder = Node::create();
    flag.holder->addChild(flag.node);
    flag.node.hide();
    flag.timeline = flag.node.getTimeline();
    // The nodes are looked up once and kept in the flag, so the per-frame drawing does no
    // searching by path.
    flag.name = flag.node["//pq_AreaName"];
    flag.clearStatus = flag.node["//pq_ClearStatus"];
    flag.picture = flag.node["//Sprite_1"];
    flag.button = flag.node.find<Widget>("//pq_FlagButton");
    if (flag.button)
        flag.button->setSwallowTouches(false);
    flag.value = flag.node["//value"];
    flag.maxValue = flag.node["//max_value"];
    flag.iconPlace = flag.node["//pq_CharaIcon"];
    flag.iconNode = LayoutCache::createNodeAndTimeline(CSB_CHARA_ICON);
    if (flag.iconPlace) {
        flag.iconPlace.getParent().addChild(flag.iconNode);
        flag.iconNode.setPosition(flag.iconPlace->getPosition());
        // The icon takes the room of the place that it stands in for.
        flag.iconNode.setScale(flag.iconPlace->getContentSize().width * flag.iconPlace->getScale() / IconNode::SIZE);
    }
    flag.iconNode.optional("OptionNode").hide();
    flag.iconNode.optional("Button").hide();
    if (Node* status = flag.clearStatus.get()) {
        // Holds a reference across the move, since taking the node from its parent could otherwise
        // release the last one and destroy it. The high order then draws the status above its new
        // siblings.
        const Ref<Node> keep(status);
        Node* parent = status->getParent();
        status->removeFromParent(false);
        parent->addChild(status, 100);
    }
    flag.identifier = datum._identifier;
    // No datum has index -1, so the flag cannot count as centred before it has been dressed.
    flag.datumIndex = -1;
    _flagRoot.addChild(flag.holder.get());
}

WorldMapLayer::Flag* WorldMapLayer::_findFlag(const FlagIdentifier& identifier)
{
    // Area and list type must both match, because the same area can have a flag in each list. With
    // no match the result is null and the carousel leaves that slot empty.
    for (const auto& flag : _flags) {
        if (flag->identifier == identifier)
            return flag.get();
    }
    return nullptr;
}

// Switching the list

void WorldMapLayer::_runListStep(float dt)
{
    // The speed is scaled by the time passed, so the slide takes equally long at other frame
    // rates: a frame of 1/30 s moves it by 96 units.
    const float slide = SLIDE_SPEED * dt * FRAME_RATE;
    _listSteps.run(dt, [this, slide](ListStep step) { _listStep(step, slide); });
}

void WorldMapLayer::_listStep(ListStep step, float slide)
{
    switch (step) {
    case ListStep::Start:
    case ListStep::Rest:
        // A request is noticed here and nowhere else in these steps. One made during a slide
        // therefore waits until the running change has ended.
        _isListChanging = false;
        if (_appliedListType == _requestedListType)
            return _listSteps.set(ListStep::Rest);
        _appliedListType = _requestedListType;
        return _listSteps.go(ListStep::BeginChange);
    case ListStep::BeginChange: _isListChanging = true; return _listSteps.go(ListStep::SlideOut);
    case ListStep::SlideOut:
        // The old flags slide out before the new ones are placed.
        if (_drawnFlagCount > 0) {
            // A growing offset acts like scrolling on, which carries the flags to the left until
            // no index in reach is valid. The end is known from the count of the last draw, so
            // _drawCarousel must keep running during the slide.
            _slideOffset += slide;
            return;
        }
        return _listSteps.go(ListStep::Place);
    case ListStep::Place: {
        for (const auto& flag : _flags) {
            flag->node.hide();
            flag->drawn = false;
            // Makes each flag park its timeline afresh for the new data when it is next drawn.
            flag->needsReset = true;
        }
        // The gathered data are moved, not copied, so whoever requests a change must have filled
        // _nextFlags first; otherwise the new list is empty.
        _currentFlags = std::move(_nextFlags);
        _nextFlags = FlagResources();
        _currentFlags.computeIndices();
        if (_scrollView) {
            const float step = _touchpad.stepSize;
            const float width = _scrollView->getContentSize().width;
            const float count = static_cast<float>(_currentFlags._datum.size());
            const Vec2 kept = _scrollView->getInnerPosition();
            // The width leaves room for one step between neighbours. With a step of 100, a view of
            // 600 and five data it is 100 * (6 - 1 + 5) = 1000, which is 400 more than the view:
            // the four steps from index 0 to 4.
            _scrollView->setInnerSize(
                {step > 0 ? step * (std::floor(width / step) - 1 + count) : width, _scrollView->getInnerSize().height});
            _scrollView->setInnerPosition(kept);
        }
        _backArrow.show();
        _nextArrow.show();
        _touchpad.setSelectedValue(_currentFlags._selectIndex);
        // Cancels the scroll value and goes one view width further, so the carousel starts at
        // -width / step. With a width of 600 and a step of 100 that is -6, where even offset 3
        // gives index -3 and nothing is drawn yet.
        _slideOffset = -(_touchpad.getScrollValue() + (_scrollView ? _scrollView->getContentSize().width : 0));
        return _listSteps.set(ListStep::SlideIn);
    }
    case ListStep::SlideIn:
        // The last move snaps to 0. Without this the offset could step over 0 and the test below
        // would never end the slide.
        if (std::abs(_slideOffset) <= slide)
            _slideOffset = 0;
        else
            _slideOffset += slide;
        if (_slideOffset == 0)
            _listSteps.set(ListStep::Start);
        return;
    default: _listSteps.set(ListStep::Start); return;
    }
}

// Drawing the carousel

void WorldMapLayer::_drawCarousel()
{
    for (const auto& flag : _flags)
        flag->drawn = false;
    // Cleared on each draw and raised again by flags whose timelines run, so it speaks for the
    // drawn flags alone.
    _isFlagAnimPlaying = false;
    const float step = _touchpad.stepSize > 0 ? _touchpad.stepSize : 1;
    const float v = (_touchpad.getScrollValue() + _slideOffset) / step;
    // The fraction of a value at or below zero is taken from it moved up by whole steps.
    const float up = v <= 0 ? v + std::floor(1 - v) : v;
    const float f = up - std::floor(up);
    const int32_t converging = _touchpad.getSelectedValue(true);

    // The loop starts at 2 because placing a flag also reads the slot before it. For v = 3.25,
    // slot 4 shows datum 3 at x = -31.25 and slot 5 shows datum 4 at x = 93.75.
    for (int32_t i = 2; i <= 7; ++i) {
        const Slot& slot = SLOTS[i];
        const int32_t j = static_cast<int32_t>(std::floor(v + static_cast<float>(slot.offset)));
        if (j < 0 || j >= static_cast<int32_t>(_currentFlags._datum.size()))
            continue;
        const FlagResources::Datum& datum = _currentFlags._datum[static_cast<size_t>(j)];
        Flag* flag = _findFlag(datum._identifier);
        if (!flag)
            continue;
        flag->drawn = true;
        flag->node.show();
        // Dressing comes first because placing compares the flag's `datumIndex`, and resetting
        // precedes playing because it sets the pending marks that playing uses up.
        _dressFlag(*flag, datum, j);
        _resetFlagShows(*flag, datum);
        _playFlagShows(*flag);
        _placeFlag(*flag, i, f, converging);
    }

    _drawnFlagCount = 0;
    for (const auto& flag : _flags) {
        if (flag->drawn)
            ++_drawnFlagCount;
        else
            flag->node.hide();
    }
}

// The first time a flag is drawn it takes its area's name, picture, boss, status and stars.
void WorldMapLayer::_dressFlag(Flag& flag, const FlagResources::Datum& datum, int32_t index)
{
    if (flag.initialised)
        return;
    flag.initialised = true;
    flag.datumIndex = index;
    flag.areaId = datum._areaId;
    flag.name.setText(datum._nameVertical);
    flag.picture.setPicture(datum._identifier.listType == LIST_HARD ? FLAG_HARD : FLAG_NORMAL);
    flag.iconPlace.setVisible(!datum._hasBossIcon);
    flag.iconNode.setVisible(datum._hasBossIcon);
    if (datum._hasBossIcon) {
        flag.iconNode["//chara"].setPicture(datum._bossIconPath);
        flag.iconNode["//frame"].setPicture(datum._attributeFramePath);
        flag.iconNode["//background"].setPicture(datum._attributeBgPath);
    }
    if (datum._isNew)
        flag.clearStatus.setPicture(STATUS_NEW).show();
    else if (datum._isCleared)
        flag.clearStatus.setPicture(STATUS_CLEAR).show();
    else
        flag.clearStatus.hide();
    flag.value.setText(datum._starCount);
    flag.maxValue.setText(datum._starMax);
    if (flag.button) {
        // The captured pointer stays good while `_flags` grows, since the vector holds owning
        // pointers and the flag itself does not move.
        Flag* self = &flag;
        flag.button->setOnTouch([this, self](Widget*, TouchPhase phase) { _onFlagTouch(*self, phase); });
    }
}

// A flag that is to be reset rests at its end, or, with a show still to come, at that show's start.
void WorldMapLayer::_resetFlagShows(Flag& flag, const FlagResources::Datum& datum)
{
    if (!flag.needsReset || !flag.timeline)
        return;
    flag.needsReset = false;
    flag.appearPending = flag.stampPending = false;
    // Later pauses override earlier ones. A flag with all stars and a stamp still to come is first
    // put at the end of "stamp" and then back at its start, so the stamp is not seen before its
    // show.
    if (datum._starCount == datum._starMax)
        flag.timeline->pauseAtEnd("stamp");
    else
        flag.timeline->pauseAtEnd("appear");
    if (datum._hasUnlockDrama) {
        flag.appearPending = true;
        flag.timeline->pauseAtStart("appear");
    }
    if (datum._hasGoodjobDrama) {
        flag.stampPending = true;
        flag.timeline->pauseAtStart("stamp");
    }
}

// While the list plays its shows, a flag plays its own once its timeline is free.
void WorldMapLayer::_playFlagShows(Flag& flag)
{
    if (flag.timeline && _currentFlags._playAppear) {
        if (flag.timeline->isPlaying())
            _isFlagAnimPlaying = true;
        else if (flag.appearPending) {
            // The mark is used up as the show starts, so it plays once per reset. A flag out of
            // view is not passed in here and keeps its mark until it is drawn.
            flag.appearPending = false;
            flag.timeline->play("appear", false);
            _newAreaSound = true;
        }
    }
    if (flag.timeline && _currentFlags._playStamp) {
        if (flag.timeline->isPlaying())
            _isFlagAnimPlaying = true;
        else if (flag.stampPending) {
            flag.stampPending = false;
            flag.timeline->play("stamp", false);
            _stampSound = true;
        }
    }
}

// A flag stands between its slot and the one before, `f` of the way, lit if it is the one that the list comes to,
// and squashed while it is pressed.
void WorldMapLayer::_placeFlag(Flag& flag, int32_t slotIndex, float f, int32_t converging)
{
    const Slot& slot = SLOTS[slotIndex];
    const Slot& previous = SLOTS[slotIndex - 1];
    Node* holder = flag.holder.get();
    holder->setPosition({lerp(slot.x, previous.x, f), lerp(slot.y, previous.y, f)});
    holder->setRotation(lerp(slot.rotation, previous.rotation, f));
    const float scale = lerp(slot.scale, previous.scale, f);
    holder->setLocalZOrder(static_cast<int32_t>(lerp(static_cast<float>(slot.z), static_cast<float>(previous.z), f)));
    // Tripling makes the fade short: a flag coming in from slot 7 is fully opaque once it is a
    // third of the way to slot 6.
    flag.node.setOpacity(static_cast<uint8_t>(OPAQUE * std::min(1.0f, 3 * lerp(slot.opacity, previous.opacity, f))));

    const int32_t colour = converging == flag.datumIndex ? 1 : 2;
    // The tint is sent to the node only when it changes, not on each draw.
    if (flag.colourState != colour) {
        flag.colourState = colour;
        const uint8_t tint = colour == 1 ? SELECTED_TINT : OTHER_TINT;
        flag.node.setColor({tint, tint, tint});
    }

    if (!_touchpad.isTouched())
        flag.pressed = false;
    // Counts draws, not time: a press is full after four (0.3, 0.6, 0.9, 1) and gone after two. At
    // full press the flag is 1.075 times as wide and 0.925 times as high.
    flag.pressAmount = std::clamp(flag.pressAmount + (flag.pressed ? 0.3f : -0.5f), 0.0f, 1.0f);
    holder->setScale(scale * (1 + PRESS_SQUASH * flag.pressAmount), scale * (1 - PRESS_SQUASH * flag.pressAmount));
}

// Tapping a flag

bool WorldMapLayer::_isSelectorLocked() const
{
    const bool menuOpen = _menu && _menu->isDrawMenuWindow();
    // Taps count only with the list at rest and the main steps idle. Setting EnterArea therefore
    // also shuts out a second tap.
    return !(_scrollView && _scrollView->isVisible() && _listSteps.is(ListStep::Rest) && _steps.is(Step::Idle) &&
             !menuOpen);
}

void WorldMapLayer::_onFlagTouch(Flag& flag, TouchPhase phase)
{
    if (_isSelectorLocked())
        return;
    const bool centred = _touchpad.getSelectedValue(true) == flag.datumIndex;
    switch (phase) {
    case TouchPhase::Began: flag.pressed = centred; return;
    // Once the finger drags or the flag leaves the centre the press is lost, and it does not come
    // back within the same touch. This keeps a scroll from ending as a tap.
    case TouchPhase::Moved: flag.pressed = centred && flag.pressed && _touchpad.isStilling(); return;
    case TouchPhase::Ended:
        flag.pressed = flag.pressed && _touchpad.wasStilling();
        if (!flag.pressed)
            return;
        SoundUtils::playSe(SE_SYS_AREA_DECIDE);
        _steps.set(Step::EnterArea);
        // The identifier is kept apart from the flag, since the leaving step reads it later to
        // mark the area as entered and to choose the map.
        _tappedFlag = flag.identifier;
        flag.pressed = false;
        events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
        return;
    case TouchPhase::Cancelled: flag.pressed = false; return;
    }
}
