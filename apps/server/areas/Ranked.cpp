// The ranked battle. A season runs between the two dates of its row; a player's fans, plays, wins and streaks are
// kept for each season, and the class is the first row of the class table (best first) whose fans the player has and
// whose worst allowed ranking the player is within. Opponents are drawn from the other accounts and from the
// server's own rivals, nearest in fans first, so that a lone account has both opponents and a ranking.
//
// The answers, with the members that the game reads:
//   getBattleUserData                {fan, ranking, win_streak}: the running season, else the last one
//   getBattlePoint                   {result: {battle_point, recover_time}}
//   recoverBattlePoint               {battle_point, recover_time}: full again, for `battle_point_recover_disks` disks
//     recover_time is "2026-01-10 12:00:00", the moment from which the next point is counted; points are full at
//     recover_time + battle_point_recover minutes times the points missing
//   getBattleRecord                  {this_time_record: [RECORD], top_record: [RECORD]}: the running season, and the
//                                    season with the most fans
//   joinBattle battle_id             {battle_record: [RECORD]}: a season that has ended also sends its class and rank
//                                    rewards to the present box, once
//   getFanBonusLog                   {fan_bonus_list: [{id}]}: the fan rewards of the season already sent
//   getBattleOpponent m_stage_id     {result: [OPPONENT]}: three, numbered from 1 in "no"
//   getBattleRanking is_top battle_id {response: [{shard_id, u_user_id, user_name, m_unit_id, rank, class, fan}]}:
//                                    the top 30, or the 21 around the player
//   battleEndStage                   adds {fan, ranking, fan_bonus: [{m_battle_fan_achieve_id, type, id, num}], u_user}
//   RECORD   {fan, play_count, win_count, win_rete, win_streak (the season's longest), ranking, rank (class id)}
//   OPPONENT {u_user_id, no, user_name, class_group, class, title, fan,
//             unit_data: [{unitId, level, atk, hp, heal, luck, accessory: [{accessory_id, lv}], rarity}]}
// A rival's ranking entry has the shard "rival", so that it is never taken for the player.

#include "server/areas/Ranked.h"

#include "base/logic/GameLogic.h"
#include "data/account/records/UnitData.h"
#include "data/events/EndContentsRecords.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"
#include "server/areas/Assets.h"
#include "server/areas/Player.h"
#include "server/areas/Presents.h"
#include "server/areas/Teams.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/Catalog.h"

#include <algorithm>
#include <numeric>

namespace server::ranked {

namespace {

constexpr int32_t OFFERED = 3;
/// The offer is drawn from this many candidates nearest in fans.
constexpr size_t NEAREST = 6;
constexpr int32_t TOP_ENTRIES = 30;
constexpr int32_t ENTRIES_AROUND = 10;
constexpr int64_t MOST_FANS = 999'999'999;
/// Fans for reaching each part of the battle; two parts or more is a win.
constexpr std::array<int32_t, 5> FANS_BY_PARTS = {0, 10, 25, 40, 60};
constexpr int32_t WINNING_PARTS = 2;
constexpr const char* RIVAL_SHARD = "rival";

const Schema schema("ranked", {R"(
    CREATE TABLE ranked_records (
        user_id INTEGER NOT NULL REFERENCES accounts,
        season_id INTEGER NOT NULL,
        fan INTEGER NOT NULL DEFAULT 0,
        play_count INTEGER NOT NULL DEFAULT 0,
        win_count INTEGER NOT NULL DEFAULT 0,
        win_streak INTEGER NOT NULL DEFAULT 0,
        best_streak INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, season_id));
    CREATE TABLE ranked_points (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        points INTEGER NOT NULL,
        since INTEGER NOT NULL);
    CREATE TABLE ranked_offers (
        user_id INTEGER NOT NULL REFERENCES accounts,
        no INTEGER NOT NULL,
        rival_id INTEGER NOT NULL,
        owner_id INTEGER NOT NULL,
        class_id INTEGER NOT NULL,
        parts INTEGER NOT NULL,
        PRIMARY KEY (user_id, no));
    CREATE TABLE ranked_fights (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        season_id INTEGER NOT NULL,
        team_no INTEGER NOT NULL,
        opponent_class INTEGER NOT NULL,
        parts INTEGER NOT NULL);
    CREATE TABLE ranked_fan_rewards (
        user_id INTEGER NOT NULL REFERENCES accounts,
        season_id INTEGER NOT NULL,
        achieve_id INTEGER NOT NULL,
        PRIMARY KEY (user_id, season_id, achieve_id));
    CREATE TABLE ranked_season_rewards (
        user_id INTEGER NOT NULL REFERENCES accounts,
        season_id INTEGER NOT NULL,
        PRIMARY KEY (user_id, season_id));
)",
                               R"(
    CREATE TABLE ranked_pinned_rivals (
        pin INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES accounts,
        rival_id INTEGER NOT NULL);
)"});

/// A rival of the server's own table: a name, a title, fans that never change and a team of one level.
struct Rival {
    int32_t id = 0;
    std::string name;
    int32_t title = 0;
    int32_t fan = 0;
    int32_t level = 1;
    std::vector<int32_t> units;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, name, title, fan, level, units); }
};

