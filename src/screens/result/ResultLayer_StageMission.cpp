/*
 * Works out which of a stage's three missions this play fulfilled for the first time, and shows
 * their stars and stamps being earned. initWork compares the account's star record with the
 * finished battle and keeps a before and an after state beside the rewards. The layout is drawn
 * from the before state alone, and startupAction then queues the animations that lead to the new
 * one, while update moves that queue along. Page data that is missing is treated as a stage
 * without stars or missions, so the page still reaches its OK button.
 */
#include "screens/result/ResultLayer_StageMission.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/StageMissionGoals.h"
#include "data/master/records/MissionRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/actions/Actions.h"
#include "parts/result/ResultSettingData.h"
#include "parts/setup/DialogStageMissionBonus.h"
#include "parts/setup/StageMissionReward.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ResultIconNode.h"

#include <fmt/format.h>
#include <numeric>

using namespace engine;
using namespace engine::act;

namespace {

// oneAttributeOf counts the units present against this, so a team with a gap has no single
// attribute.
constexpr int32_t FULL_TEAM = 4;
constexpr int32_t SPEAKER = 9001;
constexpr float PAUSE = 0.5f;
constexpr int32_t BONUS_Z_ORDER = 0;

// Gives the length of an animation in seconds, or 0 when the node has no such animation, so that a
// delay built from it adds no wait. The cast to float comes before the division and keeps the
// fraction of a second.
float animationSeconds(const ui::Element& node, std::string_view animation)
{
    const Timeline* timeline = node.getTimeline();
    if (!timeline || !timeline->hasAnimation(animation))
        return 0;
    const FrameRange range = timeline->getAnimation(animation);
    return static_cast<float>(range.end - range.start) / engine::Timeline::FRAMES_PER_SECOND;
}

int32_t skillUses(const StageController& controller)
{
    const SkillUseCounts& uses = controller.getRecord().skillUses;
    // Each entry pairs a key with its count; only the counts are added up.
    return std::accumulate(uses.begin(), uses.end(), 0, [](int32_t sum, const auto& use) { return sum + use.second; });
}

/// The team's one attribute, or 0 for a team that is not full or mixes them.
int32_t oneAttributeOf(const StageTeamData* team)
{
    if (!team)
        return 0;
    int32_t attribute = 0, units = 0;
    for (const StageUnitData* unit : team->units) {
        if (!unit)
            continue;
        // The first unit has nothing to be compared with, so the check waits until one has been
        // counted. Without that, a first unit would be measured against the starting 0 and the
        // team refused.
        if (units > 0 && unit->getAttribute() != attribute)
            return 0;
        attribute = unit->getAttribute();
        ++units;
    }
    // Three units of attribute 2 and one empty place give 0, while four of attribute 2 give 2.
    return units >= FULL_TEAM ? attribute : 0;
}

// Gathers what the missions are judged by from the finished battle. The turns of the parts are
// summed in 64 bits, because the type of the starting value sets the type of the sum. Without a
// player team, the HP share and the attribute are both 0.
StageMissionFacts factsOf(const StageController& controller)
{
    const StageRecordData& record = controller.getRecord();
    const std::vector<int32_t>& turns = controller.getTurnCounts();
    const StageTeamData* team = controller.getTeamData(TeamIndex::Player);
    return {.score = controller.calcTotalScore(),
            .turns = std::accumulate(turns.begin(), turns.end(), int64_t{0}),
            .skillUses = skillUses(controller),
            .continues = record.continues,
            .longestChain = record.maxChain,
            .largestBurst = record.maxBurst,
            .targetBursts = record.inspirationBursts,
            .noiseBursts = record.noiseBursts,
            .noiseDamage = record.noiseDamage,
            .hpPercent = team ? team->getHPPercent() : 0,
            .teamAttribute = oneAttributeOf(team)};
}

std::vector<const MissionRewardInfo*> bonusOf(int32_t bonusId)
{
    // An id of 0 stands for no bonus and is answered without a look-up.
    return bonusId == 0 ? std::vector<const MissionRewardInfo*>()
                        : ConstData::getInstance()->getMatchMissionRewardInfoFromRewardID(bonusId);
}

}  // namespace

