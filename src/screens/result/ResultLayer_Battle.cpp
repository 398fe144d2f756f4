/*
 * Compares the player's ranked standing before a battle with the numbers in the answer and plays
 * the difference step by step. ResultPreData_Battle works out the changes and the bonus groups;
 * the page then lays everything out in its starting state, with the parts to be revealed hidden.
 * The base's update asks _setDirectionNextStep for one stage of steps at a time: summary, fan
 * count, bonus dialogs, ranking count with class change, and last the OK button. _direction holds
 * the stage to add next, so it runs ahead of what is on screen.
 */
#include "screens/result/ResultLayer_Battle.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/variants/StageControllerBattle.h"
#include "data/account/records/UserData.h"
#include "data/events/EndContentsData.h"
#include "data/events/EndContentsRankingRecords.h"
#include "parts/ranked/DialogFameBonusGet.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/widgets/titles/BattleRankIconNode.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_HIGHER_CLASS = 20005;
constexpr int32_t MESSAGE_STREAK = 20006;
constexpr int32_t RESULT_CLEARED = 3;

int32_t classValueOf(const EndContentsClassData* rank, int32_t otherwise)
{
    return rank ? rank->class_id : otherwise;
}

}  // namespace

// The pre-data

ResultPreData_Battle::~ResultPreData_Battle() = default;

// The stored player data must still hold the values from before the battle, since analysisJson
// subtracts them from the answer's new totals; they are therefore read first.
void ResultPreData_Battle::initWork(const ResultSettingData* setting)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    const EndContentsPlayerData& player = ranked.getPlayerUserData();
    _fanBefore = player.fan;
    _rankingBefore = player.ranking;
    _winStreak = player.win_streak;
    _classBefore = classValueOf(ranked.getClassFromFunAndRank(_fanBefore, _rankingBefore), 1);

    if (setting)
        analysisJson(setting->endStageResponse);
    // Class ids fall as the class rises, so a change below 0 is a promotion: from class 3 to class
    // 2 is -1. When no class fits the new numbers, the change is left as it was.
    if (const EndContentsClassData* after =
            ranked.getClassFromFunAndRank(_fanBefore + _fanGain, _rankingBefore + _rankingChange))
        _classChange = after->class_id - _classBefore;

    const StageController* controller = setting ? setting->mController.get() : nullptr;
    if (controller) {
        // A cleared result adds one to the stage part: part 1 cleared gives 2, part 3 cleared
        // gives 4. Part 0 not cleared gives 0, for which the page hides the dancers and plays no
        // jingle.
        const int32_t level = controller->getStagePart() + (setting->getResult() == RESULT_CLEARED ? 1 : 0);
        _winLevel = std::clamp(level, 0, 4);
    }
    // Null without a controller or with one of another kind, and then no opponent is compared. The
    // opponent's class is the higher one when its id is smaller, such as 3 against the player's 4.
    const auto* battle = dynamic_cast<const StageControllerBattle*>(controller);
    _beatHigherClass = _winLevel != 0 && battle && _classBefore > battle->getOpponent().classId;
    if (_winLevel >= 2)
        ++_winStreak;
}

void ResultPreData_Battle::analysisJson(const std::string& text)
{
    if (text.empty())
        return;
    int32_t fans = 0;
    int32_t ranking = 0;
    std::vector<ResponseEndContentsBonusData> bonuses;
    UserData user;
    // Read into locals, so a failed read leaves the members as they were and adds no groups.
    const bool isRead = json::read(text, [&](json::Archive& ar) {
        ar("fan", fans);
        ar("ranking", ranking);
        ar("fan_bonus", bonuses);
        ar("u_user", user);
    });
    if (!isRead)
        return;
    // The answer gives new totals, not gains: 1200 against 1000 before is 200, and 950 is -50. In
    // the same way ranking 45 after 50 gives -5, so a negative _rankingChange is an improvement.
    _fanGain = std::max(0, fans) - _fanBefore;
    _rankingChange = std::max(0, ranking) - _rankingBefore;

    std::vector<int32_t> ids;
    for (const ResponseEndContentsBonusData& bonus : bonuses)
        ids.push_back(bonus.m_battle_fan_achieve_id);
    std::ranges::sort(ids);
    // unique removes neighbouring repeats, so the sort has to come first. Each known bonus id then
    // makes one group, and with it one dialog, in ascending order.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const EndContentsData& ranked = *EndContentsData::getInstance();
    for (const int32_t id : ids) {
        const EndContentsFanAchieveData* achieve = ranked.getFanAchieveFromRewardID(id);
        if (!achieve)
            continue;
        RewardGroup& group = _rewardGroups.emplace_back();
        group.fanAchieveId = id;
        for (const EndContentsRewardData* reward : ranked.getRewardFromGroupID(achieve->reward_group))
            group.items.push_back({.battleReward = reward});
    }
}

