/*
 * Computes and animates two result pages: the stage's score with its boss bonuses, and the event's
 * score, place and rewards. For each page makePreData works out the numbers up front, setup stores
 * them, _createBaseCSB builds the layout at its starting values, and _startupAction queues the
 * timed steps that count up to the final ones. The updateUI methods take the progress of a count
 * from 0 to 1 and can be called again with any value. The frame update moves the queue on, and
 * btn_ok stays disabled until the last step has run.
 */
#include "screens/result/ResultLayer_Live.h"

#include "base/app/GameApp.h"
#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageTeamData.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/events/LiveEventData.h"
#include "data/json/Json.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "parts/live/DialogLiveGetReward.h"
#include "parts/result/ResultSettingData.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {

constexpr int32_t STAGE_CLEARED = 3;
constexpr Rgb PLAYED_PART{255, 255, 255};
constexpr Rgb UNPLAYED_PART{127, 127, 127};
// Places 1 to 3 are shown as a picture, 4 and beyond as a number.
constexpr int32_t MEDAL_RANKS = 3;
// The word beside a boss bonus's turns: one turn, or none or several.
constexpr int32_t MESSAGE_ONE_TURN = 20030;
constexpr int32_t MESSAGE_TURNS = 20031;

/// The parts that the stage's play reached: the one it ended in counts only when the stage was cleared.
int32_t partsPlayed(const ResultSettingData* setting)
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    if (!controller)
        return 0;
    // With getStagePart() at 2, a cleared stage gives 3 and one that was not cleared gives 2.
    return controller->getStagePart() + (setting->getResult() == STAGE_CLEARED ? 1 : 0);
}

int32_t highScoreOf(const StageController* controller)
{
    const ResponseStageInfoList* record =
        controller ? AccountData::getInstance()->getResponseStageInfoFromStageID(controller->getStageID()) : nullptr;
    // A stage without a record counts as 0, so a first total above 0 is a new high score.
    return record ? record->max_score : 0;
}

std::string medalPicture(int32_t rank)
{
    return formatText("menu/00_common/ui_00_common/00_rank_%d.png", rank);
}

}  // namespace

// The score page's numbers

void ResultPreData_Live::initWork(const ResultSettingData* setting)
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    if (!controller)
        return;
    // The score is capped while still 64 bits wide; narrowing a larger one directly would change
    // its value.
    compute(static_cast<int32_t>(std::min<int64_t>(controller->getScore(), INT32_MAX)), controller->getTurnCounts(),
            partsPlayed(setting), controller->getStagePartAll(), highScoreOf(controller),
            [controller](int32_t part, int32_t turns) { return controller->calcScoreFromBoss(part, turns); });
}

// Works on plain numbers and a bonus function, so it needs no controller. An empty function gives
// bonuses of 0.
void ResultPreData_Live::compute(int32_t play, const std::vector<int32_t>& turns, int32_t played, int32_t all,
                                 int32_t before, const BonusOf& bonusOf)
{
    playScore = play;
    // Clears what an earlier call left; parts beyond played stay in this state.
    parts = {};
    totalScore = playScore;
    for (int32_t n = 0; n < std::min(played, PART_COUNT); ++n) {
        Part& part = parts[static_cast<size_t>(n)];
        // A played part has at least 1 turn, and the page takes 1 or more as the sign of a played
        // one. With turns {3} and played 2, the parts get 3 and 1.
        part.turns = std::max(1, n < std::ssize(turns) ? turns[static_cast<size_t>(n)] : 0);
        part.bonus = bonusOf ? bonusOf(n, part.turns) : 0;
        totalScore += part.bonus;
    }
    highScoreBefore = before;
    // Equalling the old best is not a new one. A play score of 1000 with bonuses of 200 and 100
    // makes 1300, which beats 1299 but not 1300.
    isNewHighScore = highScoreBefore < totalScore;
    // Compared with the stage's full number of parts, not with the rows that the page can show.
    isAllCrushed = played == all;
}

// The high score page's numbers

