#pragma once

#include "base/sound/BpmTime.h"
#include "data/eGameMode.h"
#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class DialogCharaDetail;
class DialogConfirm;
class DialogFriendOrganization;
class PostDataKVS_Interface;
class DialogResult;
class MenuNode;
class StageDetailBoothParts;
class StatusBarNode;
class TeamLuckNode;
class TeamSelectParts;
class TitleBand;
class UtilDialogManager;
struct StageSettingData;

namespace ui {
struct ChromeOptions;
}
namespace engine {
class Text;
class Timeline;
}  // namespace engine

/// The last dialog before a battle. For one stage it shows its name, difficulty, cost, bosses and mission stars and
/// the player's teams; the player pages through the teams, picks a luck item, reads the stage's details and presses
/// play, which checks what the stage needs, asks to confirm and begins the stage on the server. One dialog serves
/// its owner screen for its whole life: the owner calls a per-stage entry and then openDialog for every stage.
class DialogSetup : public TNodeObject<DialogSetup, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/04_map/ui_04_StageDetails_1.csb";
    static constexpr const char* EVENT_KEY_CSB = "menu/11_event/ui_11_Eventkey.csb";
    static constexpr const char* LIVE_TICKET_CSB = "menu/36_LiveEvent/ui_36_LiveTicket_0.csb";
    static constexpr const char* KEY_PLAYED_STAGE_NUM = "playedStageNum";
    static constexpr const char* KEY_PLAYED_STAGE_ID = "playedStageId";
    static constexpr const char* KEY_MAP_ID = "mapId";
    static constexpr int32_t BOSS_BOOTHS = 4;
    static constexpr float BOOTH_SPACING = 133.33f;
    static constexpr float BOOTH_Y = 126;
    static constexpr float COST_REFRESH_SECONDS = 0.5f;

    DialogSetup();
    ~DialogSetup() override;

    bool init() override;
    void setTouchManager(TouchManager* lock) override;
    void openDialog() override;
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    void setup(int32_t teamIndex, bool playable);
    /// The chrome of a set-up that opens over its screen, as the ranked set-up's too: the set-up's lock and dialogs,
    /// the menu window in `window`, both backgrounds and the beat, but no invitations, icon long presses or back key
    /// of its own. The caller adds the back button's action and the title.
    static ui::ChromeOptions chromeOverScreen(TouchManager* lock, UtilDialogManager* dialogs, engine::Node* window);
    /// The same in three parts, for a host that spreads the work over frames: the frame with its buttons, its menu
    /// bar, back button and title, then the team pager. Each part builds those before it that are not there yet, and
    /// setting up a stage or opening builds them all.
    void setupFrame(int32_t teamIndex, bool playable);
    void setupChrome();
    void setupTeams();
    void setupStage(int32_t ignored, int32_t stageNumber, int32_t stageId);
    void setupStageHiRate(int32_t stageId);
    void setupStageAdvent(int32_t eventId, int32_t stageId);
    /// `inSession` tells, as the player starts, whether the live event still runs; without one, nothing is asked.
    void setupStageLive(int32_t eventId, int32_t stageNumber, int32_t stageId, std::function<bool()> inSession);
    void setEventListValues(int32_t bannersSelectedValue, int32_t itemsSelectedValue, bool isMulti, int32_t searchIn);

    void updateMenuByChangeTeam();
    bool isEventInSession(int32_t eventId) const;
    bool isHirateStageInSession(int32_t stageId) const;
    void changeMissionStarClearState(bool on, int32_t starNumber);
    void replaceSceneOnCharaDetailCompleted(int32_t kind, Intent intent);
    /// Begins the stage on the server and, on the answer, opens the battle.
    void calcStart();

    // Set by the owner after construction
    engine::Node* menuWindowHost = nullptr;
    engine::Node* dialogHost = nullptr;
    int32_t mapId = 1;
    bool openHelperOnOpen = false;

    eGameMode getGameMode() const { return _mode; }
    int32_t getStageId() const { return _stageId; }
    int32_t getStageNumber() const { return _stageNumber; }
    int32_t getEventId() const { return _eventId; }
    int32_t getEnemyAttribute() const { return _enemyAttribute; }
    const std::array<int32_t, BOSS_BOOTHS>& getBossUnitIds() const { return _bossUnitIds; }
    TeamSelectParts* getTeamPager() const { return _pager.get(); }
    ui::Element getLayout() const { return _layout; }
    DialogBase* getOpenChildDialog() const { return _openChild; }
    /// Fills an intent for leaving to another scene and coming back.
    void _getVmapForReplaceScene(Intent& intent) const;
    eSceneID _getBackScene() const;
    /// Marks the played stage as the map's last played one.
    static void _setLastPlayedFlg(int32_t mapId, int32_t stageId);
    static void _setLastPlayedFlg_Live(int32_t eventId, int32_t stageId);
    /// The begin request of the mode. The chosen helper goes along only with the team that it was chosen for.
    static std::unique_ptr<PostDataKVS_Interface> _makeBeginRecord(eGameMode mode, int32_t stageId, int32_t eventId,
                                                                   int32_t teamNo, const std::vector<int32_t>& items);

