/*
 * Enters the opening movie through the scene manager, as the game does, and checks what ends it
 * and what leaves it running. The fixture packs an optional movie path into an intent, replaces
 * the scene and steps frames until a movie layer is among the scene's children. Tests then touch
 * or press back and wait for the title.
 */
#include "screens/title/TitleMovieLayer.h"

#include "engine/services/WorkerThread.h"
#include "shell/intents/TitleMovieIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"

namespace {

/// Both ways out lead to the title, well before the movie would have ended.
class OpeningMovie : public support::GameTest {
protected:
    void enter(const std::string& moviePath = "")
    {
        TitleMovieIntent asked;
        if (!moviePath.empty())
            asked.moviePath = moviePath;
        const Intent intent = asked.toIntent();
        scenes.toReplaceScene(SCENE_TITLE_MOVIE, &intent);
        ASSERT_TRUE(stepUntil([this] {
            // Background work is finished before each look at the scene, so the wait depends on
            // frames and not on thread timing.
            engine::WorkerThread::waitForAll();
            return isShowingTheMovie();
        }));
    }

    bool isShowingTheMovie() const
    {
        return std::ranges::any_of(scene()->getChildren(),
                                   [](engine::Node* child) { return dynamic_cast<TitleMovieLayer*>(child); });
    }

    bool arrivesAt(eSceneID scene)
    {
        const bool arrives = stepUntil(
            [this, scene] {
                engine::WorkerThread::waitForAll();
                // Both must hold: the movie layer is gone and the manager reports the new scene.
                // Either one alone could be true halfway through the change.
                return !isShowingTheMovie() && scenes.getCurrentSceneID() == scene;
            },
            5);
        EXPECT_TRUE(arrives) << "at " << scenes.getCurrentSceneID();
        return arrives;
    }

    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
};

TEST_F(OpeningMovie, TapsCountOnlyOnceItHasOpenedAndOnlyTheFirstFinger)
{
    enter();
    tap({320, 568});
    stepFrames(2);
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_TITLE_MOVIE) << "skipped while fading in";
    stepSeconds(1);
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_TITLE_MOVIE);

    touchDown({300, 300}, 1);
    touchUp({300, 300}, 1);
    stepFrames(2);
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_TITLE_MOVIE) << "skipped by the second finger";
    tap({100, 100});
    EXPECT_TRUE(arrivesAt(SCENE_TITLE));
}

TEST_F(OpeningMovie, TheBackKeyLeavesItOnceItHasOpened)
{
    enter();
    // The back key is pressed only after the scene change has ended, since input during the fade
    // is not meant to count.
    ASSERT_TRUE(stepUntil([] { return !engine::director().isChangingScene(); }));
    pressBack();
    EXPECT_TRUE(arrivesAt(SCENE_TITLE));
}

TEST_F(OpeningMovie, AMovieThatIsNotThereLeavesTheOpeningInItsPlace)
{
    enter("title/noSuchMovie.usm");
    stepSeconds(1);
    EXPECT_NE(scene()->tryFind("//manaSprite"), nullptr);
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_TITLE_MOVIE);
}

}  // namespace
