// The bingo sheets that are running, for the home screen and the menu. The sheets of one bingo (normal, or one event's)
// open one after another; a cell is achieved by its mission, a line by its five cells, and the sheet by all of them,
// which opens the next. Each line and each full house pays its rewards into the present box once, and each
// achievement is shown (its "effect" flag) in the first answer after it, and never again.

#include "server/areas/Bingo.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Assets.h"
#include "server/areas/Deeds.h"
#include "server/areas/Presents.h"
#include "server/areas/stages/StageRecords.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace server {

namespace {

constexpr int64_t DAY_SECONDS = 24 * 60 * 60;
constexpr int64_t HOUR_SECONDS = 60 * 60;
constexpr int32_t CELLS = 25;
constexpr int32_t CENTRE = 12;  ///< the free cell, by index
constexpr int32_t BINGO_CONTENT = 8;
constexpr int32_t JUDGE_STAGE_CLEARED = 1;

/// A sheet that the player has reached, and the cells and lines achieved on it ("cell" by the cell's index, "line" by
/// the pattern id), each with whether its achievement has been shown.
const Schema schema("bingo", {R"(
    CREATE TABLE bingo_sheets (
        user_id INTEGER NOT NULL REFERENCES accounts,
        sheet_id INTEGER NOT NULL,
        opened_day INTEGER NOT NULL,
        completed INTEGER NOT NULL DEFAULT 0,
        fullhouse_shown INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, sheet_id));
    CREATE TABLE bingo_marks (
        user_id INTEGER NOT NULL REFERENCES accounts,
        sheet_id INTEGER NOT NULL,
        kind TEXT NOT NULL,
        mark INTEGER NOT NULL,
        shown INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, sheet_id, kind, mark));
    CREATE TABLE bingo_baselines (
        user_id INTEGER NOT NULL REFERENCES accounts,
        sheet_id INTEGER NOT NULL,
        cell INTEGER NOT NULL,
        base INTEGER NOT NULL,
        PRIMARY KEY (user_id, sheet_id, cell));
)"});

int32_t number(const std::string& text)
{
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int32_t cellIndex(const BingoCell& cell)
{
    return (cell.y_axis - 1) * 5 + (cell.x_axis - 1);
}

bool isOnSheet(const BingoCell& cell)
{
    return cell.x_axis >= 1 && cell.x_axis <= 5 && cell.y_axis >= 1 && cell.y_axis <= 5;
}

/// A cell's mission, "DEED:TIMES" or "DEED:TIMES:SUBJECT" (a Deed's number; the subject as for missions), counted
/// from when its sheet opened. An empty condition is achieved at once, as the centre is.
struct Condition {
    Deed deed = Deed::ClearStage;
    int32_t times = 0;
    int32_t subject = 0;
};

Condition conditionOf(const std::string& text)
{
    Condition condition;
    int32_t parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int32_t& part : parts) {
        if (at >= text.size())
            break;
        const size_t end = std::min(text.find(':', at), text.size());
        part = number(text.substr(at, end - at));
        at = end + 1;
    }
    condition.deed = static_cast<Deed>(parts[0]);
    condition.times = parts[1];
    condition.subject = parts[2];
    return condition;
}

struct Bingo {
    int32_t type = 1;  ///< 1 normal, 2 event
    int32_t eventId = 0;
    std::vector<const BingoSheet*> sheets;  ///< by their opening order
};

struct Progress {
    Context& c;
    const MasterTables& t;

    std::vector<const BingoCell*> cellsOf(const BingoSheet& sheet) const
    {
        std::vector<const BingoCell*> cells;
        for (const BingoCell& cell : t.bingoCells) {
            if (cell.assoc_bingo_sheet_id == sheet.sheet_id &&
                number(cell.bingo_assoc_event_id) == number(sheet.bingo_assoc_event_id))
                cells.push_back(&cell);
        }
        return cells;
    }

    std::vector<const BingoPattern*> patternsOf(const BingoSheet& sheet) const
    {
        std::vector<const BingoPattern*> patterns;
        for (const BingoPattern& pattern : t.bingoPatterns) {
            if (number(pattern.assoc_bingo_sheet_id) == sheet.sheet_id &&
                number(pattern.bingo_assoc_event_id) == number(sheet.bingo_assoc_event_id))
                patterns.push_back(&pattern);
        }
        return patterns;
    }

