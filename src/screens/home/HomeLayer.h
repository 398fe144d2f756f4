#pragma once

#include "base/logic/ContentsOpen.h"
#include "base/sound/BpmTime.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"

class DialogCharaDetail;
class DialogConfirm;
class DialogResult;
class HomeDisc;
class HomeNavigator;
class MascotChara;
class MenuNode;
class NewsDialogNode;
class NumberBalloonParts;
class SoundPlayer;
class UtilDialogManager;
class PostDataKVS_Interface;
struct NewsScenario;
struct ResponseUpdateLogin;
struct UnitDataBase;

namespace engine {
class Panel;
class Timeline;
}  // namespace engine

/// The hub: the team on its disc, the mascot and her advice, the mail and news buttons and the invitation balloon.
/// On entry it plays the unlock directions, the login bonuses, the news dramas, the head news and the resume offer,
/// one after another; after the day has turned it only says so and restarts the game.
class HomeLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/03_home/ui_03_Home_2_2.csb";
    static constexpr const char* CSB_BUTTON_OPEN = "menu/00_common/stage_effects/ButtonOpen.csb";
    static constexpr const char* LAYER_NAME = "HOME";
    static constexpr const char* LOGIN_BONUS_NAME = "LoginBonus";
    static constexpr const char* SCENARIO_PLAYED_KEY = "scenario_played_news_id_list_key";
    static constexpr const char* COMMENT_TEXT = "招待来てるよ";

    /// Whose turn it is in the news dramas: the news that queued the drama is the one marked as played.
    struct QueuedScenario {
        int32_t newsId = 0;
        int32_t scenarioId = 0;
        bool operator==(const QueuedScenario&) const = default;
    };
    using Continuation = std::function<void()>;

    HomeLayer();
    ~HomeLayer() override;

    std::vector<std::string> precreateCsbFilename() override;
    void preloadFile() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void onKeyReleased(engine::KeyEvent& event) override;
    void showDialogGotoTitle();

    // What the menu's buttons do on the home, in place of their own scene switches

    using GoStep = std::function<void(const Intent&)>;
    using PrepareStep = std::function<void(GoStep)>;
    /// A fixed button of the menu bar: it switches at once.
    void menuStaticSwitch(eSceneID target, const PrepareStep& prepare, const GoStep& go);
    /// A button of the menu window: the team flies off first, and the switch follows once.
    void menuPopUpSwitch(eSceneID target, const PrepareStep& prepare, const GoStep& go);

    /// True, and the confirmation shows, when the accessory box is full.
    bool assetLimitOverCheck();
    void showDialogAssetLimitOverDialog(const std::string& title, const std::string& text,
                                        const std::string& decideLabel, const std::string& cancelLabel,
                                        Continuation onDecided);

    // The pop-ups on entry

    bool CheckContentsOpen();
    bool ContentsOpenFlow(engine::Node* buttonParent, ContentsOpen::eOPEN_TYPE type, int32_t dramaId,
                          Continuation next);
    void ContentsOpenDirection(engine::Node* buttonParent, ContentsOpen::eOPEN_TYPE type, int32_t dramaId,
                               Continuation next);
    void startDrawLoginBonusFlow(bool forcedHeadNews);
    void checkLoginBonus(Continuation next);
    void openLoginBonusDialog(const std::vector<ResponseUpdateLogin>& entries, size_t index, Continuation next);
    void playNewsScenario(Continuation next);
    void playNewsScenarioRecursively(size_t index, Continuation next);
    void loadScenarioPlayedNewsIdList();
    void saveScenarioPlayedNewsIdList();
    bool checkHomeTransitionNews(Continuation next, bool forced);
    void playBingoAnimation();

    /// The dramas of the news on show that have not been played, in the news' order. Drops from `played` the news that
    /// are no longer on show.
    static std::vector<QueuedScenario> queueNewsScenarios(const std::vector<int32_t>& newsIds,
                                                          std::vector<int32_t>& played,
                                                          const std::vector<NewsScenario>& scenarios);
    /// The JSON text of the played list, and back; a text that does not parse leaves the list.
    static std::string writePlayedNewsIds(const std::vector<int32_t>& played);
    static void readPlayedNewsIds(const std::string& text, std::vector<int32_t>& played);

    // The disc, the speech and the invitation

    void setupCharaRandomSpeech();
    void playCharaRandomSpeech();
    void onDiscTapped(int32_t slot);
    void onDiscLongPress(int32_t slot);
    void onDiscAdjustComplete(int32_t slot);
    void onDiscAutoRotateStart();
    void addClickBlocker(std::function<void()> onClick);
    void removeClickBlocker();
    void transitionAnimationStartAndEndCallbackExecute(std::function<void()> onEnd);
    void updateInviteDraw(float dt);
    void setButtonEventText(engine::Node* node, bool show, const std::string& text);
    void setButtonMultiFirstTimeText(engine::Node* node, bool show, bool second);

    /// A line of a character and its voice, picked from a number 0 to 3.
    struct Speech {
        std::string text;
        int32_t voice = 0;
    };
    static Speech speechOf(const UnitDataBase& unit, int32_t choice);
    /// A choice from 0 to 3 other than the last one.
    static int32_t drawSpeechChoice(int32_t last);

    HomeDisc* getDisc() const { return _disc; }
    HomeNavigator* getNavigator() const { return _navigator; }
    int32_t getFocusedPosition() const { return _focusedPosition; }
    bool isDiscLocked() const { return _discLocked; }

