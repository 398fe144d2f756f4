/*
 * Exercises the world map screen: the record of presentations already shown that it keeps in the
 * preferences, the index and star arithmetic behind its flags, and the live scene from the first
 * visit to leaving. The plain TESTs work on values alone, while the fixture tests fill the account
 * and preference singletons first, because the map and the flag lists are built from them. A live
 * map is made with initWithIntent, then shown, then stepped until its step machine reaches a
 * wanted step. Those waits carry a limit, so a step that never comes fails the test instead of
 * hanging it.
 */
#include "screens/worldmap/WorldMapLayer.h"

#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/saves/SaveParams.h"
#include "parts/dancers/CharaSprite.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "support/GameTest.h"

#include "engine/scene/Sprite.h"

#include <set>

using namespace engine;

namespace {

using Flag = WorldMapLayer::FlagIdentifier;
using Saved = WorldMapLayer::Nonvoratile;
using CharaStep = WorldMapLayer::CharaStep;

// The lists answer in opposite senses. hasUnlockDrama and hasGoodjobDrama tell that a presentation
// is still owed, so they are true until the matching done call; hasEntered is true only after
// doneEntered. An entry is stored as area:difficulty on a line of its own.
TEST(WorldMapSavedParameters, ListsMatchWholeLinesAndGrowOnlyByNewEntries)
{
    Saved saved;
    EXPECT_TRUE(saved.hasUnlockDrama({3, 1}));
    // Area 13 goes in first on purpose: its line ends in the text 3:1, which a plain substring
    // search would take for the entry asked about next.
    saved.doneUnlockDrama({13, 1});
    EXPECT_TRUE(saved.hasUnlockDrama({3, 1}));  // 3:1 is not 13:1
    EXPECT_TRUE(saved.isDirty());
    // The repeated call must not add a second line. Entries stay in the order they arrived, with a
    // newline between them and none at the end.
    saved.doneUnlockDrama({3, 1});
    saved.doneUnlockDrama({3, 1});
    EXPECT_EQ(saved._parameters._dramaFrags_areaUnlock, "13:1\n3:1");
    EXPECT_FALSE(saved.hasUnlockDrama({3, 1}));
    EXPECT_TRUE(saved.hasUnlockDrama({3, 2}));
    EXPECT_FALSE(saved.hasEntered({1, 1}));
    saved.doneEntered({1, 1});
    EXPECT_TRUE(saved.hasEntered({1, 1}));
    EXPECT_FALSE(Saved::contains("", {1, 1}));
}

using WorldMapLayerTest = support::GameTest;

/// An area whose flags of the given difficulties are shown.
AreaSaveParam areaShowing(int32_t area, std::initializer_list<int32_t> difficulties)
{
    AreaSaveParam param;
    param.initForNewStageSetting(area);
    for (const int32_t difficulty : difficulties)
        param.setFlagVisible(true, difficulty);
    return param;
}

/// A band of one dancer, past the tour, that holds these areas.
void joinTheMapPastTheTour(const std::vector<AreaSaveParam>& areas)
{
    AccountData* account = AccountData::getInstance();
    UnitData unit;
    unit.m_unit_id = 1;
    account->setUnitData({unit});
    account->setTeamData({TeamData{.team_no = 1, .unit_no = {1, 0, 0, 0}}});
    account->setCurrentTeam(1);
    UserPreferences::getInstance()->setIntegerForKey(tutorial::KEY_STEP, TutorialOutGame::FINISHED_STEP);
    TutorialOutGame::clear();
    account->setAreaParam(areas);
}

// readUp fills the object from the preferences and writeDown stores it; changes stay in memory
// until then. The keys are compared letter by letter, odd spellings included, because they are the
// stored format: a renamed key would no longer match text already saved.
TEST_F(WorldMapLayerTest, TheSavedTextKeepsItsMembersInOrderAndAnUnreadableOneLeavesTheDefaults)
{
    Saved saved;
    saved.readUp(WorldMapLayer::KEY_SAVED);
    saved.doneGoodjobDrama({2, 2});
    saved._parameters._isHard = true;
    ASSERT_TRUE(saved.writeDown());
    const std::string text = UserPreferences::getInstance()->getStringForKey(WorldMapLayer::KEY_SAVED);
    const std::vector<std::string> members = {"\"NonvolatileParametersRoot\"",
                                              "\"_parameters._dramaFlag_difficultyButton\": false",
                                              "\"_parameters._dramaFrags_areaNewMark\": \"\"",
                                              "\"_parameters._dramaFrags_areaUnlock\": \"\"",
                                              "\"_parameters._dramaFrags_areaGoodjob\": \"2:2\"",
                                              "\"_parameters._isHard\": true"};
    // Each search begins where the previous member was found, so a member standing too early in
    // the text is not found and fails the test. This checks the order as well as the presence.
    size_t at = 0;
    for (const std::string& member : members) {
        const size_t found = text.find(member, at);
        ASSERT_NE(found, std::string::npos) << member << " in " << text;
        at = found;
    }
    // A second object is used so that its values can only have come from the stored text.
    Saved again;
    EXPECT_TRUE(again.readUp(WorldMapLayer::KEY_SAVED));
    EXPECT_TRUE(again._parameters._isHard);
    EXPECT_FALSE(again.hasGoodjobDrama({2, 2}));

    // This is valid JSON whose root has the wrong type. readUp reports false and also resets the
    // object: the hard setting and the 2:2 entry read a moment ago are both gone afterwards.
    UserPreferences::getInstance()->setStringForKey(WorldMapLayer::KEY_SAVED, "{\"NonvolatileParametersRoot\": 3}");
    EXPECT_FALSE(again.readUp(WorldMapLayer::KEY_SAVED));
    EXPECT_FALSE(again._parameters._isHard);
    EXPECT_TRUE(again.hasGoodjobDrama({2, 2}));
}

// In these cases select is the last flag that owes no unlock, or 0 when all of them owe one.
// Unlock and goodjob are the last flag owing that presentation and fall back on select when none
// does. Focus equals unlock throughout.
TEST(WorldMapFlagIndices, TheLastFlagsOwingAPresentationWin)
{
    const auto list = [](std::vector<std::pair<bool, bool>> owed) {
        WorldMapLayer::FlagResources resources;
        for (const auto& [unlock, goodjob] : owed) {
            WorldMapLayer::FlagResources::Datum datum;
            datum._hasUnlockDrama = unlock;
            datum._hasGoodjobDrama = goodjob;
            resources._datum.push_back(datum);
        }
        resources.computeIndices();
        return std::array{resources._selectIndex, resources._unlockIndex, resources._goodjobIndex,
                          resources._focusIndex};
    };
    // select, unlock, goodjob, focus
    EXPECT_EQ(list({{true, false}, {true, false}, {true, false}}), (std::array{0, 2, 0, 2}));
    // Flag 1 owes a stamp and flag 2 an unlock. The last flag without an unlock is 1, so select is
    // 1; goodjob is 1 by its own debt, and unlock and focus are 2.
    EXPECT_EQ(list({{false, false}, {false, true}, {true, false}}), (std::array{1, 2, 1, 2}));
    EXPECT_EQ(list({{false, false}, {false, false}}), (std::array{1, 1, 1, 1}));
    // An empty list also gives 0, although there is no flag 0, so the size has to be checked
    // before an index is used.
    EXPECT_EQ(list({}), (std::array{0, 0, 0, 0}));
}

// The second argument of getFragResources picks the list to build and the last one names the list
// on show; the two differ only in the hard case at the end.
TEST_F(WorldMapLayerTest, AFlagCountsTheStarsOfItsDifficultyAndOwesAStampWhenAllAreWon)
{
    AccountData* account = AccountData::getInstance();
    AreaSaveParam first;
    first.initForNewStageSetting(1);
    first.setFlagVisible(true, 1);
    first.setFlagVisible(true, 2);
    AreaSaveParam second;
    second.initForNewStageSetting(2);
    second.setFlagVisible(true, 1);
    account->setAreaParam({first, second});
    // Stage ids are the area times 100 plus the stage. 101 to 110 with three stars each make 30 of
    // 30 for area 1, while 201 alone leaves area 2 with one star and not cleared.
    std::vector<ResponseStageInfoList> records;
    for (int32_t id = 101; id <= 110; ++id)
        records.push_back({.m_stage_id = id, .star1 = 1, .star2 = 1, .star3 = 1, .clear_count = 1});
    records.push_back({.m_stage_id = 201, .star1 = 1, .clear_count = 1});
    account->setResponseStageInfo(records);

    Saved saved;
    WorldMapLayer::FlagResources normal;
    WorldMapLayer::getFragResources(normal, WorldMapLayer::LIST_NORMAL, saved, WorldMapLayer::LIST_NORMAL);
    ASSERT_EQ(normal._datum.size(), 2u);
    const auto& lane = normal._datum[0];
    EXPECT_EQ(lane._starCount, 30);
    EXPECT_EQ(lane._starMax, 30);
    EXPECT_TRUE(lane._hasGoodjobDrama);
    EXPECT_TRUE(lane._isCleared);
    EXPECT_TRUE(lane._hasBossIcon);
    EXPECT_EQ(lane._identifier, (Flag{1, 1}));
    const auto& stalls = normal._datum[1];
    EXPECT_EQ(stalls._starCount, 1);
    EXPECT_FALSE(stalls._hasGoodjobDrama);
    EXPECT_FALSE(stalls._isCleared);
    EXPECT_FALSE(stalls._hasBossIcon);
    EXPECT_TRUE(stalls._isNew);

    saved.doneGoodjobDrama({1, 1});
    saved.doneEntered({1, 1});
    // The same object is filled a second time, so the call has to replace the old entries. If it
    // appended, index 0 would still hold the flag that owes its stamp.
    WorldMapLayer::getFragResources(normal, WorldMapLayer::LIST_NORMAL, saved, WorldMapLayer::LIST_NORMAL);
    EXPECT_FALSE(normal._datum[0]._hasGoodjobDrama);
    EXPECT_FALSE(normal._datum[0]._isNew);

    WorldMapLayer::FlagResources hard;
    WorldMapLayer::getFragResources(hard, WorldMapLayer::LIST_HARD, saved, WorldMapLayer::LIST_NORMAL);
    // Area 2 shows only its normal flag and so is missing here. The 30 stars won on normal do not
    // count for the hard flag of area 1.
    ASSERT_EQ(hard._datum.size(), 1u);
    EXPECT_EQ(hard._datum[0]._starCount, 0);
    EXPECT_EQ(hard._datum[0]._identifier, (Flag{1, 2}));
    EXPECT_TRUE(hard._datum[0]._isCleared);  // told by the list on show
}

TEST_F(WorldMapLayerTest, TheFirstVisitPresentsEveryFlagOnceAndThenWaitsForTheFlagTap)
{
    joinTheMapPastTheTour({areaShowing(1, {1}), areaShowing(2, {1})});

    auto* map = create<WorldMapLayer>();
    ASSERT_TRUE(map->initWithIntent(nullptr, nullptr));
    show(map);  // as the scene manager does: built first, then shown
    ASSERT_TRUE(stepUntil([&] { return map->getStep() == WorldMapLayer::Step::Idle; }, 30));
    EXPECT_EQ(map->getCurrentFlags()._datum.size(), 2u);
    EXPECT_EQ(map->getSelectedIndex(), 1);  // the last flag that popped up

    // The locator walks to that flag and stops where its last step left it, within a slow step of the flag.
    stepSeconds(2);
    // The goal is the flag's position plus a fixed offset, with the sign turned round: a flag at
    // (0, 0) would put the locator at (-1141, 782).
    const Vec2 goal = Vec2() - (map->getCurrentFlags()._datum[1]._position + Vec2{1141, -782});
    // The dancer hangs two levels below the locator; a change in that nesting breaks this lookup.
    const Node* locator = map->getChara()->getParent()->getParent();
    const float left = locator->getPosition().distance(goal);
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 5);