std::vector<ResultItemData*> ResultPreData_Battle::getRewardList()
{
    std::vector<ResultItemData*> list;
    for (RewardGroup& group : _rewardGroups)
        for (ResultItemData& item : group.items)
            list.push_back(&item);
    return list;
}

// The page

ResultPagePreData* ResultLayer_Battle::makePreData(ResultSettingData* setting)
{
    ResultPreData_Battle* data = ResultPreData_Battle::create();
    data->initWork(setting);
    return data;
}

void ResultLayer_Battle::setup(ResultSettingData* setting, ResultPagePreData* preData)
{
    _preData = dynamic_cast<ResultPreData_Battle*>(preData);
    if (!_preData) {
        // A fresh pre-data has to be filled here, before the base set-up, since _initWork and
        // _createBaseCSB read it.
        _preData = ResultPreData_Battle::create();
        _preData->initWork(setting);
    }
    ResultLayer_Base::setup(setting);
}

void ResultLayer_Battle::_initWork()
{
    // Made with the page, each is shown in its turn.
    _preData->_bonusDialogs.clear();
    for (const ResultPreData_Battle::RewardGroup& group : _preData->_rewardGroups) {
        auto* dialog =
            ui::addDialog<DialogFameBonusGet>(ui::DialogPlace::madeAhead(), nullptr, group.fanAchieveId, group.items);
        _preData->_bonusDialogs.emplace_back(dialog);
    }
}

Node* ResultLayer_Battle::_createBaseCSB()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE);
    if (!_layout)
        return nullptr;
    _layout->setPosition(GameApp::getDesignRect().origin);
    const ResultPreData_Battle& data = *_preData;

    _banner = _layout["root/win_text0/node"];
    _banner.hide();
    _streak = _layout["root/text_rensen"];
    _streak.hide();
    std::string streak;
    if (data._beatHigherClass)
        streak = messageText(MESSAGE_HIGHER_CLASS);
    // Both messages can apply, and the streak is then appended to the one about the higher class;
    // with neither the text stays empty.
    if (data._winStreak > 1)
        streak += formatText(messageText(MESSAGE_STREAK), data._winStreak);
    _streak.setText(streak);
    _score = _layout["root/score"];
    _score.hide();
    _scoreText = _layout["root/score/text"];
    _scoreText.setText(formatText("%d", data._fanGain));

    auto* badge = BattleRankIconNode::create();
    badge->setup(data._classBefore, _layout["root/playerdata/rank"]);
    _layout.addChild(badge);

    _fans = _layout["root/playerdata/fame/num"];
    _fanBalloon = _layout["root/playerdata/fame/ParameterBalloon"];
    NodeUtils::initParameterBalloon(_fanBalloon, data._fanGain, false);
    // Rate 0 writes the number from before the battle and hides the balloon that was just set up,
    // so this follows initParameterBalloon.
    updateFanCount(0);
    _ranking = _layout["root/playerdata/number/num"];
    _rankingBalloon = _layout["root/playerdata/number/ParameterBalloon"];
    // The sign is turned because a smaller ranking is better: from 50 to 45 the change is -5,
    // passed on as 5.
    NodeUtils::initParameterBalloonUpDown(_rankingBalloon, -data._rankingChange, false);
    updateRankingCount(0);

    _classChange = LayoutCache::createNodeAndTimeline(CLASS_CHANGE_FILE);
    if (_classChange) {
        // This badge shows the new class, in the holder of the animation that will play, while the
        // badge above keeps the old one. With no change it is built too, but _showClassAnimation
        // leaves it hidden.
        const char* holder = data._classChange < 0 ? "rank_up/rank" : "rank_down/rank";
        auto* changed = BattleRankIconNode::create();
        changed->setup(data._classBefore + data._classChange, _classChange[holder]);
        _classChange.addChild(changed);
        _classChange.hide();
        _layout.addChild(_classChange);
    }
    return _layout;
}

