#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// A texture that nodes are drawn into by hand, at any time in a frame. Its origin is the bottom left corner.
/// As a node it shows that texture centred on its position; its children are drawn only by paintChildren.
class RenderTarget : public Node {
public:
    static RenderTarget* create(Size size) { return engine::create<RenderTarget>(size); }
    explicit RenderTarget(Size size);

    /// Wipes the texture and draws what `painter` adds to the list.
    void paint(const std::function<void(DrawList&)>& painter, Rgba background = colors::transparent);
    /// Draws a subtree, placed as if the texture were its parent.
    void paint(Node* node, Rgba background = colors::transparent);
    /// Draws the target's own children, even while the target is hidden.
    void paintChildren(Rgba background = colors::transparent);

    /// Bottom row first: a sprite that shows it must be flipped vertically.
    Texture* getTexture() const { return _texture; }
    Sprite* getSprite() const { return _sprite; }

protected:
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    Ref<Texture> _texture;
    Sprite* _sprite = nullptr;
};

}  // namespace engine
