/*
 * Plays whole multiplayer evenings against a test server: players open, find and enter rooms,
 * reach the relay with the keys they were given, fight a battle there and collect its results.
 * logIn decides who speaks next, so hostId, held, serverValue and lastBody speak for the player
 * who came last, and most helpers log somebody in as a side effect. The fixtures build on each
 * other: Rooms covers opening and joining, RoomBattles adds draw and begin, RoomResults adds the
 * end, and JamRoom adds a calendar. A battle goes in a fixed order: create, join, draw, begin,
 * end. RelayVisitor stands for a game's link to the relay and collects its answers for the tests
 * that go there.
 */
#include "RulesTest.h"

#include "base/crypto/Hex.h"
#include "base/crypto/aesManager.h"
#include "battle/engine/requests/StageEndRequests.h"
#include "battle/engine/requests/StagePlayRequests.h"
#include "net/requests/FriendRequests.h"
#include "net/requests/RoomRequests.h"
#include "net/responses/ResponseDropList.h"
#include "net/responses/RoomResponses.h"
#include "rooms/Client.h"
#include "server/areas/Friends.h"

#include <fmt/format.h>

#include <thread>

namespace {

constexpr int32_t ROOM_STAGE = 900;

/// Players on several devices, taking turns at the one connection of the test.
class Rooms : public RulesTest {
protected:
    // Leaves the veteran of `device` logged in, so a hostId() straight afterwards gives the host's
    // id. The same device gives the same player again, while another device, as in create("host")
    // beside "second-host", gives a second host. It expects DONE without stopping, because gtest's
    // ASSERT macros need a function that returns void.
    ResponseMultiRoomInfo create(const std::string& device = "host")
    {
        logIn("veteran", device);
        PostDataKVS_createRoom record;
        record.m_stage_id = ROOM_STAGE;
        EXPECT_EQ(Code{send(record)}, DONE);
        return answered<ResponseMultiRoomInfo>("room_info");
    }

    // Logs the joiner in and leaves it so, even when the room refuses it; checks that follow a
    // join are made as that player. `room` is filled on DONE alone and otherwise keeps what it
    // held, so callers look at the code first. The keys in it are the joiner's own, not the
    // host's.
    Code join(const std::string& device, int32_t manageId, int32_t hostId, ResponseMultiRoomInfo* room = nullptr,
              int32_t stageId = ROOM_STAGE, const std::string& fixture = "registered")
    {
        logIn(fixture, device);
        PostDataKVS_joinRoom record;
        record.host_u_user_id = hostId;
        record.room_shard = "s1";
        record.manage_id = manageId;
        record.m_stage_id = stageId;
        const Code code{send(record)};
        if (room && code == DONE)
            *room = answered<ResponseMultiRoomInfo>("room_info");
        return code;
    }

    // The values returned look into `listing`, which the next call replaces. Read what is needed
    // of one answer before asking for another, or assign the new answer over the old one as the
    // polling loops do.
    std::vector<json::Value> listed(const std::string& command, const PostPairs& pairs = {})
    {
        EXPECT_EQ(ask(command, pairs), DONE);
        listing = std::make_unique<json::Document>(lastBody);
        return listing->root().find("room_list").elements();
    }

    std::unique_ptr<json::Document> listing;  ///< what `listed` answers looks into

    // Gives the id of whoever logged in last, host or not; joinAs uses it for a guest. Take the
    // host's id before anybody else logs in. This is the user id, which rooms and battle lists go
    // by; friend requests, draws and drops go by the auid instead.
    int32_t hostId() { return AccountData::getInstance()->getUserData().id; }
};

// A room holds four. The host, guest-1, guest-2 and guest-3 fill it, the repeated join of guest-1
// counts once, and guest-4 is refused until guest-3 leaves.
TEST_F(Rooms, PlayersFindAndFillARoomUntilItIsFullOrReleased)
{
    const ResponseMultiRoomInfo room = create();
    const int32_t host = hostId();
    EXPECT_EQ(room.host_url, server->relayAddress()) << "the relay listens on the server's own port number";
    EXPECT_EQ(room.room_shard, "s1");
    EXPECT_EQ(room.key1.size(), 16u);
    EXPECT_EQ(hex2bin(room.key2).size(), 16u);
    EXPECT_GE(room.room_no, 10000);
    EXPECT_EQ(serverValue("open_rooms"), "1");
    // Asked while the host is still logged in from create(), so the room is open and merely hidden
    // from its owner; guest-1 sees it a few lines below.
    EXPECT_TRUE(listed("getRoomList").empty()) << "the host does not see its own room";

    logIn("registered", "guest-1");
    const auto rooms = listed("getRoomList");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].get<int32_t>("room_no"), room.room_no);
    EXPECT_EQ(rooms[0].get<int32_t>("member_num"), 1);
    EXPECT_EQ(rooms[0].get<std::string>("name"), "Mika");
    EXPECT_GT(rooms[0].find("unit_info").get<int32_t>("m_unit_id"), 0);
    EXPECT_EQ(rooms[0].get<std::string>("create_date"), "2026-01-10 12:00:00");
    EXPECT_EQ(listed("searchRoom", {{"room_no", std::to_string(room.room_no)}}).size(), 1u);
    EXPECT_TRUE(listed("searchRoom", {{"room_no", "7"}}).empty());

    ResponseMultiRoomInfo joined;
    ASSERT_EQ(join("guest-1", room.manage_id, host, &joined), DONE);
    EXPECT_EQ(joined.room_id, room.room_id);
    EXPECT_NE(joined.key3, room.key3) << "each player has a ticket of its own";
    EXPECT_EQ(join("guest-1", room.manage_id, host), DONE) << "joining again takes no second place";
    // 1 fits guest-1, who found only the host there and gained nothing by joining twice. The 3
    // further down fits guest-3, who found the host and two guests.
    EXPECT_EQ(serverValue("players_met"), "1");
    EXPECT_EQ(join("guest-2", room.manage_id, host), DONE);
    EXPECT_EQ(join("guest-3", room.manage_id, host), DONE);
    EXPECT_EQ(serverValue("players_met"), "3");
    EXPECT_EQ(join("guest-4", room.manage_id, host), Code::NotAvailable) << "a fifth";
    // guest-4 asks, who was just refused and is neither host nor member, so it is the full room
    // that empties the list.
    EXPECT_TRUE(listed("getRoomList").empty()) << "a full room is not listed";
    EXPECT_EQ(join("guest-4", room.manage_id + 1, host), Code::NotAvailable) << "a missing room";

    // leaveRoom names no room: the server goes by the player, so guest-3 has to be logged in again
    // after guest-4's tries.
    logIn("registered", "guest-3");
    EXPECT_EQ(ask("leaveRoom"), DONE);
    EXPECT_EQ(join("guest-4", room.manage_id, host), DONE) << "a place that was left";

    // Logs the host back in, which releaseRoom needs since it too names no room. A host keeps one
    // room, so the new one takes the place of the first, and after the release none is left open.
    create();
    EXPECT_EQ(ask("releaseRoom"), DONE);
    EXPECT_EQ(serverValue("open_rooms"), "0");
    EXPECT_EQ(join("guest-4", room.manage_id, host), Code::NotAvailable) << "a released room";
}

