/*
 * Checks the result screens that follow a battle: the shared page base, the marking of rewards,
 * stage missions, treasures, experience, the rank-up dialog and the timing records. Many tests
 * start a sample battle, wrap it in a ResultSettingData and add a server answer as JSON text or
 * account records. They then either question the static functions and prepared data directly or
 * drive a page, by calling update by hand or by showing it and stepping frames. The account is a
 * singleton that the pages compare the answer with, so user values and stage records have to be
 * set before setup, checkShowPage or makePreData runs.
 */
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/MasterTables.h"
#include "data/master/records/MissionRecords.h"
#include "net/responses/ResponseDropList.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/DialogPlayerLevelUp.h"
#include "screens/result/ResultLayer.h"
#include "screens/result/ResultLayer_Base.h"
#include "screens/result/ResultLayer_Experience.h"
#include "screens/result/ResultLayer_StageMission.h"
#include "screens/result/ResultLayer_Treasure.h"
#include "screens/result/ResultSettingJson.h"
#include "support/BattleDriver.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/pemo/saves/Knowledge.h"

using namespace engine;

namespace {

constexpr int32_t MISSION_STAGE = 104;  // missions: clear; within 7 turns; use 2 skills
constexpr int32_t CHARA = ResultItemData::TYPE_CHARA;

/// A page whose direction is a list of steps that count what ran.
class StepPage : public ResultLayer_Base {
public:
    // _initWork reads this once to build the list, so a later change has no effect on the steps.
    int32_t steps = 2;
    // Starts and skips share one log, so a comparison also proves how they interleave.
    std::vector<std::string> ran;

    using ResultLayer_Base::_directionIndex;
    using ResultLayer_Base::_isDirectionFinished;
    using ResultLayer_Base::_setPageEnd;

private:
    void _initWork() override
    {
        // The step number is captured by value, since the callbacks run long after the loop
        // variable is gone.
        for (int32_t step = 0; step < steps; ++step)
            _addDirection({.onStart = [this, step] { ran.push_back(fmt::format("start {}", step)); },
                           .onSkip = [this, step] { ran.push_back(fmt::format("skip {}", step)); }});
    }
    // A bare node is enough here: the steps only write to the log and need no layout.
    Node* _createBaseCSB() override { return Node::create(); }
};

ResponseDropList drop(int32_t id, int32_t owner = 0, int32_t rare = 0)
{
    // The owner is matched with a player's auid where an answer is analysed. The amount is fixed
    // at 1.
    return {.reference_id = owner, .drop_type = 5, .param00 = id, .param01 = 1, .is_rare = rare};
}

class ResultPages : public support::GameTest {
protected:
    // Runs before each test body, so a battle started by finished() finds a team in the account.
    ResultPages() { support::giveSampleTeam(*AccountData::getInstance()); }

