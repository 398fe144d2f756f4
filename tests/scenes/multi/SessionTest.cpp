/*
 * Runs the game's network session against a real relay in the same process, with bare clients
 * standing in for other players. A matcher starts creating or joining a room, the session works
 * through its states on each update, and results return through callbacks and engine events that
 * the tests record. Nothing moves by itself, so tests pump frames until a condition holds and must
 * keep the peers served too. Later tests cover the player record packed into numbered keys, its
 * limits and size, the known error codes, and publishing the record from a signed-in account.
 */
#include "base/app/SingletonSlot.h"
#include "data/account/records/ValueRanges.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Clock.h"
#include "net/responses/RoomResponses.h"
#include "rooms/Relay.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "session/PhotonMatchingListener.h"
#include "shell/scene/eSceneID.h"
#include "support/ServerLink.h"

#include <botan/cipher_mode.h>
#include <botan/hex.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fmt/format.h>
#include <numeric>
#include <thread>

namespace {

using rooms::Table;
using rooms::Value;
using testing::ElementsAre;

/// Another player's device: a bare room client.
class Peer : public rooms::ClientListener {
public:
    // The client reports to the object that owns it, so a Peer must stay at one address for as
    // long as it is connected.
    rooms::Client client{*this};
    std::vector<std::string> heard;
    std::vector<Table> contents;  ///< of the events, in order

    // Left unrecorded, like the other empty callbacks here, so that heard holds only what happens
    // in a room.
    void onConnected(int32_t) override {}
    void onDisconnected() override {}
    void onConnectionError(int32_t) override {}
    void onCreated(int32_t error) override { heard.push_back(fmt::format("created {}", error)); }
    void onJoined(int32_t error) override { heard.push_back(fmt::format("joined {}", error)); }
    void onLeft(int32_t) override {}
    void onPlayerJoined(const rooms::Player& player) override { heard.push_back(fmt::format("in {}", player.number)); }
    void onPlayerLeft(int32_t number) override { heard.push_back(fmt::format("out {}", number)); }
    void onEvent(int32_t sender, uint8_t code, const Table& content) override
    {
        heard.push_back(fmt::format("event {} from {}", code, sender));
        // Only events add to contents while heard also takes joins and changes, so the two lists
        // do not share indexes.
        contents.push_back(content);
    }
    void onRoomPropertiesChanged(const Table&) override { heard.push_back("room changed"); }
    void onPlayerPropertiesChanged(int32_t number, const Table&) override
    {
        heard.push_back(fmt::format("player {} changed", number));
    }
};

/// Enters rooms for the test and writes down how each attempt ended.
class Matcher : public PhotonMatchingListener {
public:
    // Outcomes come from the callbacks of an attempt to enter; answers come from what happens to
    // the connection or room besides. Keeping them apart lets a test show that a later disconnect
    // calls no callback.
    std::vector<std::string> outcomes;
    std::vector<std::string> answers;

    // The returned function holds a pointer to this matcher, which must outlive the attempt it is
    // given to.
    ErrorCallback onError()
    {
        return [this](int32_t code) { outcomes.push_back(fmt::format("error {}", code)); };
    }
    SuccessCallback onSuccess()
    {
        return [this] { outcomes.push_back("success"); };
    }
    // Writes the call down and then lets the base class do its own handling, unlike
    // leaveRoomEventAction() below, which replaces it.
    void disconnectReturn() override
    {
        answers.push_back("disconnected");
        PhotonMatchingListener::disconnectReturn();
    }
    void leaveRoomEventAction(int32_t number, bool) override { answers.push_back(fmt::format("left {}", number)); }
};

/// "ticket" filled with zeros to a block, under AES-128 in CBC mode, by the oracle.
std::string expectedData()
{
    auto cipher = Botan::Cipher_Mode::create("AES-128/CBC/NoPadding", Botan::ENCRYPTION);
    const std::string key = "0123456789abcdef";
    cipher->set_key(reinterpret_cast<const uint8_t*>(key.data()), key.size());
    // Without padding, CBC takes only whole blocks of 16 bytes. The six bytes of "ticket" are
    // followed by ten zeros.
    Botan::secure_vector<uint8_t> block(16, 0);
    const std::string ticket = "ticket";
    std::copy(ticket.begin(), ticket.end(), block.begin());
    // The starting vector is the room's key2 read as hex, while key1 is used above as its 16 raw
    // characters. Both must match the values in the fixture or the relay refuses the session.
    cipher->start(Botan::hex_decode("000102030405060708090A0B0C0D0E0F"));
    cipher->finish(block);
    // The second argument asks for lower case, which matters because the relay compares the ticket
    // as text.
    return Botan::hex_encode(block, false);
}

// Owns a relay, the peers and the session with its singletons. Tests use host() or join() to
// enter, peer() to add players, and until() or frames() to let time pass.
class Session : public testing::Test {
protected:
    static constexpr const char* ROOM_ID = "room-1";
    static constexpr float FRAME = 1.0f / 60;

    Session()
    {
        // The listener comes first because the session is built on a pointer to it and then
        // registers it for state updates. The matcher can be added only once the session exists.
        _listener.emplace();
        _session.emplace(_listener.get()).registerForStateUpdates(_listener.get());
        _rooms.emplace();
        matcher.addCallbackToNetworkLogic();
        room.room_id = ROOM_ID;
        room.room_no = 42;
        room.host_url = relay.address();
        room.key1 = "0123456789abcdef";
        room.key2 = "000102030405060708090A0B0C0D0E0F";
        room.key3 = "ticket";
        // This scene number is stamped on sent events as "T3" and must be repeated in answers to
        // them.
        session().setCurrentSceneID(10020);
    }

    NetworkLogic& session() { return *_session.get(); }

