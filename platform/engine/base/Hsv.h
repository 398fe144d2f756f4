#pragma once

#include "engine/base/Color.h"

namespace engine {

/// A colour by hue (degrees, from 0 up to 360), saturation and value (both from 0 to 1), in the hexcone model.
struct Hsv {
    double h = 0;
    double s = 0;
    double v = 0;

    /// From channels between 0 and 1. A grey has hue 0 and, when black, saturation 0.
    static Hsv fromRgb(double r, double g, double b);
    static Hsv fromRgb(Rgb color) { return fromRgb(color.r / 255.0, color.g / 255.0, color.b / 255.0); }

    struct Channels {
        double r = 0;
        double g = 0;
        double b = 0;
    };
    /// Channels between 0 and 1. A hue outside [0, 360) is taken round the circle.
    Channels toChannels() const;
    /// Each channel times 255, clamped and cut to a whole number, as lights are drawn.
    Rgb toRgb() const;
};

}  // namespace engine
