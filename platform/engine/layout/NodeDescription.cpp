/*
 * Looks up and converts the values of one description object, giving a fallback for what is absent
 * or has the wrong shape.
 */
#include "engine/layout/NodeDescription.h"

#include <charconv>

namespace engine {

const Value& NodeDescription::value(std::string_view key) const
{
    // Static, because a reference to it is returned.
    static const Value absent;
    const auto found = _keys.find(key);
    return found == _keys.end() ? absent : found->second;
}

Vec2 NodeDescription::point(std::string_view key, Vec2 fallback) const
{
    const ValueVector& pair = value(key).asVector();
    return pair.size() == 2 ? Vec2(pair[0].asFloat(), pair[1].asFloat()) : fallback;
}

Size NodeDescription::size(std::string_view key) const
{
    const Vec2 pair = point(key);
    return {pair.x, pair.y};
}

Insets NodeDescription::insets(std::string_view key) const
{
    const ValueVector& sides = value(key).asVector();
    if (sides.size() != 4)
        return {};
    return {sides[0].asFloat(), sides[1].asFloat(), sides[2].asFloat(), sides[3].asFloat()};
}

std::optional<Rgba> NodeDescription::parseColor(std::string_view text)
{
    const char* end = text.data() + text.size();
    uint32_t bits = 0;
    // The conversion must consume every digit, so "#12x456" is refused.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || std::from_chars(&text[1], end, bits, 16).ptr != end)
        return std::nullopt;
    // With eight digits the last two are alpha: "#ff800080" gives the colour ff8000 and alpha 128.
    return text.size() == 7 ? Rgba(Rgb::hex(bits)) : Rgba(Rgb::hex(bits >> 8), static_cast<uint8_t>(bits));
}

}  // namespace engine
