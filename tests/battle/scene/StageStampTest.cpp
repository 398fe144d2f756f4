/*
 * Feeds stamp events from a second player into a co-op battle and checks which ids leave a time on
 * the guest's record, how many can pile up and when they go. Each stamp travels as a room event
 * through the multiplayer layer to the guest's data set. The tests advance the controller's stamp
 * clock by hand instead of running frames.
 */
#include "StageSceneRig.h"

#include "battle/engine/records/StageUserDataSet.h"
#include "rooms/Value.h"
#include "screens/battle/host/StageLayer_GameMulti.h"
#include "session/PhotonProtocol.h"

#include <chrono>

namespace {

/// The stamps that another player of a co-op battle sends, as the room hands them on.
class CoopStamps : public StageSceneRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(eGameMode::Normal, engine::create<StageLayer_GameMulti>()));
        coop = dynamic_cast<StageLayer_GameMulti*>(layer);
        guest = controller->allocGuestDataSet(0);
        // An event names its sender by number, so the guest must carry the same one for the stamp
        // to reach this record.
        guest->playerNr = GUEST_NR;
    }

    void hearStamp(int32_t id)
    {
        const rooms::Table content{{rooms::Value::byte(1), id}};
        coop->onRoomEvent({GUEST_NR, PHOTON_EVENT_CODE_STAMP, &content});
    }

    static constexpr int32_t GUEST_NR = 2;
    StageLayer_GameMulti* coop = nullptr;
    StageUserDataSet* guest = nullptr;
};

TEST_F(CoopStamps, OnlyIdsThatAreShownStampsLeaveATime)
{
    // The cases sit on the edges: 999 is kept and 1000 is not, and 1003 is kept between 1002 and
    // 1004.
    const struct {
        int32_t id;
        bool kept;
    } cases[] = {{1, true},     {3, true},     {999, true},   {1003, true},   {0, false},
                 {-4, false},   {1000, false}, {1001, false}, {1002, false},  {1004, false},
                 {1008, false}, {2000, false}, {1009, false}, {123456, false}};
    for (const auto& c : cases) {
        hearStamp(c.id);
        EXPECT_EQ(guest->stampTimes.contains(c.id), c.kept) << c.id;
    }
    EXPECT_DOUBLE_EQ(guest->stampTimes.at(3), 5.0);
}

TEST_F(CoopStamps, AFloodOfIdsLeavesNoMoreThanTheStampsAndTheyGoWhenTheirTimeIsOver)
{
    for (int32_t id = 1; id <= 1'000'000; ++id)
        hearStamp(id);
    // What can be shown: the thousand stamps that players pick and the one automatic stamp that is shown.
    EXPECT_EQ(guest->stampTimes.size(), 1000u);

    const auto before = std::chrono::steady_clock::now();
    controller->updateStampTime(1 / 60.f);
    const auto pass = std::chrono::steady_clock::now() - before;
    EXPECT_LT(pass, std::chrono::milliseconds(4)) << "a frame is 16.7 ms";
    EXPECT_TRUE(guest->stampTimes.contains(3)) << "a stamp sent in the flood still shows";

    // 300 passes of 1/60 s make 5 s, the time a fresh stamp gets; the pass measured above leaves a
    // margin for rounding.
    for (int32_t frame = 0; frame < 5 * 60; ++frame)
        controller->updateStampTime(1 / 60.f);
    EXPECT_TRUE(guest->stampTimes.empty());
}

}  // namespace