void ResultPreData_LiveHighScore::initWork(const ResultSettingData* setting)
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    LiveEventData& live = *LiveEventData::getInstance();
    if (controller) {
        const std::vector<int32_t>& turns = controller->getTurnCounts();
        totalScore = static_cast<int32_t>(std::min<int64_t>(controller->getScore(), INT32_MAX));
        for (int32_t n = 0; n < std::min(partsPlayed(setting), ResultPreData_Live::PART_COUNT); ++n)
            totalScore += controller->calcScoreFromBoss(n, n < std::ssize(turns) ? turns[static_cast<size_t>(n)] : 0);
        const ResponseStageInfoList* record =
            AccountData::getInstance()->getResponseStageInfoFromStageID(controller->getStageID());
        // Needs the record as it stood before this stage: with the new total already stored, the
        // gain would be 0. It can be negative, as 900 against 1000 gives -100, and _startupAction
        // then leaves out the count.
        scoreGain = record ? totalScore - record->max_score : 0;
        scoreRewards = live.getScoreRewardInfoListFromEventID(controller->getEventID());
    }
    eventScoreBefore = live.userData.total_score;
    rankingBefore = live.userData.ranking;
    // Comes last, because it starts from rankingBefore and looks up the reached rewards in
    // scoreRewards.
    analysisJson(setting ? setting->endStageResponse : std::string());
}

bool ResultPreData_LiveHighScore::analysisJson(const std::string& text)
{
    // Set before anything can fail, so a false return leaves the old place, no change and no
    // reached rewards.
    ranking = rankingBefore;
    rankChange = 0;
    reached.clear();
    // The set drops repeated ids and sorts them, so reached is filled in rising id order, whatever
    // the answer's order.
    std::set<int32_t> ids;
    try {
        if (text.empty())
            return false;
        const json::Document document(text);
        const json::Value root = document.root();
        // Held back until the bonus list has been read too; an answer that fails in the list must
        // not change ranking.
        const int32_t newRanking = root.get<int32_t>("ranking");
        for (const json::Value bonus : root["high_score_bonus"].elements())
            ids.insert(bonus.get<int32_t>("m_live_event_achieve_reward_id"));
        ranking = newRanking;
    } catch (...) {
        return false;
    }
    // A player who had no place yet has no change to show: counting from place 0 would show first place.
    rankChange = rankingBefore > 0 ? rankingBefore - ranking : 0;
    LiveEventData& live = *LiveEventData::getInstance();
    for (const int32_t id : ids) {
        const auto reward = std::ranges::find(scoreRewards, id, &LiveScoreAchieveRewardInfo::id);
        // An id that is not among this event's score rewards is skipped, which also covers a
        // missing controller, when the list was not loaded.
        if (reward == scoreRewards.end())
            continue;
        Reached& entry = reached.emplace_back();
        entry.reward = *reward;
        for (const LiveRewardGroupInfo* item : live.getRewardGroupFromGroupID((*reward)->reward_group))
            entry.items.push_back({.liveRewardGroup = item});
    }
    return true;
}

// The score page

ResultPagePreData* ResultLayer_Live::makePreData(ResultSettingData* setting)
{
    ResultPreData_Live* data = ResultPreData_Live::create();
    data->initWork(setting);
    return data;
}

void ResultLayer_Live::setup(ResultSettingData* setting, ResultPagePreData* preData)
{
    // Null or another page's data fails the cast, and a fresh record takes its place, so the
    // methods below use _preData without testing it.
    _preData = dynamic_cast<ResultPreData_Live*>(preData);
    if (!_preData)
        _preData = ResultPreData_Live::create();
    ResultLayer_Base::setup(setting);
}

