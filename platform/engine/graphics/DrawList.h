#pragma once

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

#include <functional>
#include <limits>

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

/// A picture of one quad in the standard program, neither light nor additive, as most sprites are: see
/// DrawList::addPlainQuad.
struct PlainPicture {
    Texture* texture = nullptr;
    /// Never Additive.
    Blend blend = Blend::Normal;
    /// Some corner has a negative coordinate.
    bool isMirrored = false;
    Quad quad;
};

struct Material {
    /// Null draws plain colour.
    Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    /// Null means the standard program.
    const Shader* shader = nullptr;
};

/// The triangles of one picture, batched as they arrive. Building one needs no graphics driver.
/// What arrives joins the last batch that it could share, provided that nothing drawn since then covers any of the
/// same ground: every pixel then sees its fragments in the order in which they were added.
class DrawList {
public:
    /// `tint` multiplies the vertices' colours.
    void addQuads(const Material& material, const Mat4& toWorld, std::span<const Quad> quads, Rgba tint = {});
    void addQuad(const Material& material, const Mat4& toWorld, const Quad& quad, Rgba tint = {})
    {
        addQuads(material, toWorld, {&quad, 1}, tint);
    }
    /// The same as addQuad with the picture's texture and blend, quicker where the quad joins the last batch as the
    /// plain picture before it did.
    void addPlainQuad(const PlainPicture& picture, const Mat4& toWorld, Rgba tint);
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
    /// Puts the batches in their final order, each with its vertices in one run.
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

    /// Where vertices fall on the surface. Off the plane their place depends on the projection, so they count as
    /// covering everything.
    struct Bounds {
        static constexpr float far = std::numeric_limits<float>::infinity();

        /// Empty by default.
        float minX = far;
        float minY = far;
        float maxX = -far;
        float maxY = -far;

        static Bounds everything() { return {-far, -far, far, far}; }
        static Bounds of(std::span<const WorldVertex> vertices);
        void add(const Bounds& other);
        /// Touching counts.
        bool overlaps(const Bounds& other) const
        {
            return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
        }
    };

    /// Vertices that joined a batch after a later one had begun. finish() gathers them behind the batch's own.
    struct Piece {
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        int32_t next = -1;
    };

    struct Batch {
        Ref<Texture> texture;
        /// A page of letters drawn in the same call as the texture, a sheet: its vertices carry mirrored u
        /// coordinates (see _mixIn).
        Ref<Texture> letters;
        Ref<Program> program;
        std::vector<Uniform> uniforms;
        Blend blend = Blend::Normal;
        std::optional<Rect> scissor;
        Stencil stencil;
        float globalZ = 0;
        /// The list's _stateSerial when the batch began.
        uint32_t stateSerial = 0;
        uint32_t firstVertex = 0;
        /// All of them, pieces included.
        uint32_t vertexCount = 0;
        /// Those that follow firstVertex.
        uint32_t ownCount = 0;
        /// How many of those the bounds take in; the rest are measured when something would pass them.
        uint32_t boundedCount = 0;
        int32_t firstPiece = -1;
        int32_t lastPiece = -1;
        Bounds bounds;
        bool isQuads = true;
        /// Some vertex has a coordinate that cannot carry a mirror, so no other texture can join.
        bool isUnmixable = false;
        /// Some vertex has a mirrored (negative) coordinate, as light has: only the standard program reads their signs.
        bool hasMirrors = false;
    };

    struct MaskScope {
        size_t firstBatch;
        size_t firstContentBatch;
        float globalZ;
        Stencil outer;
    };

    void _addQuads(const Material& material, const Mat4& toWorld, std::span<const Quad> quads, Rgba tint);
    void _addPlainQuadSlowly(const PlainPicture& picture, const Mat4& toWorld, Rgba tint);
    /// Lets the plain pictures that follow join the last batch without looking at it again, if it could take them.
    void _openLastBatch();
    /// Room for vertices at the end; _place then hands them to a batch.
    WorldVertex* _reserve(size_t vertexCount)
    {
        const size_t first = _vertexCount;
        _vertexCount += vertexCount;
        if (_vertexCount > _vertices.size())
            _grow();
        return _vertices.data() + first;
    }
    void _grow();
    void _place(const Material& material, bool isQuads, size_t vertexCount);
    const Bounds& _boundsOf(Batch& batch);
    /// Whether a shape of the batch lies on the ground; the box round the whole batch is only the first look.
    bool _covers(Batch& batch, const Bounds& ground);
    /// The batch that the vertices may join, if any.
    Batch* _batchToJoin(const Material& material, bool isQuads, uint32_t firstVertex, uint32_t vertexCount,
                        const Bounds& bounds);
    void _join(Batch& batch, uint32_t firstVertex, uint32_t vertexCount, const Bounds& bounds);
    bool _continues(const Batch& batch, const Material& material, bool isQuads) const;
    /// Whether the batch can take the vertices: in the same state, or as letters beside its sheet or as a sheet
    /// beside its letters.
    bool _takes(Batch& batch, const Material& material, bool isQuads, uint32_t firstVertex, uint32_t vertexCount);
    bool _mixes(Batch& batch, const Material& material, bool isQuads, uint32_t firstVertex, uint32_t vertexCount);
    /// Marks the vertices of the letters, the new ones or the batch's own, once the batch holds both textures.
    void _mixIn(Batch& batch, const Material& material, uint32_t firstVertex, uint32_t vertexCount);
    static bool _carriesMarks(std::span<const WorldVertex> vertices);
    static bool _hasMirrors(std::span<const WorldVertex> vertices);
    /// Calls `visit(firstVertex, vertexCount)` for each run of the batch's vertices.
    void _forEachRun(const Batch& batch, const std::function<void(uint32_t, uint32_t)>& visit) const;
    /// Lays each batch's vertices out in one run.
    void _gatherPieces();
    /// Lets batches that follow each other in the same state become one, where the one is plain colour and the
    /// other's texture holds white for it.
    void _joinPlainNeighbours();
    bool _joinsPlainly(const Batch& earlier, const Batch& later) const;
    bool _wouldShow(const Material& material, Rgba tint) const;
    void _sortFrom(size_t firstBatch);

    /// Only the first _vertexCount are in use: the rest is room, kept so that a frame writes its vertices without
    /// clearing them first.
    std::vector<WorldVertex> _vertices;
    size_t _vertexCount = 0;
    std::vector<Batch> _batches;
    std::vector<Rect> _scissors;
    std::vector<MaskScope> _masks;
    std::vector<Piece> _pieces;
    /// Where _gatherPieces lays the vertices out; kept for its room.
    std::vector<WorldVertex> _gathered;
    /// No batch below it can be joined: the bounds of a mask lie between.
    size_t _firstJoinable = 0;
    Stencil _stencil;
    /// Moves on with every change of scissor or stencil, so that a batch in the same serial is in the same state.
    uint32_t _stateSerial = 0;
    float _globalZ = 0;
    /// The last batch, while plain pictures of its texture and blend may join it with no more tests: until anything
    /// else adds vertices (the count moves) or the scissor or stencil changes (the serial moves).
    struct OpenBatch {
        const Texture* texture = nullptr;
        Blend blend = Blend::Normal;
        float globalZ = 0;
        uint32_t stateSerial = 0;
        /// Where its vertices end; none is open while it differs from _vertexCount.
        size_t end = std::numeric_limits<size_t>::max();
    } _open;
    /// What the surface is wiped to before the list is drawn.
    Rgba _background = colors::black;
};

}  // namespace engine
