// The battles of co-op rooms: the host's draw that opens a session for its room, each member's begin and end of the
// session's battle, who is still there, and the invitations to a room by address and at random. At the end of a
// session's battle each member hears what every member found, who did the most, whom it met for the first time, and to
// whom a friend request is already on its way.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/services/Config.h"
#include "engine/services/Random.h"
#include "server/areas/Deeds.h"
#include "server/areas/Descent.h"
#include "server/areas/Player.h"
#include "server/areas/Rooms.h"
#include "server/areas/stages/Battles.h"
#include "server/areas/stages/HiRateDays.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace server::lobby {

namespace {

constexpr const char* ROOM_MODE = "room";
constexpr const char* HI_RATE_ROOM_MODE = "room-hirate";
constexpr const char* ADVENT_ROOM_MODE = "room-advent";
constexpr size_t MOST_MEMBERS = 4;
constexpr size_t LONGEST_SESSION_ID = 64;
constexpr int32_t MOST_INVITATIONS = 20;
/// What meeting a player in a room's battle for the first time pays, once for each pair of players.
constexpr int32_t DISKS_PER_FIRST_MEETING = 50;
constexpr int32_t FRIENDS_ONLY_ROOM = 4;
/// Where an invitation's address points, with its key after it.
constexpr const char* INVITE_ADDRESS_SETTING = "rooms.inviteAddress";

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
)",
                                     R"(
    CREATE TABLE session_mvp_drops (
        session_id TEXT PRIMARY KEY,
        type INTEGER NOT NULL,
        id INTEGER NOT NULL,
        num INTEGER NOT NULL,
        is_rare INTEGER NOT NULL,
        winner_id INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE session_drops (
        session_id TEXT NOT NULL,
        user_id INTEGER NOT NULL REFERENCES accounts,
        kind INTEGER NOT NULL,
        drop_json TEXT NOT NULL);
    CREATE TABLE paid_meetings (
        user_id INTEGER NOT NULL REFERENCES accounts,
        other_id INTEGER NOT NULL REFERENCES accounts,
        PRIMARY KEY (user_id, other_id));
)"});

using stages::Drop;

const MultiPlayStageInfo* roomStageOf(const Context& c, int32_t stageId)
{
    const auto& multi = c.master.tables().multiStages;
    const auto found = std::ranges::find(multi, stageId, &MultiPlayStageInfo::stage_id);
    return found == multi.end() ? nullptr : &*found;
}

void keepDrawn(Context& c, const Drop& drop)
{
    c.db.run("INSERT INTO battle_drops VALUES (?, ?, ?, ?, ?, ?, ?)", c.userId, drop.part,
             static_cast<int32_t>(drop.kind), drop.asset.type, drop.asset.id, drop.asset.num, drop.isRare);
}

/// The one MVP drop of a session, drawn at the first begin so that every member is shown the same box.
std::optional<Drop> sessionMvpDrop(Context& c, const std::string& sessionId, const StageInfo& stage,
                                   const MultiPlayStageInfo* roomStage)
{
    if (!c.db.row("SELECT 1 FROM session_mvp_drops WHERE session_id = ?", sessionId)) {
        if (!roomStage || roomStage->mvp_drop_group == 0)
            return std::nullopt;
        const std::optional<Drop> drawn = stages::drawFromGroup(c, stage, roomStage->mvp_drop_group, Drop::Kind::Mvp);
        if (!drawn)
            return std::nullopt;
        c.db.run("INSERT INTO session_mvp_drops (session_id, type, id, num, is_rare) VALUES (?, ?, ?, ?, ?)", sessionId,
                 drawn->asset.type, drawn->asset.id, drawn->asset.num, drawn->isRare);
    }
    const Row mvp = *c.db.row("SELECT * FROM session_mvp_drops WHERE session_id = ?", sessionId);
    return Drop{0, Drop::Kind::Mvp, assets::of(mvp.integer("type"), mvp.integer("id"), mvp.integer("num")),
                mvp.integer("is_rare") != 0};
}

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
    stages::requireOpenNowIfHiRate(call, room.integer("m_stage_id"));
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
    require(!sessionId.empty() && sessionId.size() <= LONGEST_SESSION_ID, ResultCode::BadArgument,
            "That is not a session.");
    const auto session = call.db.row("SELECT * FROM room_sessions WHERE session_id = ?", sessionId);
    require(session.has_value() && session->text("mode") == mode, ResultCode::NotAvailable,
            "There is no such session.");
    const auto room = call.db.row("SELECT * FROM rooms WHERE manage_id = ?", session->integer64("manage_id"));
    require(room.has_value() && isMember(call, room->integer64("manage_id"), call.userId), ResultCode::NotAvailable,
            "You are not in the room.");
    return {*session, *room};
}