Node* ResultLayer_Live::_createBaseCSB()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE);
    if (!_layout)
        return nullptr;
    _layout->setPosition(GameApp::getDesignRect().origin);
    // Hidden here and shown step by step in _startupAction; "high_score" and "allcrush" appear
    // just when the numbers call for them.
    for (const char* hidden : {"high_score", "root", "root/PlayScore", "root/TurnBonus", "root/TurnBonus/allcrush"})
        _layout[hidden].hide();
    updateUI_PlayScore(0);
    for (int32_t n = 0; n < ResultPreData_Live::PART_COUNT; ++n) {
        const ResultPreData_Live::Part& part = _preData->parts[static_cast<size_t>(n)];
        const ui::Element row = _layout[formatText("root/TurnBonus/%02d", n + 1)];
        // Rows of parts that were not reached show a dash and are dimmed.
        const bool played = part.turns >= 1;
        row["turn"].setText(played ? formatText("%d", part.turns) : std::string("-"));
        row["turns"].setMessage(part.turns == 1 ? MESSAGE_ONE_TURN : MESSAGE_TURNS);
        row.setColor(played ? PLAYED_PART : UNPLAYED_PART);
    }
    updateUI_TurnBonus(0);
    _layout["root/TotalScore/num"].setText(ResultUtil::withCommas(0));
    updateUI_TotalScore(0, 0);
    _charaJump =
        ResultUtil::createNode_CharaJump(_layout["root/CharaJump"], _settingData.get(), _preData->isNewHighScore);
    return _layout;
}

Action* ResultLayer_Live::createAction_NodeVisible(Node* node, bool visible)
{
    // The action may run after the node has gone, so it holds the node weakly and then does
    // nothing.
    const Weak<Node> weak(node);
    return act::call([weak, visible] {
        if (Node* shown = weak.get())
            shown->setVisible(visible);
    });
}

// The step receives the progress from 0 to 1, which the updateUI methods take as it is.
Action* ResultLayer_Live::createAction_Interval(float seconds, std::function<void(float)> step)
{
    return act::tween(seconds, 0, 1, std::move(step));
}

void ResultLayer_Live::updateUI_PlayScore(float x)
{
    _layout["root/PlayScore/num"].setText(ResultUtil::withCommas(calcRate(_preData->playScore, x)));
}

void ResultLayer_Live::updateUI_TurnBonus(float x)
{
    // Without this group there are no rows to fill.
    if (!_layout.optional("root/TurnBonus"))
        return;
    for (int32_t n = 0; n < ResultPreData_Live::PART_COUNT; ++n)
        _layout[formatText("root/TurnBonus/%02d/num", n + 1)].setText(
            ResultUtil::withCommas(calcRate(_preData->parts[static_cast<size_t>(n)].bonus, x)));
}

// The two shares move separately: play runs to 1 with bonus at 0, then bonus runs with play held
// at 1. The total thus goes on from the play score instead of starting again.
void ResultLayer_Live::updateUI_TotalScore(float play, float bonus)
{
    const ResultPreData_Live& data = *_preData;
    int32_t total = calcRate(data.playScore, play);
    for (const ResultPreData_Live::Part& part : data.parts)
        total += calcRate(part.bonus, bonus);
    const ui::Element label = _layout["root/TotalScore/num"];
    label.setText(ResultUtil::withCommas(total));
    NodeUtils::setParameterTextColor(label, total);
    // Judged afresh at each step, so the colour and the balloon change at the moment the count
    // passes the old best. With a play score of 1000, bonuses of 300 and an old best of 1100, that
    // happens during the bonus count.
    const bool beaten = total > data.highScoreBefore;
    const ui::Element now = _layout["root/NowScore/num"];
    // Stays on the old best until the total overtakes it, then follows the total.
    now.setText(ResultUtil::withCommas(std::max(data.highScoreBefore, total)));
    NodeUtils::setParameterTextColor(now, beaten ? 1 : 0);
    const ui::Element balloon = _layout["root/NowScore/plus"];
    // Carries the final difference from the start, not the running one: 200 for a total of 1300
    // against 1100.
    NodeUtils::initParameterBalloon(balloon, data.totalScore - data.highScoreBefore, beaten);
    balloon.setVisible(beaten);
}

void ResultLayer_Live::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    _startupAction();
    // The queue is checked in update(), so without this nothing would follow its progress.
    scheduleUpdate();
}