    static std::vector<int32_t> cellsOfLine(const BingoPattern& pattern)
    {
        std::vector<int32_t> cells;
        for (const int32_t cellNumber :
             {pattern.achieve_cell_number_1, pattern.achieve_cell_number_2, pattern.achieve_cell_number_3,
              pattern.achieve_cell_number_4, pattern.achieve_cell_number_5})
            cells.push_back(cellNumber > 0 ? cellNumber - 1 : CENTRE);
        return cells;
    }

    std::optional<Row> state(const BingoSheet& sheet) const
    {
        return c.db.row("SELECT * FROM bingo_sheets WHERE user_id = ? AND sheet_id = ?", c.userId, sheet.sheet_id);
    }

    /// What was done earlier on the day that a sheet opens counts for none of its missions.
    void open(const BingoSheet& sheet, int64_t day) const
    {
        if (c.db.run("INSERT INTO bingo_sheets (user_id, sheet_id, opened_day) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                     c.userId, sheet.sheet_id, day) == 0)
            return;
        for (const BingoCell* cell : cellsOf(sheet)) {
            const Condition condition = conditionOf(cell->achieve_cond_combination_id);
            if (condition.times > 0 && condition.deed != Deed::ReachLevel)
                c.db.run("INSERT OR REPLACE INTO bingo_baselines VALUES (?, ?, ?, ?)", c.userId, sheet.sheet_id,
                         cellIndex(*cell), deeds::count(c, condition.deed, day, condition.subject));
        }
    }

    int32_t baseline(const BingoSheet& sheet, int32_t index) const
    {
        const auto row = c.db.row("SELECT base FROM bingo_baselines WHERE user_id = ? AND sheet_id = ? AND cell = ?",
                                  c.userId, sheet.sheet_id, index);
        return row ? row->integer("base") : 0;
    }

    bool mark(const BingoSheet& sheet, const char* kind, int32_t id) const
    {
        return c.db.run("INSERT INTO bingo_marks (user_id, sheet_id, kind, mark) VALUES (?, ?, ?, ?) ON CONFLICT DO "
                        "NOTHING",
                        c.userId, sheet.sheet_id, kind, id) > 0;
    }

    /// The marks of one kind, and whether each has been shown.
    std::map<int32_t, bool> marks(const BingoSheet& sheet, const char* kind) const
    {
        std::map<int32_t, bool> found;
        for (const Row& row : c.db.rows("SELECT mark, shown FROM bingo_marks WHERE user_id = ? AND sheet_id = ? AND "
                                        "kind = ?",
                                        c.userId, sheet.sheet_id, kind))
            found[row.integer("mark")] = row.integer("shown") != 0;
        return found;
    }

    template <class Reward>
    void pay(const std::vector<Reward>& rewards, int32_t Reward::*group, int32_t groupId, const std::string& title,
             const std::string& message) const
    {
        std::vector<assets::Asset> contents;
        for (const Reward& reward : rewards) {
            if (groupId != 0 && reward.*group == groupId)
                contents.push_back(assets::of(reward.object_type, reward.object_id, reward.num));
        }
        if (!contents.empty())
            presents::send(c, {.title = title, .message = message, .contents = contents});
    }

    /// Achieves what the player's deeds since the sheet opened have earned: cells, then lines, then the full house,
    /// which opens the next sheet.
    void advance(const Bingo& bingo, size_t at) const
    {
        const BingoSheet& sheet = *bingo.sheets[at];
        const int64_t since = state(sheet)->integer64("opened_day");
        const std::string title = bingo.type == 2 ? "Event bingo" : "Bingo";
        std::vector<bool> achieved(CELLS, false);
        achieved[CENTRE] = true;
        for (const auto& [index, shown] : marks(sheet, "cell"))
            achieved[static_cast<size_t>(index)] = true;
        for (const BingoCell* cell : cellsOf(sheet)) {
            const int32_t index = cellIndex(*cell);
            if (!isOnSheet(*cell) || index == CENTRE || achieved[static_cast<size_t>(index)])
                continue;
            const Condition condition = conditionOf(cell->achieve_cond_combination_id);
            if (condition.times > 0 &&
                deeds::count(c, condition.deed, since, condition.subject) - baseline(sheet, index) < condition.times)
                continue;
            achieved[static_cast<size_t>(index)] = true;
            mark(sheet, "cell", index);
        }
        for (const BingoPattern* pattern : patternsOf(sheet)) {
            const auto cells = cellsOfLine(*pattern);
            const bool isComplete = std::ranges::all_of(cells, [&](int32_t index) {
                return index >= 0 && index < CELLS && achieved[static_cast<size_t>(index)];
            });
            if (isComplete && mark(sheet, "line", number(pattern->bingo_pattern_id)))
                pay(t.bingoPatternRewards, &BingoPatternReward::pattern_reward_group_id,
                    number(pattern->achieve_reward_group_id), title, "You completed a line of the bingo.");
        }
        if (std::ranges::all_of(achieved, std::identity()) &&
            c.db.run("UPDATE bingo_sheets SET completed = 1 WHERE user_id = ? AND sheet_id = ? AND completed = 0",
                     c.userId, sheet.sheet_id) > 0) {
            pay(t.bingoFullhouseRewards, &BingoFullhouseReward::fullhouse_reward_group_id,
                number(sheet.fullhouse_reward_group_id), title, "You filled a whole bingo sheet.");
            if (at + 1 < bingo.sheets.size())
                open(*bingo.sheets[at + 1], gameDay(c.now));
        }
    }

    /// Whether the bingo has opened to the player, as the game judges it: a feature without a rule is open at once.
    bool isFeatureOpen() const
    {
        return std::ranges::all_of(t.contentsOpens, [this](const ContentsOpenData& rule) {
            return rule.open_contents_type != BINGO_CONTENT || rule.judge_type != JUDGE_STAGE_CLEARED ||
                   stages::isCleared(c, rule.judge_stage_id);
        });
    }

    /// The sheet on show: one whose full house has not been shown yet, else the first that is not complete, else the
    /// last. The ones before it have been reached too. Missions count from the day on which the player reached a
    /// sheet, the first one from when the bingo opened to the player.
    size_t sheetOnShow(const Bingo& bingo) const
    {
        if (!state(*bingo.sheets.front())) {
            if (!isFeatureOpen())
                return 0;
            open(*bingo.sheets.front(), gameDay(c.now));
        }
        for (size_t at = 0; at < bingo.sheets.size(); ++at) {
            // A sheet that began to run after the one before it was filled opens now.
            open(*bingo.sheets[at], gameDay(c.now));
            const auto row = state(*bingo.sheets[at]);
            if (row->integer("completed") == 0) {
                advance(bingo, at);
                return at;
            }
            if (row->integer("fullhouse_shown") == 0)
                return at;
        }
        return bingo.sheets.size() - 1;
    }

    /// The sheet as the game reads it, with what has not been shown yet flagged; from now on it counts as shown.
    Object sheetJson(const BingoSheet& sheet, bool isShown) const
    {
        const auto row = state(sheet);
        const bool isCompleted = row && row->integer("completed") != 0;
        const auto cellMarks = marks(sheet, "cell");
        const auto lineMarks = marks(sheet, "line");
        Array cells;
        for (const BingoCell* cell : cellsOf(sheet)) {
            const int32_t index = cellIndex(*cell);
            const auto found = cellMarks.find(index);
            const bool isAchieved = index == CENTRE || found != cellMarks.end();
            cells.emplace_back(Object{{"x_axis", cell->x_axis},
                                      {"y_axis", cell->y_axis},
                                      {"bingo_mission_text", cell->bingo_mission_text},
                                      {"achieve", isAchieved ? 1 : 0},
                                      {"effect", isShown && found != cellMarks.end() && !found->second ? 1 : 0},
                                      {"display_number", cell->number}});
        }
        Array patterns;
        for (const BingoPattern* pattern : patternsOf(sheet)) {
            const auto found = lineMarks.find(number(pattern->bingo_pattern_id));
            patterns.emplace_back(Object{{"bingo_pattern_id", number(pattern->bingo_pattern_id)},
                                         {"achieve", found != lineMarks.end() ? 1 : 0},
                                         {"effect", isShown && found != lineMarks.end() && !found->second ? 1 : 0}});
        }
        const bool fullHouse = isShown && isCompleted && row->integer("fullhouse_shown") == 0;
        if (isShown) {
            c.db.run("UPDATE bingo_marks SET shown = 1 WHERE user_id = ? AND sheet_id = ?", c.userId, sheet.sheet_id);
            if (isCompleted)
                c.db.run("UPDATE bingo_sheets SET fullhouse_shown = 1 WHERE user_id = ? AND sheet_id = ?", c.userId,
                         sheet.sheet_id);
        }
        return {{"bingo_sheet_id", sheet.sheet_id},
                {"bingo_sheet_status", isCompleted ? 3 : 1},
                {"bingo_sheet_fullhouse_effect", fullHouse ? 1 : 0},
                {"bingo_sheet_detail", Object{{"open_order", sheet.open_order},
                                              {"comment", sheet.comment},
                                              {"cells", cells},
                                              {"patterns", patterns}}}};
    }

    /// One bingo: the sheet on show first, then the others that the player has reached, and the time left of it.
    Object bingoJson(const Bingo& bingo) const
    {
        int64_t end = 0;
        for (const BingoSheet* sheet : bingo.sheets)
            end = std::max(end, stampTime(sheet->end_datetime));
        const int64_t left = std::max<int64_t>(0, end - c.now);
        Array sheets;
        if (!bingo.sheets.empty()) {
            const size_t shown = sheetOnShow(bingo);
            sheets.emplace_back(sheetJson(*bingo.sheets[shown], true));
            for (size_t at = shown; at-- > 0;)
                sheets.emplace_back(sheetJson(*bingo.sheets[at], false));
        }
        return {{"event_id", bingo.eventId},
                {"challenge_term_remaining_day", left / DAY_SECONDS},
                {"challenge_term_remaining_hour", left % DAY_SECONDS / HOUR_SECONDS},
                {"bingo_sheet_list", sheets}};
    }
};

/// The bingos that run at that time, by type and event: each with its running sheets in their opening order. An
/// event's bingo is listed while the event runs, with none of its sheets before the first begins.
std::map<std::pair<int32_t, int32_t>, Bingo> runningBingos(const ConstData& master, int64_t now)
{
    std::map<std::pair<int32_t, int32_t>, Bingo> bingos;
    for (const BingoSheet& sheet : master.tables().bingoSheets) {
        const int32_t type = number(sheet.bingo_type_id) == 2 ? 2 : 1;
        const int32_t eventId = number(sheet.bingo_assoc_event_id);
        const EventDetailInfo* event = type == 2 ? master.getEventDetailFromEventID(eventId) : nullptr;
        const bool isRunning = isWithin(now, sheet.start_datetime, sheet.end_datetime);
        if (!isRunning && !(event && isWithin(now, event->event_start_datetime, event->event_end_datetime)))
            continue;
        Bingo& bingo = bingos[{type, eventId}];
        bingo.type = type;
        bingo.eventId = eventId;
        if (isRunning)
            bingo.sheets.push_back(&sheet);
    }
    for (auto& [key, bingo] : bingos)
        std::ranges::stable_sort(bingo.sheets, {}, &BingoSheet::open_order);
    return bingos;
}

/// "normal" holds the normal bingo and "event" every running event bingo, each in one inner list.
Object listBingoMission(Call& call)
{
    auto bingos = runningBingos(call.master, call.now);
    const Progress progress{call, call.master.tables()};
    Array normal, event;
    for (auto& [key, bingo] : bingos) {
        if (bingo.type == 2 || !bingo.sheets.empty())
            (bingo.type == 1 ? normal : event).emplace_back(progress.bingoJson(bingo));
    }
    Array normalLists, eventLists;
    if (!normal.empty())
        normalLists.emplace_back(Array{normal.front()});
    if (!event.empty())
        eventLists.emplace_back(std::move(event));
    return {{"bingoMissionList", Object{{"normal", normalLists}, {"event", eventLists}}}};
}

const Command command("listBingoMission", listBingoMission);

const AccountValue cells("bingo_cells", "SELECT count(*) FROM bingo_marks WHERE user_id = ?1 AND sheet_id = ?2 AND "
                                        "kind = 'cell'");
const AccountValue lines("bingo_lines", "SELECT count(*) FROM bingo_marks WHERE user_id = ?1 AND sheet_id = ?2 AND "
                                        "kind = 'line'");
const AccountValue
    completed("bingo_completed",
              "SELECT count(*) FROM bingo_sheets WHERE user_id = ?1 AND sheet_id = ?2 AND completed = 1");

}  // namespace

void bingo::openFirstSheets(Context& context, int64_t day)
{
    const Progress progress{context, context.master.tables()};
    for (const auto& [key, bingo] : runningBingos(context.master, context.now)) {
        if (!bingo.sheets.empty())
            progress.open(*bingo.sheets.front(), day);
    }
}

}  // namespace server
