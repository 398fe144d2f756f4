#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

namespace detail {
/// A channel of any kind of number, cut to its low eight bits.
constexpr uint8_t channelByte(auto value)
{
    return static_cast<uint8_t>(static_cast<int32_t>(value));
}
/// A channel from 0 to 1, clamped, as a number from 0 to 255 rounded half up.
constexpr float unitChannel(float value)
{
    return std::clamp(value, 0.f, 1.f) * 255 + 0.5f;
}
}  // namespace detail

/// A tint. Any kind of number converts; each is cut to its low eight bits.
struct Rgb {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Rgb() = default;
    constexpr Rgb(auto r, auto g, auto b)
        : r(detail::channelByte(r)), g(detail::channelByte(g)), b(detail::channelByte(b))
    {}
    /// From 0xRRGGBB.
    static constexpr Rgb hex(uint32_t value) { return {value >> 16, value >> 8, value}; }

    constexpr bool operator==(const Rgb&) const = default;
    constexpr Rgb operator*(Rgb other) const { return {r * other.r / 255, g * other.g / 255, b * other.b / 255}; }
    constexpr Rgb lerp(Rgb to, float t) const { return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t}; }
};

/// A colour with opacity, not premultiplied.
struct Rgba {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Rgba() = default;
    constexpr Rgba(Rgb color, uint8_t a = 255) : r(color.r), g(color.g), b(color.b), a(a) {}
    constexpr Rgba(auto r, auto g, auto b, auto a) : Rgba(Rgb(r, g, b), static_cast<uint8_t>(static_cast<int32_t>(a)))
    {}

    constexpr bool operator==(const Rgba&) const = default;
    constexpr Rgba operator*(Rgba other) const { return {rgb() * other.rgb(), uint8_t(a * other.a / 255)}; }
    constexpr Rgb rgb() const { return {r, g, b}; }
};

/// A colour with channels from 0 to 1.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr ColorF from(Rgba c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

    constexpr bool operator==(const ColorF&) const = default;
    /// Channels outside the range are clamped.
    constexpr operator Rgba() const
    {
        return {detail::unitChannel(r), detail::unitChannel(g), detail::unitChannel(b), detail::unitChannel(a)};
    }
};

namespace colors {
inline constexpr Rgb white{255, 255, 255}, black{0, 0, 0}, gray{166, 166, 166};
inline constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
inline constexpr Rgba transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