// The tables

std::vector<EndContentsScheduleData> seasons(Context& c)
{
    return c.catalog.masterRows<EndContentsScheduleData>("m_battle_schedule");
}

std::optional<EndContentsScheduleData> runningSeason(Context& c)
{
    for (const EndContentsScheduleData& season : seasons(c))
        if (season.startTime <= c.now && c.now <= season.endTime)
            return season;
    return std::nullopt;
}

/// The running season, or the one that ended last.
std::optional<EndContentsScheduleData> shownSeason(Context& c)
{
    if (auto running = runningSeason(c))
        return running;
    std::optional<EndContentsScheduleData> latest;
    for (const EndContentsScheduleData& season : seasons(c))
        if (season.endTime < c.now && (!latest || season.endTime > latest->endTime))
            latest = season;
    return latest;
}

EndContentsScheduleData namedSeason(Call& call)
{
    for (const EndContentsScheduleData& season : seasons(call))
        if (season.id == call.integer("battle_id")) {
            require(season.startTime <= call.now, ResultCode::NotAvailable, "That season has not begun.");
            return season;
        }
    refuse(ResultCode::BadArgument, "There is no such season.");
}

EndContentsScheduleData requireRunningSeason(Context& c)
{
    const auto season = runningSeason(c);
    require(season.has_value(), ResultCode::NotAvailable, "No season of the ranked battle is on now.");
    return *season;
}

std::vector<Rival> rivals(Context& c)
{
    return c.catalog.rows<Rival>("ranked_rivals");
}

/// Best first; null when none fits.
std::optional<EndContentsClassData> classOf(Context& c, int32_t fan, int32_t ranking)
{
    for (const EndContentsClassData& row : c.catalog.masterRows<EndContentsClassData>("m_battle_class"))
        if (fan >= row.required_fan_lower && (row.required_rank_lower < 1 || row.required_rank_lower >= ranking))
            return row;
    return std::nullopt;
}

std::vector<assets::Asset> rewardsOf(Context& c, int32_t group)
{
    std::vector<assets::Asset> contents;
    for (const EndContentsRewardData& reward : c.catalog.masterRows<EndContentsRewardData>("m_battle_reward"))
        if (reward.reward_group == group)
            contents.push_back(assets::of(reward.type, reward.value, reward.num));
    return contents;
}

// Standings

struct Standing {
    int64_t fan = 0;
    int32_t plays = 0;
    int32_t wins = 0;
    int32_t streak = 0;
    int32_t bestStreak = 0;
    bool hasPlayed = false;
};

Standing standing(Context& c, int32_t seasonId)
{
    const auto row = c.db.row("SELECT * FROM ranked_records WHERE user_id = ? AND season_id = ?", c.userId, seasonId);
    if (!row)
        return {};
    return {row->integer64("fan"),      row->integer("play_count"),  row->integer("win_count"),
            row->integer("win_streak"), row->integer("best_streak"), true};
}

