/*
 * Gives typed access by key to one object of a parsed layout, with the lookups going through
 * value() or valueOr(). It copies nothing on construction, so nested objects are cheap to look at,
 * but the parsed document has to stay alive meanwhile.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/services/Value.h"

namespace engine {

/// A view of one object of a compiled layout. What is absent reads as the fallback.
class NodeDescription {
public:
    explicit NodeDescription(const Value& value) : _keys(value.asMap()) {}

    // Tells an absent key from one whose value equals the fallback.
    bool has(std::string_view key) const { return _keys.contains(key); }
    const Value& value(std::string_view key) const;
    NodeDescription object(std::string_view key) const { return NodeDescription(value(key)); }

    std::string text(std::string_view key) const { return value(key).asString(); }
    bool flag(std::string_view key, bool fallback = false) const { return valueOr(_keys, key, fallback); }
    int32_t integer(std::string_view key, int32_t fallback = 0) const { return valueOr(_keys, key, fallback); }
    float number(std::string_view key, float fallback = 0) const { return valueOr(_keys, key, fallback); }
    Vec2 point(std::string_view key, Vec2 fallback = {}) const;
    Size size(std::string_view key) const;
    Insets insets(std::string_view key) const;
    // The fallback also serves for text that is no valid colour.
    Rgba color(std::string_view key, Rgba fallback = {}) const { return parseColor(text(key)).value_or(fallback); }

    /// From "#rrggbb" or "#rrggbbaa".
    static std::optional<Rgba> parseColor(std::string_view text);

private:
    // Refers into the Value given to the constructor, which must outlive this view.
    const ValueMap& _keys;
};

}  // namespace engine
