// The sample game's tables refer to each other by id; these tests follow the references.

#include "data/master/MasterTables.h"
#include "support/MasterData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Googletest builds a new fixture for each test, so each one works on its own loaded copy of the
// data.
class SampleGame : public testing::Test {
protected:
    // Turns the pointer that a lookup returns into a yes or no, choosing the lookup by the kind of
    // object. A unit and a piece share one lookup, because a piece is checked by the id of its
    // unit.
    bool exists(int32_t type, int32_t id)
    {
        switch (type) {
        case ServerObjectType_Unit:
        case ServerObjectType_Piece: return master->getUnitBase(id);
        case ServerObjectType_Accessory: return master->getAccessoryBase(id);
        case ServerObjectType_Item: return master->getItemBase(id);
        case ServerObjectType_Title: return master->getPlayerTitle(id);
        case ServerObjectType_JoinProof: return master->getJoinProofInfoFromID(id);
        case ServerObjectType_Jewel: return master->getItemUnitExpFromID(id);
        // The remaining kinds share one table keyed by type and id together, so an unknown type
        // counts as missing unless that table has a row for the pair.
        default: return master->getMiscellaneousAssetFromServerType(type, id);
        }
    }

    support::MasterData master;
    // Refers into what master holds, so it must stay declared after master: members are
    // initialised in the order of their declaration.
    const MasterTables& tables = master->tables();
};

TEST_F(SampleGame, EveryCharacterIsCompleteAndEvolvesIntoSomethingStronger)
{
    for (const UnitDataBase& unit : tables.units) {
        SCOPED_TRACE(unit.unit_id);
        EXPECT_TRUE(master->getUnitSpriteInfoFromUBID(unit.unit_id));
        EXPECT_TRUE(master->getVoiceInfoFromUBID(unit.unit_id));
        EXPECT_NE(unit.textData.title_name, "");
        // Units that are not displayed need only a sprite, a voice and a title; the checks below
        // are for the displayed ones.
        if (!unit.display_flg)
            continue;
        EXPECT_TRUE(master->getSkillLevelInfoFromLevel(unit.skill_id, 10, true));
        EXPECT_TRUE(master->getAbilityLevelInfoFromLevel(unit.ability_id, 10, true));
        EXPECT_TRUE(master->getUnitExperienceInfo(unit.exp_type, unit.getMaxLv()));
        // Asserted rather than expected, since the comparison at the end of the loop reads through
        // this pointer.
        ASSERT_TRUE(master->getUnitAwakenInfo(&unit, 2));
        // An evolution id of zero or less marks the last form of a line.
        if (unit.evolution_ubid <= 0)
            continue;
        const UnitDataBase* next = master->getUnitBase(unit.evolution_ubid);
        ASSERT_TRUE(next);
        // Its first step against the last of this form, whose bonus some lines carry over.
        ASSERT_TRUE(master->getUnitAwakenInfo(next, 0));
        // Both sides keep the factor of 100, so no division rounds the result. An attack of 100
        // with a bonus of 20 gives 12,000; a next form of 120 without a bonus only equals that and
        // fails, while 121 passes.
        EXPECT_GT(next->atk_base * (100 + master->getUnitAwakenInfo(next, 0)->status_bonus),
                  unit.atk_base * (100 + master->getUnitAwakenInfo(&unit, 2)->status_bonus));
    }
}

TEST_F(SampleGame, EveryStageOfTheMapCanBeReachedAndFought)
{
    // Walks the map breadth first from stage 101. The list grows while it is read, hence the
    // index: an iterator would be lost when the vector reallocates. The reference to the stage
    // stays good because it refers to the row, not to the slot in the vector.
    std::vector<const StageInfo*> reached{master->getStageInfoFromStageID(101)};
    for (size_t index = 0; index < reached.size(); ++index) {
        const StageInfo& stage = *reached[index];
        SCOPED_TRACE(stage.stage_id);
        const auto bosses = master->getBossActionBase(stage.stage_id);
        EXPECT_FALSE(bosses.empty());
        // A stage needs as many drop groups as it has bosses.
        EXPECT_EQ(master->getStageDropGroupFromStageID(stage.stage_id).size(), bosses.size());
        for (const int32_t mission : {stage.m_mission_id1, stage.m_mission_id2, stage.m_mission_id3})
            EXPECT_TRUE(master->getStageMissionInfoFromMissionID(mission));
        for (const int32_t reward : {stage.star1_bonus, stage.star2_bonus, stage.star3_bonus, stage.complete_bonus})
            EXPECT_TRUE(master->getMissionRewardInfoFromRewardID(reward));
        // Nothing filters out repeats here, so a stage opened by two others enters the list twice
        // and the count below reports it.
        std::ranges::copy(master->getOpenStageInfoListFromClearStageID(stage.stage_id), std::back_inserter(reached));
    }
    for (const int32_t area : {1, 2, 3}) {
        // Compares addresses, not ids. A count of 0 is a stage that no chain of clears opens, and
        // 2 is one opened twice.
        for (const StageInfo* stage : master->getStageInfoListFromAreaIDAndDifficulty(area, 0))
            EXPECT_EQ(std::ranges::count(reached, stage), 1) << stage->stage_id;
    }
    for (const BossActionBase& boss : tables.bosses)
        EXPECT_TRUE(master->getUnitBase(boss.ub_id)) << boss.boss_action_base_id;
}

