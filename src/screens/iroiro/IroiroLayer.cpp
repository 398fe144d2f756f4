/*
 * Runs a menu screen whose buttons lead to other screens, web pages, dialogs or back to the title.
 * initWithIntent loads the layout, places the shared chrome and wires the buttons from one table;
 * a tap then comes back as a button id to onButtonTouchEnd, which picks the action. While one
 * button is held the others are disabled, so a single action runs at a time. Leaving through a
 * button goes through _switchScene, which stops the layer's updates and events only after the next
 * screen has been accepted.
 */
#include "screens/iroiro/IroiroLayer.h"

#include "base/app/GameApp.h"
#include "base/platform/AchievementController.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "engine/net/OpenUrl.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/FriendRequests.h"
#include "shell/intents/ShopPortalIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/profile/DialogInquiryNumber.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

using Self = IroiroLayer;

constexpr int32_t MESSAGE_TITLE = 80014;
// This and the next three fill the question asked before returning to the title: heading, text,
// confirm button and cancel button.
constexpr int32_t MESSAGE_TO_TITLE_TITLE = 80015;
constexpr int32_t MESSAGE_TO_TITLE_TEXT = 80016;
constexpr int32_t MESSAGE_TO_TITLE_DECIDE = 80017;
constexpr int32_t MESSAGE_TO_TITLE_CANCEL = 80018;
constexpr int32_t MESSAGE_PLAY_HELP = 80022;
constexpr int32_t MENU_WINDOW_Z = 10;

// Ties a button's id to its node. The path is relative to the root that onTop selects, so moving a
// button between the two groups means changing both fields.
struct ButtonSpec {
    Self::eButtonID id;
    const char* path;
    bool onTop;  ///< under "TopButtonNode", else in the scrolling list
};

// A new button needs a row here and a case in onButtonTouchEnd. A row whose node is not in the
// layout is skipped by _setupButton.
constexpr ButtonSpec BUTTONS[] = {
    {Self::BUTTON_USER_INFO, "UserInfoButton/pq_UserInfoButton", true},
    {Self::BUTTON_FRIEND, "FriendButton/pq_FriendButton", true},
    {Self::BUTTON_SHOP_INFO, "ShopInfoButton/pq_ShopInfoButton", true},
    {Self::BUTTON_CHARA, "CharaButton/pq_CharaButton", true},
    {Self::BUTTON_PLAY_HELP, "AllNode/Node_01/PlayHelpButton/pq_PlayHelpButton", false},
    {Self::BUTTON_DATA_TAKE_OVER, "AllNode/Node_01/DataTakeOverButton/pq_DataTakeOverButton", false},
    {Self::BUTTON_OPTION, "AllNode/Node_01/OptionButton/pq_OptionButton", false},
    {Self::BUTTON_SERVICE, "AllNode/Node_01/ServiceButton/pq_ServiceButton", false},
    {Self::BUTTON_LICENSE, "AllNode/Node_01/LicenseButton/pq_LicenseButton", false},
    {Self::BUTTON_INQUIRY, "AllNode/Node_01/InquiryButton/pq_InquiryButton", false},
    {Self::BUTTON_SITE, "AllNode/Node_01/SiteButton/pq_SiteButton", false},
    {Self::BUTTON_BACK_TO_TITLE, "AllNode/Node_01/BackButton/pq_ButtonButton", false},
    {Self::BUTTON_MATERIAL, "AllNode/Node_01/MaterialButton/pq_MaterialButton", false},
    {Self::BUTTON_PERFORMANCE, "AllNode/Node_01/PerformanceButton_android/pq_PerformanceButton", false},
};

}  // namespace

std::vector<std::string> IroiroLayer::precreateCsbFilename()
{
    return {CSB_FILE_NAME};
}

// Chains the two requests, the wait list first and the friend list after it, and hands the
// completion to the chain.
bool IroiroLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    return _entry.then<PostDataKVS_getFriendWaitList>().then<PostDataKVS_getFriendList>().start(this, call, completion);
}

// Only a failure of the base class makes this fail. _layout may stay null, which is why the button
// and scroll set-up below check it.
bool IroiroLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (_layout)
        addChild(_layout);
    const ui::Chrome chrome = ui::placeChrome(this, _layout,
                                              {.lock = &_touchManager,
                                               .menuBackground = true,
                                               .rhythm = true,
                                               .menuWindowZ = MENU_WINDOW_Z,
                                               .backStack = &_back,
                                               .title = MESSAGE_TITLE});
    _utilDialog = chrome.dialogs;
    _menu = chrome.menu;
    // The address of the pointer is passed, not its value, because the dialog is not made until
    // _confirmToTitleOpen first runs.
    _back.sound().close(&_confirmToTitle).leave([] {
        // The menu button position is set before leaving, while this screen is still the current
        // one.
        MenuNode::setBackSceneMenuButtonPosition();
        ui::leaveBack();
    });

    _setupButtons();

    // The bar is kept visible instead of fading, and the list starts at its top.
    if (auto* scroll = _layout ? _layout->tryFind<ScrollView>("//pq_ScrollView") : nullptr) {
        scroll->setBarEnabled(true);
        scroll->setBarAutoHide(false);
        Pemo::setupScrollbar(scroll, {0, 0});
        scroll->scrollToTop();
    }
    return true;
}