// The missions

int32_t ResultPreData_StageMission::starOf(const ResponseStageInfoList& record, int32_t slot)
{
    // The cast lets this reading share the switch of _starOf. Nothing is written through it, and
    // the star is returned by value.
    return _starOf(const_cast<ResponseStageInfoList&>(record), slot);
}

int32_t& ResultPreData_StageMission::_starOf(ResponseStageInfoList& record, int32_t slot)
{
    // Any slot other than 1 or 2 ends at the third star, so the range is left to the callers,
    // which loop from 1 to SLOTS.
    switch (slot) {
    case 1: return record.star1;
    case 2: return record.star2;
    default: return record.star3;
    }
}

// Without a controller everything stays at its defaults. Without the stage's master data the
// before and after states are equal and no mission is set, so nothing counts as newly achieved.
void ResultPreData_StageMission::initWork(const ResultSettingData* setting)
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    if (!controller)
        return;
    if (const ResponseStageInfoList* record =
            AccountData::getInstance()->getResponseStageInfoFromStageID(controller->getStageID()))
        _before = *record;
    _after = _before;

    const ConstData& master = *ConstData::getInstance();
    const StageInfo* stage = master.getStageInfoFromStageID(controller->getStageID());
    if (!stage)
        return;
    // Index 0 to 2 in these arrays matches slot 1 to 3, and the same shift by one is made wherever
    // a slot picks from _missions.
    const std::array missionIds{stage->m_mission_id1, stage->m_mission_id2, stage->m_mission_id3};
    const std::array bonusIds{stage->star1_bonus, stage->star2_bonus, stage->star3_bonus};
    // The missions have to be filled in before the loop over the slots below, because
    // checkAchieved reads them from _missions.
    for (size_t index = 0; index < _missions.size(); ++index) {
        _missions[index].mission = master.getStageMissionInfoFromMissionID(missionIds[index]);
        _missions[index].bonus = bonusOf(bonusIds[index]);
    }
    _completeBonus = bonusOf(stage->complete_bonus);

    bool achievedAny = false;
    for (int32_t slot = 1; slot <= SLOTS; ++slot) {
        Mission& mission = _missions[static_cast<size_t>(slot - 1)];
        int32_t& star = _starOf(_after, slot);
        // A star held from an earlier play is passed over before its mission is even checked, so
        // its bonus is not listed a second time.
        if (star != 0 || !checkAchieved(setting, slot))
            continue;
        star = 1;
        mission.isNewlyAchieved = true;
        achievedAny = true;
        for (const MissionRewardInfo* reward : mission.bonus)
            mission.rewards.push_back({.missionReward = reward});
    }
    // achievedAny keeps a stage that was complete before from earning the complete bonus again.
    // Stars 1, 1, 0 with the third mission met now become 1, 1, 1 and complete the stage; stars
    // that were 1, 1, 1 from the start do not.
    if (achievedAny && _after.star1 == 1 && _after.star2 == 1 && _after.star3 == 1) {
        _isNewlyCompleted = true;
        for (const MissionRewardInfo* reward : _completeBonus)
            _completeRewards.push_back({.missionReward = reward});
    }
}

// The slot is tested before it is used as an index. A stage that was not cleared fulfils no
// mission, whatever its figures say.
bool ResultPreData_StageMission::checkAchieved(const ResultSettingData* setting, int32_t slot) const
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    if (slot < 1 || slot > SLOTS || !controller)
        return false;
    const StageMissionInfo* mission = _missions[static_cast<size_t>(slot - 1)].mission;
    return mission && controller->isResultClear() && isStageMissionMet(*mission, factsOf(*controller));
}

