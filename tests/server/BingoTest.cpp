#include "RulesTest.h"
#include "data/account/records/ResponseBingo.h"

namespace {

using Bingo = RulesTest;

const ResponseBingoSheet& normalSheet(AccountData& account)
{
    return account.getBingoMissionData().normal.at(0).at(0).bingo_sheet_list.at(0);
}

const ResponseBingoCell& cellAt(const ResponseBingoSheet& sheet, int32_t x, int32_t y)
{
    for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells) {
        if (cell.x_axis == x && cell.y_axis == y)
            return cell;
    }
    throw std::out_of_range("no such cell");
}

/// The ids of the lines with the flag.
std::vector<int32_t> lines(const ResponseBingoSheet& sheet, int32_t ResponseBingoPattern::*flag)
{
    std::vector<int32_t> ids;
    for (const ResponseBingoPattern& pattern : sheet.bingo_sheet_detail.patterns) {
        if (pattern.*flag != 0)
            ids.push_back(pattern.bingo_pattern_id);
    }
    return ids;
}

TEST_F(Bingo, ListsTheNormalBingoAndEveryEventBingoInOneList)
{
    logIn("veteran");
    ASSERT_EQ(ask("listBingoMission"), DONE);
    const ResponseBingoMission& bingo = account->getBingoMissionData();
    ASSERT_EQ(bingo.normal.size(), 1);
    ASSERT_EQ(bingo.event.size(), 1);
    ASSERT_EQ(bingo.event[0].size(), 3);
    // Lantern Live runs, but its sheet begins on Monday.
    EXPECT_EQ(bingo.event[0][0].event_id, 901);
    EXPECT_TRUE(bingo.event[0][0].bingo_sheet_list.empty());
    EXPECT_EQ(bingo.event[0][0].challenge_term_remaining_day, 0);
    EXPECT_EQ(bingo.event[0][1].event_id, 903);
    // The events close on 2026/03/01, 49 days and 12 hours after noon on the 10th of January.
    EXPECT_EQ(bingo.event[0][1].challenge_term_remaining_day, 49);
    EXPECT_EQ(bingo.event[0][1].challenge_term_remaining_hour, 12);
    EXPECT_EQ(bingo.event[0][1].bingo_sheet_list.size(), 1);
    EXPECT_EQ(bingo.event[0][2].event_id, 904);
    // The veteran has filled the first sheet: the second is on show, and the first after it.
    const auto& list = bingo.normal[0][0].bingo_sheet_list;
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].bingo_sheet_id, 2);
    EXPECT_EQ(list[1].bingo_sheet_id, 1);
    for (const ResponseBingoSheet& sheet : list) {
        EXPECT_EQ(sheet.bingo_sheet_detail.cells.size(), 25);
        EXPECT_EQ(sheet.bingo_sheet_detail.patterns.size(), 12);
    }
}

