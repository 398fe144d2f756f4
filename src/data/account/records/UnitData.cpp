/*
 * Reads owned characters and accessories and answers questions about them from the master data. A
 * read resets the record, takes the members and then forces the numbers into range, in that order.
 * The reset also clears the computed stats and the master pointers, so these have to be worked out
 * again after each read. Questions about a record whose master entry is not found get a plain
 * fallback, such as 0 or an empty text.
 */
#include "data/account/records/UnitData.h"
#include "data/account/records/UnitRanges.h"

#include "base/text/StringFormatter.h"
#include "data/account/records/ValueRanges.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"

namespace {

// The awakening entry for the unit's current phase, which caps its skill and ability levels. Null
// if the character is unknown, so callers must check.
const UnitAwakenInfo* currentAwakening(const UnitData& unit)
{
    const UnitDataBase* base = unit.getUnitBase();
    return base ? ConstData::getInstance()->getUnitAwakenInfo(base, unit.phase) : nullptr;
}

}  // namespace

void serializeSlots(json::Archive& ar, const std::string& prefix, AccessorySlots& slots)
{
    // Names count from 1 and indices from 0: with the prefix "equipment_item_", slot 0 is
    // "equipment_item_1" and slot 4 is "equipment_item_5".
    for (size_t slot = 0; slot < slots.size(); ++slot)
        ar(prefix + std::to_string(slot + 1), slots[slot]);
}

bool AccessoryData::isAbilityRate() const
{
    return accessoryBase && accessoryBase->is_ability_rate != 0;
}

const AbilityDataBase* AccessoryData::getAbilityBasePtr() const
{
    return accessoryBase ? accessoryBase->abilityBase : nullptr;
}

std::string AccessoryData::getAbilityText() const
{
    const AbilityDataBase* ability = getAbilityBasePtr();
    return ability ? ability->comment : "";
}

std::string AccessoryData::getAbilityName() const
{
    const AbilityDataBase* ability = getAbilityBasePtr();
    return ability ? StringFormatter(this).replace(ability->name) : "";
}

void AccessoryData::serialize(json::Archive& ar)
{
    if (ar.isReading())
        init();
    JSON_FIELDS(ar, user_accessory_id, m_accessory_id, accessory_level, max_level, evolve_num);
    JSON_OPTIONAL(ar, is_locked);
    // Only values that come in are corrected; writing leaves the record untouched.
    if (ar.isReading())
        keepInRange(*this);
}

void keepInRange(AccessoryData& accessory)
{
    bounds::levelAll(accessory.accessory_level, accessory.max_level, accessory.evolve_num);
    bounds::parameterAll(accessory.hp, accessory.attack, accessory.heal, accessory.luck);
    const float ability = accessory.abilityValue;
    // The finite test must come first: clamping NaN would return NaN. An infinite value becomes 0
    // as well, not the nearest bound.
    accessory.abilityValue =
        std::isfinite(ability) ? std::clamp<float>(ability, -bounds::PARAMETER_MAX, bounds::PARAMETER_MAX) : 0;
}

const UnitDataBase* UnitData::getUnitBase() const
{
    // Uses the pointer if it has been set and otherwise looks the id up, so this also works on a
    // unit that has just been read. The result of the lookup is not stored.
    return unitBase ? unitBase : ConstData::getInstance()->getUnitBase(m_unit_id);
}

int32_t UnitData::getBaseUBID() const
{
    const UnitDataBase* base = getUnitBase();
    // An unknown character counts as its own first form.
    return base ? base->base_m_unit_id : m_unit_id;
}

int32_t UnitData::getMaxSkillLv() const
{
    const UnitAwakenInfo* awakening = currentAwakening(*this);
    return awakening ? awakening->skill_lv : 0;
}

int32_t UnitData::getMaxAbilityLv() const
{
    const UnitAwakenInfo* awakening = currentAwakening(*this);
    return awakening ? awakening->ability_lv : 0;
}

int32_t UnitData::getAccessoryCount() const
{
    return static_cast<int32_t>(std::ranges::count_if(equipment_item, [](int32_t id) { return id > 0; }));
}

int32_t UnitData::getAttributePriority(int32_t attribute)
{
    // Indexed by attribute minus 1: attributes 1, 2, 3 and 4 come 1st, 3rd, 4th and 2nd. Anything
    // else sorts last, with 5.
    constexpr std::array priorities = {1, 3, 4, 2};
    constexpr int32_t last = 5;
    return attribute >= 1 && attribute <= std::ssize(priorities) ? priorities[attribute - 1] : last;
}

void UnitData::serialize(json::Archive& ar)
{
    // This drops the lock flag too. It is not among the members read below, so it must be set
    // again afterwards.
    if (ar.isReading())
        init();
    // Being locals, these are always written as 0.
    int32_t is_protected = 0, is_max_lv = 0;  // required, but of no use to the game
    JSON_FIELDS(ar, m_unit_id, unit_exp, unit_level);
    serializeSlots(ar, "equipment_item_", equipment_item);
    JSON_FIELDS(ar, is_protected, combined_num, phase, piece_num, power_bonus, hp_bonus, heal_bonus, luck_bonus,
                luck_bonus_via_piece, get_unixtime, is_max_awake, is_max_luck, is_max_lv);
    JSON_OPTIONAL(ar, leader_skill_level, leader_skill_exp, skill_level, skill_exp);
    if (ar.isReading())
        keepInRange(*this);
}

void keepInRange(UnitData& unit)
{
    // Covers evolutionLevel and the computed stats too, although a read has just zeroed them, so
    // the function also suits a unit filled in some other way.
    bounds::levelAll(unit.unit_level, unit.phase, unit.combined_num, unit.skill_level, unit.leader_skill_level,
                     unit.evolutionLevel);
    bounds::countAll(unit.unit_exp, unit.piece_num, unit.skill_exp, unit.leader_skill_exp);
    bounds::parameterAll(unit.hp_bonus, unit.power_bonus, unit.heal_bonus, unit.luck_bonus, unit.luck_bonus_via_piece,
                         unit.hp, unit.attack, unit.heal, unit.luck, unit.baseHp, unit.baseAttack, unit.baseHeal,
                         unit.baseLuck, unit.skillCost, unit.defence);
}
