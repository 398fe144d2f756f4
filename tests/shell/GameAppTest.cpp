/*
 * Runs the application headless, from the native entry through a background switch to a full
 * reset, and checks state that outlives single calls: singletons, mounted packs, the current scene
 * id and the frame loop. The Launch tests build their own engine or game, because they need the
 * state before launch or a chosen frame size. The GameAppTest tests begin with a booted game, so
 * they use the singletons without making them. The last test draws sprites and compares the pixels
 * on screen.
 */
#include "base/app/GameAppEvent.h"
#include "base/platform/IAPController.h"
#include "base/resources/PackFileController.h"
#include "base/resources/PackManager.h"
#include "data/master/ConstData.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/WorkerThread.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "support/InstalledGame.h"
#include "top/NativeEntry.h"

#include <gmock/gmock.h>

using namespace engine;
using GameAppTest = support::GameTest;

TEST(Launch, TheNativeEntryMakesTheSingletonsAndTheEndRemovesThem)
{
    // Declared first, so destroyed last: the profile outlives both the engine and the application.
    const support::TemporaryProfile profile;
    const support::HeadlessEngine engine;
    std::unique_ptr<Application> app(orvn_main());
    // Creating the application makes no ConstData yet; the singletons appear with launch().
    EXPECT_EQ(ConstData::getInstance(), nullptr);

    ASSERT_TRUE(director().launch());
    EXPECT_TRUE(ConstData::getInstance() && PackFileController::getInstance() && IAPController::getInstance());

    app.reset();
    EXPECT_FALSE(ConstData::getInstance() || PackFileController::getInstance() || IAPController::getInstance());
    EXPECT_EQ(Files::getReadHook(), nullptr);
}

TEST(Launch, CentresTheDesignAreaInAnyFrame)
{
    // The design is 640 x 1136 and is scaled to fit. At 1080 x 2160 the scale is 1080 / 640 =
    // 1.6875, the frame is 1280 units high and (1280 - 1136) / 2 = 72. At 1536 x 2048 the height
    // decides: the frame is 852 units wide and (852 - 640) / 2 = 106.
    const std::pair<Size, Vec2> cases[] = {{{640, 1136}, {0, 0}}, {{1080, 2160}, {0, 72}}, {{1536, 2048}, {106, 0}}};
    for (const auto& [frame, origin] : cases) {
        const support::HeadlessGame game(frame);
        EXPECT_NEAR(GameApp::getDesignRect().origin.x, origin.x, 0.01);
        EXPECT_NEAR(GameApp::getDesignRect().origin.y, origin.y, 0.01);
        EXPECT_EQ(GameApp::getDrawAdjustSize(), Size(0, GameApp::getDesignRect().origin.y));
    }
}

TEST_F(GameAppTest, BootsFromTheBuiltContentWithoutAMiss)
{
    EXPECT_THAT(Misses::take(), testing::IsEmpty());
    const auto& packed = PackFileController::getInstance()->getInnerInfo();
    ASSERT_FALSE(packed.empty());
    for (const auto& file : packed) {
        const auto plain = Files::readDisk(support::contentFolder() / "files" / file.filename);
        // Testing plain first matters: without it, a file absent from both places would compare
        // equal and pass.
        ASSERT_TRUE(plain && Files::read(file.filename) == plain) << file.filename;
    }
}

TEST_F(GameAppTest, TheBackgroundStopsTheFramesAndIsAnnounced)
{
    std::vector<std::string> heard;
    const auto listener = events().subscribe(
        GameAppEvent, [&](CustomEvent& event) { heard.push_back(event.get<const Value>()->asString()); });

    director().enterBackground();
    EXPECT_TRUE(director().areFramesStopped());
    director().enterForeground();
    EXPECT_FALSE(director().areFramesStopped());
    EXPECT_THAT(heard, testing::ElementsAre("enterBackground", "enterForeground"));
}

TEST_F(GameAppTest, AResetWaitsForWorkersKeepsTheSingletonsAndLoadsEverythingAgain)
{
    const ConstData* tables = ConstData::getInstance();
    CustomSceneManager::getInstance()->toReplaceSceneDirect(SCENE_HOME, Scene::create());
    // Stays -1 if the reset returns before the worker has run, which fails the check for more than
    // 0. A count of 0 would mean that the packs were unmounted while the worker still needed them.
    int32_t packsSeenByWorker = -1;
    WorkerThread worker;
    worker.start([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        packsSeenByWorker = PackManager::getInstance()->getPackCount();
    });

    GameApp::resetApplication();
    EXPECT_GT(packsSeenByWorker, 0);
    EXPECT_EQ(PackManager::getInstance()->getPackCount(), 0);
    EXPECT_EQ(CustomSceneManager::getInstance()->getCurrentSceneID(), SCENE_NONE);

    support::installAndBoot();
    // The same address shows that the second boot refilled the existing object, so pointers to it
    // stay valid across a reset.
    EXPECT_EQ(ConstData::getInstance(), tables);
    EXPECT_EQ(PackManager::getInstance()->getPackCount(), packsSeenByWorker);
}

TEST_F(GameAppTest, TheShadersColourAsTheirNamesSayAfterAReload)
{
    events().dispatch(eventNames::rendererRecreated);
    const Rgb orange{200, 100, 0}, neutral{127, 127, 127};
    // A tint of 127 is neutral because color2 doubles the product: white turns 200, 100, 0 into
    // 400, 200, 0, cut to 255, 200, 0. The grey 118 is the weighted sum 0.299 * 200 + 0.587 * 100.
    // A blur of one flat colour gives that colour back.
    const std::tuple<const char*, Rgb, Rgb> cases[] = {
        {"color2", neutral, orange},
        {"color2", colors::white, {255, 200, 0}},
        {"color2gray", neutral, {118, 118, 118}},
        {"addColor", {0, 50, 50}, {200, 150, 50}},
        {"blur", colors::white, orange},
        {"unitSprite", neutral, orange},
    };
    for (const auto& [program, tint, expected] : cases) {
        auto* sprite = show(Sprite::create(Texture::create(Image::filled(16, 16, orange))));
        sprite->setPosition({100, 100});
        sprite->setShader(Shader::create(program));
        sprite->setColor(tint);
        const Rgb seen = pixelAt({100, 100});
        // The tolerance of 4 is for the three channels together, which leaves room for rounding.
        EXPECT_LE(std::abs(seen.r - expected.r) + std::abs(seen.g - expected.g) + std::abs(seen.b - expected.b), 4)
            << program;
    }
}
