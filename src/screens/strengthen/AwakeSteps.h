#pragma once

#include <cstdint>

struct UnitAwakenInfo;

/// The words in which the awakening dialogs speak of one step.
namespace nsDialogCharaAwake {

/// What a step changes, told by the first field that differs in this order.
enum eAwakeType : int32_t {
    ParamUp = 0,  ///< none of the others: only the bonus to power, HP and heal, or nothing
    EquipSlotUp = 1,
    LuckUp = 2,
    SkillLvCapUp = 3,
    AbilityLvCapUp = 4,
    RarityUp = 5,
};

/// What the player is short of for the next step: pieces count 1, chips 2.
enum eAssetShortageType : int32_t { None = 0, Soul = 1, Chip = 2, SoulAndChip = 3 };

eAwakeType typeOf(const UnitAwakenInfo& from, const UnitAwakenInfo& to);
eAssetShortageType shortageOf(int32_t pieces, int32_t chips, const UnitAwakenInfo& next);
/// By how many percent the step raises power, HP and heal, rounded down.
int32_t paramPercent(const UnitAwakenInfo& from, const UnitAwakenInfo& to);

}  // namespace nsDialogCharaAwake
