/*
 * Plays the accessory strengthening and evolution cutscenes through the real scene manager, from
 * the intent that opens them to the return to the accessory scene. The fixture prepares sound and
 * one owned accessory, replaces the scene, and steps frames until the wanted layer appears among
 * the scene's children. The tests then tap OK or press back and wait for the accessory scene to
 * take over. Resources the engine could not find are gathered during a run and turned into
 * failures at teardown. The layout and colour rules are static functions, so they are tested
 * without the fixture.
 */
#include "screens/accessory/AccessoryEvolutionCutsceneLayer.h"
#include "screens/accessory/AccessoryStrengthenCutsceneLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundManager.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "engine/services/Misses.h"
#include "engine/services/WorkerThread.h"
#include "shell/intents/AccessoryEvolutionCutsceneIntent.h"
#include "shell/intents/AccessoryStrengthenCutsceneIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"

namespace {

class StrengtheningCutscene : public support::GameTest {
protected:
    using Layer = AccessoryStrengthenCutsceneLayer;

    void SetUp() override
    {
        GameApp::getSoundManager()->initialize("sound/", "ORVN");
        SoundUtils::setupMenuMode("", false);
        // Accessory 7 is the default of enter(), so a test that names no other accessory plays the
        // cutscene for an owned one.
        AccountData::getInstance()->getAccessories() = {
            AccessoryData{.user_accessory_id = 7, .m_accessory_id = 1, .accessory_level = 1, .max_level = 5}};
    }

    void TearDown() override
    {
        // Every node, picture and animation that the scene asks for is there.
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    // Returns null if the layer does not appear in time. The wait is an EXPECT because ASSERT
    // macros cannot be used in a function that returns a value, so callers must check the pointer
    // before using it.
    Layer* enter(std::initializer_list<int32_t> materials, int32_t accessoryId = 7)
    {
        const Intent intent = AccessoryStrengthenCutsceneIntent{
            .accessoryId = accessoryId,
            .spent = materials,
            .before = {.level = 0},
            .after = {.level = 1}}.toIntent();
        scenes.toReplaceScene(SCENE_ACCESSORY_STRENGTHEN_CUTSCENE, &intent);
        Layer* layer = nullptr;
        EXPECT_TRUE(stepUntil([&] {
            // Waiting for the workers on each poll keeps the result from depending on how fast
            // background work runs.
            engine::WorkerThread::waitForAll();
            layer = shown();
            return layer != nullptr;
        }));
        return layer;
    }

    // Looks through the direct children of the current scene and gives null while none of them is
    // the layer, which lets it serve as a polling condition.
    Layer* shown() const
    {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child))
                return layer;
        }
        return nullptr;
    }

    // Both conditions must hold together: the cutscene's layer is gone from the scene and the
    // manager reports the accessory scene.
    bool arrivesAtTheAccessories()
    {
        return stepUntil(
            [this] {
                engine::WorkerThread::waitForAll();
                return !shown() && scenes.getCurrentSceneID() == SCENE_ACCESSORY;
            },
            5);
    }

    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
};

TEST(StrengtheningCutsceneLayout, OneToFourMaterialsHaveTheirOwnAndFiveOrNoneShareTheLast)
{
    // The suffix is the part of the file name before ".csb": two materials give
    // StrengtheningCompletion02.csb, while none and five both give StrengtheningCompletion05.csb.
    const std::pair<size_t, const char*> cases[] = {
        {0, "05"}, {1, "01"}, {2, "02"}, {3, "03"}, {4, "04"}, {5, "05"},
    };
    for (const auto& [count, suffix] : cases) {
        EXPECT_EQ(AccessoryStrengthenCutsceneLayer::directionLayoutFor(count),
                  std::string("menu/00_common/stage_effects/StrengtheningCompletion") + suffix + ".csb")
            << count;
    }
    // A value that rises is blue, one that falls is red, and one that stays the same is white.
    EXPECT_EQ(AccessoryStrengthenCutsceneLayer::getColorByBeforeAfter(1, 2), (engine::Rgb{0, 180, 237}));
    EXPECT_EQ(AccessoryStrengthenCutsceneLayer::getColorByBeforeAfter(2, 1), (engine::Rgb{206, 0, 13}));
    EXPECT_EQ(AccessoryStrengthenCutsceneLayer::getColorByBeforeAfter(2, 2), (engine::Rgb{255, 255, 255}));
}

