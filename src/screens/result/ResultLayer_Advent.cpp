/*
 * Turns the answer of a finished event stage into points and reward groups, then plays them as a
 * count that pauses for reward windows. ResultPreData_Advent is filled first, and the page reads
 * it from its set-up on. After the page has entered, two queued sequences run in turn: the count,
 * which calls _countUp for each tween value, and a closing one that turns the OK button on. A
 * reward window pauses the queue and its exit resumes it, while update moves from one sequence to
 * the next.
 */
#include "screens/result/ResultLayer_Advent.h"

#include "base/app/GameApp.h"
#include "battle/engine/controller/StageController.h"
#include "data/events/AdventEventData.h"
#include "data/events/AdventEventRecords.h"
#include "data/json/Json.h"
#include "parts/live/DialogLiveGetReward.h"
#include "parts/result/ResultSettingData.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {

constexpr Rgba COUNTING{0, 180, 237, 255};

}  // namespace

void ResultPreData_Advent::initWork(const ResultSettingData* setting)
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    // The reward table must be filled before readAnswer, which looks up each reached need_point in
    // it. Without event data or a controller the table stays empty, and the answer yields points
    // but no groups.
    if (AdventEventData* advent = AdventEventData::getInstance(); advent && controller)
        setRewards(advent->getRewardInfoListFromEventID(controller->getEventID()));
    if (setting)
        readAnswer(setting->endStageResponse);
}

void ResultPreData_Advent::setRewards(const std::vector<const AdventAchieveRewardInfo*>& rewards)
{
    _rewardsByNeedPoint.clear();
    for (const AdventAchieveRewardInfo* reward : rewards)
        _rewardsByNeedPoint[reward->need_point].push_back(reward);
}

void ResultPreData_Advent::readAnswer(const std::string& text)
{
    if (text.empty())
        return;
    // A set drops repeated need_points and sorts them ascending, the order _countUp relies on when
    // it compares the total with the front group alone.
    std::set<int32_t> reached;
    try {
        const json::Document document(text);
        const json::Value root = document.root();
        _pointGain = std::max(0, root.get<int32_t>("get_point"));
        _pointAfter = std::max(0, root.get<int32_t>("subjugate_point"));
        // The answer holds the total after the stage, so the start is worked back: 300 gained and
        // 1200 after give 900 before.
        _pointBefore = _pointAfter - _pointGain;
        for (const ResponseAdventEventEndStageReward& reward :
             root.get<std::vector<ResponseAdventEventEndStageReward>>("subjugate_reward"))
            reached.insert(reward.need_point);
    } catch (...) {
        // A failure part way keeps the numbers already read but adds no group, since groups are
        // built after the whole answer was read.
        return;
    }
    for (const int32_t needPoint : reached) {
        const auto found = _rewardsByNeedPoint.find(needPoint);
        if (found == _rewardsByNeedPoint.end())
            continue;
        PendingGroup& group = _pendingRewards.emplace_back();
        group.needPoint = needPoint;
        for (const AdventAchieveRewardInfo* reward : found->second)
            group.items.push_back({.eventPointReward = reward});
    }
}

// The pointers lead into _pendingRewards and hold until that vector changes; _countUp erases from
// it while the page plays.
std::vector<ResultItemData*> ResultPreData_Advent::getRewardList()
{
    std::vector<ResultItemData*> list;
    for (PendingGroup& group : _pendingRewards)
        for (ResultItemData& item : group.items)
            list.push_back(&item);
    return list;
}

int32_t ResultPreData_Advent::lastNeedPoint() const
{
    return _rewardsByNeedPoint.empty() ? 0 : _rewardsByNeedPoint.rbegin()->first;
}

bool ResultLayer_Advent::checkShowPage(ResultSettingData* setting)
{
    const Ref<ResultPreData_Advent> data = ResultPreData_Advent::create();
    data->initWork(setting);
    // The page needs a gain and a reward that was still open before the stage: with 900 before, a
    // last need_point of 1000 shows it and one of 900 does not.
    return data->_pointGain != 0 && data->_pointBefore < data->lastNeedPoint();
}

ResultPagePreData* ResultLayer_Advent::makePreData(ResultSettingData* setting)
{
    ResultPreData_Advent* data = ResultPreData_Advent::create();
    data->initWork(setting);
    return data;
}

void ResultLayer_Advent::setup(ResultSettingData* setting, ResultPagePreData* preData)
{
    // Set before the base set-up, because _createNodes is called from there and reads it. Null or
    // another page's pre-data is replaced by an empty one with zero points.
    _preData = dynamic_cast<ResultPreData_Advent*>(preData);
    if (!_preData)
        _preData = ResultPreData_Advent::create();
    ResultLayer_Base::setup(setting);
}

Node* ResultLayer_Advent::_createBaseCSB()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE);
    if (_layout)
        _layout->setPosition(GameApp::getDesignRect().origin);
    return _layout;
}

