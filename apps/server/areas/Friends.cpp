/*
 * Answers the friend commands of a signed-in player: lists, search, asking, answering, unfriending
 * and withdrawing a request. Commands that name another player pass through target(), which checks
 * the sender and turns the shown id into a user id before a table is touched. A request is one
 * directed row; accepting it replaces it with two mirrored friendship rows, and the code here that
 * ends a friendship deletes both. The lists go through recordsOf() and recordOf(), which read the
 * other player through a context of their own. The rest is fixtures and counters over the same two
 * tables.
 */
#include "server/areas/Friends.h"

#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "server/areas/Player.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <charconv>

namespace server::friends {

namespace {

// Spans are in seconds, the unit of c.now and of the times stored in both tables.
constexpr int64_t MINUTE = 60;
constexpr int64_t HOUR = 60 * MINUTE;
constexpr int64_t DAY = 24 * HOUR;
constexpr int32_t AUID_DIGITS = 9;

/// A friendship is kept on both sides, one row each; a request is one row from the sender to the receiver.
const Schema schema("friends", {R"(
    CREATE TABLE friendships (
        friendship_id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES accounts,
        other_id INTEGER NOT NULL REFERENCES accounts,
        made_at INTEGER NOT NULL,
        UNIQUE (user_id, other_id));
    CREATE TABLE friend_requests (
        request_id INTEGER PRIMARY KEY AUTOINCREMENT,
        from_id INTEGER NOT NULL REFERENCES accounts,
        to_id INTEGER NOT NULL REFERENCES accounts,
        sent_at INTEGER NOT NULL,
        UNIQUE (from_id, to_id));
)"});

/// The user whose auid the text holds, or 0 when it is not one.
int64_t userOf(Context& c, std::string_view text)
{
    // Parses the whole text as a number: empty text, trailing characters such as "12a", an
    // overflowing number or more than nine characters all give 0. The length test also turns away
    // an id padded with leading zeros.
    int64_t auid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), auid);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.size() > AUID_DIGITS)
        return 0;
    // player::auid(0) is the offset between shown ids and user ids, so an id at or below it names
    // nobody. With an offset of 100000000, the one the queries at the end of this namespace
    // subtract, "100000002" becomes user 2. The lookup then makes sure that such a player exists.
    const int64_t userId = auid - player::auid(0);
    if (userId <= 0 || !c.db.row("SELECT user_id FROM players WHERE user_id = ?", userId))
        return 0;
    return userId;
}

/// The sender names itself as well: it must be the player who is signed in.
void checkSender(Call& call)
{
    require(call.text("s_shard_id") == accounts::SHARD && userOf(call, call.text("s_auid")) == call.userId,
            ResultCode::BadArgument, "That is not you.");
}

/// The other player that the call names; never the player.
int64_t target(Call& call)
{
    // The sender is checked first, so a call in another's name is refused before it learns whether
    // the receiver exists.
    checkSender(call);
    require(call.text("r_shard_id") == accounts::SHARD, ResultCode::NotOwned, "There is no such player.");
    const int64_t other = userOf(call, call.text("r_auid"));
    // userOf() answers 0 for malformed and for unknown ids alike, and both get the same refusal.
    // Past this point the id belongs to a player and can be stored in the tables.
    require(other != 0, ResultCode::NotOwned, "There is no such player.");
    require(other != call.userId, ResultCode::BadArgument, "You cannot befriend yourself.");
    return other;
}

// Reads a's side only. That is enough as long as both rows of a pair are written and deleted
// together.
bool areFriends(Context& c, int64_t a, int64_t b)
{
    return c.db.row("SELECT 1 FROM friendships WHERE user_id = ? AND other_id = ?", a, b).has_value();
}

// The direction counts: a request from b to a does not answer for one from a to b, so callers that
// care about both ask twice.
bool hasAsked(Context& c, int64_t from, int64_t to)
{
    return c.db.row("SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?", from, to).has_value();
}