private:
    void initButtons(bool playable);
    void setupLuckNode();
    void _setupHelper();
    void _setupBosses();
    void _setStageTexts();
    void _setMissionStars();
    void _hideMissionStars();
    void _setupHiRatePlayButton();
    void _setupLivePlayButton();
    void _updateAsset(float dt, bool force);
    void _updateButton();
    void _wirePlayButton(engine::Node* button);
    void _lockButtons();
    void _unlockButtons();

    // DialogSetup_Play.cpp
    void _onPlay();
    void _openHelperDialogWithCheck();
    void _callFriendOrganizationDialog();
    void _openCharaDetail(int32_t slot);
    void _openStageDetail();
    void _openLiveDetailDialog();
    void _openAccessoryLimitConfirm();
    void _openSessionMessage(bool weekday);
    bool _checkStaminaShort();
    bool _checkKeyItemShort();
    bool _checkLivePassShort();
    void _openPlayConfirm();
    void _leaveTo(eSceneID scene, bool strengthen);

    // DialogSetup_Begin.cpp
    void _onBeginAnswer(int32_t stageId, int64_t nonce, bool succeeded);
    void _onFreqUsedUserDataAnswer();

    ui::Element _layout;
    eGameMode _mode = eGameMode::Normal;
    int32_t _stageId = -1;
    int32_t _stageNumber = -1;
    int32_t _eventId = -1;
    int32_t _chosenTeamNo = 0;
    int32_t _enemyAttribute = 0;
    std::array<int32_t, BOSS_BOOTHS> _bossUnitIds{};
    std::array<StageDetailBoothParts*, BOSS_BOOTHS> _booths{};
    std::vector<engine::Node*> _stars;
    engine::Ref<TeamSelectParts> _pager;
    engine::Weak<DialogFriendOrganization> _friendDialog;
    engine::Weak<DialogCharaDetail> _charaDetail;
    engine::Ref<DialogConfirm> _accessoryLimitConfirm;
    engine::Ref<DialogResult> _sessionMessage;
    engine::Weak<DialogBase> _openChild;
    TeamLuckNode* _luckNode = nullptr;
    std::function<bool()> _liveInSession;
    MenuNode* _menu = nullptr;
    TitleBand* _titleBand = nullptr;  // owned by the layout
    bool _hasChrome = false;
    StatusBarNode* _statusBar = nullptr;
    UtilDialogManager* _dialogs = nullptr;
    engine::Weak<engine::Node> _liveTicketLayout;
    engine::Weak<engine::Node> _eventKeyLayout;
    engine::Ref<engine::Timeline> _timeline;
    BpmTime _tempo;
    bool _rhythmOn = false;
    bool _costRefreshOn = false;
    float _costTimer = 0;
    int32_t _bannersSelectedValue = 0;
    int32_t _itemsSelectedValue = 0;
    bool _isMulti = false;
    int32_t _searchIn = 0;
    engine::Ref<StageSettingData> _setting;
    bool _childTouchFlag = false;
    bool _playable = false;
    int32_t _firstTeamIndex = 0;
    engine::Text* _teamNameText = nullptr;  // these belong to the layout
    engine::Text* _teamNumberText = nullptr;
    engine::Text* _costText = nullptr;
    engine::Text* _stageNameText = nullptr;
    engine::Text* _difficultyText = nullptr;
};
