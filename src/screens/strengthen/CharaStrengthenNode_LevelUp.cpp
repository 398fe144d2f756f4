/*
 * Runs the level-up show as a small state machine that updateLevelUpDirection advances by at most
 * one state per call. startLevelupDirection computes a preview of the target level, so the bar can
 * run before the server answers; the two announce methods report the answer or the failure.
 * FILLING and REACHED alternate until the goal level is shown, WAITING holds until the answer is
 * in, and _finishLevelUpDirection restores the panel and input in either case.
 */
#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/LoadingBar.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "screens/strengthen/CharaStrengthenNode.h"
#include "screens/strengthen/DialogCharaStrengthResult.h"
#include "ui/Ui.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;
using namespace engine::act;

// The level-up show: jewels rain on the panel while its bar fills and wraps once a level, the values that rise turn
// blue, and once the server has answered the result opens.

namespace {

constexpr Rgb RAISED{0, 180, 237};
// Marks the delayed finish, so that a failure or a new schedule can cancel one still pending.
constexpr int32_t FINISH_TAG = 88888;
constexpr float FINISH_DELAY = 0.1f;

float sliderPercent(const ui::Element& slider)
{
    const auto* bar = slider.as<LoadingBar>();
    return bar ? bar->getPercent() : 0.0f;
}

}  // namespace

// Prepares the whole run and blocks input and the unit scroller until _finishLevelUpDirection
// releases them. The preview is set before the state becomes FILLING, since REACHED dereferences
// it.
void CharaStrengthenNode::startLevelupDirection()
{
    touchButtonBegan(nullptr);
    levelUpAnswered = false;
    const UnitData* base = AccountData::getInstance()->getUnitDataFromUBID(levelUpBaseUnit.m_unit_id);
    if (!base)
        base = &levelUpBaseUnit;
    UnitData preview = *base;
    preview.unit_level = _targetLevel;
    GameLogic::calcUnitData(&preview, false, false);
    levelUpPreviewUnit = preview;

    if (!_staging) {
        _staging = ui::load(STAGING_FILE_NAME, _layout["pq_Ef_Node"]);
        if (Timeline* timeline = _staging.getTimeline())
            timeline->setOnEnd("effect", [] {});
        _staging.hide();
    }
    if (const UnitDataBase* master = levelUpBaseUnit.getUnitBase()) {
        const std::string jewel = fmt::format("menu/07_chara/ui_07_chara/07_Jewel_{:02}.png", master->attribute);
        if (spriteFrames().find(jewel)) {
            for (Node* sprite : _staging->findAll("//.*"))
                ui::Element(sprite).setPicture(jewel);
        }
    }

    Timeline* timeline = _staging.getTimeline();
    const FrameRange effect = timeline ? timeline->getAnimation("effect") : FrameRange{};
    effectFrames = effect.end - effect.start;
    shownLevel = levelUpBaseUnit.unit_level;
    const float percent = sliderPercent(_status.levelSlider);
    // The bar's whole way in percent, less what is already filled: from level 10 at 30 to level 12
    // it is 2 * 100 - 30 = 170. Adding startPercent later gives 200 at the end, exactly two full
    // bars.
    totalPercent = static_cast<float>(_targetLevel - levelUpBaseUnit.unit_level) * 100.0f - percent;
    progressPercent = percent;
    startPercent = percent;
    levelsGained = 0;
    levelsGainedBefore = 0;
    levelUpState = LEVEL_UP_FILLING;

    _staging.show();
    if (timeline)
        timeline->play("effect");
    if (Timeline* panel = _status.panel.getTimeline()) {
        panel->pause();
        panel->play("flash");
    }
    if (_scroller)
        _scroller->setIsEnableTouchControll(false);
    SoundUtils::playSe(SE_SYS_KOBAN_FALL);
}

// Only raises a flag. The animation is not cut short; the state machine looks at the flag when it
// needs the goal and when it waits.
void CharaStrengthenNode::announceLevelupConnectionEnd()
{
    levelUpAnswered = true;
    if (_scroller)
        _scroller->updateCharaAwakingPossibleIcon();
}

// Does nothing if no show is running. Otherwise a pending finish is cancelled first, so that the
// cleanup doesn't run a second time.
void CharaStrengthenNode::announceLevelupConnectionFailed()
{
    if (levelUpState == LEVEL_UP_IDLE)
        return;
    _layout->stopActionByTag(FINISH_TAG);
    _finishLevelUpDirection(false);
}

