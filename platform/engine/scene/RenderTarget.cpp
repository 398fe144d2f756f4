/*
 * Records drawing into a list that the texture holds, and shows that texture through a sprite. The
 * constructor sizes the texture and gives it an empty painting; the other paint functions all end
 * in the one that takes a painter.
 */
#include "engine/scene/RenderTarget.h"

#include "engine/app/View.h"

namespace engine {

RenderTarget::RenderTarget(Size size)
{
    // As fine as the screen, within reason, so that what goes through the texture stays sharp.
    const float density = std::clamp(view().getPixelsPerPoint(), 1.f, 2.f);
    // At a density of 3, cut to 2, 100 points become 200 pixels; a size of zero still gives one
    // pixel.
    const auto pixels = [&](float points) { return std::max(1, static_cast<int32_t>(std::lround(points * density))); };
    _texture = make<Texture>(pixels(size.width), pixels(size.height), PixelFormat::Rgba);
    _texture->_size = {std::max(size.width, 1.f), std::max(size.height, 1.f)};
    paint([](DrawList&) {});

    _sprite = Sprite::create(_texture.get());
    _sprite->setFlippedY(true);
    addPart(_sprite);
}

void RenderTarget::paint(const std::function<void(DrawList&)>& painter, Rgba background)
{
    auto list = std::make_unique<DrawList>();
    list->_background = background;
    // Runs before paint returns, so a painter may capture locals by reference.
    painter(*list);
    list->finish();
    _texture->_painting = std::move(list);
}

void RenderTarget::paint(Node* node, Rgba background)
{
    paint([&](DrawList& list) { node->visit(list, {}); }, background);
}

void RenderTarget::paintChildren(Rgba background)
{
    const auto drawChildren = [this](DrawList& list) {
        for (Node* child : getChildren())
            child->visit(list, {});
    };
    paint(drawChildren, background);
}

void RenderTarget::drawTree(DrawList& list, const Mat4& toWorld)
{
    _sprite->visit(list, toWorld);
}

}  // namespace engine
