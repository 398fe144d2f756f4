/*
 * Plays a live event's stages through server requests and checks the scores, rewards, records,
 * rankings and opening times that come of it. play() begins and ends a stage, and the server then
 * folds the score into the stage's best and the event's sum. The other helpers and answered() read
 * the answer in lastBody, which the next ask() replaces, so they have to follow the request they
 * are about. held() reads the stored state and may come in between.
 */
#include "RulesTest.h"

#include "data/json/Json.h"

#include <limits>

namespace {

// The keys given to held(), such as "live_score:901" and "live_best:9501", spell out this id and
// the stage ids as text, so a change here has to be made there too.
constexpr int32_t LIVE = 901;
// They open 0, 30 and 1,440 minutes after the start; the second costs two passes a play.
constexpr int32_t FIRST_STAGE = 9501, SECOND_STAGE = 9502, THIRD_STAGE = 9503;

/// The sample's live event, on the journeys' Saturday, with its eight rivals.
class LiveEvent : public RulesTest {
protected:
    LiveEvent() { logIn("veteran"); }

    // Answers the begin request's code if that is refused, and otherwise the end request's. The
    // code alone does not tell which of the two refused; held("battle") does, being 0 after a
    // refused first begin and the stage's id after a refused end.
    Code play(int32_t stageId, int64_t score, const std::string& turns = "2|3", const std::string& bonuses = "400|700")
    {
        // The passes have to be there before the begin request, which spends them. They are bought
        // on every play of this stage, even one that is then refused because the stage has not
        // opened, so the event itself must be on sale by then.
        if (stageId == SECOND_STAGE) {
            EXPECT_EQ(ask("buyLiveEventTicket", {{"event_id", std::to_string(LIVE)}, {"num", "2"}}), DONE);
        }
        const Code begun =
            ask("liveBeginStage",
                {{"m_stage_id", std::to_string(stageId)}, {"team_no", "1"}, {"event_id", std::to_string(LIVE)}});
        // No battle was started, so there is nothing to end, and the caller gets the refusal
        // unchanged.
        if (begun != DONE)
            return begun;
        return ask("liveEndStage", {{"m_stage_id", std::to_string(stageId)},
                                    {"result", "1"},
                                    {"team_no", "1"},
                                    {"fever_num", "0"},
                                    {"heart_inspiretion_num", "0"},
                                    {"turn", turns},
                                    {"score", std::to_string(score)},
                                    {"defeat_score", bonuses},
                                    {"encore_count", "1"}});
    }

    // Holds only what the last play reached, not what was reached before it. It has to be called
    // before rankOnServer(), whose request replaces the answer read here.
    std::vector<int32_t> reachedRewards()
    {
        std::vector<int32_t> ids;
        const json::Document body(lastBody);
        for (const json::Value reward : body.root()["high_score_bonus"].elements())
            ids.push_back(reward["m_live_event_achieve_reward_id"].as<int32_t>());
        return ids;
    }

    /// Each row as "shard:id rank score".
    std::vector<std::string> ranking(int32_t stageId, bool isTop)
    {
        // A stage id of 0 asks for the event as a whole. With is_top the list starts at the first
        // place; without it, it is centred on the player.
        EXPECT_EQ(ask("getLiveRanking", {{"event_id", std::to_string(LIVE)},
                                         {"m_stage_id", std::to_string(stageId)},
                                         {"is_top", isTop ? "1" : "0"}}),
                  DONE);
        std::vector<std::string> rows;
        const json::Document body(lastBody);
        // The shard is part of the row because a user id is not enough on its own: the rivals are
        // numbered from 1 in their own shard, and a player may have the same number in another.
        for (const json::Value row : body.root()["ranking_list"].elements())
            rows.push_back(row["shard_id"].as<std::string>() + ":" + std::to_string(row["u_user_id"].as<int32_t>()) +
                           " " + std::to_string(row["rank"].as<int32_t>()) + " " +
                           std::to_string(row["score"].as<int32_t>()));
        return rows;
    }

    // The player's shard and id as ranking() writes them. The id is read from the server, so the
    // expected rows do not depend on which number the login was given.
    std::string me() { return "s1:" + std::to_string(held("user_id")); }

    // Gives back only the code. After DONE, teamUnits() reads the units from the same answer, so
    // it has to be called before the next request.
    Code team(const std::string& shard, int32_t userId, int32_t stageId)
    {
        return ask("getLiveRankingTeamInfo", {{"target_user_id", std::to_string(userId)},
                                              {"target_shard_id", shard},
                                              {"event_id", std::to_string(LIVE)},
                                              {"m_stage_id", std::to_string(stageId)}});
    }