/// What the event list asks for a room's stage: a co-op schedule's stage, or the co-op form of a high-rate stage, costs
/// its row's key items when the row names them and a cost; any other stage its stamina.
AssetObjectData roomPrice(const Context& c, const StageInfo& stage)
{
    const MasterTables& t = c.master.tables();
    const auto keys = [](int32_t item, int32_t cost) -> std::optional<AssetObjectData> {
        if (item == HiRateStageInfo::StaminaItemId || item <= 0 || cost <= 0)
            return std::nullopt;
        return AssetObjectData{ServerObjectType_Item, item, cost};
    };
    for (const MultiPlayStageInfo& row : t.multiStages) {
        if (row.stage_id == stage.stage_id)
            return keys(row.m_item_id, row.cost).value_or(AssetObjectData{ServerObjectType_Stamina, 0, stage.stamina});
    }
    for (const HiRateMultiInfo& twin : t.hiRateMultiStages) {
        if (twin.multi_stage_id != stage.stage_id)
            continue;
        for (const HiRateStageInfo& row : t.hiRateStages) {
            if (row.stage_id == twin.stage_id)
                return keys(row.m_item_id, row.cost)
                    .value_or(AssetObjectData{ServerObjectType_Stamina, 0, stage.stamina});
        }
    }
    return {ServerObjectType_Stamina, 0, stage.stamina};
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
    require(!users.empty() && users.size() <= MOST_MEMBERS, ResultCode::BadArgument, "Too many players.");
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
    // A session drawn on a day that the stage was open may be begun only while it still is.
    stages::requireOpenNowIfHiRate(call, stage->stage_id);
    const stages::Entry entry{.stage = stage,
                              .mode = mode,
                              .eventId = eventKey ? call.integer(eventKey) : 0,
                              .price = roomPrice(call, *stage),
                              .teamNo = teamNo,
                              .luckItemId = call.integerOr("item_id", 0)};
    Object answer = stages::begin(call, entry);
    call.db.run("INSERT INTO session_members (session_id, user_id) VALUES (?, ?)", sessionId, call.userId);

    // The host's own drop, and the one that whoever does the most wins.
    const MultiPlayStageInfo* roomStage = roomStageOf(call, stage->stage_id);
    if (isHost && roomStage && roomStage->host_drop_group != 0) {
        if (const auto drop = stages::drawFromGroup(call, *stage, roomStage->host_drop_group, Drop::Kind::Host)) {
            keepDrawn(call, *drop);
            answer.set("host_drop_list", Array{drop->json(player::auid(call.userId))});
        }
    }
    if (const auto drop = sessionMvpDrop(call, sessionId, *stage, roomStage)) {
        keepDrawn(call, *drop);
        answer.set("mvp_drop_list", Array{drop->json()});
    }
    return answer.set("session_id", sessionId);
}

/// The session's battle that the caller has begun and not yet ended, refused otherwise.
Row playingSession(Call& call)
{
    const std::string& sessionId = call.text("session_id");
    require(!sessionId.empty() && sessionId.size() <= LONGEST_SESSION_ID, ResultCode::BadArgument,
            "That is not a session.");
    const auto session = call.db.row("SELECT room_sessions.* FROM room_sessions JOIN session_members USING "
                                     "(session_id) WHERE session_id = ? AND user_id = ? AND has_ended = 0",
                                     sessionId, call.userId);
    require(session.has_value(), ResultCode::NotAvailable, "You are not playing that session's battle.");
    return *session;
}

