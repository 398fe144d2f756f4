/*
 * Maps a battle colour to the RGB value used in one particular place, such as text, outlines or
 * cards. Most functions are a list handed to pick, which indexes it by the distance from blue and
 * falls back to a default. They keep no state.
 */
#include "screens/battle/chara/ColorTables.h"

#include "battle/engine/chart/TargetKinds.h"

using engine::Rgb;
using engine::colors::white;

namespace {

/// The list begins with blue, the first attribute; the rainbow and whatever the list does not reach get `other`.
Rgb pick(eColorIndex color, std::initializer_list<Rgb> fromBlue, Rgb other = white)
{
    // The lists depend on the enum's order: blue is entry 0 and its successors follow without
    // gaps. In a list of four, index 4 gets the fallback, as does a negative index.
    const int32_t index = static_cast<int32_t>(color) - static_cast<int32_t>(eColorIndex::Blue);
    return index >= 0 && index < std::ssize(fromBlue) ? fromBlue.begin()[index] : other;
}

}  // namespace

Rgb colorIndexToCommonColor_Half(eColorIndex color)
{
    const Rgb full = colorIndexToCommonColor(color);
    return {full.r / 2, full.g / 2, full.b / 2};
}

Rgb colorIndexToCommonTextColor(eColorIndex color)
{
    return pick(color, {{42, 228, 255}, {95, 255, 64}, {255, 86, 64}, {255, 233, 50}, {120, 238, 144}, {255, 0, 255}});
}

Rgb colorIndexToNoiseTextColor(eColorIndex color)
{
    return pick(color, {{22, 241, 255}, {162, 255, 60}, {255, 159, 140}, {255, 255, 25}});
}

Rgb colorIndexToNoiseTextOutlineColor(eColorIndex color)
{
    return pick(color, {{0, 38, 233}, {9, 131, 0}, {212, 0, 25}, {241, 130, 0}});
}

Rgb colorIndexToPhraseLightColor(eColorIndex color)
{
    return pick(color, {{158, 216, 245}, {171, 208, 109}, {238, 131, 101}, {255, 245, 127}});
}

Rgb colorIndexToBurstPowerColor(eColorIndex color)
{
    return pick(color, {{0, 184, 255}, {133, 193, 40}, {233, 88, 154}, {251, 196, 0}, {249, 219, 232}});
}

Rgb colorIndexToBurstCountOutlineColor(eColorIndex color)
{
    // Answered before the list, which would give the rainbow the black fallback.
    if (color == eColorIndex::Rainbow)
        return {255, 172, 128};
    return pick(color, {{0, 0, 255}, {0, 178, 0}, {255, 0, 0}, {243, 152, 0}, {255, 24, 160}}, engine::colors::black);
}

Rgb colorIndexToBackNuanceColor(eColorIndex color)
{
    // Grey, not white, stands for colours beyond the fourth entry.
    return pick(color, {{0, 139, 213}, {141, 194, 31}, {226, 0, 18}, {255, 240, 0}}, {158, 158, 158});
}

Rgb colorIndexToEnemyVisualizerColor(eColorIndex color)
{
    return pick(color, {{227, 0, 127}, {255, 240, 0}, {227, 0, 127}, {229, 0, 18}}, {255, 240, 0});
}

Rgb colorIndexToCardColor(eColorIndex color)
{
    return pick(color, {{24, 89, 177}, {49, 145, 27}, {191, 38, 18}, {191, 165, 18}});
}

Rgb getInspirationGroupColor(eInspirationType type, eColorIndex color)
{
    // The kind of target is judged first, so noises, souls and shooters ignore the colour passed
    // in.
    if (checkTypeIsNoise(type))
        return {255, 64, 255};
    if (checkTypeIsSoul(type) || checkTypeIsShooter(type))
        return {64, 64, 64};
    return color == eColorIndex::Pink ? Rgb(255, 172, 172) : colorIndexToCommonColor(color);
}