void ResultLayer_Live::_startupAction()
{
    const ResultPreData_Live& data = *_preData;
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(true);
    // Builds the whole run as one list; steps with nothing to show are left out, so that the
    // player does not wait for them.
    ActionList steps = {act::delay(WAIT_SECONDS), createAction_NodeVisible(_layout.optional("root"), true),
                        act::delay(WAIT_SECONDS), createAction_NodeVisible(_layout.optional("root/PlayScore"), true)};
    // A play score of 0 has no count; its label already reads 0 from _createBaseCSB.
    if (data.playScore > 0)
        steps.push_back(createAction_Interval(COUNT_SECONDS, [this](float x) {
            updateUI_PlayScore(x);
            updateUI_TotalScore(x, 0);
        }));
    steps.push_back(act::delay(WAIT_SECONDS));
    steps.push_back(createAction_NodeVisible(_layout.optional("root/TurnBonus"), true));
    // One bonus above 0 is enough for the count. The "allcrush" mark lies inside this branch, so
    // it also needs such a bonus.
    if (std::ranges::any_of(data.parts, [](const auto& part) { return part.bonus > 0; })) {
        steps.push_back(act::delay(WAIT_SECONDS));
        steps.push_back(createAction_Interval(COUNT_SECONDS, [this](float x) {
            updateUI_TurnBonus(x);
            updateUI_TotalScore(1, x);
        }));
        if (data.isAllCrushed) {
            steps.push_back(act::delay(WAIT_SECONDS));
            steps.push_back(createAction_NodeVisible(_layout.optional("root/TurnBonus/allcrush"), true));
        }
    }
    if (data.isNewHighScore) {
        steps.push_back(act::delay(WAIT_SECONDS));
        steps.push_back(act::call([this] {
            _layout["high_score"].show().play("in");
            _charaJump.show().play("play");
        }));
    }
    steps.push_back(act::delay(WAIT_SECONDS));
    // Runs after a normal finish too, where it sets the same final values again. The button comes
    // on here, at the end of the list.
    steps.push_back(act::call([this] {
        // A skip ends the counts on their last values.
        updateUI_PlayScore(1);
        updateUI_TurnBonus(1);
        updateUI_TotalScore(1, 1);
        _setSkipLayoutEnabled(false);
        _setButtonEnabled("btn_ok", true);
    }));
    // The second argument lets the sequence ask whether the player wants to skip.
    _actionQueue.emplace_back(
        CustomSequence::create(std::move(steps), [this] { return _isSkipRequestedOrSkipping(); }));
    _startActionQueue();
}

void ResultLayer_Live::update(float)
{
    _updateActionQueue();
}

// The high score page

ResultPagePreData* ResultLayer_LiveHighScore::makePreData(ResultSettingData* setting)
{
    ResultPreData_LiveHighScore* data = ResultPreData_LiveHighScore::create();
    data->initWork(setting);
    return data;
}

void ResultLayer_LiveHighScore::setup(ResultSettingData* setting, ResultPagePreData* preData)
{
    _preData = dynamic_cast<ResultPreData_LiveHighScore*>(preData);
    // As on the score page, other data or none is replaced by a fresh record.
    if (!_preData)
        _preData = ResultPreData_LiveHighScore::create();
    ResultLayer_Base::setup(setting);
}

Node* ResultLayer_LiveHighScore::_createBaseCSB()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE);
    if (!_layout)
        return nullptr;
    _layout->setPosition(GameApp::getDesignRect().origin);
    _layout["root/TotalScore/plus"].hide();
    // Fills both balloons with their final differences once; updateUI_SumScore later decides
    // whether the score's one is visible.
    NodeUtils::initParameterBalloonUpDown(_layout["root/information/Ranking/plus"], _preData->rankChange, false);
    NodeUtils::initParameterBalloon(_layout["root/information/Score/plus"], _preData->scoreGain, false);
    return _layout;
}

