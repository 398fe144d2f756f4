#pragma once

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace engine {

/// Everything is premultiplied by the time it is blended, so Normal is premultiplied-alpha blending.
enum class Blend : uint8_t { Normal, Additive, Multiply, Screen, Opaque };

struct Vertex {
    Vec2 position;
    /// From 0 to 1, from the texture's top left corner.
    Vec2 uv;
    Rgba color;
};

/// Corners in the order bottom left, bottom right, top left, top right.
struct Quad {
    std::array<Vertex, 4> corners;

    /// A rectangle that shows `source`, measured in points from the top left of a texture of `textureSize`.
    static Quad make(const Rect& rect, const Rect& source, Size textureSize, Rgba color = {});
    static Quad plain(const Rect& rect, Rgba color) { return make(rect, {0, 0, 1, 1}, {1, 1}, color); }
    void setColor(Rgba color);
};

struct Material {
    /// Null draws plain colour.
    Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    /// Null means the standard program.
    const Shader* shader = nullptr;
};

/// The triangles of one picture, in drawing order and batched as they arrive. Building one needs no graphics driver.
class DrawList {
public:
    /// `tint` multiplies the vertices' colours.
    void addQuads(const Material& material, const Mat4& toWorld, std::span<const Quad> quads, Rgba tint = {});
    void addQuad(const Material& material, const Mat4& toWorld, const Quad& quad, Rgba tint = {})
    {
        addQuads(material, toWorld, {&quad, 1}, tint);
    }
    /// Three vertices a triangle.
    void addTriangles(const Material& material, const Mat4& toWorld, std::span<const Vertex> vertices, Rgba tint = {});

    /// Clips what follows to the box round a rectangle, within any clip that is already in force.
    void pushScissor(const Rect& rect, const Mat4& toWorld);
    void popScissor();

    /// Stencil clipping: beginMask, draw the mask, beginMasked, draw the content, endMasked.
    /// With a threshold below 1 only the mask's pixels whose alpha is above it count.
    void beginMask(bool inverted, float alphaThreshold);
    void beginMasked();
    void endMasked();

    /// Orders what follows against the rest of the list, or of the masked content; nodes set it before they draw.
    void setGlobalZ(float z) { _globalZ = z; }

    void clear();
    /// Puts the batches in their final order.
    void finish();
    /// Includes what waits to be drawn into the render targets that the list shows.
    int32_t getDrawCallCount() const;

private:
    friend class Rasterizer;
    friend class RenderTarget;

    struct WorldVertex {
        Vec3 position;
        Vec2 uv;
        Rgba color;
    };

    /// Each level of masking owns one bit of the stencil buffer.
    struct Stencil {
        enum class Mode : uint8_t { Test, Reset, Write };

        Mode mode = Mode::Test;
        uint8_t level = 0;
        bool inverted = false;
        float alphaThreshold = 1;

        bool operator==(const Stencil&) const = default;
    };

    struct Batch {
        Ref<Texture> texture;
        Ref<Program> program;
        std::vector<Uniform> uniforms;
        Blend blend = Blend::Normal;
        std::optional<Rect> scissor;
        Stencil stencil;
        float globalZ = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        bool isQuads = true;
    };

    struct MaskScope {
        size_t firstBatch;
        size_t firstContentBatch;
        float globalZ;
        Stencil outer;
    };

    WorldVertex* _append(const Material& material, bool isQuads, size_t vertexCount);
    bool _continues(const Batch& batch, const Material& material, bool isQuads) const;
    bool _wouldShow(const Material& material, Rgba tint) const;
    void _sortFrom(size_t firstBatch);

    std::vector<WorldVertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<Rect> _scissors;
    std::vector<MaskScope> _masks;
    Stencil _stencil;
    float _globalZ = 0;
    /// What the surface is wiped to before the list is drawn.
    Rgba _background = colors::black;
};

}  // namespace engine