    /// The sample stage, played to the end as it was.
    Ref<ResultSettingData> finished(int32_t stageId, bool cleared)
    {
        Ref<ResultSettingData> setting = ResultSettingData::create();
        setting->mController = support::startSampleBattle(stageId);
        // Only the outcome is overwritten and no turn is played here. Tests that depend on turns
        // or skills set them on the controller afterwards.
        if (cleared)
            setting->mController->progress.result = eStageResult::Cleared;
        return setting;
    }
};

// The page base

TEST_F(ResultPages, AStepStartsInOneUpdateAndEndsInTheNext)
{
    // The page is not shown, so only the calls made here advance it. The first update starts step
    // 0 and leaves the index at 0; the second ends it and moves the index to 1 without starting
    // step 1. Two steps without duration therefore take four updates.
    Ref<StepPage> page = make<StepPage>();
    // The Ref returned by finished() is a temporary that dies with this statement, so the page has
    // to hold its own reference to use the setting later.
    page->setup(finished(101, true).get());
    page->update(0);
    EXPECT_EQ(page->ran, std::vector<std::string>{"start 0"});
    EXPECT_EQ(page->_directionIndex, 0);
    page->update(0);
    EXPECT_EQ(page->_directionIndex, 1);
    page->update(0);
    page->update(0);
    EXPECT_EQ(page->ran, (std::vector<std::string>{"start 0", "start 1"}));
    EXPECT_TRUE(page->_isDirectionFinished());
}

// The back key has two roles: while the direction runs it skips, and once the direction is
// finished it ends the page. One press skips all the remaining steps, but each is still started
// before it is skipped, so whatever onStart sets up exists when onSkip runs. The skip alone does
// not end the page.
TEST_F(ResultPages, TheBackKeySkipsTheDirectionAndThenEndsThePageOnce)
{
    Ref<StepPage> page = make<StepPage>();
    int32_t ends = 0;
    page->setup(finished(101, true).get());
    page->setPageEndCallback([&ends] { ++ends; });
    show(page.get());
    stepFrames(1);
    ASSERT_EQ(page->ran, std::vector<std::string>{"start 0"});
    pressBack();
    stepFrames(6);
    EXPECT_EQ(page->ran, (std::vector<std::string>{"start 0", "skip 0", "start 1", "skip 1"}));
    EXPECT_TRUE(page->_isDirectionFinished());
    EXPECT_EQ(ends, 0);

    // Both presses come without a frame between them; the second must not run the callback again.
    pressBack();
    pressBack();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(page->isPageEnded());
}

// _setPageEnd returns whether this very call ended the page, and the callback runs only in that
// case. No update has run yet, so a page can be ended while its direction is still pending.
TEST_F(ResultPages, APageEndsOnlyOnce)
{
    Ref<StepPage> page = make<StepPage>();
    int32_t ends = 0;
    page->setup(finished(101, true).get());
    page->setPageEndCallback([&ends] { ++ends; });
    EXPECT_TRUE(page->_setPageEnd());
    EXPECT_FALSE(page->_setPageEnd());
    EXPECT_EQ(ends, 1);
}

TEST_F(ResultPages, RatesAreTruncatedAndBounded)
{
    // 7 * 0.5 is 3.5 and gives 3; 7 * 0.99 is 6.93 and gives 6, so the full amount appears only
    // when the rate reaches 1. Rates above 1 stay at 7 and negative ones at 0.
    const struct {
        double rate;
        int32_t share;
    } cases[] = {{0.5, 3}, {1.2, 7}, {1, 7}, {0, 0}, {-1, 0}, {0.99, 6}};
    for (const auto& [rate, share] : cases)
        EXPECT_EQ(ResultLayer_Base::calcRate(7, rate), share) << rate;
}

// Places count from 0 here, whereas the playerIndex of a treasure counts from 1 and uses 0 for
// nobody.
TEST_F(ResultPages, OutsideARoomOnlyThePlayersOwnPlaceHasAResult)
{
    Ref<StepPage> page = make<StepPage>();
    page->setup(finished(101, true).get());
    EXPECT_TRUE(page->isUserResultExistFromRoomIndex(0));
    EXPECT_FALSE(page->isUserResultExistFromRoomIndex(1));
    EXPECT_FALSE(page->isUserResultExistFromRoomIndex(3));
}

TEST_F(ResultPages, ATreasureFliesToItsEndAndGoesUnlessASkipEndsItAtOnce)
{
    // The page is handed a pointer to these timings, so they are declared outside the loop to
    // outlive both pages.
    const ResultSettingJson timings;  // a flight of 0.75 s
    for (const bool skipped : {false, true}) {
        Ref<StepPage> page = show(make<StepPage>());
        page->setSettingJson(&timings);
        page->setup(finished(101, true).get());
        int32_t started = 0, ended = 0;
        Action* flight = page->createAction_TreasureBoxParticle(
            nullptr, 3, true, 0, {100, 100}, {400, 700}, [&] { ++started; }, [&] { ++ended; });
        ASSERT_TRUE(flight);
        // Creating the action also adds the particle to the page, as its newest child. The Ref
        // keeps the node alive after its removal, so that its parent can still be asked for.
        const Ref<Node> effect = page->getChildren().back();
        page->runAction(flight);
        if (skipped)
            pressBack();  // a skip while the direction runs
        // Two frames are far shorter than the flight. An end seen this early can only come from
        // the skip, while the plain run shows a flight that has started and not ended.
        stepFrames(2);
        if (skipped) {
            EXPECT_EQ(ended, 1);
            EXPECT_FALSE(effect->getParent());
            continue;
        }
        EXPECT_EQ(started, 1);
        EXPECT_EQ(ended, 0);
        stepSeconds(2);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(effect->getParent());
    }
}

// The result counts the holders filled: one directly below the node, and a plain and a mini one a
// level deeper. A search of the direct children alone would give 1. A null node gives 0.
TEST_F(ResultPages, EventPointIconsGoIntoEveryHolderBelowTheNode)
{
    Ref<StepPage> page = make<StepPage>();
    Node* tree = Node::create();
    tree->addChild(Node::create(), 0, "pq_event_icon");
    Node* deeper = Node::create();
    tree->addChild(deeper);
    deeper->addChild(Node::create(), 0, "pq_event_icon");
    deeper->addChild(Node::create(), 0, "pq_event_icon_mini");
    EXPECT_EQ(page->_insertEventPointIcon(tree, 903), 3);
    EXPECT_EQ(page->_insertEventPointIcon(nullptr, 903), 0);
}

TEST_F(ResultPages, TheTeamDancesOnlyWhenItIsShown)
{
    const Ref<ResultSettingData> setting = finished(101, true);
    const ui::Element shown = ResultUtil::createNode_CharaJump(nullptr, setting.get(), true);
    ASSERT_TRUE(shown);
    for (int32_t place = 1; place <= 4; ++place)
        EXPECT_TRUE(shown[fmt::format("chara/pq_chara{:02}", place)].isVisible()) << place;
    // With false the node is still built and its dancer is merely invisible, whereas a null
    // setting gives no node at all.
    const ui::Element hidden = ResultUtil::createNode_CharaJump(nullptr, setting.get(), false);
    EXPECT_FALSE(hidden["chara/pq_chara01"].isVisible());
    EXPECT_FALSE(ResultUtil::createNode_CharaJump(nullptr, nullptr, true));
}

// Rewards

TEST_F(ResultPages, ACharacterGivenTwiceIsACharacterOnlyInItsSmallerEntry)
{
    // Two entries give character 3, once five times and once singly. The larger stands first, so a
    // choice by position would pick the wrong one. The entries keep only pointers to the rewards,
    // so these locals have to outlive them.
    const MissionRewardInfo big{.object_type = CHARA, .object_id = 3, .num = 5};
    const MissionRewardInfo small{.object_type = CHARA, .object_id = 3, .num = 1};
    const MissionRewardInfo known{.object_type = CHARA, .object_id = 4, .num = 1};
    ResultItemData entries[] = {{.missionReward = &big}, {.missionReward = &small}, {.missionReward = &known}};
    Pemo::RewardKnowledge knowledge;
    // Character 4 is known before the marking, and that alone turns its single entry into a
    // duplicate.
    knowledge.fromString("1:4:1");
    ResultLayer::markRewards({&entries[0], &entries[1], &entries[2]}, knowledge);

    EXPECT_EQ(entries[1].getType(), CHARA);
    EXPECT_EQ(entries[0].getType(), ResultItemData::TYPE_CHARA_DUPLICATE);
    EXPECT_EQ(entries[2].getType(), ResultItemData::TYPE_CHARA_DUPLICATE);
    EXPECT_TRUE(entries[1].isNew);
    EXPECT_TRUE(entries[0].isNew);  // as its pieces, which were not known either
    // Marking also adds what it saw to the knowledge, so character 3 would count as known the next
    // time.
    EXPECT_NE(knowledge.toString().find("1:3:1"), std::string::npos);
}

// Stage missions

TEST_F(ResultPages, AMissionIsNewOnlyWhenThisPlayFulfilsItFirst)
{
    // The first star is already on record, so slot 1 is never new in the cases below.
    AccountData::getInstance()->setResponseStageInfo({{.m_stage_id = MISSION_STAGE, .star1 = 1}});
    // The turn limit is inclusive: 7 turns fulfil slot 2 and 8 do not. One use of a skill is too
    // few for slot 3. A stage that was not cleared fulfils nothing, even with 3 turns and both
    // skills. Completion needs all three, here the recorded star and two new ones.
    const struct {
        bool cleared;
        int32_t turns;
        int32_t skills;
        std::array<bool, 3> newly;
        bool completed;
    } cases[] = {
        {true, 3, 2, {false, true, true}, true},
        {true, 8, 2, {false, false, true}, false},
        {true, 7, 1, {false, true, false}, false},
        {false, 3, 2, {false, false, false}, false},
    };
    // Any skill serves, as uses are counted and not kinds: the same one used twice fulfils the
    // mission.
    const SkillDataBase* skill = &ConstData::getInstance()->tables().skills.front();
    for (const auto& [cleared, turns, skills, newly, completed] : cases) {
        const Ref<ResultSettingData> setting = finished(MISSION_STAGE, cleared);
        setting->mController->getCurrentTurnCountRef() = turns;
        for (int32_t use = 0; use < skills; ++use)
            setting->mController->addRecord_Skill(skill);
        // makePreData returns the base type; the cast relies on this page making exactly this kind
        // of data.
        const Ref<ResultPreData_StageMission> missions =
            static_cast<ResultPreData_StageMission*>(ResultLayer_StageMission::makePreData(setting.get()));
        for (int32_t slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(missions->getMission(slot).isNewlyAchieved, newly[slot - 1]) << turns << " turns, slot " << slot;
        EXPECT_EQ(missions->isNewlyCompleted(), completed) << turns << " turns";
        // A star already on record stays, even when this play did not clear the stage.
        EXPECT_EQ(missions->getAfter().star1, 1);
        const size_t rewards = missions->getRewardList().size();
        // Rewards come only with newly achieved missions. Slot 1 is left out of the condition
        // because it is never new here.
        EXPECT_EQ(rewards > 0, newly[1] || newly[2]);
    }
}

// An absent record counts as no stars at all, so the clear itself is new. Nine turns exceed the
// limit of 7, which leaves the stage incomplete.
TEST_F(ResultPages, WithoutAServerRecordEveryFulfilledMissionIsNew)
{
    AccountData::getInstance()->setResponseStageInfo({});
    const Ref<ResultSettingData> setting = finished(MISSION_STAGE, true);
    setting->mController->getCurrentTurnCountRef() = 9;
    const Ref<ResultPreData_StageMission> missions =
        static_cast<ResultPreData_StageMission*>(ResultLayer_StageMission::makePreData(setting.get()));
    EXPECT_TRUE(missions->getMission(1).isNewlyAchieved);
    EXPECT_FALSE(missions->getMission(2).isNewlyAchieved);
    EXPECT_FALSE(missions->isNewlyCompleted());
}

// Treasures

TEST_F(ResultPages, DropsOpenByPlayerAndThenByHowTheyWereWon)
{
    // A solo stage knows only the player's own place, which is the first.
    AccountData::getInstance()->getUserData().auid = 55;
    const Ref<ResultSettingData> setting = finished(101, true);
    // Each way of winning has a list of its own, and param00 serves as a label from 1 to 6 by
    // which the order is read off below.
    setting->endStageResponse = R"({
        "drop_list": [{"drop_type": 5, "param00": 1, "param01": 1, "is_rare": 0, "reference_id": 55},
                      {"drop_type": 5, "param00": 2, "param01": 1, "is_rare": 1, "reference_id": 55}],
        "noise_drop_list": [{"drop_type": 5, "param00": 3, "param01": 1, "is_rare": 0}],
        "speed_drop_list": [{"drop_type": 5, "param00": 4, "param01": 1, "is_rare": 0, "reference_id": 55}],
        "luck_drop_list": [{"drop_type": 5, "param00": 5, "param01": 1, "is_rare": 0, "reference_id": 99}],
        "mvp_drop_list": [{"drop_type": 5, "param00": 6, "param01": 1, "is_rare": 0, "reference_id": 55}]})";
    const Ref<ResultPreData_Treasure> treasure =
        static_cast<ResultPreData_Treasure*>(ResultLayer_Treasure::makePreData(setting.get()));
    std::vector<int32_t> order;
    for (const auto& work : treasure->getDrops())
        order.push_back(work->drop.param00);
    // The MVP drop 6 leads. The player's own follow as plain 1, rare 2 and speed 4. Drop 3 names
    // no owner and 5 names a stranger, so both come after them, with the luck drop last.
    EXPECT_EQ(order, (std::vector<int32_t>{6, 1, 2, 4, 3, 5}));
    EXPECT_EQ(treasure->getDrops()[0]->playerIndex, 1);
    EXPECT_TRUE(treasure->getDrops()[0]->isMvp);
    EXPECT_EQ(treasure->getDrops()[5]->playerIndex, 0);  // a luck drop of somebody not in the room
    EXPECT_TRUE(treasure->getDrops()[5]->isLuck);
    EXPECT_EQ(treasure->getRewardList().front()->getID(), 6);
}

