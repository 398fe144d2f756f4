/*
 * Stores bingo sheets as server records in AccountData and checks which animation steps
 * DialogBingo queues for them. A sheet is described by its open cells and by the cells and lines
 * whose effect is pending; it has to be stored before the dialog's setup, which reads it.
 * startBingoSheetEffect then fills the queue, and the tests compare its kinds and line ids in
 * order instead of watching it play. Other tests cover the cells of a line, the sheet that follows
 * the current one, and the reward icons. Cells count from 0, lines from 1.
 */
#include "data/account/AccountData.h"
#include "data/account/records/ResponseBingo.h"
#include "engine/widgets/ScrollView.h"
#include "parts/bingo/DialogBingo.h"
#include "parts/bingo/DialogBingoReward.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

/// The sample's first normal sheet as the server would send it: every cell achieved but those named, the lines
/// through them not yet; the cells and lines in `pending` carry their effect.
ResponseBingoSheet firstSheet(const std::vector<int32_t>& open, const std::vector<int32_t>& pending,
                              const std::vector<int32_t>& pendingLines, bool fullHouse = false)
{
    ResponseBingoSheet sheet;
    sheet.bingo_sheet_id = 1;
    sheet.bingo_sheet_status = 1;
    sheet.bingo_sheet_fullhouse_effect = fullHouse ? 1 : 0;
    sheet.bingo_sheet_detail.open_order = 1;
    for (int32_t index = 0; index < DialogBingo::CELLS; ++index) {
        ResponseBingoCell cell;
        // Axes and display numbers count from 1: index 7 gives x = 7 % 5 + 1 = 3, y = 7 / 5 + 1 =
        // 2 and number 8.
        cell.x_axis = index % 5 + 1;
        cell.y_axis = index / 5 + 1;
        cell.display_number = index + 1;
        cell.bingo_mission_text = "Mission " + std::to_string(index + 1);
        cell.achieve = std::ranges::find(open, index) == open.end() ? 1 : 0;
        cell.effect = std::ranges::find(pending, index) != pending.end() ? 1 : 0;
        sheet.bingo_sheet_detail.cells.push_back(cell);
    }
    for (int32_t id = 1; id <= DialogBingo::PATTERNS; ++id) {
        std::vector<int32_t> cells;
        DialogBingo::getCellIdListFromPatternId(id, &cells);
        // One open cell is enough to leave a line unachieved. The pending flag is set apart from
        // this, so a test can describe a line that is complete but has no effect to play.
        const bool isOpen =
            std::ranges::any_of(cells, [&](int32_t cell) { return std::ranges::find(open, cell) != open.end(); });
        const bool isPending = std::ranges::find(pendingLines, id) != pendingLines.end();
        sheet.bingo_sheet_detail.patterns.push_back({id, isOpen ? 0 : 1, isPending ? 1 : 0});
    }
    return sheet;
}

// Replaces the stored missions with one normal bingo that holds just this sheet. Call it before a
// dialog's setup.
void giveNormalSheet(const ResponseBingoSheet& sheet)
{
    ResponseBingoMission missions;
    ResponseBingo bingo;
    bingo.challenge_term_remaining_day = 10;
    bingo.bingo_sheet_list = {sheet};
    missions.normal = {{bingo}};
    AccountData::getInstance()->setBingoMissionData(missions);
}

std::vector<int32_t> kinds(const DialogBingo& dialog)
{
    std::vector<int32_t> found;
    for (const auto& step : dialog.getAnimationInfos())
        found.push_back(step.kind);
    return found;
}

// Keeps the order of the queue, so the result also tells which line plays first.
std::vector<int32_t> lineIds(const DialogBingo& dialog)
{
    std::vector<int32_t> found;
    for (const auto& step : dialog.getAnimationInfos()) {
        if (step.kind == DialogBingo::KIND_LINE)
            found.push_back(step.patternId);
    }
    return found;
}

using BingoDialogsTest = support::GameTest;

