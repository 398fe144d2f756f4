/*
 * Checks what the battle's lookup tables give after loadData for a stage, from the stock data and
 * from JSON files that a test writes over it through the rig. A later loadData replaces the
 * results of the one before it, so a file written between two calls shows after the second.
 */
#include "chart/ChartRig.h"

#include "data/master/records/SkillRecords.h"
#include "screens/battle/host/BattleSceneTables.h"

#include <gtest/gtest.h>

namespace {

class BattleTables : public testing::Test, public ChartRig {
protected:
    BattleSceneTables tables;
};

TEST_F(BattleTables, AStageTakesItsOwnEntriesOrTheDefaults)
{
    tables.loadData(110);
    EXPECT_EQ(tables.getFinishIdioms().front().idiom_group, 1);
    tables.loadData(101);
    EXPECT_EQ(tables.getFinishIdioms().front().idiom_group, 0);
    EXPECT_EQ(*tables.getBgInfoPtr()->getFNameBg(eColorIndex::Red), "stage/ui_05_stage_ui_bgtile03.csb");
    EXPECT_EQ(tables.getBgInfoPtr()->getFNameEdge(eColorIndex::Pink), nullptr);
    EXPECT_EQ(tables.getDamagePositions(4).size(), 4u);
    EXPECT_NE(tables.getDamageBg(5), nullptr);
    EXPECT_FALSE(tables.getStageBgms(1).empty());

    // Stage 101 now names group 9 for both tables, and the background file is broken JSON. The
    // idioms still come from group 0, but the background pointer turns null instead of keeping the
    // last load's entry.
    write("dat/ingame_stage_relate.json", R"([{"stage_id": 101, "idiom_group": 9, "bg_group": 9}])");
    write("dat/ingame_bg.json", "[");
    tables.loadData(101);
    EXPECT_EQ(tables.getFinishIdioms().front().idiom_group, 0);
    EXPECT_EQ(tables.getBgInfoPtr(), nullptr);
}

TEST_F(BattleTables, AnInterludeForTheStageBeatsOneForTheMode)
{
    write("dat/ingame_rensen_direction.json", R"([{"game_mode": 5, "stage_id": 7, "rensen_direction_id": 2},
                                                  {"game_mode": 5, "stage_id": 0, "rensen_direction_id": 1}])");
    tables.loadData(7);
    EXPECT_EQ(tables.getRensenDirectionInfo().getDetail(5, 7), nullptr);  // direction 2 has no detail
    // Stage 8 has no row, so the row with stage 0 serves it; stage 7 did not fall back to that
    // row.
    EXPECT_NE(tables.getRensenDirectionInfo().getDetail(5, 8), nullptr);
    EXPECT_EQ(tables.getRensenDirectionInfo().getDetail(0, 8), nullptr);
}

TEST_F(BattleTables, AChargedSkillsIconFollowsTheSignOfItsValue)
{
    tables.loadData(101);
    SkillDataBase skill{.skill_icon = 5, .charge_id = 1};
    EXPECT_EQ(tables.getBuffIconNo(&skill, 0), 2);
    EXPECT_EQ(tables.getBuffIconNo(&skill, -1), 11);
    // Charge 99 finds nothing, which leaves the skill's own icon, 5.
    skill.charge_id = 99;
    EXPECT_EQ(tables.getBuffIconNo(&skill, 1), 5);
}

}  // namespace
