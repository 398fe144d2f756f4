#pragma once

#include "engine/graphics/DrawList.h"

namespace engine {

/// Turns draw lists into pixels. The only code that talks to OpenGL.
class Rasterizer {
public:
    /// As many as 16-bit indices reach.
    static constexpr size_t maxQuadsPerCall = 16384;

    /// Where a list is drawn.
    struct Surface {
        /// The pixels that the world covers.
        Rect viewport;
        Size worldSize;
    };

    /// Opens a hidden context if there is none yet.
    static Rasterizer& get();

    /// Wipes the framebuffer that is bound, normally the window's, and draws the list into it.
    void draw(const DrawList& list, const Surface& surface);
    Image capture(const DrawList& list, const Surface& surface, int32_t width, int32_t height);

    /// Any thread may call these; the driver's objects are freed with the next picture.
    static void discardTexture(uint32_t handle);
    static void discardProgram(uint32_t handle);

private:
    Rasterizer();

    void _prepare(Texture& texture);
    void _upload(Texture& texture);
    void _paint(Texture& texture);
    /// One of the engine's own fragment programs, linked with each of its two vertex programs.
    struct BuiltIn {
        uint32_t anywhere = 0;
        /// For vertices that all have z = 0, whose clip coordinates then need no division (see onPlaneVertexSource).
        uint32_t onPlane = 0;
    };

    uint32_t _compiled(Program& program);
    /// Null when the batch's own program draws it.
    const BuiltIn* _builtInFor(const DrawList::Batch& batch);
    void _drawBatch(const DrawList::Batch& batch, const DrawList::WorldVertex* vertices, const Mat4& projection,
                    bool projectionKeepsThePlane);
    static void _applyStencil(const DrawList::Stencil& stencil);

    uint32_t _quadIndices = 0;
    BuiltIn _standardProgram;
    /// The standard program for batches that carry no mirrored coordinate.
    BuiltIn _plainProgram;
    BuiltIn _coverageProgram;
    BuiltIn _alphaTestProgram;
    BuiltIn _outlinedProgram;
    BuiltIn _mixedProgram;
    Ref<Texture> _white;
};

}  // namespace engine
