#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "engine/base/Color.h"

/// The glow of an attribute; white for every other colour.
constexpr engine::Rgb colorIndexToCommonColor(eColorIndex color)
{
    switch (color) {
    case eColorIndex::Blue: return {0, 228, 255};
    case eColorIndex::Green: return {6, 249, 0};
    case eColorIndex::Red: return {255, 32, 32};
    case eColorIndex::Yellow: return {255, 255, 0};
    default: return engine::colors::white;
    }
}
