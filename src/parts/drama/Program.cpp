/*
 * Looks up labels and reads parameters as text or numbers, answering with an empty text, 0 or -1
 * instead of failing.
 */
#include "parts/drama/Program.h"

#include <charconv>

namespace nsCharaGeki {

namespace {

template <class Number>
Number parseNumber(const std::string& text)
{
    Number value{};
    // from_chars reads the longest numeric start: "12px" gives 12, while a leading space or plus
    // sign gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : Number{};
}

}  // namespace

const std::string& Command::getParam(size_t index) const
{
    static const std::string none;
    return index < params.size() ? params[index] : none;
}

float Command::getFloat(size_t index) const
{
    return parseNumber<float>(getParam(index));
}

int32_t Command::getInt(size_t index) const
{
    return parseNumber<int32_t>(getParam(index));
}

int32_t Program::findLabel(const std::string& name) const
{
    const auto found = labels.find(name);
    return found == labels.end() ? -1 : found->second;
}

}  // namespace nsCharaGeki