// Looks up the two roots that the table's paths start from, sets the nodes whose visibility is
// decided once here, and then wires each row.
void IroiroLayer::_setupButtons()
{
    if (!_layout)
        return;
    Node* top = _layout->tryFind("TopButtonNode");
    Node* list = _layout->tryFind("pq_ScrollView/ListNode");
    // Second try with a different search path, for a layout where the scroll view is not found at
    // the first one.
    if (!list)
        list = _layout->tryFind("//pq_ScrollView/ListNode");
    // The list has two performance buttons. The table wires PerformanceButton_android, so the
    // other one is hidden.
    if (Node* hidden = list ? list->tryFind("AllNode/Node_01/PerformanceButton") : nullptr)
        hidden->setVisible(false);
    // Read once while the screen is built; a friend notice that arrives later does not change the
    // balloon.
    if (Node* balloon = top ? top->tryFind("FriendButton/BalloonNode") : nullptr)
        balloon->setVisible(AccountData::getInstance()->isFriendNewArrivalInfo());
    if (!list)
        return;
    for (const ButtonSpec& spec : BUTTONS)
        _setupButton(spec.onTop ? top : list, spec.path, spec.id);
}

// A null root or a missing node leaves the button out, so neither _buttons nor _buttonIds ever
// holds a gap.
void IroiroLayer::_setupButton(Node* root, const std::string& path, eButtonID id)
{
    auto* button = root ? root->tryFind<Widget>(path) : nullptr;
    if (!button)
        return;
    // The lambda captures the id by value, since the table row is only a loop variable of the
    // caller. Began and Moved return true to go on with the touch; Cancelled and Ended return
    // false.
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, button, nullptr,
                                                                      [this, id](Widget*, TouchPhase phase) {
                                                                          switch (phase) {
                                                                          case TouchPhase::Began:
                                                                              onButtonTouchBegan(id);
                                                                              return true;
                                                                          case TouchPhase::Moved: return true;
                                                                          case TouchPhase::Cancelled:
                                                                              onButtonTouchCanceled(id);
                                                                              return false;
                                                                          case TouchPhase::Ended:
                                                                              // The buttons are enabled again before the action
                                                                              // runs. If the action stays on this screen, for
                                                                              // instance because it opens a dialog or the next
                                                                              // screen cannot be made, they must work afterwards.
                                                                              onButtonTouchCanceled(id);
                                                                              onButtonTouchEnd(id);
                                                                              SoundUtils::playSe(SE_SYS_OK);
                                                                              return false;
                                                                          }
                                                                          return false;
                                                                      });
    // The two lists run in parallel: the same index gives a button and its id, so they must be
    // extended together. onButtonTouchBegan relies on this.
    _buttons.push_back(button);
    _buttonIds.push_back(id);
}

// Leaves only the pressed button enabled, so a second finger cannot start another action. Holding
// the friend button, for example, disables the others until the touch ends or is cancelled.
void IroiroLayer::onButtonTouchBegan(eButtonID id)
{
    for (size_t n = 0; n < _buttons.size(); ++n)
        _buttons[n]->setTouchEnabled(_buttonIds[n] == id);
}

// The id is not needed, because every button is enabled again whichever one was held. It also runs
// on a normal end of the touch, not just on a cancel.
void IroiroLayer::onButtonTouchCanceled(eButtonID)
{
    for (Widget* button : _buttons)
        button->setTouchEnabled(true);
}