void ResultLayer_LiveHighScore::_createNodes()
{
    _rankChange = LayoutCache::createNodeAndTimeline(CSB_RANK_CHANGE);
    // The rank view is optional: without its layout the page still works, and the methods that use
    // it test for it.
    if (_rankChange) {
        addChild(_rankChange, 1);
        _rankChange->setPosition(GameApp::getDesignRect().origin);
        initUI_RankChange();
    }
    updateUI_StageScore();
    updateUI_RankCount();
    // Progress 0 shows the state before this stage; updateUI_Reward(0) also puts up the first
    // reward icon.
    updateUI_SumScore(0);
    updateUI_Reward(0);
}

void ResultLayer_LiveHighScore::initUI_RankChange()
{
    // Held on its first frame until showRankChangeDirection plays it.
    if (Timeline* timeline = _rankChange.getTimeline())
        timeline->pauseAt(0);
    const ui::Element rank = _rankChange["rank_up/rank"];
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    const StageTeamData* team = controller ? controller->getTeamData(TeamIndex::Player) : nullptr;
    rank["pq_UserName"].setText(AccountData::getInstance()->getUserData().name);
    // A gap anywhere in this chain leaves out just the icon; the name, title and score are filled
    // in regardless.
    if (team && !team->units.empty() && team->units.front() && team->units.front()->getUnitBase()) {
        const StageUnitData& leader = *team->units.front();
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        icon->setupIconOnly(leader.getUnitBase()->unit_id);
        // The icon's own level reads 1 until it is told; the leader's is the one it fought at.
        if (leader.unitData)
            icon->setupParamaterOnly(std::to_string(leader.unitData->unit_level), true);
        else
            icon->setLevelVisible(false);
        rank["pq_CharaIconNode"].addChild(icon);
    }
    rank["pq_SyougouText"].setText(team ? team->getTitleName() : std::string());
    // Shows the sum after the gain at once; just the page's own score label counts up to it.
    rank["pq_HighScoreNum"].setText(ResultUtil::withCommas(_preData->eventScoreBefore + _preData->scoreGain));
    rank["pq_UserFrame"].hide();
    const ui::Element balloon = rank["plus"];
    balloon.setVisible(_preData->rankChange != 0);
    if (_preData->rankChange != 0)
        NodeUtils::initParameterBalloonUpDown(balloon, _preData->rankChange, true);
    // Has to come after the balloon is set up: at progress 0 it hides the balloon again until the
    // rank count starts.
    updateUI_RankChange(0);
}

void ResultLayer_LiveHighScore::updateUI_StageScore()
{
    _layout["root/TotalScore/num"].setText(ResultUtil::withCommas(_preData->totalScore));
}

void ResultLayer_LiveHighScore::updateUI_SumScore(float x)
{
    // With 5000 before and a gain of 300, progress 0 shows 5000 and progress 1 shows 5300.
    const int32_t gained = calcRate(_preData->scoreGain, x);
    const ui::Element label = _layout["root/information/Score/num"];
    label.setText(ResultUtil::withCommas(_preData->eventScoreBefore + gained));
    NodeUtils::setParameterTextColor(label, x > 0 ? gained : 0);
    // Hidden at progress 0, so the gain is not given away before the count, and left out when
    // there is none.
    _layout["root/information/Score/plus"].setVisible(x > 0 && _preData->scoreGain != 0);
}

void ResultLayer_LiveHighScore::updateUI_RankCount()
{
    // Places beyond SHOWN_RANK_MOST are shown as that limit.
    _layout["root/information/Ranking/num"].setText(
        ResultUtil::withCommas(std::clamp(_preData->ranking, 1, SHOWN_RANK_MOST)));
}

