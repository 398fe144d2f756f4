#include "support/EngineTest.h"

using namespace engine;

namespace support {

HeadlessEngine::HeadlessEngine(Size frameSize)
{
    view() = {};
    view().setFrameSize(frameSize);
    director().replaceScene(Scene::create());
    stepFrames();
}

HeadlessEngine::~HeadlessEngine()
{
    director().reset();
}

void HeadlessEngine::stepFrames(int32_t count)
{
    for (int32_t frame = 0; frame < count; ++frame)
        director().step(frameTime);
}

void HeadlessEngine::stepSeconds(float seconds)
{
    stepFrames(static_cast<int32_t>(std::ceil(seconds / frameTime - 0.01f)));
}

bool HeadlessEngine::stepUntil(const std::function<bool()>& condition, float limitSeconds)
{
    for (float elapsed = 0; !condition(); elapsed += frameTime) {
        if (elapsed >= limitSeconds)
            return false;
        stepFrames();
    }
    return true;
}

void HeadlessEngine::touchDown(Vec2 point, int32_t id)
{
    input().touch(TouchPhase::Began, point, id);
    stepFrames();
}

void HeadlessEngine::touchMove(Vec2 point, int32_t id)
{
    input().touch(TouchPhase::Moved, point, id);
    stepFrames();
}

void HeadlessEngine::touchUp(Vec2 point, int32_t id)
{
    input().touch(TouchPhase::Ended, point, id);
    stepFrames();
}

void HeadlessEngine::touchCancel(Vec2 point, int32_t id)
{
    input().touch(TouchPhase::Cancelled, point, id);
    stepFrames();
}

void HeadlessEngine::tap(Vec2 point)
{
    touchDown(point);
    touchUp(point);
}

void HeadlessEngine::tap(const Node* node)
{
    ASSERT_NE(node, nullptr) << "there is no node to tap";
    tap(node->toScreen(node->getContentSize().center()));
}

void HeadlessEngine::drag(Vec2 from, Vec2 to, int32_t frames)
{
    touchDown(from);
    for (int32_t frame = 1; frame <= frames; ++frame)
        touchMove(from.lerp(to, static_cast<float>(frame) / frames));
    touchUp(to);
}

void HeadlessEngine::pressBack()
{
    input().pressKey(Key::Back);
    stepFrames();
}

void HeadlessEngine::type(const std::string& text)
{
    input().text(text);
    stepFrames();
}

Rgb HeadlessEngine::pixelAt(Vec2 point)
{
    const Image image = director().capture();
    const Vec2 pixel = view().toPixel(point);
    return image.at(static_cast<int32_t>(pixel.x), std::max(0, static_cast<int32_t>(std::ceil(pixel.y)) - 1)).rgb();
}

int32_t HeadlessEngine::countDrawCalls()
{
    return director().buildDrawList().getDrawCallCount();
}

}  // namespace support
