/*
 * Checks where the communication error window sends the player, by executing each handling and
 * reading the current scene and the one the loading screen is to open next. Maintenance is checked
 * apart, since there the screen on show decides whether the window appears.
 */
#include "data/master/records/ErrorRecords.h"
#include "net/call/ServerAPICall.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "ui/dialogs/DialogCommError.h"

using namespace engine;

namespace {

/// The error window's ways out, as the application installs them: each handling that names a screen leaves for it
/// through the loading screen, and the others stay.
class CommErrorExits : public support::GameTest {
protected:
    CommErrorExits() { scenes.toReplaceSceneDirect(SCENE_HOME, Scene::create()); }

    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    DialogCommError* error = scene()->add<DialogCommError>();
};

TEST_F(CommErrorExits, AHandlingThatNamesAScreenLeavesForItAndTheOthersStay)
{
    // SCENE_NONE marks a handling that stays where it is.
    const std::pair<int32_t, eSceneID> cases[] = {
        {ErrorHandlingInfo::ToHome, SCENE_HOME},
        {ErrorHandlingInfo::ToEventList, SCENE_EVENT},
        {ErrorHandlingInfo::ToRoomList, SCENE_MULTI_ROOM_LIST},
        {ErrorHandlingInfo::GiveUp, SCENE_NONE},
        {ErrorHandlingInfo::RetryOrGiveUp, SCENE_NONE},
    };
    for (const auto& [handling, screen] : cases) {
        // A handling that leaves ends on the loading screen, so each case has to start from home
        // again.
        scenes.toReplaceSceneDirect(SCENE_HOME, Scene::create());
        EXPECT_EQ(error->isErrHandlingExecTransitionScene(handling), screen != SCENE_NONE) << handling;
        if (screen == SCENE_NONE) {
            EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_HOME) << handling;
            continue;
        }
        EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_LOADING) << handling;
        EXPECT_EQ(scenes.getLoadingNextSceneID(), screen) << handling;
    }
}

TEST_F(CommErrorExits, MaintenanceIsLeftToTheTitleScreenButToldElsewhere)
{
    int32_t givenUp = 0;
    for (const auto& [screen, leftToIt] : {std::pair{SCENE_TITLE, true}, {SCENE_HOME, false}}) {
        scenes.toReplaceSceneDirect(screen, Scene::create());
        error->setup(CONNECTION_MAINTENANCE);
        // Set after setup(), and checked without stepping a frame: on the title screen the
        // function has to run as soon as it is given, because the window has already been passed
        // over by then.
        error->setCancelCloseFunc([&] { ++givenUp; });
        EXPECT_EQ(givenUp, leftToIt ? 1 : 0) << screen;
        EXPECT_EQ(error->isShowing(), !leftToIt) << screen;
        // The window keeps the same counter through the reference, so it is cleared for the next
        // screen.
        givenUp = 0;
    }
}

}  // namespace