void ResultLayer_LiveHighScore::updateUI_RankChange(float x)
{
    if (!_rankChange)
        return;
    const ResultPreData_LiveHighScore& data = *_preData;
    // Counts from the old place to the new. With ranking 2 and a change of 5, progress 0 gives 7,
    // shown as a number, and progress 1 gives 2, shown as a medal.
    const int32_t shown = std::clamp(data.ranking + calcRate(data.rankChange, 1 - x), 1, SHOWN_RANK_MOST);
    const ui::Element rank = _rankChange["rank_up/rank"];
    const ui::Element medal = rank["pq_Rank"];
    medal.setVisible(shown <= MEDAL_RANKS);
    rank["pq_TextNode"].setVisible(shown > MEDAL_RANKS);
    if (shown > MEDAL_RANKS) {
        const ui::Element number = rank["pq_TextNode/pq_ranknum"];
        number.setText(formatText("%d", shown));
        NodeUtils::setParameterTextColor(number, x > 0 ? data.rankChange : 0);
    } else if (data.ranking >= 1 && data.ranking <= MEDAL_RANKS) {
        medal.setPicture(medalPicture(data.ranking));
    }
    rank["plus"].setVisible(x > 0 && data.ranking > 0 && data.rankChange != 0);
}

// Returns the score shown at this progress, which the caller uses to find the rewards just
// reached.
int32_t ResultLayer_LiveHighScore::updateUI_Reward(float x)
{
    const ResultPreData_LiveHighScore& data = *_preData;
    const int32_t score = data.eventScoreBefore + calcRate(data.scoreGain, x);
    // Takes the first entry above the score in list order, so the list must rise by
    // high_score_total. The test is strict: at a score of 1000 with rewards at 1000 and 2000, the
    // next one is 2000.
    const auto next = std::ranges::find_if(data.scoreRewards, [score](const LiveScoreAchieveRewardInfo* reward) {
        return reward->high_score_total > score;
    });
    const LiveScoreAchieveRewardInfo* reward = next == data.scoreRewards.end() ? nullptr : *next;
    const LiveRewardGroupInfo* first = nullptr;
    if (reward) {
        _layout["root/information/next/num"].setText(ResultUtil::withCommas(reward->high_score_total));
        const auto group = LiveEventData::getInstance()->getRewardGroupFromGroupID(reward->reward_group);
        first = group.empty() ? nullptr : group.front();
    } else {
        _layout["root/information/next/num"].setText("-");
    }
    // Shown when no reward lies ahead, and also when the next reward's group is empty.
    _layout["root/information/next/allget"].setVisible(!first);
    // This runs at each step of the count, so the icon is rebuilt just when the reward changes.
    // _iconShown lets the first call through even if there is no reward to compare.
    if (!_iconShown || reward != _iconReward) {
        if (_nextIcon)
            _nextIcon->removeFromParent();
        _nextIcon = nullptr;
        if (first) {
            auto* icon = RewardIconNode::create();
            icon->setup(first->type, first->value, first->num, false);
            icon->setLongPressEventEnable(false);
            _layout["root/information/next/icon"].addChild(icon);
            _nextIcon = icon;
        }
        _iconReward = reward;
        _iconShown = true;
    }
    return score;
}

void ResultLayer_LiveHighScore::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    _startupAction();
    scheduleUpdate();
}

// Opens at most one window a call. With any set, the first entry is taken and shownScore does not
// matter.
void ResultLayer_LiveHighScore::_showReachedReward(int32_t shownScore, bool any)
{
    auto& reached = _preData->reached;
    const auto found = std::ranges::find_if(reached, [&](const ResultPreData_LiveHighScore::Reached& entry) {
        return any || entry.reward->high_score_total <= shownScore;
    });
    if (found == reached.end())
        return;
    // Copied first, as the erase destroys the entry that found points to. Erasing it keeps the
    // next step of the count from opening the same window again.
    const ResultPreData_LiveHighScore::Reached entry = *found;
    reached.erase(found);
    // Stops the count under the window; the window's exit callback starts it again. Rewards at
    // further thresholds get their turn as the count goes on.
    Node* runner = _actionNode.get();
    if (runner)
        runner->pauseActions();
    // The count goes on once the window has left the scene.
    ui::addDialog<DialogLiveGetReward>(ui::DialogPlace::onceSetUp(popupPlace(0)),
                                       ui::DialogLock::onceSetUp(_touchManager),
                                       ui::setUpWith([&](DialogLiveGetReward& made) {
                                           made.setup(entry.reward, entry.items);
                                           made.setOnExit(guarded(this, [this] {
                                               if (Node* node = _actionNode.get())
                                                   node->resumeActions();
                                           }));
                                       }));
}

