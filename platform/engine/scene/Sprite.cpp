/*
 * Turns a picture, or a part of a texture, into quads and hands them to the draw list. The setters
 * record the texture rectangle, the untrimmed size and the trim offset, and mark the quads stale;
 * the next draw rebuilds them through the virtual buildQuads, so several changes between two draws
 * cost one rebuild. Each builder maps parts of the picture to parts of the content size with cut,
 * and flipping comes after that. NineSlice replaces the builder with a grid of nine cells.
 */
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

/// Where the three slices of a length begin and end. Borders that do not fit shrink together.
std::array<float, 4> sliceEdges(float length, float firstBorder, float lastBorder)
{
    // For a length of 30 with borders of 20 and 40 the shrink is 0.5, which gives the edges 0, 10,
    // 10 and 30: the middle is empty and the borders keep their ratio.
    const float borders = firstBorder + lastBorder;
    const float shrink = borders > length && borders > 0 ? length / borders : 1;
    return {0, firstBorder * shrink, length - lastBorder * shrink, length};
}

/// The same in a picture. Borders that meet leave nothing to stretch, so the middle gets a sliver of them.
std::array<float, 4> sourceEdges(float length, float firstBorder, float lastBorder)
{
    constexpr float sliver = 0.01f;
    std::array<float, 4> edges = sliceEdges(length, firstBorder, lastBorder);
    if (edges[2] - edges[1] < sliver) {
        // Borders of 20 and 20 in a length of 40 give 19.99 and 20.01 here. The limits keep the
        // sliver inside the picture when one border is 0.
        edges[1] = std::max(0.f, edges[1] - sliver);
        edges[2] = std::min(length, edges[2] + sliver);
    }
    return edges;
}

}  // namespace