    std::vector<int32_t> teamUnits()
    {
        std::vector<int32_t> units;
        const json::Document body(lastBody);
        for (const json::Value unit : body.root()["live_user_team"].elements())
            units.push_back(unit["m_unit_id"].as<int32_t>());
        return units;
    }

    // Asks the server afresh instead of trusting the answer to the last play. A player without a
    // score in the event has rank 0, not the place behind the last rival.
    int32_t rankOnServer()
    {
        EXPECT_EQ(ask("getLiveUserData", {{"event_id", std::to_string(LIVE)}}), DONE);
        return answered<int32_t>("ranking");
    }
};

}  // namespace

TEST_F(LiveEvent, ANewBestAddsItsGainToTheEventAndSendsEachRewardReachedOnce)
{
    EXPECT_EQ(rankOnServer(), 0);
    // The account may hold presents already, so only the difference from this count is checked.
    const int32_t presents = held("presents");
    ASSERT_EQ(play(FIRST_STAGE, 100000), DONE);
    EXPECT_THAT(reachedRewards(), testing::ElementsAre(9021, 9022));  // at 1,000 and 60,000
    EXPECT_EQ(answered<int32_t>("ranking"), 5);                       // behind four rivals' sums
    EXPECT_EQ(answered<int32_t>("total_score"), 100000);
    EXPECT_EQ(held("live_score:901"), 100000);
    EXPECT_EQ(held("live_best:9501"), 100000);
    EXPECT_EQ(held("live_rewards:901"), 2);
    EXPECT_EQ(held("presents"), presents + 2);
    EXPECT_EQ(rankOnServer(), 5);

    // Below the best: nothing changes, and nothing more is sent.
    ASSERT_EQ(play(FIRST_STAGE, 50000), DONE);
    EXPECT_THAT(reachedRewards(), testing::IsEmpty());
    EXPECT_EQ(answered<int32_t>("ranking"), 5);
    EXPECT_EQ(held("live_score:901"), 100000);
    EXPECT_EQ(held("presents"), presents + 2);

    // A better best adds only what it gains; a second stage adds its own best.
    ASSERT_EQ(play(FIRST_STAGE, 160000), DONE);
    EXPECT_THAT(reachedRewards(), testing::ElementsAre(9023));  // at 150,000
    // The first 100,000 plus the gain of 60,000. Adding the whole score again would make 260,000.
    EXPECT_EQ(held("live_score:901"), 160000);
    ASSERT_EQ(play(SECOND_STAGE, 20000, "4"), DONE);
    EXPECT_THAT(reachedRewards(), testing::IsEmpty());
    // 160,000 from the first stage and 20,000 from the second, which had no best before and so
    // counts in full.
    EXPECT_EQ(held("live_score:901"), 180000);
    EXPECT_EQ(answered<int32_t>("ranking"), 4);
    EXPECT_EQ(held("live_rewards:901"), 3);

    // The log gathers the rewards of all plays so far, where the answer to a play names only its
    // own.
    ASSERT_EQ(ask("getLiveSocreBonusList", {{"event_id", std::to_string(LIVE)}}), DONE);
    const json::Document log(lastBody);
    std::vector<int32_t> received;
    for (const json::Value entry : log.root()["bonus_log"].elements())
        received.push_back(entry["id"].as<int32_t>());
    EXPECT_THAT(received, testing::ElementsAre(9021, 9022, 9023));
}

TEST_F(LiveEvent, AScoreAboveWhatTheStageCanGiveIsRefusedWithNothingChanged)
{
    const int32_t presents = held("presents");
    // The largest 64-bit number becomes -1 when cut to 32 bits and would then pass under an upper
    // limit, so the check has to see the full width. The other value is one above the limit.
    for (const int64_t forged : {std::numeric_limits<int64_t>::max(), int64_t{1000001}}) {
        EXPECT_EQ(play(FIRST_STAGE, forged), Code::BadArgument) << forged;
        EXPECT_EQ(held("battle"), FIRST_STAGE);  // still running: the end did not happen
        EXPECT_EQ(held("clears:9501"), 0);
        EXPECT_EQ(held("live_best:9501"), 0);
        EXPECT_EQ(held("live_score:901"), 0);
        EXPECT_EQ(held("live_rewards:901"), 0);
        EXPECT_EQ(held("presents"), presents);
        EXPECT_EQ(rankOnServer(), 0);
    }
    // The stage's table gives its first stage a million at most.
    ASSERT_EQ(play(FIRST_STAGE, 1000000), DONE);
    EXPECT_EQ(held("live_best:9501"), 1000000);
    EXPECT_EQ(held("clears:9501"), 1);
}

