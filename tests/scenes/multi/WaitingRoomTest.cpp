/*
 * Checks the waiting room in two ways: the static helpers for time and luck are called directly
 * with numbers, while the stamp test puts a real layer on show and feeds it room messages. Those
 * messages go through the engine's event dispatcher, and the test then reads the layer's place 0.
 * A player's properties have to be heard before that player's stamps, since they are what fills
 * the place.
 */
#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Misses.h"
#include "rooms/Value.h"
#include "session/MatchingRoom.h"
#include "session/PhotonProtocol.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(WaitingRoom, TheTimeShowsWholeMinutesUntilTheLastOneTurnsToSeconds)
{
    using Texts = std::pair<std::string, std::string>;
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(300), Texts("5", "00"));
    // The time is rounded to the nearest second before it is split: 59.5 becomes 60 and shows as 1
    // and 00, while 59.4 becomes 59.
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(59.5f), Texts("1", "00"));
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(59.4f), Texts("0", "59"));
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(0.4f), Texts("0", "00"));
}

TEST(WaitingRoom, EveryWhole400OfTheRoomsLuckIsOneSureChest)
{
    struct Case {
        int32_t luck;
        int32_t chests;
        float percent;
    };
    // The percentage is the progress towards the next chest, so it falls back to 0 at each full
    // 400: 1199 is 2 * 400 + 399, giving 2 chests and 399 / 400 = 99.75.
    for (const Case& example : {Case{0, 0, 0}, Case{399, 0, 99.75f}, Case{400, 1, 0}, Case{1199, 2, 99.75f}}) {
        EXPECT_EQ(MultiLobbyLayer_Standby::getAbsolutelyDropNum(example.luck), example.chests) << example.luck;
        EXPECT_FLOAT_EQ(MultiLobbyLayer_Standby::luckProgressPercent(example.luck), example.percent) << example.luck;
    }
}

using WaitingRoomScene = support::GameTest;

void hear(int32_t sender, uint8_t code, const rooms::Table& content)
{
    // The event carries only pointers to this local and to the caller's table, so both are valid
    // just for the duration of the dispatch.
    const PhotonCustomEventData data{sender, code, &content};
    engine::events().dispatch(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, &data);
}

// The room hands on whatever stamp id a peer sends: only a stamp's is shown, and no other is looked for, so that a
// flood of ids costs the waiting room nothing.
TEST_F(WaitingRoomScene, AnotherPlayersStampShowsAtItsPlaceAndAnIdThatIsNoStampIsNotLookedFor)
{
    auto* room = show(engine::create<MultiLobbyLayer_Standby>());
    ASSERT_TRUE(room->initWithIntent(nullptr, nullptr));
    stepFrames(2);
    MultiPlay::_PlayerData other;
    other.mUserName = "Yuzu";
    other.mPlayerNr = 2;
    other.mUserId = 5;
    hear(2, PHOTON_EVENT_CODE_PLAYER_PROPERTIES, {{"UD", other.toHash()}});
    ASSERT_EQ(room->place(0).playerNumber, 2);
    ASSERT_NE(room->place(0).stampSprite, nullptr);
    // Takes out whatever was missed while the scene was set up, so that the next take holds only
    // what the stamp ids cause.
    engine::Misses::take();

    // The automatic stamps but the one that shows (1003), and ids that no stamp has.
    for (int32_t id = 1004; id < 3000; ++id)
        hear(2, PHOTON_EVENT_CODE_STAMP, {{rooms::Value::byte(1), id}, {rooms::Value::byte(2), rooms::Value::byte(1)}});
    const auto misses = engine::Misses::take();
    EXPECT_TRUE(std::ranges::none_of(misses, [](const engine::Miss& miss) { return miss.kind == "picture"; }))
        << misses.size() << " pictures looked for";
    EXPECT_FALSE(room->place(0).stampSprite->isVisible());

    // Id 1 does have a stamp. Its showing proves that messages of this form reach the place, so
    // the hidden sprite above is not just a message that went unheard.
    hear(2, PHOTON_EVENT_CODE_STAMP, {{rooms::Value::byte(1), 1}, {rooms::Value::byte(2), rooms::Value::byte(1)}});
    EXPECT_TRUE(room->place(0).stampSprite->isVisible());
}

}  // namespace
