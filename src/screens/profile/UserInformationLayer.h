/*
 * Holds the profile screen's state together with the reply it is drawn from. The server's answer
 * is read into `ResponseGetUserInfo`, which the layer keeps as its own copy and shows through
 * labels found by the node paths below. One touch manager is shared by the buttons, the chrome and
 * the dialogs. `_busy` and the dialog pointers decide what a press or the back action may do at a
 * given moment.
 */
#pragma once

#include "data/json/Json.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"

#include <string>
#include <vector>

class DialogUserInformationPurchase;
class DialogUserInformationRename;
class DialogUserInformationTitleSelect;
class MenuNode;
class UtilDialogManager;
struct PlayerTitleInfo;

namespace engine {
class Text;
}  // namespace engine

struct ResponseGetUserInfoStaminaRecoverItem {
    int32_t item_id = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, item_id, num); }
};

/// What the server tells of the player for the profile.
struct ResponseGetUserInfo {
    // The fields start at zero or empty, so a screen built before a reply was read would show
    // zeros and no name.
    int32_t auid = 0;
    std::string name;
    int32_t degree = 0;
    int32_t level = 0;
    int32_t total_exp = 0;
    int32_t disks = 0;
    int32_t disks_free = 0;
    int32_t disks_purchased = 0;
    int32_t chips = 0;
    int32_t busho_num = 0;
    int32_t accesory_num = 0;
    int32_t currency_gold = 0;
    int32_t currency_silver = 0;
    int32_t currency_bronze = 0;
    std::vector<ResponseGetUserInfoStaminaRecoverItem> stamina_item;
    int32_t friend_num = 0;
    int32_t login_total_count = 0;
    int32_t stage_mission_complete_num = 0;

    // The macro is given nothing but the member names, so they double as the keys of the reply.
    // Renaming a member, even one with an odd spelling, changes what is read.
    void serialize(json::Archive& ar)
    {
        JSON_OPTIONAL(ar, auid, name, degree, level, total_exp, disks, disks_free, disks_purchased, chips, busho_num,
                      accesory_num, currency_gold, currency_silver, currency_bronze, stamina_item, friend_num,
                      login_total_count, stage_mission_complete_num);
    }
};

