// The presentation queue: steps that show the battle between moments of play, one at a time, in three channels.

#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"
#include "battle/engine/controller/StageController.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/actions/Actions.h"
#include "screens/battle/host/ProductSteps.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "ui/Ui.h"

namespace {

// Both ends belong to the range that pushDirectionEnemySkill tests.
constexpr int32_t SKILL_TYPE_NO_CUTIN_FIRST = 10020;
constexpr int32_t SKILL_TYPE_NO_CUTIN_LAST = 10023;
constexpr float CONTINUE_GAUGE_TIME = 3;
constexpr int32_t RAISED_LAYER_Z = 99999;
// The continue's last step writes these two orders back as constants instead of remembering the
// earlier ones, so they must match the orders the layers have in normal play.
constexpr int32_t PLAYER_LAYER_Z = 1800;
constexpr int32_t PLAYER_GAUGE_LAYER_Z = 40001;
constexpr int32_t CONTINUE_COUNTDOWN = 3;
constexpr double CONTINUE_GAUGE_SPEED = 2;
/// What a room's battle gives the team that comes back.
constexpr int32_t ROOM_CONTINUE_SKILL = 19999;
constexpr const char* LOSE_NODE_NAME = "stage/ui_05_lose01.csb";

}  // namespace

// Turns a type into a call on this layer. The result is empty for a type outside 1 to
// ProductTypeCount, and createDirectionQueue treats that as a finished step.
StageLayer_Game::ProductQueueData::Handler StageLayer_Game::_bindProduct(int32_t type)
{
    using Member = bool (StageLayer_Game::*)(ProductQueueData*);
    // The position is the type minus one, so type 1 runs the first entry. A new type needs its
    // handler in the matching place: a shifted entry runs the wrong step, and a missing one at the
    // end leaves a null pointer.
    static constexpr Member HANDLERS[ProductTypeCount] = {
        &StageLayer_Game::onProductEnemySkillOnEnter, &StageLayer_Game::onProductEnemySkill,
        &StageLayer_Game::onProductEnemySkillOnExit,  &StageLayer_Game::onProductPlayerSkillOnEnter,
        &StageLayer_Game::onProductEnemyOnEnter,      &StageLayer_Game::onProductEnemyOnExit,
        &StageLayer_Game::onProductPlayerOnEnter,     &StageLayer_Game::onProductPlayerOnExit,
        &StageLayer_Game::onProductBattleVS,          &StageLayer_Game::onProductStageOnEnter,
        &StageLayer_Game::onProductStageOnExit,       &StageLayer_Game::onProductStageInterlude,
        &StageLayer_Game::onProductStageClear,        &StageLayer_Game::onProductLose,
        &StageLayer_Game::onProductGameover,          &StageLayer_Game::onProductContinue,
        &StageLayer_Game::onProductORVBattleTurn,     &StageLayer_Game::onProductPlayerTurn,
        &StageLayer_Game::onProductEnemyTurn,         &StageLayer_Game::onProductInspirationTurn,
        &StageLayer_Game::onProductEnemyExitSpeech,   &StageLayer_Game::onProductFrontFadeIn,
        &StageLayer_Game::onProductFeverTurn,         &StageLayer_Game::onProductPlayerSkillRunning,
        &StageLayer_Game::onProductEnemyFinishCutin,  &StageLayer_Game::onProductEnemyFinishSlash,
    };
    if (type < 1 || type > ProductTypeCount)
        return {};
    const Member member = HANDLERS[type - 1];
    // The handler captures the layer's pointer, so a step must not be run after the layer is gone.
    return [this, member](ProductQueueData* step) { return (this->*member)(step); };
}

StageLayer_Game::ProductQueueData* StageLayer_Game::createDirectionQueue(int32_t type)
{
    auto* step = engine::make<ProductQueueData>();
    step->type = type;
    step->handler = _bindProduct(type);
    // Without a handler the step starts out done and is dropped when it reaches the front, so it
    // can't block its channel.
    step->done = !step->handler;
    return step;
}

// The permission is only stored with the step; updateDirectionQueue doesn't look at it.
StageLayer_Game::ProductQueueData* StageLayer_Game::createDirectionQueueWithPermission(int32_t type, int32_t permission)
{
    ProductQueueData* step = createDirectionQueue(type);
    step->permission = permission;
    return step;
}

StageLayer_Game::ProductQueueData* StageLayer_Game::pushDirectionQueue(ProductQueueData* step, int32_t channel)
{
    // Indexing creates the channel on first use.
    _productQueue[channel].emplace_back(step);
    return step;
}

