#pragma once

#include "engine/scene/DrawNode.h"

/// A draw node whose triangles may have a colour at each corner.
class CustomDrawNode : public engine::DrawNode {
public:
    static CustomDrawNode* create() { return engine::create<CustomDrawNode>(); }

    void drawTriangleEx(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Rgba colorA, engine::Rgba colorB,
                        engine::Rgba colorC)
    {
        drawTriangle(a, b, c, colorA, colorB, colorC);
    }
};
