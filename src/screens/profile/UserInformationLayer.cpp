/*
 * Fills the player's profile screen and carries out a rename or a change of title.
 * `requestInitConnection` asks for the user info, `parseUserInfo` stores it in `_userInfo`, and
 * `initWithIntent` builds the layout and copies those values into its labels once, so the reply
 * has to be parsed by then. Experience and the accessory count come from `AccountData` instead. A
 * change goes from dialog to change request, account refresh and message, after which just the
 * name or the title is redrawn. `_busy` covers the requests of a change and holds back the back
 * action and new rename or title dialogs.
 */
#include "screens/profile/UserInformationLayer.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/dialogs/profile/DialogUserInformationPurchase.h"
#include "ui/dialogs/profile/DialogUserInformationRename.h"
#include "ui/dialogs/profile/DialogUserInformationTitleSelect.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/touch/ScreenTouches.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t CACHE_PRIORITY = 1234;
constexpr float TITLE_BAND_DELAY = 0.4f;
constexpr int32_t GROUP_DIGITS = 3;
constexpr int32_t ID_GROUPS = 3;
constexpr const char* SEPARATOR = ",";

enum Message : int32_t {
    MESSAGE_SCENE_TITLE = 220000,
    MESSAGE_RENAMED_TITLE = 220001,
    MESSAGE_RENAMED_TEXT = 220002,
    MESSAGE_RENAMED_BUTTON = 220003,
    MESSAGE_RENAME_TITLE = 220004,
    MESSAGE_RENAME_TEXT = 220005,
    MESSAGE_RENAME_DECIDE = 220006,
    MESSAGE_RENAME_CANCEL = 220007,
    MESSAGE_RETITLED_TITLE = 220008,
    MESSAGE_RETITLED_TEXT = 220009,
    MESSAGE_RETITLED_BUTTON = 220010,
};

/// The answer of a command that reports only its outcome.
bool isResultTrue(const ServerAPICall& call)
{
    // The outcome arrives as text, so it is compared with the word "true" and anything else counts
    // as a refusal. This reads the response the call object holds at that moment, so use it in a
    // request's own completion, before the next request is sent.
    return call.getResponseData().get("result") == "true";
}

}  // namespace

// Cuts groups off the low end and puts each in front of the text so far. 1234567 in groups of
// three, with one group required and no `padFirst`, grows from "567" to "234,567" to "1,234,567".
void UserInformationLayer::convertNumberToSeparatedText(int64_t value, int32_t digits, int32_t minimumGroups,
                                                        const std::string& separator, bool padFirst, std::string* out)
{
    // `out` is left as it was, not emptied. With `digits` at 0 the unit would stay 1, dividing by
    // it would never shrink a positive `value`, and the loop below would not end.
    if (!out || digits < 1 || separator.empty())
        return;
    int64_t unit = 1;
    // Ten to the power of `digits`, so 1000 for three. Each group is cast to `int32_t` below,
    // which has room for groups of up to nine digits.
    for (int32_t n = 0; n < digits; ++n)
        unit *= 10;
    // The doubled percent sign survives this first formatting, so three digits give the format
    // "%03d" for a group.
    const std::string padded = formatText("%%0%dd", digits);
    std::string text;
    for (int32_t groups = 1;; ++groups) {
        const auto group = static_cast<int32_t>(value % unit);
        // Both must hold: nothing is left above this group, and enough groups are written. For
        // 12345 with three groups required, the second pass has only 12 left but goes on, and the
        // third writes a group of zeros.
        const bool last = value < unit && groups >= minimumGroups;
        text.insert(0, formatText(last && !padFirst ? std::string("%d") : padded, group));
        if (last)
            break;
        text.insert(0, separator);
        value /= unit;
    }
    *out = text;
}

void UserInformationLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
}

bool UserInformationLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // `parseUserInfo` is attached to the user info step and not to the title list, because it
    // looks for the user info in the call's own response data.
    return _entry.then<PostDataKVS_getUserInfo>()
        .stopOnFailure([this] { parseUserInfo(); })
        .then<PostDataKVS_getTitleList>()
        .start(this, call, completion);
}

