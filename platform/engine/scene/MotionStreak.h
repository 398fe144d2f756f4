#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A ribbon that follows the node's position through its parent's space and fades behind it.
class MotionStreak : public Node {
public:
    static MotionStreak* create(float fadeSeconds, float minSegment, float width, Rgb color, const std::string& picture)
    {
        return engine::create<MotionStreak>(fadeSeconds, minSegment, width, color, picture);
    }
    using Node::init;
    bool init(float fadeSeconds, float minSegment, float width, Rgb color, const std::string& picture);

    void update(float dt) override;
    /// Forgets the trail.
    void reset() { _points.clear(); }
    void setBlend(Blend blend) { _blend = blend; }

protected:
    struct TrailPoint {
        Vec2 position;
        /// Falls from 1 to 0, when the point is dropped.
        float life = 1;
        /// Set from the life by every update.
        uint8_t opacity = 255;
    };

    void draw(DrawList& list, const Mat4& toWorld) override;
    /// Oldest first.
    std::vector<TrailPoint>& getPoints() { return _points; }
    size_t getMaxPoints() const { return _maxPoints; }

private:
    std::vector<TrailPoint> _points;
    size_t _maxPoints = 0;
    float _fadeSeconds = 1;
    float _minSegment = 0;
    float _width = 0;
    Ref<SpriteFrame> _frame;
    Blend _blend = Blend::Normal;
};

}  // namespace engine