// Lists the mission rewards by slot, then those of the complete bonus. The pointers lead into this
// object's own vectors, so they hold only while it lives and those vectors do not change.
std::vector<ResultItemData*> ResultPreData_StageMission::getRewardList()
{
    std::vector<ResultItemData*> list;
    for (Mission& mission : _missions)
        for (ResultItemData& reward : mission.rewards)
            list.push_back(&reward);
    for (ResultItemData& reward : _completeRewards)
        list.push_back(&reward);
    return list;
}

// The page

ResultPagePreData* ResultLayer_StageMission::makePreData(ResultSettingData* setting)
{
    auto* preData = make<ResultPreData_StageMission>();
    preData->initWork(setting);
    return preData;
}

void ResultLayer_StageMission::setup(ResultSettingData* setting, ResultPagePreData* preData)
{
    // Page data of another kind becomes null here, and the code below then takes the path without
    // data. It is stored ahead of the base set-up because _createBaseCSB reads it.
    _preData = dynamic_cast<ResultPreData_StageMission*>(preData);
    ResultLayer_Base::setup(setting);
}

Node* ResultLayer_StageMission::_createBaseCSB()
{
    const ui::Element layout = ui::load(CSB_FILE_NAME);
    if (!layout)
        return nullptr;
    layout->setPosition(GameApp::getDesignRect().origin);
    const ResponseStageInfoList before = _preData ? _preData->getBefore() : ResponseStageInfoList();

    const ui::Element panel = layout["root/mission/Panel"];
    for (int32_t slot = 1; slot <= ResultPreData_StageMission::SLOTS; ++slot) {
        const bool hadStar = ResultPreData_StageMission::starOf(before, slot) != 0;
        // Only stars from before this play are lit here. One earned now starts as empty, and
        // startupAction lights it.
        panel[fmt::format("star{:02}", slot)].play(hadStar ? "rank_01" : "rank_none");
        const ui::Element mission = panel[fmt::format("mission{:02}", slot)];
        if (_preData && _preData->getMission(slot).mission) {
            const ResultPreData_StageMission::Mission& record = _preData->getMission(slot);
            // The row draws into the layout's own node, so it needs to live no longer than this set-up.
            StageMissionReward::create()->setup(record.mission->title, record.bonus, record.isNewlyAchieved,
                                                mission.get());
        }
        if (hadStar)
            mission.play("StampAnim");
    }

    _complete = layout["root/complet"];
    const ui::Element complete(_complete);
    if (_preData && !_preData->getCompleteBonus().empty()) {
        auto* icon = ResultIconNode::create();
        icon->setExistingNode(complete["root/compensation/icon"]);
        if (_preData->isNewlyCompleted()) {
            // There is a first reward to read: the complete bonus is known not to be empty here,
            // and initWork made one reward from each of its entries on completion.
            const ResultItemData& first = _preData->getCompleteRewards().front();
            icon->setup(first.getType(), first.getID(), first.getNum(), first.isNew, false, false);
        } else {
            const MissionRewardInfo& first = *_preData->getCompleteBonus().front();
            icon->setup(first.object_type, first.object_id, first.num, false, false, false);
        }
        complete["root/compensation/icon"].addChild(icon);
    }
    // Judged by the state before the play, so a stage completed just now still starts at "not" and
    // changes in the second sequence of startupAction.
    const bool wasComplete = before.star1 != 0 && before.star2 != 0 && before.star3 != 0;
    if (wasComplete)
        complete.pauseAtEnd("complete");
    else
        complete.pauseAtStart("not");
    return layout;
}

void ResultLayer_StageMission::onEnterTransitionFinished()
{
    Node::onEnterTransitionFinished();
    startupAction();
    scheduleUpdate();
}

