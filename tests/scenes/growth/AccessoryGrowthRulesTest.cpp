/*
 * Checks the rules of accessory growth through static functions of the accessory layer, without
 * opening its scene. Each test writes owned accessories into the shared account data and then asks
 * for gains, previews, costs, candidates or filtered lists. The master tables supply the caps and
 * prices, so several expectations are computed from them. The account must be filled before a rule
 * is asked, because the calls pass only ids and filters.
 */
#include "screens/accessory/AccessoryLayer.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "support/GameTest.h"

namespace {

// Kinds of the sample tables: a one-star fan (one evolution), a four-star fox mask (ability, cost group 6) and a
// five-star pair of drumsticks (three evolutions, a level cap of 5 and 5 more for each).
constexpr int32_t FAN = 1, MASK = 9, DRUMSTICKS = 12;

class AccessoryGrowthRules : public support::GameTest {
protected:
    // Takes the list by value so that it can fill in gaps and then move it into the account. An
    // accessory without a level cap gets the base cap of its kind; a cap given by the test is
    // kept. The kind must exist in the master tables, since the lookup is dereferenced unchecked.
    void own(std::vector<AccessoryData> accessories)
    {
        for (AccessoryData& accessory : accessories) {
            if (!accessory.max_level)
                accessory.max_level = ConstData::getInstance()->getAccessoryBase(accessory.m_accessory_id)->max_level;
        }
        AccountData::getInstance()->setAccessoryData(std::move(accessories));
    }

    // Makes a single unit the account's whole roster, with the accessory in its third slot, so an
    // earlier call's unit does not remain.
    void wear(int32_t accessoryId)
    {
        UnitData unit;
        unit.m_unit_id = 500;
        unit.equipment_item[2] = accessoryId;
        AccountData::getInstance()->getUnits() = {unit};
    }