// Each channel has to be checked, because a drained one stays in the map as an empty list.
bool StageLayer_Game::isDirectionQueueEmpty() const
{
    return std::ranges::all_of(_productQueue, [](const auto& entry) { return entry.second.empty(); });
}

// Serves only the first channel that has a step, so the others wait until it is drained. Each call
// either drops a finished step or runs one: a handler that returns true in one call is dropped in
// the next, and the following step starts in the call after that. Nothing moves unless the
// Presenting flag is set.
void StageLayer_Game::updateDirectionQueue(float dt)
{
    if (_productQueue.empty() || (_controller->progress.updateFlags & UpdateFlags::Presenting) == 0)
        return;
    for (auto& [channel, steps] : _productQueue) {
        if (steps.empty())
            continue;
        // Hold the step while it runs: its handler may clear the queue.
        const engine::Ref<ProductQueueData> step = steps.front();
        if (step->done || !step->handler) {
            steps.pop_front();
            return;
        }
        // Time is added before the handler runs, so even its first call sees one dt.
        step->elapsed += dt;
        if (step->handler(step.get()))
            step->done = true;
        return;
    }
}

// Queues two steps for one skill, the entry and the run, in separate channels so that each has its
// own order. The result is 0 whether or not anything was queued.
int32_t StageLayer_Game::pushDirectionPlayerSkill(StageUnitData* unit, const SkillDataBase* skill)
{
    if (!unit || !skill)
        return 0;
    for (auto [type, permission, channel] :
         {std::tuple{ProductPlayerSkillOnEnter, PermitBoothSkills, ChannelSkillEntry},
          {ProductPlayerSkillRunning, PermitAll, ChannelSkillRun}}) {
        ProductQueueData* step = createDirectionQueueWithPermission(type, permission);
        step->unit = unit;
        step->skill = skill;
        pushDirectionQueue(step, channel);
    }
    return 0;
}

// Steps are collected first, so the enter and exit steps are queued only around at least one real
// skill. Null actions and ids without a skill record are skipped; if nothing is left, the queue
// stays untouched and the result is false.
bool StageLayer_Game::pushDirectionEnemySkill(const std::vector<const st_enemy_action*>& actions)
{
    if (actions.empty())
        return false;
    std::vector<engine::Ref<ProductQueueData>> collected;
    int32_t quietRun = 0;
    for (const st_enemy_action* action : actions) {
        if (!action)
            continue;
        const SkillDataBase* skill = ConstData::getInstance()->getSkillBase(action->id);
        if (!skill)
            continue;
        ProductQueueData* step = createDirectionQueueWithPermission(ProductEnemySkill, PermitChartNoVisualizers);
        step->skill = skill;
        // Of a run of these skills only the first cuts in.
        if (skill->ef_type >= SKILL_TYPE_NO_CUTIN_FIRST && skill->ef_type <= SKILL_TYPE_NO_CUTIN_LAST)
            ++quietRun;
        else
            quietRun = 0;
        // For types 10020, 10021, 10005, 10022 the run counts 1, 2, 0, 1 and the values are 1, 0,
        // 1, 1: a skill outside the range ends the run, and the next one inside it cuts in again.
        step->value = quietRun >= 2 ? 0 : 1;
        step->texts["shout_str"] = action->text;
        collected.emplace_back(step);
    }
    if (collected.empty())
        return false;

    pushDirectionQueue(createDirectionQueueWithPermission(ProductEnemySkillOnEnter, PermitChart), ChannelStage);
    for (const engine::Ref<ProductQueueData>& step : collected)
        pushDirectionQueue(step.get(), ChannelStage);
    pushDirectionQueue(createDirectionQueueWithPermission(ProductEnemySkillOnExit, PermitChart), ChannelStage);

    // Counts the skills that were found, not the actions passed in. A first strike comes at turn
    // count 0, so it leaves the clock and the music alone.
    if (collected.size() >= 2 && _controller->getCurrentTurnCount() > 0) {
        // Several actions take a bar more, and the music waits for them on its fill block.
        StageController* controller = _controller.get();
        controller->turnClock.pendingAdded += controller->getSecPerBar();
        // The callback keeps the bare controller pointer, so the controller has to outlive it. It
        // returns true only after the music has gone from the fill to the break and been sent on
        // to Game0.
        pushBgmTransitionCallback([controller](int32_t previous, int32_t entered) {
            // With bars of 2 seconds, the fill leads to the break only when 4 seconds or less
            // remain; with more time left, this test leaves the block as it is.
            if (controller->turnClock.remaining <= controller->getSecPerBar() * 2 && entered == SoundBlock::GameFill) {
                SoundUtils::changeStageBgmBlock(SoundBlock::PRBreak);
                return false;
            }
            if (previous == SoundBlock::GameFill && entered == SoundBlock::PRBreak) {
                SoundUtils::changeStageBgmBlock(SoundBlock::Game0);
                return true;
            }
            return false;
        });
    }
    return true;
}