// Builds two sequences for the queue: the first shows the new stars and stamps and opens the bonus
// list, the second lights the complete mark and hands control to the player. With slots 1 and 3
// newly achieved, the order is star 1, star 3, stamp 1, stamp 3, then one list with the rewards of
// both.
void ResultLayer_StageMission::startupAction()
{
    const ui::Element layout(_baseNode);
    const ui::Element panel = layout.optional("root/mission/Panel");
    const auto gate = [this] { return _isSkipRequestedOrSkipping(); };

    ActionList first;
    std::vector<const ResultItemData*> rewards;
    if (_preData) {
        for (int32_t slot = 1; slot <= ResultPreData_StageMission::SLOTS; ++slot) {
            if (!_preData->getMission(slot).isNewlyAchieved)
                continue;
            const ui::Element star = panel[fmt::format("star{:02}", slot)];
            first.emplace_back(call([star] {
                star.play("rank_01_getin");
                SoundUtils::playSe(SE_SYS_RES_STAR);
            }));
            // Starting the animation does not hold up the sequence, so a delay of the same length
            // keeps the next star from overlapping this one.
            first.emplace_back(delay(animationSeconds(star, "rank_01_getin")));
        }
        for (int32_t slot = 1; slot <= ResultPreData_StageMission::SLOTS; ++slot) {
            const ResultPreData_StageMission::Mission& mission = _preData->getMission(slot);
            if (!mission.isNewlyAchieved)
                continue;
            const ui::Element stamp = panel[fmt::format("mission{:02}", slot)];
            first.emplace_back(call([stamp] {
                stamp.play("StampAnim");
                SoundUtils::playSe(SE_SYS_RES_STAMP);
            }));
            first.emplace_back(delay(animationSeconds(stamp, "StampAnim")));
            // These point into _preData, which the page holds by reference count, so they stay
            // valid until the call below uses them.
            for (const ResultItemData& reward : mission.rewards)
                rewards.push_back(&reward);
        }
    }
    // Missions without a bonus leave this empty, and no dialog opens. The rewards of the complete
    // bonus are not part of this list.
    if (!rewards.empty()) {
        first.emplace_back(delay(PAUSE));
        first.emplace_back(call([this, rewards] { _openMissionBonus(rewards); }));
    }
    // With nothing newly achieved there is no first sequence, and the page goes straight to the
    // second.
    if (!first.empty())
        _actionQueue.emplace_back(CustomSequence::create(std::move(first), gate));

    ActionList second;
    if (_preData && _preData->isNewlyCompleted()) {
        const ui::Element complete(_complete);
        second.emplace_back(delay(PAUSE));
        second.emplace_back(call([complete] {
            SoundUtils::playVoice(VC_SRC_MISSION_COMP, SPEAKER);
            complete.play("complete");
            SoundUtils::playSe(JNG_MISSION_COMP);
        }));
        second.emplace_back(delay(animationSeconds(complete, "complete")));
    }
    // Queued on every path, since this is the step that removes the skip layer and turns on the OK
    // button.
    second.emplace_back(delay(PAUSE));
    second.emplace_back(call([this] {
        _setSkipLayoutEnabled(false);
        _setButtonEnabled("btn_ok", true);
    }));
    _actionQueue.emplace_back(CustomSequence::create(std::move(second), gate));
    _startActionQueue();
}

void ResultLayer_StageMission::_openMissionBonus(const std::vector<const ResultItemData*>& rewards)
{
    // Stops the page's actions while the dialog is open; its exit callback is what resumes them,
    // so the complete mark and the OK button wait for the player.
    pauseActions();
    SoundUtils::playVoice(VC_SRC_MISSION, SPEAKER);
    ui::addDialog<DialogStageMissionBonus>(ui::DialogPlace::onceSetUp(popupPlace(BONUS_Z_ORDER)), nullptr,
                                           ui::setUpWith([&](DialogStageMissionBonus& made) {
                                               made.setup(rewards);
                                               // The dialog lives in the scene's pop-up layer, which may outlast
                                               // this page.
                                               const Weak<ResultLayer_StageMission> page = this;
                                               // The callback holds the page weakly: if the page
                                               // has gone by the time the dialog closes, nothing is
                                               // resumed.
                                               made.setOnExit([page] {
                                                   if (page)
                                                       page->resumeActions();
                                               });
                                           }));
}

void ResultLayer_StageMission::update(float)
{
    _updateActionQueue();
}
