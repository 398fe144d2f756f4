#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what the director shows; as large as the visible area.
class Scene : public Node {
public:
    static Scene* create() { return engine::create<Scene>(); }
    Scene();
};

/// A node as large as the visible area, placed by its bottom left corner, with input handlers to override.
/// They are called once the matching enable function has been.
class Layer : public Node {
public:
    static Layer* create() { return engine::create<Layer>(); }
    Layer();

    TouchListener* enableTouches(bool swallows = true);
    MultiTouchListener* enableMultiTouches();
    KeyListener* enableKeys();

    virtual bool onTouchBegan(const Touch&) { return true; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    virtual void onTouches(TouchPhase, const std::vector<Touch>&) {}
    virtual void onKeyPressed(KeyEvent&) {}
    virtual void onKeyReleased(KeyEvent&) {}
};

/// A layer filled with its colour at its opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Rgba color) { return engine::create<ColorLayer>(color); }
    static ColorLayer* create(Rgba color, Size size) { return engine::create<ColorLayer>(color, size); }
    explicit ColorLayer(Rgba color = colors::transparent);
    ColorLayer(Rgba color, Size size);

protected:
    void draw(DrawList& list, const Mat4& toWorld) override;
};

}  // namespace engine
