/*
 * Plays the level-up show as a small state machine beside the server request.
 * startLevelupDirection sets up the figures and enters LEVEL_UP_FILLING; _updateLevelUpDirection
 * then alternates between filling the bar and taking on a new level until the goal is reached, and
 * waits there for the answer. The two announce methods bring in the outcome of the request:
 * success only sets a flag that the states read, while failure ends the show at once. Both ways
 * end in _finishLevelUpDirection, which restores the panel and returns to LEVEL_UP_IDLE.
 */
#include "data/account/AccountData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/LoadingBar.h"
#include "scenes/chara/icons/UnitIconHorizontalScrollParts.h"
#include "scenes/growth/strengthen/CharaStrengthenNode.h"
#include "scenes/growth/strengthen/DialogCharaStrengthResult.h"
#include "shell/logic/GameLogic.h"
#include "shell/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;
using namespace engine::act;

// The level-up show: jewels rain on the panel while its bar fills and wraps once a level, the values that rise turn
// blue, and once the server has answered the result opens.

namespace {

constexpr Rgb kRaised{0, 180, 237};
// Marks the delayed finish, so that a failure can still cancel it.
constexpr int32_t kFinishTag = 88888;
constexpr float kFinishDelay = 0.1f;

// Gives 0 when the element is not a loading bar.
float sliderPercent(const ui::Element& slider)
{
    const auto* bar = slider.as<LoadingBar>();
    return bar ? bar->getPercent() : 0.0f;
}

}  // namespace