    // The presentations were recorded; they reach the store when the scene is left.
    map->backButtonFunc();
    ASSERT_TRUE(stepUntil([&] { return map->getStep() == WorldMapLayer::Step::Left; }, 5));
    Saved saved;
    ASSERT_TRUE(saved.readUp(WorldMapLayer::KEY_SAVED));
    // False means that nothing is owed any more, for either area.
    EXPECT_FALSE(saved.hasUnlockDrama({1, 1}));
    EXPECT_FALSE(saved.hasUnlockDrama({2, 1}));
}

// The sets keep distinct frames and steps without order or repetition, so they prove which ones
// occurred, not how often or in what sequence.
TEST_F(WorldMapLayerTest, TheDancerOnTheLocatorChangesPoseWhileSheWaits)
{
    joinTheMapPastTheTour({areaShowing(1, {1})});

    auto* map = create<WorldMapLayer>();
    ASSERT_TRUE(map->initWithIntent(nullptr, nullptr));
    show(map);
    CharaSprite* dancer = map->getChara();
    ASSERT_NE(dancer, nullptr);
    ASSERT_NE(dancer->getCharaSprite(), nullptr);
    dancer->setFrameChangeRate(100);  // the flourish of her wait every time, not by chance

    // She hops in from her jump to her stance...
    std::set<const SpriteFrame*> hopping;
    std::set<CharaStep> steps;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The predicate doubles as a probe: it samples the frame and the step each time it is
            // asked, before it decides whether to stop.
            hopping.insert(dancer->getCharaSprite()->getFrame());
            steps.insert(map->getCharaStep());
            return map->getCharaStep() == CharaStep::Waiting;
        },
        30));
    EXPECT_GE(hopping.size(), 2u);
    // A step whose condition holds gives way in the same frame: she is called in on her first frame, and her wait
    // starts on the frame her hop ends. (Step 1 is seen before the first frame.)
    EXPECT_EQ(steps, (std::set{CharaStep::Hide, CharaStep::Enter, CharaStep::WaitEntrance, CharaStep::Waiting}));

    // ...and over two seconds of her wait, shows her stance and her flourish.
    std::set<const SpriteFrame*> waiting;
    // A fixed span is stepped, not a wait for a condition, because the claim is also that no third
    // frame turns up during it.
    for (int32_t frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        waiting.insert(dancer->getCharaSprite()->getFrame());
    }
    EXPECT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(waiting.contains(dancer->getSpriteFrameFromKeyname("wait_00")));
    EXPECT_TRUE(waiting.contains(dancer->getSpriteFrameFromKeyname("wait_01")));
}

