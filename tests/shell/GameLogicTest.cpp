/*
 * Checks the game's arithmetic against a small set of master tables whose results can be worked
 * out by hand. The fixture patches and loads the tables, and each test then fills the account or a
 * plain record and calls the static GameLogic functions, which read both. Several of these
 * functions write their results back into the record they are given, so the order matters:
 * accessories are calculated before they are stored, and units after that. One test feeds in
 * extreme numbers instead and checks ranges rather than exact values.
 */
#include "base/logic/GameLogic.h"

#include "battle/engine/suspend/SavedUnit.h"
#include "data/account/records/ValueRanges.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/UnitRecords.h"
#include "support/LoadedAccount.h"

#include <gmock/gmock.h>

namespace {

/// Unit 1 is a water dancer who grows half-way by level 11, is capped at level 3, and evolves into unit 2.
class GameLogicTest : public testing::Test, public support::LoadedAccount {
protected:
    // The shared columns make the two forms differ just in rarity, curve and evolution. Unit 2
    // names curve 7, which has no rows in unit_level, so it covers the case without a curve. The
    // tables have to be loaded before a test body runs, since the patches alone are only input for
    // load().
    GameLogicTest()
    {
        const std::string shared = R"("base_m_unit_id":1,"attribute":1,"hp_base":1000,"hp_max":2001,"atk_base":100,)"
                                   R"("atk_max":300,"luck_base":10,"exp_type":1,"awaken_id":1,"unit_cost":3,)";
        master
            .patch("unit", {shared + R"("unit_id":1,"rarity":30,"unit_lv_id":1,"evolution_ubid":2)",
                            shared + R"("unit_id":2,"rarity":40,"unit_lv_id":7,"evolution_ubid":0)"})
            .patch("unit_rarity", {R"("rarity":30,"max_lv":3)", R"("rarity":40,"max_lv":100)"})
            .patch("unit_level",
                   {R"("unit_lv_id":1,"lv":1,"hp":0,"atk":0)", R"("unit_lv_id":1,"lv":11,"hp":50,"atk":80)"})
            .patch("m_unit_exp", {R"("exp_type":1,"lv":1,"next_exp":100)", R"("exp_type":1,"lv":2,"next_exp":200)",
                                  R"("exp_type":1,"lv":3,"next_exp":300)"})
            .patch("m_awaken", {R"("awaken_id":1,"rarity":30,"phase":0,"status_bonus":0,"luck_bonus":0)",
                                R"("awaken_id":1,"rarity":30,"phase":1,"status_bonus":50,"luck_bonus":5)",
                                R"("awaken_id":1,"rarity":40,"phase":0,"status_bonus":0,"luck_bonus":0)"})
            .patch("accessory",
                   {R"("accessory_id":1,"hp_base":5,"hp_max":25,"is_hp_rate":1,"atk_base":10,"atk_max":41,)"
                    R"("is_atk_rate":0,"luck_base":0,"luck_max":0,"max_level":10,"evolve_num":2,)"
                    R"("evolve_level_step":5,"restriction_type":1,"value1":0,"value3":2)"});
        EXPECT_TRUE(master.load());
    }
};

TEST_F(GameLogicTest, ParametersFollowCurveAwakeningBonusAndAccessory)
{
    // Level 5 is a quarter of the full 10 + 2 * 5 = 20 levels. HP gives 5 + 20 / 4 = 10, a
    // percentage because is_hp_rate is 1. Attack gives 10 + 31 / 4 = 17.75, cut to a flat 17.
    AccessoryData charm{.user_accessory_id = 9, .m_accessory_id = 1, .accessory_level = 5};  // HP +10 %, attack +17
    GameLogic::calcAccessoryData(&charm);
    account->setAccessoryData({charm});

    // Level 6 lies half-way between the curve rows 1 and 11, so HP is 1000 + 1001 * 25 % = 1250
    // and attack 100 + 200 * 40 % = 180. Level 40 is past the last row and keeps that row's 50 %
    // and 80 %. In phase 1 the 50 % bonus applies before the flat one: 1250 * 1.5 + 4 = 1879, and
    // luck is 10 + 2 + 5 = 17.
    const struct {
        UnitData unit;
        int32_t hp, attack, luck;
    } cases[] = {
        {{.m_unit_id = 1, .unit_level = 1}, 1000, 100, 10},
        {{.m_unit_id = 1, .unit_level = 6}, 1250, 180, 10},
        {{.m_unit_id = 1, .unit_level = 40}, 1500, 260, 10},
        {{.m_unit_id = 2, .unit_level = 100}, 2001, 300, 10},  // no curve
        {{.m_unit_id = 1, .unit_level = 6, .hp_bonus = 4, .luck_bonus_via_piece = 2, .phase = 1}, 1879, 270, 17},
        {{.m_unit_id = 1, .unit_level = 1, .hp_bonus = 234, .equipment_item = {-1, 9, 77}}, 1357, 117, 10},
    };
    // Copied by value, because calcUnitData writes the results into the unit and the table is
    // const. In the last row the accessory's 10 % counts the flat bonus too: 1000 + 234 = 1234,
    // plus 123. The slots holding -1 and 77 match no accessory of the account and add nothing.
    for (auto [unit, hp, attack, luck] : cases) {
        ASSERT_TRUE(GameLogic::calcUnitData(&unit, false, true));
        EXPECT_EQ(std::tuple(unit.hp, unit.attack, unit.luck), std::tuple(hp, attack, luck));
    }
    // The charm's restriction tells the two forms apart although they share a base id and an
    // attribute. The row above gave unit 1 the charm's bonus all the same, so calcUnitData does
    // not enforce the restriction.
    EXPECT_FALSE(GameLogic::isCanEquipAccessoryUnit(1, 9));
    EXPECT_TRUE(GameLogic::isCanEquipAccessoryUnit(2, 9));
}

TEST_F(GameLogicTest, ExperienceBuysLevelsUpToTheCap)
{
    // Held and gained experience are added, then each level's next_exp is paid: 40 + 1000 - 100 -
    // 200 = 740 after two levels. The cap at level 3 stops it there, so the 300 of level 3 is
    // never charged and the surplus is handed back, not dropped. Reaching a cost exactly, 40 + 60
    // = 100, is enough for the level.
    const struct {
        int32_t level, held, gained, levels, remainder;
    } cases[] = {{1, 40, 59, 0, 99}, {1, 40, 60, 1, 0}, {1, 40, 1000, 2, 740}, {3, 5, 1000, 0, 1005}};
    for (const auto& c : cases) {
        const UnitData unit{.m_unit_id = 1, .unit_level = c.level, .unit_exp = c.held};
        int32_t remainder = -1;
        EXPECT_EQ(GameLogic::getLevelupNumberOfTime(&unit, c.gained, &remainder), c.levels);
        EXPECT_EQ(remainder, c.remainder);
    }

    const UnitData unit{.m_unit_id = 1, .unit_level = 1, .unit_exp = 40};
    int32_t levels = 0, exp = 0;
    GameLogic::getUnitMaxLevelLeftNum(&unit, &levels, &exp);
    // Two levels remain to the cap, and they cost 100 + 200 less the 40 already held.
    EXPECT_EQ(std::pair(levels, exp), std::pair(2, 260));
}

TEST_F(GameLogicTest, AwakeningsAreCountedAcrossForms)
{
    // The three m_awaken rows form one chain, rarity 30 phase 0, rarity 30 phase 1, rarity 40
    // phase 0, so there are two steps. Evolving counts as a step: unit 2 has made both at phase 0,
    // and the next step for unit 1 in phase 1 is the row of rarity 40.
    account->setUnitData({{.m_unit_id = 1, .phase = 1}, {.m_unit_id = 2}});
    EXPECT_EQ(GameLogic::getUnitGenealogyMaxAwakeCount(1), 2);
    EXPECT_EQ(GameLogic::getUnitGenealogyCurrentAwakeCount(2), 2);
    EXPECT_EQ(GameLogic::getUnitNextAwakeInfo(1)->rarity, 40);
    EXPECT_FALSE(GameLogic::isCanUnitAwaken(2));
}

TEST_F(GameLogicTest, TeamLuckCountsTheHelperInItsSlotAndASuitableItem)
{
    GameLogic::addNewUnit(1);
    GameLogic::addNewUnit(2);
    account->setTeamData({{.team_no = 1, .unit_no = {1, 2}}});
    // Accessory 99 has no master row, so its id is cleared and its slot stays 0, while accessory 1
    // keeps the second slot.
    HelperUserData helper{.auid = 8, .m_unit_id = 1, .unit_level = 1, .m_accessory_id = {99, 1}, .luck = 390};
    GameLogic::calcHelperUnitData(&helper, 3);
    EXPECT_THAT(helper.unit.equipment_item, testing::ElementsAre(0, 30001, 0, 0, 0));
    EXPECT_EQ(helper.m_accessory_id[0], 0);
    account->setSelectHelperUser(0, &helper, 1);

    const ItemDataDetailUnka forWater{.elem_bit = 1, .luck_add = 7}, forWind{.elem_bit = 2, .luck_add = 7};
    int32_t bonus = 0;
    // Both team units have luck 10 and attribute 1. The item for elem_bit 2 does not suit them and
    // adds nothing, hence 20.
    EXPECT_EQ(GameLogic::calcTotalLuckFromTeamNo(1, false, &forWind, false, &bonus), 20);
    // The suitable item gives 7 to each of the two team units, and the helper's 390 counts without
    // it: 20 + 14 + 390 = 424. The bonus reported apart is the 14 already contained in that total.
    EXPECT_EQ(GameLogic::calcTotalLuckFromTeamNo(1, true, &forWater, false, &bonus), 424);
    EXPECT_EQ(bonus, 14);
}

/// Whatever an answer, a helper or a snapshot says, a character's figures stay within their ranges and add up.
TEST_F(GameLogicTest, ExtremeFiguresFromOutsideStayInTheirRanges)
{
    const auto expectInRange = [](const UnitData& unit, const std::string& from) {
        for (const int32_t value : {unit.hp, unit.attack, unit.heal, unit.luck, unit.baseHp, unit.baseLuck})
            EXPECT_THAT(value, testing::AllOf(testing::Ge(0), testing::Le(bounds::PARAMETER_MAX))) << from;
        EXPECT_THAT(unit.unit_level, testing::AllOf(testing::Ge(0), testing::Le(bounds::LEVEL_MAX))) << from;
        // A sum that wrapped round would show up here as a negative total.
        EXPECT_GE(unit.getTotalPower(), 0) << from;
    };

    AccessoryData charm{.user_accessory_id = 9, .m_accessory_id = 1, .accessory_level = INT32_MAX};
    GameLogic::calcAccessoryData(&charm);
    account->setAccessoryData({charm});
    const ItemDataDetailUnka potion{.elem_bit = 1, .hp_per = INT32_MAX, .luck_add = INT32_MAX};
    // The rows pair opposite extremes, so that a bonus meets a base or level pushed the other way
    // and both ends of each range are reached. They pass through JSON text because the reader is
    // part of what is tested: it already turns a piece_num of -3 into 0.
    const struct {
        int64_t level, hpBonus, powerBonus, luckBonus, phase;
    } rows[] = {{INT32_MIN, INT32_MAX, 0, INT32_MAX, 1}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}};
    for (const auto& row : rows) {
        UnitData unit;
        const std::string text = fmt::format(
            R"({{"m_unit_id":1,"unit_exp":-1,"unit_level":{},"equipment_item_1":9,"equipment_item_2":0,)"
            R"("equipment_item_3":0,"equipment_item_4":0,"equipment_item_5":0,"is_protected":0,"combined_num":0,)"
            R"("phase":{},"piece_num":-3,"power_bonus":{},"hp_bonus":{},"heal_bonus":0,"luck_bonus":{},)"
            R"("luck_bonus_via_piece":2147483647,"get_unixtime":0,"is_max_awake":0,"is_max_luck":0,"is_max_lv":0}})",
            row.level, row.phase, row.powerBonus, row.hpBonus, row.luckBonus);
        ASSERT_TRUE(json::read(text, unit)) << text;
        EXPECT_EQ(unit.piece_num, 0);
        ASSERT_TRUE(GameLogic::calcUnitData(&unit, false, true));
        expectInRange(unit, text);
        // The item is added on top of figures that may already stand at their limit, so the range
        // has to hold again after this step.
        GameLogic::calcUnitDataAddUnkaParameter(&unit, &potion);
        expectInRange(unit, text);
    }