/// The other player's side of a friend record: who they are and the character they lend.
Object recordOf(Context& c, int64_t userId, int64_t recordId, int64_t since)
{
    // Everything below about the character, level and accessories must be read through this
    // context; c still stands for the player who asked.
    Context other = player::as(c, userId);
    const Row row = player::row(other);
    const Row unit = units::rental(other);
    // A time later than now counts as no time at all, so the days and hours below never turn
    // negative.
    const int64_t age = std::max<int64_t>(0, c.now - since);
    // recordId is the friendship's or the request's own row id, depending on the list, and 0 for a
    // search result. The minutes count from the last login: a login three hours ago gives 180.
    Object json{{"friend_id", recordId},
                {"friend_favorite_flag", 0},
                {"friend_u_user_id", userId},
                {"friend_name", row.text("name")},
                {"friend_level", player::level(other)},
                {"friend_degree", row.integer("title_id")},
                {"friend_play_minutes", std::max<int64_t>(0, c.now - row.integer64("last_login_at")) / MINUTE},
                {"friend_leader", unit.integer("m_unit_id")},
                {"friend_unit_exp", unit.integer("unit_exp")},
                {"friend_unit_level", unit.integer("unit_level")},
                {"friend_phase", unit.integer("phase")},
                {"friend_power_bonus", unit.integer("power_bonus")},
                {"friend_heal_bonus", unit.integer("heal_bonus")},
                {"friend_hp_bonus", unit.integer("hp_bonus")},
                {"friend_luck_bonus", unit.integer("luck_bonus") + unit.integer("luck_bonus_via_piece")},
                {"friend_leader_skill_level", unit.integer("leader_skill_level")},
                {"friend_skill_level", unit.integer("skill_level")},
                {"friend_evolution_num", unit.integer("combined_num")}};
    // Slots count from 1, and both keys are written for an empty slot too, with 0 for the
    // accessory and its level.
    for (int32_t slot = 1; slot <= units::ACCESSORY_SLOTS; ++slot) {
        const std::optional<Row> worn = units::worn(other, unit, slot);
        json.set(fmt::format("friend_equipment_item_{}", slot), worn ? worn->integer("m_accessory_id") : 0);
        json.set(fmt::format("friend_equipment_item_level_{}", slot), worn ? worn->integer("accessory_level") : 0);
    }
    // The game shows the part below a day as hours.
    return json.merge({{"shard_id", accounts::SHARD},
                       {"auid", player::auid(userId)},
                       {"since_days", age / DAY},
                       {"since_min", age % DAY / HOUR}});
}

// The column names let one function serve friendships and requests in either direction:
// otherColumn picks the side that is shown, sinceColumn the time its age counts from. The records
// keep the order of the rows.
Array recordsOf(Context& c, const std::vector<Row>& rows, const char* idColumn, const char* otherColumn,
                const char* sinceColumn)
{
    return listOf(rows, [&](const Row& row) {
        return recordOf(c, row.integer64(otherColumn), row.integer64(idColumn), row.integer64(sinceColumn));
    });
}

// Refuses when the list already holds as many friends as the level allows: with a limit of 10, the
// ninth friend leaves room and the tenth does not. Only friendships count, not pending requests.
void checkRoom(Context& c, int64_t userId, const char* whose)
{
    Context other = player::as(c, userId);
    require(count(other) < limit(other), ResultCode::NotAvailable, fmt::format("{} friend list is full.", whose));
}

Object getFriendList(Call& call)
{
    checkSender(call);
    return {{"friend_data", list(call)}};
}

Object getFriendWaitList(Call& call)
{
    checkSender(call);
    return {{"friend_data", waiting(call)}};
}

// The mirror of waiting(): the player is the sender here, so the record shows the receiver.
Object getMyFriendWaitList(Call& call)
{
    checkSender(call);
    const auto rows = call.db.rows("SELECT * FROM friend_requests WHERE from_id = ? ORDER BY request_id", call.userId);
    return {{"friend_data", recordsOf(call, rows, "request_id", "to_id", "sent_at")}};
}

/// An id that nobody has is refused, so that the player is told so: the friend screen shows nothing for an empty list.
Object friendSearch(Call& call)
{
    const int64_t found = userOf(call, call.text("auid"));
    require(found != 0, ResultCode::NoSuchPlayer, "No player has that ID.");
    // No row stands behind a search result, hence the record id 0, and counting from now makes its
    // age zero days and zero hours.
    return {{"friend_data", Array{recordOf(call, found, 0, call.now)}}};
}

Object friendRequest(Call& call)
{
    const int64_t other = target(call);
    // These three checks keep at most one request open between two players, and none between
    // friends. A crossed request is refused rather than taken as an acceptance; the player has to
    // answer the one received.
    require(!areFriends(call, call.userId, other), ResultCode::NotAvailable, "You are friends already.");
    require(!hasAsked(call, call.userId, other), ResultCode::NotAvailable, "You have asked already.");
    require(!hasAsked(call, other, call.userId), ResultCode::NotAvailable, "They have asked you already.");
    // Both lists need a free place already when asking, but the request reserves none.
    checkRoom(call, call.userId, "Your");
    checkRoom(call, other, "Their");
    call.db.run("INSERT INTO friend_requests (from_id, to_id, sent_at) VALUES (?, ?, ?)", call.userId, other, call.now);
    return {{"result", true}};
}

