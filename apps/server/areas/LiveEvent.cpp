// The live events. A live stage keeps each player's best score with the turns, part bonuses and team that set it; the
// event's score is the sum of the player's bests, and every score reward that the sum reaches goes to the present box
// once. Rankings list the players beside the event's rivals, a table that only the server reads.

#include "server/areas/LiveEvent.h"

#include "data/events/LiveEventRecords.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "server/areas/Presents.h"
#include "server/areas/Teams.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

#include <algorithm>

namespace server::live {

namespace {

// live_teams hangs on a row of live_high_scores by the same three keys and is rewritten with it. A
// row in live_rewards means that the reward was already sent. The event's sum is not here but in
// live_players, which the live tickets schema creates.
const Schema schema("live event", {R"(
    CREATE TABLE live_high_scores (
        user_id INTEGER NOT NULL REFERENCES accounts,
        event_id INTEGER NOT NULL,
        m_stage_id INTEGER NOT NULL,
        high_score INTEGER NOT NULL,
        clear_turn TEXT NOT NULL,
        defeat_score TEXT NOT NULL,
        PRIMARY KEY (user_id, event_id, m_stage_id));
    CREATE TABLE live_teams (
        user_id INTEGER NOT NULL REFERENCES accounts,
        event_id INTEGER NOT NULL,
        m_stage_id INTEGER NOT NULL,
        slot INTEGER NOT NULL,
        m_unit_id INTEGER NOT NULL,
        level INTEGER NOT NULL,
        PRIMARY KEY (user_id, event_id, m_stage_id, slot));
    CREATE TABLE live_rewards (
        user_id INTEGER NOT NULL REFERENCES accounts,
        event_id INTEGER NOT NULL,
        reward_id INTEGER NOT NULL,
        PRIMARY KEY (user_id, event_id, reward_id));
)"});

constexpr int32_t LIVE_EVENT_TYPE = 1;
/// No score, and no sum of scores, is kept above this.
constexpr int64_t MOST_SCORE = 999'999'999;
/// How many rows the top of a ranking lists, and how many it lists on each side of the player.
constexpr size_t TOP_ROWS = 50;
// A player in the middle of a ranking therefore sees up to 21 rows: ten above, their own and ten
// below.
constexpr size_t ROWS_AROUND = 10;
/// The shard of the event's rivals, so that their ids never name an account.
constexpr const char* RIVAL_SHARD = "rivals";

/// A row of the "live_rivals" table: a player that only the server knows, with a best for each stage of its event,
/// in the order of the event's stages, and the team that set them.
struct Rival {
    int32_t id = 0;
    int32_t event_id = 0;
    std::string name;
    int32_t degree = 0;
    // Matched to stages by position only, so reordering the event's rows in m_live_event would
    // move these scores to other stages.
    std::vector<int32_t> scores;
    std::vector<int32_t> team;
    // One level for the whole team; standings() gives it to each unit.
    int32_t level = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, event_id, name, degree, scores, team, level); }
};

/// One row of a ranking before it is ranked.
struct Standing {
    // Only shard and id together identify a row, since a rival and an account may have the same
    // id.
    std::string shard;
    int64_t id = 0;
    std::string name;
    int32_t degree = 0;
    int64_t score = 0;
    std::vector<std::pair<int32_t, int32_t>> team;  ///< unit and level, the leader first
};

// The null test comes first in the condition, so an unknown event id is refused before its type is
// read. Commands call this before they use the event.
const EventDetailInfo& liveEvent(Call& call)
{
    const EventDetailInfo* event = call.master.getEventDetailFromEventID(call.integer("event_id"));
    require(event && event->event_type == LIVE_EVENT_TYPE, ResultCode::BadArgument, "There is no such live event.");
    return *event;
}

/// The event's stages in the order of its table.
std::vector<LiveEventInfo> stagesOf(Context& c, int32_t eventId)
{
    // The rows are filtered but not sorted, because positionOf() turns this order into the index
    // of a rival's scores.
    auto stages = c.catalog.masterRows<LiveEventInfo>("m_live_event");
    std::erase_if(stages, [eventId](const LiveEventInfo& stage) { return stage.event_id != eventId; });
    return stages;
}

/// Where the stage stands among the event's, or -1.
int32_t positionOf(Context& c, int32_t eventId, int32_t stageId)
{
    const auto stages = stagesOf(c, eventId);
    const auto found = std::ranges::find(stages, stageId, &LiveEventInfo::stage_id);
    return found == stages.end() ? -1 : static_cast<int32_t>(found - stages.begin());
}

// Sorted by the sum each reward needs, lowest first. settle() stops at the first reward out of
// reach and would miss later ones without this order.
std::vector<LiveScoreAchieveRewardInfo> scoreRewardsOf(Context& c, int32_t eventId)
{
    auto rewards = c.catalog.masterRows<LiveScoreAchieveRewardInfo>("m_live_event_achieve_reward");
    std::erase_if(rewards, [eventId](const LiveScoreAchieveRewardInfo& reward) { return reward.event_id != eventId; });
    std::ranges::stable_sort(rewards, {}, &LiveScoreAchieveRewardInfo::high_score_total);
    return rewards;
}

std::vector<Rival> rivalsOf(Context& c, int32_t eventId)
{
    auto rivals = c.catalog.rows<Rival>("live_rivals");
    std::erase_if(rivals, [eventId](const Rival& rival) { return rival.event_id != eventId; });
    return rivals;
}

// Reads the stored sum instead of adding up the bests; settle() keeps the two in step.
int64_t totalOf(Context& c, int32_t eventId)
{
    return c.db.value("SELECT total_score FROM live_players WHERE user_id = ? AND event_id = ?", c.userId, eventId)
        .integer();
}

// Ordered by slot, so the first pair is the leader whenever slot 0 was filled. An empty slot has
// no row, and the units after it move up.
std::vector<std::pair<int32_t, int32_t>> teamOf(Context& c, int64_t userId, int32_t eventId, int32_t stageId)
{
    std::vector<std::pair<int32_t, int32_t>> team;
    for (const Row& unit : c.db.rows("SELECT m_unit_id, level FROM live_teams WHERE user_id = ? AND event_id = ? AND "
                                     "m_stage_id = ? ORDER BY slot",
                                     userId, eventId, stageId))
        team.emplace_back(unit.integer("m_unit_id"), unit.integer("level"));
    return team;
}

/// Everybody with a score on that stage, or on the whole event for stage 0.
std::vector<Standing> standings(Context& c, int32_t eventId, int32_t stageId)
{
    std::vector<Standing> all;
    // For stage 0 the position is not used. A stage outside the event gives -1, which leaves each
    // rival at 0 and so out of the list.
    const int32_t position = stageId == 0 ? 0 : positionOf(c, eventId, stageId);
    for (const Rival& rival : rivalsOf(c, eventId)) {
        int64_t score = 0;
        // A negative score counts as 0 in the sum and for a single stage. A rival with fewer
        // scores than the event has stages gets 0 for the rest.
        if (stageId == 0)
            for (const int32_t each : rival.scores)
                score += std::max(0, each);
        else if (position >= 0 && position < std::ssize(rival.scores))
            score = std::max(0, rival.scores[static_cast<size_t>(position)]);
        Standing standing{RIVAL_SHARD, rival.id, rival.name, rival.degree, score, {}};
        for (const int32_t unit : rival.team)
            standing.team.emplace_back(unit, rival.level);
        all.push_back(std::move(standing));
    }

    // Both statements take the same two values so that one call can run either; the test ?2 = 0
    // only gives the second value a use in the whole-event form. The joined name and title are the
    // current ones, not those of the day the score was set.
    const std::string scores =
        stageId == 0
            ? "SELECT l.user_id, l.total_score AS score, p.name, p.title_id FROM live_players l JOIN players p "
              "USING (user_id) WHERE l.event_id = ?1 AND ?2 = 0 AND l.total_score > 0"
            : "SELECT h.user_id, h.high_score AS score, p.name, p.title_id FROM live_high_scores h JOIN players "
              "p USING (user_id) WHERE h.event_id = ?1 AND h.m_stage_id = ?2 AND h.high_score > 0";
    for (const Row& row : c.db.rows(scores, eventId, stageId)) {
        const int64_t userId = row.integer64("user_id");
        // The whole event shows the team of the player's best stage.
        const int32_t teamStage =
            stageId != 0 ? stageId
                         : static_cast<int32_t>(c.db.value("SELECT m_stage_id FROM live_high_scores WHERE user_id = ? "
                                                           "AND event_id = ? ORDER BY high_score DESC LIMIT 1",
                                                           userId, eventId)
                                                    .integer());
        // The team is read by its own query for each player, so the cost of a ranking grows with
        // the number of players who have a score.
        all.push_back({accounts::SHARD, userId, row.text("name"), row.integer("title_id"), row.integer64("score"),
                       teamOf(c, userId, eventId, teamStage)});
    }
    // The queries already leave out accounts without a score, so this removes rivals at 0.
    std::erase_if(all, [](const Standing& standing) { return standing.score <= 0; });
    // Equal scores are ordered by shard and then id. That keeps the order the same from one
    // request to the next, and placesOf() needs equal scores side by side.
    std::ranges::stable_sort(all, [](const Standing& a, const Standing& b) {
        return a.score != b.score ? a.score > b.score : std::tie(a.shard, a.id) < std::tie(b.shard, b.id);
    });
    return all;
}

/// Players of one score share the place of the first of them.
std::vector<int32_t> placesOf(const std::vector<Standing>& all)
{
    // Needs the list sorted by score. Scores 900, 700, 700, 500 give places 1, 2, 2, 4: a tie
    // copies the place before it, and the next lower score goes back to its index plus one.
    std::vector<int32_t> places(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        places[i] = i > 0 && all[i].score == all[i - 1].score ? places[i - 1] : static_cast<int32_t>(i + 1);
    return places;
}

// Gives an index from 0, not a place, and -1 for a player without a score. The shard is compared
// too, so that a rival with the same id is not taken for the player.
int64_t indexOfPlayer(const Context& c, const std::vector<Standing>& all)
{
    const auto found =
        std::ranges::find_if(all, [&c](const Standing& s) { return s.shard == accounts::SHARD && s.id == c.userId; });
    return found == all.end() ? -1 : found - all.begin();
}

Object rowJson(const Standing& standing, int32_t place, bool withTeam)
{
    // A rival's sum is not limited when the list is built, so the limit is applied here. It
    // changes the number shown but not the order. Without a team the unit is -1.
    Object row{{"user_name", standing.name},
               {"rank", place},
               {"score", std::min(standing.score, MOST_SCORE)},
               {"degree", standing.degree},
               {"shard_id", standing.shard},
               {"u_user_id", standing.id},
               {"m_unit_id", standing.team.empty() ? -1 : standing.team.front().first}};
    if (withTeam)
        row.set("user_list", listOf(standing.team, [](const auto& unit) {
                    return Object{{"m_unit_id", unit.first}, {"level", unit.second}};
                }));
    return row;
}

/// "is_top" lists the first rows; otherwise the rows around the player, or the last ones while the player has none.
Object getLiveRanking(Call& call)
{
    const EventDetailInfo& event = liveEvent(call);
    const int32_t stageId = call.integer("m_stage_id");
    // Stage 0 stands for the whole event and skips the test of the stage.
    require(stageId == 0 || positionOf(call, event.event_id, stageId) >= 0, ResultCode::BadArgument,
            "That stage is not in this event.");
    // The whole list is ranked before it is cut, so the places shown count everyone and not just
    // the rows sent.
    const auto all = standings(call, event.event_id, stageId);
    const auto places = placesOf(all);
    size_t first = 0, last = std::min(all.size(), TOP_ROWS);
    if (!call.flag("is_top")) {
        const int64_t player = indexOfPlayer(call, all);
        // Without a score the centre lies just past the end, so the window becomes the last ten
        // rows.
        const size_t centre = player >= 0 ? static_cast<size_t>(player) : all.size();
        // The comparison guards the subtraction, since an unsigned value would wrap below 0. Index
        // 25 of 100 gives rows 15 to 35; index 4 gives rows 0 to 14.
        first = centre > ROWS_AROUND ? centre - ROWS_AROUND : 0;
        last = std::min(all.size(), centre + ROWS_AROUND + 1);
    }
    Array rows;
    for (size_t i = first; i < last; ++i)
        rows.emplace_back(rowJson(all[i], places[i], stageId != 0));
    return {{"ranking_list", rows}};
}

// Lists the rewards sent so far, from earlier plays as well, while settle() answers only with
// those the latest play added.
Object getLiveSocreBonusList(Call& call)
{
    const EventDetailInfo& event = liveEvent(call);
    return {{"bonus_log", call.db.list("SELECT reward_id AS id FROM live_rewards WHERE user_id = ? AND event_id = ? "
                                       "ORDER BY reward_id",
                                       call.userId, event.event_id)}};
}

/// The player's best on the stage, as a list of none or one.
Object getLiveRecord(Call& call)
{
    const EventDetailInfo& event = liveEvent(call);
    const int32_t stageId = call.integer("m_stage_id");
    Array records;
    // A stage never scored on, or one outside the event, has no row and gives an empty list rather
    // than an error.
    if (const auto best = call.db.row("SELECT * FROM live_high_scores WHERE user_id = ? AND event_id = ? AND "
                                      "m_stage_id = ?",
                                      call.userId, event.event_id, stageId)) {
        const Array team = listOf(teamOf(call, call.userId, event.event_id, stageId), [](const auto& unit) {
            return Object{{"m_unit_id", unit.first}, {"level", unit.second}, {"is_help", 0}};
        });
        // Turns and part bonuses go out as the comma-separated text that settle() stored.
        records.emplace_back(Object{{"unit_data", team},
                                    {"m_stage_id", stageId},
                                    {"high_score", best->integer64("high_score")},
                                    {"clear_turn", best->text("clear_turn")},
                                    {"defeat_score", best->text("defeat_score")}});
    }
    return {{"live_record", records}};
}

/// The team with which a ranked player, or a rival, set the stage's best.
Object getLiveRankingTeamInfo(Call& call)
{
    const EventDetailInfo& event = liveEvent(call);
    const int32_t stageId = call.integer("m_stage_id");
    const int64_t target = call.integer64("target_user_id");
    const std::string& shard = call.text("target_shard_id");
    // Stage 0 has no special meaning here, as a team belongs to one stage.
    require(positionOf(call, event.event_id, stageId) >= 0, ResultCode::BadArgument,
            "That stage is not in this event.");
    // Searching the ranking itself finds accounts and rivals in the same way, and only those with
    // a score above 0.
    const auto all = standings(call, event.event_id, stageId);
    const auto found = std::ranges::find_if(all, [&](const Standing& s) { return s.shard == shard && s.id == target; });
    require(found != all.end(), ResultCode::NotAvailable, "That player has no score on this stage.");
    return {{"live_user_team", listOf(found->team, [](const auto& unit) {
                 return Object{{"m_unit_id", unit.first}, {"level", unit.second}};
             })}};
}

const Command commands[] = {
    {"getLiveSocreBonusList", getLiveSocreBonusList},
    {"getLiveRanking", getLiveRanking},
    {"getLiveRecord", getLiveRecord},
    {"getLiveRankingTeamInfo", getLiveRankingTeamInfo},
};

// The aggregates give one row even when nothing matches, which coalesce turns into 0. "live_best"
// is asked by stage and not by event, so it takes the highest over all events that have the stage.
const AccountValue values[] = {
    {"live_score", "SELECT coalesce(max(total_score), 0) FROM live_players WHERE user_id = ?1 AND event_id = ?2"},
    {"live_best", "SELECT coalesce(max(high_score), 0) FROM live_high_scores WHERE user_id = ?1 AND m_stage_id = ?2"},
    {"live_rewards", "SELECT count(*) FROM live_rewards WHERE user_id = ?1 AND event_id = ?2"},
    {"live_rank", [](Context& c, int64_t eventId) { return rankOf(c, static_cast<int32_t>(eventId)); }},
};

// The numbers 3, 1, 2 become "3,1,2", and an empty list becomes an empty text.
std::string joined(const std::vector<int32_t>& numbers)
{
    std::string text;
    for (const int32_t number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// Copies unit ids and levels as they are now, so later changes to the team or its units do not
// alter the record. The old rows are deleted first because the new team may fill fewer slots and
// would otherwise keep some of the old units.
void keepTeam(Call& call, int32_t eventId, int32_t stageId)
{
    call.db.run("DELETE FROM live_teams WHERE user_id = ? AND event_id = ? AND m_stage_id = ?", call.userId, eventId,
                stageId);
    int32_t slot = 0;
    for (const std::optional<Row>& unit : teams::members(call, call.integer("team_no"))) {
        if (unit)
            call.db.run("INSERT INTO live_teams VALUES (?, ?, ?, ?, ?, ?)", call.userId, eventId, stageId, slot,
                        unit->integer("m_unit_id"), unit->integer("unit_level"));
        // Counts empty places too, so each unit keeps the slot it had in the team.
        ++slot;
    }
}

}  // namespace

// Compares only with the opening time; the end of the event is not looked at here.
void requireOpenStage(Call& call, int32_t eventId, int32_t stageId)
{
    const auto stages = stagesOf(call, eventId);
    const auto stage = std::ranges::find(stages, stageId, &LiveEventInfo::stage_id);
    require(stage != stages.end(), ResultCode::BadArgument, "That stage is not in this event.");
    const EventDetailInfo* event = call.master.getEventDetailFromEventID(eventId);
    // start_time is scaled by 60 and counted from the event's start: 90 opens the stage 5400 after
    // it. It is widened before the multiplication so that a large value cannot overflow.
    const int64_t opens = (event ? stampTime(event->event_start_datetime) : 0) + int64_t{stage->start_time} * 60;
    require(call.now >= opens, ResultCode::NotAvailable, "This stage is not open yet.");
}

// Builds the full ranking for each call, so it always reflects the stored sums and never a cached
// place.
int32_t rankOf(Context& c, int32_t eventId)
{
    const auto all = standings(c, eventId, 0);
    const int64_t player = indexOfPlayer(c, all);
    return player < 0 ? 0 : placesOf(all)[static_cast<size_t>(player)];
}

// The order matters: the old best and the old sum are read before they are overwritten, rewards
// are chosen by the new sum, and the place is worked out last. A play that does not beat the best
// changes nothing and still gets the current place and sum.
Object settle(Call& call, int32_t eventId, const StageInfo& stage, const stages::Report& report)
{
    // The game reports its own score. One that no play of the stage can reach is refused, and the command's
    // transaction takes back the whole end with it.
    const auto stages = stagesOf(call, eventId);
    // The stage must belong to this event, because its row holds the highest score that is
    // accepted.
    const auto rules = std::ranges::find(stages, stage.stage_id, &LiveEventInfo::stage_id);
    require(rules != stages.end() && report.score <= rules->theoretical_max_score, ResultCode::BadArgument,
            "No play of this stage scores that much.");
    // The limit is applied after the test above, so an impossible score is refused and not cut
    // down to size. A negative score becomes 0.
    const int64_t score = std::clamp<int64_t>(report.score, 0, MOST_SCORE);
    const int64_t best = call.db
                             .value("SELECT high_score FROM live_high_scores WHERE user_id = ? AND event_id = ? AND "
                                    "m_stage_id = ?",
                                    call.userId, eventId, stage.stage_id)
                             .integer();
    Array reached;
    // An equal score does not count as better, so the first team to reach a best keeps it.
    if (score > best) {
        // The request separates the part bonuses with '|', while the table keeps them with commas.
        // A request without them stores an empty text.
        const std::vector<int32_t> bonuses =
            call.has("defeat_score") ? call.integers("defeat_score", '|') : std::vector<int32_t>();
        call.db.run("INSERT INTO live_high_scores VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT DO UPDATE SET "
                    "high_score = ?4, clear_turn = ?5, defeat_score = ?6",
                    call.userId, eventId, stage.stage_id, score, joined(report.turns), joined(bonuses));
        keepTeam(call, eventId, stage.stage_id);
        // The map's clear record shows the same best, won or lost.
        call.db.run("UPDATE stage_records SET max_score = max(max_score, ?) WHERE user_id = ? AND m_stage_id = ?",
                    score, call.userId, stage.stage_id);
        // Only the gain is added. With a sum of 1000 and a best of 300, a score of 450 makes the
        // sum 1150.
        const int64_t total = std::min(MOST_SCORE, totalOf(call, eventId) + score - best);
        // A first score may come before any pass was held, so the row starts with 0 passes. On
        // conflict only the sum is set, which leaves the player's passes alone.
        call.db.run("INSERT INTO live_players (user_id, event_id, live_ticket, total_score) VALUES (?1, ?2, 0, ?3) "
                    "ON CONFLICT DO UPDATE SET total_score = ?3",
                    call.userId, eventId, total);

        const EventDetailInfo* event = call.master.getEventDetailFromEventID(eventId);
        const std::string title = (event ? event->event_name : std::string("Live")) + ": high score reward";
        const auto groups = call.catalog.masterRows<LiveRewardGroupInfo>("m_live_event_reward");
        for (const LiveScoreAchieveRewardInfo& reward : scoreRewardsOf(call, eventId)) {
            // The rewards come lowest first, so none after this one can be reached either.
            if (reward.high_score_total > total)
                break;
            // The insert claims the reward before it is sent. No row inserted means that an
            // earlier play already had it, so it is neither sent nor reported again.
            if (call.db.run("INSERT INTO live_rewards VALUES (?, ?, ?) ON CONFLICT DO NOTHING", call.userId, eventId,
                            reward.id) == 0)
                continue;
            // A reward names a group, and each row of that group becomes one item of a single
            // present.
            std::vector<assets::Asset> contents;
            for (const LiveRewardGroupInfo& item : groups)
                if (item.reward_group == reward.reward_group)
                    contents.push_back(assets::of(item.type, item.value, item.num));
            presents::send(call,
                           {.title = title,
                            .message = "Your high scores add up to " + std::to_string(reward.high_score_total) + ".",
                            .contents = contents});
            reached.emplace_back(Object{{"m_live_event_achieve_reward_id", reward.id}});
        }
    }
    // Both values are read again after the writes, so they include this play.
    return {{"ranking", rankOf(call, eventId)}, {"total_score", totalOf(call, eventId)}, {"high_score_bonus", reached}};
}

}  // namespace server::live