// Three players look at the same room: its host, a friend and a stranger. The stranger is tried
// after the friendship stands and with the right manage id and host id, so that friendship is the
// one thing it lacks.
TEST_F(Rooms, ARoomForFriendsIsFoundAndEnteredByTheHostsFriendsOnly)
{
    logIn("veteran", "host");
    const int32_t hostAuid = AccountData::getInstance()->getUserData().auid;
    const int32_t host = hostId();
    PostDataKVS_createRoom record;
    record.m_stage_id = ROOM_STAGE;
    record.room_type = ResponseMultiRoomList::FriendsOnly;
    ASSERT_EQ(Code{send(record)}, DONE);
    const auto room = answered<ResponseMultiRoomInfo>("room_info");
    const PostPairs number{{"room_no", std::to_string(room.room_no)}};

    logIn("registered", "friend");
    const int32_t friendAuid = AccountData::getInstance()->getUserData().auid;
    // A friendship takes both sides: the friend asks with the host's auid, then the host logs in
    // and accepts with the friend's. Both auids are read while their owner is logged in.
    PostDataKVS_friendRequest request;
    request.r_shard_id = "s1";
    request.r_auid = std::to_string(hostAuid);
    ASSERT_EQ(Code{send(request)}, DONE);
    logIn("veteran", "host");
    PostDataKVS_updateFriendStaus accept;
    accept.r_shard_id = "s1";
    accept.r_auid = std::to_string(friendAuid);
    accept.friend_status = PostDataKVS_updateFriendStaus::Accept;
    ASSERT_EQ(Code{send(accept)}, DONE);

    logIn("registered", "stranger");
    EXPECT_TRUE(listed("getRoomList").empty()) << "a stranger is not offered it";
    EXPECT_TRUE(listed("searchRoom", number).empty()) << "nor finds it by its number";
    EXPECT_EQ(join("stranger", room.manage_id, host), Code::NotAvailable) << "nor enters it";

    logIn("registered", "friend");
    const auto rooms = listed("getRoomList");
    ASSERT_EQ(rooms.size(), 1u) << "a friend is offered it";
    EXPECT_EQ(rooms[0].get<int32_t>("room_type"), ResponseMultiRoomList::FriendsOnly);
    EXPECT_EQ(listed("searchRoom", number).size(), 1u);
    EXPECT_EQ(join("friend", room.manage_id, host), DONE);
}

// One record is sent again and again with a field changed, so each step inherits the stage and
// room name of the one before. A stage or name that is wrong in itself answers BadArgument; a
// well-formed name that this host may not use answers NotAvailable.
TEST_F(Rooms, ACreatedRoomIsCheckedAndForgottenAfterAnHour)
{
    logIn("veteran", "host");
    PostDataKVS_createRoom record;
    record.m_stage_id = 12345;
    EXPECT_EQ(Code{send(record)}, Code::BadArgument) << "no such stage";
    record.m_stage_id = ROOM_STAGE;
    // The ticket sets its parts off with dots, as the \".guest.\" looked for in key3 in a later
    // test shows, so a dot inside a room's name would shift the parts after it.
    record.room_id = "a.b";
    EXPECT_EQ(Code{send(record)}, Code::BadArgument) << "a name that would break the ticket";
    record.room_id = "next-room_1";
    EXPECT_EQ(Code{send(record)}, Code::NotAvailable) << "a name that no room of the host's had";
    // With no name given the server picks one. It is kept in battleRoom and sent back, which opens
    // a room of the same room_id and still leaves the host with one open room, not two.
    record.room_id.clear();
    EXPECT_EQ(Code{send(record)}, DONE);
    const std::string battleRoom = answered<ResponseMultiRoomInfo>("room_info").room_id;
    record.room_id = battleRoom;
    EXPECT_EQ(Code{send(record)}, DONE);
    EXPECT_EQ(answered<ResponseMultiRoomInfo>("room_info").room_id, battleRoom) << "the battle's room goes on";
    EXPECT_EQ(serverValue("open_rooms"), "1") << "a host keeps one room";

    logIn("registered", "guest");
    record.room_id = battleRoom;
    EXPECT_EQ(Code{send(record)}, Code::NotAvailable) << "another player's room, which it could enter by its name";
    // The test's own clock moves, so nothing waits. 61 minutes is just past the hour that a room
    // is kept.
    clock.advance(std::chrono::minutes(61));
    ASSERT_EQ(ask("getUserData"), DONE);
    EXPECT_TRUE(listed("getRoomList").empty());
}

// There are 90000 numbers, from 10000 to 99999. With 89999 taken, numbers picked blindly would
// miss 54321 nearly every time, so this shows that the free one is found by looking for it, and
// that a full space gives a refusal instead of an endless search.
TEST_F(Rooms, TheLastFreeNumberIsFoundAtOnceAndAFullSpaceRefusesANewRoom)
{
    constexpr int32_t LEFT_FREE = 54321;
    logIn("registered", "filler");
    const int32_t filler = hostId();
    // Every other number from 10000 to 99999 is held by an open room of another host.
    onServer([&](server::Context& c) {
        // The recursive query counts from 10000 to 99999 and the last condition leaves out ?4,
        // which is 54321. Each row gets a name of its own, such as 'held-10000', and c.now as its
        // time, so that the rooms are not taken for old ones. Writing them by hand also gets round
        // the rule of one room per host, since all belong to the filler.
        c.db.run("WITH RECURSIVE n(x) AS (SELECT 10000 UNION ALL SELECT x + 1 FROM n WHERE x < 99999) "
                 "INSERT INTO rooms SELECT NULL, x, 'held-' || x, ?1, ?2, 1, 0, 1, 0, ?3, 1 FROM n WHERE x <> ?4",
                 filler, ROOM_STAGE, c.now, LEFT_FREE);
    });

    // Taken after the rows are in, so filling the table does not count. It is the steady clock,
    // not the test's, because real time spent is what matters here.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(create("host").room_no, LEFT_FREE);
    logIn("veteran", "second-host");
    PostDataKVS_createRoom record;
    record.m_stage_id = ROOM_STAGE;
    EXPECT_EQ(Code{send(record)}, Code::NotAvailable);
    // The count is the logged-in player's: the host's room and the filler's are open all the
    // while, yet the refused second host has none.
    EXPECT_EQ(serverValue("open_rooms"), "0");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "answered at once";

    logIn("veteran", "host");
    EXPECT_EQ(ask("releaseRoom"), DONE);
    logIn("veteran", "second-host");
    EXPECT_EQ(Code{send(record)}, DONE) << "a released number is free again";
    EXPECT_EQ(answered<ResponseMultiRoomInfo>("room_info").room_no, LEFT_FREE);
}

/// A client of the relay that waits for its answers.
class RelayVisitor : public rooms::ClientListener {
public:
    rooms::Client client{*this};
    // Connecting, creating, joining and being cut off all report here, in the order they happen: 0
    // for success, an error code for a refusal, -1 for a disconnection. A visitor that connects
    // and then creates a room ends with {0, 0}; one refused at the door ends with {error, -1}.
    std::vector<int32_t> answers;