bool UserInformationLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // A missing layout does not fail the scene: `initializePart`, `setupText` and `setupButton`
    // each check for it.
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME, CACHE_PRIORITY);
    if (_layout)
        addChild(_layout);
    scheduleUpdate();
    initializePart();

    // The chrome shares `_touchManager` with the buttons and the dialogs. The back key is switched
    // off here because `onKeyReleased` passes it to `backButtonFunc` itself.
    const ui::Chrome chrome = ui::placeChrome(this, _layout,
                                              {.lock = &_touchManager,
                                               .statusBackground = false,
                                               .rhythm = true,
                                               .backStack = &_back,
                                               .backKey = false,
                                               .title = MESSAGE_SCENE_TITLE,
                                               .titleDelay = TITLE_BAND_DELAY});
    _utilDialog = chrome.dialogs;
    _menu = chrome.menu;
    // Going back is ignored while a change is under way. Otherwise an open rename dialog is closed
    // first; `false` from that step means there was none, and the scene is left.
    _back.ignoreWhile([this] { return _busy; })
        .sound()
        .closeWith([this] {
            if (!_renameDialog)
                return false;
            _renameDialog->closeDialog();
            // Cleared at once, so that the next press of back leaves the scene instead of closing
            // the same dialog again.
            _renameDialog = nullptr;
            return true;
        })
        .leave([this] {
            unscheduleUpdate();
            ui::leave(SCENE_IROIRO);
        });

    ui::listenToTouches(this, &_touchManager, {.whileUnlocked = true});
    enableKeys();
    return true;
}

void UserInformationLayer::initializePart()
{
    if (!_layout)
        return;
    setupButton(NODE_RENAME_BUTTON, [this] { pressRenameButton(); });
    setupButton(NODE_TITLE_BUTTON, [this] { pressTitleSelectButton(); });
    setupButton(NODE_PURCHASE_BUTTON, [this] { pressPurchaseButton(); });
    // Both labels are kept because they change after the first filling, through
    // `updateUserNameText` and `updateTitlePart`.
    _nameText = _layout->tryFind<Text>(NODE_NAME);
    _titleText = _layout->tryFind<Text>(NODE_TITLE);

    // The trophy's place gets a holder of the same pose, so that each title brings its own icon.
    if (Node* trophy = _layout->tryFind("//" + std::string(NODE_TROPHY))) {
        // The order matters: the pose is copied and the parent is asked to take the holder while
        // the trophy is still attached. Once removed, it would have no parent to ask.
        Node* holder = Node::create();
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->setPosition(trophy->getPosition());
        holder->setRotation(trophy->getRotation());
        holder->setScale(trophy->getScaleX(), trophy->getScaleY());
        trophy->getParent()->addChild(holder);
        trophy->removeFromParent();
        _titleIconHolder = holder;
    }
    // Comes last because it ends in `updateTitlePart`, which does nothing until the title label
    // and the icon holder are set.
    initializeText();
}