/// Who of the session's members the room's master still sees in the battle. Only a member who is still playing
/// speaks for the others (the master changes when one leaves), it never marks itself gone, and it names members only.
Object setExistUser(Call& call)
{
    const Row session = playingSession(call);
    const std::string sessionId = session.text("session_id");
    const std::vector<int32_t> present = call.integers("exist_user_id");
    require(present.size() <= MOST_MEMBERS, ResultCode::BadArgument, "Too many players.");
    for (const int32_t userId : present) {
        require(call.db.value("SELECT count(*) FROM session_members WHERE session_id = ? AND user_id = ?", sessionId,
                              userId)
                        .integer() != 0,
                ResultCode::BadArgument, "A player is not in the session.");
    }
    call.db.run("UPDATE session_members SET is_present = 0 WHERE session_id = ? AND user_id <> ?", sessionId,
                call.userId);
    for (const int32_t userId : present)
        call.db.run("UPDATE session_members SET is_present = 1 WHERE session_id = ? AND user_id = ?", sessionId,
                    userId);
    return {{"result", true}};
}

/// A member who lost the room plays its battle on alone: it counts as present again in every session that it has
/// begun and not ended, whatever the master last said. Nothing else changes, and a player without one is answered.
Object comeBack(Call& call)
{
    call.db.run("UPDATE session_members SET is_present = 1 WHERE user_id = ? AND has_ended = 0", call.userId);
    return {{"result", true}};
}

/// The session that an end names, when the player is one of its members.
std::optional<Row> endedSession(Call& call)
{
    if (!call.has("session_id"))
        return std::nullopt;
    const std::string& sessionId = call.text("session_id");
    if (sessionId.empty() || sessionId.size() > LONGEST_SESSION_ID)
        return std::nullopt;
    return call.db.row("SELECT room_sessions.* FROM room_sessions JOIN session_members USING (session_id) WHERE "
                       "session_id = ? AND user_id = ?",
                       sessionId, call.userId);
}

/// What the other members of the session found, as far as the server knows it now: all that was paid to those who
/// have ended; for those still dancing, what a clear of the boss that everybody fights brings them.
void listOthersDrops(Call& call, const Row& session, bool isCleared, std::map<Drop::Kind, Array>& lists)
{
    const std::string sessionId = session.text("session_id");
    for (const Row& other : call.db.rows("SELECT * FROM session_members WHERE session_id = ? AND user_id <> ? AND "
                                         "is_present = 1 ORDER BY rowid",
                                         sessionId, call.userId)) {
        const int64_t otherId = other.integer64("user_id");
        if (other.integer("has_ended") != 0) {
            for (const Row& drop : call.db.rows("SELECT * FROM session_drops WHERE session_id = ? AND user_id = ? AND "
                                                "kind <> ? ORDER BY rowid",
                                                sessionId, otherId, static_cast<int32_t>(Drop::Kind::Mvp)))
                lists[static_cast<Drop::Kind>(drop.integer("kind"))].push_back(Json::written(drop.text("drop_json")));
            continue;
        }
        if (!isCleared)
            continue;
        for (const Row& drop :
             call.db.rows("SELECT battle_drops.* FROM battle_drops JOIN battles USING (user_id) WHERE user_id = ? AND "
                          "battles.stage_id = ? AND battles.mode = ? AND kind IN (?, ?) ORDER BY battle_drops.rowid",
                          otherId, session.integer("stage_id"), session.text("mode"),
                          static_cast<int32_t>(Drop::Kind::Boss), static_cast<int32_t>(Drop::Kind::Host))) {
            const Drop found{drop.integer("part"), static_cast<Drop::Kind>(drop.integer("kind")),
                             assets::of(drop.integer("type"), drop.integer("id"), drop.integer("num")),
                             drop.integer("is_rare") != 0};
            lists[found.kind].push_back(found.json(player::auid(otherId)));
        }
    }
}

