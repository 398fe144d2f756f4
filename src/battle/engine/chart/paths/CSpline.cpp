/*
 * Collects entry points and samples a smooth curve through them. calc spreads its samples evenly
 * over the segments, not over the distance, and _evaluate blends the four entries around each
 * sample. Results pile up over several calls until clear removes them together with the entries.
 */
#include "battle/engine/chart/paths/CSpline.h"

#include "battle/engine/chart/ChartLists.h"

#include <algorithm>

using engine::Vec2;

void CSpline::clear()
{
    _entries.clear();
    _results.clear();
}

bool CSpline::entryPoint(float x, float y)
{
    const Vec2 point{x, y};
    if (!_entries.empty() && _entries.back() == point)
        return false;
    _entries.push_back(point);
    return true;
}

bool CSpline::changeEntryValue(int32_t index, float x, float y)
{
    if (!chart::hasIndex(_entries, index))
        return false;
    _entries[index] = {x, y};
    return true;
}

bool CSpline::calc(int32_t count, float tension)
{
    if (count < 2 || _entries.empty())
        return false;
    const auto segments = static_cast<float>(_entries.size() - 1);
    for (int32_t i = 0; i < count; ++i) {
        // With 4 entries and a count of 7, sample 3 lies at 3 * 3 / 6 = 1.5, halfway through
        // segment 1. The last sample falls on the last entry with t = 0, and a single entry is
        // simply repeated.
        const float along = static_cast<float>(i) * segments / static_cast<float>(count - 1);
        const auto segment = static_cast<int32_t>(along);
        _results.push_back(_evaluate(segment, along - static_cast<float>(segment), std::clamp(tension, 0.0f, 1.0f)));
    }
    return true;
}

Vec2 CSpline::_evaluate(int32_t segment, float t, float tension) const
{
    const auto entry = [&](int32_t offset) {
        // The curve needs a neighbour on each side, so the end entries stand in for those beyond
        // the list.
        return _entries[std::clamp(segment + offset, 0, chart::countOf(_entries) - 1)];
    };
    if (t == 0)
        return entry(0);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights add up to 1. At t = 0.5 and tension 0.5 they are 0.5625 for the two entries
    // of the segment and -0.0625 for the outer two. At tension 0 the outer ones vanish, but the
    // samples still bunch towards the entries: t = 0.25 covers 0.15625 of the way.
    return entry(0) * (2 * t3 - 3 * t2 + 1 + tension * (t2 - t3)) + entry(-1) * (tension * (2 * t2 - t3 - t)) +
           entry(1) * (3 * t2 - 2 * t3 + tension * (t3 - 2 * t2 + t)) + entry(2) * (tension * (t3 - t2));
}

float CSpline::getResultX(int32_t index) const
{
    return chart::hasIndex(_results, index) ? _results[index].x : 0;
}

float CSpline::getResultY(int32_t index) const
{
    return chart::hasIndex(_results, index) ? _results[index].y : 0;
}

float CSpline::getEntryX(int32_t index) const
{
    return chart::hasIndex(_entries, index) ? _entries[index].x : 0;
}

float CSpline::getEntryY(int32_t index) const
{
    return chart::hasIndex(_entries, index) ? _entries[index].y : 0;
}