    UnitData unit{.m_unit_id = 1, .unit_level = 1, .luck_bonus = INT32_MAX};
    ASSERT_TRUE(GameLogic::calcUnitData(&unit, false, false));
    EXPECT_EQ(unit.luck, bounds::PARAMETER_MAX) << "a bonus that is too large counts as the largest";
    EXPECT_EQ(unit.luck_bonus, bounds::PARAMETER_MAX);

    HelperUserData helper{.m_unit_id = 1,
                          .unit_level = INT32_MIN,
                          .m_accessory_id = {1},
                          .accessory_level = {INT32_MAX},
                          .power = INT32_MAX,
                          .hp = INT32_MAX,
                          .heal = INT32_MIN,
                          .luck = INT32_MAX};
    GameLogic::calcHelperUnitData(&helper, 1);
    expectInRange(helper.unit, "helper");

    suspend::_UnitData saved;
    saved.mBID = 1;
    saved.mLevel = INT32_MIN;
    saved.mStatus.fill(INT32_MAX);
    UnitData restored;
    saved.toUnitData(restored);
    // Checked before and after the recalculation, since toUnitData alone must already yield values
    // in range.
    expectInRange(restored, "snapshot");
    ASSERT_TRUE(GameLogic::calcUnitData(&restored, false, false));
    expectInRange(restored, "snapshot");
}

