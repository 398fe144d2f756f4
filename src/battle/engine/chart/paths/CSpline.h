#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

/// Samples a cardinal spline that runs through all its entry points.
class CSpline {
public:
    void init() { clear(); }
    void clear();

    /// A point equal to the last one is refused.
    bool entryPoint(float x, float y);
    bool changeEntryValue(int32_t index, float x, float y);
    /// Appends `count` points to the results. A tension of 0.5 gives the Catmull-Rom curve, 0 straight lines.
    bool calc(int32_t count, float tension);

    const std::vector<engine::Vec2>& getResults() const { return _results; }
    float getResultX(int32_t index) const;
    float getResultY(int32_t index) const;
    float getEntryX(int32_t index) const;
    float getEntryY(int32_t index) const;

private:
    engine::Vec2 _evaluate(int32_t segment, float t, float tension) const;

    std::vector<engine::Vec2> _entries;
    std::vector<engine::Vec2> _results;
};
