#include "RulesTest.h"

namespace {

constexpr int32_t kLive = 901;
constexpr int32_t kAdvent = 903;
constexpr int32_t kStage = 101;

/// During the sample's live and descent events.
class EventBattle : public RulesTest {
protected:
    EventBattle()
    {
        clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_mon = 1, .tm_year = 126}));
    }

    Code beginIn(const std::string& command, int32_t eventId)
    {
        return ask(command, {{"m_stage_id", std::to_string(kStage)},
                             {"team_no", "1"},
                             {"event_id", std::to_string(eventId)},
                             {"opponent_no", "0"}});
    }

    Code endWith(const std::string& command, int32_t result)
    {
        return ask(command, {{"m_stage_id", std::to_string(kStage)},
                             {"result", std::to_string(result)},
                             {"team_no", "1"},
                             {"fever_num", "0"},
                             {"heart_inspiretion_num", "0"},
                             {"turn", "3"}});
    }
};

TEST_F(EventBattle, EachEventBeginsOnlyItsOwnRunningEvent)
{
    logIn("veteran");
    EXPECT_EQ(beginIn("liveBeginStage", kAdvent), Code::BadArgument);
    EXPECT_EQ(beginIn("beginEventAdventStage", kLive), Code::BadArgument);
    EXPECT_EQ(beginIn("beginEventAdventStage", 12345), Code::BadArgument);
    const int32_t stamina = held("stamina");
    ASSERT_EQ(beginIn("beginEventAdventStage", kAdvent), kDone);
    EXPECT_LT(held("stamina"), stamina);
}

TEST_F(EventBattle, OnlyAnEndOfTheSameKindClosesTheBattle)
{
    logIn("veteran");
    ASSERT_EQ(beginIn("liveBeginStage", kLive), kDone);
    EXPECT_EQ(endWith("endEventAdventStage", 1), Code::BadArgument);
    EXPECT_EQ(endWith("endStage", 1), Code::BadArgument);
    ASSERT_EQ(endWith("liveEndStage", 1), kDone);
    EXPECT_EQ(answered<int32_t>("event_id"), kLive);
    // A device that went back into the battle after an end whose answer it lost hears the first answer again.
    const std::string firstAnswer = lastBody;
    EXPECT_EQ(endWith("liveEndStage", 1), kDone);
    EXPECT_EQ(lastBody, firstAnswer);
    EXPECT_EQ(endWith("endEventAdventStage", 1), Code::NotAvailable);
}

TEST_F(EventBattle, ADescentContinuesAtItsPriceAndGivesUpByItsOwnCommand)
{
    logIn("veteran");
    ASSERT_EQ(beginIn("beginEventAdventStage", kAdvent), kDone);
    ASSERT_EQ(ask("eventAdventStageContinue", {{"m_stage_id", std::to_string(kStage)}}), kDone);
    ASSERT_EQ(ask("eventAdventStageGiveUp", {{"m_stage_id", std::to_string(kStage)}}), kDone);
    EXPECT_TRUE(answered<bool>("result"));
    EXPECT_EQ(endWith("endEventAdventStage", 1), Code::NotAvailable);
}

TEST_F(EventBattle, ARankedBattleIsWonByWinningAllItsParts)
{
    logIn("veteran");
    ASSERT_EQ(beginIn("battleBeginStage", 0), kDone);
    EXPECT_EQ(endWith("battleEndStage", 99), Code::BadArgument);
    ASSERT_EQ(endWith("battleEndStage", 0), kDone);
    EXPECT_EQ(answered<int32_t>("won_parts"), 0);
}

TEST_F(EventBattle, AfterTheEventItsBattlesAreClosed)
{
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_mon = 3, .tm_year = 126}));
    logIn("veteran");
    EXPECT_EQ(beginIn("liveBeginStage", kLive), Code::NotAvailable);
}

}  // namespace