TEST_F(StrengtheningCutscene, TheWindowOpensAtTheStartEventAndOkReturnsToTheAccessories)
{
    Layer* layer = enter({31, 32});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSpent(), (std::vector<int32_t>{31, 32}));
    ASSERT_TRUE(stepUntil([&] { return layer->getWindowStep() == Layer::WindowStep::Shown; }));
    // The window opens while the direction is still running, not after it has ended.
    EXPECT_EQ(layer->getDirectionStep(), Layer::DirectionStep::Playing);
    // The window's content unrolls with its paper.
    EXPECT_NE(layer->tryFind("//GeneratedLayout"), nullptr);
    stepSeconds(0.5f);
    const engine::Node* ok = layer->tryFind("//OKButton/BgButton");
    ASSERT_NE(ok, nullptr);
    // Players left from earlier sounds would be found by the check below, so they are cleared
    // before the tap.
    SoundUtils::removeSePlayers(true);
    tap(ok);
    EXPECT_EQ(SoundUtils::getSePlayer(SE_SYS_OK), nullptr) << "OK only sets the show's end";
    EXPECT_TRUE(arrivesAtTheAccessories());
}

// Neither accessory 12345 nor material 99999 is set up by the fixture, yet the layer must still be
// built, and teardown still demands that no resource was missed.
TEST_F(StrengtheningCutscene, TheBackKeyWaitsForTheDirectionAndAnUnknownAccessoryBuildsTheRest)
{
    Layer* layer = enter({99999}, 12345);
    ASSERT_NE(layer, nullptr);
    pressBack();
    stepFrames(1);
    EXPECT_NE(SoundUtils::getSePlayer(SE_SYS_CANSEL), nullptr);
    // Back is answered at once with its sound, but a frame later the cutscene is still the current
    // scene; the return comes with further stepping.
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_ACCESSORY_STRENGTHEN_CUTSCENE);
    EXPECT_TRUE(arrivesAtTheAccessories());
}

TEST(EvolutionCutsceneLayout, OneToFourResourcesHaveTheirOwnAndFiveOrNoneShareTheLast)
{
    const std::pair<size_t, const char*> cases[] = {{0, "05"}, {1, "01"}, {3, "03"}, {4, "04"}, {5, "05"}};
    for (const auto& [count, suffix] : cases) {
        EXPECT_EQ(AccessoryEvolutionCutsceneLayer::directionLayoutFor(count),
                  std::string("menu/00_common/stage_effects/EvolutionCompletion") + suffix + ".csb")
            << count;
    }
}

// Borrows the strengthening fixture for its sound, its owned accessory and its wait for the
// return. It cannot use enter(), which builds the strengthening intent and looks for that layer's
// type.
TEST_F(StrengtheningCutscene, AnEvolutionWithThreeResourcesShowsItsWindowAndOkReturnsToTheAccessories)
{
    using Evolution = AccessoryEvolutionCutsceneLayer;
    // One kind that the tables do not know.
    const Intent intent = AccessoryEvolutionCutsceneIntent{
        .accessoryId = 7,
        .spent = {1, 1, 99999},
        .before = {.evolveNum = 0},
        .after = {.evolveNum =
                      1}}.toIntent();
    scenes.toReplaceScene(SCENE_ACCESSORY_EVOLUTION_CUTSCENE, &intent);
    Evolution* layer = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        engine::WorkerThread::waitForAll();
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* found = dynamic_cast<Evolution*>(child))
                layer = found;
        }
        return layer != nullptr;
    }));
    // The repeated resource and the unknown one both stay in the list, so three are counted rather
    // than two.
    EXPECT_EQ(layer->getSpent().size(), 3u);
    ASSERT_TRUE(stepUntil([&] { return layer->getWindowStep() == Layer::WindowStep::Shown; }));
    EXPECT_NE(layer->tryFind("//GeneratedLayout"), nullptr);
    stepSeconds(0.5f);
    const engine::Node* ok = layer->tryFind("//pq_OKButton/Button");
    ASSERT_NE(ok, nullptr);
    tap(ok);
    EXPECT_TRUE(arrivesAtTheAccessories());
}

}  // namespace