TEST_F(GameLogicTest, AStagesTablesDecideItsModeAndCost)
{
    // Stage 1 is an ordinary stage, stage 2 a hi-rate one, and stage 3 the multiplayer counterpart
    // of stage 2. With every weekday flag set, the result does not depend on the day of the run.
    master.patch("stage", {R"("stage_id":1,"stamina":5)", R"("stage_id":2)", R"("stage_id":3)"})
        .write("m_hi_rate_stage_info",
               R"([{"id":1,"schedule_id":8,"stage_id":2,"m_item_id":3,"cost":2,"unlock_stage_id":0,"stage_type":0,
            "is_mon":1,"is_tue":1,"is_wed":1,"is_thu":1,"is_fir":1,"is_sat":1,"is_sun":1}])")
        .write("m_hi_rate_multi_stage_info", R"([{"id":1,"schedule_id":8,"stage_id":2,"multi_stage_id":3}])")
        .load();

    eGameMode mode{};
    int32_t id = 0;
    AssetObjectData cost;
    EXPECT_TRUE(GameLogic::getGameModeFromStageID(3, &mode, &id));
    // The id is the schedule_id 8, not the row's own id 1, and it is found from stage 3 by way of
    // its multiplayer row.
    EXPECT_EQ(std::pair(mode, id), std::pair(eGameMode::HiRate, 8));
    EXPECT_FALSE(GameLogic::getGameModeFromStageID(4, &mode, &id));
    EXPECT_EQ(GameLogic::multiStageID2StageID(3, 0), 2);
    EXPECT_TRUE(GameLogic::getStageCost(eGameMode::HiRate, 2, &cost));
    EXPECT_EQ(cost, (AssetObjectData{ServerObjectType_Item, 3, 2}));
    EXPECT_TRUE(GameLogic::getStageCost(eGameMode::Normal, 1, &cost));
    EXPECT_EQ(cost, (AssetObjectData{ServerObjectType_Stamina, 0, 5}));
    // The mode picks the table: stage 1 exists and costs stamina, but it has no hi-rate row, so no
    // cost is given.
    EXPECT_FALSE(GameLogic::getStageCost(eGameMode::HiRate, 1, &cost));
}

}  // namespace
