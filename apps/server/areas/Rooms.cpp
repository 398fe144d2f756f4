// Co-op rooms: the lobby's list, making, finding, joining, leaving and releasing a room, and the keys with which the
// player enters it on the relay.

#include "server/areas/Rooms.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "engine/services/Config.h"
#include "engine/services/Random.h"
#include "server/areas/Friends.h"
#include "server/areas/Player.h"
#include "server/areas/Teams.h"
#include "server/areas/stages/HiRateDays.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/relay/RoomTickets.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace server::lobby {

namespace {

constexpr int32_t MOST_PLAYERS = 4;
constexpr int32_t LOWEST_ROOM_NO = 10000;
constexpr int32_t HIGHEST_ROOM_NO = 99999;
constexpr size_t LONGEST_ROOM_ID = 64;
constexpr size_t MOST_LISTED = 50;
/// A room that nobody has released is forgotten after this long.
constexpr int64_t ROOM_LIFETIME = 60 * 60;
/// How long a new room may take to appear on the relay, before its absence means that everybody has left.
constexpr int64_t CONNECT_GRACE = 2 * 60;
/// Numbers drawn for a new room before the numbers in use are searched for a gap: each draw is one look into the index,
/// the search a walk through it, which even with four numbers in five held is needed once in over a thousand rooms.
constexpr int ROOM_NO_DRAWS = 32;

enum RoomType : int32_t { Everybody = 1, Locked = 2, Line = 3, FriendsOnly = 4 };
constexpr int32_t HIGHEST_STANCE = 3;

const Schema schema("rooms", {R"(
    CREATE TABLE rooms (
        manage_id INTEGER PRIMARY KEY,
        room_no INTEGER NOT NULL,
        room_id TEXT NOT NULL,
        host_id INTEGER NOT NULL REFERENCES accounts,
        m_stage_id INTEGER NOT NULL,
        room_type INTEGER NOT NULL,
        stance INTEGER NOT NULL,
        team_no INTEGER NOT NULL,
        password INTEGER NOT NULL,
        created INTEGER NOT NULL,
        is_open INTEGER NOT NULL);
    CREATE TABLE room_members (
        manage_id INTEGER NOT NULL REFERENCES rooms,
        user_id INTEGER NOT NULL REFERENCES accounts,
        PRIMARY KEY (manage_id, user_id));
    CREATE TABLE room_meetings (
        user_id INTEGER NOT NULL REFERENCES accounts,
        other_id INTEGER NOT NULL REFERENCES accounts,
        PRIMARY KEY (user_id, other_id));
)",
                              R"(
    CREATE INDEX open_rooms_by_number ON rooms (room_no, created) WHERE is_open = 1;
)"});

/// The rooms that are still open, as of now.
constexpr const char* OPEN = "is_open = 1 AND created > ?1";

bool isRoomStage(const Context& c, int32_t stageId)
{
    const auto& multi = c.master.tables().multiStages;
    return c.master.getStageInfoFromStageID(stageId) != nullptr ||
           std::ranges::any_of(multi, [&](const MultiPlayStageInfo& stage) { return stage.id == stageId; });
}

/// Letters, digits, "_" and "-": a room id travels inside a ticket and names a room on the relay.
bool isRoomId(const std::string& id)
{
    return !id.empty() && id.size() <= LONGEST_ROOM_ID && std::ranges::all_of(id, [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
}

/// The relay listens on the UDP port of the server's own number.
std::string relayAddress(const Context& c)
{
    std::string_view address = c.address;
    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    return std::string(address.substr(0, address.find('/')));
}

struct KnownRelay {
    const void* owner = nullptr;
    Occupancy occupancy;
};

std::mutex relaysMutex;
std::map<std::string, KnownRelay, std::less<>> relays;

/// Null without a relay to ask.
std::optional<std::map<std::string, int32_t>> liveRooms(const Context& c)
{
    Occupancy occupancy;
    {
        std::lock_guard lock(relaysMutex);
        const auto found = relays.find(c.address);
        if (found == relays.end())
            return std::nullopt;
        occupancy = found->second.occupancy;
    }
    return occupancy();
}

/// The relay knows who is in a room now; before the host has reached it, the members that joined here count.
int32_t memberCount(Context& c, const Row& room)
{
    if (const auto live = liveRooms(c)) {
        if (const auto found = live->find(room.text("room_id")); found != live->end())
            return found->second;
    }
    return static_cast<int32_t>(
        c.db.value("SELECT count(*) FROM room_members WHERE manage_id = ?", room.integer64("manage_id")).integer());
}

/// A room that the relay has let go of, after everybody left it.
bool isDeserted(Context& c, const Row& room)
{
    const auto live = liveRooms(c);
    return live && !live->contains(room.text("room_id")) && room.integer64("created") < c.now - CONNECT_GRACE;
}

/// A room for the host's friends is seen and entered by those friends only, and by whoever is in it already.
bool mayEnter(Context& c, const Row& room)
{
    const int64_t hostId = room.integer64("host_id");
    return room.integer("room_type") != FriendsOnly || hostId == c.userId || friends::isFriend(c, hostId);
}

void closeHostedRooms(Context& c)
{
    c.db.run("DELETE FROM room_members WHERE manage_id IN (SELECT manage_id FROM rooms WHERE host_id = ?1)", c.userId);
    c.db.run("UPDATE rooms SET is_open = 0 WHERE host_id = ?", c.userId);
}

Object roomInfo(Context& c, const Row& room)
{
    const auto role = room.integer64("host_id") == c.userId ? tickets::Role::Host : tickets::Role::Guest;
    const tickets::RoomKeys keys = tickets::issue(engine::Config::text(tickets::KEY_SETTING), room.text("room_id"),
                                                  player::auid(c.userId), accounts::SHARD, c.now, role);
    return {{"room_id", room.text("room_id")},
            {"room_no", room.integer("room_no")},
            {"host_url", relayAddress(c)},
            {"manage_id", room.integer("manage_id")},
            {"room_shard", accounts::SHARD},
            {"key1", keys.key1},
            {"key2", keys.key2},
            {"key3", keys.key3}};
}

Object listed(Context& c, const Row& room)
{
    Context host = player::as(c, room.integer64("host_id"));
    Object leader{{"m_unit_id", 0}, {"unit_level", 0}};
    const teams::Members members = teams::members(host, room.integer("team_no"));
    if (const auto& first = members.front())
        leader = {{"m_unit_id", first->integer("m_unit_id")}, {"unit_level", first->integer("unit_level")}};
    return {{"room_no", room.integer("room_no")},
            {"manage_id", room.integer("manage_id")},
            {"room_type", room.integer("room_type")},
            {"stance", room.integer("stance")},
            {"unit_info", leader},
            {"m_stage_id", room.integer("m_stage_id")},
            {"host_u_user_id", room.integer("host_id")},
            {"room_shard", accounts::SHARD},
            {"member_num", memberCount(c, room)},
            {"name", player::row(host).text("name")},
            {"create_date", dateText(room.integer64("created"))}};
}

Array listOfRooms(Context& c, const std::vector<Row>& rooms)
{
    Array list;
    for (const Row& room : rooms)
        list.push_back(listed(c, room));
    return list;
}

/// A number that no open room holds: drawn at random while most are free; once draws keep meeting numbers in use, the
/// first free one from a drawn number on, round past the last. None once every number is held.
std::optional<int32_t> freeRoomNo(Call& call)
{
    const int64_t since = call.now - ROOM_LIFETIME;
    int32_t number = LOWEST_ROOM_NO;
    for (int draw = 0; draw < ROOM_NO_DRAWS; ++draw) {
        number = call.random.integer(LOWEST_ROOM_NO, HIGHEST_ROOM_NO);
        if (call.db.value(fmt::format("SELECT count(*) FROM rooms WHERE room_no = ?2 AND {}", OPEN), since, number)
                .integer() == 0)
            return number;
    }
    const int64_t held =
        call.db
            .value(
                fmt::format("SELECT count(DISTINCT room_no) FROM rooms WHERE {} AND room_no BETWEEN ?2 AND ?3", OPEN),
                since, LOWEST_ROOM_NO, HIGHEST_ROOM_NO)
            .integer();
    if (held > HIGHEST_ROOM_NO - LOWEST_ROOM_NO)
        return std::nullopt;
    // Within a span, the first free number is its start or one past a number in use.
    const std::string firstFree =
        fmt::format("WITH held(n) AS (SELECT DISTINCT room_no FROM rooms WHERE {} AND room_no BETWEEN ?2 AND ?3) "
                    "SELECT min(c) FROM (SELECT ?2 AS c UNION SELECT n + 1 FROM held) "
                    "WHERE c <= ?3 AND c NOT IN (SELECT n FROM held)",
                    OPEN);
    for (const auto& [from, to] : {std::pair(number, HIGHEST_ROOM_NO), std::pair(LOWEST_ROOM_NO, number - 1)}) {
        const Cell found = from <= to ? call.db.value(firstFree, since, from, to) : Cell();
        if (!std::holds_alternative<std::nullptr_t>(found.value))
            return static_cast<int32_t>(found.integer());
    }
    return std::nullopt;
}

Object createRoom(Call& call)
{
    const int32_t type = call.integer("room_type", Everybody, FriendsOnly);
    const int32_t stance = call.integer("stance", 0, HIGHEST_STANCE);
    const int32_t stageId = call.integer("m_stage_id");
    const int32_t teamNo = call.integer("team_no");
    require(isRoomStage(call, stageId), ResultCode::BadArgument, "There is no such stage.");
    // A high-rate stage is played together on the days that it is played alone.
    stages::requireOpenNowIfHiRate(call, stageId);
    teams::members(call, teamNo);
    const std::string requestedId = call.has("room_id") ? call.text("room_id") : "";
    require(requestedId.empty() || isRoomId(requestedId), ResultCode::BadArgument, "That is not a room.");
    // Only the host of a battle's room carries its name on to the next one: a ticket to any other name would let a
    // player into a room that it never joined.
    require(requestedId.empty() ||
                call.db.value("SELECT count(*) FROM rooms WHERE room_id = ? AND host_id = ?", requestedId, call.userId)
                        .integer() != 0,
            ResultCode::NotAvailable, "That is not your room.");

    // Those who danced in the room before are still in it on the relay, and may enter the next one however full.
    const std::vector<Row> stayers =
        requestedId.empty() ? std::vector<Row>()
                            : call.db.rows("SELECT DISTINCT user_id FROM room_members JOIN rooms USING (manage_id) "
                                           "WHERE room_id = ? AND host_id = ? AND user_id <> ?2",
                                           requestedId, call.userId);
    closeHostedRooms(call);
    const std::optional<int32_t> roomNo = freeRoomNo(call);
    require(roomNo.has_value(), ResultCode::NotAvailable, "Every room number is taken.");
    const int64_t manageId =
        call.db.insert("INSERT INTO rooms VALUES (NULL, ?, '', ?, ?, ?, ?, ?, ?, ?, 1)", *roomNo, call.userId, stageId,
                       type, stance, teamNo, call.integerOr("password", 0), call.now);
    // A room that follows a battle keeps its name on the relay, where the players already are.
    const std::string roomId =
        requestedId.empty() ? fmt::format("r{}-{}", manageId, call.random.integer(0, HIGHEST_ROOM_NO)) : requestedId;
    call.db.run("UPDATE rooms SET room_id = ? WHERE manage_id = ?", roomId, manageId);
    call.db.run("INSERT INTO room_members VALUES (?, ?)", manageId, call.userId);
    for (const Row& stayer : stayers)
        call.db.run("INSERT OR IGNORE INTO room_members VALUES (?, ?)", manageId, stayer.integer64("user_id"));
    // The host's friends hear of a room made for them, wherever they are.
    if (type == FriendsOnly)
        inviteFriends(call, manageId);
    const Row room = *call.db.row("SELECT * FROM rooms WHERE manage_id = ?", manageId);
    return {{"room_info", roomInfo(call, room)}};
}

Object getRoomList(Call& call)
{
    // The list offers the rooms open to everybody, and those of the player's friends that are for friends only.
    const auto rooms = call.db.rows(
        fmt::format("SELECT * FROM rooms WHERE {} AND host_id <> ?2 AND (room_type = ?3 OR (room_type = ?5 "
                    "AND host_id IN (SELECT other_id FROM friendships WHERE user_id = ?2))) "
                    "ORDER BY created DESC, manage_id DESC LIMIT ?4",
                    OPEN),
        call.now - ROOM_LIFETIME, call.userId, Everybody, MOST_LISTED, FriendsOnly);
    std::vector<Row> open;
    std::ranges::copy_if(rooms, std::back_inserter(open), [&](const Row& room) {
        return !isDeserted(call, room) && !isPlaying(call, room.integer64("manage_id")) &&
               memberCount(call, room) < MOST_PLAYERS;
    });
    return {{"room_list", listOfRooms(call, open)}};
}

Object searchRoom(Call& call)
{
    auto rooms =
        call.db.rows(fmt::format("SELECT * FROM rooms WHERE {} AND room_no = ?2 ORDER BY manage_id DESC LIMIT 1", OPEN),
                     call.now - ROOM_LIFETIME, call.integer("room_no"));
    std::erase_if(rooms, [&](const Row& room) {
        return !mayEnter(call, room) || isDeserted(call, room) || isPlaying(call, room.integer64("manage_id"));
    });
    return {{"room_list", listOfRooms(call, rooms)}};
}

Object joinRoom(Call& call)
{
    const auto room = call.db.row(fmt::format("SELECT * FROM rooms WHERE {} AND manage_id = ?2", OPEN),
                                  call.now - ROOM_LIFETIME, call.integer("manage_id"));
    require(room.has_value() && !isDeserted(call, *room), ResultCode::NotAvailable, "The room has closed.");
    require(!isPlaying(call, room->integer64("manage_id")), ResultCode::NotAvailable, "The room is playing.");
    require(room->integer("host_id") == call.integer("host_u_user_id") &&
                room->integer("m_stage_id") == call.integer("m_stage_id"),
            ResultCode::BadArgument, "That is not the room.");
    const int64_t manageId = room->integer64("manage_id");
    const bool isMember =
        call.db.value("SELECT count(*) FROM room_members WHERE manage_id = ? AND user_id = ?", manageId, call.userId)
            .integer() != 0;
    require(isMember || mayEnter(call, *room), ResultCode::NotAvailable, "The room is for the host's friends.");
    const int32_t password = room->integer("password");
    require(password <= 0 || call.integerOr("password", 0) == password, ResultCode::NotAvailable,
            "The room is locked.");
    require(isMember || memberCount(call, *room) < MOST_PLAYERS, ResultCode::NotAvailable, "The room is full.");

    call.db.run("INSERT OR IGNORE INTO room_meetings SELECT ?1, user_id FROM room_members WHERE manage_id = ?2 AND "
                "user_id <> ?1",
                call.userId, manageId);
    call.db.run("INSERT OR IGNORE INTO room_meetings SELECT user_id, ?1 FROM room_members WHERE manage_id = ?2 AND "
                "user_id <> ?1",
                call.userId, manageId);
    call.db.run("INSERT OR IGNORE INTO room_members VALUES (?, ?)", manageId, call.userId);
    return {{"room_info", roomInfo(call, *room)}};
}

Object leaveRoom(Call& call)
{
    call.db.run("DELETE FROM room_members WHERE user_id = ? AND manage_id NOT IN (SELECT manage_id FROM rooms WHERE "
                "host_id = ?1)",
                call.userId);
    return {{"result", true}};
}

Object releaseRoom(Call& call)
{
    closeHostedRooms(call);
    return {{"result", true}};
}

const Command commands[] = {
    {"createRoom", createRoom}, {"getRoomList", getRoomList}, {"searchRoom", searchRoom},
    {"joinRoom", joinRoom},     {"leaveRoom", leaveRoom},     {"releaseRoom", releaseRoom},
};

const AccountValue openRooms("open_rooms", "SELECT count(*) FROM rooms WHERE host_id = ?1 AND is_open = 1");
const AccountValue met("players_met", "SELECT count(*) FROM room_meetings WHERE user_id = ?1");
const AccountValue members("room_members", "SELECT count(*) FROM room_members JOIN rooms USING (manage_id) WHERE "
                                           "rooms.host_id = ?1 AND is_open = 1");

}  // namespace

void rememberRelay(const std::string& serverAddress, const void* owner, Occupancy occupancy)
{
    std::lock_guard lock(relaysMutex);
    relays[serverAddress] = {owner, std::move(occupancy)};
}

void forgetRelay(const std::string& serverAddress, const void* owner)
{
    std::lock_guard lock(relaysMutex);
    if (const auto found = relays.find(serverAddress); found != relays.end() && found->second.owner == owner)
        relays.erase(found);
}

bool holdsRoom(Context& c, const std::string& roomId)
{
    return c.db.value(fmt::format("SELECT count(*) FROM rooms WHERE {} AND room_id = ?2", OPEN), c.now - ROOM_LIFETIME,
                      roomId)
               .integer() != 0;
}

int32_t countPlayersMet(Context& c)
{
    return static_cast<int32_t>(c.db.value("SELECT count(*) FROM room_meetings WHERE user_id = ?", c.userId).integer());
}

}  // namespace server::lobby
