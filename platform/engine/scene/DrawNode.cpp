/*
 * Turns each shape into coloured triangles in one list that grows until it is cleared. Rectangles
 * and lines become polygons, polygons become fans, and circles and round ends become arcs. `draw`
 * sends the whole list, tinted with the node's displayed colour.
 */
#include "engine/scene/DrawNode.h"

namespace engine {

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba colorA, Rgba colorB, Rgba colorC)
{
    _triangles.insert(_triangles.end(), {{a, {}, colorA}, {b, {}, colorB}, {c, {}, colorC}});
}

void DrawNode::drawRect(const Rect& rect, Rgba color)
{
    const Vec2 corners[] = {
        rect.origin, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
    drawPolygon(corners, color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Rgba fill, float borderWidth, Rgba border)
{
    // A fan from the first point: four points give the triangles 0-1-2 and 0-2-3. Fewer than three
    // points fill nothing.
    for (size_t i = 2; i < points.size(); ++i)
        drawTriangle(points[0], points[i - 1], points[i], fill);
    // The modulo joins the last point to the first. The border lies half inside and half outside
    // the outline.
    for (size_t i = 0; borderWidth > 0 && i < points.size(); ++i)
        drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
}

void DrawNode::drawCircle(Vec2 center, float radius, Rgba color, int32_t segments)
{
    _drawArc(center, radius, 0, 2 * pi, segments, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, float width, Rgba color)
{
    const Vec2 side = (to - from).normalized().perpendicular() * (width / 2);
    const Vec2 corners[] = {from - side, to - side, to + side, from + side};
    drawPolygon(corners, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Rgba color)
{
    constexpr int32_t capSegments = 8;
    const float direction = (to - from).angle();
    drawLine(from, to, radius * 2, color);
    // Each cap is a half circle facing away from the line. For a line pointing right, this one
    // runs from 90 to 270 degrees and the other from -90 to 90.
    _drawArc(from, radius, direction + pi / 2, pi, capSegments, color);
    _drawArc(to, radius, direction - pi / 2, pi, capSegments, color);
}

void DrawNode::_drawArc(Vec2 center, float radius, float from, float sweep, int32_t segments, Rgba color)
{
    // Neighbouring triangles compute their shared rim point from the same index, so no gap opens
    // between them.
    const auto rim = [&](int32_t i) { return center + Vec2::fromAngle(from + sweep * i / segments) * radius; };
    for (int32_t i = 0; i < segments; ++i)
        drawTriangle(center, rim(i), rim(i + 1), color);
}

void DrawNode::draw(DrawList& list, const Mat4& toWorld)
{
    list.addTriangles({.blend = _blend}, toWorld, _triangles, getDisplayedColor());
}

}  // namespace engine
