/*
 * Plays event battles through the commands a device sends, and checks both the code that comes
 * back and what is left in the account. The base fixture sets the clock inside the live and
 * descent events; the Saturday one moves it to a day when the descent and the high-rate stages are
 * open. A test logs in a sample account, begins a stage and ends it, then looks at stamina, keys,
 * points, presents or deeds. Begin and end are separate requests joined by the battle the server
 * keeps open between them, so an end succeeds only after a begin of its own kind.
 */
#include "RulesTest.h"

namespace {

// The two events are of different kinds and the begin commands tell them apart: liveBeginStage
// takes 901 and refuses 903, beginEventAdventStage does the reverse.
constexpr int32_t LIVE = 901;
constexpr int32_t ADVENT = 903;
constexpr int32_t STAGE = 9001;       // the descent's first stage
constexpr int32_t LIVE_STAGE = 9501;  // the live event's first stage

/// During the sample's live and descent events.
class EventBattle : public RulesTest {
protected:
    EventBattle()
    {
        // Months count from 0 and years from 1900, so month 1 of year 126 is February 2026.
        clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_mon = 1, .tm_year = 126}));
    }

    // Sends the begin alone, so the battle stays open and the test chooses how it ends. The event
    // id is passed on unchecked, which lets a test name an event of the wrong kind or one that
    // does not exist.
    Code beginIn(const std::string& command, int32_t eventId, int32_t stageId = STAGE)
    {
        return ask(command, {{"m_stage_id", std::to_string(stageId)},
                             {"team_no", "1"},
                             {"event_id", std::to_string(eventId)},
                             {"opponent_no", "0"}});
    }

    // Sends the end alone, with 1 for a win and 0 for a loss. It does not look whether a battle is
    // open, so tests can use it to end with the wrong command, twice, or after giving up.
    Code endWith(const std::string& command, int32_t result, int32_t stageId = STAGE)
    {
        return ask(command, {{"m_stage_id", std::to_string(stageId)},
                             {"result", std::to_string(result)},
                             {"team_no", "1"},
                             {"fever_num", "0"},
                             {"heart_inspiretion_num", "0"},
                             {"turn", "3"}});
    }
};

/// On the journeys' Saturday, when the descent event, the treasure hunt and the Saturday jam run.
class SaturdayBattle : public EventBattle {
protected:
    // Runs after the base constructor, so the February day set there is replaced by a January one.
    SaturdayBattle() { onDay(10); }

    // The month is left out and so is 0, January: day 10 is a Saturday, 12 a Monday and 25 a
    // Sunday. A test may call this again in mid-session to change the day without a new login.
    void onDay(int day) { clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = day, .tm_year = 126})); }

    // Begins and ends a stage in one go. The kind "descent" picks the event commands, any other
    // text the high-rate ones. The code returned is the begin's if that was refused and otherwise
    // the end's.
    Code play(const std::string& kind, int32_t stageId, bool win)
    {
        const std::string stage = std::to_string(stageId);
        const Code begun = ask(kind == "descent" ? "beginEventAdventStage" : "beginHighlyEffectiveStage",
                               {{"m_stage_id", stage}, {"team_no", "1"}, {"event_id", std::to_string(ADVENT)}});
        // No battle was opened, so sending the end now would replace the reason for the refusal
        // with a code of its own.
        if (begun != DONE)
            return begun;
        return ask(kind == "descent" ? "endEventAdventStage" : "endHighlyEffectiveStage",
                   {{"m_stage_id", stage},
                    {"result", win ? "1" : "0"},
                    {"team_no", "1"},
                    {"fever_num", "0"},
                    {"heart_inspiretion_num", "0"},
                    {"turn", "3"}});
    }

    // Reads the last answer, so it must be called before another request replaces it. Rewards that
    // share a threshold repeat it: two at 100 points and four at 300 give six entries.
    std::vector<int32_t> rewardedPoints()
    {
        std::vector<int32_t> points;
        // Kept in a variable so that the parsed answer outlives the loop that walks through it.
        const json::Document answer(lastBody);
        for (const json::Value reward : answer.root()["subjugate_reward"].elements())
            points.push_back(reward.get<int32_t>("need_point"));
        return points;
    }
};

TEST_F(SaturdayBattle, JoiningADescentReportsThePointsAndTheBonusDancers)
{
    logIn("veteran");
    // The live event is refused as a wrong argument, not as a closed event, because only descents
    // are joined this way.
    EXPECT_EQ(ask("getEventAdventJoinUserState", {{"event_id", std::to_string(LIVE)}}), Code::BadArgument);
    ASSERT_EQ(ask("getEventAdventJoinUserState", {{"event_id", std::to_string(ADVENT)}}), DONE);
    EXPECT_EQ(answered<int32_t>("get_subjugate_point"), 0);
    EXPECT_EQ(json::Document(lastBody).root()["bonus_up_param"].elements().size(), 1U);
}

