#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The way from one key to the next.
struct KeyEasing {
    enum class Curve : uint8_t { Linear, Hold, Sine, Quad, Cubic, Quart, Expo, Back, Elastic, Bounce };
    enum class Side : uint8_t { In, Out, InOut };

    /// From a name such as "hold" or "back-out".
    static std::optional<KeyEasing> parse(std::string_view name);

    float apply(float progress) const;

    Curve curve = Curve::Linear;
    Side side = Side::In;
};

}  // namespace engine
