#pragma once

#include <cstdint>
#include <string>

struct UnitData;
struct UnitDataBase;

namespace Pemo {

/// Names with their levels; empty when there is no such record.
std::string getDetailedSkillNameStringFromUnitDataBase(const UnitDataBase* unit, int32_t level);
std::string getDetailedSkillNameStringFromUnitData(const UnitData* unit);
std::string getDetailedAbilityNameStringFromUnitDataBase(const UnitDataBase* unit, int32_t level);
std::string getDetailedAbilityNameStringFromUnitData(const UnitData* unit);
std::string getDifficultyString(int32_t difficultyId);

/// The words of notices with one button (mono) and with two (di).
std::string getNotifyDialogTitleText_mono();
std::string getNotifyDialogOkButtonText();
std::string getNotifyDialogTitleText_di();
std::string getNotifyDialogYesButtonText();
std::string getNotifyDialogNoButtonText();
std::string getAbilitilesDescriptionText_nothing();

}  // namespace Pemo
