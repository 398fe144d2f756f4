/*
 * Checks how the mission screen turns the account's mission records into lists to show, names them
 * from the master tables and adds up the rewards that can be collected. A test puts missions into
 * the account, then calls prepareToAccessToMissionData, which fills the daily, master and event
 * lists. The entries do not hold the record itself but a kind and an index, through which they
 * read the account again, so later changes to the account show through. The row pool and the
 * scenes that challenges lead to are checked separately.
 */
#include "chrome/MenuScenes.h"
#include "data/account/AccountData.h"
#include "screens/mission/MissionLayer.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::UnorderedElementsAre;

namespace {

// Object types of the rewards stacked further below.
constexpr int32_t CHIPS = 4, DISKS = 3, ITEM = 5;

class MissionSources : public support::GameTest {
protected:
    // A mission waits to be collected when it is cleared and not yet received. The progress is
    // made to agree with that: 3 of 3 when cleared, otherwise 1 of 3.
    static MissionData mission(int32_t id, int32_t order, bool cleared, bool received,
                               std::vector<MissionRewardData> rewards = {})
    {
        MissionData data;
        data.mission_id = id;
        data.display_order = order;
        data.is_cleared = cleared;
        data.is_received = received;
        data.part = cleared ? 3 : 1;
        data.whole = 3;
        data.rewards = std::move(rewards);
        return data;
    }

    // Replaces the whole list of this kind. It has to come before prepareToAccessToMissionData,
    // which builds its entries from what the account holds then.
    static void hold(eMissionKind kind, std::vector<MissionData> missions)
    {
        AccountData::getInstance()->getMissionList(kind).missions = std::move(missions);
    }