TEST_F(SaturdayBattle, ADescentStageCountsItsPointsAndSendsEachRewardReachedOnce)
{
    logIn("veteran");
    const int32_t presents = held("presents");
    EXPECT_EQ(play("descent", 101, true), Code::BadArgument);  // a map stage is not the event's
    ASSERT_EQ(play("descent", 9001, true), DONE);
    EXPECT_EQ(answered<int32_t>("get_point"), 350);
    EXPECT_EQ(answered<int32_t>("subjugate_point"), 350);
    EXPECT_THAT(rewardedPoints(), testing::ElementsAre(100, 100, 300, 300, 300, 300));
    EXPECT_EQ(held("presents"), presents + 6);

    // The same end once more, as after a lost answer, pays nothing again.
    const std::string firstAnswer = lastBody;
    EXPECT_EQ(ask("endEventAdventStage", {{"m_stage_id", "9001"},
                                          {"result", "1"},
                                          {"team_no", "1"},
                                          {"fever_num", "0"},
                                          {"heart_inspiretion_num", "0"},
                                          {"turn", "3"}}),
              DONE);
    // The whole text must match, so the points are not counted again: a second count would report
    // 700 instead of 350.
    EXPECT_EQ(lastBody, firstAnswer);
    EXPECT_EQ(held("presents"), presents + 6);

    // A lost stage earns its smaller share, and no reward is sent twice.
    ASSERT_EQ(play("descent", 9002, false), DONE);
    EXPECT_EQ(answered<int32_t>("get_point"), 60);
    EXPECT_THAT(rewardedPoints(), testing::IsEmpty());
    // 350 for the win and 60 for the loss make 410. The rewards stay at 6, since the thresholds up
    // to 410 were paid with the first stage.
    EXPECT_EQ(serverValue("descent_points:903"), "410");
    EXPECT_EQ(serverValue("descent_rewards:903"), "6");
    ASSERT_EQ(ask("getEventAdventJoinUserState", {{"event_id", std::to_string(ADVENT)}}), DONE);
    EXPECT_EQ(answered<int32_t>("get_subjugate_point"), 410);
}

TEST_F(SaturdayBattle, OnlyAWonStageOfAnEventCountsAsAClearedEventStage)
{
    logIn("veteran");
    using server::Deed;
    // The loss comes first, while the count is still 0, so the 1 seen later can only come from the
    // win.
    ASSERT_EQ(play("descent", 9001, false), DONE);
    EXPECT_EQ(deedsDone(Deed::ClearEventStage), 0);
    ASSERT_EQ(play("descent", 9001, true), DONE);
    // The second argument narrows the count to one event here, and to one stage for ClearStage
    // below.
    EXPECT_EQ(deedsDone(Deed::ClearEventStage, ADVENT), 1);
    EXPECT_EQ(deedsDone(Deed::ClearEventStage, LIVE), 0);
    // The treasure hunt belongs to no event: a clear of a stage, not of an event's.
    ASSERT_EQ(play("hirate", 9101, true), DONE);
    EXPECT_EQ(deedsDone(Deed::ClearEventStage), 1);
    EXPECT_EQ(deedsDone(Deed::ClearStage, 9101), 1);
}

TEST_F(SaturdayBattle, ADescentStageOpensOnceItsUnlockStageIsClearedAloneOrTogether)
{
    logIn("veteran");
    EXPECT_EQ(play("descent", 9002, true), Code::NotAvailable);  // after the herald, who is not beaten yet
    // The herald beaten only in a room (its co-op form 9011) opens the guard, as the descent screen lists it.
    onServer([](server::Context& c) {
        // Records a clear of 9011 alone. 9001 stays without one, so nothing but the co-op clear
        // can have opened 9002.
        c.db.run("INSERT INTO stage_records (user_id, m_stage_id, clear_count) VALUES (?, 9011, 1)", c.userId);
    });
    ASSERT_EQ(play("descent", 9002, true), DONE);
    EXPECT_EQ(play("descent", 9003, true), DONE);  // and the guard beaten alone opens the king
}

TEST_F(EventBattle, ADescentIsJoinedOnlyOnceItHasBegun)
{
    // Month 0 is January, so this is eight days before the Saturday on which the other tests join
    // the same descent.
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 2, .tm_mon = 0, .tm_year = 126}));
    logIn("veteran");
    EXPECT_EQ(ask("getEventAdventJoinUserState", {{"event_id", std::to_string(ADVENT)}}), Code::NotAvailable);
    EXPECT_EQ(serverValue("descent_points:903"), "0");
}