TEST_F(Bingo, TheVeteranHasAchievedAllButTheSecondAreasStagesAndTheEventStagesThatSheHasNotCleared)
{
    logIn("veteran");
    clear(101);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    {
        const ResponseBingoMission& bingo = account->getBingoMissionData();
        const auto& list = bingo.normal[0][0].bingo_sheet_list;
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[1].bingo_sheet_status, 3);
        EXPECT_EQ(lines(list[1], &ResponseBingoPattern::achieve).size(), 12);
        // "Clear stage 2-2" to "2-5" are left: the third row, the first three columns and the first diagonal are full.
        const ResponseBingoSheet& second = list[0];
        EXPECT_EQ(second.bingo_sheet_status, 1);
        for (const auto& [x, y] : {std::pair{5, 1}, {5, 2}, {5, 4}, {4, 5}})
            EXPECT_EQ(cellAt(second, x, y).achieve, 0) << x << "," << y;
        EXPECT_EQ(cellAt(second, 1, 1).achieve, 1);
        EXPECT_EQ(cellAt(second, 2, 1).achieve, 1);
        EXPECT_THAT(lines(second, &ResponseBingoPattern::achieve), testing::ElementsAre(3, 6, 7, 8, 11));
        for (const ResponseBingoSheet& sheet : list) {
            EXPECT_THAT(lines(sheet, &ResponseBingoPattern::effect), testing::IsEmpty());
            for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells)
                EXPECT_EQ(cell.effect, 0) << cell.bingo_mission_text;
        }
        // She has cleared no event's stage and holds no event's points: on the events' sheets the eleven cells that
        // ask for event stages are left, and of the lines only the fourth column, which asks for none, is full.
        for (const ResponseBingo& event : bingo.event[0]) {
            for (const ResponseBingoSheet& sheet : event.bingo_sheet_list) {
                EXPECT_EQ(sheet.bingo_sheet_status, 1) << event.event_id;
                for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells) {
                    const bool asksForEventStages = cell.bingo_mission_text.find("event") != std::string::npos;
                    EXPECT_EQ(cell.achieve, asksForEventStages ? 0 : 1) << cell.bingo_mission_text;
                    EXPECT_EQ(cell.effect, 0) << cell.bingo_mission_text;
                }
                EXPECT_THAT(lines(sheet, &ResponseBingoPattern::achieve), testing::ElementsAre(9)) << event.event_id;
                EXPECT_THAT(lines(sheet, &ResponseBingoPattern::effect), testing::IsEmpty()) << event.event_id;
            }
        }
    }
    EXPECT_EQ(serverValue("bingo_cells:2"), "20");
    EXPECT_EQ(serverValue("bingo_completed:1"), "1");
    EXPECT_EQ(serverValue("bingo_cells:21"), "13");  // the free centre is not marked
    EXPECT_EQ(serverValue("bingo_completed:21"), "0");
    EXPECT_EQ(serverValue("bingo_cells:31"), "13");

    clear(201);
    clear(202);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 5, 1).effect, 1);  // "Clear stage 2-2"
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 5, 2).achieve, 0);

    // Her first descent stage won is her first clear of an event's stage, on the Drum King's sheet and the tower's.
    ASSERT_EQ(ask("beginEventAdventStage", {{"m_stage_id", "9001"}, {"team_no", "1"}, {"event_id", "903"}}), DONE);
    ASSERT_EQ(ask("endEventAdventStage", {{"m_stage_id", "9001"},
                                          {"result", "1"},
                                          {"team_no", "1"},
                                          {"fever_num", "0"},
                                          {"heart_inspiretion_num", "0"},
                                          {"turn", "3"}}),
              DONE);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    for (const ResponseBingo& event : account->getBingoMissionData().event[0]) {
        for (const ResponseBingoSheet& sheet : event.bingo_sheet_list) {
            EXPECT_EQ(cellAt(sheet, 1, 1).effect, 1) << event.event_id;   // "Clear an event's stage"
            EXPECT_EQ(cellAt(sheet, 3, 1).achieve, 0) << event.event_id;  // "Clear 2 event stages"
        }
    }
}

TEST_F(Bingo, NothingIsAchievedBeforeTheBingoOpensToThePlayer)
{
    logIn("beginner");  // the first area, which opens the bingo, is not cleared
    clear(101);
    clear(102);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    const ResponseBingoSheet& sheet = normalSheet(*account.get());
    for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells) {
        const bool isCentre = cell.x_axis == 3 && cell.y_axis == 3;
        EXPECT_EQ(cell.achieve, isCentre ? 1 : 0) << cell.bingo_mission_text;
        EXPECT_EQ(cell.effect, 0);
    }
    EXPECT_EQ(serverValue("bingo_cells:1"), "0");
}

TEST_F(Bingo, ANewcomersFirstSheetOpenedWithHerFirstAreaAndCountsOnlyWhatCameAfter)
{
    // The first area, which opens the bingo, was cleared the day before, and the home visit after it reached the
    // sheet; today she logs in, which is the first mission's, and goes home.
    logIn("newcomer");
    ASSERT_EQ(ask("updateLoginInfo"), DONE);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    for (const ResponseBingoCell& cell : normalSheet(*account.get()).bingo_sheet_detail.cells) {
        const bool isCentreOrLogIn = (cell.x_axis == 3 && cell.y_axis == 3) || (cell.x_axis == 1 && cell.y_axis == 1);
        EXPECT_EQ(cell.achieve, isCentreOrLogIn ? 1 : 0) << cell.bingo_mission_text;
    }
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 1, 1).effect, 1);
    EXPECT_EQ(serverValue("bingo_cells:1"), "1");
    // The events' sheets were reached with it: their "Log in" too.
    EXPECT_EQ(serverValue("bingo_cells:21"), "1");

    clear(102);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    const ResponseBingoSheet& sheet = normalSheet(*account.get());
    EXPECT_EQ(cellAt(sheet, 2, 1).achieve, 1);  // "Clear a stage"
    EXPECT_EQ(cellAt(sheet, 2, 1).effect, 1);
    EXPECT_EQ(cellAt(sheet, 5, 1).achieve, 1);  // "Clear stage 1-2": yesterday's clear of it was before the sheet
    EXPECT_EQ(cellAt(sheet, 5, 5).achieve, 0);  // "Clear 2 stages": the ten of the first area came before it
    EXPECT_EQ(cellAt(sheet, 2, 5).achieve, 0);  // "Log in on 2 days": today is the first since
    EXPECT_EQ(cellAt(sheet, 1, 1).effect, 0);
}

