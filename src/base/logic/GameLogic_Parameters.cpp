/*
 * Works out the hp, attack, heal and luck of units and accessories from master data and player
 * records, and the team figures built on them. calcUnitData comes first: it fills the base copies
 * of the four parameters, and accessory, item and event bonuses then take their percentages from
 * those copies. Units of helpers and friends take the same path, but their accessories are built
 * from plain ids and levels instead of being looked up in the account. Luck totals work on copies,
 * so temporary boosts never reach the stored units.
 */
#include "base/logic/GameLogic.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitRanges.h"
#include "data/account/records/ValueRanges.h"
#include "data/events/AdventEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"

namespace {

constexpr int32_t luckPerTreasure = 400;
// Spaces out the accessory ids generated for other players, so that different slot bases give
// different ids.
constexpr int32_t accessoryIdsPerPlayer = 10000;

/// How far, in per cent, a parameter has come from its base to its maximum.
double growthPercent(const UnitDataBase& base, int32_t level, int32_t UnitLevelInfo::*parameter)
{
    const UnitLevelInfo* lower = nullptr;
    const UnitLevelInfo* upper = nullptr;
    // If the lookup fails, growth is linear: level 1 gives 0 and level 100 gives 100.
    if (!ConstData::getInstance()->getUnitLevelInfoPtrFromLevel(base.unit_lv_id, level, &lower, &upper))
        return (level - 1) / 99.0 * 100.0;
    // With no second entry, or two of the same level, there is nothing to interpolate, and the
    // division below would be by zero.
    if (!upper || upper->lv == lower->lv)
        return lower->*parameter;
    // With entries of 20 at level 10 and 40 at level 20, level 15 has a share of 0.5 and gives 30
    // per cent.
    const double share = static_cast<double>(level - lower->lv) / (upper->lv - lower->lv);
    return lower->*parameter + share * (upper->*parameter - lower->*parameter);
}

// A base of 100 and a maximum of 300 at 25 per cent give 150. The cast makes the subtraction
// floating-point, so it cannot overflow an int32_t.
int32_t grown(int32_t base, int32_t max, double percent)
{
    return bounds::parameter(base + percent * (static_cast<double>(max) - base) / 100.0);
}

// The percentage is of the base, not of the current value, so successive bonuses add up instead of
// compounding: value 1200, base 1000 and 10 per cent give 1300. A negative percentage lowers the
// value.
void addPercentOfBase(int32_t& value, int32_t base, int32_t percent)
{
    value = bounds::parameter(value + percent * 0.01 * base);
}

/// The sum of parameters, within their range.
int32_t added(int32_t value, int64_t more)
{
    // The 64-bit operand widens the sum, so it cannot wrap before it is limited.
    return bounds::parameter(value + more);
}

}  // namespace