Sprite* Sprite::create(SpriteFrame* frame)
{
    if (!frame)
        return nullptr;
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Sprite* Sprite::create(Texture* texture)
{
    if (!texture)
        return nullptr;
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createPlain(Size size, Rgb color)
{
    Sprite* sprite = create();
    // With no texture set, cut makes a white quad, so the colour set next is what tints it.
    sprite->setTextureRect({{}, size});
    sprite->setColor(color);
    return sprite;
}

Sprite::Sprite()
{
    setAnchorPoint(anchor::center);
}

bool Sprite::setPicture(const std::string& picture)
{
    SpriteFrame* frame = spriteFrames().resolve(picture);
    if (frame)
        setFrame(frame);
    return frame;
}

void Sprite::setFrame(SpriteFrame* frame)
{
    if (!frame)
        return setTexture(nullptr);
    // The frame's rect covers what is left after trimming, while its size and offset describe the
    // untrimmed picture. The content size follows the untrimmed one.
    _frame = frame;
    _texture = frame->texture;
    _show(frame->rect, frame->size, frame->offset);
}

void Sprite::setTexture(Texture* texture)
{
    _texture = texture;
    // getPictureName prefers the frame, so it must go for the texture's path to be given.
    _frame = nullptr;
    setTextureRect({{}, texture ? texture->getSize() : Size()});
}

void Sprite::setTextureRect(const Rect& rect)
{
    _show(rect, rect.size, {});
}

void Sprite::_show(const Rect& textureRect, Size pictureSize, Vec2 trimOffset)
{
    _textureRect = textureRect;
    _pictureSize = pictureSize;
    _trimOffset = trimOffset;
    invalidateQuads();
    setContentSize(pictureSize);
}

std::string Sprite::getPictureName() const
{
    if (_frame)
        return _frame->name;
    return _texture ? _texture->getPath() : std::string();
}

void Sprite::setFlippedX(bool flipped)
{
    _flippedX = flipped;
    invalidateQuads();
}

void Sprite::setFlippedY(bool flipped)
{
    _flippedY = flipped;
    invalidateQuads();
}

Shader* Sprite::useProgram(const std::string& name)
{
    setShader(Shader::create(name));
    return _shader;
}

void Sprite::setContentSize(Size size)
{
    // The quads span the content size, so a new size makes them stale even when the picture stays
    // the same.
    Node::setContentSize(size);
    invalidateQuads();
}

void Sprite::draw(DrawList& list, const Mat4& toWorld)
{
    if (std::exchange(_quadsAreStale, false))
        _rebuildQuads();
    // The short way takes exactly one quad, no shader and a blend other than additive. An empty
    // sprite has no quads and comes through here with an empty span.
    if (!_hasOnlyQuad || _shader || _blend == Blend::Additive) {
        const std::span<const Quad> quads = _hasOnlyQuad ? std::span(&_picture.quad, 1) : std::span(_quads);
        return list.addQuads({_texture, _blend, _shader}, toWorld, quads, getDisplayedColor());
    }
    // The quad was copied at the last rebuild, but the texture and blend are filled in here. A
    // setter that changes what is drawn must withdraw the plain picture, as invalidateQuads does,
    // or the parent may go on adding the old one.
    _picture.texture = _texture;
    _picture.blend = _blend;
    list.addPlainQuad(_picture, toWorld, getDisplayedColor());
    // Until it changes, the parent's walk may add the picture itself; not for a kind of sprite that draws its own way.
    setPlainPicture(typeid(*this) == typeid(Sprite) ? &_picture : nullptr);
}

void Sprite::_rebuildQuads()
{
    _quads.clear();
    buildQuads(_quads);
    const Size size = getContentSize();
    for (Quad& quad : _quads) {
        for (Vertex& corner : quad.corners) {
            Vec2& point = corner.position;
            // Mirrors about the middle of the content: at a width of 100, a corner at 10 moves to
            // 90. Texture coordinates stay with their corners, so the picture turns over.
            point = {_flippedX ? size.width - point.x : point.x, _flippedY ? size.height - point.y : point.y};
        }
    }
    _hasOnlyQuad = _quads.size() == 1;
    if (_hasOnlyQuad) {
        _picture.quad = _quads.front();
        // This looks at the texture coordinates, not at the flips, which move positions alone.
        _picture.isMirrored = std::ranges::any_of(
            _picture.quad.corners, [](const Vertex& corner) { return corner.uv.x < 0 || corner.uv.y < 0; });
    }
}

void Sprite::buildQuads(std::vector<Quad>& quads) const
{
    if (const auto quad = cut({{}, _pictureSize}, {{}, getContentSize()}))
        quads.push_back(*quad);
}

std::optional<Quad> Sprite::cut(const Rect& source, const Rect& destination) const
{
    // Both rectangles are in the untrimmed picture's space, so what remains is the part of the
    // source that the texture really holds.
    const Rect kept = source.intersection({_trimOffset, _textureRect.size});
    if (kept.isEmpty() || destination.isEmpty())
        return std::nullopt;

    const Vec2 stretch(destination.size.width / source.size.width, destination.size.height / source.size.height);
    // Trimmed margins stay empty in the destination. If 80 of a 100 wide source are kept, starting
    // at 10, a destination 200 wide shows them from 20 on, 160 wide.
    const Rect shown(destination.origin + (kept.origin - source.origin).scaled(stretch),
                     {kept.size.width * stretch.x, kept.size.height * stretch.y});
    if (!_texture)
        return Quad::plain(shown, colors::white);
    // The texture is measured from its top and the picture from its bottom. For a texture
    // rectangle from 50 to 80 with a trim offset of 5, keeping 5 to 15 gives a top of 80 - (15 -
    // 5) = 70.
    const Vec2 topLeft(_textureRect.minX() + kept.minX() - _trimOffset.x,
                       _textureRect.maxY() - (kept.maxY() - _trimOffset.y));
    return Quad::make(shown, {topLeft, kept.size}, _texture->getSize());
}

NineSlice* NineSlice::create(const std::string& picture, Insets insets)
{
    NineSlice* sprite = engine::create<NineSlice>(picture);
    if (sprite)
        sprite->setInsets(insets);
    return sprite;
}

void NineSlice::setInsets(Insets insets)
{
    _insets = insets;
    invalidateQuads();
}

void NineSlice::buildQuads(std::vector<Quad>& quads) const
{
    // The same insets cut both the picture and the content. Insets of 20 split a width of 60 at 20
    // and 40, and a content width of 200 at 20 and 180, so the middle 20 stretch to 160.
    const auto sourceX = sourceEdges(getPictureSize().width, _insets.left, _insets.right);
    const auto sourceY = sourceEdges(getPictureSize().height, _insets.bottom, _insets.top);
    const auto x = sliceEdges(getContentSize().width, _insets.left, _insets.right);
    const auto y = sliceEdges(getContentSize().height, _insets.bottom, _insets.top);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& xs, const auto& ys) {
                return Rect(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
            };
            // Cells without area give no quad. With zero insets the middle cell alone is left, as
            // in a plain sprite.
            if (const auto quad = cut(cell(sourceX, sourceY), cell(x, y)))
                quads.push_back(*quad);
        }
    }
}

}  // namespace engine
