/*
 * Records the node's position as it moves and draws a textured ribbon through the recorded points.
 * `update` ages the points, drops the expired ones and adds a new one after enough movement;
 * `draw` needs at least two. `init` must have succeeded before drawing, since it provides the
 * picture.
 */
#include "engine/scene/MotionStreak.h"

namespace engine {

bool MotionStreak::init(float fadeSeconds, float minSegment, float width, Rgb color, const std::string& picture)
{
    constexpr float pointsPerSecond = 60;
    _frame = spriteFrames().resolve(picture);
    if (!_frame || fadeSeconds <= 0)
        return false;
    _fadeSeconds = fadeSeconds;
    _minSegment = minSegment;
    _width = width;
    // A fade of half a second allows 32 points. At the limit, no point is added until an old one
    // expires.
    _maxPoints = static_cast<size_t>(fadeSeconds * pointsPerSecond) + 2;
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::update(float dt)
{
    for (TrailPoint& point : _points) {
        // With a fade of 2 seconds, a step of 0.5 takes a quarter of the life.
        point.life -= dt / _fadeSeconds;
        point.opacity = static_cast<uint8_t>(std::max(point.life, 0.f) * 255);
    }
    std::erase_if(_points, [](const TrailPoint& point) { return point.life <= 0; });

    const bool hasMoved = _points.empty() || _points.back().position.distance(getPosition()) >= _minSegment;
    if (hasMoved && _points.size() < _maxPoints)
        _points.push_back({getPosition()});
}

void MotionStreak::draw(DrawList& list, const Mat4& toWorld)
{
    if (_points.size() < 2)
        return;

    // The picture's width lies across the ribbon, with its top at the tail.
    const Quad picture = Quad::make({}, _frame->rect, _frame->texture->getSize());
    const size_t last = _points.size() - 1;
    const auto edge = [&](size_t i, size_t side) {
        // The direction runs from the previous point to the next, so that the ribbon bends evenly;
        // the first and last points stand in for their missing neighbour.
        const Vec2 heading = _points[std::min(i + 1, last)].position - _points[i > 0 ? i - 1 : 0].position;
        const Vec2 toEdge = heading.normalized().perpendicular() * (side == 0 ? _width / 2 : -_width / 2);
        const Vec2 uv = picture.corners[2 + side].uv.lerp(picture.corners[side].uv, static_cast<float>(i) / last);
        return Vertex{_points[i].position + toEdge, uv, {colors::white, _points[i].opacity}};
    };
    std::vector<Quad> quads;
    for (size_t i = 0; i < last; ++i)
        quads.push_back({{edge(i, 0), edge(i, 1), edge(i + 1, 0), edge(i + 1, 1)}});
    // The points are already in the parent's space, so the node's own transform is taken back out
    // of `toWorld`.
    list.addQuads({_frame->texture, _blend}, toWorld * getTransform().inverted(), quads, getDisplayedColor());
}

}  // namespace engine