// Recomputes all derived fields in a fixed order: level, growth, awakening, the unit's own
// bonuses, base copies, then accessories. A null unit or an id without master data returns false
// and leaves the unit as it was.
bool GameLogic::calcUnitData(UnitData* unit, bool levelFromExp, bool withAccessories)
{
    const ConstData& master = *ConstData::getInstance();
    const UnitDataBase* base = unit ? master.getUnitBase(unit->m_unit_id) : nullptr;
    if (!base)
        return false;

    keepInRange(*unit);
    unit->unitBase = base;
    // If no level is asked for or found from the experience, the stored level stays. Helpers and
    // friends rely on this, as they are given a level but no experience.
    if (const auto* level =
            levelFromExp ? master.getUnitExperienceInfoFromExp(base->exp_type, unit->unit_exp) : nullptr)
        unit->unit_level = bounds::level(level->lv);
    // Levels below 1 are raised, so the skill cost below is never asked for level 0.
    unit->skill_level = std::max(unit->skill_level, 1);
    unit->leader_skill_level = std::max(unit->leader_skill_level, 1);

    unit->hp = grown(base->hp_base, base->hp_max, growthPercent(*base, unit->unit_level, &UnitLevelInfo::hp));
    unit->attack = grown(base->atk_base, base->atk_max, growthPercent(*base, unit->unit_level, &UnitLevelInfo::atk));
    unit->heal = grown(base->heal_base, base->heal_max, growthPercent(*base, unit->unit_level, &UnitLevelInfo::heal));
    // Luck does not grow with the level; it starts from a fixed base plus the piece bonus.
    unit->luck = added(base->luck_base, unit->luck_bonus_via_piece);

    // A status_bonus of 20 makes the factor 1.2, turning 1000 hp into 1200. This comes before the
    // unit's own bonuses, which are therefore not multiplied. Luck gets a flat amount instead.
    if (const UnitAwakenInfo* awakening = master.getUnitAwakenInfo(base, unit->phase)) {
        unit->luck = added(unit->luck, awakening->luck_bonus);
        const double factor = awakening->status_bonus / 100.0 + 1.0;
        for (int32_t* value : {&unit->hp, &unit->attack, &unit->heal})
            *value = bounds::parameter(*value * factor);
    }

    // The base copies include the unit's own bonuses but no accessories, items or event bonuses.
    // Moving these lines would change what every later percentage refers to.
    unit->baseHp = unit->hp = added(unit->hp, unit->hp_bonus);
    unit->baseAttack = unit->attack = added(unit->attack, unit->power_bonus);
    unit->baseHeal = unit->heal = added(unit->heal, unit->heal_bonus);
    unit->baseLuck = unit->luck = added(unit->luck, unit->luck_bonus);

    unit->skillBase = master.getSkillBase(base->skill_id);
    unit->skillCost = unit->skillBase ? unit->skillBase->getCost(unit->skill_level) : 0;
    unit->abilityBase = master.getAbilityBase(base->ability_id);
    // Has to follow the base copies, since accessories with rates read them.
    if (withAccessories)
        _addEquipAccessoryParameterToUnit(unit);
    return true;
}

// The first argument has no effect; the result is that of calcUnitData.
bool GameLogic::calcUnitDataMultiPlay(int32_t, UnitData* unit, bool levelFromExp, bool withAccessories)
{
    return calcUnitData(unit, levelFromExp, withAccessories);
}

// Boosts the unit only if the item's elem_bit includes its attribute: attribute 1 tests bit 0,
// attribute 3 tests bit 2. A null item changes nothing, so callers may pass one for "no item".
void GameLogic::calcUnitDataAddUnkaParameter(UnitData* unit, const ItemDataDetailUnka* item)
{
    const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr;
    if (!base || !item)
        return;
    // Attribute 0 wraps to 255 here, so the single upper check also rejects it and keeps the shift
    // within 32 bits.
    const auto bit = static_cast<uint8_t>(base->attribute - 1);
    if (bit >= 32 || ((item->elem_bit >> bit) & 1) == 0)
        return;
    addPercentOfBase(unit->hp, unit->baseHp, item->hp_per);
    addPercentOfBase(unit->attack, unit->baseAttack, item->atk_per);
    addPercentOfBase(unit->heal, unit->baseHeal, item->heal_per);
    unit->luck = added(unit->luck, item->luck_add);
}

// Does nothing unless the bonus names this unit, by its own id or by its base id.
void GameLogic::calcUnitDataAddAdventUnitBonus(UnitData* unit, const AdventUnitParamBonusInfo* bonus)
{
    if (!unit || !bonus || (bonus->unit_id != unit->m_unit_id && bonus->unit_id != unit->getBaseUBID()))
        return;
    // The stored values are totals in per cent: 150 adds half of the base, and 100 adds nothing.
    // Luck below is a plain amount.
    addPercentOfBase(unit->hp, unit->baseHp, bonus->hp_bonus_val - 100);
    addPercentOfBase(unit->attack, unit->baseAttack, bonus->atk_bonus_val - 100);
    addPercentOfBase(unit->heal, unit->baseHeal, bonus->heal_bonus_val - 100);
    unit->luck = added(unit->luck, bonus->luck_bonus_val);
}