void UserInformationLayer::initializeText()
{
    const ConstData* data = ConstData::getInstance();
    AccountData* account = AccountData::getInstance();
    const UserData& user = account->getUserData();
    const auto experience = static_cast<int64_t>(user.total_exp);

    // These values stand when the level has no experience entry: nothing left to gain and a full
    // bar.
    int64_t toNextRank = 0;
    float percent = 100;
    if (const PlayerExperienceInfo* rank = data->getPlayerExp(static_cast<int32_t>(user.level))) {
        const int64_t next = rank->next_exp;
        const int64_t start = rank->total_exp;
        // In the entry, `total_exp` is where the rank starts and `next_exp` is its length. With a
        // start of 1000, a length of 500 and 1200 points gathered, 300 remain and the bar stands
        // at 200 * 100 / 500 = 40 percent.
        toNextRank = std::max<int64_t>(0, next + start - experience);
        // A length of zero would mean a division by zero, so the bar stays full. The division is
        // between whole numbers and drops any fraction of a percent.
        if (next > 0 && next + start != 0)
            percent = static_cast<float>((experience - start) * 100 / next);
    }

    std::string id;
    // Three groups are the least, not the most: 12345 is shown as "000,012,345", while 2147483647
    // takes a fourth group and becomes "002,147,483,647".
    convertNumberToSeparatedText(_userInfo.auid, GROUP_DIGITS, ID_GROUPS, SEPARATOR, true, &id);
    setupText(NODE_ID, id);
    setupText(NODE_RANK, _userInfo.level);
    setupText(NODE_EXPERIENCE, static_cast<int32_t>(toNextRank));
    if (auto* bar = _layout->tryFind<LoadingBar>(NODE_EXPERIENCE_BAR))
        bar->setPercent(percent);

    const MGameBasicInfo* basic = data->getMGameBasicInfo(1);
    // Without the basic record the count serves as its own limit and is shown uncapped.
    const int32_t diskLimit = basic ? basic->disks_limit_num : _userInfo.disks;
    setupText(NODE_DIAMONDS, std::min(_userInfo.disks, diskLimit));
    setupText(NODE_CHARACTERS, _userInfo.busho_num);
    setupText(NODE_BRONZE, std::min(_userInfo.currency_bronze, MEDAL_LIMIT));
    setupText(NODE_GOLD, std::min(_userInfo.currency_gold, MEDAL_LIMIT));
    setupText(NODE_SILVER, std::min(_userInfo.currency_silver, MEDAL_LIMIT));
    std::string chips;
    // Capped before formatting, so the longest text is "99,999,999". One group is enough here, and
    // 950 stays "950".
    convertNumberToSeparatedText(std::min(_userInfo.chips, CHIP_LIMIT), GROUP_DIGITS, 1, SEPARATOR, false, &chips);
    setupText(NODE_CHIPS, chips);
    // Counted from the account's list, not taken from `accesory_num` in the reply.
    setupText(NODE_ACCESSORIES, static_cast<int32_t>(account->getAccessories().size()));
    setupText(NODE_FRIENDS, _userInfo.friend_num);
    setupText(NODE_ACHIEVEMENTS, _userInfo.stage_mission_complete_num);
    setupText(NODE_MISSIONS, _userInfo.login_total_count);  // the login count is what this row has always shown
    setupText(NODE_NAME, _userInfo.name);
    updateTitlePart(data->getPlayerTitle(_userInfo.degree));
}

void UserInformationLayer::setupText(const std::string& path, const std::string& text)
{
    // A label that is not in the layout is passed over, so the remaining ones are still filled.
    if (auto* label = _layout ? _layout->tryFind<Text>(path) : nullptr)
        label->setString(text);
}

void UserInformationLayer::setupText(const std::string& path, int32_t number)
{
    setupText(path, formatText("%d", number));
}

void UserInformationLayer::setupButton(const std::string& path, std::function<void()> action)
{
    auto* button = _layout ? _layout->tryFind<Widget>("//" + path) : nullptr;
    if (!button)
        return;
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
        button, button, nullptr, [this, action = std::move(action)](Widget* sender, TouchPhase phase) {
            // The group is released on both Cancelled and Ended, but only Ended runs the action.
            // The release comes before the action, which may open a dialog under the same touch
            // manager.
            switch (phase) {
            case TouchPhase::Began: _buttons.touchButtonBegan(sender); return true;
            case TouchPhase::Moved: return true;
            case TouchPhase::Cancelled: _buttons.touchButtonEnd(); return false;
            case TouchPhase::Ended:
                _buttons.touchButtonEnd();
                if (action)
                    action();
                return false;
            }
            return false;
        });
    _buttons.add(button);
}

void UserInformationLayer::onKeyReleased(KeyEvent& event)
{
    if (event.key == Key::Back)
        backButtonFunc();
}

void UserInformationLayer::parseUserInfo()
{
    // Works on whatever the call object answered last: the user info on entry, the account refresh
    // after a change.
    const std::string body = getServerAPICall()->getResponseData().get("response");
    if (body.empty())
        return;
    // Read into a fresh object, so a failed read leaves `_userInfo` whole and a good one carries
    // nothing over from the earlier reply.
    ResponseGetUserInfo read;
    if (json::read(body, [&](json::Archive& ar) { ar("user_info", read); }))
        _userInfo = std::move(read);
}

void UserInformationLayer::updateUserNameText(const std::string& name)
{
    if (_nameText)
        _nameText->setString(name);
}

void UserInformationLayer::updateTitlePart(const PlayerTitleInfo* title)
{
    // A title without a record changes nothing, and neither label nor icon is touched unless both
    // places exist.
    if (!_titleText || !_titleIconHolder || !title)
        return;
    _titleText->setString(title->title);
    // The former icon has to go first, or the icons of successive titles would pile up in the
    // holder.
    _titleIconHolder->removeAllChildren();
    ItemIconSmallNode* icon = ItemIconSmallNode::create();
    icon->setEditTargetNode(_titleText);
    icon->setup(ServerObjectType_Title, title->id);
    _titleIconHolder->addChild(icon);
}