Object updateFriendStaus(Call& call)
{
    constexpr int32_t REFUSE = 0;
    constexpr int32_t ACCEPT = 2;
    const int64_t other = target(call);
    const int32_t status = call.integer("friend_status", REFUSE, ACCEPT);
    // The range above also spans 1, which is neither answer and is refused here.
    require(status == REFUSE || status == ACCEPT, ResultCode::BadArgument, "That is no answer.");
    // Only a request from the other player can be answered, so nobody can accept a request of
    // their own making.
    require(hasAsked(call, other, call.userId), ResultCode::NotAvailable, "They have not asked you.");
    if (status == ACCEPT) {
        // Room is checked again because either list may have filled since the request was sent. A
        // refusal here comes before the rows are written and leaves the request waiting.
        checkRoom(call, call.userId, "Your");
        checkRoom(call, other, "Their");
        for (const auto& [a, b] : {std::pair(call.userId, other), std::pair(other, call.userId)})
            call.db.run("INSERT INTO friendships (user_id, other_id, made_at) VALUES (?, ?, ?)", a, b, call.now);
    }
    // Runs for both answers, so a refused request may be sent again later. It clears either
    // direction, so that no request between the two outlives the answer.
    call.db.run("DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2) OR (from_id = ?2 AND to_id = ?1)",
                other, call.userId);
    return {{"result", true}};
}

Object updateFriendStausCancel(Call& call)
{
    const int64_t other = target(call);
    require(areFriends(call, call.userId, other), ResultCode::NotAvailable, "You are not friends.");
    // Both sides go in one statement; a row left behind would keep the other player's list and
    // count showing the friendship.
    call.db.run("DELETE FROM friendships WHERE (user_id = ?1 AND other_id = ?2) OR (user_id = ?2 AND other_id = ?1)",
                call.userId, other);
    return {{"result", true}};
}

Object cancelFriendRequest(Call& call)
{
    const int64_t other = target(call);
    require(hasAsked(call, call.userId, other), ResultCode::NotAvailable, "You have not asked them.");
    // Only the player's own request is withdrawn; one coming from the other player would stay.
    call.db.run("DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?", call.userId, other);
    return {{"result", true}};
}

const Command commands[] = {
    {"getFriendList", getFriendList},
    {"getFriendWaitList", getFriendWaitList},
    {"getMyFriendWaitList", getMyFriendWaitList},
    {"friendSearch", friendSearch},
    {"friendRequest", friendRequest},
    {"updateFriendStaus", updateFriendStaus},
    {"updateFriendStausCancel", updateFriendStausCancel},
    {"cancelFriendRequest", cancelFriendRequest},
};

/// Another account, made on a device of its own, as a player that the fixture befriends.
int64_t makePlayer(Context& c, const char* device, const char* name)
{
    // Works on a copy of the context, so that the new account's user id does not replace the one
    // of the fixture's player in c.
    Context other = c;
    accounts::create(other, device);
    other.db.run("UPDATE players SET name = ?, last_login_at = ? WHERE user_id = ?", name, c.now - 3 * HOUR,
                 other.userId);
    return other.userId;
}

