/*
 * Drives the rules for switching screens, with empty layers in place of the real ones: loading
 * levels, previous and back navigation, transitions, refusal and bars. PlainScreens replaces only
 * the creation of layers, so the logic under test is CustomSceneManager's own. A switch takes
 * effect over frames, so tests ask for it, step the frames and then look at the ids.
 */
#include "engine/services/Misses.h"
#include "shell/intents/IntentFields.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/SceneBaseLayer.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace {

struct PlainLayer : SceneBaseLayer {
    bool initWithIntent(const Intent* intent, engine::Object*) override
    {
        // The intent steers the test from outside: "name" shows that it arrived, and "refuse"
        // makes the initialisation fail.
        setName(intents::get<std::string>(intent, "name").value_or("unnamed"));
        return !intents::get<bool>(intent, "refuse").value_or(false);
    }
};

/// Lets the real rules run on empty screens.
struct PlainScreens : CustomSceneManager {
    SceneBaseLayer* genLayer(eSceneID) override { return engine::create<PlainLayer>(); }
};

class SceneManager : public support::GameTest {
protected:
    void arriveAt(eSceneID id)
    {
        // Goes directly to the screen, without the loading scene that toReplaceScene may put in
        // between.
        scenes.toReplaceSceneDirect(id, scenes.genScene(id, nullptr, nullptr));
        stepFrames();
    }

    /// How long the switch that was just asked for takes.
    float secondsToSwitch()
    {
        float seconds = 0;
        // The first step lets the requested switch begin; a switch already finished by then counts
        // as 0 seconds.
        for (stepFrames(); engine::director().isChangingScene(); stepFrames())
            seconds += frameTime;
        return seconds;
    }

    PlainScreens scenes;
};

}  // namespace

TEST(SceneRules, TheFirstMatchingRuleGivesTheLoadingLevel)
{
    // Each row is from, to, level. Direction matters: 3 to 4 gives 0, but 4 to 3 gives 1.
    const std::array<int, 3> cases[] = {
        {3, 4, 0},         {2, 4, 2},         {4, 3, 1},         {1, 3, 0},
        {1, 10016, 0},     {40001, 10015, 2}, {40001, 10016, 0}, {10001, 40001, 0},
        {10013, 10014, 0}, {10014, 10012, 0}, {10015, 10016, 1}, {10001, 10005, 2},
    };
    for (const auto& [from, to, level] : cases)
        EXPECT_EQ(CustomSceneManager::calcLoadingLevel(eSceneID(from), eSceneID(to)), level) << from << " to " << to;
}

TEST_F(SceneManager, TheLoadingSceneIsNeverThePreviousOne)
{
    arriveAt(SCENE_HOME);
    ASSERT_TRUE(scenes.toReplaceScene(SCENE_WORLD_MAP));
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_LOADING);
    EXPECT_EQ(scenes.getLoadingNextSceneID(), SCENE_WORLD_MAP);

    arriveAt(SCENE_WORLD_MAP);
    // The loading scene was current in between, yet the previous id is still the real screen.
    EXPECT_EQ(scenes.getPrevSceneID(), SCENE_HOME);

    ASSERT_TRUE(scenes.toPrevScene());
    EXPECT_EQ(scenes.getLoadingNextSceneID(), SCENE_HOME);
    arriveAt(SCENE_HOME);
    // Going back used up the remembered screen, so a second call has nowhere to go.
    EXPECT_FALSE(scenes.toPrevScene());
}

TEST_F(SceneManager, BackLeadsUpToTheTitleAndNoFurther)
{
    // Nothing was visited before, so the way up comes from fixed rules and not from history. The
    // loop ends when toBackScene returns false on the title.
    arriveAt(SCENE_LOCAL_MAP);
    std::vector<eSceneID> way;
    while (scenes.toBackScene())
        arriveAt(way.emplace_back(scenes.getLoadingNextSceneID()));
    EXPECT_THAT(way, testing::ElementsAre(SCENE_WORLD_MAP, SCENE_HOME, SCENE_TITLE));
}

TEST_F(SceneManager, ATransitionServesOneSwitchAndQuickLoadingOverridesIt)
{
    scenes.setTransitionMode(TRANSITION_CROSS_FADE);
    scenes.toReplaceScene(SCENE_GACHA_CUTSCENE);
    EXPECT_NEAR(secondsToSwitch(), 0.5f, 0.04f);

    // No mode is set here, so a time of 0 shows that the cross-fade was spent on the switch
    // before.
    scenes.toReplaceScene(SCENE_GACHA_RESULT);
    EXPECT_EQ(secondsToSwitch(), 0);

    scenes.setTransitionMode(TRANSITION_FADE);
    scenes.toReplaceScene(SCENE_RESULT);
    EXPECT_NEAR(secondsToSwitch(), 0.1f, 0.04f);
}

TEST_F(SceneManager, AScreenThatRefusesItsIntentChangesNothing)
{
    const Intent named = {{"name", "draw"}}, refused = {{"refuse", true}};
    ASSERT_TRUE(scenes.toReplaceScene(SCENE_GACHA_CUTSCENE, &named));
    EXPECT_FALSE(scenes.toReplaceScene(SCENE_GACHA_RESULT, &refused));
    stepFrames();

    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_GACHA_CUTSCENE);
    EXPECT_EQ(scenes.getCurrentScenePtr()->getName(), "draw");
    // After the refusal the old layer must still hang in the running scene, not merely be
    // remembered by the manager.
    EXPECT_EQ(scenes.getCurrentScenePtr()->getParent(), scene());
    // Asks the real manager, because PlainScreens makes a layer for any id and could not show that
    // 10009 has none.
    EXPECT_EQ(CustomSceneManager::getInstance()->genScene(eSceneID(10009), nullptr, nullptr), nullptr);
}

TEST(SceneFrames, BarsFillOnlyTheRoomAroundTheDesignAndNeverOnTheTitle)
{
    const auto barsOf = [](eSceneID id) {
        PlainScreens scenes;
        const engine::Scene* scene = scenes.genScene(id, nullptr, nullptr);
        return std::ranges::count_if(scene->getChildren(),
                                     [](const engine::Node* child) { return child->getLocalZOrder() == 10000; });
    };
    // At 1080 x 2160 the frame is 1280 design units high and needs no bars; at 1080 x 2700 it is
    // 1600 and does. The same frame gives none on the title, so there the scene id decides.
    const std::tuple<engine::Size, eSceneID, int> cases[] = {
        {{640, 1136}, SCENE_HOME, 0},  {{1080, 2160}, SCENE_HOME, 0},  {{1080, 2700}, SCENE_HOME, 1},
        {{2048, 1536}, SCENE_HOME, 1}, {{1080, 2700}, SCENE_TITLE, 0},
    };
    for (const auto& [frame, id, bars] : cases) {
        // Must exist before barsOf runs, since the scene is laid out for the current frame.
        const support::HeadlessGame game(frame);
        EXPECT_EQ(barsOf(id), bars) << frame.width << "x" << frame.height << " scene " << id;
    }
}
