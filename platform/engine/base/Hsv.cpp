/*
 * Converts colours between RGB channels and hue, saturation and value, treating the hue circle as
 * six sectors of 60 degrees.
 */
#include "engine/base/Hsv.h"

#include <algorithm>
#include <cmath>

namespace engine {

Hsv Hsv::fromRgb(double r, double g, double b)
{
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double spread = high - low;
    Hsv hsv{0, high > 0 ? spread / high : 0, high};
    if (spread <= 0)
        return hsv;
    // The largest channel sets the base of 0, 120 or 240 degrees and the other two shift it by up
    // to 60: (1, 0, 0.5) gives -30, which wraps to 330.
    if (high == r)
        hsv.h = 60 * (g - b) / spread;
    else if (high == g)
        hsv.h = 60 * (b - r) / spread + 120;
    else
        hsv.h = 60 * (r - g) / spread + 240;
    if (hsv.h < 0)
        hsv.h += 360;
    return hsv;
}

Hsv::Channels Hsv::toChannels() const
{
    double hue = std::fmod(h, 360.0);
    if (hue < 0)
        hue += 360;
    const double sector = hue / 60;
    // A tiny negative hue plus 360 can round to exactly 360, which would be sector 6; held at 5, f
    // becomes 1 and the result is still the red end.
    const int32_t index = std::min(static_cast<int32_t>(sector), 5);
    const double f = sector - index;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (index) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

Rgb Hsv::toRgb() const
{
    const Channels c = toChannels();
    const auto byte = [](double value) { return static_cast<int32_t>(std::clamp(value * 255, 0.0, 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

}  // namespace engine