TEST_F(ResultPages, AnAnswerBrokenHalfWayKeepsTheDropsBeforeTheBreak)
{
    const Ref<ResultSettingData> setting = finished(101, true);
    const Ref<ResultPreData_Treasure> treasure = ResultPreData_Treasure::create();
    // The first list is good and the second has text where a number belongs. The result is false,
    // yet the drop read before the break remains, so false must not be taken for an empty list.
    EXPECT_FALSE(treasure->analysisJson(setting.get(),
                                        R"({"drop_list": [{"drop_type": 5, "param00": 1, "param01": 2, "is_rare": 0}],
                           "noise_drop_list": [{"drop_type": "five"}]})"));
    ASSERT_EQ(treasure->getDrops().size(), 1U);
    EXPECT_EQ(treasure->getDrops()[0]->item.getNum(), 2);
    EXPECT_FALSE(ResultPreData_Treasure::create()->analysisJson(setting.get(), ""));
    // The text went straight to analysisJson and the setting itself holds no answer, so there is
    // no page to show.
    EXPECT_FALSE(ResultLayer_Treasure::checkShowPage(setting.get()));
}

// A higher score opens earlier. MVP outweighs the place: the MVP drop of player 4 beats a plain
// one of player 1. The place outweighs every other kind: even the luck drop of player 1 beats a
// plain one of player 2. Place 0, for nobody, comes last.
TEST_F(ResultPages, EachPlayersDropsComePlainThenRareHostSpeedAndLuck)
{
    const auto score = [](int32_t player, bool rare, bool luck, bool speed, bool host, bool mvp) {
        Ref<ResultPreData_Treasure::DropWork> work = make<ResultPreData_Treasure::DropWork>();
        // Rarity travels inside the drop, while the other marks are plain bools in a row that the
        // compiler cannot tell apart, so their order needs care.
        work->init(drop(1, 0, rare ? 1 : 0), player, luck, speed, host, mvp);
        return work->calcSortScore();
    };
    EXPECT_GT(score(4, false, false, false, false, true), score(1, false, false, false, false, false));
    EXPECT_GT(score(1, false, false, false, false, false), score(1, true, false, false, false, false));
    EXPECT_GT(score(1, true, false, false, false, false), score(1, false, false, false, true, false));
    EXPECT_GT(score(1, false, false, false, true, false), score(1, false, false, true, false, false));
    EXPECT_GT(score(1, false, false, true, false, false), score(1, false, true, false, false, false));
    EXPECT_GT(score(1, false, true, false, false, false), score(2, false, false, false, false, false));
    EXPECT_GT(score(4, false, true, false, false, false), score(0, false, false, false, false, false));
    EXPECT_EQ(ResultPreData_Treasure::auid2idx({7, 8, 0, 0}, 8), 2);
    EXPECT_EQ(ResultPreData_Treasure::auid2idx({7, 8, 0, 0}, 9), 0);
    // Empty places in the room hold 0 as well. Without a special case, a drop with no owner would
    // be given to the third place.
    EXPECT_EQ(ResultPreData_Treasure::auid2idx({7, 8, 0, 0}, 0), 0);
}

