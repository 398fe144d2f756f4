#pragma once

#include "base/text/StringFormatterBase.h"

#include <array>

struct AbilityDataBase;
struct AccessoryData;
struct SkillDataBase;

/// Writes out the descriptions of skills and abilities at a level. How each placeholder is spelt is itself a system
/// message. Index 0 is the record itself and index 1 the extra record linked to it; later ones have no placeholders.
class StringFormatter : public StringFormatterBase {
public:
    StringFormatter() = default;
    StringFormatter(const SkillDataBase* skill, int32_t level, bool multi);
    StringFormatter(const AbilityDataBase* ability, int32_t level);
    explicit StringFormatter(const AccessoryData* accessory);

    /// The record's comment, filled in; empty without a record.
    std::string replaceSkillText(const SkillDataBase* skill, int32_t level, bool multi);
    std::string replaceAbilityText(const AbilityDataBase* ability, int32_t level);
    std::string replaceAbilityTextFromAccessory(const AccessoryData* accessory);

    /// These start afresh.
    StringFormatter& setSkillText(const SkillDataBase* skill, int32_t level, bool multi);
    StringFormatter& setAbilityText(const AbilityDataBase* ability, int32_t level);
    StringFormatter& setAbilityTextFromAccessory(const AccessoryData* accessory);

    StringFormatter& setEffectValue(int32_t value, int32_t index);
    StringFormatter& setSkillEffectTime(const SkillDataBase* skill, int32_t level, int32_t index);
    StringFormatter& setSkillEffectColor(const SkillDataBase* skill, int32_t level, int32_t index);
    StringFormatter& setSkillEffectJudgeValue(const SkillDataBase* skill, int32_t level, int32_t index);

private:
    StringFormatter& _set(const std::array<int32_t, 2>& keyMessages, int32_t index, std::string value);
};
