// The bingo of the veteran, who has played long enough to fill what she could of every sheet that runs, and an
// account for the bingo's journeys: a traveller whose normal bingo sheet has every mission achieved but two, "Clear a
// stage" and "Clear 2 stages", so that one clear completes a line and a second one the whole sheet; the stages that
// the fixture cleared count for no day's missions. Its event bingos are open and have nothing to show.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Deeds.h"
#include "server/areas/stages/StageRecords.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <fmt/format.h>

#include <cstdio>
#include <set>

namespace server {
namespace {

constexpr int32_t CENTRE = 12;
constexpr const char* EVENT_BINGO = "2";

int32_t indexOf(const BingoCell& cell)
{
    return (cell.y_axis - 1) * 5 + (cell.x_axis - 1);
}

/// Marks every line of a sheet whose cells are all achieved, as shown.
void markLines(Context& c, const BingoSheet& sheet, const std::set<int32_t>& achieved)
{
    for (const BingoPattern& pattern : c.master.tables().bingoPatterns) {
        if (std::stoi(pattern.assoc_bingo_sheet_id) != sheet.sheet_id)
            continue;
        const bool isComplete =
            achieved.contains(pattern.achieve_cell_number_1 - 1) &&
            achieved.contains(pattern.achieve_cell_number_2 - 1) &&
            achieved.contains(pattern.achieve_cell_number_3 > 0 ? pattern.achieve_cell_number_3 - 1 : CENTRE) &&
            achieved.contains(pattern.achieve_cell_number_4 - 1) &&
            achieved.contains(pattern.achieve_cell_number_5 - 1);
        if (isComplete)
            c.db.run("INSERT INTO bingo_marks VALUES (?, ?, 'line', ?, 1)", c.userId, sheet.sheet_id,
                     std::stoi(pattern.bingo_pattern_id));
    }
}

/// A cell's mission as "DEED:TIMES[:SUBJECT]" reads it.
struct Mission {
    int32_t deed = 0, times = 0, subject = 0;
};

Mission missionOf(const std::string& condition)
{
    Mission mission;
    std::sscanf(condition.c_str(), "%d:%d:%d", &mission.deed, &mission.times, &mission.subject);
    return mission;
}

/// Every running sheet has been reached, and each of its missions achieved and shown but what her record does not
/// hold, which counts from today: a clear of a stage that the veteran has not cleared (the second area's), and, on
/// the sheets of the events that run, more clears of event stages than she has made in them (none: she holds none of
/// their points). So no deed of hers shows anything new on the first normal sheet, only the second area's stages do
/// on the second, and an event's stage on the events' sheets.
const Fixture veteran("veteran", 90, [](Context& c) {
    const MasterTables& t = c.master.tables();
    const int64_t today = gameDay(c.now);
    for (const BingoSheet& sheet : t.bingoSheets) {
        if (!isWithin(c.now, sheet.start_datetime, sheet.end_datetime))
            continue;
        c.db.run("INSERT INTO bingo_sheets (user_id, sheet_id, opened_day) VALUES (?, ?, ?)", c.userId, sheet.sheet_id,
                 today);
        // An event's sheet counts what was done while the event ran; the normal ones run for years, through events
        // that are over.
        const bool isEvents = sheet.bingo_type_id == EVENT_BINGO;
        const int64_t eventBegan = gameDay(stampTime(sheet.start_datetime));
        std::set<int32_t> achieved{CENTRE};
        for (const BingoCell& cell : t.bingoCells) {
            if (cell.assoc_bingo_sheet_id != sheet.sheet_id || indexOf(cell) == CENTRE)
                continue;
            const Mission mission = missionOf(cell.achieve_cond_combination_id);
            const auto deed = static_cast<Deed>(mission.deed);
            const bool isBeyondHer = deed == Deed::ClearStage
                                         ? mission.subject != 0 && !stages::isCleared(c, mission.subject)
                                         : isEvents && deed == Deed::ClearEventStage &&
                                               deeds::count(c, deed, eventBegan, mission.subject) < mission.times;
            if (isBeyondHer) {
                c.db.run("INSERT INTO bingo_baselines VALUES (?, ?, ?, ?)", c.userId, sheet.sheet_id, indexOf(cell),
                         deeds::count(c, deed, today, mission.subject));
                continue;
            }
            achieved.insert(indexOf(cell));
            c.db.run("INSERT INTO bingo_marks VALUES (?, ?, 'cell', ?, 1)", c.userId, sheet.sheet_id, indexOf(cell));
        }
        markLines(c, sheet, achieved);
        if (achieved.size() == 25)
            c.db.run("UPDATE bingo_sheets SET completed = 1, fullhouse_shown = 1 WHERE user_id = ? AND sheet_id = ?",
                     c.userId, sheet.sheet_id);
    }
});

const Fixture traveller("bingo", 0, [](Context& c) { accounts::applyFixture(c, "traveller"); });
const Fixture bingo("bingo", 10, [](Context& c) {
    const MasterTables& t = c.master.tables();
    c.db.run("DELETE FROM deeds WHERE user_id = ? AND deed = ?", c.userId, Deed::ClearStage);
    for (const char* table : {"bingo_sheets", "bingo_marks", "bingo_baselines"})
        c.db.run(fmt::format("DELETE FROM {} WHERE user_id = ?", table), c.userId);
    for (const BingoSheet& sheet : t.bingoSheets) {
        if (sheet.open_order != 1 || !isWithin(c.now, sheet.start_datetime, sheet.end_datetime))
            continue;
        const bool isNormal = sheet.bingo_type_id == "1";
        c.db.run("INSERT INTO bingo_sheets (user_id, sheet_id, opened_day) VALUES (?, ?, ?)", c.userId, sheet.sheet_id,
                 gameDay(c.now));
        std::set<int32_t> achieved{CENTRE};
        for (const BingoCell& cell : t.bingoCells) {
            if (cell.assoc_bingo_sheet_id != sheet.sheet_id || indexOf(cell) == CENTRE)
                continue;
            const std::string& condition = cell.achieve_cond_combination_id;
            const bool isLeft = isNormal ? condition == "1:1" || condition == "1:2" : condition != "2:1";
            if (isLeft)
                continue;
            achieved.insert(indexOf(cell));
            c.db.run("INSERT INTO bingo_marks VALUES (?, ?, 'cell', ?, 1)", c.userId, sheet.sheet_id, indexOf(cell));
        }
        markLines(c, sheet, achieved);
    }
});

}  // namespace
}  // namespace server