void CharaStrengthenNode::updateLevelUpDirection(float)
{
    const int32_t unitId = levelUpBaseUnit.m_unit_id;
    switch (levelUpState) {
    case LEVEL_UP_FILLING: {
        levelsGainedBefore = levelsGained;
        const Timeline* timeline = _staging.getTimeline();
        const FrameRange effect = timeline ? timeline->getAnimation("effect") : FrameRange{};
        // Counted from the start of "effect": for frames 10 to 70, frame 40 gives 30 of 60, so
        // half of totalPercent is done.
        const int32_t frame = timeline ? timeline->getCurrentFrame() - effect.start : 0;
        // An effect of no length fills the bar at once.
        const float done = effectFrames > 0 ? static_cast<float>(frame) / static_cast<float>(effectFrames) : 1.0f;
        progressPercent = done * totalPercent;
        const float value = progressPercent + startPercent;
        // Rounding absorbs float error at a level boundary: 199.6 becomes 200 and counts as 2
        // levels, while the bar below still shows 99. REACHED then sets it to 0 on the next call.
        levelsGained = static_cast<int32_t>(std::floor(value + 0.5f)) / 100;
        _status.levelSlider.setPercent(static_cast<float>(static_cast<int32_t>(value) % 100));
        const int32_t next = GameLogic::getNextExperience(unitId, shownLevel);
        // The experience still missing follows the bar: with 500 to the next level and the bar at
        // 40, it shows 500 - 200 = 300.
        _status.remaining.setText(
            next - static_cast<int32_t>(static_cast<float>(next) * sliderPercent(_status.levelSlider) * 0.01f));
        if (levelsGained > levelsGainedBefore)
            levelUpState = LEVEL_UP_REACHED;
        return;
    }
    case LEVEL_UP_REACHED: {
        const UnitData* answered = AccountData::getInstance()->getUnitDataFromUBID(unitId);
        // The preview's level is the goal until the server has answered; after that the account's
        // own unit decides.
        const UnitData& goal = levelUpAnswered && answered ? *answered : *levelUpPreviewUnit;
        // A slow frame may pass several levels at once, so the difference is added and then
        // capped: from 10 with 2 gained and a goal of 11, it shows 11 and the filling ends.
        shownLevel = std::min(shownLevel + levelsGained - levelsGainedBefore, goal.unit_level);
        _status.levelSlider.setPercent(0);
        _status.remaining.setText(GameLogic::getNextExperience(unitId, shownLevel));
        const UnitDataBase* master = levelUpBaseUnit.getUnitBase();
        _status.level.setText(fmt::format("{:2}/{:2}", shownLevel, master ? master->getMaxLv() : 0));
        if (levelUpBaseUnit.unit_level != goal.unit_level)
            _status.level.setTextColor(RAISED);
        UnitData shown = levelUpBaseUnit;
        shown.unit_level = shownLevel;
        GameLogic::calcUnitData(&shown, false, true);
        // Both units are calculated in the same way and differ only in level, so a value turns
        // blue only if the level itself raised it.
        UnitData before = levelUpBaseUnit;
        GameLogic::calcUnitData(&before, false, true);
        if (shown.attack > before.attack)
            _status.power.setText(shown.attack).setTextColor(RAISED);
        if (shown.heal > before.heal)
            _status.heal.setText(shown.heal).setTextColor(RAISED);
        if (shown.hp > before.hp)
            _status.hp.setText(shown.hp).setTextColor(RAISED);
        levelUpState = shownLevel >= goal.unit_level ? LEVEL_UP_WAITING : LEVEL_UP_FILLING;
        return;
    }
    case LEVEL_UP_WAITING:
        if (levelUpAnswered)
            levelUpState = LEVEL_UP_ANSWERED;
        return;
    case LEVEL_UP_ANSWERED:
        _layout->stopActionByTag(FINISH_TAG);
        _layout->runAction(
            tagged(FINISH_TAG,
                   sequence({delay(FINISH_DELAY), call(guarded(this, [this] { _finishLevelUpDirection(true); }))})));
        // No case handles this state, so later calls do nothing and the finish is scheduled once.
        levelUpState = LEVEL_UP_FINISHING;
        if (_scroller) {
            _scroller->updateCharaStatusIconParamater(unitId);
            _scroller->updateCharaNewIcon(true);
            _scroller->updateGrayOutSelectUnit();
        }
        return;
    default: return;
    }
}

// The common end for success and failure: only an answered run opens the result and plays the
// jingle, but both release input and return to IDLE. The preview can be dropped first because the
// state changes within the same call.
void CharaStrengthenNode::_finishLevelUpDirection(bool answered)
{
    levelUpPreviewUnit.reset();
    _currentUnitId = levelUpBaseUnit.m_unit_id;
    if (answered)
        _strengthResult->openDialog(levelUpBaseUnit.m_unit_id, &levelUpBaseUnit);
    // The raised values were coloured during the run; without this they would stay blue for the
    // next unit shown.
    for (const ui::Element& text : {_status.level, _status.power, _status.heal, _status.hp})
        text.setTextColor(colors::white);
    // Without an answer the panel goes back to what the account holds, which the failure left unchanged.
    _status.setupSwitchStatus(currentUnit());
    touchButtonEnd(nullptr);
    if (_scroller)
        _scroller->setIsEnableTouchControll(true);
    levelUpState = LEVEL_UP_IDLE;
    _renewCloudMax();
    _renewJewelCount();
    if (answered)
        SoundUtils::playSe(JNG_LVUP);
}
