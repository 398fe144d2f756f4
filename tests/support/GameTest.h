#pragma once

#include "engine/services/Clock.h"
#include "support/EngineTest.h"
#include "support/TemporaryProfile.h"
#include "top/MainGameApp.h"

namespace support {

/// The whole game without a window or a server, booted on a blank profile with all content installed, showing an
/// empty scene. The generator is seeded, and the date starts at START_DATE and moves with the frames.
class HeadlessGame : public TemporaryProfile, public HeadlessEngine {
public:
    static constexpr int64_t START_DATE = 1768014000;  ///< 2026-01-10 12:00 in the game's time zone, UTC+9

    explicit HeadlessGame(engine::Size frameSize = GameApp::getDesignSize());
    ~HeadlessGame();

    engine::ManualClock clock{START_DATE};

private:
    MainGameApp _app;
    engine::Subscription _clockHook;
};

/// The fixture for tests of screens and rules: `using ShopTest = support::GameTest;`
class GameTest : public testing::Test, public HeadlessGame {};

}  // namespace support
