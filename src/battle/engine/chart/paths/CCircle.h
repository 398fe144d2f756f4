#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

/// Cuts an arc into straight steps. The arc may be stretched, spiral in or out, and drift while it turns.
class CCircle {
public:
    struct Result {
        float dx, dy;
        float angle;
        float length;
    };

    void setScale(float x, float y) { _scale = {x, y}; }
    /// How far the centre travels over the whole sweep.
    void setCenterMove(float x, float y) { _centerMove = {x, y}; }
    void setDivideAngle(float degrees);

    /// Angles are in radians. False, with no results, for an empty sweep or one of absurdly many steps.
    bool calc(float startAngle, float sweep, float startRadius, float endRadius);
    void clearResult();

    const std::vector<Result>& getResults() const { return _results; }
    const Result* getResultPtr(int32_t index) const;
    /// The offset from the arc's start to its end.
    float getLastMoveX() const { return _lastMove.x; }
    float getLastMoveY() const { return _lastMove.y; }

private:
    engine::Vec2 _scale{1, 1};
    engine::Vec2 _centerMove;
    float _divideAngle = 0.0872664f;
    engine::Vec2 _lastMove;
    std::vector<Result> _results;
};