// The height is the template's offset of 84 above and below plus 150 for every row after the
// first: 84 + 2 * 150 + 84 is 468 for three rows. No boxes still count as one row, which gives
// 168, and the last argument is a lower bound.
TEST_F(ResultPages, TheGridGrowsARowForEveryFiveBoxes)
{
    // Twelve boxes fill three rows; the rows hang down from the template's place.
    EXPECT_FLOAT_EQ(ResultLayer_Treasure::containerHeight(12, -84, -150, 100), 468);
    EXPECT_FLOAT_EQ(ResultLayer_Treasure::containerHeight(12, -84, -150, 640), 640);
    EXPECT_FLOAT_EQ(ResultLayer_Treasure::containerHeight(0, -84, -150, 10), 168);
    EXPECT_FLOAT_EQ(ResultLayer_Treasure::containerHeight(5, -84, -150, 10), 168);
    EXPECT_FLOAT_EQ(ResultLayer_Treasure::containerHeight(6, -84, -150, 10), 318);
}

// Experience

TEST_F(ResultPages, TheExperiencePageShowsOnlyWhatTheStageChanged)
{
    UserData& user = AccountData::getInstance()->getUserData();
    user.level = 10;
    user.total_exp = 1200;
    user.chips = 50;
    // With no unit experience on hand, the 3 in the answers below is a change.
    AccountData::getInstance()->setUserExpData({});
    // A change in chips, experience or unit experience is enough by itself. An entry without the
    // expected id key is passed over. A broken entry hides the page even after a good one, unlike
    // the treasures, which keep what was read before the break.
    const struct {
        std::string text;
        bool shown;
    } cases[] = {
        {R"({"u_user": {"level": 10, "total_exp": 1200, "chips": 50}, "unit_exp": []})", false},
        {R"({"u_user": {"level": 10, "total_exp": 1200, "chips": 51}})", true},
        {R"({"u_user": {"level": 10, "total_exp": 1236, "chips": 50}})", true},
        {R"({"u_user": {"level": 10, "total_exp": 1200, "chips": 50},
             "unit_exp": [{"m_item_data_id": 2, "num": 3}]})",
         true},
        {R"({"u_user": {"level": 10, "total_exp": 1200, "chips": 50}, "unit_exp": [{"m_item_id": 9, "num": 3}]})",
         false},
        {R"({"u_user": {"level": 10, "total_exp": 1200, "chips": 50},
             "unit_exp": [{"m_item_data_id": 2, "num": 3}, {"m_item_data_id": 3, "num": "many"}]})",
         false},
        {R"({"u_user": "nobody"})", false},
        {"", false},
    };
    for (const auto& [text, shown] : cases) {
        const Ref<ResultSettingData> setting = finished(101, true);
        setting->freqUsedUserData = text;
        EXPECT_EQ(ResultLayer_Experience::checkShowPage(setting.get()), shown) << text;
    }
}