TEST_F(Bingo, DeedsAchieveCellsLinesPayOnceAndEffectsAreReportedOnce)
{
    logIn("bingo");
    ASSERT_EQ(ask("listBingoMission"), DONE);
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 2, 1).achieve, 0);
    EXPECT_THAT(lines(normalSheet(*account.get()), &ResponseBingoPattern::effect), testing::IsEmpty());
    const int32_t presents = held("presents");

    clear(101);  // "Clear a stage", the second cell of the first row: that row and the second column
    ASSERT_EQ(ask("listBingoMission"), DONE);
    {
        const ResponseBingoSheet& sheet = normalSheet(*account.get());
        EXPECT_EQ(cellAt(sheet, 2, 1).achieve, 1);
        EXPECT_EQ(cellAt(sheet, 2, 1).effect, 1);
        EXPECT_EQ(cellAt(sheet, 1, 1).effect, 0);
        EXPECT_EQ(cellAt(sheet, 5, 5).achieve, 0);  // "Clear 2 stages"
        EXPECT_THAT(lines(sheet, &ResponseBingoPattern::effect), testing::ElementsAre(1, 7));
        EXPECT_EQ(sheet.bingo_sheet_fullhouse_effect, 0);
    }
    EXPECT_EQ(held("presents"), presents + 2);

    ASSERT_EQ(ask("listBingoMission"), DONE);
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 2, 1).effect, 0);
    EXPECT_THAT(lines(normalSheet(*account.get()), &ResponseBingoPattern::effect), testing::IsEmpty());
    EXPECT_EQ(held("presents"), presents + 2);

    clear(101);  // the last cell: the fifth row, the fifth column and a diagonal, and the full house
    ASSERT_EQ(ask("listBingoMission"), DONE);
    {
        const ResponseBingoSheet& sheet = normalSheet(*account.get());
        EXPECT_EQ(sheet.bingo_sheet_id, 1);
        EXPECT_EQ(cellAt(sheet, 5, 5).effect, 1);
        EXPECT_THAT(lines(sheet, &ResponseBingoPattern::effect), testing::ElementsAre(5, 10, 11));
        EXPECT_EQ(lines(sheet, &ResponseBingoPattern::achieve).size(), 12);
        EXPECT_EQ(sheet.bingo_sheet_fullhouse_effect, 1);
    }
    EXPECT_EQ(held("presents"), presents + 6);
    EXPECT_EQ(serverValue("bingo_completed:1"), "1");

    // The next sheet is on show now, with nothing of its own achieved yet, and the filled one after it.
    ASSERT_EQ(ask("listBingoMission"), DONE);
    const auto& list = account->getBingoMissionData().normal[0][0].bingo_sheet_list;
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].bingo_sheet_id, 2);
    EXPECT_EQ(list[0].bingo_sheet_detail.open_order, 2);
    EXPECT_EQ(list[0].bingo_sheet_fullhouse_effect, 0);
    EXPECT_EQ(list[1].bingo_sheet_id, 1);
    EXPECT_EQ(list[1].bingo_sheet_fullhouse_effect, 0);
    EXPECT_EQ(held("presents"), presents + 6);
    // The clears of the day on which it opened count for none of its missions; the next one does.
    EXPECT_EQ(cellAt(list[0], 2, 1).achieve, 0);
    clear(101);
    ASSERT_EQ(ask("listBingoMission"), DONE);
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 2, 1).achieve, 1);
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 2, 1).effect, 1);
    EXPECT_EQ(cellAt(normalSheet(*account.get()), 5, 5).achieve, 0);
}

}  // namespace
