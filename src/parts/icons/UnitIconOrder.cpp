/*
 * Decides which units stay in a list and by what number they are sorted. UnitNarrowing copies the
 * dialog's choices once and then tests units against that copy, while UnitOrdering turns a unit
 * into a single integer key. Owned units and helpers share most keys and differ only in the
 * fallback for conditions that sharedKey does not handle.
 */
#include "parts/icons/UnitIconOrder.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/sort/DialogSortCharacter.h"
#include "ui/nodes/NodeUtils.h"

namespace {

/// Where a unit without a skill goes, so that it comes last in either direction.
constexpr int64_t LAST_ASCENDING = 2000000;

enum Bits : uint32_t { BIT_1 = 1, BIT_2 = 2, BIT_3 = 4 };

// Numbers count from 1, so number 5 tests the bit worth 16. The range check keeps the shift valid
// and makes 0 or a negative number fail whatever the flags are.
bool hasBit(uint32_t flags, int32_t number)
{
    return number >= 1 && number <= 31 && (flags & (1u << (number - 1))) != 0;
}

// A choice of -1 lets everything through and 0 keeps only units whose own id is 0. Any other
// choice needs a matching category, so a unit without one is rejected.
bool passesCategory(int32_t chosen, int32_t ownId, std::optional<int32_t> category)
{
    if (chosen == -1)
        return true;
    if (chosen == 0)
        return ownId == 0;
    return category && *category == chosen;
}

}  // namespace

UnitNarrowing UnitNarrowing::from(const DialogSortCharacter* dialog)
{
    if (!dialog)
        return {};
    // The values are matched by position, so their order must follow the order of the fields in
    // UnitNarrowing.
    return {dialog->getNallowBitFlagRarity(),      dialog->getNallowBitFlagAttribute(),
            dialog->getNallowBitFlagRole(),        dialog->getNallowBitFlagEffectiveEvent(),
            dialog->getNallowBitFlagAwakeStatus(), dialog->getChoiceSkillNallowId(),
            dialog->getChoiceAbilityNarrowId()};
}

// A unit must pass every group, but within a group one ticked box is enough. Rarity is compared in
// tens, so 50 tests number 5. With no bit set, rarity, attribute and role each reject every unit.
bool UnitNarrowing::passes(const UnitData& unit, const UnitDataBase& master, bool checksAwakening) const
{
    if (!hasBit(rarity, master.rarity / 10) || !hasBit(attribute, master.attribute))
        return false;
    const bool roleKept = ((role & BIT_1) && master.getIsRoleTypeLeader()) ||
                          ((role & BIT_2) && master.getIsRoleTypeAce()) ||
                          ((role & BIT_3) && master.getIsRoleTypeSupport());
    if (!roleKept)
        return false;
    const int32_t id = master.unit_id;
    // Unlike the groups above, no bit set here means no narrowing.
    if (effectiveEvent != 0) {
        const bool effective = ((effectiveEvent & BIT_1) && NodeUtils::isAdventEffectiveUnit(id)) ||
                               ((effectiveEvent & BIT_2) && NodeUtils::isLiveEffectiveUnit(id)) ||
                               ((effectiveEvent & BIT_3) && NodeUtils::isBattleEffectiveUnit(id));
        if (!effective)
            return false;
    }
    if (checksAwakening) {
        const UnitAwakenInfo* next = GameLogic::getUnitNextAwakeInfo(id);
        // Having enough pieces is part of the test: with a cost of 50, a unit with 49 pieces falls
        // under BIT_2. With both bits set every unit passes, with neither none does.
        const bool canAwaken = GameLogic::isCanUnitAwaken(id) && next && unit.piece_num >= next->cost;
        if (!(((awakeStatus & BIT_1) && canAwaken) || ((awakeStatus & BIT_2) && !canAwaken)))
            return false;
    }
    const ConstData& data = *ConstData::getInstance();
    std::optional<int32_t> skillCategory;
    if (const SkillNallowInfo* info = data.getSkillNallowInfoFromSkillId(master.skill_id))
        skillCategory = info->skill_ef_category_id;
    if (!passesCategory(skillId, master.skill_id, skillCategory))
        return false;
    std::optional<int32_t> abilityCategory;
    if (const AbilityNarrowInfo* info = data.getAbilityNarrowInfoFromAbilityId(master.ability_id))
        abilityCategory = info->ability_ef_category_id;
    return passesCategory(abilityId, master.ability_id, abilityCategory);
}

// Gives no value for a condition it does not handle, which lets each caller choose its own
// fallback.
std::optional<int64_t> UnitOrdering::sharedKey(const UnitData& unit, const UnitDataBase& master) const
{
    // Puts units without the skill at the end in both directions: 0 comes after level 1 when
    // descending, and 2000000 comes after any ordinary level when ascending.
    const int64_t missing = descending ? 0 : LAST_ASCENDING;
    switch (condition) {
    case SORT_RARITY: return master.rarity / 10;
    case SORT_LEVEL: return unit.unit_level;
    case SORT_HP: return unit.hp;
    case SORT_ATTACK: return unit.attack;
    case SORT_HEAL: return unit.heal;
    case SORT_LUCK: return unit.luck;
    case SORT_ATTRIBUTE: return UnitData::getAttributePriority(master.attribute);
    case SORT_TOTAL_POWER: return unit.getTotalPower();
    case SORT_ACCESSORIES: return unit.getAccessoryCount();
    case SORT_SKILL: return master.skill_id < 1 ? missing : unit.skill_level;
    case SORT_LEADER_SKILL: return master.ability_id < 1 ? missing : unit.leader_skill_level;
    default: return std::nullopt;
    }
}

// Falls back to the time in get_unixtime.
int64_t UnitOrdering::ownedKey(const UnitData& unit, const UnitDataBase& master) const
{
    return sharedKey(unit, master).value_or(unit.get_unixtime);
}

// Falls back to the unit's level, where ownedKey uses a time.
int64_t UnitOrdering::helperKey(const UnitData& unit, const UnitDataBase& master) const
{
    return sharedKey(unit, master).value_or(unit.unit_level);
}
