#pragma once

#include "base/sound/BpmTime.h"
#include "chrome/MenuWindowNode.h"

class IconLongPressEventReceiver;
class NumberBalloonParts;
class StatusBarNode;
class UtilDialogManager;

/// The menu bar over every screen out of battle: the status bar on top, the band with the menu and home buttons at
/// the bottom, a pulse on the music's beat, and the icon through which the player joins a room they were invited
/// to. On the home screen the window stays open and there is no home button.
///
/// A screen builds it in this order: create, setTouchManager, setUtilDialog, windowParentNode, setup; then it adds the
/// bar to its layout and calls setupMultiInviteIcon and whichever optional steps it needs.
class MenuNode : public engine::Node {
public:
    using OverrideFunc = MenuWindowNode::OverrideFunc;

    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_Menu_5.csb";
    static constexpr const char* CSB_FILE_NAME_MULTI_INVITE = "menu/00_common/ui_00_MultiInviteButton_0.csb";
    static constexpr const char* CSB_FILE_NAME_HOME_BUTTON = "menu/00_common/ui_00_homeButton.csb";
    static constexpr const char* NODE_NAME_NODE_HOME_BUTTON_ROOT = "";
    static constexpr const char* NODE_NAME_BUTTON_HOME = "pq_menu_node/pq_home_button";
    static constexpr const char* NODE_NAME_BUTTON_MENU = "pq_menu_button/menu_button/pq_MenuButton";
    static constexpr const char* UPDATE_SCHEDULE_KEY = "update_scheduleKey";
    static constexpr int32_t INVITE_CHECK_ACTION_TAG = 9999;

    // Shared with the home screen and the room joiner, for as long as the process runs.
    static inline float mulitiInviteDrawTimeLimit = 0;
    static inline bool isMulitiInviteLINE = false;
    static inline std::string multiInviteLINEParameter;
    static inline int32_t multiInviteNormalManageId = 0;
    static inline uint32_t tapButtonIdx = 0;

    /// Null when it cannot be made.
    static MenuNode* create();
    ~MenuNode() override;

    static std::vector<std::string> precreateCsbFilename() { return {CSB_FILE_NAME}; }

    void setTouchManager(TouchManager* lock);
    void setUtilDialog(UtilDialogManager* dialogs) { _dialogs = dialogs; }
    void setup();
    void setDrawMailMissionNewsButton(bool) {}
    void setDrawMarquee(bool) {}
    void setupMultiInviteIcon(engine::Node* parent);
    void playRhythmAnimation();
    void update(float dt) override;

    bool isDrawMenuWindow() const { return _window && _window->isOpened(); }
    MenuWindowNode* getMenuWindowNode() const { return _window; }
    void closeMenuWindow();
    bool isUnderControl() const;
    bool isOpenedMenuWindowButtonLayer() const { return _window && _window->isOpenedButtonLayer(); }
    void closeMenuWindowButtonLayer();
    void openBingoDialog();
    void createBingoDialog();

    engine::Widget* getEventButtonNode() const;
    engine::Widget* getBingoButtonNode() const;
    engine::Widget* getBattleButtonNode() const;
    void playEventUnlockAnimation(std::function<void()> onEnd);
    void playBingoUnlockAnimation(std::function<void()> onEnd);
    void playBattleUnlockAnimation(std::function<void()> onEnd);

    void setOverrideSceneSwitchButtonPressedCallback(const OverrideFunc& override);
    void setOverrideSceneSwitchStaticButtonPressedCallback(const OverrideFunc& override);
    void setOverrideSceneSwitchPopUpButtonPressedCallback(const OverrideFunc& override);
    /// Chooses the menu button to light from the screen that the back key leads to.
    static void setBackSceneMenuButtonPosition();
    void enableIconLongPress(bool enabled);
    void setTouchAction(bool touching);
    /// The team organisation screen's working node, which the bar keeps and never reads.
    void setTeamOrganizationNodePointer(engine::Node* node) { _teamOrganization = node; }

    void joinRoom();
    void inviteIconTouched();
    void moveToHome();
    void execCB_HomeButtonTouched();

    bool isHome() const { return _isHome; }
    bool isInviteActive() const { return _inviteActive; }

    // Set or read by the screens
    engine::Node* backgroundNode = nullptr;  // these belong to the tree
    engine::Node* windowParentNode = nullptr;
    engine::Node* perFrameNode = nullptr;  ///< Its update stops before the home button switches.
    bool isIconLongPress = true;
    bool isScene = false;
    StatusBarNode* statusBarNode = nullptr;
    /// Runs in place of joining the room and ending the offer, when the icon is touched.
    std::function<void()> multiInviteFunc;

private:
    static bool _isInviteOffered(eSceneID scene);
    static bool _areInviteTutorialsDone();
    void _addStatusBar();
    void _loadBar();
    void _findBarParts();
    void _addWindow();
    void _setUpMenuButton();
    void _takeLinkInvitation();
    void _addIconLongPress();
    void initMenuButtons();
    void _checkUrlScheme();
    void _onTransitionFinished();
    void _onApplicationEvent(const std::string& change);
    void _stepRhythm();
    void updateInviteIcon(float dt);
    void _onInvitedRoomJoined(int32_t stageId, int32_t roomNo);
    void _onInvitedRoomChoice(int32_t choice);

    MenuWindowNode* _window = nullptr;
    std::vector<engine::Weak<engine::Timeline>> _rhythmTimelines;
    BpmTime _beat;
    bool _rhythmStarted = false;
    bool _tempoKnown = false;
    engine::Widget* _homeButton = nullptr;
    engine::Node* _inviteHolder = nullptr;
    engine::Node* _inviteIcon = nullptr;
    engine::Weak<engine::Timeline> _inviteTimeline;
    engine::Weak<engine::Timeline> _barTimeline;
    engine::Ref<NumberBalloonParts> _menuBalloon;
    IconLongPressEventReceiver* _iconLongPress = nullptr;
    int32_t _joiningSceneId = 0;
    ButtonGroup _buttons;
    UtilDialogManager* _dialogs = nullptr;
    engine::Node* _layout = nullptr;
    bool _inviteActive = false;
    bool _isHome = false;
    bool _inviteAllowed = false;
    engine::Node* _teamOrganization = nullptr;
    std::function<void()> _homeButtonFunc;
    OverrideFunc _override;
    bool _underControl = true;
    engine::Ref<engine::Object> _joiner;  ///< what carries out the invitation, until the next one
};