// The button's grey tint mirrors the mode, so changes should go through here and not straight to
// the controller. Returns the controller's answer.
bool StageLayer_Game::setDirectionSkipMode(bool skips)
{
    const bool changed = _controller->setDirectionSkipMode(skips);
    if (_skipButton && _controller->checkDirectionSkipIsEnableMode())
        _skipButton->setColor(skips ? engine::Rgb{127, 127, 127} : engine::colors::white);
    return changed;
}

void StageLayer_Game::setDirectionSkipButtonVisible(bool visible)
{
    if (!_skipButton || !_controller->checkDirectionSkipIsEnableMode())
        return;
    if (_skipButton->isVisible() == visible)
        return;
    _skipButton->setVisible(visible);
    // A real change of visibility turns skipping off, so the mode can't stay on behind a hidden
    // button. A call that changes nothing returns earlier and leaves the mode alone.
    setDirectionSkipMode(false);
}

bool StageLayer_Game::isDirectionSkipEnabled() const
{
    return _controller->isDirectionSkipEnabled();
}

// The continue. The other handlers show the stage, its turns and its enemy, in files of their own.

bool StageLayer_Game::onProductContinue(ProductQueueData* step)
{
    using enum ContinueStep;
    switch (step->stepAs<ContinueStep>()) {
    case Revive: {
        _root->removeChildByName(LOSE_NODE_NAME);
        _layerPlayer->setLocalZOrder(RAISED_LAYER_Z);
        _layerPlayerGauge->setLocalZOrder(RAISED_LAYER_Z);
        if (StageTeamData* team = _controller->getPlayerTeam()) {
            // Health has to be back before play goes on, since updateLoseProcess takes a team at 0
            // or less as beaten.
            team->hp = team->maxHp;
            _sendPlayerHPEvent(team->hp);
        }
        _controller->addRecord_Continue(1);
        SoundUtils::playSe(SE_GAME_REHP);
        // Each launcher must have a unit here, as the pointer is used without a test.
        for (const LauncherParam& launcher : _launchers)
            launcher.unit->skillPoint = launcher.unit->getSkillPointMax();
        setNextStageProgress(StageProgress::Playing);
        _controller->saveStorageData();
        step->go(RefillGauge);
        return false;
    }
    case RefillGauge:
        // Connected play doesn't wait for the gauge to fill.
        if (_controller->isMultiPlayConnecting()) {
            step->go(Resume);
            return false;
        }
        setHPGaugeSpeed(CONTINUE_GAUGE_SPEED);
        if (step->elapsed > CONTINUE_GAUGE_TIME)
            step->go(Resume);
        return false;
    case Resume:
    // An unknown value finishes the step as well; otherwise it would stay at the front for good.
    default:
        setHPGaugeSpeed(1);
        _layerPlayer->setLocalZOrder(PLAYER_LAYER_Z);
        _layerPlayerGauge->setLocalZOrder(PLAYER_GAUGE_LAYER_Z);
        // This comes before closeMenuBG on purpose: the count-down takes its own hold on the shade
        // first, so dropping the one from updateLoseProcess doesn't make the shade vanish.
        // Connected play has no count-down and goes straight on.
        if (!_controller->isMultiPlayConnecting())
            setResumeMode(false, CONTINUE_COUNTDOWN);
        closeMenuBG(false);
        if (SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG, false))
            music->setVolume(1, true);
        // These flags mark how far updateLoseProcess has got. Cleared, the next defeat starts
        // again with the lose step and a full waiting time.
        _isLoseDirection = _isContinueMenuShown = _isContinueConnecting = false;
        _controller->progress.continueWaitTime = 0;
        if (_controller->isMultiPlayConnecting())
            _onSkillActionSub(ConstData::getInstance()->getSkillBase(ROOM_CONTINUE_SKILL), 1, nullptr);
        return true;
    }
}