/// One more than everybody with more fans: the other players of the season and the rivals.
int32_t rankingOf(Context& c, int32_t seasonId, int64_t fan)
{
    const auto players = c.db.row("SELECT count(*) AS n FROM ranked_records WHERE season_id = ? AND user_id != ? "
                                  "AND fan > ?",
                                  seasonId, c.userId, fan);
    int64_t ahead = players ? players->integer64("n") : 0;
    for (const Rival& rival : rivals(c))
        ahead += rival.fan > fan ? 1 : 0;
    return static_cast<int32_t>(std::min<int64_t>(ahead + 1, INT32_MAX));
}

Object recordJson(Context& c, int32_t seasonId)
{
    const Standing s = standing(c, seasonId);
    if (!s.hasPlayed)
        return {{"fan", 0},        {"play_count", 0}, {"win_count", 0}, {"win_rete", 0},
                {"win_streak", 0}, {"ranking", 0},    {"rank", 0}};
    const int32_t ranking = rankingOf(c, seasonId, s.fan);
    const auto rank = classOf(c, static_cast<int32_t>(s.fan), ranking);
    return {{"fan", s.fan},
            {"play_count", s.plays},
            {"win_count", s.wins},
            {"win_rete", s.plays > 0 ? s.wins * 100 / s.plays : 0},
            {"win_streak", s.bestStreak},
            {"ranking", ranking},
            {"rank", rank ? rank->class_id : 0}};
}

// Battle points

struct Points {
    int32_t points;
    int64_t since;  ///< From when the next point is counted.
};

Points points(Context& c)
{
    const MGameBasicInfo& constants = player::constants(c);
    const int32_t limit = constants.battle_point_limit_num;
    const int64_t perPoint = int64_t{std::max(constants.battle_point_recover, 1)} * 60;
    const auto row = c.db.row("SELECT points, since FROM ranked_points WHERE user_id = ?", c.userId);
    if (!row)
        return {limit, c.now};
    Points held{row->integer("points"), row->integer64("since")};
    if (held.points >= limit)
        return {held.points, c.now};
    const int64_t recovered = std::max<int64_t>(0, (c.now - held.since) / perPoint);
    if (held.points + recovered >= limit)
        return {limit, c.now};
    return {static_cast<int32_t>(held.points + recovered), held.since + recovered * perPoint};
}

void savePoints(Context& c, Points held)
{
    c.db.run("INSERT INTO ranked_points VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET points = ?2, since = ?3",
             c.userId, held.points, held.since);
}

Object pointsJson(const Points& held)
{
    return {{"battle_point", held.points}, {"recover_time", dateText(held.since)}};
}

// Opponents

struct Candidate {
    int32_t rivalId = 0;  ///< Or, with 0, the next.
    int64_t ownerId = 0;
    int64_t fan = 0;
};

Object unitJson(Context& c, UnitData unit, Array accessories)
{
    GameLogic::calcUnitData(&unit, false, false);
    const UnitDataBase& base = units::master(c, unit.m_unit_id);
    return {
        {"unitId", unit.m_unit_id}, {"level", unit.unit_level}, {"atk", unit.attack},       {"hp", unit.hp},
        {"heal", unit.heal},        {"luck", unit.luck},        {"accessory", accessories}, {"rarity", base.rarity}};
}

/// The leader first, as the team has them.
Array rivalUnits(Context& c, const Rival& rival)
{
    Array list;
    for (const int32_t unitId : rival.units)
        list.emplace_back(unitJson(c, {.m_unit_id = unitId, .unit_level = rival.level}, {}));
    return list;
}