// Called after the buttons have been enabled again. Cases that open a web view with an empty title
// leave the title to the dialog.
void IroiroLayer::onButtonTouchEnd(eButtonID id)
{
    switch (id) {
    case BUTTON_USER_INFO: return _switchScene(SCENE_USER_INFORMATION);
    case BUTTON_FRIEND: return _switchScene(SCENE_FRIEND);
    case BUTTON_SHOP_INFO: {
        // The shop leads back here.
        const Intent next = ShopPortalIntent{.backScene = SCENE_IROIRO}.toIntent();
        // The intent is a local variable, so the pointer is valid only during this call.
        return _switchScene(SCENE_SHOP_PORTAL, &next);
    }
    case BUTTON_CHARA: return _switchScene(SCENE_CHARACTER_LIST);
    case BUTTON_OPTION: return _switchScene(SCENE_OPTION);
    case BUTTON_MATERIAL: return _switchScene(SCENE_MATERIAL_LIST);
    case BUTTON_PLAY_HELP:
        return _callWebDialogGET(messageText(MESSAGE_PLAY_HELP), HttpContext::getInstance()->getURL(URL_HELP_TOP));
    case BUTTON_DATA_TAKE_OVER:
        if (DialogWebView* web = _createWebView("")) {
            web->setParamFromURL_TYPE(URL_ACCOUNT_BACKUP);
        }
        return;
    case BUTTON_SERVICE:
        if (DialogWebView* web = _createWebView("")) {
            web->setParamTerms();
        }
        return;
    case BUTTON_LICENSE:
        if (DialogWebView* web = _createWebView("")) {
            web->setParamLicenses();
        }
        return;
    case BUTTON_INQUIRY: return _openInquiry();
    case BUTTON_SITE: {
        const std::string url = HttpContext::getInstance()->getURL(URL_OFFICIAL);
        // With no address configured the tap does nothing.
        if (!url.empty())
            engine::openUrl(url);
        return;
    }
    case BUTTON_BACK_TO_TITLE: return _confirmToTitleOpen();
    case BUTTON_PERFORMANCE: {
        AchievementController* achievements = AchievementController::getInstance();
        achievements->signin();
        achievements->showAchievements();
        return;
    }
    }
}

// The intent is optional, and only the shop passes one here.
void IroiroLayer::_switchScene(eSceneID scene, const Intent* intent)
{
    if (!ui::leave(scene, intent))
        return;  // a screen that cannot be made leaves the player here
    // Runs only after a successful leave. Stopping earlier would leave the player on a screen
    // without updates or events if the next one could not be made.
    _stopEverything();
}

// Shared by the two ways out through a button: a change of screen and the return to the title.
void IroiroLayer::_stopEverything()
{
    unscheduleUpdate();
    engine::events().removeAll(this);
}

// Each call makes a new dialog. It is already open when it is returned, so callers set its content
// afterwards.
DialogWebView* IroiroLayer::_createWebView(const std::string& title)
{
    // It has a lock of its own, opens at once and removes itself when it closes.
    DialogWebView* web = ui::openForOneUse(ui::addDialog<DialogWebView>(this, ui::DialogLock::own()));
    if (!title.empty())
        web->setTitleText(title);
    return web;
}

// Shows a local file. The path is checked before the dialog is made, because _createWebView opens
// it at once and an empty window would appear.
void IroiroLayer::_callWebDialog(const std::string& title, const std::string& path)
{
    if (path.empty())
        return;
    if (DialogWebView* web = _createWebView(title)) {
        web->loadFile(path);
    }
}

// Same check as for a file: an empty address opens no dialog.
void IroiroLayer::_callWebDialogGET(const std::string& title, const std::string& url)
{
    if (url.empty())
        return;
    if (DialogWebView* web = _createWebView(title)) {
        web->loadURL(url);
    }
}

// The parameters are handed on as they are, so the caller has to encode them; empty parameters do
// not stop the request.
void IroiroLayer::_callWebDialogPOST(const std::string& title, const std::string& url, const std::string& parameters)
{
    if (url.empty())
        return;
    if (DialogWebView* web = _createWebView(title)) {
        web->postURL(url, parameters);
    }
}

// Two stages: the inquiry number dialog comes first, under the screen's own lock, and its callback
// opens the information page in a web view with a separate lock.
void IroiroLayer::_openInquiry()
{
    auto* inquiry = ui::addDialog<DialogInquiryNumber>(this, &_touchManager, [this] {
        if (DialogWebView* web = _createWebView("")) {
            web->setParamInformation();
        }
    });
    inquiry->openScrollDialog();
}

// The question is built on the first request and kept, so later requests only open it again.
void IroiroLayer::_confirmToTitleOpen()
{
    if (!_confirmToTitle) {
        // The callbacks read _confirmToTitle when they are tapped, not when they are created, so
        // they can be passed in before the assignment has happened.
        _confirmToTitle = ui::addQuestion(ui::Element(_layout)["pq_DialogNode"], &_touchManager,
                                          {messageText(MESSAGE_TO_TITLE_TITLE), messageText(MESSAGE_TO_TITLE_TEXT),
                                           messageText(MESSAGE_TO_TITLE_DECIDE), messageText(MESSAGE_TO_TITLE_CANCEL),
                                           [this] {
                                               // The reset comes last: the dialog is closed and the
                                               // layer's updates and events are stopped before the
                                               // application starts over.
                                               _confirmToTitle->closeDialog(false);
                                               _stopEverything();
                                               GameApp::resetApplication();
                                           },
                                           [this] { _confirmToTitle->closeDialog(false); }});
    }
    _confirmToTitle->openDialog();
}
