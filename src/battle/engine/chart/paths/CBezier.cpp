/*
 * Turns a list of control points into a row of points on their Bezier curve. init sets how many
 * control points fit, entryPoint adds them, and calc samples the curve through _evaluate,
 * optionally moving the samples to even distances afterwards. The getters give 0 for an index out
 * of range.
 */
#include "battle/engine/chart/paths/CBezier.h"

#include "battle/engine/chart/ChartLists.h"

#include <algorithm>

using engine::Vec2;

bool CBezier::init(int32_t pointCount)
{
    release();
    _capacity = std::max(pointCount, 0);
    return pointCount > 0;
}

void CBezier::release()
{
    *this = {};
}

bool CBezier::entryPoint(float x, float y)
{
    if (chart::countOf(_entries) >= _capacity)
        return false;
    _entries.push_back({x, y});
    return true;
}

bool CBezier::calc(int32_t count, bool evenSpacing)
{
    if (_entries.empty() || count < 2)
        return false;
    _results.assign(count, _entries.front());
    // Both ends are copied, so they match the control points exactly. For a count of 5 the points
    // between use t = 0.25, 0.5 and 0.75.
    _results.back() = _entries.back();
    for (int32_t i = 1; i < count - 1; ++i)
        _results[i] = _evaluate(static_cast<float>(i) / static_cast<float>(count - 1));
    if (evenSpacing)
        _spaceEvenly();
    return true;
}

// Repeatedly blends neighbours until one point is left. For (0,0), (10,20), (20,0) at t = 0.5 the
// first round gives (5,10) and (15,10), the second (10,10). Needs at least one control point.
Vec2 CBezier::_evaluate(float t) const
{
    std::vector<Vec2> points = _entries;
    for (size_t left = points.size() - 1; left > 0; --left)
        for (size_t i = 0; i < left; ++i)
            points[i] = points[i] + (points[i + 1] - points[i]) * t;
    return points.front();
}

void CBezier::_spaceEvenly()
{
    const int32_t last = chart::countOf(_results) - 1;
    std::vector<float> lengths(_results.size());
    for (int32_t k = 0; k < last; ++k)
        lengths[k + 1] = lengths[k] + (_results[k + 1] - _results[k]).length();

    const auto steps = static_cast<float>(last);
    for (int32_t j = 1; j < last; ++j) {
        // With lengths 0, 1, 3, 6, 10 the first target is 2.5, which lies 0.75 into the second
        // piece, so t = (1 + 0.75) / 4 = 0.4375. If all samples coincide no piece matches and t
        // stays 1, which also avoids dividing by zero.
        const float target = static_cast<float>(j) * lengths[last] / steps;
        float t = 1;
        for (int32_t k = 0; k < last; ++k) {
            // The upper end counts: on a straight line every target falls exactly on a sample.
            if (lengths[k] < target && target <= lengths[k + 1]) {
                t = (static_cast<float>(k) + (target - lengths[k]) / (lengths[k + 1] - lengths[k])) / steps;
                break;
            }
        }
        _results[j] = _evaluate(t);
    }
}

float CBezier::getResultX(int32_t index) const
{
    return chart::hasIndex(_results, index) ? _results[index].x : 0;
}

float CBezier::getResultY(int32_t index) const
{
    return chart::hasIndex(_results, index) ? _results[index].y : 0;
}

float CBezier::getEntryX(int32_t index) const
{
    return chart::hasIndex(_entries, index) ? _entries[index].x : 0;
}

float CBezier::getEntryY(int32_t index) const
{
    return chart::hasIndex(_entries, index) ? _entries[index].y : 0;
}
