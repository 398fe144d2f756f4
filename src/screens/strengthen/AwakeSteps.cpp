/*
 * Compares awakening records, without any state of its own, to tell what one step changes, what
 * the player lacks for it and how much it raises the stats.
 */
#include "screens/strengthen/AwakeSteps.h"

#include "data/master/records/UnitRecords.h"

namespace nsDialogCharaAwake {

namespace {

/// A bonus this low would leave nothing to divide by.
constexpr int32_t LOWEST_DIVISIBLE_BONUS = -98;

}  // namespace

eAwakeType typeOf(const UnitAwakenInfo& from, const UnitAwakenInfo& to)
{
    if (from.equip_num != to.equip_num)
        return EquipSlotUp;
    if (from.luck_bonus != to.luck_bonus)
        return LuckUp;
    if (from.skill_lv != to.skill_lv)
        return SkillLvCapUp;
    if (from.ability_lv != to.ability_lv)
        return AbilityLvCapUp;
    if (from.rarity != to.rarity)
        return RarityUp;
    return ParamUp;
}

eAssetShortageType shortageOf(int32_t pieces, int32_t chips, const UnitAwakenInfo& next)
{
    // Both bits together make 3, which is SoulAndChip.
    return static_cast<eAssetShortageType>((pieces < next.cost ? Soul : None) |
                                           (chips < next.awaken_chip_cost ? Chip : None));
}

int32_t paramPercent(const UnitAwakenInfo& from, const UnitAwakenInfo& to)
{
    // With a bonus going from 20 to 50 the divisor is 120, and 15000 / 120 - 100 gives 25 percent,
    // not 30.
    const int32_t divisor = from.status_bonus < LOWEST_DIVISIBLE_BONUS ? 1 : from.status_bonus + 100;
    return (to.status_bonus + 100) * 100 / divisor - 100;
}

}  // namespace nsDialogCharaAwake
