/*
 * Fills the stage with the base colour, lays wavy stripes over it and closes with a band that
 * fades upward from the bottom. One phase of two beats moves the stripes and, through rowHeightAt,
 * squeezes them around its wrap. The order of drawing matters, because the band hides the lower
 * ends of the stripes.
 */
#include "screens/battle/visualizer/Visualizer_Wave.h"

#include "ui/nodes/CustomDrawNode.h"

#include <array>
#include <cmath>

using engine::Rgba;
using engine::Vec2;

namespace {

struct WaveColors {
    Rgba base, line, gradientFirst, gradientSecond;
};

constexpr std::array<WaveColors, 4> PALETTE{{
    {{0, 160, 233, 255}, {159, 217, 246, 255}, {0, 46, 116, 0}, {0, 46, 116, 255}},
    {{44, 137, 58, 255}, {181, 215, 132, 255}, {7, 84, 46, 0}, {4, 86, 47, 255}},
    {{232, 67, 136, 255}, {234, 176, 193, 255}, {228, 0, 17, 0}, {228, 0, 17, 255}},
    {{233, 184, 0, 255}, {255, 247, 153, 255}, {185, 48, 33, 0}, {195, 88, 0, 255}},
}};

constexpr float STRIPE_WIDTH = 26;
constexpr int32_t COLUMN_SPACING = 52;
constexpr int32_t FIRST_COLUMN = 13;
constexpr float AMPLITUDE = 20;
constexpr int32_t ROW_HEIGHT = 47;
constexpr int32_t PROFILE_POINTS = 8;
constexpr float PROFILE_STEP = 0.44879895f;  // a fourteenth of a turn
constexpr float BAND_LOW = 140;
constexpr float BAND_HEIGHT = 632;
constexpr float BAND_SHARE = 0.2275f;

}  // namespace

// The squeeze falls from 1 to 0.9 between phase 0.875 and 1 and climbs back by 0.125. Both sides
// of the wrap therefore give int(47 * 0.9) = 42, and the height doesn't jump there.
int32_t Visualizer_Wave::rowHeightAt(float phase)
{
    float squeeze = 1;
    if (phase > 0.875f)
        squeeze = 1 - (phase - 0.875f) / 1.25f;
    else if (phase < 0.125f)
        squeeze = phase / 1.25f + 0.9f;
    return static_cast<int32_t>(ROW_HEIGHT * squeeze);
}

bool Visualizer_Wave::initVisualizer()
{
    return _initWithColor(eColorIndex::Blue);
}

bool Visualizer_Wave::setColorType(eColorIndex colorType)
{
    return _pickColorSet(colorType, mColorSet);
}

bool Visualizer_Wave::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    advancePhase(mPhase, dt, 2 * _beat(), true);
    mDrawNode->clear();
    _rect(0, 0, WIDTH, HEIGHT, PALETTE[static_cast<size_t>(mColorSet)].base);
    // The row height divides in _drawWaves, so it must not reach 0.
    _drawWaves(std::max(rowHeightAt(mPhase), 1));
    _drawLowerBand();
    return true;
}

void Visualizer_Wave::_drawWaves(int32_t rowHeight)
{
    const Rgba line = PALETTE[static_cast<size_t>(mColorSet)].line;
    std::array<Vec2, PROFILE_POINTS> profile;
    // Half a sine wave over one row: the offset is 0 at both ends, so each row joins the next, and
    // the mirrored odd rows complete the wave.
    for (int32_t k = 0; k < PROFILE_POINTS; ++k)
        profile[static_cast<size_t>(k)] = {AMPLITUDE * std::sin(static_cast<float>(k) * PROFILE_STEP),
                                           static_cast<float>(k * rowHeight) / 7.f};
    const int32_t columns = (COLUMN_SPACING - FIRST_COLUMN + 639) / COLUMN_SPACING;
    // At a height of 47 this is 26, or 27 rows with the one at j = 0. They reach 1269, which still
    // leaves 1175 when a column has moved down by two rows.
    const int32_t rows = (1135 + rowHeight) / rowHeight + 1;
    // A full phase moves a column by two rows, one whole wave, so the wrap can't be seen.
    const float shift = 2 * mPhase * static_cast<float>(rowHeight);
    const float half = STRIPE_WIDTH / 2;
    for (int32_t i = 0; i <= columns; ++i) {
        const float x = static_cast<float>(FIRST_COLUMN + COLUMN_SPACING * i);
        // Neighbouring columns run in opposite directions. One that moves up leaves as much as 94
        // units bare at the bottom, which the solid foot of the lower band covers.
        const float direction = i % 2 == 0 ? 1.f : -1.f;
        for (int32_t j = 0; j <= rows; ++j) {
            const float y = static_cast<float>(j * rowHeight) + direction * shift;
            const float mirror = j % 2 == 0 ? 1.f : -1.f;
            for (size_t k = 0; k + 1 < profile.size(); ++k) {
                const Vec2 a{x + mirror * profile[k].x, y + profile[k].y};
                const Vec2 b{x + mirror * profile[k + 1].x, y + profile[k + 1].y};
                _triangle({a.x - half, a.y}, {a.x + half, a.y}, {b.x + half, b.y}, line, line, line, BAND_LOW, HEIGHT);
                _triangle({a.x - half, a.y}, {b.x + half, b.y}, {b.x - half, b.y}, line, line, line, BAND_LOW, HEIGHT);
            }
        }
    }
}

void Visualizer_Wave::_drawLowerBand()
{
    const WaveColors& colors = PALETTE[static_cast<size_t>(mColorSet)];
    // The splits come to 488 and 143. From 632 down to 488 the colour goes from clear to the mean,
    // down to 143 it reaches full opacity, and below that it is solid.
    const auto f = static_cast<float>(static_cast<int32_t>(BAND_HEIGHT - BAND_HEIGHT * BAND_SHARE));
    const auto g = static_cast<float>(static_cast<int32_t>(BAND_HEIGHT * BAND_SHARE));
    const Rgba middle = mean(colors.gradientFirst, colors.gradientSecond);
    _gradientV(0, f, WIDTH, BAND_HEIGHT, middle, colors.gradientFirst);
    _gradientV(0, g, WIDTH, f, colors.gradientSecond, middle);
    _rect(0, 0, WIDTH, g, colors.gradientSecond);
}