    static std::vector<int32_t> ids(const MissionLayer::MissionDataSources::List& list)
    {
        std::vector<int32_t> found;
        for (const auto& source : list)
            found.push_back(source.missionId);
        return found;
    }
};

// Waiting missions lead, then the display order decides within each group, and received ones are
// dropped. The event list merges two kinds under the same rule: 902 and 911 are waiting, with
// orders 1 and 2, and so precede 912 although its order is 0.
TEST_F(MissionSources, ListWhatIsWaitingFirstAndNothingReceived)
{
    hold(eMissionKind::Daily, {mission(3, 3, false, false), mission(1, 1, true, true), mission(2, 2, false, false),
                               mission(4, 4, true, false)});
    hold(eMissionKind::Master, {});
    hold(eMissionKind::EventDaily, {mission(901, 5, false, false), mission(902, 1, true, false)});
    hold(eMissionKind::EventMaster, {mission(911, 2, true, false), mission(912, 0, false, false)});
    MissionLayer::MissionDataSources sources;
    sources.prepareToAccessToMissionData();

    EXPECT_THAT(ids(sources.daily), ElementsAre(4, 2, 3));
    EXPECT_TRUE(sources.master.empty());
    EXPECT_THAT(ids(sources.event), ElementsAre(902, 911, 912, 901));
    EXPECT_EQ(MissionLayer::MissionDataSources::getReceivableCount(sources.daily), 1);
    EXPECT_EQ(MissionLayer::MissionDataSources::getReceivableCount(sources.event), 2);

    // The record is the account's, read through the source each time.
    const auto& first = sources.daily.front();
    // The index is the place in the account's list, where mission 4 stands last, and not the place
    // in the sorted list, where it comes first.
    EXPECT_EQ(first.index, 3);
    AccountData::getInstance()->getMissionList(eMissionKind::Daily).missions[3].is_received = 1;
    EXPECT_FALSE(first.isReceivable());
    // With the list emptied the index points past its end, and the lookup gives null instead of
    // reading there. An unknown kind does the same.
    AccountData::getInstance()->getMissionList(eMissionKind::Daily).missions.clear();
    EXPECT_EQ(first.getMissionData(), nullptr);
    EXPECT_EQ(MissionLayer::MissionDataSources::MissionDataSource{.kind = 5}.getMissionData(), nullptr);
}

// The lookups answer through their last two parameters, the name and the series.
TEST_F(MissionSources, NameMissionsFromTheMasterTablesAndLeaveUnknownOnesBlank)
{
    std::string name;
    int32_t series = 0;
    getMissionInfoFromDailyMissionInfo(1, name, series);
    EXPECT_EQ(std::pair(name, series), std::pair(std::string("Clear a stage"), 1));
    getMissionInfoFromMasterMissionInfo(12, name, series);
    EXPECT_EQ(std::pair(name, series), std::pair(std::string("Earn 30 stars"), 2));
    getMissionInfoFromEventDailyMissionInfo(901, name, series);
    EXPECT_EQ(series, 901);
    getMissionInfoFromEventMasterMissionInfo(911, name, series);
    EXPECT_EQ(std::pair(name, series), std::pair(std::string("Come to Lantern Week"), 901));

    // An unknown id leaves both outputs as they were, so a caller has to give them sensible values
    // beforehand.
    name = "kept";
    series = 7;
    getMissionInfoFromMasterMissionInfo(99'999, name, series);
    EXPECT_EQ(std::pair(name, series), std::pair(std::string("kept"), 7));

    // A mission that the tables do not know is still listed and can be collected; it merely has an
    // empty name and series 0.
    hold(eMissionKind::Daily, {mission(99'999, 1, true, false)});
    MissionLayer::MissionDataSources sources;
    sources.prepareToAccessToMissionData();
    ASSERT_EQ(sources.daily.size(), 1u);
    EXPECT_EQ(std::pair(sources.daily[0].name, sources.daily[0].seriesId), std::pair(std::string(), 0));
}

// Missions 1, 2 and 4 are waiting, so chips come to 300 + 1000 = 1300, without the 50 of the
// uncleared mission 3, and the item with id 5 to 1 + 2 = 3. The order of the result is left open.
TEST_F(MissionSources, StackEqualRewardsOfWhatIsWaiting)
{
    hold(eMissionKind::Master, {mission(1, 1, true, false, {{"Chips", CHIPS, 0, 300}, {"Ramune", ITEM, 5, 1}}),
                                mission(2, 2, true, false, {{"Chips", CHIPS, 0, 1000}, {"Disks", DISKS, 0, 5}}),
                                mission(3, 3, false, false, {{"Chips", CHIPS, 0, 50}}),
                                mission(4, 4, true, false, {{"Ramune", ITEM, 5, 2}})});
    MissionLayer::MissionDataSources sources;
    sources.prepareToAccessToMissionData();
    EXPECT_THAT(MissionLayer::MissionDataSources::gatherRewards(sources.master),
                UnorderedElementsAre(FieldsAre("Chips", CHIPS, 0, 1300), FieldsAre("Disks", DISKS, 0, 5),
                                     FieldsAre("Ramune", ITEM, 5, 3)));
}

// A row enters the pool by add, which counts it as in use, and becomes available by push. An empty
// pool gives null, which tells the caller to create a new row.
TEST(MissionRows, AreTakenBackFromThePoolLastInFirstOut)
{
    Ref<Node> first = Node::create(), second = Node::create(), stranger = Node::create();
    MissionLayer::PooledItems pool;
    EXPECT_EQ(pool.pop(), nullptr);
    pool.add(first);
    pool.add(second);
    EXPECT_EQ(pool.pop(), nullptr) << "new rows are in use";
    // Only nodes that were added before may be returned, so pushing a stranger has no effect.
    pool.push(stranger);
    EXPECT_EQ(pool.pop(), nullptr) << "a node the pool never saw is not taken";
    pool.push(first);
    pool.push(second);
    EXPECT_EQ(pool.pop(), second.get());
    EXPECT_EQ(pool.pop(), first.get());
    EXPECT_EQ(pool.pop(), nullptr);
}

TEST_F(MissionSources, LeadChallengesOnlyToScreensThatAreOpenAndBuilt)
{
    EXPECT_EQ(getMissionChallengeScene(1), SCENE_WORLD_MAP);
    // The expected scene depends on whether the gacha scene is built, so the check holds in either
    // case.
    EXPECT_EQ(getMissionChallengeScene(5), MenuScenes::isMissing(SCENE_GACHA) ? SCENE_NONE : SCENE_GACHA);
    // Zero, a negative number and a type beyond the known ones all lead nowhere.
    for (const int32_t closed : {0, 8, -1})
        EXPECT_EQ(getMissionChallengeScene(closed), SCENE_NONE) << closed;
}

}  // namespace
