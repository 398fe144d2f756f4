#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

/// Samples one Bezier curve of any degree.
class CBezier {
public:
    /// Makes room for that many control points.
    bool init(int32_t pointCount);
    void term() { release(); }
    void release();

    /// False when the curve has all its control points.
    bool entryPoint(float x, float y);
    /// With `evenSpacing` the results lie about equally far apart along the curve.
    bool calc(int32_t count, bool evenSpacing);

    const std::vector<engine::Vec2>& getResults() const { return _results; }
    float getResultX(int32_t index) const;
    float getResultY(int32_t index) const;
    float getEntryX(int32_t index) const;
    float getEntryY(int32_t index) const;

private:
    engine::Vec2 _evaluate(float t) const;
    void _spaceEvenly();

    int32_t _capacity = 0;
    std::vector<engine::Vec2> _entries;
    std::vector<engine::Vec2> _results;
};