// Calls then in both cases, at once if there is no rank view; a caller that has paused its actions
// relies on that to go on.
void ResultLayer_LiveHighScore::showRankChangeDirection(std::function<void()> then)
{
    if (!_rankChange) {
        if (then)
            then();
        return;
    }
    _rankChange.play("up_in", std::move(then));
}

// Queues up to three sequences: the score count, a window for a leftover reward, and the rank
// steps that end by enabling the button.
void ResultLayer_LiveHighScore::_startupAction()
{
    const ResultPreData_LiveHighScore& data = *_preData;
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(true);
    const auto gate = [this] { return _isSkipRequestedOrSkipping(); };

    bool waited = false;
    // With no gain the count is left out and waited stays false, so the last sequence adds the
    // opening delay itself.
    if (data.scoreGain > 0) {
        _actionQueue.emplace_back(CustomSequence::create(
            {act::delay(WAIT_SECONDS), act::tween(COUNT_SECONDS, 0, 1,
                                                  [this](float x) {
                                                      updateUI_StageScore();
                                                      updateUI_SumScore(x);
                                                      // The reward line is updated first, since the score
                                                      // it returns decides whether a window opens at this
                                                      // step.
                                                      _showReachedReward(updateUI_Reward(x), false);
                                                  })},
            gate));
        waited = true;
    }
    // One more window for a reward that a skip went past; any further ones are not shown.
    _actionQueue.emplace_back(CustomSequence::create({act::call([this] { _showReachedReward(0, true); })},
                                                     [this] { return _preData->reached.empty(); }));

    ActionList last;
    if (!waited) {
        last.push_back(act::delay(WAIT_SECONDS));
        waited = true;
    }
    if (data.rankChange != 0) {
        last.push_back(act::delay(WAIT_SECONDS));
        last.push_back(act::tween(COUNT_SECONDS, 0, 1, [this](float) { updateUI_RankCount(); }));
        // Just a climb gets the large rank view; after a fall, such as a change of -20, the
        // sequence goes straight to its end.
        if (data.rankChange > 0) {
            last.push_back(act::delay(WAIT_SECONDS));
            last.push_back(act::call([this] {
                // The pause must come before the call below: without a rank view the callback runs
                // at once, and a pause set after it would never be lifted.
                if (Node* runner = _actionNode.get())
                    runner->pauseActions();
                showRankChangeDirection(guarded(this, [this] {
                    if (Node* runner = _actionNode.get())
                        runner->resumeActions();
                }));
            }));
            // Starts after the view's entrance has finished, because the sequence is paused until
            // then.
            last.push_back(act::tween(COUNT_SECONDS, 0, 1, [this](float x) { updateUI_RankChange(x); }));
        }
    }
    last.push_back(act::delay(WAIT_SECONDS));
    // The shared end of the sequence, with or without a change of place.
    last.push_back(act::call([this] {
        _setSkipLayoutEnabled(false);
        _setButtonEnabled("btn_ok", true);
    }));
    _actionQueue.emplace_back(CustomSequence::create(std::move(last), gate));
    _startActionQueue();
}

void ResultLayer_LiveHighScore::update(float)
{
    // With the queue used up there is nothing left to follow, so the frame updates stop.
    if (_actionQueue.empty()) {
        unscheduleUpdate();
        return;
    }
    // The sequence in front is the one running; the others wait until it is done.
    if (!_actionQueue.front()->isDone())
        return;
    _actionQueue.erase(_actionQueue.begin());
    // Cleared between sequences, so a skip asked for during the score count does not also cut
    // short the rank steps.
    _skipRequested = false;
    // The next sequence starts in the same frame, if there is one and the node that runs the
    // actions still exists.
    if (Node* runner = _actionNode.get(); runner && !_actionQueue.empty())
        runner->runAction(_actionQueue.front());
}