Array accountUnits(Context owner)
{
    Array list;
    for (const std::optional<Row>& member : teams::members(owner, 1)) {
        if (!member)
            continue;
        UnitData unit{.m_unit_id = member->integer("m_unit_id"),
                      .unit_level = member->integer("unit_level"),
                      .hp_bonus = member->integer("hp_bonus"),
                      .power_bonus = member->integer("power_bonus"),
                      .heal_bonus = member->integer("heal_bonus"),
                      .luck_bonus = member->integer("luck_bonus"),
                      .luck_bonus_via_piece = member->integer("luck_bonus_via_piece"),
                      .phase = member->integer("phase")};
        Array accessories;
        for (int32_t slot = 1; slot <= units::ACCESSORY_SLOTS; ++slot)
            if (const auto worn = units::worn(owner, *member, slot))
                accessories.emplace_back(Object{{"accessory_id", worn->integer("m_accessory_id")},
                                                {"lv", worn->integer("accessory_level")}});
        list.emplace_back(unitJson(owner, unit, std::move(accessories)));
    }
    return list;
}

std::vector<Candidate> candidates(Context& c, int32_t seasonId)
{
    std::vector<Candidate> all;
    for (const Rival& rival : rivals(c))
        all.push_back({rival.id, 0, rival.fan});
    for (const Row& account :
         c.db.rows("SELECT a.id, coalesce(r.fan, 0) AS fan FROM accounts a JOIN players p ON p.user_id = a.id "
                   "LEFT JOIN ranked_records r ON r.user_id = a.id AND r.season_id = ? WHERE a.id != ? ORDER BY a.id",
                   seasonId, c.userId))
        all.push_back({0, account.integer64("id"), account.integer64("fan")});
    return all;
}

struct Offered {
    Object json;
    int32_t classId;
    int32_t parts;  ///< The battle fights each of the opponent's dancers in turn.
};

/// The opponent as the offer shows it, and its class by its ranking in the season.
Offered opponentJson(Context& c, const EndContentsScheduleData& season, const Candidate& who, int32_t no)
{
    Object json{{"no", no}, {"fan", who.fan}};
    Context owner = player::as(c, who.ownerId);
    Array team;
    if (who.rivalId != 0) {
        for (const Rival& rival : rivals(c))
            if (rival.id == who.rivalId) {
                team = rivalUnits(c, rival);
                json.merge({{"u_user_id", rival.id}, {"user_name", rival.name}, {"title", rival.title}});
            }
    } else {
        const Row player = player::row(owner);
        team = accountUnits(owner);
        json.merge(
            {{"u_user_id", who.ownerId}, {"user_name", player.text("name")}, {"title", player.integer("title_id")}});
    }
    const auto parts = static_cast<int32_t>(team.size());
    json.set("unit_data", std::move(team));
    const int32_t ranking = rankingOf(owner, season.id, who.fan);
    const auto rank = classOf(c, static_cast<int32_t>(who.fan), ranking);
    json.merge({{"class_group", rank ? rank->class_group_id : 0}, {"class", rank ? rank->class_id : 0}});
    return {std::move(json), rank ? rank->class_id : 0, parts};
}

/// Another player is offered, and ranked, with the first team; an account without one is passed over.
bool hasTeam(Context owner)
{
    return owner.db.row("SELECT 1 FROM teams WHERE user_id = ? AND team_no = 1", owner.userId).has_value() &&
           std::ranges::any_of(teams::members(owner, 1),
                               [](const std::optional<Row>& member) { return member.has_value(); });
}

/// The leader of the first team, for the ranking's icon; 0 without one.
int32_t leaderOf(Context owner)
{
    if (!hasTeam(owner))
        return 0;
    const auto leader = teams::members(owner, 1).front();
    return leader ? leader->integer("m_unit_id") : 0;
}

/// Rivals that a test has pinned for the account take the offer's first places, in the order pinned and once each,
/// ahead of those that chance drew; the draw itself is made all the same.
void placePinnedRivals(Context& c, std::vector<Candidate>& offer)
{
    std::vector<Candidate> pinned;
    for (const Row& pin : c.db.rows("SELECT pin, rival_id FROM ranked_pinned_rivals WHERE user_id = ? ORDER BY pin "
                                    "LIMIT ?",
                                    c.userId, OFFERED)) {
        const std::vector<Rival> all = rivals(c);
        const auto rival = std::ranges::find(all, pin.integer("rival_id"), &Rival::id);
        if (rival == all.end())
            throw std::runtime_error("a pinned rival is not in the server's table");
        pinned.push_back({rival->id, 0, rival->fan});
        c.db.run("DELETE FROM ranked_pinned_rivals WHERE pin = ?", pin.integer64("pin"));
    }
    if (pinned.empty())
        return;
    for (const Candidate& drawn : offer)
        if (drawn.rivalId == 0 || std::ranges::find(pinned, drawn.rivalId, &Candidate::rivalId) == pinned.end())
            pinned.push_back(drawn);
    pinned.resize(std::min<size_t>(pinned.size(), OFFERED));
    offer = std::move(pinned);
}

