/*
 * Turns the numbers of a skill, ability or accessory into placeholder values, which the base class
 * then puts into the comment text. Each set method clears the old state, walks the record and its
 * linked extra record, and registers one value per placeholder through `_set`. The replace methods
 * do this and then fill in the record's comment. The spelling of the placeholders, the colour
 * names and the units all come from the system messages, so those must be loaded before a set
 * method runs.
 */
#include "base/text/StringFormatter.h"

#include "base/text/SystemMessage.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/SkillRecords.h"

namespace {

// Limits the walk along linked records and must match the length of the KEYS arrays below, which
// are indexed by it.
constexpr int32_t RECORDS_WITH_PLACEHOLDERS = 2;

// Message ids whose texts are the placeholders themselves: the first for the record, the second
// for its extra record.
constexpr std::array KEYS_VALUE = {25009, 25013};
constexpr std::array KEYS_TIME = {25006, 25014};
constexpr std::array KEYS_COLOR = {25010, 25015};
constexpr std::array KEYS_JUDGE = {25011, 25016};

constexpr int32_t MESSAGE_FIRST_COLOR_NAME = 25000;
constexpr int32_t MESSAGE_SECONDS = 25007;
constexpr int32_t MESSAGE_TURNS = 25008;
constexpr int32_t MESSAGE_SEPARATOR = 25012;

constexpr int32_t LAST_COLOR = 5;
constexpr int32_t CONDITION_COLORS = 1;

// Colour 3 is message 25003. A number outside 0 to 5 gives an empty text without a lookup, as the
// ids after 25005 mean other things.
std::string colorName(int32_t color)
{
    return color >= 0 && color <= LAST_COLOR ? messageText(MESSAGE_FIRST_COLOR_NAME + color) : "";
}

std::string judgeNames(const SkillDataBase& skill)
{
    std::string names;
    // Values outside 1 to 5 are skipped, so 0 names no colour here although `colorName` accepts
    // it. Judges 2, 0, 4, 0 give two names with one separator between them.
    for (int32_t judge : {skill.ef_judge1, skill.ef_judge2, skill.ef_judge3, skill.ef_judge4}) {
        if (judge >= 1 && judge <= LAST_COLOR)
            names += (names.empty() ? "" : messageText(MESSAGE_SEPARATOR)) + colorName(judge);
    }
    return names;
}

}  // namespace

// Virtual calls made while constructing stop at this class, so overrides of `init` or `add` in a
// derived class are not reached from here.
StringFormatter::StringFormatter(const SkillDataBase* skill, int32_t level, bool multi)
{
    setSkillText(skill, level, multi);
}

StringFormatter::StringFormatter(const AbilityDataBase* ability, int32_t level)
{
    setAbilityText(ability, level);
}

StringFormatter::StringFormatter(const AccessoryData* accessory)
{
    setAbilityTextFromAccessory(accessory);
}

std::string StringFormatter::replaceSkillText(const SkillDataBase* skill, int32_t level, bool multi)
{
    return skill ? setSkillText(skill, level, multi).replace(skill->comment) : "";
}

std::string StringFormatter::replaceAbilityText(const AbilityDataBase* ability, int32_t level)
{
    return ability ? setAbilityText(ability, level).replace(ability->comment) : "";
}

std::string StringFormatter::replaceAbilityTextFromAccessory(const AccessoryData* accessory)
{
    const AbilityDataBase* ability = accessory ? accessory->getAbilityBasePtr() : nullptr;
    return ability ? setAbilityTextFromAccessory(accessory).replace(ability->comment) : "";
}

StringFormatter& StringFormatter::setSkillText(const SkillDataBase* skill, int32_t level, bool multi)
{
    init();
    // Ends at the first missing link, so a skill without an extra record registers nothing for
    // index 1 and those placeholders stay as written.
    for (int32_t index = 0; skill && index < RECORDS_WITH_PLACEHOLDERS; ++index, skill = skill->exSkillBase) {
        setEffectValue(static_cast<int32_t>(skill->getValue(level, multi)), index);
        setSkillEffectTime(skill, level, index);
        setSkillEffectColor(skill, level, index);
        setSkillEffectJudgeValue(skill, level, index);
    }
    return *this;
}

StringFormatter& StringFormatter::setAbilityText(const AbilityDataBase* ability, int32_t level)
{
    init();
    for (int32_t index = 0; ability && index < RECORDS_WITH_PLACEHOLDERS; ++index, ability = ability->exAbilityBase)
        setEffectValue(static_cast<int32_t>(ability->getValue(level)), index);
    return *this;
}

StringFormatter& StringFormatter::setAbilityTextFromAccessory(const AccessoryData* accessory)
{
    init();
    // An accessory supplies a single value, so only the first value placeholder is filled.
    return accessory ? setEffectValue(static_cast<int32_t>(accessory->getAbilityValue()), 0) : *this;
}

StringFormatter& StringFormatter::setEffectValue(int32_t value, int32_t index)
{
    // The sign is dropped: -15 is shown as "15", and the comment has to say whether it is a gain
    // or a loss.
    return _set(KEYS_VALUE, index, intToStringWithUnsign(value));
}

StringFormatter& StringFormatter::setSkillEffectTime(const SkillDataBase* skill, int32_t level, int32_t index)
{
    // Widened before `std::abs`, since the magnitude of the lowest 32-bit number does not fit in
    // 32 bits.
    const int64_t length = std::abs(static_cast<int64_t>(skill->getDurability(level)));
    return _set(KEYS_TIME, index, formatMessage(skill->isTimeSkill() ? MESSAGE_SECONDS : MESSAGE_TURNS, length));
}

StringFormatter& StringFormatter::setSkillEffectColor(const SkillDataBase* skill, int32_t, int32_t index)
{
    return _set(KEYS_COLOR, index, colorName(skill->ef_color));
}

StringFormatter& StringFormatter::setSkillEffectJudgeValue(const SkillDataBase* skill, int32_t, int32_t index)
{
    // For other conditions an empty value is still registered, so that the placeholder vanishes
    // instead of showing its brackets.
    return _set(KEYS_JUDGE, index, skill->ef_condition == CONDITION_COLORS ? judgeNames(*skill) : "");
}

StringFormatter& StringFormatter::_set(const std::array<int32_t, 2>& keyMessages, int32_t index, std::string value)
{
    // The text is worked out now and held by the closure, so later changes to the record do not
    // show until a set method runs again.
    if (index >= 0 && index < RECORDS_WITH_PLACEHOLDERS)
        add(messageText(keyMessages[index]), [value = std::move(value)] { return value; });
    return *this;
}
