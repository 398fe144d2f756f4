/*
 * Checks the event stores for ranked battles, descent events and live events against small tables
 * made for the purpose. A test writes its rows as JSON into the folder of its `MasterData`, lets
 * the store load that folder, and then queries the store. Several tables are deliberately out of
 * order, so a right answer cannot come from file order alone. What a query takes from outside its
 * arguments, such as the server time or `currentEventId`, is set by the test itself. The last test
 * needs no tables and reads a server response straight from text.
 */
#include "Column.h"
#include "base/app/SingletonSlot.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/master/records/StageRecords.h"
#include "engine/services/Clock.h"
#include "net/connection/HttpContext.h"
#include "support/MasterData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The bonus tables below name units as `FirstForm`, while the queries mostly ask for `SecondForm`.
// A hit therefore proves that 1001 is treated as the same unit as 1, not just compared by number.
constexpr int32_t FirstForm = 1, SecondForm = 1001, UnknownId = 999999;

class EventData : public testing::Test {
protected:
    // Writes the file and nothing more. The rows take effect when a store loads `master.folder()`,
    // so call this before `loadData`.
    template <class Record>
    void given(const std::string& table, const std::vector<Record>& rows)
    {
        master.write(table, json::write(rows));
    }

    void givenRankedTables()
    {
        // Class 2 sets no rank, and the first test expects rank 11 to reach it, so an unset rank
        // must not act as a limit.
        given<EndContentsClassData>("m_battle_class",
                                    {{.class_id = 3, .required_fan_lower = 100, .required_rank_lower = 10},
                                     {.class_id = 2, .required_fan_lower = 100},
                                     {.class_id = 1}});
        // One default record each: the tests look at none of the values, but the tables are not
        // left empty.
        given<EndContentsRewardData>("m_battle_reward", {{}});
        given<EndContentsRankingAchieveData>("m_battle_ranking_achieve", {{}});
        given<EndContentsClassAchieveData>("m_battle_class_achieve", {{}});
        given<EndContentsFanAchieveData>("m_battle_fan_achieve", {{}});
        // The later season comes first, so the season queries have to compare dates.
        given<EndContentsScheduleData>(
            "m_battle_schedule",
            {{.id = 2, .start_date_time = "2024/03/01 00:00:00", .end_date_time = "2024/03/31 23:59:59"},
             {.id = 1, .start_date_time = "2024/01/01 00:00:00", .end_date_time = "2024/01/31 23:59:59"}});
        // The unknown stage has to be left out of the stage list, which is expected to hold 102
        // alone.
        given<EndContentsStageData>("m_battle_stage", {{.stage_id = UnknownId}, {.stage_id = 102}});
        given<EndContentsEffectiveUnitData>("m_battle_effective_unit", {{.unit_id = FirstForm}});
    }

    support::MasterData master;
};

TEST_F(EventData, RankedClassesSeasonsAndBonuses)
{
    EndContentsData ranked;
    givenRankedTables();
    ASSERT_TRUE(ranked.loadData(master.folder()));
    // A smaller rank is better: with 100 fans, rank 10 still gets class 3 and rank 11 drops to
    // class 2. With 99 fans even rank 1 gets class 1.
    for (const auto [fan, rank, found] : {std::array{100, 10, 3}, {100, 11, 2}, {99, 1, 1}})
        EXPECT_EQ(ranked.getClassFromFunAndRank(fan, rank)->class_id, found);

    // The last second of season 1. It still belongs to the season; one second later there is no
    // current season, and season 1 has become the previous one.
    const int64_t end = ConstData::serverTimeToUnixTime("2024-01-31 23:59:59");
    const auto id = [](const EndContentsScheduleData* season) { return valueOf(season, &EndContentsScheduleData::id); };
    EXPECT_EQ(id(ranked.getCurrentEndContentsSchedule(end)), 1);
    EXPECT_EQ(id(ranked.getPreviousEndContentsSchedule(end)), -1);
    EXPECT_EQ(id(ranked.getCurrentEndContentsSchedule(end + 1)), -1);
    EXPECT_EQ(id(ranked.getPreviousEndContentsSchedule(end + 1)), 1);
    EXPECT_EQ(id(ranked.getNextEndContentsSchedule(end)), 2);
    // At time 0 both seasons lie ahead, and the nearer one must win although it is second in the
    // file.
    EXPECT_EQ(id(ranked.getNextEndContentsSchedule(0)), 1);

    EXPECT_THAT(column(ranked.getStageInfoListAll(), &StageInfo::stage_id), ElementsAre(102));
    EXPECT_EQ(ranked.getStageInfoFromStageID(101), nullptr);
    EXPECT_NE(ranked.getBonusUnitFromUBID(SecondForm), nullptr);
    EXPECT_EQ(ranked.getBonusUnitFromUBID(UnknownId), nullptr);

    // A new object is loaded here, so records from the first load cannot answer. The bonus row is
    // still on disk, yet it must not be found after the failed load.
    master.write("m_battle_stage", "[]");
    EndContentsData stopped;
    EXPECT_FALSE(stopped.loadData(master.folder()));
    EXPECT_EQ(stopped.getBonusUnitFromUBID(FirstForm), nullptr);
}