TEST_F(SampleGame, EverythingThatIsGivenExistsAndEveryMaterialCanBeFound)
{
    for (const auto& [group, drops] : tables.drops) {
        for (const StageDropInfo& drop : drops)
            EXPECT_TRUE(exists(drop.drop_type, drop.param00)) << "drop group " << group;
    }
    for (const MissionRewardInfo& reward : tables.missionRewards)
        EXPECT_TRUE(exists(reward.object_type, reward.object_id)) << "reward " << reward.id;
    for (const LoginBonusReward& reward : tables.loginBonusRewards)
        EXPECT_TRUE(exists(reward.type, reward.value)) << "login bonus " << reward.id;
    // A material that upgrades an accessory must drop in at least one stage, or the player could
    // never collect it.
    for (const AccessoryCostNum& material : tables.accessoryMaterials)
        EXPECT_FALSE(master->getStageListFromDropItemID(material.item_id).empty()) << "item " << material.item_id;
}

TEST_F(SampleGame, DancersOfEveryKindAndThreeAreasOfTenStages)
{
    std::set<int32_t> attributes, rarities, roles;
    int32_t dancers = 0;
    for (const UnitDataBase& unit : tables.units) {
        if (!unit.display_flg)
            continue;
        ++dancers;
        attributes.insert(unit.attribute);
        rarities.insert(unit.rarity);
        // The unit type is a set of bits, so one dancer may fill several roles and is tested
        // against each.
        for (const int32_t role : {UnitDataBase::Leader, UnitDataBase::Ace, UnitDataBase::Support}) {
            if (unit.unit_type & role)
                roles.insert(role);
        }
        EXPECT_TRUE(master->getSkillBase(unit.skill_id)) << unit.unit_id;
        EXPECT_TRUE(master->getAbilityBase(unit.ability_id)) << unit.unit_id;
    }
    // The number of dancers is a lower bound and may grow, whereas the attributes and rarities
    // must match their sets exactly: a new value fails as surely as a lost one.
    EXPECT_GE(dancers, 24);
    EXPECT_EQ(attributes, (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(rarities, (std::set<int32_t>{10, 20, 30, 40, 50}));
    EXPECT_EQ(roles.size(), 3U);
    EXPECT_FALSE(tables.items.empty());
    EXPECT_FALSE(tables.accessories.empty());

    std::map<int32_t, int32_t> stagesOfArea;
    for (const StageInfo& stage : tables.stages) {
        if (stage.stage_id < 9000)  // the events' stages are off the map, and the hard ones come 10000 later
            ++stagesOfArea[stage.area_id];
    }
    // Comparing whole maps also rejects a fourth area, not just a wrong number of stages in the
    // first three.
    EXPECT_EQ(stagesOfArea, (std::map<int32_t, int32_t>{{1, 10}, {2, 10}, {3, 10}}));
}

TEST_F(SampleGame, TheOpeningBattleLendsABandOfThreeColoursThatNobodyCanOwn)
{
    const std::set<int32_t> lent{106, 81, 50};  // the ids that the opening battle's rules ask for
    std::set<int32_t> attributes;
    for (const int32_t id : lent) {
        SCOPED_TRACE(id);
        const UnitDataBase* unit = master->getUnitBase(id);
        ASSERT_TRUE(unit);
        // The lent unit is a separate hidden row that points to the displayed dancer it is based
        // on.
        const UnitDataBase* dancer = master->getUnitBase(unit->base_m_unit_id);
        ASSERT_TRUE(dancer);
        EXPECT_TRUE(dancer->display_flg);
        EXPECT_FALSE(unit->display_flg);
        EXPECT_EQ(unit->tips, 0);
        EXPECT_GT(unit->hp_base, 0);
        EXPECT_GT(unit->atk_base, 0);
        EXPECT_TRUE(master->getSkillBase(unit->skill_id));
        EXPECT_NE(unit->textData.text_stg_start_a, "");
        attributes.insert(unit->attribute);
    }
    // Three units with three different attributes: if two shared one, the set would hold only 2.
    EXPECT_EQ(attributes.size(), 3U);
    for (const BossActionBase& boss : tables.bosses)
        EXPECT_FALSE(lent.contains(boss.ub_id)) << boss.boss_action_base_id;
}

}  // namespace
