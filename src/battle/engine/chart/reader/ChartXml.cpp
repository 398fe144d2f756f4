/*
 * Turns the attributes and children of chart elements into plain values. The number readers answer
 * an empty optional for what is absent or unreadable, which leaves the choice of a default to the
 * caller. Names are resolved through tables of `NamedValue`, either one at a time in `enumOf` or
 * as a list that `splitNames` cuts up and `bitsOf` joins into flags.
 */
#include "battle/engine/chart/reader/ChartXml.h"

#include "battle/engine/chart/reader/CTurnParser.h"
#include "battle/engine/chart/records/ChartRecord.h"

#include <algorithm>
#include <cmath>

namespace chart::xml {
namespace {

// The match is exact, including case, and the first entry wins if a name is listed twice.
std::optional<int32_t> lookUp(std::string_view name, std::span<const NamedValue> names)
{
    const auto found = std::ranges::find(names, name, &NamedValue::name);
    return found == names.end() ? std::nullopt : std::optional(found->value);
}

const char* textOf(const Element* element, const char* attribute)
{
    return element ? element->Attribute(attribute) : nullptr;
}

}  // namespace

bool isNamed(const Element* element, std::string_view name)
{
    return element && element->Name() == name;
}

// The parent must not be null, unlike the element of the attribute readers. The pointers belong to
// the document and last as long as it does.
std::vector<const Element*> childrenOf(const Element* parent, const char* name)
{
    std::vector<const Element*> children;
    for (const Element* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        children.push_back(child);
    return children;
}

// The library reads a leading number and ignores what follows, so "1.5" gives 1.
std::optional<int32_t> intOf(const Element* element, const char* attribute)
{
    int value = 0;
    if (!element || !attribute || element->QueryIntAttribute(attribute, &value) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<float> floatOf(const Element* element, const char* attribute)
{
    float value = 0;
    if (!element || !attribute || element->QueryFloatAttribute(attribute, &value) != tinyxml2::XML_SUCCESS)
        return std::nullopt;
    // The library also accepts "nan" and "inf"; they are dropped here, before they can spread
    // through positions and lengths.
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Any number but 0 means true. A word such as "true" is no number and gives the fallback.
bool isSet(const Element* element, const char* attribute, bool fallback)
{
    return intOf(element, attribute).value_or(fallback) != 0;
}

std::string nameOf(const Element* element, const char* attribute)
{
    // A name over the limit is dropped whole, since a shortened one could match a different
    // record.
    const char* text = textOf(element, attribute);
    return text && std::string_view(text).size() <= CHART_NAME_LIMIT ? text : "";
}

std::optional<int32_t> enumOf(const Element* element, const char* attribute, std::span<const NamedValue> names,
                              int32_t unknown)
{
    const char* text = textOf(element, attribute);
    if (!text)
        return std::nullopt;
    // A number wins over the names and is not checked against the table, so "99" comes back as 99.
    // The empty result above lets a caller tell an absent attribute from an unknown name.
    return intOf(element, attribute).value_or(lookUp(text, names).value_or(unknown));
}

// The axes are independent: an x rate of 0.5 gives 320 on the board of 640, while y keeps its
// value if it has no rate.
engine::Vec2 withRates(const Element* element, const char* xRate, const char* yRate, engine::Vec2 point)
{
    if (const auto rate = floatOf(element, xRate))
        point.x = *rate * CTurnParser::getInspAreaW();
    if (const auto rate = floatOf(element, yRate))
        point.y = *rate * CTurnParser::getInspAreaH();
    return point;
}

// "RED||BLUE" gives "RED", an empty piece and "BLUE"; a bar at the end adds nothing. Each pass
// removes a piece, a bar or both, which ends the loop. The pieces are views into `text` and must
// not outlive it.
std::vector<std::string_view> splitNames(std::string_view text)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        pieces.push_back(text.substr(0, std::min(text.find('|'), CHART_NAME_LIMIT)));
        text.remove_prefix(pieces.back().size());
        if (text.starts_with('|'))
            text.remove_prefix(1);
    }
    return pieces;
}

// Unknown names and empty pieces add no bits, and a repeated name changes nothing.
uint32_t bitsOf(std::string_view text, std::span<const NamedValue> names)
{
    uint32_t bits = 0;
    for (const std::string_view piece : splitNames(text))
        bits |= static_cast<uint32_t>(lookUp(piece, names).value_or(0));
    return bits;
}

uint32_t colorBitsOf(std::string_view text)
{
    static constexpr NamedValue COLOR_NAMES[] = {
        {"RAINBOW", flagOf(eColorIndex::Rainbow)}, {"BLUE", flagOf(eColorIndex::Blue)},
        {"GREEN", flagOf(eColorIndex::Green)},     {"RED", flagOf(eColorIndex::Red)},
        {"YELLOW", flagOf(eColorIndex::Yellow)},   {"PINK", flagOf(eColorIndex::Pink)},
    };
    return bitsOf(text, COLOR_NAMES);
}

}  // namespace chart::xml
