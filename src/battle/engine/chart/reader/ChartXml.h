#pragma once

#include "engine/base/Geometry.h"

#include <tinyxml2.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// How the records of a chart read their elements. Every attribute reader accepts a null element.
namespace chart::xml {

using Element = tinyxml2::XMLElement;

struct NamedValue {
    std::string_view name;
    int32_t value;
};

template <class Enum>
constexpr NamedValue named(std::string_view name, Enum value)
{
    return {name, static_cast<int32_t>(value)};
}

bool isNamed(const Element* element, std::string_view name);
/// The child elements in document order; with a name, only those that bear it.
std::vector<const Element*> childrenOf(const Element* parent, const char* name = nullptr);

std::optional<int32_t> intOf(const Element* element, const char* attribute);
std::optional<float> floatOf(const Element* element, const char* attribute);
bool isSet(const Element* element, const char* attribute, bool fallback = false);
/// Empty when the attribute is absent or too long for a name.
std::string nameOf(const Element* element, const char* attribute);

/// A number, or one of the names; any other text gives `unknown`.
std::optional<int32_t> enumOf(const Element* element, const char* attribute, std::span<const NamedValue> names,
                              int32_t unknown);
/// The point with each coordinate replaced by its share of the board, where that attribute is given.
engine::Vec2 withRates(const Element* element, const char* xRate, const char* yRate, engine::Vec2 point);

/// Splits at vertical bars, and wherever a piece grows longer than a name may be.
std::vector<std::string_view> splitNames(std::string_view text);
/// The values of the listed names, joined as bits.
uint32_t bitsOf(std::string_view text, std::span<const NamedValue> names);
/// The six colours by their own names.
uint32_t colorBitsOf(std::string_view text);

}  // namespace chart::xml