private:
    void _buildBackground();
    void _buildDisc();
    void _buildNavigator();
    void _buildMenu();
    void initButton();
    void _startPopUps();
    void _showDayChange();
    void _readTempo();
    void _rideTheBeat();
    void _leaveTheDiscToGuides();
    void _stopMascot();
    /// The unit at a team slot, or null for an empty one.
    int32_t _unitIdAt(int32_t slot) const;
    const UnitDataBase* _unitBaseAt(int32_t slot) const;
    void _switchScene(eSceneID scene, const Intent* intent = nullptr);
    void _jumpUnlessAccessoriesFull(eSceneID scene);
    /// Announces the unlocks that are due, from the given one of the home's list on, one after another.
    void _announceUnlocksFrom(size_t first);
    /// One unlock's direction, handed from step to step.
    struct UnlockDirection {
        ContentsOpen::eOPEN_TYPE type;
        int32_t dramaId = 0;
        Continuation next;
    };
    void _flashUnlockedButton(engine::Node* buttonParent, const UnlockDirection& direction);
    void _unlockMenuButton(const UnlockDirection& direction);
    void _playUnlockDrama(const UnlockDirection& direction);
    void _finishUnlock(const UnlockDirection& direction);
    /// False when no drama could be started; `onFinished` then never runs.
    bool _playScenario(int32_t dramaId, Continuation onFinished);
    void _playNewsDramas(bool forcedHeadNews);
    void _showHeadNews(bool forced);
    void _offerResumeOrBingo();
    /// Opens the offer to go back into an interrupted battle; false when there is none to offer.
    bool _offerResume();
    void _decideInviteOnEntry();
    void _onForeground();
    void _showNavigator(bool shown);

    // Initial requests

    TouchManager _touchManager;
    ButtonGroup _buttons{&_touchManager};
    engine::Vec2 _layoutOffset;
    UtilDialogManager* _utilDialog = nullptr;  // a child of the dialog node

    ui::Element _layout;
    ui::Element _comment;
    ui::Element _commentFrame;
    ui::Element _navigatorParent;
    ui::Element _dialogNode;
    HomeDisc* _disc = nullptr;
    DialogCharaDetail* _charaDetail = nullptr;  // a child of the dialog node, made on the first long press
    HomeNavigator* _navigator = nullptr;
    MascotChara* _mascot = nullptr;
    MenuNode* _menu = nullptr;
    engine::Weak<engine::Panel> _clickBlocker;

    engine::Timeline* _layoutTimeline = nullptr;
    engine::Timeline* _commentTimeline = nullptr;
    engine::Timeline* _haloTimeline = nullptr;
    std::vector<engine::Weak<engine::Timeline>> _beatTimelines;
    std::vector<engine::Weak<engine::Timeline>> _loopTimelines;
    bool _commentFollowsBeat = false;

    engine::Node* _eventButtonParent = nullptr;
    engine::Node* _bingoButtonParent = nullptr;
    engine::Node* _battleButtonParent = nullptr;

    int32_t _focusedPosition = 0;

    bool _discLocked = false;
    bool _sceneSwitchStarted = false;
    bool _directionRunning = false;
    bool _dramaRunning = false;

    ui::RequestChain _entry;

    BpmTime _tempo;
    bool _bpmReady = false;
    bool _bingoDialogPending = false;

    std::string _speechText;
    int32_t _voiceIndex = 12;
    engine::Weak<SoundPlayer> _voicePlayer;
    int32_t _lastChoice = -1;

    bool _dayChanged = false;
    DialogResult* _dayChangeDialog = nullptr;

    engine::Ref<NumberBalloonParts> _mailBalloon;
    engine::Ref<NumberBalloonParts> _newsBalloon;
    engine::Ref<NewsDialogNode> _newsNode;  // made by the initial requests

    std::vector<QueuedScenario> _scenarioQueue;
    std::vector<int32_t> _playedNewsIds;

    DialogConfirm* _gotoTitleDialog = nullptr;
    DialogConfirm* _assetLimitDialog = nullptr;
};
