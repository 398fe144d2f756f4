#include "support/EngineTest.h"

#include "engine/services/PendingWork.h"

#include <chrono>
#include <thread>

using namespace engine;

namespace support {

namespace {

/// How long a test waits in real time for a worker before it gives up.
constexpr std::chrono::seconds slowestWorker{60};

}  // namespace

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
    // A frame stepped while a worker is out costs no game time, as on the journeys' clock, so that a busy machine
    // cannot make a test give up on a worker that is merely slow; the real time is bounded all the same.
    const auto deadline = std::chrono::steady_clock::now() + slowestWorker;
    for (float elapsed = 0; !condition();) {
        if (elapsed >= limitSeconds || std::chrono::steady_clock::now() > deadline)
            return false;
        const bool workerOut = PendingWork::count(PendingWork::Kind::Worker) > 0;
        stepFrames();
        if (workerOut)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            elapsed += frameTime;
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
