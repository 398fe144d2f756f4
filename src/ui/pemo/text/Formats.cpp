/*
 * Turns numbers into display texts, and date texts into times. For an accessory,
 * getValueForAccessoryIconText picks the value, and the two string functions add a percent sign
 * and a level's plus to what decimalToString returns. No function keeps any state.
 */
#include "ui/pemo/text/Formats.h"

#include "data/account/records/UnitData.h"
#include "engine/services/Clock.h"

#include <cmath>
#include <fmt/format.h>
#include <iomanip>
#include <sstream>

namespace Pemo {

std::string decimalToString(double value, int32_t digits)
{
    const auto whole = static_cast<int64_t>(value);
    const double scale = std::pow(10, std::max(digits, 0));
    // 3.0625 with 2 digits gives 306, of which fmod keeps 6; the padding below then makes "3.06".
    const auto fraction = static_cast<int64_t>(std::fmod(std::trunc(std::abs(value) * scale), scale));
    if (fraction == 0)
        return std::to_string(whole);
    // The sign is taken from the value, since the whole part of -0.5 is 0 and carries none.
    return fmt::format("{}{}.{:0{}}", value < 0 ? "-" : "", std::abs(whole), fraction, digits);
}

std::string getAmountOfPropertyString(uint64_t amount, bool minus)
{
    std::string text = std::to_string(amount);
    // Works from the right, so a new comma does not shift the places still to come: 1234567 gets
    // one at 4, then at 1.
    for (size_t end = text.size(); end > 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return minus ? "-" + text : text;
}

double getValueForAccessoryIconText(const AccessoryData* accessory, AccessoryIconInfoType type)
{
    if (!accessory)
        return 0;
    switch (type) {
    case AccessoryIconInfoType::Hp: return accessory->hp;
    case AccessoryIconInfoType::Attack: return accessory->attack;
    case AccessoryIconInfoType::Heal: return accessory->heal;
    case AccessoryIconInfoType::Luck: return accessory->luck;
    default: return accessory->accessory_level;
    }
}

std::string getAccessoryDetailParameterDecimalString(AccessoryIconInfoType, double value, bool percent)
{
    return decimalToString(value) + (percent && value != 0 ? "%" : "");
}

std::string getAccessoryIconInfoDecimalString(AccessoryIconInfoType type, double value, bool percent)
{
    const std::string sign = type == AccessoryIconInfoType::Level ? "+" : "";
    return sign + getAccessoryDetailParameterDecimalString(type, value, percent);
}

int64_t getTimeFromExcelDatetimeString(const std::string& text)
{
    // A date takes 8 to 10 characters, depending on leading zeros; a space and a full time add 9.
    const bool isDate = text.size() >= 8 && text.size() <= 10;
    const bool hasTime = text.size() >= 17 && text.size() <= 19;
    if (!isDate && !hasTime)
        return -1;
    // Zeroed, so a date alone means midnight.
    std::tm time{};
    std::istringstream input(text);
    input >> std::get_time(&time, hasTime ? "%Y/%m/%d %H:%M:%S" : "%Y/%m/%d");
    return input.fail() ? -1 : engine::Clock::fromLocal(time);
}

}  // namespace Pemo