TEST_F(ResultPages, ExperienceCountsUpThroughTheLevelsItCrosses)
{
    // Levels of the sample begin at (level - 1) * (30 + 10 * level): 10 at 1260, 11 at 1560, 12 at 1870.
    UserData& user = AccountData::getInstance()->getUserData();
    user.level = 10;
    // 1300 lies inside level 10, and the answer's 1900 lies past the start of level 12, so the
    // count crosses two levels.
    user.total_exp = 1300;
    const Ref<ResultSettingData> setting = finished(101, true);
    setting->freqUsedUserData =
        R"({"u_user": {"level": 12, "total_exp": 1900, "chips": 0}, "unit_exp": [{"m_item_data_id": 1, "num": 7}]})";
    Ref<ResultLayer_Experience> page = ResultLayer_Experience::create();
    page->setup(setting.get(), nullptr);
    EXPECT_EQ(page->getExpGain(), 600);
    EXPECT_EQ(page->_playerExpEffectCount(), 30);
    EXPECT_EQ(page->_jewelGainEffectCount(0), 3);
    // Each of the three jewels adds 0.02 to the time: 0.75 + 0.06 is 0.81.
    EXPECT_FLOAT_EQ(page->_jewelGainEffectTime(), 0.75f + 0.02f * 3);

    // Half of the gain of 600 is added to 1300. The result has passed 1560, where level 11 begins.
    page->_updatePlayerWork(0.5f);  // 1600
    EXPECT_EQ(page->getPlayerWork().level, 11);
    EXPECT_EQ(page->getPlayerWork().levelsGained, 1);
    // A rate of 0.4 would mean 1540, which is back in level 10; the higher value already reached
    // is kept.
    page->_updatePlayerWork(0.4f);  // never backwards
    EXPECT_EQ(page->getPlayerWork().exp, 1600);
    page->_updatePlayerWork(1);
    EXPECT_EQ(page->getPlayerWork().level, 12);
    EXPECT_EQ(page->getPlayerWork().exp, 1900);
    EXPECT_TRUE(page->getPlayerWork().isLevelUpPending);
}

