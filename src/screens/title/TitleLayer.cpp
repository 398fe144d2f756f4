/*
 * Builds the title screen, keeps the player's number for it and turns a tap into a login.
 * `initWithIntent` loads the saved number before it lays out the screen, because the text shown
 * falls back on it. A tap sends the first three steps through `startConnection`, and
 * `_afterSession` decides from the answer what follows. Taps and the back key both pass
 * `checkIsEnableInput`, which holds them off while a call or download runs.
 */
#include "screens/title/TitleLayer.h"

#include "base/app/GameApp.h"
#include "base/crypto/VeloManager.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/json/Json.h"
#include "net/call/ServerAPICall.h"
#include "parts/download/DownloadLayerParam.h"
#include "parts/download/ResourceDownloader.h"
#include "parts/title/DateChange.h"
#include "parts/title/TitleSettingData.h"
#include "screens/title/FullScreenMovie.h"
#include "screens/title/TitleMenuButton.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

enum Message : int32_t { MESSAGE_USER_ID = 5000, MESSAGE_APP_VERSION = 5001 };

constexpr int32_t CALL_Z_ORDER = 0;

/// The scenes after which the next login counts as the first of the day.
bool startsTheDayAfresh(eSceneID previous)
{
    return previous == SCENE_NONE || previous == SCENE_BOOT || previous == SCENE_TITLE_MOVIE || previous == SCENE_STAGE;
}

}  // namespace

// The number saved for the title

bool TitleLayer::UserSaveData::save() const
{
    UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences)
        return false;
    // Saving is const, while the archive works on a variable by reference, so it is given a copy.
    int32_t number = mAuidForDisplay;
    const auto user = [&number](json::Archive& ar) { ar("mAuidForDisplay", number); };
    const std::string text = json::write([&user](json::Archive& ar) { ar("TitleUser", user); });
    if (text.empty())
        return false;
    preferences->setIntegerForKey(KEY_VERSION, VERSION);
    preferences->setStringForKey(KEY_DATA, text);
    return true;
}

bool TitleLayer::UserSaveData::load()
{
    // The member is written only after the whole text has been read, so a failure at any point
    // leaves the earlier number in place.
    const UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences || preferences->getIntegerForKey(KEY_VERSION) != VERSION)
        return false;
    const std::string text = preferences->getStringForKey(KEY_DATA);
    if (text.empty())
        return false;
    int32_t number = 0;
    const auto user = [&number](json::Archive& ar) { ar.optional("mAuidForDisplay", number); };
    if (!json::read(text, [&user](json::Archive& ar) { ar("TitleUser", user); }))
        return false;
    mAuidForDisplay = number;
    return true;
}

// The scene

TitleLayer::TitleLayer() : _resourceDownloader(std::make_unique<ResourceDownloader>()) {}

// Defined here because the header only declares `ResourceDownloader`, and the `unique_ptr` needs
// the complete type to delete it.
TitleLayer::~TitleLayer() = default;

bool TitleLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!TitleBaseLayer::initWithIntent(intent, setting))
        return false;
    setName("TitleLayer");
    if (const auto* title = dynamic_cast<const TitleSettingData*>(setting))
        _opensDownloadCheck = title->offersDownload;
    // Must be done before a login is planned, since the plan includes STEP_LOGIN_INFO only when
    // the date check reports a change.
    if (startsTheDayAfresh(CustomSceneManager::getInstance()->getPrevSceneID()))
        loginCheckTime() = 0;

    _designRect = GameApp::getDesignRect();
    ui::placeAtDesignOrigin(this);
    getServerAPICall()->setParentNode(this, CALL_Z_ORDER);
    _userSaveData.load();
    initCSB();

    enableTouches();
    // Nothing is asked while input is held off; the handler then returns false without opening the
    // window.
    NodeUtils::addEventListenerBackKey(this, [this] { return checkIsEnableInput() && showExitWindow(); });
    updateTutorialDownloadStep();

    setOnEnterTransitionFinished([this] {
        SoundUtils::playBgm(BGM_TITLE, false, true);
        // The flag is cleared as it is read. Until then it blocks input, so that no tap can start
        // a login before the download choice is on screen.
        if (std::exchange(_opensDownloadCheck, false))
            showDownloadCheckWindow();
    });
    return true;
}

bool TitleLayer::checkIsEnableInput()
{
    return !_opensDownloadCheck && !getServerAPICall()->isConnecting() && !_resourceDownloader->checkIsRunning();
}

void TitleLayer::onTouchEnded(const Touch&)
{
    if (!checkIsEnableInput())
        return;
    SoundUtils::playSe(SE_SYS_START);
    _prepareIdentity();
    // Only the session is settled here. Whether the account is registered is known from the last
    // of these answers, so the remaining steps are chosen in `_afterSession`.
    startConnection([this](HttpClient*, HttpResponse*) { _afterSession(); },
                    {STEP_NATIVE_TOKEN, STEP_SESSION_CREATE, STEP_SESSION_UPDATE});
}

/// Every login begins without a body key, and with an account uuid.
void TitleLayer::_prepareIdentity()
{
    VeloManager::getInstance()->setKey("");
    if (checkIsExistUUID())
        return;
    std::string uuid;
    resetUUID(true, true, uuid);
}

void TitleLayer::update(float)
{
    if (_movie)
        _movie->advance();
}

void TitleLayer::updateMaintenanceState(bool inMaintenance)
{
    if (_menuButton)
        _menuButton->setMaintenanceState(inMaintenance);
}

// What the title shows

void TitleLayer::initCSB()
{
    // The movie goes in before the layout, so that the texts and the button come on top of it.
    _setupMovie();
    const ui::Element layout = ui::load(CSB_TITLE, this);
    const std::string userId = getUserIDText();
    layout["Text_ID"].setText(userId).setVisible(!userId.empty());
    layout["Text_VER"].setText(getAppVersionText());

    _menuButton = add<TitleMenuButton>();
    // The first argument is true until the opening tutorial's last download has been seen. The
    // size is passed as a function and so is worked out when the button asks for it.
    _menuButton->setup(
        !_hasSeenOpening(TutorialOutGame::OPENING_LAST_DOWNLOAD), [this] { return calculateFullDownloadSize(); },
        [this] { transitionRecoverScene(); },
        [this] { transitionDownloadScene(DOWNLOAD_EVERYTHING, SCENE_TITLE, nullptr, false); });
    layout["start"].loop("loop");
}

void TitleLayer::_setupMovie()
{
    _movie = FullScreenMovie::open(MOVIE_PATH, true);
    if (_movie) {
        addChild(_movie);
        // The layer sits at the design origin, while the movie counts from the visible area's
        // bottom left corner; the negative offset cancels the difference.
        _movie->setPosition(-ui::designOrigin());
    }
    // Scheduled even when the file is absent and `_movie` is null, which `update` allows for.
    scheduleUpdate();
}

std::string TitleLayer::getUserIDText() const
{
    // The account's own number wins once it is loaded; before that the saved one is shown, and
    // with neither the text is empty.
    int32_t number = AccountData::getInstance()->getUserData().auid;
    if (number == 0)
        number = _userSaveData.mAuidForDisplay;
    if (number == 0)
        return {};
    // Split into groups of three digits: 123456789 gives 123, 456 and 789. 1002003 gives 1, 2 and
    // 3, so any padding with zeros is up to the message.
    return formatMessage(MESSAGE_USER_ID, number / 1000000, number / 1000 % 1000, number % 1000);
}

std::string TitleLayer::getAppVersionText() const
{
    return formatMessage(MESSAGE_APP_VERSION, NativeBridge::getAppVersion());
}