    void onConnected(int32_t error) override { answers.push_back(error); }
    void onDisconnected() override { answers.push_back(-1); }
    void onConnectionError(int32_t) override {}
    void onCreated(int32_t error) override { answers.push_back(error); }
    void onJoined(int32_t error) override { answers.push_back(error); }
    void onLeft(int32_t) override {}
    void onPlayerJoined(const rooms::Player&) override {}
    void onPlayerLeft(int32_t) override {}
    void onEvent(int32_t, uint8_t, const rooms::Table&) override {}
    void onRoomPropertiesChanged(const rooms::Table&) override {}
    void onPlayerPropertiesChanged(int32_t, const rooms::Table&) override {}

    /// Serves until `count` answers have come.
    const std::vector<int32_t>& await(size_t count)
    {
        // `count` is the total since the visitor was made, not the number of new answers, so a
        // test asks for 1, then 2, then 3. Each turn sleeps at least a millisecond, which gives
        // the relay 15 seconds or more. After that it returns what there is, perhaps fewer than
        // asked for, so the caller must check the contents.
        for (int i = 0; i < 15000 && answers.size() < count; ++i) {
            client.service(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answers;
    }
};

/// What the game sends: its auid and shard, and the third key enciphered under the other two.
std::string authentication(const ResponseMultiRoomInfo& room, int32_t auid, const std::string& ticket)
{
    // key1 goes in as its 16 characters, while key2 is hexadecimal text and has to be turned from
    // 32 digits into 16 bytes first. The ticket is a parameter of its own so that a test can
    // encipher an altered one under valid keys.
    aesManager cipher;
    cipher.initialize(room.key1, hex2bin(room.key2));
    std::string data;
    cipher.encryptCBC(ticket.c_str(), data);
    return fmt::format("user={}&shard=s1&data={}", auid, data);
}

// Being admitted to the relay and being allowed a room are two checks. The first visitor passes
// the one and fails the other by naming a wrong room; the forgers below do not get past the first.
TEST_F(Rooms, TheRelayAdmitsATicketToItsOwnRoomOnly)
{
    const ResponseMultiRoomInfo room = create();
    const int32_t auid = AccountData::getInstance()->getUserData().auid;

    RelayVisitor host;
    ASSERT_TRUE(host.client.connect(room.host_url, authentication(room, auid, room.key3)));
    ASSERT_EQ(host.await(1), std::vector{0});
    // The refusal leaves the connection up: the right room is made over it next, and the answers
    // run 0, AuthenticationFailed, 0.
    host.client.createRoom("another-room", {});
    EXPECT_EQ(host.await(2).back(), rooms::AuthenticationFailed);
    host.client.createRoom(room.room_id, {});
    EXPECT_EQ(host.await(3).back(), 0);

    std::string forged = room.key3;
    // Swaps the last character for one that surely differs: a '0' becomes '1', anything else
    // becomes '0'. Writing '0' outright would leave a ticket that already ends in '0' unchanged,
    // and the relay would rightly admit it.
    forged.back() = forged.back() == '0' ? '1' : '0';
    // Each is refused for a different reason: an altered ticket, a good ticket under another
    // player's auid, data that is no enciphered ticket, and empty fields. The answer is the same
    // for all, and the loop expects a disconnection after it.
    const std::vector<std::pair<std::string, int32_t>> refused = {
        {authentication(room, auid, forged), rooms::AuthenticationFailed},
        {authentication(room, auid + 1, room.key3), rooms::AuthenticationFailed},
        {fmt::format("user={}&shard=s1&data=00", auid), rooms::AuthenticationFailed},
        {"user=&shard=&data=", rooms::AuthenticationFailed},
    };
    for (const auto& [text, error] : refused) {
        RelayVisitor forger;
        ASSERT_TRUE(forger.client.connect(room.host_url, text));
        EXPECT_EQ(forger.await(2), (std::vector{error, -1})) << text;
    }

    // Half an hour and a minute later the untouched ticket is too old. The answer is
    // TicketExpired, not RoomMissing or AuthenticationFailed, so a client can tell the cases
    // apart.
    clock.advance(std::chrono::minutes(31));
    RelayVisitor late;
    late.client.connect(room.host_url, authentication(room, auid, room.key3));
    // The braces turn the enumerator into an int32_t, since std::vector can deduce its element
    // type only when it agrees with that of -1.
    EXPECT_EQ(late.await(2), (std::vector{int32_t{rooms::TicketExpired}, -1}));
}

// Guest and host hold tickets to the same room that differ in the role written into them. The
// guest comes first on purpose: the room does not exist at the relay yet, so nothing but its role
// keeps it from making the room.
TEST_F(Rooms, OnlyTheHostsTicketMakesTheRoomAndNoTicketOutlivesIt)
{
    const ResponseMultiRoomInfo room = create();
    const int32_t hostAuid = AccountData::getInstance()->getUserData().auid;
    ResponseMultiRoomInfo guestRoom;
    ASSERT_EQ(join("guest-1", room.manage_id, hostId(), &guestRoom), DONE);
    const int32_t guestAuid = AccountData::getInstance()->getUserData().auid;
    std::string promoted = guestRoom.key3;
    // 7 is the length of \".guest.\". If the ticket did not contain it, find would give npos and
    // replace would throw, so the test cannot go on with an unaltered ticket.
    promoted.replace(promoted.find(".guest."), 7, ".host.");

    // The guest reaches the relay first, and would make the room its own.
    RelayVisitor guest;
    ASSERT_TRUE(guest.client.connect(room.host_url, authentication(guestRoom, guestAuid, guestRoom.key3)));
    ASSERT_EQ(guest.await(1), std::vector{0});
    // The guest is refused the making of the room but stays connected, and this same connection
    // joins once the host has made it; hence the third answer awaited from it below.
    guest.client.createRoom(room.room_id, {});
    EXPECT_EQ(guest.await(2).back(), rooms::AuthenticationFailed);
    RelayVisitor forger;
    forger.client.connect(room.host_url, authentication(guestRoom, guestAuid, promoted));
    EXPECT_EQ(forger.await(2), (std::vector{int32_t{rooms::AuthenticationFailed}, -1})) << "a ticket made a host's";

    RelayVisitor host;
    ASSERT_TRUE(host.client.connect(room.host_url, authentication(room, hostAuid, room.key3)));
    ASSERT_EQ(host.await(1), std::vector{0});
    host.client.createRoom(room.room_id, {});
    EXPECT_EQ(host.await(2).back(), 0);
    EXPECT_TRUE(host.client.localPlayer().isMaster);
    guest.client.joinRoom(room.room_id);
    EXPECT_EQ(guest.await(3).back(), 0);

    // Once the host has released it, the tickets to it admit nobody, the host's included.
    logIn("veteran", "host");
    ASSERT_EQ(ask("releaseRoom"), DONE);
    // Both tickets are genuine, unaltered and still fresh, as the clock has not moved. RoomMissing
    // therefore comes from the release alone.
    for (const auto& [keys, auid] : {std::pair(room, hostAuid), std::pair(guestRoom, guestAuid)}) {
        RelayVisitor late;
        late.client.connect(room.host_url, authentication(keys, auid, keys.key3));
        EXPECT_EQ(late.await(2), (std::vector{int32_t{rooms::RoomMissing}, -1})) << auid;
    }
}

TEST_F(Rooms, AHeldRelayAnswersAFramesDatagramsInTheRoundAfterItWhateverTheLoad)
{
    const ResponseMultiRoomInfo room = create();
    const int32_t auid = AccountData::getInstance()->getUserData().auid;
    // From here on the relay takes its turns when answerRelay is called, not by itself. That makes
    // the number of frames exact, where a relay running freely would make it depend on how busy
    // the machine is.
    server->holdRelayTurns();

    // As a harness steps a game: a frame serves the client, and then the relay answers what the frame sent. The
    // count is the process's, from the test's start: other tests' clients spoke to other relays.
    const uint64_t sentBefore = rooms::Client::datagramsSent();
    RelayVisitor host;
    int32_t frames = 0;
    // The order matters: the client sends first, then the total sent so far is read, and the relay
    // is kept at work until it has taken in that many. Reading the total before service() would
    // let the relay stop short of this frame's datagrams, and their answers would come a frame
    // late.
    auto frame = [&] {
        ++frames;
        host.client.service(true);
        const uint64_t sent = rooms::Client::datagramsSent() - sentBefore;
        EXPECT_GE(server->answerRelay(sent, std::chrono::milliseconds(2000)), sent);
    };
    ASSERT_TRUE(host.client.connect(room.host_url, authentication(room, auid, room.key3)));
    // Two rounds of service with 100 ms between them give a relay that is not held ample time to
    // answer, so an empty list here means that the hold works.
    host.client.service(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    host.client.service(true);
    EXPECT_TRUE(host.answers.empty()) << "a held relay answers nobody";

    // The connection's handshake, then the welcome: one round each, however long a frame takes.
    while (host.answers.empty() && frames < 10)
        frame();
    EXPECT_EQ(host.answers, std::vector{0});
    EXPECT_EQ(frames, 3);
    host.client.createRoom(room.room_id, {});
    // The request is sent in frame 4 and answered at its end, and frame 5 hears the answer: 3 + 2
    // = 5. The limit of ten more frames ends the loop if no answer comes, and the check on the
    // count then fails.
    for (const int32_t framesBefore = frames; host.answers.size() < 2 && frames < framesBefore + 10;)
        frame();
    EXPECT_EQ(host.answers.back(), 0);
    EXPECT_EQ(frames, 5) << "sent in one frame, taken in at its end, heard in the next";

    // A datagram that never comes is given up on once the time is out.
    const uint64_t sent = rooms::Client::datagramsSent() - sentBefore;
    // Asks for three datagrams more than were sent, which cannot arrive. The call has to come back
    // after its 50 ms with a smaller count instead of waiting for them.
    EXPECT_LT(server->answerRelay(sent + 3, std::chrono::milliseconds(50)), sent + 3);
}

// The count of members has two sources. Until the relay knows the room, the server counts those
// who joined through it; afterwards the relay's count holds. guest-1 stays logged in for the
// listings, since a host is not shown its own room.
TEST_F(Rooms, TheRelaySaysWhoIsInARoomAndWhenItHasEnded)
{
    const ResponseMultiRoomInfo room = create();
    const int32_t host = hostId();
    const int32_t auid = AccountData::getInstance()->getUserData().auid;
    ASSERT_EQ(join("guest-1", room.manage_id, host), DONE);
    EXPECT_EQ(listed("getRoomList").front().get<int32_t>("member_num"), 2) << "before the host reaches the relay";

    RelayVisitor relayed;
    relayed.client.connect(room.host_url, authentication(room, auid, room.key3));
    relayed.await(1);
    relayed.client.createRoom(room.room_id, {});
    ASSERT_EQ(relayed.await(2).back(), 0);
    auto rooms = listed("getRoomList");  // the relay tells of its rooms a moment after each packet
    // The relay's news reaches the server on its own time, so the list is asked again up to 200
    // times, 10 ms apart, which is two seconds at least. The count falls from 2 to 1 because
    // guest-1 joined at the server but never connected to the relay.
    for (int i = 0; i < 200 && rooms.front().get<int32_t>("member_num") != 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        rooms = listed("getRoomList");
    }
    EXPECT_EQ(rooms.front().get<int32_t>("member_num"), 1) << "the guest that joined here is not in yet";

    relayed.client.disconnect();
    relayed.await(3);
    // An empty room is looked for three minutes on, far short of the hour that a room is otherwise
    // kept, so it is the relay's word that ends it. The loop allows for that word arriving late.
    clock.advance(std::chrono::minutes(3));
    for (int i = 0; i < 200 && !listed("getRoomList").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(listed("getRoomList").empty()) << "everybody left the relay's room";
    EXPECT_TRUE(listed("searchRoom", {{"room_no", std::to_string(room.room_no)}}).empty());
    EXPECT_EQ(join("guest-2", room.manage_id, host), Code::NotAvailable);
}

}  // namespace

/// A room's battle: the host draws one session, each member begins it once and pays then, and nobody joins meanwhile.
class RoomBattles : public Rooms {
protected:
    static constexpr int32_t STAGE = 101;

    struct Member {
        std::string device;
        int32_t userId = 0;
    };

    // join leaves the guest logged in, so hostId() here is the guest's id. The caller can go on to
    // read the guest's stamina or auid without logging it in.
    Member joinAs(const std::string& device, const ResponseMultiRoomInfo& room, int32_t host)
    {
        EXPECT_EQ(join(device, room.manage_id, host, nullptr, STAGE), DONE);
        return {device, hostId()};
    }

    ResponseMultiRoomInfo createFor(int32_t stageId)
    {
        logIn("veteran", "host");
        PostDataKVS_createRoom record;
        record.m_stage_id = stageId;
        EXPECT_EQ(Code{send(record)}, DONE);
        return answered<ResponseMultiRoomInfo>("room_info");
    }

    // Logs the host in, so stamina or ids of a guest have to be read before or after a new logIn.
    // The guests are named by auid here, while begin lists user ids. `session` changes on DONE
    // alone, and a second draw gives a new session that makes the earlier one void.
    Code draw(const ResponseMultiRoomInfo& room, const std::vector<int32_t>& guestAuids, std::string* session = nullptr,
              int32_t stageId = STAGE)
    {
        logIn("veteran", "host");
        PostDataKVS_multiAdvanceLot record;
        record.m_stage_id = stageId;
        record.room_id = room.room_id;
        record.guest_ids = guestAuids;
        const Code code{send(record)};
        if (session && code == DONE)
            *session = json::Document(lastBody).root().get<std::string>("session_id");
        return code;
    }

    // `users` must not be empty and must start with the host, because host_user_id is taken from
    // its front. The host sends a team for each member and a guest only its own: with two users
    // that is {1, 1} against {1}. `isHost` also picks the fixture, so `fixture` counts for guests
    // alone.
    Code begin(const std::string& device, bool isHost, const ResponseMultiRoomInfo& room, const std::string& session,
               const std::vector<int32_t>& users, const std::string& fixture = "registered", int32_t stageId = STAGE)
    {
        logIn(isHost ? "veteran" : fixture, device);
        PostDataKVS_multiBeginStage record;
        record.is_host = isHost ? 1 : 0;
        record.room_id = room.room_id;
        record.session_id = session;
        record.u_user_list = users;
        record.m_stage_id = stageId;
        record.team_id = isHost ? std::vector<int32_t>(users.size(), 1) : std::vector<int32_t>{1};
        record.host_user_id = users.front();
        return Code{send(record)};
    }
};

// Goes through the refusals in the order in which each becomes possible: before the draw, between
// draw and begin, and while the room plays. Each leaves the state as it was, which is why the
// proper begin after it can still succeed.
TEST_F(RoomBattles, EachMemberBeginsTheRoomsOneSessionOnceAndPaysOnce)
{
    const ResponseMultiRoomInfo room = createFor(STAGE);
    const int32_t host = hostId();
    const int32_t hostStamina = held("stamina");
    const Member guest = joinAs("guest-1", room, host);
    const int32_t guestStamina = held("stamina");
    const int32_t guestAuid = AccountData::getInstance()->getUserData().auid;

    EXPECT_EQ(draw(room, {guestAuid + 1}), Code::BadArgument) << "a guest who is not in the room";
    logIn("registered", "guest-1");
    PostDataKVS_multiAdvanceLot byGuest;
    byGuest.m_stage_id = STAGE;
    byGuest.room_id = room.room_id;
    EXPECT_EQ(Code{send(byGuest)}, Code::NotAvailable) << "only the host draws";

    std::string session;
    ASSERT_EQ(draw(room, {guestAuid}, &session), DONE);
    ASSERT_FALSE(session.empty());
    // Nobody has begun the first session, so drawing again is allowed and replaces it. From then
    // on the old id is refused even though the room and the players are right.
    std::string again;
    ASSERT_EQ(draw(room, {guestAuid}, &again), DONE) << "a draw that nobody began is drawn again";
    EXPECT_EQ(begin("host", true, room, session, {host, guest.userId}), Code::NotAvailable) << "the replaced one";
    session = again;

    const std::vector<int32_t> users{host, guest.userId};
    EXPECT_EQ(begin("guest-1", true, room, session, users), Code::BadArgument) << "a guest posing as the host";
    ASSERT_EQ(begin("host", true, room, session, users), DONE);
    // begin has just logged the host in, so held() reads the host's stamina and can be set against
    // the value taken after createFor. The guest's own charge is later expected to be the same
    // amount.
    const int32_t charged = hostStamina - held("stamina");
    EXPECT_GT(charged, 0);
    EXPECT_EQ(begin("host", true, room, session, users), Code::NotAvailable) << "a second begin";
    EXPECT_EQ(hostStamina - held("stamina"), charged) << "is not charged again";
    EXPECT_EQ(serverValue("room_battles_begun"), "1");
    EXPECT_EQ(draw(room, {guestAuid}), Code::NotAvailable) << "one session per room while it plays";

    EXPECT_EQ(join("guest-2", room.manage_id, host, nullptr, STAGE), Code::NotAvailable)
        << "a room that plays is closed";
    EXPECT_TRUE(listed("getRoomList").empty());
    EXPECT_TRUE(listed("searchRoom", {{"room_no", std::to_string(room.room_no)}}).empty());
    // hostId() is worked out before begin logs anybody in, and the last to log in was guest-2, so
    // the list holds guest-2's own id. It never got into the room, so it is refused whatever it
    // claims.
    EXPECT_EQ(begin("guest-2", false, room, session, {host, hostId()}), Code::NotAvailable) << "not a member";

    // Logged in only to obtain the id of a player who exists but is not in the room. begin then
    // logs guest-1 in, and its refusal does not use up guest-1's one begin, as the next begin
    // shows.
    logIn("registered", "stranger");
    const int32_t stranger = hostId();
    EXPECT_EQ(begin("guest-1", false, room, session, {host, guest.userId, stranger}), Code::BadArgument)
        << "a list with a player who is not in the room";
    ASSERT_EQ(begin("guest-1", false, room, session, users), DONE);
    EXPECT_EQ(guestStamina - held("stamina"), charged);
    EXPECT_EQ(serverValue("room_battles_begun"), "2");
    EXPECT_EQ(serverValue("room_sessions"), "1");
}

// Three players are in the room, but only the host and guest-1 begin the battle. guest-2 therefore
// serves both as a reporter who may not report and as a name that may not be reported.
TEST_F(RoomBattles, TheMasterSaysWhoIsStillThereAndOneWhoLostTheRoomComesBack)
{
    const ResponseMultiRoomInfo room = createFor(STAGE);
    const int32_t host = hostId();
    const Member guest = joinAs("guest-1", room, host);
    const int32_t guestAuid = AccountData::getInstance()->getUserData().auid;
    const Member stranger = joinAs("guest-2", room, host);
    std::string session;
    ASSERT_EQ(draw(room, {guestAuid}, &session), DONE);
    const std::vector<int32_t> users{host, guest.userId};
    ASSERT_EQ(begin("host", true, room, session, users), DONE);
    ASSERT_EQ(begin("guest-1", false, room, session, users), DONE);

    // `present` holds user ids and says who is still there; whoever is playing and not named
    // counts as gone. The room and session are captured by reference, so they are those of the
    // battle begun above.
    auto report = [&](const std::string& device, const std::string& fixture, std::vector<int32_t> present) {
        logIn(fixture, device);
        PostDataKVS_multiSetExistUser record;
        record.exist_user_id = std::move(present);
        record.room_id = room.room_id;
        record.session_id = session;
        return Code{send(record)};
    };
    EXPECT_EQ(report("guest-2", "registered", {stranger.userId}), Code::NotAvailable) << "one who never began it";
    EXPECT_EQ(report("host", "veteran", {host, stranger.userId}), Code::BadArgument) << "one who is not playing";
    // Every name in it is playing, yet five entries are more than the four places of a room, and
    // the list is refused.
    EXPECT_EQ(report("host", "veteran", {host, host, host, host, guest.userId}), Code::BadArgument);
    EXPECT_EQ(serverValue("room_members_present"), "2") << "refusals change nothing";

    ASSERT_EQ(report("host", "veteran", {host}), DONE);
    EXPECT_EQ(serverValue("room_members_present"), "1") << "the guest is gone";
    ASSERT_EQ(report("host", "veteran", {}), DONE);
    EXPECT_EQ(serverValue("room_members_present"), "1") << "the master never marks itself gone";

    logIn("registered", "guest-1");
    // The record names neither room nor session; the server finds the battle by the player, so
    // guest-1 has to be the one logged in. Its mark comes back and the count goes from 1 to 2.
    ASSERT_EQ(Code{send(PostDataKVS_multiComeBackNotification())}, DONE);
    EXPECT_EQ(serverValue("room_members_present"), "2") << "the guest plays on alone";
}

/// The whole of a two-player session on the rooms' stage, which has a host's drop and an MVP's drop.
class RoomResults : public RoomBattles {
protected:
    static constexpr int32_t TOGETHER = 30001;

    // Sends a won battle for whoever `device` and `isHost` name. `ended` is replaced on DONE
    // alone, so after a refusal owners and firstTime would still read the earlier answer.
    Code end(const std::string& device, bool isHost, const ResponseMultiRoomInfo& room, const std::string& session,
             bool claimsMvp)
    {
        logIn(isHost ? "veteran" : "registered", device);
        PostDataKVS_multiEndStage record;
        record.m_stage_id = TOGETHER;
        record.result = 1;
        record.turn = {3, 3};
        record.is_host = isHost;
        record.room_id = room.room_id;
        record.session_id = session;
        record.is_mvp = claimsMvp;
        const Code code{send(record)};
        if (code == DONE)
            ended = std::make_unique<json::Document>(lastBody);
        return code;
    }

    /// The owners named by one list of the last end's answer.
    std::vector<int32_t> owners(std::string_view list)
    {
        // The numbers found are auids, unlike those of reward_affect_user, which are user ids. An
        // owner appears once for each drop, so a list with several drops of one player repeats it.
        std::vector<int32_t> found;
        for (const json::Value& drop : ended->root().find(list).elements())
            found.push_back(drop.get<int32_t>("reference_id"));
        return found;
    }

    // Needs an end that was answered DONE before it, since `ended` is null until then.
    int32_t firstTime(std::string_view key) { return ended->root().find("first_time_data").get<int32_t>(key); }

    std::unique_ptr<json::Document> ended;
};

// Two battles in one room. In the first the guest wins the MVP's drop and both meet for the first
// time; in the second nobody claims the MVP and nobody is new, so what was paid once must not be
// paid again.
TEST_F(RoomResults, EachMemberHearsWhatEveryoneFoundWhoDidTheMostAndWhomItMetOnce)
{
    const ResponseMultiRoomInfo room = createFor(TOGETHER);
    const int32_t host = hostId();
    const int32_t hostAuid = AccountData::getInstance()->getUserData().auid;
    ASSERT_EQ(join("guest-1", room.manage_id, host, nullptr, TOGETHER), DONE);
    const int32_t guest = hostId();
    const int32_t guestAuid = AccountData::getInstance()->getUserData().auid;
    const std::vector<int32_t> users{host, guest};

    std::string session;
    ASSERT_EQ(draw(room, {guestAuid}, &session, TOGETHER), DONE);
    ASSERT_EQ(begin("host", true, room, session, users, "registered", TOGETHER), DONE);
    EXPECT_EQ(json::Document(lastBody).root().find("host_drop_list").elements().size(), 1u);
    // Reads lastBody, so it has to be called right after a begin. The four -1 stand for a list
    // that does not hold exactly one drop; without the check against -1 below, two such lists
    // would compare equal and pass.
    const auto mvpDrop = [this] {
        const auto drops = json::Document(lastBody).root().get<std::vector<ResponseDropList>>("mvp_drop_list");
        return drops.size() == 1 ? std::tuple(drops[0].drop_type, drops[0].param00, drops[0].param01, drops[0].is_rare)
                                 : std::tuple(-1, -1, -1, -1);
    };
    const auto hostsMvpDrop = mvpDrop();
    EXPECT_NE(std::get<0>(hostsMvpDrop), -1);
    ASSERT_EQ(begin("guest-1", false, room, session, users, "registered", TOGETHER), DONE);
    EXPECT_TRUE(json::Document(lastBody).root().find("host_drop_list").isNull()) << "the host's alone";
    EXPECT_EQ(mvpDrop(), hostsMvpDrop) << "one box for all";

    // The guest ends first, as the MVP: its own finds, and the host's that a clear brings.
    const int32_t guestDisks = held("disks");
    ASSERT_EQ(end("guest-1", false, room, session, true), DONE);
    EXPECT_THAT(owners("mvp_drop_list"), testing::ElementsAre(guestAuid));
    EXPECT_THAT(owners("host_drop_list"), testing::ElementsAre(hostAuid));
    EXPECT_THAT(owners("drop_list"), testing::Contains(guestAuid));
    EXPECT_THAT(owners("drop_list"), testing::Contains(hostAuid));
    EXPECT_THAT(ended->root().get<std::vector<int32_t>>("reward_affect_user"), testing::ElementsAre(host, guest));
    // One new player met and one met in all, which brings 50 disks. The disks held are checked
    // with \"at least\", as the battle itself may pay some too.
    EXPECT_EQ(firstTime("first_time_num"), 1);
    EXPECT_EQ(firstTime("first_time_total_num"), 1);
    EXPECT_EQ(firstTime("disk_num"), 50);
    EXPECT_GE(held("disks"), guestDisks + 50);

    // The host claims the MVP too, late: it hears who won it and is not paid for it.
    ASSERT_EQ(end("host", true, room, session, true), DONE);
    EXPECT_THAT(owners("mvp_drop_list"), testing::ElementsAre(guestAuid));
    EXPECT_THAT(owners("host_drop_list"), testing::ElementsAre(hostAuid));
    EXPECT_THAT(owners("drop_list"), testing::Contains(guestAuid));
    EXPECT_EQ(firstTime("first_time_num"), 1);
    EXPECT_TRUE(ended->root().find("is_friend_applying").elements().empty());

    // The same two again, with a friend request on its way: nobody new met, nothing paid.
    PostDataKVS_friendRequest asked;
    asked.r_shard_id = "s1";
    asked.r_auid = std::to_string(guestAuid);
    ASSERT_EQ(Code{send(asked)}, DONE);
    // The same room is drawn again without being reopened: both members have ended the first
    // session. `session` now holds the new id, which the begins and ends below use.
    ASSERT_EQ(draw(room, {guestAuid}, &session, TOGETHER), DONE);
    ASSERT_EQ(begin("host", true, room, session, users, "registered", TOGETHER), DONE);
    ASSERT_EQ(begin("guest-1", false, room, session, users, "registered", TOGETHER), DONE);
    ASSERT_EQ(end("host", true, room, session, false), DONE);
    EXPECT_EQ(firstTime("first_time_num"), 0);
    EXPECT_EQ(firstTime("first_time_total_num"), 1);
    EXPECT_EQ(firstTime("disk_num"), 0);
    EXPECT_THAT(ended->root().get<std::vector<int32_t>>("is_friend_applying"), testing::ElementsAre(guestAuid));
    EXPECT_TRUE(ended->root().find("mvp_drop_list").elements().empty()) << "nobody has won it yet";
    ASSERT_EQ(end("guest-1", false, room, session, false), DONE);
    EXPECT_THAT(ended->root().get<std::vector<int32_t>>("is_friend_applying"), testing::ElementsAre(hostAuid));
}

TEST_F(RoomResults, TheHostsNextRoomTakesThePlayersOfTheLastOneAndAGuestThatGivesUpEndsItsBattleWithNoResult)
{
    const ResponseMultiRoomInfo room = createFor(TOGETHER);
    const int32_t host = hostId();
    ASSERT_EQ(join("guest-1", room.manage_id, host, nullptr, TOGETHER), DONE);
    const int32_t guest = hostId();
    std::string session;
    // The guest list may be empty although a guest has joined; the guest can still begin the
    // session drawn.
    ASSERT_EQ(draw(room, {}, &session, TOGETHER), DONE);
    ASSERT_EQ(begin("host", true, room, session, {host, guest}, "registered", TOGETHER), DONE);
    ASSERT_EQ(begin("guest-1", false, room, session, {host, guest}, "registered", TOGETHER), DONE);
    // The guest lost the room and played on alone before it gave up; a come-back after that finds nothing to mark.
    ASSERT_EQ(Code{send(PostDataKVS_multiComeBackNotification())}, DONE);
    PostDataKVS_multiGiveUp givenUp;
    givenUp.m_stage_id = TOGETHER;
    ASSERT_EQ(Code{send(givenUp)}, DONE);
    ASSERT_EQ(Code{send(PostDataKVS_multiComeBackNotification())}, DONE);
    // Still the guest's view: the host alone counts as present. The come-back was answered DONE
    // but did not bring back a player who had given up.
    EXPECT_EQ(serverValue("room_members_present"), "1");
    ASSERT_EQ(end("host", true, room, session, true), DONE);
    EXPECT_THAT(ended->root().get<std::vector<int32_t>>("reward_affect_user"), testing::ElementsAre(host))
        << "one who gave up has no result to show";

    logIn("veteran", "host");
    PostDataKVS_createRoom next;
    next.m_stage_id = TOGETHER;
    // Naming the old room carries its players over. The room_id stays and the manage_id is new,
    // and the two members counted below, host and guest, are there before the guest has joined
    // again.
    next.room_id = room.room_id;
    ASSERT_EQ(Code{send(next)}, DONE);
    const auto reopened = answered<ResponseMultiRoomInfo>("room_info");
    EXPECT_EQ(reopened.room_id, room.room_id);
    EXPECT_NE(reopened.manage_id, room.manage_id);
    onServer([&](server::Context& c) {
        EXPECT_EQ(c.db.value("SELECT count(*) FROM room_members WHERE manage_id = ?", reopened.manage_id).integer(), 2);
    });
    EXPECT_EQ(join("guest-1", reopened.manage_id, host, nullptr, TOGETHER), DONE) << "the last battle is over";
}

TEST_F(RoomBattles, ADescentStagePlayedTogetherCountsItsPointsTowardTheRewards)
{
    // The host plays it alone, and nobody else logs in, so every request and count below is the
    // host's. event_id has to go with the draw, the begin and the end alike.
    constexpr int32_t ADVENT = 903, TOGETHER = 9011;  // the herald's co-op form: 420 points won
    const ResponseMultiRoomInfo room = createFor(TOGETHER);
    const int32_t host = hostId();
    PostDataKVS_eventAdventMultiAdvanceLot lot;
    lot.m_stage_id = TOGETHER;
    lot.room_id = room.room_id;
    lot.event_id = ADVENT;
    ASSERT_EQ(Code{send(lot)}, DONE);
    const std::string session = json::Document(lastBody).root().get<std::string>("session_id");

    PostDataKVS_eventAdventMultiBeginStage begun;
    begun.is_host = 1;
    begun.room_id = room.room_id;
    begun.session_id = session;
    begun.u_user_list = {host};
    begun.m_stage_id = TOGETHER;
    begun.team_id = {1};
    begun.host_user_id = host;
    begun.event_id = ADVENT;
    ASSERT_EQ(Code{send(begun)}, DONE);

    const int32_t presents = held("presents");
    PostDataKVS_eventAdventMultiEndStage ended;
    ended.m_stage_id = TOGETHER;
    ended.result = 1;
    ended.turn = {3};
    ended.is_host = true;
    ended.room_id = room.room_id;
    ended.session_id = session;
    ended.event_id = ADVENT;
    ASSERT_EQ(Code{send(ended)}, DONE);
    EXPECT_EQ(answered<int32_t>("get_point"), 420);
    // The points of this battle and the total agree because the total starts from nothing. 420
    // passes both the 100 and the 300 at which rewards wait.
    EXPECT_EQ(answered<int32_t>("subjugate_point"), 420);
    EXPECT_EQ(serverValue("descent_points:903"), "420");
    EXPECT_EQ(held("presents"), presents + 6);  // the six rewards at 100 and 300 points
    // It is won together, and a clear of the event's stage as well.
    EXPECT_EQ(deedsDone(server::Deed::ClearTogether), 1);
    EXPECT_EQ(deedsDone(server::Deed::ClearEventStage, ADVENT), 1);
}

/// The Saturday jam's co-op form, on the journeys' Saturday night and the Sunday after it.
class JamRoom : public RoomBattles {
protected:
    static constexpr int32_t SCHEDULE = 911, TOGETHER = 9112, ALONE = 9111;

    void at(int day, int hour, int minute)
    {
        // tm_year counts from 1900, so 126 is 2026, and the month left out is zero, which is
        // January: at(10, 23, 50) is Saturday 10 January 2026, ten minutes before midnight, local
        // time. The clock may be set back as well as forward, and the test does both.
        clock.setDate(engine::Clock::fromLocal({.tm_min = minute, .tm_hour = hour, .tm_mday = day, .tm_year = 126}));
    }

    // Uses the fixture's `room`, which the test has to fill first. `lot` refers to whichever
    // record will be sent, so the shared fields are written once; schedule_id exists only on the
    // other type and is set directly, without effect when the plain one is sent.
    Code drawJam(bool hiRate, std::string* session = nullptr)
    {
        logIn("veteran", "host");
        PostDataKVS_highlyEffectiveMultiAdvanceLot hiRateLot;
        PostDataKVS_multiAdvanceLot plainLot;
        PostDataKVS_multiAdvanceLot& lot = hiRate ? hiRateLot : plainLot;
        hiRateLot.schedule_id = SCHEDULE;
        lot.m_stage_id = TOGETHER;
        lot.room_id = room.room_id;
        const Code code{send(lot)};
        if (session && code == DONE)
            *session = json::Document(lastBody).root().get<std::string>("session_id");
        return code;
    }

    Code beginJam(bool hiRate, const std::string& session)
    {
        logIn("veteran", "host");
        PostDataKVS_highlyEffectiveMultiBeginStage hiRateBegin;
        PostDataKVS_multiBeginStage plainBegin;
        PostDataKVS_multiBeginStage& begun = hiRate ? hiRateBegin : plainBegin;
        hiRateBegin.schedule_id = SCHEDULE;
        begun.is_host = 1;
        begun.room_id = room.room_id;
        begun.session_id = session;
        begun.u_user_list = {host};
        begun.m_stage_id = TOGETHER;
        begun.team_id = {1};
        begun.host_user_id = host;
        return Code{send(begun)};
    }

    // Returns the code for tests that expect a refusal; createFor would count anything but DONE as
    // a failure.
    Code createRoomFor(int32_t stageId)
    {
        logIn("veteran", "host");
        PostDataKVS_createRoom record;
        record.m_stage_id = stageId;
        return Code{send(record)};
    }

    ResponseMultiRoomInfo room;
    // Set by the test from hostId() once the room is open; beginJam sends it both as the only
    // player and as the host.
    int32_t host = 0;
};

TEST_F(JamRoom, IsMadeDrawnAndBegunOnlyOnTheDaysThatTheStageAloneIsOpen)
{
    at(10, 23, 50);
    room = createFor(TOGETHER);
    host = hostId();
    const int32_t stamina = held("stamina");
    std::string hiRateSession;
    ASSERT_EQ(drawJam(true, &hiRateSession), DONE);

    // Past midnight it is Sunday, when the jam is closed: the session drawn on Saturday is not begun by either
    // command, no new one is drawn, and nothing is charged.
    at(11, 0, 5);
    EXPECT_EQ(beginJam(true, hiRateSession), Code::NotAvailable);
    EXPECT_EQ(drawJam(true), Code::NotAvailable);
    EXPECT_EQ(drawJam(false), Code::NotAvailable);
    // Back to Saturday to draw a plain session, then over midnight once more, so that each kind of
    // begin is tried with a session that was validly drawn.
    at(10, 23, 55);
    std::string plainSession;
    ASSERT_EQ(drawJam(false, &plainSession), DONE);
    at(11, 0, 5);
    EXPECT_EQ(beginJam(false, plainSession), Code::NotAvailable);
    EXPECT_EQ(held("stamina"), stamina);
    EXPECT_EQ(serverValue("room_battles_begun"), "0");
    EXPECT_EQ(createRoomFor(TOGETHER), Code::NotAvailable);
    EXPECT_EQ(createRoomFor(ALONE), Code::NotAvailable);
    EXPECT_EQ(createRoomFor(STAGE), DONE) << "a stage of no schedule";

    // On Saturday the same begin goes through, and pays.
    at(10, 23, 58);
    // A new room is needed, because the one just made for STAGE has taken the jam room's place.
    // The stamina is compared with the value from the start: untouched by all the refusals, lower
    // after this one begin.
    room = createFor(TOGETHER);
    ASSERT_EQ(drawJam(false, &plainSession), DONE);
    ASSERT_EQ(beginJam(false, plainSession), DONE);
    EXPECT_LT(held("stamina"), stamina);
}

// The room, the session and the membership are all in order, so stamina is what is missing. It
// stays at 0 instead of going below, and the begin is not counted.
TEST_F(RoomBattles, ABeginThatCannotBePaidForChargesNothing)
{
    const ResponseMultiRoomInfo room = createFor(STAGE);
    const int32_t host = hostId();
    EXPECT_EQ(join("poor", room.manage_id, host, nullptr, STAGE, "penniless"), DONE);
    const int32_t poor = hostId();
    std::string session;
    logIn("veteran", "host");
    ASSERT_EQ(draw(room, {}, &session), DONE);
    EXPECT_EQ(begin("poor", false, room, session, {host, poor}, "penniless"), Code::CannotAfford);
    EXPECT_EQ(serverValue("room_battles_begun"), "0");
    EXPECT_EQ(serverValue("stamina"), "0");
}

TEST_F(RoomBattles, AnInvitationLeadsToTheOpenRoomOnly)
{
    const ResponseMultiRoomInfo room = createFor(STAGE);
    ASSERT_EQ(ask("createInviteURL"), DONE);
    const std::string address = json::Document(lastBody).root().get<std::string>("invite_url");
    // The key is what follows \"key=\" to the end of the address; 4 is the length of that mark.
    const std::string key = address.substr(address.find("key=") + 4);
    EXPECT_EQ(key.size(), 16u);

    logIn("registered", "guest");
    EXPECT_EQ(ask("createInviteURL"), Code::NotAvailable) << "a player who hosts no room";
    ASSERT_EQ(ask("getInviteRoomNo", {{"key", key}}), DONE);
    EXPECT_EQ(json::Document(lastBody).root().get<int32_t>("room_no"), room.room_no);
    // A key that leads nowhere is no error: the answer is DONE with room number 0, for a text that
    // is no key as for the key of a released room below. Callers have to look at the number, not
    // the code.
    ASSERT_EQ(ask("getInviteRoomNo", {{"key", "' OR 1=1 --"}}), DONE);
    EXPECT_EQ(json::Document(lastBody).root().get<int32_t>("room_no"), 0);

    logIn("veteran", "host");
    ASSERT_EQ(ask("releaseRoom"), DONE);
    logIn("registered", "guest");
    ASSERT_EQ(ask("getInviteRoomNo", {{"key", key}}), DONE);
    EXPECT_EQ(json::Document(lastBody).root().get<int32_t>("room_no"), 0) << "a released room";
}

// Having shared a room is what makes two players known to each other, so the guest joins a first
// room, which is then released. The invitation must lead to the second room, and taking it up
// removes it.
TEST_F(RoomBattles, PlayersMetAreInvitedAtRandomUntilTheyAnswer)
{
    const ResponseMultiRoomInfo room = createFor(STAGE);
    const int32_t host = hostId();
    EXPECT_EQ(join("guest", room.manage_id, host, nullptr, STAGE), DONE);
    logIn("veteran", "host");
    ASSERT_EQ(ask("releaseRoom"), DONE);
    const ResponseMultiRoomInfo next = createFor(STAGE);
    ASSERT_EQ(ask("multiSendRandomInvite"), DONE);

    logIn("registered", "guest");
    EXPECT_EQ(serverValue("random_invites"), "1");
    ASSERT_EQ(ask("multiGetRandomInvite"), DONE);
    const json::Document answer(lastBody);
    EXPECT_EQ(answer.root().find("random_invite").get<int32_t>("room_no"), next.room_no);
    EXPECT_EQ(answer.root().find("random_invite").get<int32_t>("host_u_user_id"), host);
    ASSERT_EQ(ask("multiJoinRandomInvite"), DONE);
    EXPECT_EQ(serverValue("random_invites"), "0");

    logIn("registered", "stranger");
    EXPECT_EQ(serverValue("random_invites"), "0") << "only players that the host has met";
}

// Two candidates are set up, one a friend and one merely met in an earlier room. Both log in first
// so that their accounts and ids exist before the host acts.
TEST_F(RoomBattles, ARoomForFriendsInvitesTheHostsFriendsAlone)
{
    logIn("registered", "friend");
    const int32_t friendId = hostId();
    logIn("registered", "met");
    const int32_t metId = hostId();
    const ResponseMultiRoomInfo first = createFor(STAGE);
    const int32_t host = hostId();
    EXPECT_EQ(join("met", first.manage_id, host, nullptr, STAGE), DONE);
    logIn("veteran", "host");
    // Only the friend's id is passed, so the other side is the player logged in. The host must be
    // logged in just before, as join left \"met\" there.
    onServer([&](server::Context& c) { server::friends::befriend(c, friendId); });
    PostDataKVS_createRoom record;
    record.m_stage_id = STAGE;
    record.room_type = ResponseMultiRoomList::FriendsOnly;
    ASSERT_EQ(Code{send(record)}, DONE);
    const auto room = answered<ResponseMultiRoomInfo>("room_info");
    // The friend was already invited when the room was created; asking again must leave the count
    // at 1.
    ASSERT_EQ(ask("multiSendRandomInvite"), DONE) << "asking again invites nobody twice";

    logIn("registered", "friend");
    EXPECT_EQ(serverValue("random_invites"), "1") << "a friend hears of it at once";
    ASSERT_EQ(ask("getHomeInfo"), DONE);
    EXPECT_EQ(json::Document(lastBody).root().find("random_invite").get<int32_t>("room_no"), room.room_no);
    logIn("registered", "met");
    EXPECT_EQ(serverValue("random_invites"), "0") << "a player met in a room, who is no friend, does not";
    EXPECT_NE(metId, friendId);
}
