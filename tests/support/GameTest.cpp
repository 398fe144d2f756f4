#include "support/GameTest.h"

#include "engine/services/Random.h"
#include "support/InstalledGame.h"

namespace support {

HeadlessGame::HeadlessGame(engine::Size frameSize) : HeadlessEngine(frameSize)
{
    engine::Clock::setTimeZone("JST-9");
    engine::Random::shared().seed(1);
    _clockHook = engine::director().beforeUpdate([this](float dt) {
        clock.advance(std::chrono::round<engine::Clock::Duration>(std::chrono::duration<float>(dt)));
    });

    _app.prepare();
    installAndBoot();

    // The engine's first scene was sized before the design resolution was set.
    engine::director().replaceScene(engine::Scene::create());
    stepFrames();
}

HeadlessGame::~HeadlessGame()
{
    engine::Clock::setTimeZone("");
}

}  // namespace support
