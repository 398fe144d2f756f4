/*
 * Keeps each account's row in `players` and answers the requests that change its name, title and
 * push token. No timer adds stamina: the row stores an amount and a moment, `gauge` works out from
 * them what has come back by now, and `saveGauge` writes both together. The level is likewise
 * derived, from `total_exp` through the master table, so the gauge's cap follows experience. An
 * account's row must therefore be inserted before its stamina or level can be asked for.
 */
#include "server/areas/Player.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/services/Utf.h"
#include "server/areas/Assets.h"
#include "server/areas/Store.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <algorithm>

namespace server::player {

namespace {

// Counted in characters, not bytes, by `checkedName`: ten kana fit although they take 30 bytes in
// UTF-8.
constexpr size_t LONGEST_NAME = 10;
constexpr int32_t FIRST_TITLE = 1;
constexpr int32_t VETERAN_LEVEL = 30;

const Schema schema("player", {R"(
    CREATE TABLE players (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        name TEXT NOT NULL DEFAULT 'Guest',
        title_id INTEGER NOT NULL,
        total_exp INTEGER NOT NULL DEFAULT 0,
        stamina INTEGER NOT NULL DEFAULT 0,
        stamina_at INTEGER NOT NULL,
        rental_base_id INTEGER NOT NULL DEFAULT 0,
        dob TEXT NOT NULL DEFAULT '',
        push_token TEXT,
        last_login_at INTEGER NOT NULL);
)"});

struct Gauge {
    int32_t stamina;
    int64_t since;  ///< when the next point began to recover
};

const PlayerExperienceInfo& levelInfo(Context& c)
{
    const PlayerExperienceInfo* info = c.master.getPlayerExperienceInfoFromExp(row(c).integer("total_exp"));
    if (!info)
        throw std::runtime_error("the table of player levels has a gap");
    return *info;
}

// Computes without writing. With 300 seconds per point, 10 points held since 1000 and the time at
// 1750, two points have come back: below the cap the result is 12 since 1600, so the 150 seconds
// already waited still count towards the next point.
Gauge gauge(Context& c)
{
    const Row player = row(c);
    const int32_t held = player.integer("stamina"), cap = levelInfo(c).stamina_max;
    const int64_t since = player.integer64("stamina_at");
    // At least one second, so that a recovery time of zero in the constants cannot cause a
    // division by zero.
    const int64_t secondsPerPoint = std::max(1, constants(c).stamina_recover_minutes * 60);
    const int64_t recovered = std::max<int64_t>(0, c.now - since) / secondsPerPoint;
    // A full gauge restarts its clock at now, so time spent full is not saved up. Points above the
    // cap are kept: 70 held with a cap of 50 stays 70.
    if (held + recovered >= cap)
        return {std::max(held, cap), c.now};
    return {held + static_cast<int32_t>(recovered), since + recovered * secondsPerPoint};
}

void saveGauge(Context& c, Gauge gauge)
{
    c.db.run("UPDATE players SET stamina = ?, stamina_at = ? WHERE user_id = ?", gauge.stamina, gauge.since, c.userId);
}

void setName(Context& c, const std::string& name)
{
    c.db.run("UPDATE players SET name = ? WHERE user_id = ?", name, c.userId);
}

Object setUserName(Call& call)
{
    const std::string name = checkedName(call.decodedText("name"), LONGEST_NAME);
    // `checkedName` lets an empty name through; this refuses it along with one made only of
    // spaces, because the search finds nothing in either.
    require(name.find_first_not_of(' ') != name.npos, ResultCode::BadArgument, "Please enter a name.");
    setName(call, name);
    return {{"result", true}};
}

Object setTitle(Call& call)
{
    const int32_t id = call.integer("title_id");
    require(assets::count(call, ServerObjectType_Title, id) > 0, ResultCode::NotOwned, "You do not have this title.");
    call.db.run("UPDATE players SET title_id = ? WHERE user_id = ?", id, call.userId);
    return {{"result", true}};
}

Object getTitleList(Call& call)
{
    return {{"user_title", assets::list(call, ServerObjectType_Title, "m_title_id")}};
}

Object setPushToken(Call& call, const Cell& token)
{
    call.db.run("UPDATE players SET push_token = ? WHERE user_id = ?", token, call.userId);
    return {{"result", true}};
}

const Command commands[] = {
    {"setUserName", setUserName},
    {"setTitle", setTitle},
    {"getTitleList", getTitleList},
    {"setDeviceToken", [](Call& call) { return setPushToken(call, call.text("device_token")); }},
    {"deleteDeviceToken", [](Call& call) { return setPushToken(call, nullptr); }},
};

const NewAccount start(10, [](Context& c) {
    // The row goes in first, since `levelInfo` and `setStamina` both read it; `total_exp` is at
    // its default of 0, so the gauge is filled to the starting level's cap.
    c.db.run("INSERT INTO players (user_id, title_id, stamina_at, last_login_at) VALUES (?1, ?2, ?3, ?3)", c.userId,
             FIRST_TITLE, c.now);
    setStamina(c, levelInfo(c).stamina_max);
    assets::grant(c, {ServerObjectType_Title, FIRST_TITLE, 1});
});

const Fixture beginner("beginner", 10, [](Context& c) { setName(c, "Hana"); });
/// A veteran starts out as a beginner.
const Fixture onceABeginner("veteran", 0, [](Context& c) { accounts::applyFixture(c, "beginner"); });
const Fixture veteran("veteran", 10, [](Context& c) {
    setName(c, "Mika");
    addExperience(c, c.master.getPlayerExp(VETERAN_LEVEL)->total_exp);
    // `addExperience` has just added a whole gauge for each level passed, so this brings the
    // stamina back to exactly one full gauge.
    setStamina(c, levelInfo(c).stamina_max);
    assets::grant(c, {ServerObjectType_Title, FIRST_TITLE + 1, 1});
});

const AccountValue values[] = {
    {"name", "SELECT name FROM players WHERE user_id = ?1"},
    {"title", "SELECT title_id FROM players WHERE user_id = ?1"},
    {"exp", "SELECT total_exp FROM players WHERE user_id = ?1"},
    {"level", [](Context& c, int64_t) { return level(c); }},
    // A test sets the gauge as though it had just stood at that many, up to full, so that it recovers from now.
    {"stamina", [](Context& c, int64_t) { return stamina(c); },
     [](Context& c, int64_t, int32_t num) {
         if (const int32_t cap = levelInfo(c).stamina_max; num < 0 || num > cap)
             throw std::runtime_error(fmt::format("the stamina gauge holds 0 to {}, not {}", cap, num));
         saveGauge(c, {num, c.now});
     }},
    {"push_token", "SELECT coalesce(push_token, 'none') FROM players WHERE user_id = ?1"},
    {"birth", "SELECT coalesce(nullif(dob, ''), 'none') FROM players WHERE user_id = ?1"},
};

}  // namespace

const MGameBasicInfo& constants(const Context& c)
{
    const MGameBasicInfo* info = c.master.getMGameBasicInfo(MGameBasicInfo::MainId);
    if (!info)
        throw std::runtime_error("the game's constants are missing");
    return *info;
}

Row row(Context& c)
{
    return c.db.row("SELECT players.*, created_at FROM players JOIN accounts ON id = user_id WHERE id = ?", c.userId)
        .value();
}

int32_t level(Context& c)
{
    return levelInfo(c).lv;
}

void addExperience(Context& c, int32_t gained)
{
    // Taken before the experience changes, because the cap may rise with the level: a gauge that
    // stood full at 50 for an hour would otherwise be read under a cap of, say, 55 and gain points
    // for time in which nothing recovered.
    Gauge refilled = gauge(c);
    const int32_t before = level(c);
    // Experience stops at the total of the table's last row, which must therefore be the highest
    // level.
    c.db.run("UPDATE players SET total_exp = min(total_exp + ?, ?) WHERE user_id = ?", gained,
             c.master.tables().playerLevels.back().total_exp, c.userId);
    // Going from level 3 to 5 adds the gauges of 5 and 4; with no level gained the loop does not
    // run.
    for (int32_t reached = level(c); reached > before; --reached)
        refilled.stamina += c.master.getPlayerExp(reached)->stamina_max;
    saveGauge(c, refilled);
}

int32_t stamina(Context& c)
{
    return gauge(c).stamina;
}

void setStamina(Context& c, int32_t stamina)
{
    // Keeps the moment that `gauge` works out, so setting the amount does not lose time already
    // waited for the next point.
    saveGauge(c, {stamina, gauge(c).since});
}

std::string checkedName(std::string name, size_t mostCharacters)
{
    const std::u32string characters = engine::utf::toUtf32(name);
    // Text that does not come back the same from UTF-32 is refused, as are control characters such
    // as tab and newline.
    const bool isPlain = engine::utf::toUtf8(characters) == name &&
                         std::ranges::none_of(characters, [](char32_t character) { return character < U' '; });
    require(isPlain && characters.size() <= mostCharacters, ResultCode::BadArgument, "That name cannot be used.");
    return name;
}

Object json(Context& c)
{
    const Row player = row(c);
    const PlayerExperienceInfo& info = levelInfo(c);
    const Gauge current = gauge(c);
    const int32_t disks = assets::count(c, ServerObjectType_Disk), paidDisks = assets::countPaidDisks(c);
    const std::string registered = dateText(player.integer64("created_at"));
    // Stamina is sent in two parts: 70 held with a maximum of 50 goes out as 50 and an overflow of
    // 20. A full gauge sends the present moment as `recover_time`.
    return {{"id", c.userId},
            {"name", player.text("name")},
            {"dob", player.text("dob")},
            {"uuid", accounts::gameUuid(c)},
            {"auid", auid(c.userId)},
            {"grant_lv", 1},
            {"spend_per_month", store::spentThisMonth(c)},
            {"level", info.lv},
            {"total_exp", player.integer("total_exp")},
            {"comment", ""},
            {"stamina", std::min(current.stamina, info.stamina_max)},
            {"stamina_max", info.stamina_max},
            {"stamina_over_flow", std::max(0, current.stamina - info.stamina_max)},
            {"disks", disks},
            {"disks_free", disks - paidDisks},
            {"disks_purchased", paidDisks},
            {"chips", assets::count(c, ServerObjectType_Chip)},
            {"currency_bronze", assets::count(c, ServerObjectType_Medal, assets::Bronze)},
            {"currency_silver", assets::count(c, ServerObjectType_Medal, assets::Silver)},
            {"currency_gold", assets::count(c, ServerObjectType_Medal, assets::Gold)},
            {"cost_max", info.team_total},
            {"friend_max", info.friend_max},
            {"degree", player.integer("title_id")},
            {"leader", units::rental(c).integer("m_unit_id")},
            {"recover_time", dateText(current.since)},
            {"rental_bonus_time", registered},
            {"registration_date", registered},
            {"last_access_date", dateText(player.integer64("last_login_at"))}};
}

}  // namespace server::player
