/*
 * Checks the battle's records on their own, with no stage running: units, teams, data sets, buffs,
 * burst counts and damage parts. The unit tests link a few records by pointer, while the buff
 * tests write small skill tables, load them and turn a use of a skill into a buff. Many cases pin
 * the edges: where a fraction is cut, what a unit without records answers, at which value a charge
 * or a count is held, and whether a call that removes nothing reports a change.
 */
#include "battle/engine/records/ActionQueueData.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "support/MasterData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

namespace {

/// A unit of the player's with its own records, as a data set keeps them.
struct OwnUnit {
    // The unit points at the record and the record at the base, all within this object, so a copy
    // would still point into the object it was made from.
    explicit OwnUnit(int32_t skillCost = 10, bool withSkill = true)
    {
        base.unit_id = 7;
        base.base_m_unit_id = 3;
        base.rarity = 45;
        base.attribute = 2;
        base.voice_id = 70;
        record.unitBase = &base;
        record.hp = 1000;
        record.attack = 200;
        record.heal = 50;
        record.luck = 30;
        record.skillCost = skillCost;
        unit.unitData = &record;
        // Without a skill the record still carries its cost, so a test can tell that the gauge
        // depends on the skill and not on the cost.
        unit.skill = withSkill ? &skill : nullptr;
    }