Object getBattleOpponent(Call& call)
{
    const EndContentsScheduleData season = requireRunningSeason(call);
    bool isSeasonStage = false;
    for (const EndContentsStageData& row : call.catalog.masterRows<EndContentsStageData>("m_battle_stage"))
        isSeasonStage |= row.stage_group == season.stage_group && row.stage_id == call.integer("m_stage_id");
    require(isSeasonStage, ResultCode::BadArgument, "That is not a stage of this season.");

    const int64_t fan = standing(call, season.id).fan;
    std::vector<Candidate> all = candidates(call, season.id);
    std::erase_if(all,
                  [&](const Candidate& who) { return who.rivalId == 0 && !hasTeam(player::as(call, who.ownerId)); });
    std::ranges::stable_sort(all, {}, [&](const Candidate& who) { return std::abs(who.fan - fan); });
    all.resize(std::min(all.size(), NEAREST));
    for (size_t i = 0; i + 1 < all.size(); ++i)
        std::swap(all[i], all[static_cast<size_t>(
                              call.random.integer(static_cast<int32_t>(i), static_cast<int32_t>(all.size() - 1)))]);
    all.resize(std::min<size_t>(all.size(), OFFERED));
    placePinnedRivals(call, all);

    call.db.run("DELETE FROM ranked_offers WHERE user_id = ?", call.userId);
    Array offer;
    int32_t no = 0;
    for (const Candidate& who : all) {
        auto [json, classId, parts] = opponentJson(call, season, who, ++no);
        call.db.run("INSERT INTO ranked_offers VALUES (?, ?, ?, ?, ?, ?)", call.userId, no, who.rivalId, who.ownerId,
                    classId, parts);
        offer.emplace_back(std::move(json));
    }
    return {{"result", offer}};
}

// Rankings

struct Entry {
    std::string shard;
    int64_t userId;
    std::string name;
    int32_t unitId;
    int64_t fan;
};

std::vector<Entry> entries(Context& c, int32_t seasonId)
{
    std::vector<Entry> all;
    for (const Rival& rival : rivals(c))
        all.push_back({RIVAL_SHARD, rival.id, rival.name, rival.units.empty() ? 0 : rival.units.front(), rival.fan});
    for (const Row& row : c.db.rows("SELECT r.user_id, r.fan, p.name FROM ranked_records r JOIN players p ON "
                                    "p.user_id = r.user_id WHERE r.season_id = ? ORDER BY r.user_id",
                                    seasonId)) {
        const Context owner = player::as(c, row.integer64("user_id"));
        all.push_back({accounts::SHARD, owner.userId, row.text("name"), leaderOf(owner), row.integer64("fan")});
    }
    std::ranges::stable_sort(all, std::greater{}, &Entry::fan);
    return all;
}