void CharaStrengthenNode::startLevelupDirection()
{
    touchButtonBegan(nullptr);
    _levelUpAnswered = false;
    const UnitData* base = AccountData::getInstance()->getUnitDataFromUBID(_levelUpBaseUnit.m_unit_id);
    if (!base)
        base = &_levelUpBaseUnit;
    // What the unit should look like at the target level. It serves as the goal as long as the
    // server has not answered.
    UnitData preview = *base;
    preview.unit_level = _targetLevel;
    GameLogic::calcUnitData(&preview, false, false);
    _levelUpPreviewUnit = preview;

    if (!_staging) {
        _staging = ui::load(STAGING_FILE_NAME, _layout["pq_Ef_Node"]);
        if (Timeline* timeline = _staging.getTimeline())
            timeline->setOnEnd("effect", [] {});
        _staging.hide();
    }
    if (const UnitDataBase* master = _levelUpBaseUnit.getUnitBase()) {
        const std::string jewel = fmt::format("menu/07_chara/ui_07_chara/07_Jewel_{:02}.png", master->attribute);
        // The jewels take the colour of the dancer's attribute. If that picture is not loaded, the
        // staging keeps the ones it has.
        if (spriteFrames().find(jewel)) {
            for (Node* sprite : _staging->findAll("//.*"))
                ui::Element(sprite).setPicture(jewel);
        }
    }

    Timeline* timeline = _staging.getTimeline();
    const FrameRange effect = timeline ? timeline->getAnimation("effect") : FrameRange{};
    // Stays 0 without a timeline, and the update then fills the bar in a single step.
    _effectFrames = effect.end - effect.start;
    _shownLevel = _levelUpBaseUnit.unit_level;
    const float percent = sliderPercent(_status.levelSlider);
    // The whole way in percent, 100 for a level, less what the bar shows already: from level 10 at
    // 40 percent to level 13 it is 3 * 100 - 40 = 260.
    _totalPercent = static_cast<float>(_targetLevel - _levelUpBaseUnit.unit_level) * 100.0f - percent;
    _progressPercent = percent;
    _startPercent = percent;
    _levelsGained = 0;
    _levelsGainedBefore = 0;
    _levelUpState = LEVEL_UP_FILLING;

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

// Does not end the show; the bar fills to its end first, and LEVEL_UP_WAITING then picks up the
// flag.
void CharaStrengthenNode::announceLevelupConnectionEnd()
{
    _levelUpAnswered = true;
    if (_scroller)
        _scroller->updateCharaAwakingPossibleIcon();
}

// Can cut in during any running state. The delayed finish is cancelled first, since it would
// otherwise open the result after the failure.
void CharaStrengthenNode::announceLevelupConnectionFailed()
{
    if (_levelUpState == LEVEL_UP_IDLE)
        return;
    _layout->stopActionByTag(kFinishTag);
    _finishLevelUpDirection(false);
}

void CharaStrengthenNode::_updateLevelUpDirection(float)
{
    const int32_t unitId = _levelUpBaseUnit.m_unit_id;
    switch (_levelUpState) {
    case LEVEL_UP_FILLING: {
        _levelsGainedBefore = _levelsGained;
        const Timeline* timeline = _staging.getTimeline();
        const FrameRange effect = timeline ? timeline->getAnimation("effect") : FrameRange{};
        const int32_t frame = timeline ? timeline->getCurrentFrame() - effect.start : 0;
        // An effect of no length fills the bar at once.
        const float done = _effectFrames > 0 ? static_cast<float>(frame) / static_cast<float>(_effectFrames) : 1.0f;
        // With 260 to go from 40 percent, half of the effect gives 130 and a value of 170: one
        // level gained and the bar at 70.
        _progressPercent = done * _totalPercent;
        const float value = _progressPercent + _startPercent;
        // Rounded before the division, so that a value such as 299.9999 counts as 300 and three
        // levels. Cut off, it would count as two, and the last level would not be reached.
        _levelsGained = static_cast<int32_t>(std::floor(value + 0.5f)) / 100;
        _status.levelSlider.setPercent(static_cast<float>(static_cast<int32_t>(value) % 100));
        // The experience still missing, scaled by the bar: of 200 points at 70 percent, 60 remain.
        const int32_t next = GameLogic::getNextExperience(unitId, _shownLevel);
        _status.remaining.setText(
            next - static_cast<int32_t>(static_cast<float>(next) * sliderPercent(_status.levelSlider) * 0.01f));
        if (_levelsGained > _levelsGainedBefore)
            _levelUpState = LEVEL_UP_REACHED;
        return;
    }
    case LEVEL_UP_REACHED: {
        // The unit from the answer takes over as the goal as soon as it is there; until then the
        // preview stands in.
        const UnitData* answered = AccountData::getInstance()->getUnitDataFromUBID(unitId);
        const UnitData& goal = _levelUpAnswered && answered ? *answered : *_levelUpPreviewUnit;
        // A slow frame can pass several levels at once: shown level 10 with the gain going from 1
        // to 3 becomes 12. The minimum keeps it from passing the goal.
        _shownLevel = std::min(_shownLevel + _levelsGained - _levelsGainedBefore, goal.unit_level);
        _status.levelSlider.setPercent(0);
        _status.remaining.setText(GameLogic::getNextExperience(unitId, _shownLevel));
        const UnitDataBase* master = _levelUpBaseUnit.getUnitBase();
        _status.level.setText(fmt::format("{:2}/{:2}", _shownLevel, master ? master->getMaxLv() : 0));
        if (_levelUpBaseUnit.unit_level != goal.unit_level)
            _status.level.setTextColor(kRaised);
        // Compares the unit at the shown level with the unit at its starting level, both
        // calculated in the same way, so that only values that really rise are written and turn
        // blue.
        UnitData shown = _levelUpBaseUnit;
        shown.unit_level = _shownLevel;
        GameLogic::calcUnitData(&shown, false, true);
        UnitData before = _levelUpBaseUnit;
        GameLogic::calcUnitData(&before, false, true);
        if (shown.attack > before.attack)
            _status.power.setText(shown.attack).setTextColor(kRaised);
        if (shown.heal > before.heal)
            _status.heal.setText(shown.heal).setTextColor(kRaised);
        if (shown.hp > before.hp)
            _status.hp.setText(shown.hp).setTextColor(kRaised);
        // Below the goal the bar starts on the next level; at the goal only the answer is still
        // awaited.
        _levelUpState = _shownLevel >= goal.unit_level ? LEVEL_UP_WAITING : LEVEL_UP_FILLING;
        return;
    }
    case LEVEL_UP_WAITING:
        if (_levelUpAnswered)
            _levelUpState = LEVEL_UP_ANSWERED;
        return;
    // Runs for one update: it schedules the finish and moves on to LEVEL_UP_FINISHING, so the
    // finish is not scheduled again.
    case LEVEL_UP_ANSWERED:
        _layout->stopActionByTag(kFinishTag);
        _layout->runAction(
            tagged(kFinishTag,
                   sequence({delay(kFinishDelay), call(guarded(this, [this] { _finishLevelUpDirection(true); }))})));
        _levelUpState = LEVEL_UP_FINISHING;
        if (_scroller) {
            _scroller->updateCharaStatusIconParamater(unitId);
            _scroller->updateCharaNewIcon(true);
            _scroller->updateGrayOutSelectUnit();
        }
        return;
    default: return;
    }
}

// Cleans up after success and failure alike; only an answered request opens the result, which gets
// the unit from before the level-up, and plays the jingle.
void CharaStrengthenNode::_finishLevelUpDirection(bool answered)
{
    _levelUpPreviewUnit.reset();
    _currentUnitId = _levelUpBaseUnit.m_unit_id;
    if (answered)
        _strengthResult->openDialog(_levelUpBaseUnit.m_unit_id, &_levelUpBaseUnit);
    for (const ui::Element& text : {_status.level, _status.power, _status.heal, _status.hp})
        text.setTextColor(colors::white);
    // Without an answer the panel goes back to what the account holds, which the failure left unchanged.
    _status.setupSwitchStatus(_currentUnit());
    touchButtonEnd(nullptr);
    if (_scroller)
        _scroller->setIsEnableTouchControll(true);
    // A failure announced after this finds the idle state and is ignored.
    _levelUpState = LEVEL_UP_IDLE;
    _renewCloudMax();
    _renewJewelCount();
    if (answered)
        SoundUtils::playSe(JNG_LVUP);
}
