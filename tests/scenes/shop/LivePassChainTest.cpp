#include "data/events/LiveEventData.h"
#include "parts/shop/DialogsOnLivePassShort.h"
#include "support/GameTest.h"

namespace {

using Chain = DialogsOnLivePassShort;

class LivePassChain : public support::GameTest {};

}  // namespace

TEST_F(LivePassChain, AShortfallIsBoughtInWholeUnitsButJudgedOnItself)
{
    const struct {
        int32_t shortfall, perUnit, disks;
        int32_t tickets, units, cost;
    } cases[] = {
        {3, 1, 5, 3, 3, 15},                        // one pass a unit: everything is the shortfall
        {3, 5, 5, 5, 1, 15},                        // one unit of five, judged on the three that are short
        {5, 5, 2, 5, 1, 10},                        // a whole unit already
        {6, 5, 2, 10, 2, 12}, {4, 0, 3, 4, 4, 12},  // no unit in the rules
    };
    for (const auto& c : cases) {
        const Chain::Purchase purchase = Chain::purchaseFor(c.shortfall, c.perUnit, c.disks);
        EXPECT_EQ(purchase.tickets, c.tickets) << c.shortfall << " by " << c.perUnit;
        EXPECT_EQ(purchase.units, c.units) << c.shortfall << " by " << c.perUnit;
        EXPECT_EQ(purchase.cost, c.cost) << c.shortfall << " by " << c.perUnit;
    }
}

TEST_F(LivePassChain, PassesEqualToTheStagesNeedAreEnoughAndAStageWithoutARecordIsShort)
{
    LiveEventData& live = *LiveEventData::getInstance();
    live.currentEventId = 901;
    const LiveEventInfo* stage = live.getEventInfoFromStageID(9502);
    ASSERT_NE(stage, nullptr);
    auto* chain = Chain::create();
    live.userData.live_ticket = stage->tickets_num;
    EXPECT_FALSE(chain->isLivePassShort(0, 9502));
    live.userData.live_ticket = stage->tickets_num - 1;
    EXPECT_TRUE(chain->isLivePassShort(0, 9502));
    EXPECT_TRUE(chain->isLivePassShort(0, 4242));

    // Without a call object the chain opens nothing and does not finish.
    bool finished = false;
    chain->closedFunc = [&finished] { finished = true; };
    chain->setup(901, 9502);
    EXPECT_EQ(chain->getDialogCount(), 0u);
    EXPECT_FALSE(finished);
}