// The count stops at every level it crosses and opens a dialog there, although the answer already
// names level 12. Stamina is given back level by level, on top of what the player has.
TEST_F(ResultPages, EachLevelReachedHoldsTheCountUpUntilItsRankUpIsClosed)
{
    UserData& user = AccountData::getInstance()->getUserData();
    user.level = 10;
    user.total_exp = 1300;
    const Ref<ResultSettingData> setting = finished(101, true);
    setting->freqUsedUserData = R"({"u_user": {"level": 12, "total_exp": 1900, "chips": 0}})";
    const int32_t stamina = AccountData::getInstance()->getStamina();
    Ref<ResultLayer_Experience> page = ResultLayer_Experience::create();
    page->setup(setting.get(), nullptr);
    show(page.get());
    // The dialog is looked up anew on each call, because it comes and goes while the page runs.
    const auto dialog = [&]() -> Node* {
        for (Node* child : page->getChildren())
            if (dynamic_cast<DialogPlayerLevelUp*>(child))
                return child;
        return nullptr;
    };
    ASSERT_TRUE(stepUntil([&] { return dialog() != nullptr; }));
    // Level 11 gives back its whole gauge, 29 + 11.
    EXPECT_EQ(AccountData::getInstance()->getStamina(), stamina + 40);
    EXPECT_EQ(page->getPlayerWork().level, 11);
    // The count would have time to go on during these two seconds, so an unchanged level shows
    // that the open dialog holds it.
    stepSeconds(2);
    EXPECT_EQ(page->getPlayerWork().level, 11);

    // Taking the dialog off the page counts as closing it and lets the count go on.
    dialog()->removeFromParent();
    ASSERT_TRUE(stepUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(page->getPlayerWork().level, 12);
    // The second gauge is 29 + 12, added to the first one and not put in its place.
    EXPECT_EQ(AccountData::getInstance()->getStamina(), stamina + 40 + 41);
}

// The rank-up

TEST_F(ResultPages, TheRankUpCountsUpOnlyWhatChanged)
{
    // Friends: 20 + a quarter of the level, the same at 10 and 11.
    EXPECT_EQ(DialogPlayerLevelUp::recoveryOf(10, 13), 40 + 41 + 42);
    // The level started from is not counted and the one reached is, so a rank-up from a level to
    // itself recovers nothing.
    EXPECT_EQ(DialogPlayerLevelUp::recoveryOf(10, 10), 0);

    DialogPlayerLevelUp* dialog = show(DialogPlayerLevelUp::create());
    dialog->setup(10, 11);
    const ui::Element content(dialog);
    EXPECT_FALSE(content["//friend/plus"].isVisible());
    // A quarter of 10 and of 11 both truncate to 2, so the row reads 20 + 2 and has no plus.
    EXPECT_EQ(content["//friend/num"].as<Text>()->getString(), "22");
    // The rows appear one after another: after 0.3 s the rank has its plus and the stamina has
    // not, and after one second in all both have.
    stepSeconds(0.3f);
    EXPECT_TRUE(content["//player_rank/plus"].isVisible());
    EXPECT_FALSE(content["//stamina/plus"].isVisible());
    stepSeconds(0.7f);
    EXPECT_TRUE(content["//stamina/plus"].isVisible());
    EXPECT_EQ(content["//player_rank/num"].as<Text>()->getString(), "11");
    EXPECT_EQ(content["//recovery/num"].as<Text>()->getString(), "40");

    // The same dialog is set up again without a gain. The plus and the recovery number shown by
    // the first round have to disappear, so setup must reset what it showed before.
    dialog->setup(11, 11);
    EXPECT_FALSE(ui::Element(dialog)["//recovery/num"].isVisible());
    EXPECT_FALSE(ui::Element(dialog)["//player_rank/plus"].isVisible());
}

// Timings

TEST_F(ResultPages, TimingsComeFromTheFirstRecordAndParticlesOnlyWithTheirOwnKeys)
{
    std::vector<ResultSettingJson> records;
    int32_t count = 0;
    // The first record names treasure_move as 9 without other particle keys, and the value stays
    // at its default of 0.75: that key alone is not enough to change it.
    ASSERT_TRUE(TableFile::parse(R"([{"common_delay": 1, "common_play": 2, "count_play": 3, "count_unit_exp": 4,
                                      "treasure_move": 9}, {"common_delay": 7, "common_play": 7, "count_play": 7,
                                      "count_unit_exp": 7}])",
                                 "result_setting", records, count));
    ASSERT_EQ(records.size(), 2U);
    EXPECT_DOUBLE_EQ(records[0].count_unit_exp, 4);
    EXPECT_DOUBLE_EQ(records[0].treasure_move, 0.75);
    // load() does not depend on the text parsed above, whose delays are 1 and 7.
    EXPECT_DOUBLE_EQ(ResultSettingJson::load().common_delay, 0.5);
}

}  // namespace