Object getBattleRanking(Call& call)
{
    const EndContentsScheduleData season = namedSeason(call);
    std::vector<Entry> all = entries(call, season.id);
    auto own = std::ranges::find_if(
        all, [&](const Entry& e) { return e.shard == accounts::SHARD && e.userId == call.userId; });
    if (own == all.end()) {
        Entry self{accounts::SHARD, call.userId, player::row(call).text("name"), leaderOf(call), 0};
        own = all.insert(std::ranges::upper_bound(all, 0, std::greater{}, &Entry::fan), self);
    }
    const auto ownIndex = static_cast<int32_t>(own - all.begin());
    const int32_t first = call.flag("is_top") ? 0 : std::max(0, ownIndex - ENTRIES_AROUND);
    const int32_t last = call.flag("is_top") ? TOP_ENTRIES : ownIndex + ENTRIES_AROUND + 1;

    Array list;
    for (int32_t index = first; index < std::min<int32_t>(last, static_cast<int32_t>(all.size())); ++index) {
        const Entry& e = all[static_cast<size_t>(index)];
        const int32_t rank =
            1 + static_cast<int32_t>(std::ranges::count_if(all, [&](const Entry& other) { return other.fan > e.fan; }));
        const auto classRow = classOf(call, static_cast<int32_t>(e.fan), rank);
        list.emplace_back(Object{{"shard_id", e.shard},
                                 {"u_user_id", e.userId},
                                 {"user_name", e.name},
                                 {"m_unit_id", e.unitId},
                                 {"rank", rank},
                                 {"class", classRow ? classRow->class_id : 0},
                                 {"fan", e.fan}});
    }
    return {{"response", list}};
}

// Seasons

/// The class and rank rewards of a season that has ended, once, for a player who played in it.
void settleSeason(Context& c, const EndContentsScheduleData& season)
{
    const Standing s = standing(c, season.id);
    if (!s.hasPlayed || season.endTime >= c.now)
        return;
    if (c.db.run("INSERT INTO ranked_season_rewards VALUES (?, ?) ON CONFLICT DO NOTHING", c.userId, season.id) == 0)
        return;
    const int32_t ranking = rankingOf(c, season.id, s.fan);
    const auto rank = classOf(c, static_cast<int32_t>(s.fan), ranking);
    if (rank)
        for (const EndContentsClassAchieveData& row :
             c.catalog.masterRows<EndContentsClassAchieveData>("m_battle_class_achieve"))
            if (row.battle_class_achieve_group == season.battle_class_achieve_group && row.class_id == rank->class_id) {
                presents::send(c, {.title = season.season_title + ": class reward",
                                   .message = "You ended the season in the class " + rank->class_name + ".",
                                   .contents = rewardsOf(c, row.reward_group)});
                break;
            }
    // A band runs from its best ranking ("upper") to its worst ("lower"), both included.
    for (const EndContentsRankingAchieveData& row :
         c.catalog.masterRows<EndContentsRankingAchieveData>("m_battle_ranking_achieve"))
        if (row.battle_ranking_reward_group == season.battle_ranking_achieve_group &&
            ((row.required_fan_upper <= ranking && ranking <= row.required_fan_lower) ||
             row.required_fan_upper == ranking)) {
            presents::send(c, {.title = season.season_title + ": ranking reward",
                               .message = "You ended the season ranked " + std::to_string(ranking) + ".",
                               .contents = rewardsOf(c, row.reward_group)});
            break;
        }
}

Object joinBattle(Call& call)
{
    const EndContentsScheduleData season = namedSeason(call);
    settleSeason(call, season);
    return {{"battle_record", Array{recordJson(call, season.id)}}};
}

Object getBattleUserData(Call& call)
{
    const auto season = shownSeason(call);
    const Standing s = season ? standing(call, season->id) : Standing{};
    return {{"fan", s.fan}, {"ranking", season ? rankingOf(call, season->id, s.fan) : 0}, {"win_streak", s.streak}};
}

Object getBattleRecord(Call& call)
{
    const auto season = shownSeason(call);
    Object current = recordJson(call, season ? season->id : 0);
    const auto best = call.db.row("SELECT season_id FROM ranked_records WHERE user_id = ? ORDER BY fan DESC, "
                                  "season_id DESC LIMIT 1",
                                  call.userId);
    return {{"this_time_record", Array{current}},
            {"top_record", Array{recordJson(call, best ? best->integer("season_id") : 0)}}};
}

Object getFanBonusLog(Call& call)
{
    const auto season = shownSeason(call);
    Array list;
    for (const Row& row : call.db.rows("SELECT achieve_id FROM ranked_fan_rewards WHERE user_id = ? AND season_id = ? "
                                       "ORDER BY achieve_id",
                                       call.userId, season ? season->id : 0))
        list.emplace_back(Object{{"id", row.integer("achieve_id")}});
    return {{"fan_bonus_list", list}};
}