/// A veteran with one friend, one request to answer, and a third player to find by id.
const Fixture friendlyBase("friendly", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
// With these times Mika's record shows 2 days and 0 hours, and Ren's request 0 days and 5 hours.
// Sora gets no row in either table.
const Fixture friendly("friendly", 90, [](Context& c) {
    const int64_t mika = makePlayer(c, "friendly-mika", "Mika");
    const int64_t ren = makePlayer(c, "friendly-ren", "Ren");
    makePlayer(c, "friendly-sora", "Sora");
    for (const auto& [a, b] : {std::pair(c.userId, mika), std::pair(mika, c.userId)})
        c.db.run("INSERT INTO friendships (user_id, other_id, made_at) VALUES (?, ?, ?)", a, b, c.now - 2 * DAY);
    c.db.run("INSERT INTO friend_requests (from_id, to_id, sent_at) VALUES (?, ?, ?)", ren, c.userId, c.now - 5 * HOUR);
});

/// A new player whose friend list is as long as its level allows, each friend a player of a device of its own.
const Fixture crowded("crowded", 90, [](Context& c) {
    // befriend() does not look at the limit, so this loop alone sets the length. One friend more
    // or less and checkRoom() would no longer be tested right at its edge.
    const int32_t full = limit(c);
    for (int32_t n = 1; n <= full; ++n) {
        const int64_t other = makePlayer(c, fmt::format("crowded-{}", n).c_str(), fmt::format("Dancer {}", n).c_str());
        befriend(c, other);
    }
});

/// A veteran with three of everything that a friend command changes: friends, requests received, requests sent, and
/// players who have never been asked. Their ids follow the player's own in the order below, from 100000002.
const Fixture popularBase("popular", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture popular("popular", 90, [](Context& c) {
    // Each call makes one account, so the order of the loops below settles the ids: Akane to Chiyo
    // are 100000002 to 100000004, Daiki starts at 100000005, Gen at 100000008 and Jun at
    // 100000011. Reordering the names shifts them.
    const auto someone = [&c](const char* name) {
        return makePlayer(c, fmt::format("popular-{}", name).c_str(), name);
    };
    for (const char* name : {"Akane", "Botan", "Chiyo"})
        befriend(c, someone(name));
    for (const char* name : {"Daiki", "Emi", "Fumi"})
        c.db.run("INSERT INTO friend_requests (from_id, to_id, sent_at) VALUES (?, ?, ?)", someone(name), c.userId,
                 c.now - HOUR);
    for (const char* name : {"Gen", "Hiro", "Isamu"})
        c.db.run("INSERT INTO friend_requests (from_id, to_id, sent_at) VALUES (?, ?, ?)", c.userId, someone(name),
                 c.now - HOUR);
    for (const char* name : {"Jun", "Kou", "Rin"})
        someone(name);
});

// ?1 is the account's user id and ?2 the shown id of another player, from which the offset is
// taken off: 100000005 looks for user 5. The offset is written out here and must agree with
// player::auid().
const AccountValue values[] = {
    {"friends", "SELECT count(*) FROM friendships WHERE user_id = ?1"},
    {"friend", "SELECT count(*) FROM friendships WHERE user_id = ?1 AND other_id = ?2 - 100000000"},
    {"asked", "SELECT count(*) FROM friend_requests WHERE from_id = ?1 AND to_id = ?2 - 100000000"},
    {"asked_by", "SELECT count(*) FROM friend_requests WHERE to_id = ?1 AND from_id = ?2 - 100000000"},
    {"requests", "SELECT count(*) FROM friend_requests WHERE to_id = ?1"},
    {"requests_sent", "SELECT count(*) FROM friend_requests WHERE from_id = ?1"},
};

}  // namespace

// Counts the player's own side only, so each friend counts once although the table holds two rows
// for the pair. The count query yields a row even for an empty list, which is why the result is
// read without a check.
int32_t count(Context& c)
{
    return static_cast<int32_t>(
        c.db.row("SELECT count(*) AS n FROM friendships WHERE user_id = ?", c.userId)->integer("n"));
}

// Follows the player's current level, and falls back to a single friend when the master data has
// no record for it.
int32_t limit(Context& c)
{
    const PlayerExperienceInfo* info = c.master.getPlayerExperienceInfoFromLv(player::level(c));
    return info ? info->friend_max : 1;
}

bool isFriend(Context& c, int64_t otherId)
{
    return areFriends(c, c.userId, otherId);
}

// Skipping the player itself and existing friends keeps the insert clear of the table's UNIQUE
// pairs, so a repeated call changes nothing. Neither list's limit is checked, and a pending
// request between the two stays as it is.
void befriend(Context& c, int64_t other)
{
    if (other == c.userId || areFriends(c, c.userId, other))
        return;
    for (const auto& [a, b] : {std::pair(c.userId, other), std::pair(other, c.userId)})
        c.db.run("INSERT INTO friendships (user_id, other_id, made_at) VALUES (?, ?, ?)", a, b, c.now);
}

// The row ids grow with each insert, so the oldest friendship comes first.
Array list(Context& c)
{
    const auto rows = c.db.rows("SELECT * FROM friendships WHERE user_id = ? ORDER BY friendship_id", c.userId);
    return recordsOf(c, rows, "friendship_id", "other_id", "made_at");
}

// The player is the receiver here, so from_id names the one to show; the record carries the
// request's id, oldest request first.
Array waiting(Context& c)
{
    const auto rows = c.db.rows("SELECT * FROM friend_requests WHERE to_id = ? ORDER BY request_id", c.userId);
    return recordsOf(c, rows, "request_id", "from_id", "sent_at");
}

}  // namespace server::friends