void ResultLayer_Advent::_createNodes()
{
    _layout.optional("root/Point/num").setText(ResultUtil::withCommas(_preData->_pointGain));
    updateUI_Reward(0);
}

void ResultLayer_Advent::_initCSB()
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    if (controller)
        _insertEventPointIcon(_layout, controller->getEventID());
}

int32_t ResultLayer_Advent::updateUI_Reward(float rate)
{
    ResultPreData_Advent& data = *_preData;
    const int32_t last = data.lastNeedPoint();
    // The count stops at the last need_point, however large the gain: 800 before, 500 gained and a
    // last need_point of 1000 leave 200 to add, so the total ends at 1000.
    const int32_t part = std::min(calcRate(data._pointGain, rate), std::max(0, last - data._pointBefore));
    const int32_t total = data._pointBefore + part;
    _layout.optional("root/information/point/num")
        .setText(ResultUtil::withCommas(total))
        .setTextColor(rate > 0 && total > 0 ? COUNTING : Rgba{255, 255, 255, 255});

    // upper_bound finds the first need_point strictly above the total, so a total of exactly 1000
    // counts the reward at 1000 as reached. Past the last reward nextNeed is 0, the mark for none
    // left.
    const auto next = data._rewardsByNeedPoint.upper_bound(total);
    const int32_t nextNeed = next == data._rewardsByNeedPoint.end() ? 0 : next->first;
    if (const ui::Element number = _layout.optional("root/information/next/num")) {
        if (nextNeed > 0)
            number.setText(ResultUtil::withCommas(std::max(0, nextNeed - total)));
        _layout["root/information/next/allget"].setVisible(nextNeed == 0);
    }
    // This runs at every count step; comparing with the need_point shown last rebuilds the icon
    // just when the next reward changes.
    if (const ui::Element holder = _layout.optional("root/information/next/icon");
        holder && nextNeed != data._shownNextNeedPoint) {
        if (_nextIcon)
            _nextIcon->removeFromParent();
        _nextIcon = nullptr;
        if (nextNeed > 0) {
            const AdventAchieveRewardInfo& first = *next->second.front();
            RewardIconNode* icon = RewardIconNode::create();
            icon->setup(first.reward_item_type, first.reward_item_id, first.num, false);
            icon->setNum(0);
            holder.addChild(icon);
            _nextIcon = icon;
        }
        data._shownNextNeedPoint = nextNeed;
    }
    return total;
}

void ResultLayer_Advent::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    _startupAction();
    scheduleUpdate();
}

void ResultLayer_Advent::_startupAction()
{
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(true);
    // The gate lets a skip finish this sequence when no reward is pending. With rewards pending it
    // stays closed, and _countUp jumps to the full gain itself, so that windows can still open.
    _actionQueue.emplace_back(CustomSequence::create(
        {act::delay(WAIT_SECONDS), act::tween(COUNT_SECONDS, 0, 1, [this](float value) { _countUp(value); })},
        [this] { return _preData->_pendingRewards.empty() && _isSkipRequestedOrSkipping(); }));
    _actionQueue.emplace_back(act::sequence({act::delay(WAIT_SECONDS), act::call([this] {
                                                 _setSkipLayoutEnabled(false);
                                                 _setButtonEnabled("btn_ok", true);
                                             })}));
    _startActionQueue();
}

void ResultLayer_Advent::_countUp(float value)
{
    ResultPreData_Advent& data = *_preData;
    if (_isSkipRequestedOrSkipping() || data._pendingRewards.empty())
        value = 1;
    const int32_t total = updateUI_Reward(value);
    if (data._pendingRewards.empty() || total < data._pendingRewards.front().needPoint)
        return;
    // The count waits while the reward's window shows; its leaving the scene lets the count go on.
    pauseActions();
    // Copied before the erase, which would leave a reference to the front dangling. The erase
    // comes before the window, so the next count step sees the following group.
    const ResultPreData_Advent::PendingGroup group = data._pendingRewards.front();
    data._pendingRewards.erase(data._pendingRewards.begin());
    std::vector<const AdventAchieveRewardInfo*> records;
    for (const ResultItemData& item : group.items)
        if (item.eventPointReward)
            records.push_back(item.eventPointReward);
    ui::addDialog<DialogLiveGetReward>(ui::DialogPlace::onceSetUp(popupPlace(0)), _touchManager,
                                       ui::setUpWith([&](DialogLiveGetReward& made) {
                                           made.setup(records, group.items);
                                           made.setOnExit(guarded(this, [this] { resumeActions(); }));
                                       }));
}

void ResultLayer_Advent::update(float)
{
    if (_actionQueue.empty()) {
        unscheduleUpdate();
        return;
    }
    // A sequence may be done while its window is still open, so the pause flag is tested too.
    if (_actionsPaused || !_actionQueue.front()->isDone())
        return;
    _actionQueue.erase(_actionQueue.begin());
    _skipRequested = false;
    if (Node* runner = _actionNode.get(); runner && !_actionQueue.empty())
        runner->runAction(_actionQueue.front());
}
