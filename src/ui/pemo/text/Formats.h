#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AccessoryData;

namespace Pemo {

/// Cut off, not rounded, after that many places; a whole number has no point.
std::string decimalToString(double value, int32_t digits = 0);
/// "1,234,567"
std::string getAmountOfPropertyString(uint64_t amount, bool minus = false);

/// Which value an accessory's icon shows.
enum class AccessoryIconInfoType : int32_t { None, Level, Hp, Attack, Heal, Luck };

double getValueForAccessoryIconText(const AccessoryData* accessory, AccessoryIconInfoType type);
std::string getAccessoryDetailParameterDecimalString(AccessoryIconInfoType type, double value, bool percent);
/// The same, with "+" before a level.
std::string getAccessoryIconInfoDecimalString(AccessoryIconInfoType type, double value, bool percent);

/// Unix seconds of a local "2026/1/31" or "2026/01/31 23:59:59"; -1 for a text of another form.
int64_t getTimeFromExcelDatetimeString(const std::string& text);

/// Turns an amount for one frame of 1/60 s into that for a frame of `dt`.
constexpr float getAdjustedByDeltatime(float value, float dt)
{
    return value * dt * 60;
}

/// Removes the elements for which the function, which may change them, answers true.
template <class T, class Consume>
void ConsumeIf(std::vector<T>& elements, Consume consume)
{
    for (auto element = elements.begin(); element != elements.end();)
        element = consume(*element) ? elements.erase(element) : element + 1;
}

}  // namespace Pemo
