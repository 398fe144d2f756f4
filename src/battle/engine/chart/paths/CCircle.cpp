/*
 * Walks along an arc in steps of at most the divide angle and records each step as an offset with
 * its direction and length, not as a position. Scale, centre movement and divide angle have to be
 * set before calc, which also sums the offsets into _lastMove.
 */
#include "battle/engine/chart/paths/CCircle.h"

#include "battle/engine/chart/ChartLists.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// Coarser than the chart reader's pi, which leaves a sliver of a step at the end of a right angle.
constexpr float STEP_PI = 3.14159f;
constexpr float MAX_STEPS = 10000;

}  // namespace

void CCircle::setDivideAngle(float degrees)
{
    _divideAngle = degrees * STEP_PI / 180;
}

bool CCircle::calc(float startAngle, float sweep, float startRadius, float endRadius)
{
    clearResult();
    const float steps = std::abs(sweep) / _divideAngle;
    // Written as a negated range so that NaN, from an empty sweep with a zero divide angle, is
    // refused too. The upper limit also keeps each step large enough to advance a float.
    if (!(steps > 0 && steps <= MAX_STEPS))
        return false;

    const auto onArc = [&](float angle, float radius) {
        return Vec2{std::cos(angle) * radius * _scale.x, std::sin(angle) * radius * _scale.y};
    };
    Vec2 previous = onArc(startAngle, startRadius);
    for (float turned = 0; turned != sweep;) {
        // Clamping makes the last value equal the sweep exactly, which ends the loop. A sweep of
        // 1.0 with steps of 0.4 stops at 0.4, 0.8 and 1.0, the last step being shorter.
        turned = sweep > 0 ? std::min(sweep, turned + _divideAngle) : std::max(sweep, turned - _divideAngle);
        const float radius = startRadius + (endRadius - startRadius) * turned / sweep;
        const Vec2 point = _centerMove * (turned / sweep) + onArc(startAngle + turned, radius);
        const Vec2 step = point - previous;
        _results.push_back({step.x, step.y, std::atan2(step.y, step.x), step.length()});
        _lastMove += step;
        previous = point;
    }
    return true;
}

void CCircle::clearResult()
{
    _results.clear();
    _lastMove = {};
}

const CCircle::Result* CCircle::getResultPtr(int32_t index) const
{
    return chart::hasIndex(_results, index) ? &_results[index] : nullptr;
}