TEST_F(WorldMapLayerTest, ADifficultyButtonPassesOverATouchWhileARequestWaits)
{
    joinTheMapPastTheTour({areaShowing(1, {1, 2})});

    auto* map = create<WorldMapLayer>();
    ASSERT_TRUE(map->initWithIntent(nullptr, nullptr));
    show(map);
    ASSERT_TRUE(stepUntil([&] { return map->getStep() == WorldMapLayer::Step::Idle; }, 30));
    // The tap on the normal button leaves the map on hard, so a button stands for the list on
    // show, not for the one it leads to.
    tap(map->find("//NormalButton/Button"));
    ASSERT_TRUE(map->isHard());
    map->backButtonFunc();  // waits for the idle step, after the lists have changed
    // The rest only means something while the request to leave is still waiting; had the map been
    // idle already, the touch would test nothing.
    ASSERT_NE(map->getStep(), WorldMapLayer::Step::Idle);

    Node* hard = map->find("//HardButton/Button");
    touchDown(hard->toScreen(hard->getContentSize().center()));
    stepFrames(5);
    EXPECT_FLOAT_EQ(hard->getParent()->getScale(), 1);  // not pressed
    touchUp(hard->toScreen(hard->getContentSize().center()));
    EXPECT_TRUE(map->isHard());
    // The ignored touch does not cancel the waiting request: the map still leaves.
    EXPECT_TRUE(stepUntil([&] { return map->getStep() == WorldMapLayer::Step::Left; }, 10));
}

}  // namespace