TEST_F(BingoDialogsTest, ALineListsItsCellsWithTheCentreLast)
{
    std::vector<int32_t> cells;
    DialogBingo::getCellIdListFromPatternId(1, &cells);  // the first row
    EXPECT_THAT(cells, ElementsAre(0, 1, 3, 4, 2));
    DialogBingo::getCellIdListFromPatternId(3, &cells);  // the third row, through the free centre
    EXPECT_THAT(cells, ElementsAre(10, 11, 13, 14, 12));
    // The earlier call replaced the first row's cells, whereas an unknown id does not even clear
    // the list.
    DialogBingo::getCellIdListFromPatternId(99, &cells);  // no such line: left as it was
    EXPECT_THAT(cells, ElementsAre(10, 11, 13, 14, 12));
    // A null target is allowed; the call only has to return.
    DialogBingo::getCellIdListFromPatternId(1, nullptr);
}

TEST_F(BingoDialogsTest, ACellThatCompletesTwoLinesQueuesBothInOrderOfTheirIds)
{
    // The second cell of the first row closes that row (1) and the second column (7).
    giveNormalSheet(firstSheet({24}, {1}, {1, 7}));
    // Cell 24 is still open, so no full-house step may follow the two lines.
    Ref<DialogBingo> dialog = DialogBingo::create();
    dialog->setup(false, 0, 0, {});
    ASSERT_TRUE(dialog->canPlayBingoSheetEffect());
    dialog->startBingoSheetEffect();
    EXPECT_THAT(kinds(*dialog), ElementsAre(DialogBingo::KIND_CELL_CLEAR, DialogBingo::KIND_MISSION_DETAIL,
                                            DialogBingo::KIND_LINE, DialogBingo::KIND_LINE));
    EXPECT_THAT(lineIds(*dialog), ElementsAre(1, 7));
    // The mission number is the cell's display number: index 1 shows 2.
    EXPECT_EQ(dialog->getAnimationInfos().front().missionNumber, 2);
}

TEST_F(BingoDialogsTest, LinesCompleteBeforeTheRunOrWithoutTheirEffectAreNeverPlayed)
{
    // Cell 2 is pending, but only line 7's slot has an effect: line 1 is reported and passed over.
    giveNormalSheet(firstSheet({24}, {1}, {7}));
    Ref<DialogBingo> dialog = DialogBingo::create();
    dialog->setup(false, 0, 0, {});
    dialog->startBingoSheetEffect();
    EXPECT_THAT(lineIds(*dialog), ElementsAre(7));
    // Nothing pending: nothing queued, not even the rows that were complete all along.
    giveNormalSheet(firstSheet({24}, {}, {}));
    Ref<DialogBingo> quiet = DialogBingo::create();
    quiet->setup(false, 0, 0, {});
    quiet->startBingoSheetEffect();
    // Nine of the twelve lines are complete here, all but 5, 10 and 11, which run through the open
    // cell 24.
    EXPECT_TRUE(quiet->getAnimationInfos().empty());
}

TEST_F(BingoDialogsTest, TheLastCellPlaysItsLinesThenTheFullHouseAndTheRelease)
{
    // Cell 24 is the last corner, shared by the fifth row (5), the fifth column (10) and a
    // diagonal (11). The other nine lines carry no effect and must stay out of the queue.
    giveNormalSheet(firstSheet({}, {24}, {5, 10, 11}, true));
    Ref<DialogBingo> dialog = DialogBingo::create();
    dialog->setup(false, 0, 0, {});
    dialog->startBingoSheetEffect();
    EXPECT_THAT(kinds(*dialog), ElementsAre(DialogBingo::KIND_CELL_CLEAR, DialogBingo::KIND_MISSION_DETAIL,
                                            DialogBingo::KIND_LINE, DialogBingo::KIND_LINE, DialogBingo::KIND_LINE,
                                            DialogBingo::KIND_FULLHOUSE, DialogBingo::KIND_RELEASE));
    // Without the server's full-house flag the sheet is not complete.
    giveNormalSheet(firstSheet({}, {24}, {5, 10, 11}, false));
    Ref<DialogBingo> unflagged = DialogBingo::create();
    unflagged->setup(false, 0, 0, {});
    unflagged->startBingoSheetEffect();
    // The two cell steps and three lines remain; the full house and the release drop out together,
    // although all cells are achieved.
    EXPECT_EQ(kinds(*unflagged).size(), 5);
}

