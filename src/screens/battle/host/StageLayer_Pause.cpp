/*
 * Fills the pause menu from the controller and swaps its leader skill panel for a unit's skill
 * popup while a booth is touched. Taps named in the layout run the actions registered under those
 * names, and the back key counts as a tap on "cancel". The touch handlers store just a position
 * and a hold time. The scheduled update reads both, looks for the booth under the finger and
 * switches the two panels when the answer changes.
 */
#include "screens/battle/host/StageLayer_Pause.h"

#include "battle/engine/controller/StageController.h"
#include "engine/events/EventDispatcher.h"
#include "screens/battle/host/StageLayer_Skill.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t PAUSE_PRIORITY = 1234;
constexpr int32_t BATTLE_STATE = 10009;
constexpr int32_t TREASURE_COUNT = 10005;
constexpr int32_t LEADER_NAME_SIZES = 19;
constexpr int32_t LEADER_TEXT_SIZES = 20;
constexpr int32_t BACK_KEY_PRIORITY = 2;

}  // namespace

StageLayer_Pause* StageLayer_Pause::create(StageController* controller)
{
    auto* layer = engine::make<StageLayer_Pause>();
    return layer->init() && layer->setup(controller) ? layer : nullptr;
}

bool StageLayer_Pause::setup(StageController* controller)
{
    _controller = controller;
    LayoutCache::loadData("stage/ui_05_pause02.csb", PAUSE_PRIORITY);
    _layout = LayoutCache::createNodeAndTimeline("stage/ui_05_pause02.csb");
    if (!_layout)
        return false;
    addChild(_layout);
    ui::Element(_layout)["text"].loop("play");
    updateShowParameter();

    engine::TouchListener* touches = _layout->listenToTouches(true);
    // A touch is accepted wherever it lands, so a finger may start beside the booths and slide
    // onto one. Starting and moving both refill the hold time, which update drains: a finger
    // without a new event for 5 seconds counts as lifted.
    touches->onBegan = [this](const engine::Touch& touch) {
        _touch = touch.location;
        _holdTime = HOLD_SECONDS;
        return true;
    };
    touches->onMoved = [this](const engine::Touch& touch) {
        _touch = touch.location;
        _holdTime = HOLD_SECONDS;
    };
    touches->onEnded = [this](const engine::Touch&) { _holdTime = 0; };
    touches->onCancelled = [this](const engine::Touch&) { _holdTime = 0; };

    auto* keys = engine::make<engine::KeyListener>();
    keys->onPressed = [this](engine::KeyEvent& event) {
        // A hidden menu lets the back key pass on to other listeners.
        if (event.key != engine::Key::Back || !isVisibleInTree())
            return;
        event.stopPropagation();
        _onTapEvent(_layout, "cancel");
    };
    engine::events().add(keys, BACK_KEY_PRIORITY);
    // The listener sits in the global dispatcher and its handler captures this layer, so it has to
    // be removed when the layer leaves. The captured reference keeps it alive until then.
    setOnExit([keys = engine::Ref<engine::KeyListener>(keys)] { keys->remove(); });

    _setCallback(_layout);
    scheduleUpdate();
    return true;
}

void StageLayer_Pause::updateShowParameter()
{
    const ui::Element layout(_layout);
    // The stage part counts from 0, so part 0 of 3 is shown as 1 of 3. A turn count of 0 is shown
    // as turn 1.
    layout["battle/text"].setText(formatMessage(BATTLE_STATE, _controller->getStagePart() + 1,
                                                _controller->getStagePartAll(),
                                                std::max(_controller->getCurrentTurnCount(), 1)));
    if (_controller->checkDropTreasureIsEnabledMode()) {
        const auto& treasures = _controller->getRecord().treasureDrops;
        layout["treasure"].show();
        layout["treasure/01/count"].setText(formatMessage(TREASURE_COUNT, treasures[0]));
        layout["treasure/02/count"].setText(formatMessage(TREASURE_COUNT, treasures[1]));
    } else {
        layout["treasure"].hide();
    }
    _leaderSkill = layout["description"];
    if (const StageTeamData* team = _controller->getPlayerTeam())
        NodeUtils::setParamToLeaderSkillFrame(_leaderSkill, team->leaderSkill, team->getLeaderSkillLevel(),
                                              LEADER_NAME_SIZES, LEADER_TEXT_SIZES);
}

void StageLayer_Pause::update(float dt)
{
    // -1 stands for no booth. Where rectangles overlap, the one registered first wins.
    int32_t index = -1;
    if (_holdTime > 0) {
        _holdTime -= dt;
        for (const SkillRect& skill : _skillRects)
            if (skill.rect.contains(_touch)) {
                index = skill.index;
                break;
            }
    }
    // The panels are touched just on a change, so sliding within one booth does not refill the
    // popup on each call.
    if (index == _shownIndex)
        return;
    _shownIndex = index;
    onShowSkillPopup(index >= 0);
    onShowLeaderSkillPopup(index < 0);
}

void StageLayer_Pause::onShowSkillPopup(bool show)
{
    if (!show) {
        if (_skillPopup)
            _skillPopup->setVisible(false);
        return;
    }
    // If the popup cannot be made, the pointer stays null and the next booth touched tries again.
    if (!_skillPopup) {
        _skillPopup = StageLayer_Skill::create(_controller.get());
        if (!_skillPopup)
            return;
        _skillPopup->setVisible(false);
        addChild(_skillPopup);
    }
    // Indices come unchecked from setSkillRect, so the range is tested before the controller is
    // asked for a unit.
    const StageUnitData* unit = _shownIndex >= 0 && _shownIndex < UNITS_PER_TEAM
                                    ? _controller->getUnitData(TeamIndex::Player, _shownIndex)
                                    : nullptr;
    // A place without a unit shows no skill, not the one shown before.
    _skillPopup->setVisible(unit != nullptr);
    if (!unit)
        return;
    _skillPopup->updateShowParameter(unit, _controller->isMultiPlayConnecting());
}

void StageLayer_Pause::onShowLeaderSkillPopup(bool show)
{
    if (_leaderSkill)
        _leaderSkill->setVisible(show);
}