void GameLogic::calcUnitDataAddEventBonus(UnitData* unit, int32_t stageId)
{
    eGameMode mode = eGameMode::Normal;
    int32_t eventId = 0;
    // The lookup fills mode and eventId, so it must stand before the mode is compared. Stages of
    // other modes give no bonus.
    if (unit && unit->getUnitBase() && getGameModeFromStageID(stageId, &mode, &eventId) && mode == eGameMode::Advent)
        calcUnitDataAddAdventUnitBonus(
            unit, AdventEventData::getInstance()->getBonusUnitFromUnitBase(unit->getUnitBase(), eventId));
}

// Scales the accessory's parameters by its level. An id without master data is reset to 0, so that
// it reads as empty afterwards, and the result is false.
bool GameLogic::calcAccessoryData(AccessoryData* accessory)
{
    if (!accessory)
        return false;
    keepInRange(*accessory);
    const AccessoryDataBase* base = ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id);
    if (!base) {
        accessory->m_accessory_id = 0;
        return false;
    }

    // Evolution steps raise the top level: 20 plus 3 steps of 10 gives 50, so level 25 has a share
    // of 0.5. A top level of 0 would divide by zero and yields the base values instead.
    const int32_t topLevel = base->max_level + base->evolve_num * base->evolve_level_step;
    const float share =
        topLevel == 0 ? 0 : static_cast<float>(accessory->accessory_level) / static_cast<float>(topLevel);
    const auto between = [&](int32_t low, int32_t high) {
        return static_cast<float>(low) + share * static_cast<float>(high - low);
    };
    // The range is symmetric, because an accessory may also lower a parameter. The ability value
    // below is not limited this way.
    const auto parameter = [&](int32_t low, int32_t high) {
        return bounds::clamp(double{between(low, high)}, -bounds::PARAMETER_MAX, bounds::PARAMETER_MAX);
    };
    accessory->hp = parameter(base->hp_base, base->hp_max);
    accessory->attack = parameter(base->atk_base, base->atk_max);
    accessory->heal = parameter(base->heal_base, base->heal_max);
    accessory->luck = parameter(base->luck_base, base->luck_max);
    accessory->abilityValue = between(base->ability_base, base->ability_max);
    accessory->accessoryBase = base;
    return true;
}

// Gives what the accessory adds to the unit without changing either. If something is missing the
// outputs are not written, so callers must initialise them.
void GameLogic::getAccessoryAddedParameter(const AccessoryData* accessory, const UnitData* unit, int32_t* attack,
                                           int32_t* hp, int32_t* heal, int32_t* luck)
{
    if (!accessory || !accessory->accessoryBase || !unit)
        return;
    const AccessoryDataBase& base = *accessory->accessoryBase;
    // A rate is a percentage of the unit's base copy: 15 with a base of 2000 gives 300, with
    // fractions dropped. The product is formed in 64 bits, as it may exceed an int32_t. Other
    // values are taken as they are.
    const auto added = [](int32_t value, int32_t isRate, int32_t unitBase) {
        return isRate ? bounds::clamp(int64_t{value} * unitBase / 100, -bounds::PARAMETER_MAX, bounds::PARAMETER_MAX)
                      : value;
    };
    _give(attack, added(accessory->attack, base.is_atk_rate, unit->baseAttack));
    _give(hp, added(accessory->hp, base.is_hp_rate, unit->baseHp));
    _give(heal, added(accessory->heal, base.is_heal_rate, unit->baseHeal));
    _give(luck, added(accessory->luck, base.is_luck_rate, unit->baseLuck));
}

void GameLogic::_addEquipAccessoryParameterToUnit(UnitData* unit)
{
    if (!unit)
        return;
    for (const int32_t id : unit->equipment_item)
        _addEquipAccessoryParameterToUnitSub(unit, AccountData::getInstance()->getAccessoryData(id));
}

