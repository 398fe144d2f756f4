/*
 * Parses names such as "back-out" into a curve and a side, and turns linear progress between two
 * keys into eased progress. Each shape is written once, as its ease-in form in easeIn;
 * KeyEasing::apply derives the other sides by mirroring it. The name tables are matched by
 * position with the enumerations, so both must change together.
 */
#include "engine/layout/KeyEasing.h"

#include "engine/base/Geometry.h"

namespace engine {
namespace {

using Curve = KeyEasing::Curve;

/// In the order of the enumerations.
constexpr std::array<std::string_view, 10> CURVE_NAMES{"linear", "hold", "sine", "quad",    "cubic",
                                                       "quart",  "expo", "back", "elastic", "bounce"};
constexpr std::array<std::string_view, 3> SIDE_NAMES{"-in", "-out", "-in-out"};

/// Four parabolas, each a quarter as high as the one before.
float bounceOut(float t)
{
    constexpr float span = 2.75f;
    const float x = t * span;
    const auto [middle, half] = x < 1      ? std::pair(0.f, 1.f)
                                : x < 2    ? std::pair(1.5f, 0.5f)
                                : x < 2.5f ? std::pair(2.25f, 0.25f)
                                           : std::pair(2.625f, 0.125f);
    // Each piece reaches 1 at both of its ends, so the pieces join: for t = 0.5, x is 1.375 and
    // the result is 0.125² + 0.75 = 0.765625.
    return (x - middle) * (x - middle) + 1 - half * half;
}

float easeIn(Curve curve, float t)
{
    constexpr float overshoot = 1.70158f;
    // Pins the ends, since the exponential curves do not reach 0 by themselves: expo would start
    // at 2^-10.
    if (t <= 0 || t >= 1)
        return t;
    switch (curve) {
    case Curve::Sine: return 1 - std::cos(t * pi / 2);
    case Curve::Quad: return t * t;
    case Curve::Cubic: return t * t * t;
    case Curve::Quart: return t * t * t * t;
    case Curve::Expo: return std::exp2(10 * (t - 1));
    case Curve::Back: return t * t * ((overshoot + 1) * t - overshoot);
    case Curve::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / 0.3f);
    case Curve::Bounce: return 1 - bounceOut(1 - t);
    default: return t;
    }
}

}  // namespace

std::optional<KeyEasing> KeyEasing::parse(std::string_view name)
{
    // Without a dash the whole name is the curve, and the side is In.
    const size_t dash = std::min(name.find('-'), name.size());
    const auto curve = std::ranges::find(CURVE_NAMES, name.substr(0, dash));
    const auto side = dash < name.size() ? std::ranges::find(SIDE_NAMES, name.substr(dash)) : SIDE_NAMES.begin();
    if (curve == CURVE_NAMES.end() || side == SIDE_NAMES.end())
        return std::nullopt;
    return KeyEasing{static_cast<Curve>(curve - CURVE_NAMES.begin()), static_cast<Side>(side - SIDE_NAMES.begin())};
}

// The second half of InOut is the first turned round: quad gives 0.125 at 0.25 and 0.875 at 0.75.
float KeyEasing::apply(float progress) const
{
    if (curve == Curve::Hold)
        return 0;
    if (side == Side::In)
        return easeIn(curve, progress);
    if (side == Side::Out)
        return 1 - easeIn(curve, 1 - progress);
    return progress < 0.5f ? easeIn(curve, 2 * progress) / 2 : 1 - easeIn(curve, 2 - 2 * progress) / 2;
}

}  // namespace engine