    const AccessoryDataBase& kind(int32_t masterId) { return *ConstData::getInstance()->getAccessoryBase(masterId); }
};

TEST_F(AccessoryGrowthRules, EvolutionGainsAreCappedAndThePreviewRaisesTheCapAndKeepsTheHighestLevel)
{
    own({{.user_accessory_id = 1, .m_accessory_id = DRUMSTICKS, .accessory_level = 1, .evolve_num = 2},
         {.user_accessory_id = 2, .m_accessory_id = DRUMSTICKS, .accessory_level = 4, .evolve_num = 1},
         {.user_accessory_id = 3, .m_accessory_id = DRUMSTICKS},
         {.user_accessory_id = 4, .m_accessory_id = DRUMSTICKS}});
    EXPECT_EQ(AccessoryLayer::countEvolutionGain({}), 0);
    // The first id is the accessory being evolved, so alone it gains nothing.
    EXPECT_EQ(AccessoryLayer::countEvolutionGain({1}), 0);
    // The material brings its own evolution and one more: 1 + 1 = 2. The two evolutions the target
    // already has do not reduce this gain.
    EXPECT_EQ(AccessoryLayer::countEvolutionGain({1, 2}), 2);
    EXPECT_EQ(AccessoryLayer::countEvolutionGain({3, 1, 2, 4}), 3);  // 3 + 2 + 1 and the cap of three

    // The target's 2 evolutions and the gain of 2 would make 4, which the preview holds at 3. The
    // level cap becomes 5 + 3 * 5 = 20, and the level is the higher of 1 and 4.
    const auto [before, after] = AccessoryLayer::simulateAccessoryEvolution({1, 2});
    EXPECT_EQ(before.evolve_num, 2);
    EXPECT_EQ(after.evolve_num, 3);
    EXPECT_EQ(after.max_level, kind(DRUMSTICKS).max_level + 3 * kind(DRUMSTICKS).evolve_level_step);
    EXPECT_EQ(after.accessory_level, 4);
    EXPECT_GT(after.attack, before.attack);
    // One material costs twice the base price, so the price does not simply follow the number of
    // materials. The cast makes the multiplication run in 64 bits.
    EXPECT_EQ(AccessoryLayer::getEvolutionCost(1, {2}), 2 * int64_t{kind(DRUMSTICKS).evolve_cost_base});
    EXPECT_EQ(AccessoryLayer::getEvolutionCost(1, {}), 0);
}

TEST_F(AccessoryGrowthRules, CandidatesAreTheBestFiveUnlockedOfTheKindUnwornFirstThenLessEvolvedThenLower)
{
    own({{.user_accessory_id = 1, .m_accessory_id = DRUMSTICKS},
         {.user_accessory_id = 2, .m_accessory_id = DRUMSTICKS, .accessory_level = 3},
         {.user_accessory_id = 3, .m_accessory_id = DRUMSTICKS, .evolve_num = 1},
         {.user_accessory_id = 4, .m_accessory_id = DRUMSTICKS},  // worn
         {.user_accessory_id = 5, .m_accessory_id = DRUMSTICKS, .is_locked = 1},
         {.user_accessory_id = 6, .m_accessory_id = FAN},
         {.user_accessory_id = 7, .m_accessory_id = DRUMSTICKS, .accessory_level = 1},
         {.user_accessory_id = 8, .m_accessory_id = DRUMSTICKS, .accessory_level = 2},
         {.user_accessory_id = 9, .m_accessory_id = DRUMSTICKS, .evolve_num = 2}});
    wear(4);
    // The target 1, the locked 5 and the fan 6 drop out, leaving six. Unevolved 7, 8 and 2 come
    // first by levels 1, 2 and 3, then 3 and 9 by evolutions. The worn 4 would lead by level, but
    // sorts last and falls past the limit of five.
    EXPECT_EQ(AccessoryLayer::collectEvolutionCandidates(1), (std::vector<int32_t>{7, 8, 2, 3, 9}));
    // With 3 as the target, 1 becomes a candidate and leads, being unevolved and of the lowest
    // level. The worn 4 is again the sixth.
    EXPECT_EQ(AccessoryLayer::collectEvolutionCandidates(3), (std::vector<int32_t>{1, 7, 8, 2, 9}));
    // The only fan has no other of its kind to use, and an id that is not owned gives an empty
    // list as well.
    EXPECT_TRUE(AccessoryLayer::collectEvolutionCandidates(6).empty());
    EXPECT_TRUE(AccessoryLayer::collectEvolutionCandidates(99).empty());
}

TEST_F(AccessoryGrowthRules, StrengtheningCostsTheNextLevelsChipsAndMaterialsAndThePreviewStopsAtTheCap)
{
    own({{.user_accessory_id = 1, .m_accessory_id = MASK},
         {.user_accessory_id = 2, .m_accessory_id = MASK, .accessory_level = 4, .max_level = 5},
         {.user_accessory_id = 3, .m_accessory_id = MASK, .accessory_level = 5, .max_level = 5}});
    const AccessoryLayer::StrengthenCost first = AccessoryLayer::getAccessoryStrengthenCost(1);
    ASSERT_TRUE(first.exists);
    EXPECT_EQ(first.money, 300);
    // Stops the test here if the count is wrong, because held.back() below needs a list that is
    // not empty.
    ASSERT_EQ(first.materials.size(), 2u);

    AccountData::getInstance()->setItemData({});
    EXPECT_FALSE(AccessoryLayer::canStrengthenWithHeldMaterials(1));
    std::vector<ItemData> held;
    // Holding exactly the needed amounts is enough; taking one from the last material then makes
    // the check fail.
    for (const auto& [item, needed] : first.materials)
        held.push_back({item, needed});
    AccountData::getInstance()->setItemData(held);
    EXPECT_TRUE(AccessoryLayer::canStrengthenWithHeldMaterials(1));
    held.back().num -= 1;
    AccountData::getInstance()->setItemData(held);
    EXPECT_FALSE(AccessoryLayer::canStrengthenWithHeldMaterials(1));
    EXPECT_FALSE(AccessoryLayer::canStrengthenWithHeldMaterials(99));

    // The preview adds one level up to the cap: 0 becomes 1, 4 becomes 5, and 5 of 5 stays 5.
    EXPECT_EQ(AccessoryLayer::simulateAccessoryStrengthen(1).second.accessory_level, 1);
    EXPECT_EQ(AccessoryLayer::simulateAccessoryStrengthen(2).second.accessory_level, 5);
    EXPECT_EQ(AccessoryLayer::simulateAccessoryStrengthen(3).second.accessory_level, 5);
}

TEST_F(AccessoryGrowthRules, ThePanelsFlagsNarrowTheListAndCountTheUnlockedOnesByKind)
{
    own({{.user_accessory_id = 1, .m_accessory_id = DRUMSTICKS},
         {.user_accessory_id = 2, .m_accessory_id = DRUMSTICKS, .accessory_level = 5},
         {.user_accessory_id = 3, .m_accessory_id = DRUMSTICKS, .evolve_num = 3},
         {.user_accessory_id = 4, .m_accessory_id = DRUMSTICKS, .is_locked = 1},
         {.user_accessory_id = 5, .m_accessory_id = FAN}});
    // Sorting by acquisition in ascending order makes the expected lists run in the order of the
    // ids.
    DialogStrainAndSort::Parameters all;
    all._category._type = DialogStrainAndSort::KEY_ACQUISITION;
    all._direction._type = DialogStrainAndSort::ORDER_ASCENDING;
    using Filter = AccessoryLayer::ListFilter;
    // Only 2 drops out, with level 5 at the cap of 5 that own() filled in. Accessory 3 is fully
    // evolved but not at its level cap, so it stays.
    EXPECT_EQ(AccessoryLayer::collectFilteredAccessoryIds(all, Filter{.excludeMaxLevel = true}),
              (std::vector<int32_t>{1, 3, 4, 5}));
    std::map<int32_t, int32_t> counts;
    EXPECT_EQ(AccessoryLayer::collectFilteredAccessoryIds(all, Filter{.excludeMaxEvolved = true, .counts = &counts}),
              (std::vector<int32_t>{1, 2, 4, 5}));
    // The locked 4 is listed but not counted, so the drumsticks count 1 and 2 and the fan adds one
    // of its kind.
    EXPECT_EQ(counts, (std::map<int32_t, int32_t>{{DRUMSTICKS, 2}, {FAN, 1}}));
    // The conditions add up: 1 is the given id, 4 is locked and 5 is of another kind, which leaves
    // 2 and 3.
    EXPECT_EQ(AccessoryLayer::collectFilteredAccessoryIds(all, Filter{.excludeGivenId = true,
                                                                      .givenId = 1,
                                                                      .onlyThisMaster = true,
                                                                      .masterId = DRUMSTICKS,
                                                                      .excludeLocked = true}),
              (std::vector<int32_t>{2, 3}));
}

}  // namespace
