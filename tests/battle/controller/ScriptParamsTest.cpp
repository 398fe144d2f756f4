/*
 * Drives a running battle through its script manager and checks what the calls leave in the team,
 * the units and the account's unit records. Enemy values show up in the boss and its team, player
 * values in the record behind a unit's position. Backup and restore work as a pair around the
 * changes of a turn that is played again.
 */
#include "StageRig.h"

#include "battle/engine/script/CScriptManager.h"
#include "data/account/records/UnitData.h"

#include <gtest/gtest.h>

namespace {

class ScriptParams : public testing::Test, public StageRig {
protected:
    // The script reference points into the stage, so stage has to stay declared before it: members
    // are initialised in the order of declaration.
    ScriptParams() : stage(start()), script(stage->getScriptManager()) {}

    // Gives the record itself, not a copy, so a test sees what the script wrote. The position must
    // hold a unit, since nothing here checks for null.
    UnitData& recordAt(int32_t position) const { return *stage->getUnitData(TeamIndex::Player, position)->unitData; }

    engine::Ref<StageController> stage;
    CScriptManager& script;
};

TEST_F(ScriptParams, TheScriptSetsTheBossOutright)
{
    using enum eScriptSetParamId;
    script.setEnemyParam(Hp, 1200);
    script.setEnemyParam(Attack, 90);
    script.setEnemyParam(Defence, 15);
    script.setEnemyParam(Heal, 40);
    script.setEnemyParam(NoLeaderSkill, 1);
    const StageUnitData& boss = *stage->getEnemyUnit();
    // One Hp call sets both the current and the full value, so the boss starts with a full bar.
    EXPECT_EQ(stage->getEnemyTeam()->hp, 1200);
    EXPECT_EQ(stage->getEnemyTeam()->maxHp, 1200);
    EXPECT_DOUBLE_EQ(boss.getAttack(), 90);
    EXPECT_DOUBLE_EQ(boss.getDefence(), 15);
    EXPECT_DOUBLE_EQ(boss.getHeal(), 40);
}

TEST_F(ScriptParams, ThePlayersUnitsTakeOnlyValuesOfZeroAndMore)
{
    using enum eScriptSetParamId;
    script.setPlayerParam(1, Hp, 777);
    script.setPlayerParam(1, Attack, 88);
    script.setPlayerParam(2, Defence, 5);
    script.setPlayerParam(3, Heal, 0);
    EXPECT_EQ(recordAt(1).hp, 777);
    EXPECT_EQ(recordAt(1).attack, 88);
    EXPECT_EQ(recordAt(2).defence, 5);
    EXPECT_EQ(recordAt(3).heal, 0);

    script.setPlayerParam(0, Defence, -1);
    EXPECT_EQ(recordAt(0).defence, 0);
    // Positions count from 0 and the team has four units, so 5 names nobody and the call must pass
    // without effect.
    script.setPlayerParam(5, Hp, 1);  // past the team
    script.setPlayerParam(0, NoLeaderSkill, 0);
    EXPECT_EQ(stage->getPlayerTeam()->leaderSkill, nullptr);
}

TEST_F(ScriptParams, AReplayedTurnGetsItsParametersBack)
{
    using enum eScriptSetParamId;
    // Set before the backup, so 12 is the attack that must return, not the boss's value from the
    // tables; the 99 set later is dropped.
    script.setEnemyParam(Attack, 12);
    const int32_t hp = recordAt(0).hp;
    script.backupPlayerParamForTurnLoop();
    script.backupEnemyParamForTurnLoop();
    script.setPlayerParam(0, Hp, hp + 50);
    script.setEnemyParam(Hp, 10);
    script.setEnemyParam(Attack, 99);
    script.restorePlayerParamForTurnLoop();
    script.restoreEnemyParamForTurnLoop();
    EXPECT_EQ(recordAt(0).hp, hp);
    EXPECT_DOUBLE_EQ(stage->getEnemyUnit()->getAttack(), 12);
    EXPECT_EQ(stage->getEnemyTeam()->maxHp, stage->getEnemyTeam()->getTotalHP());
}

TEST_F(ScriptParams, TheGaugeIsReadAsAPercentOfItsSize)
{
    StageUnitData& unit = *stage->getUnitData(TeamIndex::Player, 0);
    unit.skillPoint = unit.getSkillPointMax() * 0.375;
    // 37.5 percent is cut to 37, not rounded to 38.
    EXPECT_EQ(script.getCurrentSkillGaugePercent(0), 37);
    EXPECT_EQ(script.getCurrentSkillGaugePercent(7), 0);
    // A manager that belongs to no stage answers 0 and refuses to set the gauge.
    CScriptManager alone;
    EXPECT_EQ(alone.getCurrentSkillGaugePercent(0), 0);
    EXPECT_FALSE(alone.setCurrentSkillGaugePercent(0, 50));
    EXPECT_TRUE(script.setCurrentSkillGaugePercent(0, 50));
}

}  // namespace
