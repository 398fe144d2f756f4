// The bingo sheets that are running, for the home screen and the menu. The sheets of one bingo (normal, or one event's)
// open one after another; a cell is achieved by its mission, and a line by its five cells.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <algorithm>
#include <map>

namespace server {

namespace {

constexpr int64_t DAY_SECONDS = 24 * 60 * 60;
constexpr int64_t HOUR_SECONDS = 60 * 60;

Object cellJson(const BingoCell& cell)
{
    // TODO(DialogBingo): a cell's mission is achieved by the deed that its condition names
    return {{"x_axis", cell.x_axis}, {"y_axis", cell.y_axis}, {"bingo_mission_text", cell.bingo_mission_text},
            {"achieve", 0},          {"effect", 0},           {"display_number", cell.number}};
}

Object sheetJson(const MasterTables& t, const BingoSheet& sheet)
{
    Array cells;
    for (const BingoCell& cell : t.bingoCells) {
        if (cell.assoc_bingo_sheet_id == sheet.sheet_id)
            cells.emplace_back(cellJson(cell));
    }
    Array patterns;
    for (const BingoPattern& pattern : t.bingoPatterns) {
        if (std::atoi(pattern.assoc_bingo_sheet_id.c_str()) == sheet.sheet_id)
            patterns.emplace_back(Object{
                {"bingo_pattern_id", std::atoi(pattern.bingo_pattern_id.c_str())}, {"achieve", 0}, {"effect", 0}});
    }
    return {{"bingo_sheet_id", sheet.sheet_id},
            {"bingo_sheet_status", 0},
            {"bingo_sheet_fullhouse_effect", 0},
            {"bingo_sheet_detail", Object{{"open_order", sheet.open_order},
                                          {"comment", sheet.comment},
                                          {"cells", cells},
                                          {"patterns", patterns}}}};
}

/// One bingo: its running sheets in their opening order, and the time that is left of it.
Object bingoJson(Context& c, int32_t eventId, std::vector<const BingoSheet*> sheets)
{
    std::ranges::sort(sheets, {}, &BingoSheet::open_order);
    int64_t end = 0;
    for (const BingoSheet* sheet : sheets)
        end = std::max(end, stampTime(sheet->end_datetime));
    const int64_t left = std::max<int64_t>(0, end - c.now);
    return {{"event_id", eventId},
            {"challenge_term_remaining_day", left / DAY_SECONDS},
            {"challenge_term_remaining_hour", left % DAY_SECONDS / HOUR_SECONDS},
            {"bingo_sheet_list",
             listOf(sheets, [&c](const BingoSheet* sheet) { return sheetJson(c.master.tables(), *sheet); })}};
}

Object listBingoMission(Call& call)
{
    std::map<int32_t, std::vector<const BingoSheet*>> byEvent;  // 0: the normal bingo
    for (const BingoSheet& sheet : call.master.tables().bingoSheets) {
        if (isWithin(call.now, sheet.start_datetime, sheet.end_datetime))
            byEvent[std::atoi(sheet.bingo_assoc_event_id.c_str())].push_back(&sheet);
    }
    Array normal, event;
    for (auto& [eventId, sheets] : byEvent)
        (eventId == 0 ? normal : event).emplace_back(Array{bingoJson(call, eventId, sheets)});
    return {{"bingoMissionList", Object{{"normal", normal}, {"event", event}}}};
}

const Command command("listBingoMission", listBingoMission);

}  // namespace

}  // namespace server
