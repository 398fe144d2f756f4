// What the connection, the room session, the saved data and the kit's shared dialogs ask of the floors above them,
// filled here, where every floor is seen.

#include "top/Seams_Connection.h"

#include "base/app/GameApp.h"
#include "data/events/EndContentsRankingRecords.h"
#include "data/master/records/ErrorRecords.h"
#include "engine/widgets/Panel.h"
#include "net/call/CallScreen.h"
#include "net/connection/HttpContext.h"
#include "parts/sort/DialogSortCharacter.h"
#include "session/MultiDataManager.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/NodeUtils.h"

namespace {

eSceneID runningScene()
{
    const CustomSceneManager* scenes = CustomSceneManager::getInstance();
    return scenes ? scenes->getCurrentSceneID() : SCENE_NONE;
}

int32_t requestingScene()
{
    const CustomSceneManager* scenes = CustomSceneManager::getInstance();
    if (!scenes)
        return SCENE_NONE;
    // A request made on the loading screen counts for the scene being loaded: with SCENE_LOADING
    // current and SCENE_HOME next, the answer is SCENE_HOME.
    return scenes->getCurrentSceneID() == SCENE_LOADING ? scenes->getLoadingNextSceneID() : scenes->getCurrentSceneID();
}

bool showsLoadingOverlay()
{
    // The comparison relies on the order of eSceneID: ids below SCENE_TITLE_MOVIE get no overlay,
    // so reordering the enum changes which scenes show it. The missing manager is tested first,
    // which makes the answer true then, whatever number SCENE_NONE has.
    return !CustomSceneManager::getInstance() || runningScene() >= SCENE_TITLE_MOVIE;
}

engine::Node* makeLoadingOverlay()
{
    const ui::Element overlay = ui::load("built_in/loading/ui_30_NowLoading.csb");
    if (!overlay)
        return nullptr;
    overlay["anime_Nowloading"].loop("loop");
    overlay["LoadingChara"].loop("loop");
    NodeUtils::addEventListenerBackKey(
        overlay, [] { return true; }, SE_NONE);
    overlay->setOnEnter([overlay] { ui::placeAtDesignOrigin(overlay); });
    return overlay.get();
}

bool isBooting()
{
    const eSceneID current = runningScene();
    // SCENE_NONE is also what runningScene gives while there is no scene manager, so that time
    // counts as booting.
    return current == SCENE_NONE || current == SCENE_BOOT;
}

/// SCENE_NONE for a handling that stays on the screen.
eSceneID destinationOf(int32_t handling)
{
    switch (handling) {
    case ErrorHandlingInfo::ToTitle: return SCENE_TITLE;
    case ErrorHandlingInfo::ToRankedBattle: return SCENE_END_CONTENTS_BATTLE;
    case ErrorHandlingInfo::ToEventList: return SCENE_EVENT;
    case ErrorHandlingInfo::ToDescentEvent: return SCENE_ADVENT_EVENT;
    case ErrorHandlingInfo::ToHome: return SCENE_HOME;
    case ErrorHandlingInfo::ToRoomList: return SCENE_MULTI_ROOM_LIST;
    case ErrorHandlingInfo::Restart: return SCENE_BOOT;
    default: return SCENE_NONE;
    }
}

// Returns false if the handling stays on the screen, and true once a way out has been taken.
// Restart on the home screen resets the application, ToHome while booting does so too, and ToTitle
// on the home screen changes the scene through ui::leave.
bool leaveFor(int32_t handling)
{
    const eSceneID destination = destinationOf(handling);
    if (destination == SCENE_NONE)
        return false;

    MultiRoomListIntent room;
    // Only the room list is given a stage, and only if one was selected before; 0 means none.
    if (handling == ErrorHandlingInfo::ToRoomList && MultiDataManager::getLastSelectStageID() != 0)
        room.stageId = MultiDataManager::getLastSelectStageID();
    // ui::leave gets a pointer to this local, so it must be done with the intent by the time it
    // returns.
    const Intent intent = room.toIntent();
    if (isBooting() || destination == SCENE_BOOT)
        GameApp::resetApplication();
    else
        ui::leave(destination, intent.empty() ? nullptr : &intent);
    return true;
}

}  // namespace

void installConnectionSeams()
{
    // Designated initialisers must follow the order in which the struct declares its fields.
    CallScreen::install({
        .requestingScene = requestingScene,
        .showsLoadingOverlay = showsLoadingOverlay,
        .makeLoadingOverlay = makeLoadingOverlay,
        .makeFadeLayer = []() -> engine::Node* { return NodeUtils::createFadeLayout(); },
        .openErrorWindow = [](engine::Node* parent, const std::string& name, int32_t zOrder, int32_t tag)
            -> ErrorWindow* { return DialogCommError::openOn(parent, name, zOrder, tag); },
    });
    // leaveForBoot goes to the boot scene through ui::leave, while leaveFor answers that same
    // destination with resetApplication.
    DialogCommError::installExits({
        .tellsOutdatedItself = [] { return isBooting() || runningScene() == SCENE_TITLE; },
        .leaveFor = leaveFor,
        .leaveForBoot = [] { ui::leave(SCENE_BOOT); },
    });
    UtilDialogManager::installSortDialogMaker(
        [](engine::Node* layer, int32_t zOrder, TouchManager* lock) -> DialogBase* {
            return ui::addDialog<DialogSortCharacter>(ui::DialogPlace::onceSetUp({layer, zOrder}), lock,
                                                      EffectiveIconEnable_All, DialogSortCharacter::Callback{});
        });
    // The pointer leads into the current HttpContext, so it must not be kept beyond that context's
    // life; it is null while there is no context.
    ResponseEndContentsRankingData::installPlayerShard([]() -> const std::string* {
        const HttpContext* context = HttpContext::getInstance();
        return context ? &context->getShard() : nullptr;
    });
}
