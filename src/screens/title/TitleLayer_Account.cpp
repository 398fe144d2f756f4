// The account on this device: the terms, a new game or a take-over, the first name, and leaving the game.

#include "screens/title/TitleLayer.h"

#include "base/app/GameApp.h"
#include "base/logic/ContentsOpen.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/PackFileController.h"
#include "net/connection/HttpContext.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/Question.h"
#include "ui/dialogs/profile/DialogSetUserName.h"
#include "ui/dialogs/title/DialogTitlePolicyCheck.h"

using namespace engine;

namespace {

enum Message : int32_t {
    MESSAGE_WELCOME_TITLE = 5018,
    MESSAGE_WELCOME_TEXT = 5019,
    MESSAGE_TAKE_OVER = 5020,
    MESSAGE_NEW_GAME = 5021,
    MESSAGE_EXIT_TITLE = 5022,
    MESSAGE_EXIT_TEXT = 5023,
    MESSAGE_EXIT = 5024,
    MESSAGE_STAY = 5025,
};

constexpr int32_t DIALOG_Z_ORDER = 10;

}  // namespace

// More than a query: without a uuid it also drops the take-over mark, which would otherwise make
// the next login plan a transfer for an identity that is gone.
bool TitleLayer::checkIsExistUUID() const
{
    if (!HttpContext::getInstance()->getUUID().empty())
        return true;
    UserPreferences* preferences = UserPreferences::getInstance();
    if (preferences->getIntegerForKey(KEY_TAKEOVER) != 0)
        preferences->deleteValueForKey(KEY_TAKEOVER);
    preferences->flush();
    return false;
}

// `uuid` goes both ways. When generating it receives the new value; otherwise the caller's value
// is kept and set again, as the login does for an unregistered device. The wipe takes the saved
// title number and the take-over mark along with everything else.
void TitleLayer::resetUUID(bool generate, bool save, std::string& uuid)
{
    UserPreferences::deleteAllKey();
    TutorialOutGame::clear();
    ContentsOpen::clear();
    // As after a boot: what no rule holds back is open from the start, for the new identity as for a relaunched one.
    ContentsOpen::loadData();
    PackFileController::getInstance()->clearSavedVersion();
    // Reads the tutorial flags, so it has to follow the clearing above.
    updateTutorialDownloadStep();
    if (generate)
        uuid = NativeBridge::genUUID();
    HttpContext::getInstance()->setUUID(uuid, save);
}

bool TitleLayer::showTermsWindow()
{
    // The dialog holds a pointer to `_outsideTouch`, so the flag is a member and not a local.
    // Accepting the terms leads on to the choice between a new game and a take-over.
    ui::addDialog<DialogTitlePolicyCheck>({this, DIALOG_Z_ORDER}, nullptr, &_outsideTouch,
                                          [this] { showDataTakeOverWindow([this] { _startNewGame(); }); });
    return true;
}

bool TitleLayer::showDataTakeOverWindow(std::function<void()> startNewGame)
{
    // Cancelling is a real choice here, not a dismissal: it starts the take-over.
    const ui::Question choice{.title = messageText(MESSAGE_WELCOME_TITLE),
                              .text = messageText(MESSAGE_WELCOME_TEXT),
                              .decideLabel = messageText(MESSAGE_NEW_GAME),
                              .cancelLabel = messageText(MESSAGE_TAKE_OVER),
                              .onDecided = std::move(startNewGame),
                              .onCanceled = [this] { _takeOverData(); }};
    choice.askOn(this, DIALOG_Z_ORDER);
    return true;
}

/// The page moves the old game to a fresh uuid. The next tap finds it registered and fetches its saved state.
void TitleLayer::_takeOverData()
{
    std::string uuid;
    resetUUID(true, true, uuid);
    UserPreferences* preferences = UserPreferences::getInstance();
    // Set after the reset, which erases every preference and would take the mark with it.
    // `_afterSession` reads it at the next login and puts STEP_TRANSFER first.
    preferences->setIntegerForKey(KEY_TAKEOVER, 1);
    preferences->flush();
    ui::openForOneUse(ui::addDialog<DialogWebView>({this, DIALOG_Z_ORDER}, ui::DialogLock::own()))
        ->setParamFromURL_TYPE(URL_ACCOUNT_TAKE_OVER);
}

void TitleLayer::_enterName()
{
    const auto onNamed = [this] {
        // Put off to the scheduler, so that the request and the scene change it leads to do not
        // run inside the dialog's own callback.
        scheduleOnce("named", 0, [this](float) {
            TutorialOutGame::callOpeningTutorialStepAPI(
                getServerAPICall(), 0, false, TutorialOutGame::OPENING_NAME_ENTRY,
                [this](engine::HttpClient*, engine::HttpResponse*) { transitionTutorialScene(); }, true);
        });
    };
    // Captures the local `onNamed` by reference, so it must run before this method returns.
    const auto setUp = [this, &onNamed](DialogSetUserName& entry) {
        entry.initWithServerAPICall(getServerAPICall(), onNamed);
    };
    ui::addDialog<DialogSetUserName>(ui::DialogPlace::onceSetUp({this, DIALOG_Z_ORDER}), nullptr, ui::setUpWith(setUp));
}

// The result is what the back key handler passes on: true means the key was used.
bool TitleLayer::showExitWindow()
{
    const ui::Question exit{
        .title = messageText(MESSAGE_EXIT_TITLE),
        .text = messageText(MESSAGE_EXIT_TEXT),
        .decideLabel = messageText(MESSAGE_EXIT),
        .cancelLabel = messageText(MESSAGE_STAY),
        .onDecided = [this] { scheduleOnce("exit", 0, [](float) { GameApp::exitApplication(); }); }};
    exit.askOn(this, DIALOG_Z_ORDER);
    return true;
}