/// Pays each member met in the session's battle for the first time, once for each pair.
Object payFirstMeetings(Call& call, const std::string& sessionId)
{
    int32_t met = 0;
    for (const Row& other : call.db.rows("SELECT user_id FROM session_members WHERE session_id = ? AND user_id <> ?",
                                         sessionId, call.userId))
        met += static_cast<int32_t>(
            call.db.run("INSERT OR IGNORE INTO paid_meetings VALUES (?, ?)", call.userId, other.integer64("user_id")));
    const int32_t disks = met * DISKS_PER_FIRST_MEETING;
    if (disks > 0)
        assets::grant(call, {ServerObjectType_Disk, 0, disks});
    const int32_t total = static_cast<int32_t>(
        call.db.value("SELECT count(*) FROM paid_meetings WHERE user_id = ?", call.userId).integer());
    return {{"first_time_num", met}, {"first_time_total_num", total}, {"disk_num", disks}};
}

/// The end of a member's battle of the session; the session is over once every member has ended.
Object endStage(Call& call, const char* mode)
{
    return stages::endOnce(call, mode, [mode](Call& call) {
        const std::optional<Row> session = endedSession(call);
        const std::string sessionId = session ? session->text("session_id") : std::string();
        // The MVP's drop goes to the first member that the session's players agree did the most, and to nobody else.
        const auto mvp =
            session ? call.db.row("SELECT * FROM session_mvp_drops WHERE session_id = ?", sessionId) : std::nullopt;
        const bool mayWinMvp = mvp && call.flag("is_mvp") && mvp->integer64("winner_id") == 0;
        if (!mayWinMvp)
            call.db.run("DELETE FROM battle_drops WHERE user_id = ? AND kind = ?", call.userId,
                        static_cast<int32_t>(Drop::Kind::Mvp));

        stages::Outcome outcome = stages::end(call, mode);
        if (outcome.isCleared)
            deeds::note(call, Deed::ClearTogether);
        Object answer = std::move(outcome.answer);
        // A descent stage played together counts its points toward the event's rewards, as one played alone does.
        if (std::string_view(mode) == ADVENT_ROOM_MODE && outcome.eventId != 0) {
            if (outcome.isCleared && descent::isStageOf(call, outcome.eventId, outcome.stage->stage_id))
                deeds::note(call, Deed::ClearEventStage, 1, outcome.eventId);
            const Object points = descent::settle(call, outcome.eventId, outcome.stage->stage_id, outcome.isCleared);
            for (const auto& [name, value] : points.members())
                answer.set(name, value);
        }
        if (!session)
            return answer;

        call.db.run("UPDATE session_members SET has_ended = 1 WHERE session_id = ? AND user_id = ?", sessionId,
                    call.userId);
        const int64_t ownAuid = player::auid(call.userId);
        std::map<Drop::Kind, Array> lists;
        for (const Drop& drop : outcome.drops) {
            const Json written = drop.json(ownAuid);
            lists[drop.kind].push_back(written);
            call.db.run("INSERT INTO session_drops VALUES (?, ?, ?, ?)", sessionId, call.userId,
                        static_cast<int32_t>(drop.kind), written.text());
        }
        const bool isMvp = mayWinMvp && outcome.isCleared;
        if (isMvp)
            call.db.run("UPDATE session_mvp_drops SET winner_id = ? WHERE session_id = ?", call.userId, sessionId);
        listOthersDrops(call, *session, outcome.isCleared, lists);
        if (mvp && !isMvp && mvp->integer64("winner_id") != 0) {
            const Drop won{0, Drop::Kind::Mvp,
                           assets::of(mvp->integer("type"), mvp->integer("id"), mvp->integer("num")),
                           mvp->integer("is_rare") != 0};
            lists[Drop::Kind::Mvp].push_back(won.json(player::auid(mvp->integer64("winner_id"))));
        }
        for (const Drop::Kind kind : {Drop::Kind::Boss, Drop::Kind::Treasure, Drop::Kind::Speed, Drop::Kind::Luck,
                                      Drop::Kind::Host, Drop::Kind::Mvp})
            answer.set(Drop::listName(kind), lists[kind]);

        Array rewarded;
        for (const Row& member : call.db.rows(
                 "SELECT user_id FROM session_members WHERE session_id = ? AND (is_present = 1 OR user_id = ?) ORDER "
                 "BY rowid",
                 sessionId, call.userId))
            rewarded.push_back(member.integer64("user_id"));
        answer.set("reward_affect_user", rewarded);
        answer.set("first_time_data", payFirstMeetings(call, sessionId));
        Array applying;
        for (const Row& other : call.db.rows(
                 "SELECT DISTINCT user_id FROM session_members WHERE session_id = ?1 AND user_id <> ?2 AND user_id IN "
                 "(SELECT to_id FROM friend_requests WHERE from_id = ?2 UNION SELECT from_id FROM friend_requests "
                 "WHERE to_id = ?2)",
                 sessionId, call.userId))
            applying.push_back(player::auid(other.integer64("user_id")));
        answer.set("is_friend_applying", applying);
        return answer;
    });
}