    UnitDataBase base;
    SkillDataBase skill;
    UnitData record;
    // Declared last and so destroyed first, before the records that it points at.
    StageUnitData unit;
};

TEST(BattleUnit, ReadsItsRecordsWithTheBonusesOnTop)
{
    OwnUnit own;
    // Bonuses are added to the record's values and the sum keeps its fraction: 1000 + 100.5 =
    // 1100.5.
    own.unit.bonus = {.hp = 100.5, .attack = 20, .heal = 5, .luck = 1};
    EXPECT_DOUBLE_EQ(own.unit.getHP(), 1100.5);
    EXPECT_DOUBLE_EQ(own.unit.getAttack(), 220);
    EXPECT_DOUBLE_EQ(own.unit.getHeal(), 55);
    EXPECT_DOUBLE_EQ(own.unit.getLuck(), 31);
    EXPECT_DOUBLE_EQ(own.unit.getRarity(), 4);  // 45 stars-times-ten is four whole stars
    EXPECT_EQ(own.unit.getAttribute(), 2);
    EXPECT_EQ(own.unit.getUBID(), 7);
    EXPECT_EQ(own.unit.getOriginalUBID(), 3);
    EXPECT_EQ(own.unit.getVoiceID(), 70);

    // A unit without records counts from zero, so a bonus still shows, while its skill level and
    // the highest level are both 1.
    StageUnitData bare;
    bare.bonus.hp = 40;
    EXPECT_DOUBLE_EQ(bare.getHP(), 40);
    EXPECT_DOUBLE_EQ(bare.getRarity(), 0);
    EXPECT_EQ(bare.getOriginalUBID(), 0);
    EXPECT_EQ(bare.getSkillLevel(), 1);
    EXPECT_EQ(bare.getSkillLevelMax(), 1);
}

TEST(BattleUnit, TheSkillGaugeIsAtLeastOnePointWhenThereIsASkill)
{
    struct Case {
        int32_t cost;
        double bonus;
        bool withSkill;
        double max;
    };
    // The gauge is cost plus bonus, cut to a whole number and held at 1 or more: 10 - 2.5 = 7.5
    // gives 7, and 3 - 5 = -2 gives 1. Without a skill it is 0, whatever the cost.
    for (const Case& c : {Case{10, 0, true, 10}, Case{10, -2.5, true, 7}, Case{3, -5, true, 1}, Case{0, 0, true, 1},
                          Case{10, 0, false, 0}}) {
        OwnUnit own(c.cost, c.withSkill);
        own.unit.bonus.skillPointMax = c.bonus;
        EXPECT_DOUBLE_EQ(own.unit.getSkillPointMax(), c.max) << c.cost << " " << c.bonus;
    }
    // A gauge of size 0 has a rate of 1, yet it is not full. To learn whether a skill is ready,
    // ask isSkillPointFull and not the rate.
    OwnUnit skilless(10, false);
    EXPECT_DOUBLE_EQ(skilless.unit.getSkillPointRate(), 1);
    EXPECT_FALSE(skilless.unit.isSkillPointFull());

    OwnUnit own(8);
    own.unit.skillPoint = 6;
    EXPECT_DOUBLE_EQ(own.unit.getSkillPointRate(), 0.75);
    // 12 of 8 points would be 1.5; the rate is held at 1, although the points themselves may
    // exceed the gauge.
    own.unit.skillPoint = 12;
    EXPECT_DOUBLE_EQ(own.unit.getSkillPointRate(), 1);
    EXPECT_TRUE(own.unit.isSkillPointFull());
}

TEST(BattleUnit, AReservedSkillEmptiesTheGaugeAndStartsItsCoolTime)
{
    OwnUnit own;
    own.unit.skillPoint = 10;
    // A full gauge is not enough: without a reservation nothing is executed. A second reservation
    // is refused while the first one stands.
    EXPECT_FALSE(own.unit.executeSkillReservation(5));
    EXPECT_TRUE(own.unit.setSkillReservation());
    EXPECT_FALSE(own.unit.setSkillReservation());
    EXPECT_TRUE(own.unit.executeSkillReservation(5));
    EXPECT_FALSE(own.unit.isSkillReserved());
    EXPECT_DOUBLE_EQ(own.unit.skillPoint, 0);
    EXPECT_DOUBLE_EQ(own.unit.coolTimeTotal, 5);

    // 5 - 2 leaves 3, and a further 4 stops at 0 instead of going below.
    own.unit.updateCoolTime(2);
    EXPECT_DOUBLE_EQ(own.unit.coolTime, 3);
    own.unit.updateCoolTime(4);
    EXPECT_DOUBLE_EQ(own.unit.coolTime, 0);

    own.unit.skillPoint = 10;
    own.unit.coolTime = own.unit.coolTimeTotal = 2;
    // Cancelling needs a reservation as well. When there is one, the gauge is emptied and both
    // cool times are cleared, though the skill was not used.
    EXPECT_FALSE(own.unit.cancelSkillReservation());
    own.unit.setSkillReservation();
    EXPECT_TRUE(own.unit.cancelSkillReservation());
    EXPECT_DOUBLE_EQ(own.unit.skillPoint, 0);
    // Cool time does not go below 0, so a sum of 0 shows that both values are 0.
    EXPECT_DOUBLE_EQ(own.unit.coolTime + own.unit.coolTimeTotal, 0);
}

TEST(BattleUnit, HelpersAreKnownByTheirOwnerOrAsStandIns)
{
    StageUnitData unit;
    EXPECT_FALSE(unit.isHelperUnit());
    unit.helper.isFriend = true;
    EXPECT_FALSE(unit.isFriendUnit());  // a friend flag counts only on a helper
    unit.helper.isGhost = 1;
    EXPECT_TRUE(unit.isHelperUnit());
    EXPECT_TRUE(unit.isDummyUnit());
    EXPECT_TRUE(unit.isFriendUnit());
    unit.helper = {.auid = 9};
    EXPECT_TRUE(unit.isHelperUnit());
    EXPECT_FALSE(unit.isDummyUnit());
}

TEST(BattleTeam, SumsItsUnitsAndCutsTheirHitPointsOneByOne)
{
    StageUserDataSet set;
    StageTeamData& team = *set.allocTeamData();
    for (int32_t position : {0, 1}) {
        StageUnitData* unit = set.allocStageUnitData(position);
        // These units have no records, so the totals below come from the bonuses alone.
        unit->bonus = {.hp = 10.7, .heal = 2.5, .luck = 1.25};
        team.units.push_back(unit);
    }
    EXPECT_EQ(team.getTotalHP(), 20);  // 10.7 is cut to 10, then 10 + 10.7 to 20
    EXPECT_DOUBLE_EQ(team.getTotalHeal(), 5);
    // 1.25 + 1.25 = 2.5 is cut to 2.
    EXPECT_EQ(set.getTotalLuck(), 2);
    EXPECT_EQ(team.getUnitFromPosition(1), set.getUnitData(1));
    // A free position and a negative one both answer null. Position 4 cannot be allocated at all,
    // so a caller has to check the pointer.
    EXPECT_EQ(team.getUnitFromPosition(2), nullptr);
    EXPECT_EQ(team.getUnitFromPosition(-1), nullptr);
    EXPECT_EQ(set.allocStageUnitData(4), nullptr);

    // A team without maximum hit points is at 0 percent, with no division by zero. 2 of 3 is 66.7
    // percent, which is cut and not rounded.
    team.maxHp = 0;
    EXPECT_EQ(team.getHPPercent(), 0);
    team.maxHp = 3;
    team.hp = 2;
    EXPECT_EQ(team.getHPPercent(), 66);
    EXPECT_EQ(team.getDefenceAttribute(), -1);
    EXPECT_EQ(StageUserDataSet().getTeamSetNo(), 1);
}

TEST(BattleTeam, ALongNameEndsInAnEllipsis)
{
    StageTeamData team;
    struct Case {
        const char* name;
        int32_t length;
        const char* shown;
    };
    // The length counts characters and not bytes, and the ellipsis takes one of them: seven
    // letters at length 5 become four and the ellipsis, while a name of exactly 5 stays whole. The
    // Japanese name has six characters of three bytes each in UTF-8 and keeps three.
    for (const Case& c : {Case{"Mikasan", 5, "Mika…"}, Case{"Mikas", 5, "Mikas"}, Case{"ミカさんです", 4, "ミカさ…"},
                          Case{"", 3, ""}}) {
        team.userName = c.name;
        EXPECT_EQ(team.getOmitUserName(c.length), c.shown);
    }
}

TEST(BattleTeam, TheEnemysUnitIsABossOfFireUntilItIsSetUp)
{
    StageEnemyDataSet set;
    StageTeamData* team = set.allocTeamData();
    auto* boss = dynamic_cast<StageBossUnitData*>(set.allocStageUnitData(0));
    // The test cannot go on without this pointer, hence an assertion that ends it.
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(dynamic_cast<StageBossTeamData*>(team), nullptr);
    EXPECT_EQ(boss->getAttribute(), 3);
    // The boss is allocated but not yet in the team's list, and a team with no units has no
    // defence attribute. Once listed, the boss supplies both that attribute and the total hit
    // points.
    EXPECT_EQ(team->getDefenceAttribute(), -1);
    team->units.push_back(boss);
    boss->attribute = 1;
    boss->hp = 5000;
    EXPECT_EQ(team->getDefenceAttribute(), 1);
    EXPECT_EQ(team->getTotalHP(), 5000);
}

TEST(BattleDataSet, TheContributionCarriesItsRate)
{
    StageUserDataSet set;
    set.contributionBase = 150;
    set.contributionRate = 20;
    // The rate is a percentage on top of the base: 150 * 1.2 = 180.
    EXPECT_EQ(set.getContribution(), 180);
    set.contributionBase = 7;
    set.contributionRate = 50;
    EXPECT_EQ(set.getContribution(), 10);  // 10.5 cut
}

/// Skills of the sample's shape, with charges and a barrier.
class BattleBuffs : public testing::Test {
protected:
    BattleBuffs()
    {
        // Skills 1 and 2 share charge 5 and pull it by +2 and -3; skill 3 belongs to charge 6.
        // Skill 4 is a barrier with an overlay, and skill 5 acts on the field. The expected values
        // in the tests below depend on these numbers.
        master
            .patch("skill", {R"("skill_id": 1, "ef_type": 10026, "charge_id": 5, "charge_lv_id": 5, "skill_lv_id": 1)",
                             R"("skill_id": 2, "ef_type": 10026, "charge_id": 5, "charge_lv_id": 5, "skill_lv_id": 2)",
                             R"("skill_id": 3, "ef_type": 10026, "charge_id": 6, "charge_lv_id": 5, "skill_lv_id": 3)",
                             R"("skill_id": 4, "ef_type": 10036, "skill_lv_id": 4, "overlay_id": 8)",
                             R"("skill_id": 5, "ef_type": 10002, "skill_lv_id": 4)"})
            .patch("skill_level", {R"("skill_lv_id": 1, "skill_lv": 1, "ef_value": 2, "ef_time": 3)",
                                   R"("skill_lv_id": 2, "skill_lv": 1, "ef_value": -3, "ef_time": 4)",
                                   R"("skill_lv_id": 3, "skill_lv": 1, "ef_value": 1, "ef_time": 4)",
                                   R"("skill_lv_id": 4, "skill_lv": 1, "ef_value": 500, "ef_time": 9)"});
        // Charge levels run from -3 to 3. The first value is ten times the level and the multi
        // value five times, so a result shows which of the two was read: level 3 gives 30 or 15.
        std::vector<std::string> levels;
        for (int32_t level = -3; level <= 3; ++level)
            levels.push_back(fmt::format(R"({{"charge_lv_id": 5, "lv": {}, "ef_value": {}, "ef_value_multi": {}}})",
                                         level, level * 10, level * 5));
        master.write("skill_charge_lv", fmt::format("[{}]", fmt::join(levels, ",")));
        // The tables are loaded after both kinds of change. An EXPECT is used because googletest's
        // fatal assertions cannot stand in a constructor.
        EXPECT_TRUE(master.load());
    }

