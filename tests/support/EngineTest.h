#pragma once

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace support {

/// The engine without a window, showing an empty scene, with one pixel to a point. Only one may exist at a time.
/// It is cheap: no graphics driver is loaded unless pixels are asked for.
class HeadlessEngine {
public:
    static constexpr float frameTime = 1.f / 60;

    explicit HeadlessEngine(engine::Size frameSize = {640, 1136});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::Scene* scene() const { return engine::director().getRunningScene(); }
    /// Adds a node to the running scene and returns it.
    template <class T>
    T* show(T* node, int32_t zOrder = 0)
    {
        scene()->addChild(node, zOrder);
        return node;
    }

    /// Objects that nothing holds are gone after the first frame.
    void stepFrames(int32_t count = 1);
    void stepSeconds(float seconds);
    /// Steps until the condition holds; false when it still does not after that much game time.
    bool stepUntil(const std::function<bool()>& condition, float limitSeconds = 10);

    /// Each of these four takes one frame.
    void touchDown(engine::Vec2 point, int32_t id = 0);
    void touchMove(engine::Vec2 point, int32_t id = 0);
    void touchUp(engine::Vec2 point, int32_t id = 0);
    void touchCancel(engine::Vec2 point, int32_t id = 0);
    void tap(engine::Vec2 point);
    /// Taps the middle of the node, whatever lies over it.
    void tap(const engine::Node* node);
    void drag(engine::Vec2 from, engine::Vec2 to, int32_t frames = 10);
    void pressBack();
    void type(const std::string& text);

    /// Rasterises the scene and reads the pixel at a point of the world.
    engine::Rgb pixelAt(engine::Vec2 point);
    int32_t countDrawCalls();
};

/// A GoogleTest fixture with all of the above: `using MyTest = support::EngineTest;`
class EngineTest : public testing::Test, public HeadlessEngine {};

}  // namespace support