void GameLogic::_addEquipAccessoryParameterToUnitSub(UnitData* unit, const AccessoryData* accessory)
{
    if (!unit)
        return;
    // The zeros matter: for a null accessory they stay as they are, and the unit is unchanged.
    int32_t attack = 0, hp = 0, heal = 0, luck = 0;
    getAccessoryAddedParameter(accessory, unit, &attack, &hp, &heal, &luck);
    unit->attack = added(unit->attack, attack);
    unit->hp = added(unit->hp, hp);
    unit->heal = added(unit->heal, heal);
    unit->luck = added(unit->luck, luck);
}

// Takes the player's own accessory id, not the master id. An accessory the account does not have
// cannot be equipped.
bool GameLogic::isCanEquipAccessoryUnit(int32_t unitId, int32_t userAccessoryId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    const AccessoryData* owned = AccountData::getInstance()->getAccessoryData(userAccessoryId);
    const AccessoryDataBase* base = owned ? ConstData::getInstance()->getAccessoryBase(owned->m_accessory_id) : nullptr;
    if (!unit || !base)
        return false;

    // The same four values hold unit ids, attributes, groups or races, depending on
    // restriction_type.
    const auto isListed = [&](int32_t value) {
        return value == base->value1 || value == base->value2 || value == base->value3 || value == base->value4;
    };
    switch (base->restriction_type) {
    case AccessoryDataBase::Anyone: return true;
    case AccessoryDataBase::ByUnit: return isListed(unit->unit_id);
    case AccessoryDataBase::ByAttribute: return isListed(unit->attribute);
    case AccessoryDataBase::ByGroup: return isListed(unit->group_id);
    case AccessoryDataBase::ByRace: return isListed(unit->race_id);
    default: return false;
    }
}

// Builds the accessories of another player and, if a unit is given, adds them to it. The unit must
// have been through calcUnitData without accessories, or rates would use stale bases. Ids without
// master data are set to 0 in the caller's array.
void GameLogic::calcOtherUserAccessoryData(EquippedAccessories& accessories, AccessorySlots& ids,
                                           const AccessorySlots& levels, UnitData* unit, int32_t slotBase)
{
    for (int32_t slot = 0; slot < std::ssize(accessories); ++slot) {
        AccessoryData& accessory = accessories[slot];
        // Clearing comes before the check, so an empty slot keeps nothing from an earlier player.
        accessory.init();
        if (ids[slot] <= 0)
            continue;
        // Slot base 3 and slot 1 give the id 30001.
        accessory = {slotBase * accessoryIdsPerPlayer + slot, ids[slot], levels[slot]};
        if (!calcAccessoryData(&accessory)) {
            ids[slot] = 0;
        } else if (unit) {
            unit->equipment_item[slot] = accessory.user_accessory_id;
            _addEquipAccessoryParameterToUnitSub(unit, &accessory);
        }
    }
}

// Rebuilds the helper's unit from the received fields, whose hp, power, heal and luck are bonuses
// and not final values. Fields not named in the initialiser return to their defaults.
void GameLogic::calcHelperUnitData(HelperUserData* helper, int32_t slotBase)
{
    if (!helper)
        return;
    helper->unit = {.m_unit_id = helper->m_unit_id,
                    .unit_level = helper->unit_level,
                    .hp_bonus = helper->hp,
                    .power_bonus = helper->power,
                    .heal_bonus = helper->heal,
                    .luck_bonus = helper->luck,
                    .phase = helper->phase,
                    .skill_level = helper->skill_level,
                    .leader_skill_level = helper->leader_skill_level};
    // The level is already known, and the accessories are not looked up in the account but added
    // by the next call, which needs the bases set here.
    calcUnitData(&helper->unit, false, false);
    calcOtherUserAccessoryData(helper->accessories, helper->m_accessory_id, helper->accessory_level, &helper->unit,
                               slotBase);
}

