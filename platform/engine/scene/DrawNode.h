#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

/// Plain-coloured shapes, kept until clear(). Cheap enough to refill every frame.
class DrawNode : public Node {
public:
    static DrawNode* create() { return engine::create<DrawNode>(); }

    void clear() { _triangles.clear(); }
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba color) { drawTriangle(a, b, c, color, color, color); }
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba colorA, Rgba colorB, Rgba colorC);
    void drawRect(const Rect& rect, Rgba color);
    /// A convex polygon, with a border when its width is above 0.
    void drawPolygon(std::span<const Vec2> points, Rgba fill, float borderWidth = 0, Rgba border = {});
    void drawCircle(Vec2 center, float radius, Rgba color, int32_t segments = 48);
    void drawLine(Vec2 from, Vec2 to, float width, Rgba color);
    /// A line with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Rgba color);

    /// Three vertices a triangle.
    const std::vector<Vertex>& getTriangles() const { return _triangles; }
    void setBlend(Blend blend) { _blend = blend; }
    Blend getBlend() const { return _blend; }

protected:
    void draw(DrawList& list, const Mat4& toWorld) override;

private:
    void _drawArc(Vec2 center, float radius, float from, float sweep, int32_t segments, Rgba color);

    std::vector<Vertex> _triangles;
    Blend _blend = Blend::Normal;
};

}  // namespace engine