    /// Runs frames, serving the peers too, until the condition holds; false after ten seconds.
    bool until(const std::function<bool()>& condition)
    {
        // The limit uses the steady clock, so a test that replaces the engine's clock can still
        // time out.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            session().update(FRAME);
            // The peers share this thread and send or receive nothing unless they are served here.
            for (auto& peer : peers)
                peer->client.service(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs a fixed number of frames, for showing that something does not happen; until() is for
    // things that should.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            session().update(FRAME);
            for (auto& peer : peers)
                peer->client.service(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// A peer in the test's room, which it creates when nobody is there.
    Peer& peer(const std::string& name, bool create = false)
    {
        // Held by pointer so that the returned reference stays valid when the list of peers grows.
        Peer& p = *peers.emplace_back(std::make_unique<Peer>());
        EXPECT_TRUE(p.client.connect(relay.address(), name));
        // The new peer is already in the list, so until() serves it as well while it connects.
        EXPECT_TRUE(until([&] { return p.client.state() == rooms::Client::State::Connected; }));
        if (create)
            p.client.createRoom(ROOM_ID, {.properties = {{"SH", 1}, {"SN", 900}}});
        else
            p.client.joinRoom(ROOM_ID);
        EXPECT_TRUE(until([&] { return p.client.isInRoom(); })) << name;
        return p;
    }

    bool host()
    {
        // Cleared first, so that a success left from an earlier attempt cannot pass for this one.
        // The result is false both on an error and when no callback comes within ten seconds.
        matcher.outcomes.clear();
        matcher.opCreateRoom(room, 900, matcher.onError(), matcher.onSuccess());
        return until([&] { return !matcher.outcomes.empty(); }) && matcher.outcomes.back() == "success";
    }

    bool join()
    {
        matcher.outcomes.clear();
        matcher.opJoinRoom(room, matcher.onError(), matcher.onSuccess());
        return until([&] { return !matcher.outcomes.empty(); }) && matcher.outcomes.back() == "success";
    }

    /// The peers go in by name; the session must bring the ticket "ticket" enciphered under the test's keys.
    rooms::Relay relay{{.silenceLimit = 3000, .authenticate = [](const std::string& text) {
                            if (!text.starts_with("user="))
                                return rooms::Verdict{0, {text, "", true}};
                            // Nobody is signed in here, which gives user 0 and an empty shard. The
                            // entire text has to match, so a changed key or ticket ends in
                            // AuthenticationFailed.
                            return text == "user=0&shard=&data=" + expectedData()
                                       ? rooms::Verdict{0, {"me", "", true}}
                                       : rooms::Verdict{rooms::AuthenticationFailed};
                        }}};
    ResponseMultiRoomInfo room;
    std::vector<std::unique_ptr<Peer>> peers;
    Matcher matcher;

private:
    // Declared last and so destroyed first, in reverse order: the session goes before its
    // listener, and both while the matcher, the peers and the relay still exist.
    SingletonSlot<PhotonEngineListener> _listener;
    SingletonSlot<NetworkLogic> _session;
    SingletonSlot<MultiDataManager> _rooms;
};

/// What the session hands the game as custom events.
struct Heard {
    std::vector<int32_t> states;
    std::vector<std::string> events;  ///< "code from sender"
    std::vector<Table> contents;
    // The subscriptions come after the lists they fill, so they are gone before those lists are.
    engine::Subscription stateListener =
        engine::events().subscribe(PHOTON_EVENT_PHOTON_STATE_UPDATE, [this](engine::CustomEvent& event) {
            states.push_back(*static_cast<const int32_t*>(event.payload));
        });
    engine::Subscription eventListener =
        engine::events().subscribe(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, [this](engine::CustomEvent& event) {
            const auto& data = *static_cast<const PhotonCustomEventData*>(event.payload);
            events.push_back(fmt::format("{} from {}", data.code, data.playerNr));
            // The table is copied because the event carries only a pointer to it.
            contents.push_back(*data.data);
        });
};

TEST_F(Session, TheHostMakesTheRoomAndOthersFindItReady)
{
    Heard heard;
    ASSERT_TRUE(host());
    // Creating passes through state 3, which a join does not: further down, a join reports 1, 2,
    // 4.
    EXPECT_THAT(heard.states, ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(NetworkLogic::getIsInRoom());
    EXPECT_TRUE(NetworkLogic::getIsMasterClient());
    EXPECT_EQ(session().getRoomName(), ROOM_ID);
    EXPECT_FALSE(matcher.isPhotonBusy());
    matcher.serverErrorReturn(7);
    EXPECT_TRUE(NetworkLogic::getIsInRoom()) << "an error that reaches an idle listener changes nothing";
    EXPECT_THAT(matcher.outcomes, ElementsAre("success"));

    Peer& guest = peer("yuzu");
    const rooms::Room& seen = *guest.client.room();
    EXPECT_TRUE(seen.isOpen) << "made closed, opened once ready";
    // The fallback of 9 tells a missing "R" from one that is really 0.
    EXPECT_EQ(rooms::byteOr(seen.properties, "R", 9), 0);
    EXPECT_EQ(rooms::intOr(seen.properties, "SN"), 900);
    EXPECT_EQ(rooms::intOr(seen.properties, "RN"), 42);
    EXPECT_EQ(rooms::intOr(seen.properties, "SH"), 1);
    EXPECT_EQ(rooms::intOr(seen.properties, "TL"), MGameBasicInfo().multi_room_standby_time_limit);
    const Table& host = seen.player(1)->properties;
    // A value's type takes part in the comparison, so "R" and "M" must be bytes and "ST" a 64-bit
    // number.
    EXPECT_EQ(host, (Table{{"R", Value::byte(100)}, {"H", 0}, {"ST", int64_t{0}}, {"M", Value::byte(0)}}));

    // The stamp arrives as the event it is, code 2. The change of "M" after it is turned by the
    // session into an event of its own, code 11, sent on to the game in the same way.
    guest.client.raiseEvent(PHOTON_EVENT_CODE_STAMP, {{Value::byte(1), 3}}, false, 1, rooms::Receivers::All, false);
    guest.client.setPlayerProperties({{"M", Value::byte(1)}});
    ASSERT_TRUE(until([&] { return heard.events.size() == 2; }));
    EXPECT_THAT(heard.events, ElementsAre("2 from 2", "11 from 2"));
    // Readiness is read from "M": the guest has just set 1, while the host still has the 0 it
    // entered with.
    EXPECT_TRUE(NetworkLogic::isPlayerMatchingReady(session().getPlayerPtr(2)));
    EXPECT_FALSE(session().isLocalPlayerMatchingReady());

    EXPECT_TRUE(session().setRoomStatus(PHOTON_ROOM_STATUS_STARTING, true));
    ASSERT_TRUE(until([&] { return !guest.client.room()->isOpen; })) << "any status but 0 closes the room";
    EXPECT_EQ(rooms::byteOr(guest.client.room()->properties, "R"), 1);
    // The broadcast opens the room again and stores the four places under "PN", from index to
    // player number. Here -1 marks a place without a player.
    EXPECT_TRUE(session().sendRoomEventMatchingBroadcast(120, {1, 2, -1, -1}));
    ASSERT_TRUE(until([&] { return guest.client.room()->isOpen; }));
    EXPECT_EQ(rooms::tableOr(guest.client.room()->properties, "PN"), (Table{{0, 1}, {1, 2}, {2, -1}, {3, -1}}));
    EXPECT_TRUE(session().setRoomStatus(PHOTON_ROOM_STATUS_MATCHING, false));
    ASSERT_TRUE(until([&] { return !guest.client.room()->properties.contains("PN"); })) << "status 0 drops PN";
}

TEST_F(Session, GameEventsCarryTheirKeysTheSendTimeAndTheScene)
{
    // Set before anything is sent. This clock moves only when told to, so the time read after all
    // six events have arrived still equals the "T1" they were stamped with.
    engine::ManualClock clock(1'700'000'000);
    ASSERT_TRUE(host());
    Peer& guest = peer("yuzu");
    // The three arguments travel in order under the byte keys 1, 2 and 3. The first is a plain
    // integer and the others are bytes.
    session().sendEnemyHPEvent(-1200, 3, 2);
    session().sendSkillEvent(1, 4, 77);
    session().sendEnemyBreakEvent(2, 5000, 60);
    session().sendBeginStageEvent("session-9");
    session().sendConnectingEnableEvent(true);
    session().sendPlayerKick(2);
    ASSERT_TRUE(until([&] { return guest.contents.size() == 6; }));
    const int64_t now = engine::Clock::unixMilliseconds();
    EXPECT_EQ(guest.contents[0], (Table{{Value::byte(1), -1200},
                                        {Value::byte(2), Value::byte(3)},
                                        {Value::byte(3), Value::byte(2)},
                                        {"T1", now},
                                        {"T3", 10020}}));
    EXPECT_EQ(guest.contents[1].find(Value::byte(1))->kind(), Value::Kind::Byte) << "the level";
    // The arguments here are not numbered in step with the enemy's HP event: key 3 holds the 60.
    // Readers must follow the keys of the event at hand.
    EXPECT_EQ(rooms::intOr(guest.contents[2], Value::byte(3)), 60);
    EXPECT_EQ(rooms::textOr(guest.contents[3], 1), "session-9") << "an int key, unlike the others";
    EXPECT_EQ(guest.contents[4], Table()) << "the overlay's events carry nothing";
    // The kicked player's number goes under the text key "K". The guest stays connected because a
    // bare client does not act on the event.
    EXPECT_EQ(guest.contents[5], (Table{{"K", 2}, {"T1", now}, {"T3", 10020}}));
    EXPECT_THAT(guest.heard, testing::Contains("event 9 from 1")) << "stamped with its sender by the relay";

    Peer& late = peer("ren");
    ASSERT_TRUE(until([&] { return !late.contents.empty(); }));
    // Gives the other five events time to arrive as well, should any of them have been kept for
    // late players.
    frames(20);
    ASSERT_EQ(late.contents.size(), 1u) << "only the begin-stage event waits for latecomers";
    EXPECT_EQ(rooms::textOr(late.contents[0], 1), "session-9");

    session().sendEndStageEvent();
    ASSERT_TRUE(until([&] { return guest.client.room()->player(1)->properties.contains("ST"); }));
    EXPECT_EQ(guest.client.room()->player(1)->properties.find("ST")->kind(), Value::Kind::Long);
}

TEST_F(Session, AnEventOutsideARoomReachesOnlyTheSendersOwnScreen)
{
    Heard heard;
    // With no room to send to, the session hands the event straight to its own game, with 0 as the
    // sender.
    session().sendStampEvent(5, 1);
    ASSERT_THAT(heard.events, ElementsAre("2 from 0"));
    EXPECT_EQ(rooms::intOr(heard.contents[0], Value::byte(1)), 5);
    // Status changes have nowhere to go without a room, and the false result is the caller's only
    // notice here.
    EXPECT_FALSE(session().setPlayerConnectStatus(PLAYER_CONNECT_STATUS_ENTERED));
    EXPECT_FALSE(session().setRoomStatus(0, true));
}

TEST_F(Session, FailedEntriesEndInTheErrorCallbackAndLeaveNoConnection)
{
    // The peers have made no room at all, so any name would do. The refusal comes from the relay
    // after a successful connection.
    room.room_id = "no-such-room";
    EXPECT_FALSE(join());
    EXPECT_THAT(matcher.outcomes, ElementsAre("error 32758"));
    ASSERT_TRUE(until([&] { return session().getState() == PHOTON_STATE_DISCONNECTED; }))
        << "a failed join would otherwise count as connecting";
    EXPECT_FALSE(NetworkLogic::getIsConnecting());
    EXPECT_THAT(matcher.outcomes, ElementsAre("error 32758")) << "the disconnect afterwards calls nobody";

    room.room_id.clear();
    // An empty name gives the session's own -1, unlike the relay's codes above 32000.
    EXPECT_FALSE(join());
    EXPECT_EQ(matcher.outcomes.back(), "error -1") << "a join without a room name is no success";

    room.room_id = ROOM_ID;
    // Changes the enciphered ticket, so the relay refuses before any room is made and hosting
    // fails with its authentication error.
    room.key3 = "forged";
    EXPECT_FALSE(host());
    EXPECT_EQ(matcher.outcomes.back(), "error 32755");

    // Not hex, so no ticket can be made. The outcome is checked without running a frame: the error
    // callback runs inside opJoinRoom(), and callers must be ready for that.
    room.key2 = "zz";
    matcher.outcomes.clear();
    matcher.opJoinRoom(room, matcher.onError(), matcher.onSuccess());
    EXPECT_THAT(matcher.outcomes, ElementsAre("error -1")) << "keys that cannot make a ticket";

    // Four peers fill the room, the first of them by creating it.
    peer("mika", true);
    for (const char* name : {"yuzu", "ren", "momo"})
        peer(name);
    // Valid keys are put back so that the refusal comes from the full room and not from the
    // ticket.
    room.key2 = "000102030405060708090A0B0C0D0E0F";
    room.key3 = "ticket";
    EXPECT_FALSE(join());
    EXPECT_EQ(matcher.outcomes.back(), "error 32765") << "a fifth player";
}

TEST_F(Session, ASecondSequenceLeavesTheFirstRoomByDisconnecting)
{
    ASSERT_TRUE(host());
    // Stays behind in the first room to witness the session leaving it.
    Peer& other = peer("yuzu");
    // The new connection is made from inside the old client's disconnect callback.
    room.room_id = "room-2";
    ASSERT_TRUE(host());
    EXPECT_EQ(session().getRoomName(), "room-2");
    EXPECT_THAT(matcher.answers, testing::Contains("disconnected"));
    // Exactly one departure of player 1 is expected, and the peer, number 2, then becomes the
    // master.
    ASSERT_TRUE(until([&] { return std::ranges::count(other.heard, "out 1") == 1; }));
    EXPECT_EQ(other.client.room()->masterNumber, 2) << "the one left holds the room now";
}

TEST_F(Session, ASequenceBegunWhileConnectingStartsAfresh)
{
    peer("mika", true);
    Heard heard;
    // Not awaited: no frame runs before the next line, so the session is still in its first state
    // when the second attempt begins.
    matcher.opJoinRoom(room, matcher.onError(), matcher.onSuccess());
    ASSERT_EQ(session().getState(), PHOTON_STATE_CONNECTING);
    ASSERT_TRUE(join());
    // The abandoned attempt gives the first 1 and the 8, and the second then runs 1, 2, 4 from the
    // start. The single "success" shows that the first attempt's callbacks were not called.
    EXPECT_THAT(heard.states, ElementsAre(1, 8, 1, 2, 4)) << "the first client is dropped unheard";
    EXPECT_THAT(matcher.outcomes, ElementsAre("success"));
}

TEST_F(Session, ARetryFromTheErrorCallbackIsNotUndoneByTheRefusedClient)
{
    // Copied before the ticket is spoiled, so the retry differs from the refused attempt only in
    // key3.
    ResponseMultiRoomInfo good = room;
    room.key3 = "forged";
    matcher.opCreateRoom(
        room, 900,
        [&](int32_t code) {
            matcher.outcomes.push_back(fmt::format("error {}", code));
            // Starts the second attempt while the session is still handling the refusal of the
            // first. The refused client's disconnect, which follows, must not be taken for the end
            // of the new one.
            matcher.opCreateRoom(good, 900, matcher.onError(), matcher.onSuccess());
        },
        matcher.onSuccess());
    // Held back, the refusal and the relay hanging up reach the game in one service.
    session().setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, true);
    // At two milliseconds or more a frame this is at least 300 ms, time for both the refusal and
    // the hang-up to be waiting when the stop is released.
    frames(150);
    ASSERT_TRUE(matcher.outcomes.empty());
    // The release uses the same scene id as the stop, which names the holder.
    session().setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, false);
    ASSERT_TRUE(until([&] { return matcher.outcomes.size() == 2; }));
    EXPECT_THAT(matcher.outcomes, ElementsAre("error 32755", "success"));
    EXPECT_TRUE(NetworkLogic::getIsInRoom());
}

TEST_F(Session, AGuestHearsThePlayersLeaveAndKeepsTheRoomTogether)
{
    Peer& master = peer("mika", true);
    // The peer made the room, so the session enters as number 2 and is an ordinary guest.
    ASSERT_TRUE(join());
    EXPECT_FALSE(NetworkLogic::getIsMasterClient());
    EXPECT_EQ(session().getLocalPlayerNr(), 2);
    master.client.disconnect();
    // Waits for the notice rather than for mastership, so the last check proves the new master was
    // already known when the notice came.
    ASSERT_TRUE(until([&] { return !matcher.answers.empty(); }));
    EXPECT_THAT(matcher.answers, ElementsAre("left 1"));
    EXPECT_TRUE(NetworkLogic::getIsMasterClient()) << "mastership passed on before the notice";
}

TEST_F(Session, NothingIsDispatchedWhileAStopIsHeldOrNobodyListens)
{
    Heard heard;
    Peer& master = peer("mika", true);
    ASSERT_TRUE(join());
    session().setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, true);
    // Holding a stop twice under one scene id does not count up, so a single release is enough.
    session().setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, true);
    master.client.raiseEvent(PHOTON_EVENT_CODE_ATTACK, {}, true, 0, rooms::Receivers::Others, false);
    frames(30);
    // One frame as long as the whole silence limit. A held stop must keep the silence timer from
    // running, or a scene change would drop the room.
    session().update(NetworkLogic::SILENCE_LIMIT);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(NetworkLogic::getIsInRoom()) << "no time-outs either";

    session().setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, false);
    // The event sent during the stop was kept back, not lost.
    ASSERT_TRUE(until([&] { return heard.events.size() == 1; })) << "one release frees a stop held twice";
    // With its last listener gone the session stops dispatching too, so the second event does not
    // raise the count.
    session().removeResultCallbackListener(&matcher);
    master.client.raiseEvent(PHOTON_EVENT_CODE_ATTACK, {}, true, 0, rooms::Receivers::Others, false);
    frames(30);
    EXPECT_EQ(heard.events.size(), 1u);
}

TEST_F(Session, AGuestPingsTheMasterAndDropsASilentRoom)
{
    // Fixes the time, so the ping's "T1" can be compared exactly.
    engine::ManualClock clock(1'700'000'000);
    Peer& master = peer("mika", true);
    ASSERT_TRUE(join());
    // Drops what joining may have sent, so that contents[0] is the ping.
    master.contents.clear();

    // 29.9 and 0.2 seconds make 30.1 and bring a ping. After it, 29.5 seconds and ten frames,
    // about 29.7, bring no second one, so the timer must have gone back to 0.
    session().update(29.9f);
    session().update(0.2f);
    ASSERT_TRUE(until([&] { return !master.contents.empty(); }));
    EXPECT_EQ(master.heard.back(), "event 13 from 2");
    EXPECT_EQ(master.contents[0], (Table{{"T1", engine::Clock::unixMilliseconds()}, {"T3", 10020}}));
    session().update(29.5f);
    frames(10);
    EXPECT_EQ(master.contents.size(), 1u) << "the ping timer started again from 0";

    // Any change of the master's properties counts as a sign of life. The wait makes sure it was
    // heard before the silence is measured.
    master.client.setPlayerProperties({{"H", 5}});
    ASSERT_TRUE(until([&] { return session().getPlayerPtr(1)->properties.contains("H"); }));
    session().update(NetworkLogic::SILENCE_LIMIT - 1);
    EXPECT_TRUE(NetworkLogic::getIsInRoom());
    master.client.setPlayerProperties({{"H", 10}});
    ASSERT_TRUE(until([&] { return rooms::intOr(session().getPlayerPtr(1)->properties, "H") == 10; }));
    // Without the change to 10 the silence would now be the limit minus 1 plus 2, one second too
    // long, and the room would be dropped.
    session().update(2);
    EXPECT_TRUE(NetworkLogic::getIsInRoom()) << "the master's change broke the silence";
    // Nothing is heard from the master this time, so a single update of the full limit ends the
    // connection.
    session().update(NetworkLogic::SILENCE_LIMIT);
    ASSERT_TRUE(until([&] { return session().getState() == PHOTON_STATE_DISCONNECTED; }));
}

TEST_F(Session, TheGuestAveragesOnlyTheMastersAnswersToItsOwnPings)
{
    engine::ManualClock clock(1'700'000'000);
    Peer& master = peer("mika", true);  // made first, so the session is not the master here
    ASSERT_TRUE(join());
    Peer& other = peer("yuzu");
    // Builds an answer by hand: "T1" repeats the ping's send time, "T3" its scene and "T2" the
    // number of the player it is for. Each can be made wrong separately.
    const auto answer = [](Peer& from, int64_t sentAt, int32_t scene, int32_t to) {
        from.client.raiseEvent(PHOTON_EVENT_CODE_LAG_PING, {{"T1", sentAt}, {"T3", scene}, {"T2", to}}, true, 0,
                               rooms::Receivers::Others, false);
    };
    /// Sends an event, which doubles as a ping, and gives its send time.
    const auto ping = [&](std::chrono::milliseconds lag) {
        const int64_t sentAt = engine::Clock::unixMilliseconds();
        session().sendAttackEvent();
        clock.advance(lag);
        return sentAt;
    };

    // Large enough that accepting any of the wrong answers below would show in the average.
    const int64_t first = ping(std::chrono::milliseconds(7000));
    answer(other, first, 10020, 2);       // not from the master
    answer(master, first - 1, 10020, 2);  // for no ping that was sent
    // Subtracting this from the present time would overflow, so it has to be refused for matching
    // no ping before any lag is reckoned.
    answer(master, INT64_MIN, 10020, 2);
    answer(master, first, 10019, 2);  // from another scene
    answer(master, first, 10020, 3);  // for another player
    answer(other, 0, 10020, 2);
    // The answers should change nothing, so there is no condition to wait for and a fixed number
    // of frames is run instead.
    frames(30);
    EXPECT_EQ(session().getAverageLag(), 0);
    EXPECT_TRUE(NetworkLogic::getIsInRoom()) << "no peer but the master decides this player's lag";

    // Each answer is awaited before the next ping, since the clock runs on while it travels.
    std::deque<int64_t> kept;
    // Sends one ping with the given lag and keeps a list of the samples the session should hold.
    // The oldest is dropped when the list reaches LAG_SAMPLES, so at most one fewer remain, and
    // the average is rounded down as the session's is.
    const auto expectAnswered = [&](int64_t lag) {
        answer(master, ping(std::chrono::milliseconds(lag)), 10020, 2);
        kept.push_back(lag);
        if (kept.size() >= NetworkLogic::LAG_SAMPLES)
            kept.pop_front();
        const int64_t average = std::accumulate(kept.begin(), kept.end(), int64_t{0}) / std::ssize(kept);
        return until([&] { return session().getAverageLag() == average; });
    };
    // Lags of 10 to 600 ms. The 60th pushes out the 10, which leaves 20 to 600.
    for (int64_t lag = 1; lag <= 60; ++lag)
        ASSERT_TRUE(expectAnswered(lag * 10)) << lag;
    EXPECT_EQ(session().getAverageLag(), (20 + 600) / 2) << "60 samples keep the last 59: 20 to 600 ms";
    const int64_t average = session().getAverageLag();
    const int64_t answered = ping(std::chrono::milliseconds(10));
    answer(master, answered, 10020, 2);
    ASSERT_TRUE(until([&] { return session().getAverageLag() != average; }));
    const int64_t once = session().getAverageLag();
    // The new sample of 10 pushes out the 20. The 58 values from 30 to 600 average 315, so 18270 +
    // 10 = 18280, and divided by 59 this gives 309, just below the former 310.
    EXPECT_EQ(once, (315 * 58 + 10) / 59) << "30 to 600 ms, and 10";
    // A ping is used up by its first answer. Counting this one too would push out the 30 and move
    // the average again.
    answer(master, answered, 10020, 2);  // the same answer again counts no more
    frames(30);
    EXPECT_EQ(session().getAverageLag(), once);

    // The year is cut to 600000 ms. With the 10 and the 57 values from 40 to 600 that makes 618250
    // / 59 = 10478, while the uncut lag would give far more than the maximum checked below.
    answer(master, ping(std::chrono::hours(24 * 365)), 10020, 2);  // counts as ten minutes
    ASSERT_TRUE(until([&] { return session().getAverageLag() >= 5000; }));
    EXPECT_LT(session().getAverageLag(), NetworkLogic::LAG_SAMPLE_MAX_MS);
    // A high average ends the connection as well, even though the master was heard a moment ago.
    ASSERT_TRUE(until([&] { return session().getState() == PHOTON_STATE_DISCONNECTED; }));
}

TEST_F(Session, TheMasterSendsEachEventBackAsAnAnswerToItsSender)
{
    engine::ManualClock clock(1'700'000'000);
    ASSERT_TRUE(host());
    Peer& guest = peer("yuzu");
    guest.client.raiseEvent(PHOTON_EVENT_CODE_ENEMY_HP, {{"T1", int64_t{123}}, {"T3", 10015}}, true, 0,
                            rooms::Receivers::All, false);
    // The first of the two is the guest's own event, which it receives because it was sent to
    // everyone, and the second is the master's answer.
    ASSERT_TRUE(until([&] { return guest.contents.size() == 2; }));
    EXPECT_EQ(guest.heard.back(), "event 13 from 1");
    // The time and scene come back exactly as sent, though the scene is not the master's own, and
    // "T2" adds the sender's number. The guest can only match the answer to its ping if both are
    // left alone.
    EXPECT_EQ(guest.contents[1], (Table{{"T1", int64_t{123}}, {"T3", 10015}, {"T2", 2}}));
    session().update(NetworkLogic::SILENCE_LIMIT * 2);
    EXPECT_TRUE(NetworkLogic::getIsInRoom()) << "the master is never dropped for silence";
}

TEST_F(Session, TheRoomDataPutsTheHostFirstAndThenTheNumbers)
{
    EXPECT_EQ(MultiDataManager::getRoomDataPtr(), nullptr);
    // Without a room the session id is dropped: it does not create one.
    MultiDataManager::setSessionID("s");
    EXPECT_EQ(MultiDataManager::getRoomDataPtr(), nullptr);

    // Packs a record with only a name and a number, under the "UD" key where the session looks for
    // it.
    auto record = [](const char* name, int32_t number) {
        MultiPlay::_PlayerData player;
        player.mUserName = name;
        player.mPlayerNr = number;
        return Table{{"UD", player.toHash()}};
    };
    Peer& first = peer("mika", true);
    first.client.setPlayerProperties(record("Mika", 1));
    Peer& host = peer("ren");  // number 2, named host below
    host.client.setPlayerProperties(record("Ren", 2));
    ASSERT_TRUE(join());  // number 3, with no record yet
    peer("momo").client.setPlayerProperties(record("Momo", 4));
    // "SH" names the host by number, so Ren, number 2, is the host although Mika created the room.
    first.client.setRoomProperties({{"SH", 2}});
    // Waits for the last things sent, since the room data is taken from whatever the session knows
    // at that moment.
    ASSERT_TRUE(until([&] {
        const rooms::Room* room = session().getCurrentRoomPtr();
        return room && room->players.size() == 4 && room->player(4)->properties.contains("UD") &&
               rooms::intOr(room->properties, "SH") == 2;
    }));

    // Unpacks the current room and its players into the room data. The record at index 1, with
    // number 0, is the session's own.
    MultiDataManager::initRoomData();
    const MultiPlay::_MatchingRoom& data = *MultiDataManager::getRoomDataPtr();
    EXPECT_EQ(data.mRoomData.mRoomName, ROOM_ID);
    EXPECT_EQ(data.mRoomData.mStageNo, 900);
    // The local number comes from the room, not from the record, so it is 3 even though that
    // record still says 0.
    EXPECT_EQ(data.mUserData.mPlayerNr, 3);
    std::vector<std::string> order;
    for (const MultiPlay::_PlayerData& player : data.mPlayers)
        order.push_back(fmt::format("{}{}", player.mUserName, player.mPlayerNr));
    // The session's own record has not been published, so it unpacks to zeros and comes first of the guests.
    EXPECT_THAT(order, ElementsAre("Ren2", "0", "Mika1", "Momo4"));
    EXPECT_FALSE(data.isHostPlayer());
    EXPECT_EQ(data.mPlayers[1].mUserLevel, 0) << "every value of an empty record is zero";
    MultiDataManager::setSessionID("session-1");
    // The reference still points at the live room data, so the new id shows through it.
    EXPECT_EQ(data.mSessionId, "session-1");
}

TEST(PlayerRecord, PacksIntoNumberedKeysAndBack)
{
    MultiPlay::_PlayerData empty;
    // Two values for name and title, one for each of the four empty slots, and eight at the end.
    // An empty slot takes a single key, which shifts the keys of everything after it.
    EXPECT_EQ(empty.toHash().size(), 2u + 4 + 8);

    MultiPlay::_PlayerData player;
    player.mUserName = "Mika";
    player.mTitleID = 3;
    UnitData& unit = player.mUnits[1].unit;
    // Put in the second slot so that keys depend on an empty slot before it and two after it.
    unit = {.m_unit_id = 7,
            .unit_level = 20,
            .hp_bonus = 1,
            .power_bonus = 2,
            .heal_bonus = 3,
            .luck_bonus = 4,
            .phase = 2,
            .skill_level = 5,
            .leader_skill_level = 6};
    unit.hp = 900;
    unit.attack = 800;
    unit.heal = 700;
    unit.luck = 60;
    for (int32_t i = 1; i <= 3; ++i)
        player.mUnits[1].accessories.push_back({.m_accessory_id = 10 + i, .accessory_level = i, .evolve_num = i % 2});
    player.mTotalLuck = 123;
    player.mItemId = 5;
    player.mTeamNo = 2;
    player.mPlayerNr = 3;
    player.mUserId = 55;
    player.mUserLevel = 30;
    player.mAUID = 100000055;
    player.mShardId = "s1";

    const Table packed = player.toHash();
    // The filled slot takes its id, 13 figures, the accessory count and three values for each of
    // three accessories: 24 keys. With 2, 3 and 8 around it the record has 37.
    ASSERT_EQ(packed.size(), 2u + (1 + 13 + 1 + 9) + 3 + 8);
    int32_t expectedKey = 1;
    // The table is walked in key order, so this finds gaps and repeats as well as a wrong start.
    for (const auto& [key, value] : packed)
        EXPECT_EQ(key, Value(expectedKey++)) << "numbered from 1 without gaps";
    // Key 3 is the empty first slot, so the unit's id is key 4 and its figures run from 5 to 17.
    // The count is 18, the accessories end at 27, two empty slots follow, and the luck, item and
    // team are 30 to 32.
    EXPECT_EQ(rooms::intOr(packed, 4), 7) << "the second slot's unit after the first's empty one";
    EXPECT_EQ(rooms::intOr(packed, 11), 0) << "the reserved value";
    EXPECT_EQ(rooms::byteOr(packed, 18), 3) << "the count of accessories, as a byte";
    EXPECT_EQ(packed.find(32)->kind(), Value::Kind::Byte) << "the team number";

    MultiPlay::_PlayerData read;
    // Starts with more accessories than the record has, to show that reading replaces the list and
    // leaves none behind.
    read.mUnits[1].accessories.resize(5);
    read.fromHash(packed);
    EXPECT_EQ(read.toHash(), packed);
    EXPECT_EQ(read.mUnits[1].accessories.size(), 3u) << "only the accessories that were read";
    EXPECT_EQ(read.mUnits[1].unit.attack, 800);
    EXPECT_EQ(read.mAUID, 100000055);

    MultiPlay::_PlayerData fromNothing;
    // A missing key reads as zero, so a record that was never published is still usable.
    fromNothing.fromHash({});
    EXPECT_EQ(fromNothing.mTeamNo, 0);
    EXPECT_EQ(fromNothing.mUserId, 0);
    EXPECT_EQ(fromNothing.mUserLevel, 0);
}

TEST(PlayerRecord, APeersExtremeFiguresAreReadIntoTheirRanges)
{
    Table extreme;
    int32_t key = 1;
    extreme.set(key++, "Mika");
    extreme.set(key++, 1);
    extreme.set(key++, 7);  // a unit in the first slot, every figure as large as it goes
    // Alternates the largest and the smallest number through the 13 figures, so both ends of the
    // ranges are tried in one record.
    for (int32_t i = 0; i < 13; ++i)
        extreme.set(key++, i % 2 ? INT32_MIN : INT32_MAX);
    // One accessory, whose three values follow. The count decides how far the reader goes, so the
    // keys after it depend on it.
    extreme.set(key++, Value::byte(1));
    for (int32_t i = 0; i < 3; ++i)
        extreme.set(key++, INT32_MAX);
    // An id of 0 makes a slot empty, and nothing more is read for it.
    for (int32_t slot = 1; slot < 4; ++slot)
        extreme.set(key++, 0);
    extreme.set(key++, INT32_MAX);  // the total luck

    MultiPlay::_PlayerData read;
    read.fromHash(extreme);
    const UnitData& unit = read.mUnits[0].unit;
    // Both signs must end within 0 and PARAMETER_MAX, since later sums are made from these values.
    for (const int32_t value : {unit.hp, unit.attack, unit.heal, unit.luck, unit.hp_bonus, unit.power_bonus,
                                unit.heal_bonus, unit.luck_bonus})
        EXPECT_THAT(value, testing::AllOf(testing::Ge(0), testing::Le(bounds::PARAMETER_MAX)));
    EXPECT_LE(unit.unit_level, bounds::LEVEL_MAX);
    EXPECT_GE(unit.skill_level, 0);
    // Adds up limited figures. Unlimited ones could overflow and turn the total negative.
    EXPECT_GE(unit.getTotalPower(), 0);
    EXPECT_LE(read.mUnits[0].accessories.at(0).accessory_level, bounds::LEVEL_MAX);
    // The total has a wider range than one unit's luck, five times PARAMETER_MAX, so it must not
    // be cut by the same bound.
    EXPECT_EQ(read.mTotalLuck, 5 * bounds::PARAMETER_MAX);
}

TEST(PlayerRecord, TheFullestRecordAndTheStatusBesideItCostTheRelayAQuarterOfAPlayersShareAtMost)
{
    MultiPlay::_PlayerData full;
    full.mUserName = std::string(10 * 4, '\xf0');  // ten characters of four bytes
    for (MultiPlay::_UnitData& slot : full.mUnits) {
        slot.unit.m_unit_id = 1;
        // Each slot is filled to the last accessory place. With five places a slot takes 1 + 13 +
        // 1 + 15 = 30 keys, so four slots, the first two values and the last eight make 130.
        slot.accessories.resize(std::tuple_size_v<AccessorySlots>);
    }
    full.mShardId = "s1";
    const Table properties{
        {"UD", full.toHash()}, {"R", Value::byte(1)}, {"H", 1}, {"ST", int64_t{1}}, {"M", Value::byte(1)}};
    // 130 numbered members, each a key and a value, 42 bytes of text, and the status keys.
    EXPECT_EQ(rooms::heldBytes(properties), 130 * 2 * rooms::VALUE_COST + 42 + 2 * rooms::VALUE_COST + 2 + 389);
    EXPECT_LE(4 * rooms::heldBytes(properties), rooms::Relay::Options().mostPlayerBytes);
}

TEST(PhotonErrors, KnownCodesKeepTheirOwnDialog)
{
    // The known codes are single values, not a range: 1044 lies between 1040 and 1049 and 32759
    // between 32758 and 32760, and both are unknown.
    for (const int32_t code : {1023, 1027, 1033, 1040, 1049, 32744, 32753, 32755, 32758, 32760, 32765, 32767})
        EXPECT_TRUE(NetworkLogic::isKnownErrorCode(code)) << code;
    for (const int32_t code : {-1, 0, 1022, 1028, 1032, 1034, 1044, 1050, 32743, 32754, 32759, 32768})
        EXPECT_FALSE(NetworkLogic::isKnownErrorCode(code)) << code;
}

}  // namespace

namespace {

/// The session with a real account behind it, in a room with one other player.
class PlayerRecordOnline : public support::ServerLinkTest {
protected:
    // Admits everyone under the text they send, since the ticket is not what these tests are
    // about.
    rooms::Relay relay{{.authenticate = [](const std::string& text) { return rooms::Verdict{0, {text, "", true}}; }}};
    SingletonSlot<PhotonEngineListener> listener;
    SingletonSlot<NetworkLogic> session;
    Matcher matcher;
    Peer master;

    // Connects the peer and lets it create the room before the session joins, which makes the
    // session player 2. The account must be signed in before this is called.
    void enter()
    {
        listener.emplace();
        session.emplace(listener.get());
        matcher.addCallbackToNetworkLogic();
        // Each step is awaited before the next, because a room can be created only once the client
        // is connected.
        master.client.connect(relay.address(), "mika");
        pump([&] { return master.client.state() == rooms::Client::State::Connected; });
        master.client.createRoom("room", {.properties = {{"SN", 900}}});
        pump([&] { return master.client.isInRoom(); });
        ResponseMultiRoomInfo room{.room_id = "room",
                                   .host_url = relay.address(),
                                   .key1 = "0123456789abcdef",
                                   .key2 = "000102030405060708090A0B0C0D0E0F",
                                   .key3 = "ticket"};
        // No callbacks are given, so success is seen from the session being in the room.
        matcher.opJoinRoom(room, nullptr, nullptr);
        pump([&] { return NetworkLogic::getIsInRoom(); });
    }

    // Returns nothing because a fatal assertion can only be used in such a function. It serves
    // both sides for at most 5000 turns of a millisecond or more and reports a failure itself.
    void pump(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 5000 && !condition(); ++i) {
            session->update(1.0f / 60);
            master.client.service(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(condition());
    }
};

TEST_F(PlayerRecordOnline, TheLocalPlayerPublishesItsTeamWithItsLuckInThisRoom)
{
    signIn("veteran");
    // Loads the units and teams that the record is built from; it has to come before publishing.
    ASSERT_EQ(send("getAllUserData"), 0);
    enter();
    AccountData& data = *AccountData::getInstance();
    session->updatePlayerPropUserData(0, nullptr);
    // The check reads the peer's view of player 2, so the record has really gone through the relay
    // and back out of its packed form.
    pump([&] { return master.client.room()->player(2)->properties.contains("UD"); });

    MultiPlay::_PlayerData record;
    record.fromHash(rooms::tableOr(master.client.room()->player(2)->properties, "UD"));
    EXPECT_EQ(record.mUserName, "Mika");
    EXPECT_EQ(record.mPlayerNr, 2);
    EXPECT_EQ(record.mUserId, data.getUserData().id);
    EXPECT_EQ(record.mAUID, data.getUserData().auid);
    EXPECT_EQ(record.mShardId, "s1");
    EXPECT_EQ(record.mTeamNo, data.getCurrentTeamNo());
    int32_t luck = 0;
    const TeamData& team = *data.getCurrentTeam();
    for (size_t slot = 0; slot < team.unit_no.size(); ++slot) {
        const UnitData* unit = data.getUnitDataFromUBID(team.unit_no[slot]);
        // Slots keep their places: one without a unit is published with id 0 and not closed up.
        EXPECT_EQ(record.mUnits[slot].unit.m_unit_id, unit ? unit->m_unit_id : 0) << slot;
        if (!unit)
            continue;
        EXPECT_EQ(record.mUnits[slot].unit.unit_level, unit->unit_level);
        EXPECT_EQ(static_cast<int32_t>(record.mUnits[slot].accessories.size()), unit->getAccessoryCount());
        // Adds the units' plain luck, which the published total must equal when nothing raises it.
        luck += unit->luck;  // stage 900 gives no event bonus, and no item is chosen
    }
    // Guards against an account whose team has no luck, where two zeros would agree without
    // proving anything.
    EXPECT_GT(luck, 0);
    EXPECT_EQ(record.mTotalLuck, luck);
}

}  // namespace