void ResultLayer_Battle::_initCSB()
{
    if (const StageController* controller = _settingData ? _settingData->mController.get() : nullptr)
        _insertEventPointIcon(_layout, controller->getEventID());
}

void ResultLayer_Battle::_createNodes()
{
    _charaJump = ResultUtil::createNode_CharaJump(nullptr, _settingData.get(), _preData->_winLevel != 0);
    if (_charaJump) {
        addChild(_charaJump, ResultLayer::getDrawPrioBase() + 1);
        _charaJump->setPosition(GameApp::getDesignRect().origin);
    }
}

void ResultLayer_Battle::updateFanCount(float rate)
{
    ResultPreData_Battle& data = *_preData;
    const int32_t gain = data._fanGain;
    // Floored at 0 for the display. With 1000 fans before and 200 gained, a rate of 0.25 shows
    // 1050, while the score text gets the full gain at any rate.
    const int32_t shown = std::max(0, data._fanBefore + calcRate(gain, rate));
    _fans.setText(formatText("%d", shown));
    NodeUtils::setParameterTextColor(_fans, rate > 0 ? gain : 0);
    _fanBalloon.setVisible(rate > 0 && gain != 0);
    _scoreText.setText(formatText("%d", gain));
    data._scoreRate = rate;
}

void ResultLayer_Battle::updateRankingCount(float rate)
{
    ResultPreData_Battle& data = *_preData;
    const int32_t change = data._rankingChange;
    _ranking.setText(formatText("%d", data._rankingBefore + calcRate(change, rate)));
    NodeUtils::setParameterTextColor(_ranking, rate > 0 ? -change : 0);
    _rankingBalloon.setVisible(rate > 0 && change != 0);
    data._rankRate = rate;
}

// A skip drops the waiting time, yet onStart still runs, so what it reveals appears in either
// case.
void ResultLayer_Battle::_addWait(std::function<void()> onStart)
{
    _addDirection({.onStart = std::move(onStart), .onUpdate = [this](float dt) {
                       // The step cannot be captured, as it does not exist until _addDirection
                       // makes it; while it runs, _directionIndex points at it. Its time starts at
                       // 0 and adds up the frames.
                       ResultDirection& step = *_directions[static_cast<size_t>(_directionIndex)];
                       step.time += dt;
                       return step.time > WAIT_SECONDS;
                   }});
}

void ResultLayer_Battle::_addCount(bool isFans)
{
    const auto apply = [this, isFans](float target) {
        ResultPreData_Battle& data = *_preData;
        float& applied = isFans ? data._scoreRate : data._rankRate;
        (isFans ? data._scoreTargetRate : data._rankTargetRate) = target;
        if (target == applied)
            return;
        if (isFans)
            updateFanCount(target);
        else
            updateRankingCount(target);
    };
    _addDirection({.onUpdate =
                       [this, isFans, apply](float dt) {
                           ResultDirection& step = *_directions[static_cast<size_t>(_directionIndex)];
                           step.time += dt;
                           const int32_t change = isFans ? _preData->_fanGain : _preData->_rankingChange;
                           // A change of 0 goes straight to the final state, though the step still
                           // takes its full time. Otherwise the rate rises evenly and is capped at
                           // 1, as the last frame can overshoot.
                           apply(change != 0 ? std::min(step.time / COUNT_SECONDS, 1.f) : 1.f);
                           return step.time >= COUNT_SECONDS;
                       },
                   // A skip ends on the battle's final numbers, as the class change does.
                   .onSkip = [apply] { apply(1.f); }});
}