TEST_F(EventData, BattlePointsComeBackOneAtATime)
{
    const engine::ManualClock clock(0);
    SingletonSlot<HttpContext> connection;
    connection.emplace();
    EndContentsData ranked;
    givenRankedTables();
    // One point takes 10 minutes, or 600 seconds, and 5 points are full. From 2 points, the
    // missing 3 take 1800 seconds.
    master.patch("m_game_basic_info", {R"("battle_point_recover": 10, "battle_point_limit_num": 5)"}).load();
    ASSERT_TRUE(ranked.loadData(master.folder()));
    ranked.getBattlePointData() = {2, "2026-01-10 12:00:00"};
    const int64_t start = ConstData::serverTimeToUnixTime("2026-01-10 12:00:00");
    EXPECT_EQ(ranked.UpdateBattlePointRecoverBeginTime(), start + 1800);
    // After 1799 seconds two whole steps have passed, giving 2 + 2 = 4. After 9000 seconds, 2 + 15
    // is cut to 5; at -9000, 2 - 15 is raised to 0.
    for (const auto [seconds, points] :
         {std::array{-9000, 0}, {0, 2}, {599, 2}, {600, 3}, {1799, 4}, {1800, 5}, {9000, 5}}) {
        connection->setServerTime(start + seconds);
        EXPECT_EQ(ranked.CalculateCurrentBattlePoint(), points) << seconds;
    }

    // With a recovery time of 0 there is no step to divide by, and the answer is 0 rather than the
    // stored 2 or the full 5.
    master.patch("m_game_basic_info", {R"("battle_point_recover": 0)"}).load();
    ranked.loadData(master.folder());
    EXPECT_EQ(ranked.CalculateCurrentBattlePoint(), 0);
}

TEST_F(EventData, DescentQueriesGoByTheCurrentEvent)
{
    given<AdventUnitParamBonusInfo>("m_even_advent_unit_param_bonus", {{1, 12, FirstForm}, {2, 7, FirstForm}});
    given<AdventAchieveRewardInfo>("m_even_advent_subjugate_point_reward", {{1, 7, 300}, {2, 7, 100}, {3, 12, 200}});
    given<AdventEventMultiInfo>("m_advent_multi_info", {{1, 7, 101, 9101}});
    // The detail table is unreadable, yet the load must succeed. The balloon text at the end is
    // then empty.
    master.write("m_event_advent_detail", "broken");
    AdventEventData descent;
    ASSERT_TRUE(descent.loadData(master.folder()));
    // No current event is set yet, so the stage does not count as current, while a lookup with
    // event 0 still finds its row.
    EXPECT_FALSE(descent.existsMultiCurrentEvent(101));
    EXPECT_NE(descent.getAdventMultiInfoFromStageID(101, 0), nullptr);

    descent.currentEventId = 7;
    EXPECT_EQ(descent.getCurrentEventMultiStageId(101), 9101);
    // Event 0 stands for the current event 7 and gives row 2. Naming event 12 gives row 1 for the
    // same unit.
    EXPECT_EQ(descent.getBonusUnitFromUBID(SecondForm, 0)->id, 2);
    EXPECT_EQ(descent.getBonusUnitFromUBID(SecondForm, 12)->id, 1);
    EXPECT_EQ(descent.getBonusUnitFromUBID(UnknownId, 0), nullptr);
    // Sorted by the third value, 100 before 300. Reward 3 belongs to event 12, so it is not found
    // below.
    EXPECT_THAT(column(descent.getRewardInfoListFromCurrentEventID(), &AdventAchieveRewardInfo::id), ElementsAre(2, 1));
    EXPECT_EQ(descent.getRewardInfoFromRewardID(3), nullptr);
    EXPECT_EQ(descent.getHomeBalloonTextFromEventID(7), "");
}

TEST_F(EventData, LiveTablesLoadUpToTheFirstEmptyOne)
{
    given<LiveEventInfo>("m_live_event",
                         {{.id = 1, .event_id = 8, .stage_id = 101}, {.id = 2, .event_id = 7, .stage_id = 101}});
    given<LiveScoreAchieveRewardInfo>("m_live_event_achieve_reward", {{}});
    given<LiveRankingAchieveRewardInfo>("m_live_event_ranking_achieve_reward", {{1, 7, 0, 100}, {2, 7, 0, 1}});
    // The empty table that ends the load. The tables before it stay usable, while the unit bonuses
    // after it are not taken over, although their file has a row.
    given<LiveRewardGroupInfo>("m_live_event_reward", {});
    given<LiveUnitScoreBonusInfo>("m_live_unit_score_bonus", {{1, 7, FirstForm}});
    LiveEventData live;
    live.currentEventId = 7;
    EXPECT_FALSE(live.loadData(master.folder()));
    EXPECT_EQ(live.getEventInfoFromStageID(101)->id, 2);
    EXPECT_THAT(column(live.getRankRewardInfoListFromEventID(7), &LiveRankingAchieveRewardInfo::id), ElementsAre(2, 1));
    EXPECT_THAT(live.getUnitBonus(), IsEmpty());
}

TEST(LiveRankingRow, DoesNotKeepTheTeamOfTheRowItReplaces)
{
    const std::string members =
        R"("user_name": "a", "rank": 1, "score": 2, "degree": 3, "shard_id": "s", "u_user_id": 4)";
    ResponseLiveRankingData row;
    ASSERT_TRUE(json::read(R"({"m_unit_id": 5, "user_list": [{"m_unit_id": 5, "level": 9}], )" + members + "}", row));
    EXPECT_EQ(row.user_list.size(), 1U);
    // The same `row` is read again, now with an empty object for the list and no `m_unit_id`. Both
    // must be reset, or the second player would show the first one's team.
    ASSERT_TRUE(json::read(R"({"user_list": {}, )" + members + "}", row));
    EXPECT_THAT(row.user_list, IsEmpty());
    EXPECT_EQ(row.m_unit_id, 0);
}

}  // namespace
