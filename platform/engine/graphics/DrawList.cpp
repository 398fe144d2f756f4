#include "engine/graphics/DrawList.h"

#include "engine/graphics/Rasterizer.h"

#include <bit>
#include <set>

namespace engine {

namespace {

Rgba tinted(Rgba color, Rgba tint)
{
    return color == Rgba() ? tint : color * tint;
}

/// How many batches a new one may pass on its way to a batch that it can join. Each costs a comparison of boxes.
constexpr size_t mostBatchesPassed = 32;
/// A batch with more shapes than this counts as covering all the ground within its box.
constexpr uint32_t mostShapesLookedAt = 128;

bool isSheet(const Texture* texture)
{
    return texture && texture->getFormat() == PixelFormat::Rgba;
}

bool isLetterPage(const Texture* texture)
{
    return texture && texture->getFormat() != PixelFormat::Rgba;
}

// A batch of a sheet and a page of letters tells its vertices apart by the signs of their coordinates: a sheet's are
// as they are, its light mirrored in both (see DrawList::addQuads), letters mirrored in u alone and their outlines in
// v alone (see DrawList::_mixIn). Only coordinates that are not 0 have a mirror.

/// Before they are marked: a letter's outline comes with its u mirrored (see Label::draw), never its v.
template <typename Vertices>
bool lettersCarryMarks(const Vertices& vertices)
{
    return std::ranges::all_of(vertices, [](const auto& vertex) { return vertex.uv.x != 0 && vertex.uv.y > 0; });
}

}  // namespace

bool DrawList::_carriesMarks(std::span<const WorldVertex> vertices)
{
    return std::ranges::all_of(vertices, [](const WorldVertex& vertex) {
        return vertex.uv.x != 0 && vertex.uv.y != 0 && (vertex.uv.x < 0) == (vertex.uv.y < 0);
    });
}

bool DrawList::_hasMirrors(std::span<const WorldVertex> vertices)
{
    return std::ranges::any_of(vertices, [](const WorldVertex& vertex) { return vertex.uv.x < 0 || vertex.uv.y < 0; });
}

void DrawList::Bounds::add(const Bounds& other)
{
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

DrawList::Bounds DrawList::Bounds::of(std::span<const WorldVertex> vertices)
{
    Bounds box;
    bool isOnPlane = true;
    for (const WorldVertex& vertex : vertices) {
        const Vec3& at = vertex.position;
        box.minX = std::min(box.minX, at.x);
        box.minY = std::min(box.minY, at.y);
        box.maxX = std::max(box.maxX, at.x);
        box.maxY = std::max(box.maxY, at.y);
        // x - x is 0 only for a finite x.
        isOnPlane = isOnPlane && at.z == 0 && at.x - at.x == 0 && at.y - at.y == 0;
    }
    return isOnPlane ? box : everything();
}

Quad Quad::make(const Rect& rect, const Rect& source, Size textureSize, Rgba color)
{
    const float left = source.minX() / textureSize.width;
    const float right = source.maxX() / textureSize.width;
    const float top = source.minY() / textureSize.height;
    const float bottom = source.maxY() / textureSize.height;
    return {{{{{rect.minX(), rect.minY()}, {left, bottom}, color},
              {{rect.maxX(), rect.minY()}, {right, bottom}, color},
              {{rect.minX(), rect.maxY()}, {left, top}, color},
              {{rect.maxX(), rect.maxY()}, {right, top}, color}}}};
}

void Quad::setColor(Rgba color)
{
    for (Vertex& corner : corners)
        corner.color = color;
}

namespace {

/// The terms of a matrix that a point of the plane meets, read once: the vertices written might otherwise share memory
/// with the matrix, as far as the compiler knows, and it would read them again for every corner.
struct PlaneTerms {
    float xx, xy, xz, yx, yy, yz, ox, oy, oz;

    explicit PlaneTerms(const Mat4& toWorld)
        : xx(toWorld.m[0]), xy(toWorld.m[1]), xz(toWorld.m[2]), yx(toWorld.m[4]), yy(toWorld.m[5]), yz(toWorld.m[6]),
          ox(toWorld.m[12]), oy(toWorld.m[13]), oz(toWorld.m[14])
    {}

    /// In the order of Mat4::apply3's sums, so that the vertices come out the same to the bit.
    Vec3 apply(Vec2 p) const { return {xx * p.x + yx * p.y + ox, xy * p.x + yy * p.y + oy, xz * p.x + yz * p.y + oz}; }
};

template <bool mirrored, bool isTinted, class Out, size_t count>
[[gnu::always_inline]] inline Out* writeCorners(Out* out, std::span<const Quad, count> quads, const PlaneTerms& terms,
                                                Rgba tint)
{
    for (const Quad& quad : quads) {
        for (const Vertex& corner : quad.corners) {
            out->position = terms.apply(corner.position);
            out->uv = mirrored ? corner.uv * -1.f : corner.uv;
            // White tints nothing: each channel times 255 over 255 is itself.
            out->color = isTinted ? tinted(corner.color, tint) : corner.color;
            ++out;
        }
    }
    return out;
}

/// Four floats that the compiler keeps in one vector register where the machine has them; each lane is computed as a
/// float alone would be, so the results are the same to the bit.
using Lanes = float __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Lanes column(const Mat4& matrix, size_t index)
{
    Lanes lanes;
    std::memcpy(&lanes, &matrix.m[index * 4], sizeof lanes);
    return lanes;
}

/// writeCorners for one quad, the matrix's columns in lanes: each corner's place is three sums at once. The fourth
/// lane, of no use, is written over the start of the coordinates, which follow.
template <bool isTinted, class Out>
[[gnu::always_inline]] inline void writeQuad(Out* out, const Quad& quad, const Mat4& toWorld, Rgba tint)
{
    static_assert(offsetof(Out, uv) == sizeof(Vec3) && sizeof(Out) >= sizeof(Lanes));
    const Lanes xAxis = column(toWorld, 0);
    const Lanes yAxis = column(toWorld, 1);
    const Lanes origin = column(toWorld, 3);
#pragma GCC unroll 4
    for (const Vertex& corner : quad.corners) {
        const Lanes at = xAxis * corner.position.x + yAxis * corner.position.y + origin;
        std::memcpy(static_cast<void*>(out), &at, sizeof at);
        out->uv = corner.uv;
        out->color = isTinted ? tinted(corner.color, tint) : corner.color;
        ++out;
    }
}

}  // namespace

void DrawList::addQuads(const Material& material, const Mat4& toWorld, std::span<const Quad> quads, Rgba tint)
{
    // One more quad for the batch that the last one went to, as with many sprites of one sheet in a row: what
    // _addQuads and _place would find, with none of their tests that cannot fail here. Light, which may change the
    // material, and the rarer blends and programs go the long way.
    if (quads.size() == 1 && tint.a > 0 && !material.shader && material.blend != Blend::Additive && !_batches.empty()) {
        Batch& last = _batches.back();
        if (last.stateSerial == _stateSerial && last.texture == material.texture && last.blend == material.blend &&
            last.isQuads && last.globalZ == _globalZ && !last.program && !last.letters && last.firstPiece < 0 &&
            last.firstVertex + last.ownCount == _vertexCount &&
            last.vertexCount + 4 <= Rasterizer::maxQuadsPerCall * 4 &&
            (_scissors.empty() || !_scissors.back().isEmpty())) {
            WorldVertex* out = _reserve(4);
            const PlaneTerms terms(toWorld);
            const std::span<const Quad, 1> quad(quads.data(), 1);
            if (tint != Rgba())
                writeCorners<false, true>(out, quad, terms, tint);
            else
                writeCorners<false, false>(out, quad, terms, tint);
            last.ownCount += 4;
            last.vertexCount += 4;
            const auto& c = quad[0].corners;
            last.hasMirrors =
                last.hasMirrors || ((c[0].uv.x < 0) | (c[0].uv.y < 0) | (c[1].uv.x < 0) | (c[1].uv.y < 0) |
                                    (c[2].uv.x < 0) | (c[2].uv.y < 0) | (c[3].uv.x < 0) | (c[3].uv.y < 0));
            return;
        }
    }
    _addQuads(material, toWorld, quads, tint);
}

void DrawList::addPlainQuad(const PlainPicture& picture, const Mat4& toWorld, Rgba tint)
{
    // What addQuads' quick path does, its tests made once for the batch, as sprites of one sheet follow each other.
    if (_open.end == _vertexCount && _open.stateSerial == _stateSerial && _open.texture == picture.texture &&
        _open.blend == picture.blend && _open.globalZ == _globalZ && tint.a > 0) {
        Batch& last = _batches.back();
        if (last.vertexCount + 4 <= Rasterizer::maxQuadsPerCall * 4) {
            // _reserve, which the compiler does not always inline here.
            const size_t first = _vertexCount;
            _vertexCount += 4;
            if (_vertexCount > _vertices.size())
                _grow();
            WorldVertex* out = _vertices.data() + first;
            if (std::bit_cast<uint32_t>(tint) != std::bit_cast<uint32_t>(Rgba()))
                writeQuad<true>(out, picture.quad, toWorld, tint);
            else
                writeQuad<false>(out, picture.quad, toWorld, tint);
            last.ownCount += 4;
            last.vertexCount += 4;
            last.hasMirrors = last.hasMirrors || picture.isMirrored;
            _open.end = _vertexCount;
            return;
        }
    }
    _addPlainQuadSlowly(picture, toWorld, tint);
}

void DrawList::_addPlainQuadSlowly(const PlainPicture& picture, const Mat4& toWorld, Rgba tint)
{
    addQuads({picture.texture, picture.blend, nullptr}, toWorld, {&picture.quad, 1}, tint);
    _openLastBatch();
}

void DrawList::_openLastBatch()
{
    // The tests of addQuads' quick path that do not depend on what is added; light and additive batches stay shut, as
    // an additive picture may become light.
    _open.end = std::numeric_limits<size_t>::max();
    if (_batches.empty())
        return;
    const Batch& last = _batches.back();
    if (last.stateSerial == _stateSerial && last.blend != Blend::Additive && last.isQuads && !last.program &&
        !last.letters && last.firstPiece < 0 && last.firstVertex + last.ownCount == _vertexCount &&
        (_scissors.empty() || !_scissors.back().isEmpty()))
        _open = {last.texture.get(), last.blend, last.globalZ, _stateSerial, _vertexCount};
}

void DrawList::_addQuads(const Material& given, const Mat4& toWorld, std::span<const Quad> quads, Rgba tint)
{
    // Premultiplied light that adds no coverage is what normal blending does with an alpha of 0, so a sheet's glows
    // may share a call with its other pictures: the standard program takes mirrored coordinates for that. Only where
    // no coordinate is 0, which has no mirror; on a sheet none is.
    const bool isLight = given.blend == Blend::Additive && !given.shader && given.texture &&
                         given.texture->getFormat() == PixelFormat::Rgba && _stencil.mode != Stencil::Mode::Write &&
                         std::ranges::all_of(quads, [](const Quad& quad) {
                             return std::ranges::all_of(
                                 quad.corners, [](const Vertex& corner) { return corner.uv.x > 0 && corner.uv.y > 0; });
                         });
    const Material material = isLight ? Material{given.texture, Blend::Normal, nullptr} : given;
    const PlaneTerms terms(toWorld);
    const bool isTinted = tint != Rgba();
    while (!quads.empty() && _wouldShow(given, tint)) {
        const size_t count = std::min(quads.size(), Rasterizer::maxQuadsPerCall);
        WorldVertex* out = _reserve(count * 4);
        const std::span<const Quad> some = quads.first(count);
        if (isLight)
            isTinted ? writeCorners<true, true>(out, some, terms, tint)
                     : writeCorners<true, false>(out, some, terms, tint);
        else
            isTinted ? writeCorners<false, true>(out, some, terms, tint)
                     : writeCorners<false, false>(out, some, terms, tint);
        _place(material, true, count * 4);
        quads = quads.subspan(count);
    }
}

void DrawList::addTriangles(const Material& material, const Mat4& toWorld, std::span<const Vertex> vertices, Rgba tint)
{
    if (vertices.empty() || !_wouldShow(material, tint))
        return;
    WorldVertex* out = _reserve(vertices.size());
    for (const Vertex& vertex : vertices)
        *out++ = {toWorld.apply3(vertex.position), vertex.uv, tinted(vertex.color, tint)};
    _place(material, false, vertices.size());
}

bool DrawList::_wouldShow(const Material& material, Rgba tint) const
{
    if (!_scissors.empty() && _scissors.back().isEmpty())
        return false;
    return tint.a > 0 || material.blend == Blend::Opaque || _stencil.mode == Stencil::Mode::Write;
}

bool DrawList::_continues(const Batch& batch, const Material& material, bool isQuads) const
{
    const bool sameShader = material.shader ? batch.program == material.shader->getProgram() &&
                                                  batch.uniforms == material.shader->getUniforms()
                                            : !batch.program;
    const bool sameScissor = _scissors.empty() ? !batch.scissor : batch.scissor == _scissors.back();
    return batch.texture == material.texture && batch.blend == material.blend && batch.isQuads == isQuads &&
           batch.globalZ == _globalZ && batch.stencil == _stencil && sameShader && sameScissor;
}

bool DrawList::_takes(Batch& batch, const Material& material, bool isQuads, uint32_t firstVertex, uint32_t vertexCount)
{
    if (_continues(batch, material, isQuads))
        return !batch.letters || _carriesMarks(std::span(_vertices).subspan(firstVertex, vertexCount));
    return _mixes(batch, material, isQuads, firstVertex, vertexCount);
}

bool DrawList::_mixes(Batch& batch, const Material& material, bool isQuads, uint32_t firstVertex, uint32_t vertexCount)
{
    const bool sameState = vertexCount > 0 && isQuads && batch.isQuads && !material.shader && !batch.program &&
                           material.blend == batch.blend && batch.globalZ == _globalZ && batch.stencil == _stencil &&
                           _stencil.mode != Stencil::Mode::Write &&
                           (_scissors.empty() ? !batch.scissor : batch.scissor == _scissors.back());
    if (!sameState || batch.isUnmixable)
        return false;
    const bool addsLetters = batch.letters ? material.texture == batch.letters.get()
                                           : isSheet(batch.texture.get()) && isLetterPage(material.texture);
    const bool addsSheet = !batch.letters && isLetterPage(batch.texture.get()) && isSheet(material.texture);
    const auto added = std::span(_vertices).subspan(firstVertex, vertexCount);
    if (!(addsLetters ? lettersCarryMarks(added) : addsSheet && _carriesMarks(added)))
        return false;
    if (!batch.letters) {
        // The batch's own vertices are looked at once, when a second texture first asks to join.
        _forEachRun(batch, [&](uint32_t first, uint32_t count) {
            const auto own = std::span(_vertices).subspan(first, count);
            batch.isUnmixable = batch.isUnmixable || !(addsSheet ? lettersCarryMarks(own) : _carriesMarks(own));
        });
    }
    return !batch.isUnmixable;
}

void DrawList::_mixIn(Batch& batch, const Material& material, uint32_t firstVertex, uint32_t vertexCount)
{
    if (batch.texture == material.texture)
        return;
    // Letters go to the mirrored half of u, their outlines, mirrored there already, to that of v.
    const auto mark = [this](uint32_t first, uint32_t count) {
        for (WorldVertex& vertex : std::span(_vertices).subspan(first, count)) {
            if (vertex.uv.x < 0)
                vertex.uv.y = -vertex.uv.y;
            vertex.uv.x = -vertex.uv.x;
        }
    };
    if (isLetterPage(material.texture)) {
        batch.letters = material.texture;
        return mark(firstVertex, vertexCount);
    }
    // A sheet joins letters: theirs are the ones to mark.
    _forEachRun(batch, mark);
    batch.letters = std::move(batch.texture);
    batch.texture = material.texture;
}

void DrawList::_forEachRun(const Batch& batch, const std::function<void(uint32_t, uint32_t)>& visit) const
{
    visit(batch.firstVertex, batch.ownCount);
    for (int32_t piece = batch.firstPiece; piece >= 0; piece = _pieces[static_cast<size_t>(piece)].next)
        visit(_pieces[static_cast<size_t>(piece)].firstVertex, _pieces[static_cast<size_t>(piece)].vertexCount);
}

void DrawList::_grow()
{
    _vertices.resize(std::max(_vertexCount, 2 * _vertices.size()));
}

void DrawList::_place(const Material& material, bool isQuads, size_t vertexCount)
{
    const auto first = static_cast<uint32_t>(_vertexCount - vertexCount);
    const auto count = static_cast<uint32_t>(vertexCount);
    const auto hasRoom = [&](const Batch& batch) {
        return !isQuads || batch.vertexCount + vertexCount <= Rasterizer::maxQuadsPerCall * 4;
    };
    // The common case, such as many sprites of one sheet in a row, costs no bounds until something passes them.
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        // One more of what the batch has just taken, with no scissor or stencil changed since it began: nothing to
        // compare but the texture, the blend and the depth.
        const bool repeats = last.stateSerial == _stateSerial && last.texture == material.texture &&
                             last.blend == material.blend && last.isQuads == isQuads && last.globalZ == _globalZ &&
                             !material.shader && !last.program && !last.letters;
        if (last.firstPiece < 0 && last.firstVertex + last.ownCount == first && hasRoom(last) &&
            (repeats || _takes(last, material, isQuads, first, count))) {
            if (!repeats)
                _mixIn(last, material, first, count);
            last.ownCount += count;
            last.vertexCount += count;
            last.hasMirrors = last.hasMirrors || _hasMirrors(std::span(_vertices).subspan(first, count));
            return;
        }
    }

    const Bounds bounds = Bounds::of(std::span(_vertices).subspan(first, count));
    if (Batch* batch = _batchToJoin(material, isQuads, first, count, bounds)) {
        _mixIn(*batch, material, first, count);
        batch->hasMirrors = batch->hasMirrors || _hasMirrors(std::span(_vertices).subspan(first, count));
        return _join(*batch, first, count, bounds);
    }

    Batch& batch = _batches.emplace_back();
    batch.texture = material.texture;
    batch.blend = material.blend;
    if (material.shader) {
        batch.program = material.shader->getProgram();
        batch.uniforms = material.shader->getUniforms();
    }
    if (!_scissors.empty())
        batch.scissor = _scissors.back();
    batch.stencil = _stencil;
    batch.stateSerial = _stateSerial;
    batch.globalZ = _globalZ;
    batch.firstVertex = first;
    batch.vertexCount = batch.ownCount = batch.boundedCount = count;
    batch.bounds = bounds;
    batch.isQuads = isQuads;
    batch.hasMirrors = _hasMirrors(std::span(_vertices).subspan(first, count));
}

const DrawList::Bounds& DrawList::_boundsOf(Batch& batch)
{
    if (batch.boundedCount < batch.ownCount) {
        const auto unbounded =
            std::span(_vertices).subspan(batch.firstVertex + batch.boundedCount, batch.ownCount - batch.boundedCount);
        batch.bounds.add(Bounds::of(unbounded));
        batch.boundedCount = batch.ownCount;
    }
    return batch.bounds;
}

bool DrawList::_covers(Batch& batch, const Bounds& ground)
{
    if (!_boundsOf(batch).overlaps(ground))
        return false;
    // Apart things of one sheet share a batch, so the box round all of them may hold much ground that none covers.
    const uint32_t corners = batch.isQuads ? 4 : 3;
    if (batch.vertexCount / corners > mostShapesLookedAt)
        return true;
    const auto coversAny = [&](uint32_t first, uint32_t count) {
        for (uint32_t vertex = first; vertex + corners <= first + count; vertex += corners) {
            if (Bounds::of(std::span(_vertices).subspan(vertex, corners)).overlaps(ground))
                return true;
        }
        return false;
    };
    if (coversAny(batch.firstVertex, batch.ownCount))
        return true;
    for (int32_t piece = batch.firstPiece; piece >= 0; piece = _pieces[static_cast<size_t>(piece)].next) {
        if (coversAny(_pieces[static_cast<size_t>(piece)].firstVertex, _pieces[static_cast<size_t>(piece)].vertexCount))
            return true;
    }
    return false;
}

DrawList::Batch* DrawList::_batchToJoin(const Material& material, bool isQuads, uint32_t firstVertex,
                                        uint32_t vertexCount, const Bounds& bounds)
{
    size_t passed = 0;
    for (size_t index = _batches.size(); index > _firstJoinable && passed <= mostBatchesPassed; ++passed) {
        Batch& batch = _batches[--index];
        if (_takes(batch, material, isQuads, firstVertex, vertexCount)) {
            const bool hasRoom = !isQuads || batch.vertexCount + vertexCount <= Rasterizer::maxQuadsPerCall * 4;
            return hasRoom ? &batch : nullptr;
        }
        // Only what draws may pass; a change of state alone stays where it is.
        if (vertexCount == 0)
            return nullptr;
        // A batch of another global z is drawn before or after both places alike, once the list is sorted.
        if (batch.globalZ == _globalZ && batch.vertexCount > 0 && _covers(batch, bounds))
            return nullptr;
    }
    return nullptr;
}

void DrawList::_join(Batch& batch, uint32_t firstVertex, uint32_t vertexCount, const Bounds& bounds)
{
    if (vertexCount == 0)
        return;
    batch.bounds.add(bounds);
    batch.vertexCount += vertexCount;
    if (batch.firstPiece < 0 && batch.firstVertex + batch.ownCount == firstVertex) {
        batch.ownCount += vertexCount;
        return;
    }
    if (batch.lastPiece >= 0) {
        Piece& last = _pieces[static_cast<size_t>(batch.lastPiece)];
        if (last.firstVertex + last.vertexCount == firstVertex) {
            last.vertexCount += vertexCount;
            return;
        }
    }
    const auto index = static_cast<int32_t>(_pieces.size());
    _pieces.push_back({firstVertex, vertexCount});
    (batch.lastPiece >= 0 ? _pieces[static_cast<size_t>(batch.lastPiece)].next : batch.firstPiece) = index;
    batch.lastPiece = index;
}

void DrawList::_gatherPieces()
{
    if (_pieces.empty())
        return;
    _gathered.clear();
    _gathered.reserve(_vertexCount);
    const auto copy = [this](uint32_t first, uint32_t count) {
        const auto from = _vertices.begin() + first;
        _gathered.insert(_gathered.end(), from, from + count);
    };
    for (Batch& batch : _batches) {
        const auto first = static_cast<uint32_t>(_gathered.size());
        copy(batch.firstVertex, batch.ownCount);
        for (int32_t piece = batch.firstPiece; piece >= 0; piece = _pieces[static_cast<size_t>(piece)].next)
            copy(_pieces[static_cast<size_t>(piece)].firstVertex, _pieces[static_cast<size_t>(piece)].vertexCount);
        batch.firstVertex = first;
        batch.ownCount = batch.boundedCount = batch.vertexCount;
        batch.firstPiece = batch.lastPiece = -1;
    }
    std::swap(_vertices, _gathered);
    _pieces.clear();
}

void DrawList::pushScissor(const Rect& rect, const Mat4& toWorld)
{
    const Rect box = toWorld.apply(rect);
    _scissors.push_back(_scissors.empty() ? box : box.intersection(_scissors.back()));
    ++_stateSerial;
}

void DrawList::popScissor()
{
    _scissors.pop_back();
    ++_stateSerial;
}

void DrawList::beginMask(bool inverted, float alphaThreshold)
{
    _masks.push_back({_batches.size(), 0, _globalZ, _stencil});
    _stencil = {Stencil::Mode::Reset, static_cast<uint8_t>(_masks.size()), inverted, alphaThreshold};
    ++_stateSerial;
    _place({}, true, 0);
    _stencil.mode = Stencil::Mode::Write;
    _firstJoinable = _batches.size();
    ++_stateSerial;
}

void DrawList::beginMasked()
{
    _masks.back().firstContentBatch = _batches.size();
    _stencil = {Stencil::Mode::Test, _stencil.level};
    _firstJoinable = _batches.size();
    ++_stateSerial;
}

void DrawList::endMasked()
{
    const MaskScope scope = _masks.back();
    _masks.pop_back();
    _sortFrom(scope.firstContentBatch);
    // The mask and its content must stay together when the rest is sorted.
    for (Batch& batch : std::span(_batches).subspan(scope.firstBatch))
        batch.globalZ = scope.globalZ;
    _stencil = scope.outer;
    _firstJoinable = _batches.size();
    ++_stateSerial;
}

void DrawList::_sortFrom(size_t firstBatch)
{
    const std::span batches = std::span(_batches).subspan(firstBatch);
    if (!std::ranges::is_sorted(batches, {}, &Batch::globalZ))
        std::ranges::stable_sort(batches, {}, &Batch::globalZ);
}

void DrawList::clear()
{
    _vertexCount = 0;
    _batches.clear();
    _pieces.clear();
    _firstJoinable = 0;
    _globalZ = 0;
    ++_stateSerial;
}

void DrawList::finish()
{
    _sortFrom(0);
    _joinPlainNeighbours();
    _gatherPieces();
    ++_stateSerial;
}

bool DrawList::_joinsPlainly(const Batch& earlier, const Batch& later) const
{
    if (!earlier.texture == !later.texture || earlier.vertexCount == 0 || later.vertexCount == 0)
        return false;
    const Batch& textured = earlier.texture ? earlier : later;
    const Texture* sheet = textured.texture.get();
    // Beside letters, white must carry the sheet's mark.
    if (textured.letters && sheet->getWhitePoint() && !(sheet->getWhitePoint()->x > 0 && sheet->getWhitePoint()->y > 0))
        return false;
    const bool hasRoom = !earlier.isQuads || earlier.vertexCount + later.vertexCount <= Rasterizer::maxQuadsPerCall * 4;
    return sheet->getWhitePoint() && sheet->getFormat() == PixelFormat::Rgba && !sheet->_painting && hasRoom &&
           !earlier.program && !later.program && earlier.blend == later.blend && earlier.isQuads == later.isQuads &&
           earlier.globalZ == later.globalZ && earlier.stencil == later.stencil && earlier.scissor == later.scissor;
}

void DrawList::_joinPlainNeighbours()
{
    size_t kept = 0;
    for (size_t index = 0; index < _batches.size(); ++index) {
        Batch& later = _batches[index];
        if (kept == 0 || !_joinsPlainly(_batches[kept - 1], later)) {
            if (kept != index)
                _batches[kept] = std::move(later);
            ++kept;
            continue;
        }
        Batch& earlier = _batches[kept - 1];
        Batch& plain = earlier.texture ? later : earlier;
        const Vec2 white = *(earlier.texture ? earlier.texture : later.texture)->getWhitePoint();
        _forEachRun(plain, [&](uint32_t first, uint32_t count) {
            for (WorldVertex& vertex : std::span(_vertices).subspan(first, count))
                vertex.uv = white;
        });
        earlier.hasMirrors = (earlier.texture ? earlier : later).hasMirrors || white.x < 0 || white.y < 0;
        // The later batch's vertices follow the earlier's, as one more piece and the pieces that it had.
        const auto piece = static_cast<int32_t>(_pieces.size());
        _pieces.push_back({later.firstVertex, later.ownCount, later.firstPiece});
        (earlier.lastPiece >= 0 ? _pieces[static_cast<size_t>(earlier.lastPiece)].next : earlier.firstPiece) = piece;
        earlier.lastPiece = later.lastPiece >= 0 ? later.lastPiece : piece;
        earlier.vertexCount += later.vertexCount;
        earlier.bounds.add(_boundsOf(later));
        if (!earlier.texture) {
            earlier.texture = later.texture;
            earlier.letters = later.letters;
        }
    }
    _batches.resize(kept);
}

int32_t DrawList::getDrawCallCount() const
{
    std::set<const DrawList*> lists{this};
    for (const Batch& batch : _batches) {
        if (batch.texture && batch.texture->_painting)
            lists.insert(batch.texture->_painting.get());
    }
    int32_t count = 0;
    for (const DrawList* list : lists)
        count += static_cast<int32_t>(std::ranges::count_if(list->_batches, &Batch::vertexCount));
    return count;
}

}  // namespace engine