Object getBattlePoint(Call& call)
{
    return {{"result", pointsJson(points(call))}};
}

Object recoverBattlePoint(Call& call)
{
    const MGameBasicInfo& constants = player::constants(call);
    const Points held = points(call);
    require(held.points < constants.battle_point_limit_num, ResultCode::NotAvailable,
            "Your battle points are full already.");
    assets::charge(call, {ServerObjectType_Disk, 0, constants.battle_point_recover_disks});
    const Points full{constants.battle_point_limit_num, call.now};
    savePoints(call, full);
    return pointsJson(full);
}

const Command commands[] = {
    {"getBattleUserData", getBattleUserData},
    {"getBattlePoint", getBattlePoint},
    {"recoverBattlePoint", recoverBattlePoint},
    {"getBattleRecord", getBattleRecord},
    {"joinBattle", joinBattle},
    {"getFanBonusLog", getFanBonusLog},
    {"getBattleOpponent", getBattleOpponent},
    {"getBattleRanking", getBattleRanking},
};

const AccountValue values[] = {
    {"battle_points", [](Context& c, int64_t) { return Cell(int64_t{points(c).points}); }},
    {"ranked_fans", "SELECT coalesce(max(fan), 0) FROM ranked_records WHERE user_id = ?1 AND season_id = ?2"},
    {"ranked_plays", "SELECT coalesce(max(play_count), 0) FROM ranked_records WHERE user_id = ?1 AND season_id = ?2"},
    {"ranked_wins", "SELECT coalesce(max(win_count), 0) FROM ranked_records WHERE user_id = ?1 AND season_id = ?2"},
    {"ranked_streak", "SELECT coalesce(max(win_streak), 0) FROM ranked_records WHERE user_id = ?1 AND season_id = ?2"},
    {"ranked_fan_rewards", "SELECT count(*) FROM ranked_fan_rewards WHERE user_id = ?1 AND season_id = ?2"},
    {"ranked_season_rewards", "SELECT count(*) FROM ranked_season_rewards WHERE user_id = ?1 AND season_id = ?2"},
    // How many places of the account's next offers are pinned to the rival of that id; tests set it, as a journey
    // that builds on whom it fights (the fans that a win brings) must meet them under every seed.
    {"ranked_pinned_rival",
     [](Context& c, int64_t id) {
         return c.db.value("SELECT count(*) FROM ranked_pinned_rivals WHERE user_id = ? AND rival_id = ?", c.userId,
                           id);
     },
     [](Context& c, int64_t id, int32_t num) {
         if (num < 0)
             throw std::runtime_error("a rival is pinned for no place or more");
         c.db.run("DELETE FROM ranked_pinned_rivals WHERE user_id = ? AND rival_id = ?", c.userId, id);
         for (int32_t pinned = 0; pinned < num; ++pinned)
             c.db.run("INSERT INTO ranked_pinned_rivals (user_id, rival_id) VALUES (?, ?)", c.userId, id);
     }},
};

/// For the journeys that recover battle points: a veteran who has spent them all.
const Fixture spentVeteran("spent", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture spent("spent", 10, [](Context& c) { savePoints(c, {0, c.now}); });
const Fixture penniless("penniless", 20, [](Context& c) { savePoints(c, {0, c.now}); });

}  // namespace

void enter(Call& call, int32_t stageId)
{
    const EndContentsScheduleData season = requireRunningSeason(call);
    bool isSeasonStage = false;
    for (const EndContentsStageData& row : call.catalog.masterRows<EndContentsStageData>("m_battle_stage"))
        isSeasonStage |= row.stage_group == season.stage_group && row.stage_id == stageId;
    require(isSeasonStage, ResultCode::BadArgument, "That is not a stage of this season.");
    const auto offered = call.db.row("SELECT class_id, parts FROM ranked_offers WHERE user_id = ? AND no = ?",
                                     call.userId, call.integer("opponent_no"));
    require(offered, ResultCode::BadArgument, "There is no such opponent.");

    Points held = points(call);
    require(held.points >= 1, ResultCode::CannotAfford, "You have no battle points left.");
    held.points -= 1;
    savePoints(call, held);
    call.db.run("INSERT INTO ranked_fights VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET season_id = ?2, "
                "team_no = ?3, opponent_class = ?4, parts = ?5",
                call.userId, season.id, call.integer("team_no"), offered->integer("class_id"),
                std::max(1, offered->integer("parts")));
}