// Does for a friend's leader what calcHelperUnitData does for a helper.
void GameLogic::calcFriendUnitData(FriendData* player, int32_t slotBase)
{
    if (!player)
        return;
    player->unit = {.m_unit_id = player->friend_leader,
                    .unit_level = player->friend_unit_level,
                    .hp_bonus = player->friend_hp_bonus,
                    .power_bonus = player->friend_power_bonus,
                    .heal_bonus = player->friend_heal_bonus,
                    .luck_bonus = player->friend_luck_bonus,
                    .phase = player->friend_phase,
                    .skill_level = player->friend_skill_level,
                    .leader_skill_level = player->friend_leader_skill_level};
    calcUnitData(&player->unit, false, false);
    calcOtherUserAccessoryData(player->accessories, player->friend_equipment_item, player->friend_equipment_item_level,
                               &player->unit, slotBase);
}

void GameLogic::calcTeamData(TeamData* team)
{
    if (!team)
        return;
    team->totalCost = team->lowestLevel = team->highestLevel = 0;
    for (const int32_t unitId : team->unit_no) {
        const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
        if (!unit)
            continue;
        if (const UnitDataBase* base = unit->getUnitBase())
            team->totalCost += base->unit_cost;
        // A lowest level of 0 means that no unit has been seen yet; without this case the minimum
        // would stay 0. Levels 30, 12 and 50 give 12 and 50, and a team without units keeps zeros.
        team->lowestLevel = team->lowestLevel == 0 ? unit->unit_level : std::min(team->lowestLevel, unit->unit_level);
        team->highestLevel = std::max(team->highestLevel, unit->unit_level);
    }
}

// Sums the members' luck with the item and event boosts, and gives the part due to boosts through
// bonus. For an unknown team it returns 0 and leaves bonus unwritten.
int32_t GameLogic::calcTotalLuckFromTeamNo(int32_t teamNo, bool withHelper, const ItemDataDetailUnka* item,
                                           bool withAdventBonus, int32_t* bonus)
{
    AccountData& account = *AccountData::getInstance();
    const TeamData* team = account.getTeamDataPtr(teamNo);
    if (!team)
        return 0;
    // The selected index counts from 0, team numbers from 1.
    const bool isHelpersTeam = withHelper && account.getSelectHelperTeamIndex() + 1 == teamNo;
    const HelperUserData* helper = isHelpersTeam ? account.getSelectHelperUserDataPtr() : nullptr;

    int32_t total = 0, plain = 0;
    for (int32_t slot = 0; slot < TeamData::SlotCount; ++slot) {
        // The helper takes the place of the team's own unit in this slot, so that unit's luck does
        // not count.
        const bool isHelpersSlot = helper && slot == account.getSelectHelperUserOrderInTeam();
        const UnitData* member = isHelpersSlot ? &helper->unit : account.getUnitDataFromUBID(team->unit_no[slot]);
        if (!member)
            continue;
        // The boosts go to a copy; the account's unit keeps its own luck.
        UnitData boosted = *member;
        calcUnitDataAddUnkaParameter(&boosted, item);
        if (withAdventBonus)
            calcUnitDataAddAdventUnitBonus(&boosted,
                                           AdventEventData::getInstance()->getBonusUnitFromUBID(boosted.m_unit_id, 0));
        total += boosted.luck;
        plain += member->luck;
    }
    _give(bonus, total - plain);
    return total;
}

// Only full steps count: 399 luck gives 0 treasures, 1250 gives 3.
int32_t GameLogic::calcTreasureCountFromTotalLuck(int32_t luck)
{
    return luck / luckPerTreasure;
}

// Returns 1 if the attacker has the advantage, -1 if the defender has it, and 0 if neither does or
// an attribute is outside 1 to 4.
int32_t GameLogic::getAttributeCompatibility(int32_t attacker, int32_t defender)
{
    constexpr int32_t attributes = 4;  // water, wind, fire, soil
    // Rows are attackers and columns defenders: fire (3) against wind (2) reads row 2, column 1
    // and gives 1. Swapping the sides must flip the sign, so change entries in pairs.
    constexpr int32_t advantage[attributes][attributes] = {{0, 0, 1, -1}, {0, 0, -1, 1}, {-1, 1, 0, 0}, {1, -1, 0, 0}};
    if (attacker < 1 || attacker > attributes || defender < 1 || defender > attributes)
        return 0;
    return advantage[attacker - 1][defender - 1];
}