TEST_F(BingoDialogsTest, TheCentreIsAlwaysAchievedAndTheNextSheetComesFromTheTables)
{
    // The record calls the centre open and its effect pending; setup has to override both.
    ResponseBingoSheet sheet = firstSheet({12}, {12}, {});
    giveNormalSheet(sheet);
    Ref<DialogBingo> dialog = DialogBingo::create();
    dialog->setup(false, 0, 0, {});
    const auto& centre = dialog->getCellInfos()[DialogBingo::CENTRE];
    EXPECT_TRUE(centre.isAchieved);
    EXPECT_FALSE(centre.hasEffect);

    ResponseBingoSheet next, twoOn;
    ResponseBingo bingo;
    // The account holds sheet 1 alone, so the sheet one step on cannot come from there. Asking for
    // two steps on gives the same sheet 2.
    ASSERT_TRUE(DialogBingo::getBingoData(false, 0, 1, next, bingo));
    ASSERT_TRUE(DialogBingo::getBingoData(false, 0, 2, twoOn, bingo));
    EXPECT_EQ(next.bingo_sheet_id, 2);
    // The stored sheet has status 1; one built from the tables gets 2.
    EXPECT_EQ(next.bingo_sheet_status, 2);
    EXPECT_EQ(next.bingo_sheet_detail.cells.size(), 25);
    EXPECT_EQ(next.bingo_sheet_detail.patterns.size(), 12);
    EXPECT_EQ(twoOn.bingo_sheet_id, next.bingo_sheet_id);
    // Even the centre is unachieved in this record, since it is the dialog's setup that grants it.
    EXPECT_TRUE(std::ranges::none_of(next.bingo_sheet_detail.cells, [](auto& cell) { return cell.achieve != 0; }));
}

TEST_F(BingoDialogsTest, TheRewardListShowsEachLineRewardOnceFiveARow)
{
    // The sample's first sheet pays disks and chips by turns on its twelve lines.
    const auto lines = DialogBingoReward::getBingoRewards(0, 1);
    // Twelve line rewards come down to two once equal ones are merged.
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(DialogBingoReward::getFullhouseRewards(0, 1).size(), 2);
    EXPECT_TRUE(DialogBingoReward::getBingoRewards(0, 99).empty());

    Ref<ScrollView> view = ScrollView::create();
    view->setContentSize({474, 204});
    // Merging is not done here: eleven equal items still give eleven icons.
    DialogBingoReward::fillIcons(view, std::vector<DialogBingoReward::st_reward_item_info>(11, {3, 0, 5}));
    const float height = view->getInnerSize().height;
    // Eleven icons at five a row need three rows. With rows 93 apart and a margin of 50 at the top
    // and bottom, that is 50 + 2 * 93 + 50 = 286.
    EXPECT_EQ(height, 286);
    const auto& icons = view->getInnerContainer()->getChildren();
    ASSERT_EQ(icons.size(), 11);
    // Icon 10 is the first of the third row, and 50 + 2 * 93 = 236 below the top.
    EXPECT_EQ(icons[10]->getPosition(), Vec2(48, height - 236));
    EXPECT_EQ(icons[4]->getPosition(), Vec2(48 + 4 * 93, height - 50));

    Ref<ScrollView> empty = ScrollView::create();
    empty->setContentSize({474, 204});
    DialogBingoReward::fillIcons(empty, {});
    // Without icons the inner height does not shrink below the view's own 204.
    EXPECT_EQ(empty->getInnerSize().height, 204);
}

}  // namespace