// Each call before Done adds one stage behind the steps already played and answers false, so the
// base runs those before it asks again. From Done on the answer is true, and the base turns the
// skip layout off.
bool ResultLayer_Battle::_setDirectionNextStep()
{
    if (_direction == Direction::Done)
        return true;
    const ResultPreData_Battle& data = *_preData;
    switch (_direction) {
    case Direction::Summary:
        _addWait();
        _addWait([this] { _showResultAnimation(); });
        _addWait([this] { _showStreakAnimation(); });
        _addWait([this] { _showScoreAnimation(); });
        _direction = Direction::FanCount;
        break;
    case Direction::FanCount: {
        SoundPlayer* counting = data._fanGain > 0 ? SoundUtils::getSePlayer(SE_SYS_RES_GUP, true) : nullptr;
        if (counting)
            _addDirection({.onStart = [counting] { counting->requestPlay(); }});
        _addCount(true);
        // The stop sits in an onStart, which runs even under a skip, so a skipped count is still
        // followed by the request to stop its sound.
        if (counting)
            _addDirection({.onStart = [counting] { counting->requestStop(); }});
        _addWait();
        _direction = Direction::Bonuses;
        break;
    }
    case Direction::Bonuses:
        // A dialog without a parent has left the scene, which ends its step; the captured
        // reference keeps it alive for that test.
        for (const Ref<DialogFameBonusGet>& dialog : data._bonusDialogs)
            _addDirection({.onStart =
                               [this, dialog] {
                                   SoundUtils::playSe(SE_SYS_RES_STAR);
                                   addChildPopupNode(dialog.get(), 0);
                               },
                           .onUpdate = [dialog](float) { return !dialog->getParent(); }});
        _direction = Direction::ClassCount;
        break;
    case Direction::ClassCount:
        _addCount(false);
        _addWait([this] { _showClassAnimation(); });
        _direction = Direction::Button;
        break;
    case Direction::Button:
        // Placed in onStart so that a skip cannot leave the button off.
        _addDirection({.onStart = [this] { _setButtonEnabled("btn_ok", true); }});
        _direction = Direction::Done;
        break;
    case Direction::Done: break;
    }
    return false;
}

bool ResultLayer_Battle::_isDirectionFinished() const
{
    // The steps also run out for a moment between two stages; without the second test the back key
    // could end the page there.
    return ResultLayer_Base::_isDirectionFinished() && _direction == Direction::Done;
}

void ResultLayer_Battle::_showResultAnimation()
{
    if (_layout.getTimeline())
        _layout.play("play");
    if (_banner.getTimeline()) {
        const int32_t level = _preData->_winLevel;
        _banner.show();
        // Levels 1 to 4 each have an animation, play_1 to play_4; level 0 plays play_0 without the
        // jingle.
        _banner.play(level >= 1 && level <= 4 ? formatText("play_%d", level) : "play_0");
        if (level != 0)
            SoundUtils::playSe(JNG_MISSION_COMP);
        if (_charaJump && _charaJump.getTimeline())
            _charaJump.play("play");
    }
}

void ResultLayer_Battle::_showStreakAnimation()
{
    _streak.show();
}

void ResultLayer_Battle::_showScoreAnimation()
{
    _score.show();
}

void ResultLayer_Battle::_showClassAnimation()
{
    const int32_t change = _preData->_classChange;
    if (change == 0 || !_classChange)
        return;
    _classChange.show();
    if (!_classChange.getTimeline())
        return;
    const ui::Element layout = _classChange;
    if (change < 0) {
        SoundUtils::playSe(JNG_RANKUP);
        _classChange.play("up_in", [layout] { layout.loop("loop_up"); });
    } else {
        _classChange.play("in_down", [layout] { layout.loop("loop_down"); });
    }
}