int32_t parts(Call& call)
{
    const auto fight = call.db.row("SELECT parts FROM ranked_fights WHERE user_id = ?", call.userId);
    require(fight, ResultCode::NotAvailable, "This battle is already over.");
    return fight->integer("parts");
}

Object settle(Call& call, int32_t wonParts)
{
    const auto fight = call.db.row("SELECT * FROM ranked_fights WHERE user_id = ?", call.userId);
    require(fight, ResultCode::NotAvailable, "This battle is already over.");
    call.db.run("DELETE FROM ranked_fights WHERE user_id = ?", call.userId);
    const int32_t seasonId = fight->integer("season_id");
    EndContentsScheduleData season;
    for (const EndContentsScheduleData& row : seasons(call))
        if (row.id == seasonId)
            season = row;

    const Standing before = standing(call, seasonId);
    const auto classBefore = classOf(call, static_cast<int32_t>(before.fan), rankingOf(call, seasonId, before.fan));
    const bool hasWon = wonParts >= WINNING_PARTS;
    int64_t gained = FANS_BY_PARTS.at(static_cast<size_t>(std::clamp<int32_t>(wonParts, 0, FANS_BY_PARTS.size() - 1)));
    if (hasWon) {
        // Each of the season's bonus dancers in the team brings its fans, and a higher class's opponent half again.
        const auto bonuses = call.catalog.masterRows<EndContentsEffectiveUnitData>("m_battle_effective_unit");
        for (const std::optional<Row>& member : teams::members(call, fight->integer("team_no")))
            for (const EndContentsEffectiveUnitData& bonus : bonuses)
                if (member && bonus.effective_group == season.effective_group &&
                    units::master(call, member->integer("m_unit_id")).isFormOf(bonus.unit_id))
                    gained += bonus.fan;
        const int32_t opponentClass = fight->integer("opponent_class");
        if (classBefore && opponentClass > 0 && opponentClass < classBefore->class_id)
            gained += gained / 2;
    }
    const int64_t fan = std::min(MOST_FANS, before.fan + gained);
    const int32_t streak = hasWon ? before.streak + 1 : 0;
    call.db.run("INSERT INTO ranked_records (user_id, season_id, fan, play_count, win_count, win_streak, best_streak) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT DO UPDATE SET fan = ?3, play_count = ?4, "
                "win_count = ?5, win_streak = ?6, best_streak = ?7",
                call.userId, seasonId, fan, before.plays + 1, before.wins + (hasWon ? 1 : 0), streak,
                std::max(before.bestStreak, streak));

    Array reached;
    for (const EndContentsFanAchieveData& achieve :
         call.catalog.masterRows<EndContentsFanAchieveData>("m_battle_fan_achieve")) {
        if (achieve.fan > fan || call.db.run("INSERT INTO ranked_fan_rewards VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                                             call.userId, seasonId, achieve.id) == 0)
            continue;
        const std::vector<assets::Asset> contents = rewardsOf(call, achieve.reward_group);
        presents::send(call, {.title = season.season_title + ": fan reward",
                              .message = "You reached " + std::to_string(achieve.fan) + " fans.",
                              .contents = contents});
        for (const assets::Asset& asset : contents)
            reached.emplace_back(Object{{"m_battle_fan_achieve_id", achieve.id},
                                        {"type", static_cast<int32_t>(asset.type)},
                                        {"id", asset.id},
                                        {"num", asset.num}});
    }
    return {{"fan", fan}, {"ranking", rankingOf(call, seasonId, fan)}, {"fan_bonus", reached}};
}

}  // namespace server::ranked
