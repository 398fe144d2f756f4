/*
 * Sizes scenes and layers to the visible area and routes input to a layer's virtual handlers. The
 * enable functions fill listeners with lambdas that call those handlers, so a subclass overrides
 * just what it needs. A colour layer keeps its fill in the node's own colour and opacity.
 */
#include "engine/scene/Scene.h"

#include "engine/app/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/graphics/DrawList.h"

namespace engine {

namespace {

void coverVisibleArea(Node& node)
{
    node.setContentSize(visibleSize());
    node.setAnchorPoint(anchor::center);
    // Scaling still works about the centre: 800 wide at position 0, the pivot lies at 400, so a
    // scale of 2 spans -400 to 1200.
    node.setPositionIgnoresAnchor(true);
}

}  // namespace

Scene::Scene()
{
    coverVisibleArea(*this);
}

Layer::Layer()
{
    coverVisibleArea(*this);
}

TouchListener* Layer::enableTouches(bool swallows)
{
    TouchListener* listener = listenToTouches(swallows);
    listener->onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    listener->onCancelled = [this](const Touch& touch) { onTouchCancelled(touch); };
    return listener;
}

MultiTouchListener* Layer::enableMultiTouches()
{
    auto* listener = make<MultiTouchListener>();
    listener->onTouches = [this](TouchPhase phase, const std::vector<Touch>& touches) { onTouches(phase, touches); };
    events().add(listener, this);
    return listener;
}

KeyListener* Layer::enableKeys()
{
    KeyListener* listener = listenToKeys();
    listener->onPressed = [this](KeyEvent& event) { onKeyPressed(event); };
    listener->onReleased = [this](KeyEvent& event) { onKeyReleased(event); };
    return listener;
}

ColorLayer::ColorLayer(Rgba color) : ColorLayer(color, visibleSize()) {}

ColorLayer::ColorLayer(Rgba color, Size size)
{
    setColor(color.rgb());
    setOpacity(color.a);
    // Replaces the visible size that Layer's constructor has already set; the centred anchor
    // stays.
    setContentSize(size);
}

void ColorLayer::draw(DrawList& list, const Mat4& toWorld)
{
    list.addQuad({}, toWorld, Quad::plain({{}, getContentSize()}, colors::white), getDisplayedColor());
}

}  // namespace engine
