// A traveller whose normal bingo sheet has every mission achieved but two, "Clear a stage" and "Clear 2 stages", so
// that one clear completes a line and a second one the whole sheet; the stages that the fixture cleared count for no
// day's missions. Its event bingos are open and have nothing to show.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Deeds.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <set>

namespace server {
namespace {

constexpr int32_t CENTRE = 12;

int32_t indexOf(const BingoCell& cell)
{
    return (cell.y_axis - 1) * 5 + (cell.x_axis - 1);
}

const Fixture traveller("bingo", 0, [](Context& c) { accounts::applyFixture(c, "traveller"); });
const Fixture bingo("bingo", 10, [](Context& c) {
    const MasterTables& t = c.master.tables();
    c.db.run("DELETE FROM deeds WHERE user_id = ? AND deed = ?", c.userId, Deed::ClearStage);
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
        for (const BingoPattern& pattern : t.bingoPatterns) {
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
});

}  // namespace
}  // namespace server
