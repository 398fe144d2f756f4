/*
 * Reads curves and folds their outputs into one shared Shaping. Gains multiply, pitches add up and
 * the strongest muffle wins, so curves can be applied in any order. The lookup leans on what
 * reading demands: at least one point, with inputs that never descend.
 */
#include "sound/data/Curve.h"

#include "sound/data/Container.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

template <typename Name>
const float* find(const std::map<Name, float>& values, const Name& name)
{
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

Curve Curve::read(ByteReader& reader)
{
    Curve curve;
    curve._control = reader.byte();
    curve._variable = reader.text();
    curve._target = static_cast<Target>(reader.byte());
    curve._points = reader.list([&] { return Point{reader.real(), reader.real()}; });
    reader.require(curve._target <= Target::Muffle && !curve._points.empty() &&
                   std::ranges::is_sorted(curve._points, {}, &Point::input));
    return curve;
}

void Curve::applyTo(Shaping& shaping, const Inputs& inputs) const
{
    const float* input = _variable.empty() ? find(inputs.controls, _control) : find(inputs.variables, _variable);
    if (!input)
        return;
    const float output = _at(*input);
    switch (_target) {
    case Target::Gain: shaping.gain *= output; return;
    case Target::Pitch: shaping.semitones += output; return;
    case Target::Muffle: shaping.muffle = std::max(shaping.muffle, output); return;
    }
}

float Curve::_at(float input) const
{
    // This finds the first point strictly beyond the input, so the division below is never by
    // zero, and where two points share an input the later one counts. With points (0, 1) and (10,
    // 0), an input of 4 gives lerp(1, 0, 0.4) = 0.6.
    const auto after = std::ranges::upper_bound(_points, input, {}, &Point::input);
    if (after == _points.begin())
        return after->output;
    const Point& before = *(after - 1);
    if (after == _points.end())
        return before.output;
    return std::lerp(before.output, after->output, (input - before.input) / (after->input - before.input));
}

}  // namespace sound