void UserInformationLayer::_refreshAccount(std::function<void()> then)
{
    _busy = true;
    PostDataKVS_getFreqUsedUserData refresh;
    getServerAPICall()->request(refresh, guarded(this, [this, then = std::move(then)](HttpClient*, HttpResponse*) {
                                    // Cleared before `then`, so the screen is no longer blocked
                                    // when the message opens. The response is not examined here.
                                    _busy = false;
                                    if (then)
                                        then();
                                }));
}

void UserInformationLayer::_showDone(int32_t title, int32_t text, int32_t button)
{
    DialogResult* done =
        ui::addMessage(this, &_touchManager, {messageText(title), messageText(text), messageText(button), {}});
    // The layer keeps no pointer to this message; the callback carries it and removes it once the
    // player has decided.
    done->setDecidedFunc([done] { done->removeFromParent(); });
    done->openDialog();
}

void UserInformationLayer::pressRenameButton()
{
    if (_busy)
        return;
    _renameDialog = ui::addDialog<DialogUserInformationRename>(
        this, nullptr, &_touchManager,
        [this](const std::string& name) {
            // Set before the request goes out. The dialog pointer is dropped here too, so the back
            // action no longer takes the dialog for an open one.
            _busy = true;
            _renameDialog = nullptr;
            PostDataKVS_setUserName rename;
            rename.name = name;
            getServerAPICall()->request(rename, guarded(this, [this, name](HttpClient*, HttpResponse* response) {
                                            // Cleared on failure as well, or the screen would stay
                                            // blocked. After a success `_refreshAccount` sets it
                                            // again straight away.
                                            _busy = false;
                                            if (!response || !isResultTrue(*getServerAPICall()))
                                                return;
                                            _refreshAccount([this, name] {
                                                _showDone(MESSAGE_RENAMED_TITLE, MESSAGE_RENAMED_TEXT,
                                                          MESSAGE_RENAMED_BUTTON);
                                                parseUserInfo();
                                                // Shows the name that was sent, so the label does
                                                // not depend on what the refresh brought.
                                                updateUserNameText(name);
                                            });
                                        }));
        },
        [this] { _renameDialog = nullptr; });
    _renameDialog->setDialogText(messageText(MESSAGE_RENAME_TITLE), "", messageText(MESSAGE_RENAME_TEXT),
                                 messageText(MESSAGE_RENAME_DECIDE), messageText(MESSAGE_RENAME_CANCEL));
    _renameDialog->openDialog();
}

void UserInformationLayer::pressTitleSelectButton()
{
    if (_busy)
        return;
    // Unlike the rename dialog, this one is made once and opened again on later presses, so its
    // callback must serve any number of decisions.
    if (!_titleSelectDialog) {
        _titleSelectDialog =
            ui::addDialog<DialogUserInformationTitleSelect>(this, &_touchManager, [this](int32_t titleId) {
                _busy = true;
                PostDataKVS_setTitle change;
                change.title_id = titleId;
                getServerAPICall()->request(change, guarded(this, [this, titleId](HttpClient*, HttpResponse* response) {
                                                _busy = false;
                                                // A refused change is no change: only a "true" result counts.
                                                if (!response || !isResultTrue(*getServerAPICall()))
                                                    return;
                                                _refreshAccount([this, titleId] {
                                                    _showDone(MESSAGE_RETITLED_TITLE, MESSAGE_RETITLED_TEXT,
                                                              MESSAGE_RETITLED_BUTTON);
                                                    parseUserInfo();
                                                    updateTitlePart(ConstData::getInstance()->getPlayerTitle(titleId));
                                                });
                                            }));
            });
    }
    _titleSelectDialog->openScrollDialog();
}

void UserInformationLayer::pressPurchaseButton()
{
    if (!_purchaseDialog) {
        _purchaseDialog = ui::addDialog<DialogUserInformationPurchase>(this, &_touchManager);
    }
    const UserData& user = AccountData::getInstance()->getUserData();
    // The dialog is reused, so the counts are handed over on each press to match the account as it
    // is now.
    _purchaseDialog->renew(user.disks_free, user.disks_purchased, user.disks);
    _purchaseDialog->openScrollDialog();
}