TEST_F(SaturdayBattle, AHighRateStageCostsItsKeysOnTheDaysItIsOpen)
{
    logIn("veteran");
    const int32_t keys = held("item:3");
    const int32_t stamina = held("stamina");
    EXPECT_EQ(play("hirate", 101, true), Code::BadArgument);    // not a high-rate stage
    EXPECT_EQ(play("hirate", 9103, true), Code::NotAvailable);  // opened by the hard hunt
    ASSERT_EQ(play("hirate", 9102, true), DONE);
    // 9102 takes 2 keys and 9103 later 3 more, hence 5 in the end. An exact 2 here also shows that
    // the two refused stages before it took nothing.
    EXPECT_EQ(held("item:3"), keys - 2);
    EXPECT_EQ(held("stamina"), stamina);
    EXPECT_EQ(serverValue("clears:9102"), "1");
    ASSERT_EQ(play("hirate", 9103, true), DONE);
    EXPECT_EQ(held("item:3"), keys - 5);

    // The Saturday jam costs stamina, and is closed on Monday.
    ASSERT_EQ(play("hirate", 9111, true), DONE);
    EXPECT_LT(held("stamina"), stamina);
    // On Monday the jam's 9111 is closed while the hunt's 9101 goes on; by day 25 the hunt is
    // closed as well.
    onDay(12);
    EXPECT_EQ(play("hirate", 9111, true), Code::NotAvailable);
    EXPECT_EQ(play("hirate", 9101, true), DONE);
    onDay(25);
    EXPECT_EQ(play("hirate", 9101, true), Code::NotAvailable);
}

TEST_F(SaturdayBattle, KeysThatAreShortRefuseTheStageAndChargeNothing)
{
    logIn("penniless");
    const int32_t keys = held("item:3");
    // Charges exactly what the account holds, which leaves 0 keys whatever the sample started
    // with.
    onServer([&](server::Context& c) { server::assets::charge(c, {ServerObjectType_Item, 3, keys}); });
    EXPECT_EQ(play("hirate", 9101, true), Code::CannotAfford);
    EXPECT_EQ(held("item:3"), 0);
}

TEST_F(EventBattle, EachEventBeginsOnlyItsOwnRunningEvent)
{
    logIn("veteran");
    EXPECT_EQ(beginIn("liveBeginStage", ADVENT), Code::BadArgument);
    EXPECT_EQ(beginIn("beginEventAdventStage", LIVE), Code::BadArgument);
    // An unknown event gets the same code as one of the wrong kind.
    EXPECT_EQ(beginIn("beginEventAdventStage", 12345), Code::BadArgument);
    const int32_t stamina = held("stamina");
    ASSERT_EQ(beginIn("beginEventAdventStage", ADVENT), DONE);
    // Stamina is taken at the begin, before an end is sent.
    EXPECT_LT(held("stamina"), stamina);
}

TEST_F(EventBattle, OnlyAnEndOfTheSameKindClosesTheBattle)
{
    logIn("veteran");
    EXPECT_EQ(beginIn("liveBeginStage", LIVE), Code::BadArgument);  // a descent's stage
    ASSERT_EQ(beginIn("liveBeginStage", LIVE, LIVE_STAGE), DONE);
    // Both wrong ends must leave the battle open, or the right one after them could not succeed.
    EXPECT_EQ(endWith("endEventAdventStage", 1, LIVE_STAGE), Code::BadArgument);
    EXPECT_EQ(endWith("endStage", 1, LIVE_STAGE), Code::BadArgument);
    ASSERT_EQ(endWith("liveEndStage", 1, LIVE_STAGE), DONE);
    EXPECT_EQ(answered<int32_t>("event_id"), LIVE);
    // A device that went back into the battle after an end whose answer it lost hears the first answer again.
    const std::string firstAnswer = lastBody;
    EXPECT_EQ(endWith("liveEndStage", 1, LIVE_STAGE), DONE);
    EXPECT_EQ(lastBody, firstAnswer);
    // Only the command that closed the battle hears its answer again. Another kind now finds no
    // battle and gets NotAvailable, where it got BadArgument while the battle was open.
    EXPECT_EQ(endWith("endEventAdventStage", 1, LIVE_STAGE), Code::NotAvailable);
}

TEST_F(EventBattle, ADescentContinuesAtItsPriceAndGivesUpByItsOwnCommand)
{
    logIn("veteran");
    ASSERT_EQ(beginIn("beginEventAdventStage", ADVENT), DONE);
    ASSERT_EQ(ask("eventAdventStageContinue", {{"m_stage_id", std::to_string(STAGE)}}), DONE);
    ASSERT_EQ(ask("eventAdventStageGiveUp", {{"m_stage_id", std::to_string(STAGE)}}), DONE);
    EXPECT_TRUE(answered<bool>("result"));
    // Giving up has closed the battle, so even a won end finds nothing to close.
    EXPECT_EQ(endWith("endEventAdventStage", 1), Code::NotAvailable);
}

TEST_F(EventBattle, AfterTheEventItsBattlesAreClosed)
{
    // Month 3 is April. Event and stage fit each other, so the refusal below speaks of the time
    // and not of the arguments.
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_mon = 3, .tm_year = 126}));
    logIn("veteran");
    EXPECT_EQ(beginIn("liveBeginStage", LIVE, LIVE_STAGE), Code::NotAvailable);
}

}  // namespace
