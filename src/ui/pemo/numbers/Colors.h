#pragma once

#include "engine/base/Color.h"

namespace Pemo {

/// The tints of numbers.
struct Colors {
    static constexpr engine::Rgb getColorWhite() { return engine::colors::white; }
    static constexpr engine::Rgb getColorBlack() { return engine::colors::black; }
    /// Of an amount that the player is short of.
    static constexpr engine::Rgb getColorDeficit() { return engine::colors::red; }
    static constexpr engine::Rgb getColorPositive() { return {0, 180, 237}; }
    static constexpr engine::Rgb getColorNegative() { return {206, 0, 13}; }
    static constexpr engine::Rgb getColorNewtral() { return engine::colors::white; }
};

}  // namespace Pemo
