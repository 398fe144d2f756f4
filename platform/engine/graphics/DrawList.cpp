#include "engine/graphics/DrawList.h"

#include "engine/graphics/Rasterizer.h"

#include <set>

namespace engine {

namespace {

Rgba tinted(Rgba color, Rgba tint)
{
    return color == Rgba() ? tint : color * tint;
}

}  // namespace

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

void DrawList::addQuads(const Material& material, const Mat4& toWorld, std::span<const Quad> quads, Rgba tint)
{
    while (!quads.empty() && _wouldShow(material, tint)) {
        const size_t count = std::min(quads.size(), Rasterizer::maxQuadsPerCall);
        WorldVertex* out = _append(material, true, count * 4);
        for (const Quad& quad : quads.first(count)) {
            for (const Vertex& corner : quad.corners)
                *out++ = {toWorld.apply3(corner.position), corner.uv, tinted(corner.color, tint)};
        }
        quads = quads.subspan(count);
    }
}

void DrawList::addTriangles(const Material& material, const Mat4& toWorld, std::span<const Vertex> vertices, Rgba tint)
{
    if (vertices.empty() || !_wouldShow(material, tint))
        return;
    WorldVertex* out = _append(material, false, vertices.size());
    for (const Vertex& vertex : vertices)
        *out++ = {toWorld.apply3(vertex.position), vertex.uv, tinted(vertex.color, tint)};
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

DrawList::WorldVertex* DrawList::_append(const Material& material, bool isQuads, size_t vertexCount)
{
    const size_t first = _vertices.size();
    const bool isFull =
        isQuads && !_batches.empty() && _batches.back().vertexCount + vertexCount > Rasterizer::maxQuadsPerCall * 4;
    if (_batches.empty() || isFull || !_continues(_batches.back(), material, isQuads)) {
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
        batch.globalZ = _globalZ;
        batch.firstVertex = static_cast<uint32_t>(first);
        batch.isQuads = isQuads;
    }
    _batches.back().vertexCount += static_cast<uint32_t>(vertexCount);
    _vertices.resize(first + vertexCount);
    return _vertices.data() + first;
}

void DrawList::pushScissor(const Rect& rect, const Mat4& toWorld)
{
    const Rect box = toWorld.apply(rect);
    _scissors.push_back(_scissors.empty() ? box : box.intersection(_scissors.back()));
}

void DrawList::popScissor()
{
    _scissors.pop_back();
}

void DrawList::beginMask(bool inverted, float alphaThreshold)
{
    _masks.push_back({_batches.size(), 0, _globalZ, _stencil});
    _stencil = {Stencil::Mode::Reset, static_cast<uint8_t>(_masks.size()), inverted, alphaThreshold};
    _append({}, true, 0);
    _stencil.mode = Stencil::Mode::Write;
}

void DrawList::beginMasked()
{
    _masks.back().firstContentBatch = _batches.size();
    _stencil = {Stencil::Mode::Test, _stencil.level};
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
}

void DrawList::_sortFrom(size_t firstBatch)
{
    const std::span batches = std::span(_batches).subspan(firstBatch);
    if (!std::ranges::is_sorted(batches, {}, &Batch::globalZ))
        std::ranges::stable_sort(batches, {}, &Batch::globalZ);
}

void DrawList::clear()
{
    _vertices.clear();
    _batches.clear();
    _globalZ = 0;
}

void DrawList::finish()
{
    _sortFrom(0);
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