/// A member that gives its battle up has ended it and left it, with no result for the others to show, and the room may
/// play again.
Object giveUp(Call& call)
{
    const Object answer = stages::giveUp(call);
    call.db.run("UPDATE session_members SET has_ended = 1, is_present = 0 WHERE user_id = ? AND has_ended = 0",
                call.userId);
    return answer;
}

/// An address that leads others into the host's open room.
Object createInviteUrl(Call& call)
{
    const Row room = hostedRoom(call);
    std::string key;
    for (int digit = 0; digit < 16; ++digit)
        key += "0123456789abcdef"[call.random.integer(0, 15)];
    call.db.run("INSERT OR REPLACE INTO room_invite_keys VALUES (?, ?)", key, room.integer64("manage_id"));
    return {{"result", true}, {"invite_url", engine::Config::text(INVITE_ADDRESS_SETTING) + key}};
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
                                     c.userId, MOST_INVITATIONS))
        list.push_back(Object{{"manage_id", room.integer("manage_id")},
                              {"room_shard", accounts::SHARD},
                              {"host_u_user_id", room.integer("host_id")},
                              {"stage_id", room.integer("m_stage_id")},
                              {"room_no", room.integer("room_no")}});
    return list;
}

/// The host asks the players it has met in rooms to join its open room; a room for friends asks its friends alone.
Object sendRandomInvite(Call& call)
{
    const Row room = hostedRoom(call);
    if (room.integer("room_type") == FRIENDS_ONLY_ROOM) {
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
    {"multiAdvanceLot", [](Call& call) { return advanceLot(call, ROOM_MODE); }},
    {"highlyEffectiveMultiAdvanceLot", [](Call& call) { return advanceLot(call, HI_RATE_ROOM_MODE); }},
    {"eventAdventMultiAdvanceLot", [](Call& call) { return advanceLot(call, ADVENT_ROOM_MODE); }},
    {"multiBeginStage", [](Call& call) { return beginStage(call, ROOM_MODE, nullptr); }},
    {"highlyEffectiveMultiBeginStage", [](Call& call) { return beginStage(call, HI_RATE_ROOM_MODE, "schedule_id"); }},
    {"eventAdventMultiBeginStage", [](Call& call) { return beginStage(call, ADVENT_ROOM_MODE, "event_id"); }},
    {"multiSetExistUser", setExistUser},
    {"multiComeBackNotification", comeBack},
    {"multiContinue", stages::continueBattle},
    {"multiGiveUp", giveUp},
    {"multiEndStage", [](Call& call) { return endStage(call, ROOM_MODE); }},
    {"highlyEffectiveMultiEndStage", [](Call& call) { return endStage(call, HI_RATE_ROOM_MODE); }},
    {"eventAdventMultiEndStage", [](Call& call) { return endStage(call, ADVENT_ROOM_MODE); }},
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
const AccountValue present("room_members_present", "SELECT count(*) FROM session_members WHERE is_present = 1 AND "
                                                   "session_id IN (SELECT session_id FROM session_members WHERE "
                                                   "user_id = ?1)");
const AccountValue firstMeetings("first_meetings", "SELECT count(*) FROM paid_meetings WHERE user_id = ?1");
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