TEST_F(LiveEvent, TheRecordKeepsTheTurnsBonusesAndTeamOfTheBest)
{
    // A stage without a score is answered with an empty list, not refused.
    ASSERT_EQ(ask("getLiveRecord", {{"event_id", std::to_string(LIVE)}, {"m_stage_id", std::to_string(FIRST_STAGE)}}),
              DONE);
    EXPECT_EQ(json::Document(lastBody).root()["live_record"].elements().size(), 0u);

    ASSERT_EQ(play(FIRST_STAGE, 90000, "3|5", "500|900"), DONE);
    // The turns and bonuses differ from the first play's, so a record overwritten by the lower
    // score would show below.
    ASSERT_EQ(play(FIRST_STAGE, 80000, "1|1", "9|9"), DONE);  // not a best: the record stays
    ASSERT_EQ(ask("getLiveRecord", {{"event_id", std::to_string(LIVE)}, {"m_stage_id", std::to_string(FIRST_STAGE)}}),
              DONE);
    const json::Document body(lastBody);
    const json::Value record = body.root()["live_record"].elements().at(0);
    EXPECT_EQ(record["high_score"].as<int32_t>(), 90000);
    // The lists are sent with bars and told with commas: "3|5" comes back as "3,5".
    EXPECT_EQ(record["clear_turn"].as<std::string>(), "3,5");
    EXPECT_EQ(record["defeat_score"].as<std::string>(), "500,900");
    EXPECT_EQ(record["unit_data"].elements().size(), 4u);
    EXPECT_GT(record["unit_data"].elements().at(0)["level"].as<int32_t>(), 0);
}

TEST_F(LiveEvent, RankingsListRivalsBesideThePlayerAndTheirTeams)
{
    ASSERT_EQ(play(FIRST_STAGE, 130000), DONE);
    // 130,000 falls between 160,400 and 120,900, so the player takes third place and each rival
    // from the third on moves down by one.
    EXPECT_THAT(ranking(FIRST_STAGE, true),
                testing::ElementsAre("rivals:1 1 182000", "rivals:2 2 160400", me() + " 3 130000", "rivals:3 4 120900",
                                     "rivals:4 5 98000", "rivals:5 6 64000", "rivals:6 7 41000", "rivals:7 8 22000",
                                     "rivals:8 9 9000"));
    // The whole event ranks the sums; the rows around the player reach ten places each way.
    EXPECT_EQ(ranking(0, false).at(4), me() + " 5 130000");
    // Nobody has scored on this stage, neither rival nor player, and the request still succeeds.
    EXPECT_THAT(ranking(THIRD_STAGE, true), testing::IsEmpty());

    ASSERT_EQ(team("rivals", 2, FIRST_STAGE), DONE);
    EXPECT_THAT(teamUnits(), testing::ElementsAre(9, 10, 11, 12));
    ASSERT_EQ(team("s1", held("user_id"), FIRST_STAGE), DONE);
    EXPECT_EQ(teamUnits().size(), 4u);
    // A stage of the event without a score by that user is NotAvailable, for the player as for an
    // unknown rival, while a stage outside the event is BadArgument.
    EXPECT_EQ(team("s1", held("user_id"), SECOND_STAGE), Code::NotAvailable);  // no score there
    EXPECT_EQ(team("rivals", 99, FIRST_STAGE), Code::NotAvailable);
    EXPECT_EQ(team("rivals", 1, 101), Code::BadArgument);  // not the event's stage
}

TEST_F(LiveEvent, OnlyTheEventsOwnStagesBeginAndEachOnlyOnceItHasOpened)
{
    // tm_year counts from 1900 and a month left out is January, so this is 3 January 2026 at
    // 05:20. The event started at 05:00: the first stage is open, and the second is ten minutes
    // away.
    clock.setDate(engine::Clock::fromLocal({.tm_min = 20, .tm_hour = 5, .tm_mday = 3, .tm_year = 126}));
    EXPECT_EQ(play(101, 1000), Code::BadArgument);
    EXPECT_EQ(held("battle"), 0);
    EXPECT_EQ(play(SECOND_STAGE, 1000), Code::NotAvailable);  // it opens at 05:30
    EXPECT_EQ(play(FIRST_STAGE, 1000), DONE);
    // Exactly the opening minute, which already counts as open.
    clock.setDate(engine::Clock::fromLocal({.tm_min = 30, .tm_hour = 5, .tm_mday = 3, .tm_year = 126}));
    EXPECT_EQ(play(SECOND_STAGE, 1000), DONE);
    // The third stage opens 1,440 minutes after the start, on 4 January at 05:00, so it has been
    // open for days.
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_year = 126}));
    EXPECT_EQ(play(THIRD_STAGE, 1000), DONE);
    EXPECT_EQ(ask("getLiveRanking", {{"event_id", "903"}, {"m_stage_id", "0"}, {"is_top", "1"}}), Code::BadArgument);
}
