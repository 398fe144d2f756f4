// The battles of co-op rooms: the host's draw that opens a session for its room, each member's begin and end of the
// session's battle, who is still there, and the invitations to a room by address and at random.

#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "engine/services/Config.h"
#include "engine/services/Random.h"
#include "server/areas/Descent.h"
#include "server/areas/Player.h"
#include "server/areas/Rooms.h"
#include "server/areas/stages/Battles.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <algorithm>

namespace server::lobby {

namespace {

constexpr const char* kRoomMode = "room";
constexpr const char* kHiRateRoomMode = "room-hirate";
constexpr const char* kAdventRoomMode = "room-advent";
constexpr size_t kMostMembers = 4;
constexpr size_t kLongestSessionId = 64;
constexpr int32_t kMostInvitations = 20;
constexpr int32_t kFriendsOnlyRoom = 4;
/// Where an invitation's address points, with its key after it.
constexpr const char* kInviteAddressSetting = "rooms.inviteAddress";

const Schema schema("room battles", {R"(
    CREATE TABLE room_sessions (
        session_id TEXT PRIMARY KEY,
        manage_id INTEGER NOT NULL REFERENCES rooms,
        stage_id INTEGER NOT NULL,
        mode TEXT NOT NULL,
        created INTEGER NOT NULL);
    CREATE TABLE session_members (
        session_id TEXT NOT NULL REFERENCES room_sessions,
        user_id INTEGER NOT NULL REFERENCES accounts,
        is_present INTEGER NOT NULL DEFAULT 1,
        has_ended INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (session_id, user_id));
    CREATE TABLE room_invite_keys (
        invite_key TEXT PRIMARY KEY,
        manage_id INTEGER NOT NULL REFERENCES rooms);
    CREATE TABLE random_invites (
        user_id INTEGER NOT NULL REFERENCES accounts,
        manage_id INTEGER NOT NULL REFERENCES rooms,
        PRIMARY KEY (user_id, manage_id));
)"});

/// The open room that the player hosts, refused without one.
Row hostedRoom(Call& call)
{
    const auto room =
        call.db.row("SELECT * FROM rooms WHERE host_id = ? AND is_open = 1 ORDER BY manage_id DESC", call.userId);
    require(room.has_value(), ResultCode::NotAvailable, "You host no room.");
    return *room;
}

bool isMember(Context& c, int64_t manageId, int64_t userId)
{
    return c.db.value("SELECT count(*) FROM room_members WHERE manage_id = ? AND user_id = ?", manageId, userId)
               .integer() != 0;
}

/// The draw of the room that the host names, as "multiAdvanceLot" and its kin send it.
Object advanceLot(Call& call, const char* mode)
{
    const Row room = hostedRoom(call);
    require(call.text("room_id") == room.text("room_id"), ResultCode::BadArgument, "That is not your room.");
    require(call.integer("m_stage_id") == room.integer("m_stage_id"), ResultCode::BadArgument,
            "The room is for another stage.");
    const int64_t manageId = room.integer64("manage_id");
    for (const int32_t auid : call.has("guest_ids") ? call.integers("guest_ids") : std::vector<int32_t>()) {
        require(auid > player::auid(0) && isMember(call, manageId, auid - player::auid(0)), ResultCode::BadArgument,
                "A guest is not in the room.");
    }
    // One session per room: a draw that nobody has begun yet may be drawn again, after the host's start failed.
    require(call.db.value("SELECT count(*) FROM session_members JOIN room_sessions USING (session_id) WHERE "
                          "manage_id = ? AND has_ended = 0",
                          manageId)
                    .integer() == 0,
            ResultCode::NotAvailable, "The room is playing already.");
    call.db.run("DELETE FROM room_sessions WHERE manage_id = ? AND session_id NOT IN (SELECT session_id FROM "
                "session_members)",
                manageId);
    const std::string sessionId = fmt::format("s{}-{}-{}", manageId, call.now, call.random.integer(0, 999999));
    call.db.run("INSERT INTO room_sessions VALUES (?, ?, ?, ?, ?)", sessionId, manageId, room.integer("m_stage_id"),
                mode, call.now);
    return {{"session_id", sessionId}};
}

/// The session that the request names, and the room that it belongs to.
std::pair<Row, Row> namedSession(Call& call, const char* mode)
{
    const std::string& sessionId = call.text("session_id");
    require(!sessionId.empty() && sessionId.size() <= kLongestSessionId, ResultCode::BadArgument,
            "That is not a session.");
    const auto session = call.db.row("SELECT * FROM room_sessions WHERE session_id = ?", sessionId);
    require(session.has_value() && session->text("mode") == mode, ResultCode::NotAvailable,
            "There is no such session.");
    const auto room = call.db.row("SELECT * FROM rooms WHERE manage_id = ?", session->integer64("manage_id"));
    require(room.has_value() && isMember(call, room->integer64("manage_id"), call.userId), ResultCode::NotAvailable,
            "You are not in the room.");
    return {*session, *room};
}

/// Each member begins the session's battle for itself, once, and pays for it then.
Object beginStage(Call& call, const char* mode, const char* eventKey)
{
    const auto [session, room] = namedSession(call, mode);
    const bool isHost = room.integer64("host_id") == call.userId;
    require(call.flag("is_host") == isHost, ResultCode::BadArgument, "Only the room's host begins as its host.");
    require(call.text("room_id") == room.text("room_id") && call.integer("m_stage_id") == session.integer("stage_id"),
            ResultCode::BadArgument, "That is not the session's room.");
    const std::vector<int32_t> users = call.integers("u_user_list");
    require(!users.empty() && users.size() <= kMostMembers, ResultCode::BadArgument, "Too many players.");
    require(users.front() == room.integer("host_id"), ResultCode::BadArgument, "The host comes first.");
    const auto own = std::ranges::find(users, static_cast<int32_t>(call.userId));
    require(own != users.end(), ResultCode::BadArgument, "You are not among the players.");
    for (const int32_t user : users)
        require(isMember(call, room.integer64("manage_id"), user), ResultCode::BadArgument,
                "A player is not in the room.");
    const std::string sessionId = session.text("session_id");
    require(call.db.value("SELECT count(*) FROM session_members WHERE session_id = ? AND user_id = ?", sessionId,
                          call.userId)
                    .integer() == 0,
            ResultCode::NotAvailable, "You have begun this battle already.");

    const std::vector<int32_t> teams = call.integers("team_id");
    const auto place = static_cast<size_t>(own - users.begin());
    const int32_t teamNo = isHost ? (place < teams.size() ? teams[place] : 0) : (teams.empty() ? 0 : teams.front());
    const StageInfo* stage = call.master.getStageInfoFromStageID(session.integer("stage_id"));
    require(stage != nullptr, ResultCode::BadArgument, "There is no such stage.");
    const stages::Entry entry{.stage = stage,
                              .mode = mode,
                              .eventId = eventKey ? call.integer(eventKey) : 0,
                              .price = {ServerObjectType_Stamina, 0, stage->stamina},
                              .teamNo = teamNo,
                              .luckItemId = call.integerOr("item_id", 0)};
    Object answer = stages::begin(call, entry);
    call.db.run("INSERT INTO session_members (session_id, user_id) VALUES (?, ?)", sessionId, call.userId);
    return answer.set("session_id", sessionId);
}

/// Who of the session's members the player still sees in the battle.
Object setExistUser(Call& call)
{
    const std::string& sessionId = call.text("session_id");
    const auto session = call.db.row("SELECT * FROM room_sessions WHERE session_id = ?", sessionId);
    require(session.has_value() && isMember(call, session->integer64("manage_id"), call.userId),
            ResultCode::NotAvailable, "There is no such session.");
    const std::vector<int32_t> present = call.integers("exist_user_id");
    require(present.size() <= kMostMembers, ResultCode::BadArgument, "Too many players.");
    call.db.run("UPDATE session_members SET is_present = 0 WHERE session_id = ? AND user_id <> ?", sessionId,
                call.userId);
    for (const int32_t userId : present)
        call.db.run("UPDATE session_members SET is_present = 1 WHERE session_id = ? AND user_id = ?", sessionId,
                    userId);
    return {{"result", true}};
}

/// The end of a member's battle of the session; the session is over once every member has ended.
Object endStage(Call& call, const char* mode)
{
    return stages::endOnce(call, mode, [mode](Call& call) {
        stages::Outcome outcome = stages::end(call, mode);
        Object answer = std::move(outcome.answer);
        // A descent stage played together counts its points toward the event's rewards, as one played alone does.
        if (std::string_view(mode) == kAdventRoomMode && outcome.eventId != 0) {
            const Object points = descent::settle(call, outcome.eventId, outcome.stage->stage_id, outcome.isCleared);
            for (const auto& [name, value] : points.members())
                answer.set(name, value);
        }
        if (call.has("session_id"))
            call.db.run("UPDATE session_members SET has_ended = 1 WHERE session_id = ? AND user_id = ?",
                        call.text("session_id"), call.userId);
        return answer;
    });
}

/// An address that leads others into the host's open room.
Object createInviteUrl(Call& call)
{
    const Row room = hostedRoom(call);
    std::string key;
    for (int digit = 0; digit < 16; ++digit)
        key += "0123456789abcdef"[call.random.integer(0, 15)];
    call.db.run("INSERT OR REPLACE INTO room_invite_keys VALUES (?, ?)", key, room.integer64("manage_id"));
    return {{"result", true}, {"invite_url", engine::Config::text(kInviteAddressSetting) + key}};
}

/// The number of the room that an invitation's key leads to; 0 once it has closed.
Object getInviteRoomNo(Call& call)
{
    const auto room = call.db.row("SELECT room_no FROM rooms JOIN room_invite_keys USING (manage_id) WHERE "
                                  "invite_key = ? AND is_open = 1",
                                  call.text("key"));
    return {{"result", true}, {"room_no", room ? room->integer("room_no") : 0}};
}

Array randomInvitations(Context& c)
{
    Array list;
    for (const Row& room : c.db.rows("SELECT rooms.* FROM random_invites JOIN rooms USING (manage_id) WHERE "
                                     "random_invites.user_id = ? AND is_open = 1 ORDER BY created DESC LIMIT ?",
                                     c.userId, kMostInvitations))
        list.push_back(Object{{"manage_id", room.integer("manage_id")},
                              {"room_shard", accounts::kShard},
                              {"host_u_user_id", room.integer("host_id")},
                              {"stage_id", room.integer("m_stage_id")},
                              {"room_no", room.integer("room_no")}});
    return list;
}

/// The host asks the players it has met in rooms to join its open room; a room for friends asks its friends alone.
Object sendRandomInvite(Call& call)
{
    const Row room = hostedRoom(call);
    if (room.integer("room_type") == kFriendsOnlyRoom) {
        inviteFriends(call, room.integer64("manage_id"));
        return {{"result", true}};
    }
    call.db.run("INSERT OR IGNORE INTO random_invites SELECT other_id, ? FROM room_meetings WHERE user_id = ?",
                room.integer64("manage_id"), call.userId);
    return {{"result", true}};
}

/// The newest invitation, which the menu offers.
Object getRandomInvite(Call& call)
{
    Object answer{{"result", true}};
    if (const Array invitations = randomInvitations(call); !invitations.empty())
        answer.set("random_invite", invitations.front());
    return answer;
}

/// The player answers its invitations: they are gone, taken or not.
Object joinRandomInvite(Call& call)
{
    call.db.run("DELETE FROM random_invites WHERE user_id = ?", call.userId);
    return {{"result", true}};
}

const Command commands[] = {
    {"multiAdvanceLot", [](Call& call) { return advanceLot(call, kRoomMode); }},
    {"highlyEffectiveMultiAdvanceLot", [](Call& call) { return advanceLot(call, kHiRateRoomMode); }},
    {"eventAdventMultiAdvanceLot", [](Call& call) { return advanceLot(call, kAdventRoomMode); }},
    {"multiBeginStage", [](Call& call) { return beginStage(call, kRoomMode, nullptr); }},
    {"highlyEffectiveMultiBeginStage", [](Call& call) { return beginStage(call, kHiRateRoomMode, "schedule_id"); }},
    {"eventAdventMultiBeginStage", [](Call& call) { return beginStage(call, kAdventRoomMode, "event_id"); }},
    {"multiSetExistUser", setExistUser},
    {"multiEndStage", [](Call& call) { return endStage(call, kRoomMode); }},
    {"highlyEffectiveMultiEndStage", [](Call& call) { return endStage(call, kHiRateRoomMode); }},
    {"eventAdventMultiEndStage", [](Call& call) { return endStage(call, kAdventRoomMode); }},
    {"createInviteURL", createInviteUrl},
    {"getInviteRoomNo", getInviteRoomNo},
    {"multiSendRandomInvite", sendRandomInvite},
    {"multiGetRandomInvite", getRandomInvite},
    {"multiJoinRandomInvite", joinRandomInvite},
};

const AccountValue sessions("room_sessions", "SELECT count(DISTINCT session_id) FROM session_members WHERE "
                                             "session_id IN (SELECT session_id FROM session_members WHERE user_id = "
                                             "?1)");
const AccountValue begun("room_battles_begun", "SELECT count(*) FROM session_members WHERE session_id IN (SELECT "
                                               "session_id FROM session_members WHERE user_id = ?1)");
const AccountValue invitations("random_invites", "SELECT count(*) FROM random_invites WHERE user_id = ?1");
/// The key of the newest invitation address that the player's open room has handed out; empty without one.
const AccountValue inviteKey("invite_key", "SELECT coalesce((SELECT invite_key FROM room_invite_keys JOIN rooms USING "
                                           "(manage_id) WHERE host_id = ?1 AND is_open = 1 ORDER BY "
                                           "room_invite_keys.rowid DESC LIMIT 1), '')");

}  // namespace

void inviteFriends(Context& c, int64_t manageId)
{
    c.db.run("INSERT OR IGNORE INTO random_invites SELECT other_id, ? FROM friendships WHERE user_id = ?", manageId,
             c.userId);
}

Array listRandomInvitations(Context& c)
{
    return randomInvitations(c);
}

bool isPlaying(Context& c, int64_t manageId)
{
    return c.db.value("SELECT count(*) FROM session_members JOIN room_sessions USING (session_id) WHERE manage_id = ? "
                      "AND has_ended = 0",
                      manageId)
               .integer() != 0;
}

}  // namespace server::lobby