    StageSkillBuffData* buffOf(int32_t skillId)
    {
        auto* use = engine::make<StageSkillData>();
        // The null stands in the place of the unit that uses the skill, so these buffs have no
        // user.
        use->init(nullptr, master->getSkillBase(skillId), 1, false);
        return StageSkillBuffData::create(use, false);
    }

    StageSkillData* useOf(int32_t skillId)
    {
        auto* use = engine::make<StageSkillData>();
        use->init(nullptr, master->getSkillBase(skillId), 1, false);
        return use;
    }

    support::MasterData master;
};

TEST_F(BattleBuffs, AChargeThatFlipsTheSignTakesTheChargingSkill)
{
    engine::Ref<StageSkillBuffData> buff = buffOf(1);
    EXPECT_EQ(buff->chargeValue, 2);
    EXPECT_DOUBLE_EQ(buff->getEffectValue(), 20);
    EXPECT_TRUE(buff->isNew);
    // The flag and the elapsed values are moved away from their starting state, so that the
    // restart below can be seen.
    buff->isNew = false;
    buff->elapsedSeconds = 1.5f;
    buff->elapsedTurns = 2;

    // 2 - 3 = -1 changes the sign, so the buff goes over to skill 2 with its duration of 4 and
    // starts afresh. The call answers the charge of the skill that was added, -3, and not the new
    // total.
    EXPECT_EQ(buff->chargeBuffSkill(useOf(2), false), -3);
    EXPECT_EQ(buff->chargeValue, -1);
    EXPECT_EQ(buff->getSkillBase()->skill_id, 2);
    EXPECT_DOUBLE_EQ(buff->getEffectValue(), -10);
    EXPECT_DOUBLE_EQ(buff->getSkillDuration(), 4);
    EXPECT_FLOAT_EQ(buff->elapsedSeconds, 0);
    EXPECT_EQ(buff->elapsedTurns, 0);
    EXPECT_TRUE(buff->isNew);

    engine::Ref<StageSkillBuffData> stacked = buffOf(1);
    // 2 + 2 is held at 3, but the answer is still the full charge of 2. Then 3 - 3 = 0, which is
    // no change of sign, so skill 1 stays.
    EXPECT_EQ(stacked->chargeBuffSkill(useOf(1), false), 2);
    EXPECT_EQ(stacked->chargeValue, 3);  // 4 is beyond the charge table, whose top holds
    EXPECT_EQ(stacked->chargeBuffSkill(useOf(2), false), -3);
    EXPECT_EQ(stacked->chargeValue, 0);
    EXPECT_EQ(stacked->getSkillBase()->skill_id, 1);
}

TEST_F(BattleBuffs, AChargeGoingToZeroKeepsItsSkill)
{
    engine::Ref<StageSkillBuffData> buff = buffOf(1);
    engine::Ref<StageSkillData> down = useOf(2);
    buff->chargeBuffSkill(useOf(3), false);  // another charge: nothing
    EXPECT_EQ(buff->chargeValue, 2);
    // A skill of another charge answers 0 and leaves the elapsed turns alone, so it does not
    // restart the buff either.
    buff->elapsedTurns = 1;
    EXPECT_EQ(buff->chargeBuffSkill(useOf(3), false), 0);
    EXPECT_EQ(buff->elapsedTurns, 1);
    // Set by hand so that a charge of -3 lands exactly on zero.
    buff->chargeValue = 3;
    buff->chargeBuffSkill(down, false);
    EXPECT_EQ(buff->chargeValue, 0);
    EXPECT_EQ(buff->getSkillBase()->skill_id, 1);
    EXPECT_DOUBLE_EQ(buff->getEffectValue(), 0);
    // At level 0 both columns hold 0, so the effect vanishes whichever is read.
    buff->updateEffectValue(true);
    EXPECT_DOUBLE_EQ(buff->getEffectValue(), 0);
    buff->chargeValue = 9;  // beyond the table: held at its top
    buff->updateEffectValue(true);
    EXPECT_EQ(buff->chargeValue, 3);
    // The argument true picks the multi value, 3 * 5 = 15, where the other column would give 30.
    EXPECT_DOUBLE_EQ(buff->getEffectValue(), 15);
}

TEST_F(BattleBuffs, ABarrierReportsWhatIsLeftOfIt)
{
    engine::Ref<StageSkillBuffData> barrier = buffOf(4);
    EXPECT_FALSE(barrier->isChargeSkill());
    EXPECT_DOUBLE_EQ(barrier->getSkillValue(), 500);
    // What is left is the skill's value less the amount used: 500 - 120 = 380.
    barrier->barrierUsed = 120;
    EXPECT_DOUBLE_EQ(barrier->getSkillValue(), 380);
    // Restoring replaces the used amount and does not add to it: 500 - 60 = 440, not 500 - 180.
    barrier->restoreTime(2.5f, 1, 60);
    EXPECT_FLOAT_EQ(barrier->savedElapsedSeconds, 2.5f);
    EXPECT_EQ(barrier->savedBarrierUsed, 60);
    EXPECT_DOUBLE_EQ(barrier->getSkillValue(), 440);
    EXPECT_FALSE(barrier->isFieldSkill());
    EXPECT_TRUE(buffOf(5)->isFieldSkill());
}

TEST_F(BattleBuffs, RemovingABuffTakesItOffTheTeamAndEveryUnit)
{
    StageUserDataSet set;
    StageTeamData& team = *set.allocTeamData();
    for (int32_t position : {0, 1})
        team.units.push_back(set.allocStageUnitData(position));
    // The references keep the buffs alive while the lists drop them. The team and the first unit
    // share all three, and the second unit has just the charged one.
    engine::Ref<StageSkillBuffData> charged = buffOf(1), barrier = buffOf(4), colours = buffOf(5);
    for (StageSkillBuffData* buff : {charged.get(), barrier.get(), colours.get()}) {
        team.buffs.emplace_back(buff);
        team.units[0]->buffs.emplace_back(buff);
    }
    team.units[1]->buffs.emplace_back(charged);

    // Ids of 0 and below match nothing. Skills 4 and 5 carry no charge id, and a call with 0 must
    // not sweep them away; the changed flag stays untouched as well.
    EXPECT_FALSE(team.removeBuffFromChargeID(0));
    EXPECT_FALSE(team.removeBuffFromOverlayID(-1));
    EXPECT_FALSE(team.buffsChanged);
    // One call on the team also clears the units' lists and sets their flags, so 3 - 1 = 2 buffs
    // remain.
    EXPECT_TRUE(team.removeBuffFromChargeID(5));
    EXPECT_TRUE(team.buffsChanged);
    EXPECT_TRUE(team.units[1]->buffsChanged);
    EXPECT_TRUE(team.units[1]->buffs.empty());
    EXPECT_EQ(team.buffs.size(), 2u);

    EXPECT_FALSE(team.removeBuffFromCategories(eSkillCategory::Bomb, eSkillCategory::Evasion, eSkillCategory::Seal));
    EXPECT_TRUE(team.removeBuffFromOverlayID(8));
    EXPECT_EQ(team.units[0]->buffs.size(), 1u);
    // One matching category is enough: the barrier is already gone, but skill 5 counts as a change
    // of colour. That was the last buff, so removing all of them then reports no change.
    EXPECT_TRUE(
        team.removeBuffFromCategories(eSkillCategory::ChangeColor, eSkillCategory::Barrier, eSkillCategory::Seal));
    EXPECT_FALSE(team.removeBuffAll());
}

TEST(BattleAction, CountsBurstsByColourUpToTheLimit)
{
    ActionQueueData action;
    action.inspirationBursts = {2, 1, 0, 4, 0, 3, 0};  // rainbow, blue, green, red, yellow, heart, poison
    action.noiseBursts = {5, 1};
    // With true, the rainbow bursts count towards a colour: 4 + 2 = 6. Rainbow itself is not
    // doubled, and None stays at 0 in spite of them.
    EXPECT_EQ(action.getBurstCount_Inspiration(eColorIndex::Red, true), 6);
    EXPECT_EQ(action.getBurstCount_Inspiration(eColorIndex::Red, false), 4);
    EXPECT_EQ(action.getBurstCount_Inspiration(eColorIndex::Rainbow, true), 2);
    EXPECT_EQ(action.getBurstCount_Inspiration(eColorIndex::None, true), 0);
    EXPECT_EQ(action.getBurstCount_Inspiration(), 10);
    EXPECT_EQ(action.getBurstCount_Noise(), 6);
    EXPECT_EQ(action.getBurstCount(), 16);

    action.inspirationBursts = {0, 700, 0, 0, 0, 0, 0};
    action.noiseBursts = {400, 0};
    // 700 + 400 = 1100 is held at 999. The chain count leaves the noises out and so stays at 700.
    EXPECT_EQ(action.getBurstCount(), 999);
    EXPECT_EQ(action.getChainCount(), 700);

    action.addComboCount(3);
    action.addComboCount(5);
    action.addComboCount(2);
    // The combo count is the sum, 3 + 5 + 2, while the other value is the largest single step,
    // whatever its place.
    EXPECT_EQ(action.getComboCount(), 10);
    EXPECT_EQ(action.getMaxComboIncrementCount(), 5);
}

TEST(BattleDamageWork, MovesItsPartsAsTheFormulasAsk)
{
    SDamageWork work{-50, -3, 120};
    // The first two parts are each raised to 0 when negative, and the third is left as it is.
    work.minusToZero();
    EXPECT_EQ(work, (SDamageWork{0, 0, 120}));
    work = {12.75, 4, 100};
    // The base moves into the fixed part and the sum is cut: 12.75 + 4 = 16.75 gives 16. The way
    // back, below, adds 10 + 4 and empties the fixed part.
    work.baseToFix();
    EXPECT_EQ(work, (SDamageWork{0, 16, 100}));
    work = {10, 4, 100};
    work.fixToBase();
    EXPECT_EQ(work, (SDamageWork{14, 0, 100}));
    // Rewinding discards what was there and starts again from the given value.
    work.rewind(30);
    EXPECT_EQ(work, SDamageWork::of(30));
    EXPECT_EQ((SDamageWork{1, 2, 3} + SDamageWork{10, 20, 30}), (SDamageWork{11, 22, 33}));
    // A difference may go below zero; nothing is clamped until minusToZero is called.
    EXPECT_EQ((SDamageWork{1, 2, 3} - SDamageWork{10, 20, 30}), (SDamageWork{-9, -18, -27}));
    work.clear();
    EXPECT_EQ(work, (SDamageWork{0, 0, 0}));
}

}  // namespace
