/*
 * Checks how the passes of a live event are bought with disks, what spends them, and that refused
 * requests take nothing. buy() and begin() send one request each and give back its code, while
 * tickets() asks the server for the balance, so a test compares the balance and the disks before
 * and after.
 */
#include "RulesTest.h"

#include "data/json/Json.h"

namespace {

constexpr int32_t LIVE = 901;
constexpr int32_t ADVENT = 903;
constexpr int32_t PRICED_STAGE = 9502, FREE_STAGE = 9501;  // two passes a play, and none
constexpr int32_t DISKS_PER_TICKET = 5;

/// During the sample's live event, for a player who has cleared its first stage, which opens the priced one.
class LiveTickets : public RulesTest {
protected:
    LiveTickets()
    {
        // Months count from 0, so this is 10 February 2026.
        clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_mon = 1, .tm_year = 126}));
        logIn("singer");
    }

    Code buy(int32_t units, int32_t eventId = LIVE)
    {
        return ask("buyLiveEventTicket", {{"event_id", std::to_string(eventId)}, {"num", std::to_string(units)}});
    }

    int32_t tickets()
    {
        EXPECT_EQ(ask("getLiveUserData", {{"event_id", std::to_string(LIVE)}}), DONE);
        const json::Document body(lastBody);
        EXPECT_EQ(body.root()["event_id"].as<int32_t>(), LIVE);
        return body.root()["live_ticket"].as<int32_t>();
    }

    Code begin(int32_t stageId)
    {
        return ask("liveBeginStage",
                   {{"m_stage_id", std::to_string(stageId)}, {"team_no", "1"}, {"event_id", std::to_string(LIVE)}});
    }
};

}  // namespace

TEST_F(LiveTickets, PassesAreBoughtWithDisksAndSpentWhenAPricedStageBegins)
{
    EXPECT_EQ(tickets(), 0);
    const int32_t disks = held("disks");
    EXPECT_EQ(begin(PRICED_STAGE), Code::CannotAfford);
    // The passes are checked before the battle is made, so a refusal leaves none running.
    EXPECT_EQ(held("battle"), 0);

    ASSERT_EQ(buy(2), DONE);
    EXPECT_EQ(tickets(), 2);
    EXPECT_EQ(held("disks"), disks - 2 * DISKS_PER_TICKET);
    EXPECT_EQ(held("live_ticket:901"), 2);
    ASSERT_EQ(begin(PRICED_STAGE), DONE);
    EXPECT_EQ(tickets(), 0);
    // Beginning took the two passes and no further disks.
    EXPECT_EQ(held("disks"), disks - 2 * DISKS_PER_TICKET);
}

TEST_F(LiveTickets, AStageThatTheEventDoesNotPriceCostsNoPasses)
{
    ASSERT_EQ(buy(1), DONE);
    ASSERT_EQ(begin(FREE_STAGE), DONE);
    EXPECT_EQ(tickets(), 1);
}

TEST_F(LiveTickets, PurchasesThatCannotBePaidOrAreMalformedChangeNothing)
{
    const int32_t disks = held("disks");
    EXPECT_EQ(buy(0), Code::BadArgument);
    EXPECT_EQ(buy(100), Code::BadArgument);
    EXPECT_EQ(buy(1, ADVENT), Code::BadArgument);
    EXPECT_EQ(buy(1, 12345), Code::BadArgument);
    EXPECT_EQ(held("disks"), disks);
    EXPECT_EQ(tickets(), 0);

    // Charges all but nine disks. One pass at 5 would still be affordable, so the refusal below
    // shows that an order is never filled in part.
    onServer([](server::Context& c) {
        server::assets::charge(c, {ServerObjectType_Disk, 0, server::assets::count(c, ServerObjectType_Disk) - 9});
    });
    EXPECT_EQ(buy(2), Code::CannotAfford);  // 10 disks asked, 9 held
    EXPECT_EQ(held("disks"), 9);
    EXPECT_EQ(tickets(), 0);
}

TEST_F(LiveTickets, NoPassIsSoldOutsideTheEvent)
{
    // Month 3 is April, when the event has ended.
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_mon = 3, .tm_year = 126}));
    EXPECT_EQ(buy(1), Code::NotAvailable);
    EXPECT_EQ(tickets(), 0);  // what was held is still told
}