/// The player's profile: id, name, title, rank, what they hold and how often they came, with renaming, a change of
/// title and the count of bought disks.
class UserInformationLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_UserInfo_0.csb";
    // `setupText` uses these paths as they stand, while `setupButton` and the lookup of the trophy
    // put "//" in front.
    static constexpr const char* NODE_ID = "AllNode/ProfileNode/pq_IdNum";
    static constexpr const char* NODE_NAME = "AllNode/ProfileNode/pq_UserNameText";
    static constexpr const char* NODE_TITLE = "AllNode/ProfileNode/pq_TitleText";
    static constexpr const char* NODE_TROPHY = "AllNode/ProfileNode/pq_TrophyImage";
    static constexpr const char* NODE_RANK = "AllNode/UserRankNode/pq_UserRankNum";
    static constexpr const char* NODE_EXPERIENCE = "AllNode/UserRankNode/pq_ExperienceNum";
    static constexpr const char* NODE_EXPERIENCE_BAR = "AllNode/UserRankNode/pq_LoadingBar";
    static constexpr const char* NODE_DIAMONDS = "AllNode/PossessionNode/pq_DiamondNum";
    static constexpr const char* NODE_CHARACTERS = "AllNode/PossessionNode/pq_CharaNum";
    static constexpr const char* NODE_BRONZE = "AllNode/PossessionNode/pq_BronzeMedalNum";
    static constexpr const char* NODE_SILVER = "AllNode/PossessionNode/pq_SilverMedalNum";
    static constexpr const char* NODE_GOLD = "AllNode/PossessionNode/pq_GoldMedalNum";
    static constexpr const char* NODE_CHIPS = "AllNode/PossessionNode/pq_OvalNum";
    static constexpr const char* NODE_ACCESSORIES = "AllNode/PossessionNode/pq_AccessoriesNum";
    static constexpr const char* NODE_FRIENDS = "AllNode/OtherNode/pq_friendNum";
    static constexpr const char* NODE_ACHIEVEMENTS = "AllNode/OtherNode/pq_AchievementNum";
    static constexpr const char* NODE_MISSIONS = "AllNode/OtherNode/pq_MissionNum";
    static constexpr const char* NODE_RENAME_BUTTON = "AllNode/ProfileNode/RenameButton/pq_RenameButton";
    static constexpr const char* NODE_TITLE_BUTTON = "AllNode/ProfileNode/TitleChangeButton/pq_TitleChangeButton";
    static constexpr const char* NODE_PURCHASE_BUTTON =
        "AllNode/PossessionNode/PurchaseInformationButton/pq_PurchaseInformationButton";
    // Limits only the text: with 120000 medals the label reads 99999, and `_userInfo` keeps the
    // full number.
    static constexpr int32_t MEDAL_LIMIT = 99999;
    static constexpr int32_t CHIP_LIMIT = 99999999;

    // Names the same layout that `initWithIntent` takes from `LayoutCache`.
    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    void preloadFile() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float) override {}
    void onKeyReleased(engine::KeyEvent& event) override;

    void pressRenameButton();
    void pressTitleSelectButton();
    void pressPurchaseButton();
    void parseUserInfo();
    void updateUserNameText(const std::string& name);
    void updateTitlePart(const PlayerTitleInfo* title);
    void setupText(const std::string& path, const std::string& text);
    // Writes plain digits without separators. A number that needs them is first turned into text
    // and goes through the other overload.
    void setupText(const std::string& path, int32_t number);
    void setupButton(const std::string& path, std::function<void()> action);

    /// Writes `value` in groups of `digits` digits, at least `minimumGroups` of them, joined by `separator`. Every
    /// group has its leading zeros but the most significant one, unless `padFirst`. Nothing without a text, with
    /// fewer than one digit or without a separator.
    static void convertNumberToSeparatedText(int64_t value, int32_t digits, int32_t minimumGroups,
                                             const std::string& separator, bool padFirst, std::string* out);

    // Refers to the layer's own copy, which `parseUserInfo` overwrites in place. Copy it if the
    // values must outlast the next reply or the layer.
    const ResponseGetUserInfo& getUserInfo() const { return _userInfo; }
    // True from the sending of a change until its answer, and again during the refresh that
    // follows an accepted one.
    bool isBusy() const { return _busy; }

private:
    void initializePart();
    void initializeText();
    // `then` may be empty, in which case the refresh only updates the state.
    void _refreshAccount(std::function<void()> then);
    /// The word that a change has been made.
    void _showDone(int32_t title, int32_t text, int32_t button);

    engine::Node* _layout = nullptr;
    MenuNode* _menu = nullptr;
    // Declared before `_buttons`, which is built with its address, so it is constructed earlier
    // and destroyed later.
    TouchManager _touchManager;
    ButtonGroup _buttons{&_touchManager};
    UtilDialogManager* _utilDialog = nullptr;
    bool _busy = false;
    // Written only by `parseUserInfo`; an empty or unreadable reply leaves the former values.
    ResponseGetUserInfo _userInfo;
    // Points into the layout and stays null when the layout lacks the label, so users check it
    // first.
    engine::Text* _nameText = nullptr;
    engine::Text* _titleText = nullptr;
    // Stands where the layout's trophy image was. It is null when there was no such image, and
    // then `updateTitlePart` leaves the title text alone too.
    engine::Node* _titleIconHolder = nullptr;
    // Set while a rename dialog is open and nulled by its callbacks and by the back action, which
    // uses it to choose between closing the dialog and leaving the scene.
    DialogUserInformationRename* _renameDialog = nullptr;
    // Null until the first press; afterwards the same dialog is opened again.
    DialogUserInformationTitleSelect* _titleSelectDialog = nullptr;
    DialogUserInformationPurchase* _purchaseDialog = nullptr;
    // A member because `requestInitConnection` only starts the chain, and the answers come after
    // it has returned.
    ui::RequestChain _entry;
};
