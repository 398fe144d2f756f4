#pragma once

#include "base/sound/BpmTime.h"
#include "shell/maps/LocalMapAnimation.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/chrome/TimelineSerialPlayer.h"
#include "ui/nodes/Element.h"
#include "ui/touch/ButtonGroup.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class BackButton;
class CharaGekiLayer;
class CharaSprite;
class DialogSetup;
class MenuNode;
class ResultSettingData;
class SoundPlayer;
class TitleBand;
class UtilDialogManager;
struct AreaInfo;
struct ResponseStageInfoList;
struct StageInfo;
struct StageSaveParam;

namespace engine {
class Timeline;
class Widget;
}  // namespace engine

namespace nsCharaGeki {
struct PanRequest;
}

/// One area of the story: a tall festival map to scroll, its stages along a path, and a dancer who walks to the
/// stage the player taps. Each visit first replays what the player has not seen yet: stages that opened, first clears
/// with their mission stars, and the clear of the whole area, which leads back to the world map.
class LocalMapLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_LOCAL_MAP = "menu/04_map/ui_04_LocalMap.csb";
    static constexpr const char* CSB_DIALOG_STAGE_DETAIL = "menu/04_map/ui_04_StageDetails.csb";
    static constexpr const char* CSB_EFF_SMOKE = "menu/04_map/ui_04_smoke_ef.csb";
    static constexpr const char* CSB_CLEAR_AREA = "menu/00_common/stage_effects/AreaClear.csb";
    static constexpr const char* CSB_EFF_FIREWORKS_NORMAL = "menu/00_common/stage_effects/StageOpen_Normal.csb";
    static constexpr const char* CSB_EFF_FIREWORKS_BUILDINGS = "menu/00_common/stage_effects/StageOpen_Buildings.csb";
    static constexpr const char* CSB_EFF_RUPTURE = "menu/00_common/stage_effects/StageOpen_Rupture.csb";
    static constexpr const char* CSB_EFF_CLEARSTATUS = "menu/00_common/stage_effects/StageOpen_ClearStatus.csb";
    static constexpr const char* CSB_STAGE_NEXT_BALLOON = "menu/00_common/stage_effects/StageNextBalloon.csb";
    static constexpr const char* NN_MAP_NODE = "pq_MapNode";
    static constexpr const char* NN_JOG_NODE = "pq_JogNode";
    static constexpr const char* NN_BACK_BUTTON_NODE = "pq_BackButtonNode";
    static constexpr const char* NN_MENU_NODE = "pq_MenuNode";
    static constexpr const char* NN_MENU_WINDOW = "pq_MenuWindow";
    static constexpr const char* NN_SETUP_DIALOG_NODE = "pq_SetupDialogNode";
    static constexpr const char* NN_MULTI_INVITE = "pq_MultiInvite";
    static constexpr const char* NN_DIALOG_NODE = "pq_DialogNode";
    static constexpr const char* NN_DIALOG_NODE2 = "pq_DialogNode2";
    static constexpr const char* NN_DIALOG_NODE_SUB = "pq_DialogNodeSub";
    static constexpr const char* NN_PROGRESS_LOAD_NODE = "pq_load";
    static constexpr const char* NN_NEXT_STATUS_NODE = "NextStatus";
    static constexpr const char* NN_NEXT_NODE = "pq_NextNode%02d";

    // The hand-over preferences of a started stage
    static constexpr const char* PREF_MAP_ID = "mapId";
    static constexpr const char* PREF_PLAYED_STAGE_ID = "playedStageId";
    static constexpr const char* PREF_PLAYED_STAGE_NUM = "playedStageNum";

    /// Drama flags are kept for the first ten stages of an area.
    static constexpr int32_t DRAMA_SLOTS = 10;

    enum eEffectType : int32_t { EFFECT_OPEN = 1, EFFECT_CLEAR = 2, EFFECT_MISSION = 3 };
    enum eSelectState : int32_t { SELECT_NONE = 0, SELECT_PREPARED = 2, SELECT_WALKING = 3 };
    enum eWalkState : int32_t { WALK_FORWARD = 0, WALK_BACKWARD = 1, WALK_IDLE = 2 };

    struct st_cell_effect_info {
        int32_t stageNum = 0;
        int32_t type = 0;

        auto operator<=>(const st_cell_effect_info&) const = default;
    };

    /// Ten flags from their saved text: readable pieces fill the slots in order, the rest are 0.
    static std::array<int32_t, DRAMA_SLOTS> parsePlayedFlags(const std::string& text);
    static std::string joinPlayedFlags(const std::array<int32_t, DRAMA_SLOTS>& flags);
    static std::string playedFlagsKey(int32_t areaId, int32_t difficulty, bool start);
    static int32_t countAchievedStars(const ResponseStageInfoList* record);
    /// The presentations that the save records owe, sorted; sets whether the area's last stage is cleared and which
    /// stage was played last.
    static std::vector<st_cell_effect_info> collectPendingEffects(const std::vector<const StageInfo*>& stages,
                                                                  bool& allCleared, int32_t& lastPlayedNum);

    LocalMapLayer();
    ~LocalMapLayer() override;

    std::vector<std::string> precreateCsbFilename() override;
    void preloadFile() override;
    void preloadFile(const Intent* intent, engine::Object* setting) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyEvent& event) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    bool isStageEffectActive() const;

    // Touch, camera and walk
    engine::Vec2 correctTouchPoint(const engine::Touch& touch) const;
    static bool judgementTouchMapScroll(engine::Vec2 point);
    void updateInertia();
    void updateMapPos(float dt);
    void setMapPos();
    void updateCharactorMoveAnimation(bool fromAnimationEnd);
    void updateCurrentStageIcon(float dt);

    // Presentations
    void checkNextStageEffectStart();
    void setupAndStartNextStageEffectAnimation(const std::vector<st_cell_effect_info>& effects);
    void startNextStageEffect();
    void startNextStageOpenAnimation();
    void startNextStageClearAnimation();
    void updateNextStageOpenAnimation(float dt);
    void updateStageClearAnimation(float dt);

    // Dramas
    void playCharagekiStageStart(int32_t dramaId);
    void playCharagekiStageEnd(int32_t dramaId);
    void playCharagekiAreaClear(int32_t dramaId);
    void startContentsOpenChargeki_UnitAwake();
    void startContentsOpenChargeki_UnitPowerup();
    void setCurrentCharaStageNumCharagekiPlayFlag(bool start);

    // What a caller or a test may look at
    int32_t getAreaId() const { return areaId; }
    const std::vector<st_cell_effect_info>& getPendingEffects() const { return pendingEffects; }
    ui::Element getMapNode() const { return _mapNode; }

protected:
    /// Where the map opens: the area, its difficulty, and the stage whose set-up opens with it (0 for none).
    struct AreaChoice {
        int32_t area = 0;
        int32_t difficulty = 0;
        int32_t openStageNum = 0;
        int32_t openStageId = 0;
    };
    /// From the intent, the values that the last visits saved and the tutorial; it changes nothing, so that the
    /// loading worker can ask it too.
    AreaChoice _chooseArea(const Intent* intent) const;
    /// Both maps' set-up: puts the map's layout into its holder, and reads its progress lines and how far it scrolls.
    void _placeMap(const std::string& file);
    /// Both maps' stage icons: remembers the icon and where its dancer stands, and then, for a stage that takes a
    /// touch, its button.
    void _addStageIcon(engine::Node* icon);
    void _addStageButton(engine::Node* icon, int32_t index);

    // The operations that the live-event map replaces
    virtual void touchButtonBegan(engine::Node* node);
    virtual void touchButtonEnd(engine::Node* node);
    virtual void selectStageFunc();
    virtual void openSetup(bool withSound);
    virtual void setupOneStageProgress(int32_t index, int32_t stageId, const ResponseStageInfoList* record);
    virtual void setIsStageIconSilhouette(engine::Node* icon, int32_t stageNum, bool silhouette);
    virtual void updateAreaClearAnimation(float dt);
    virtual void _initLiveEventValues() {}
    virtual void _initLiveLocalMap() {}
    virtual int32_t _initStage(int32_t area);
    /// The area's own layout that `_initStage` builds, for the loading worker to read ahead; none where it has none.
    virtual std::string _stageLayoutFile(int32_t area) const;
    /// Takes the NEW mark off the area's flag on the world map, by whatever road the player came; the live-event map,
    /// which has no flag there, leaves it out.
    virtual void _rememberAreaEntered();
    virtual void _initStageOpenedList(std::vector<const StageInfo*>* stageList,
                                      std::vector<const ResponseStageInfoList*>* records);
    virtual void _setClearStatusVisible(bool visible, bool applyStars, const ResponseStageInfoList* record,
                                        int32_t stageNum);
    virtual std::string _getAreaName() const;
    /// Whether the title names the difficulty, where the player can switch it.
    virtual bool _showsDifficulty() const { return true; }
    virtual int32_t _getLocalmapAnimId() const;
    virtual void _initAnimation();
    virtual void _initWithOpenStageSetup(int32_t stageNum, int32_t stageId);
    virtual bool _isMapPlayable() const { return true; }
    virtual engine::Node* _getMenuJointNode();
    virtual engine::Node* _getBackJointNode();
    virtual engine::Node* _getMenuWindowJointNode();
    virtual engine::Node* _getSetupDialogJointNode();
    virtual engine::Node* _getDialogJointNode();
    virtual engine::Vec2 _getBackButtonPos() const { return {461.5f, 49}; }
    virtual bool _isStageTimeStart(int32_t) { return true; }
    virtual bool _callDialogStageNotInSession(int32_t) { return false; }
    virtual void onTutorialCameraPan(const void* request);
    virtual void onCharagekiStageStartFinish() {}
    virtual void onCharagekiStageEndFinish() {}
    virtual void setupNextStageIcon();
    virtual void updateNextStageIcon(float dt);
    virtual void disableTouchButton(engine::Node* node);
    virtual void loadCharaGekiLocalData();
    virtual void saveCharaGekiLocalData(bool start);
    virtual bool isCurrentCharaStageNumCharagekiPlayed(bool start);
    virtual bool isStageNumCharagekiPlayed(int32_t index, bool start);
    virtual bool isStageNumStartCharagekiExist(int32_t index);
    virtual void _openSetupDialog(bool withSound);
    virtual void _onSetupClose();

    // Area and stages
    int32_t areaId = 1;
    int32_t difficulty = 1;
    const AreaInfo* areaInfo = nullptr;
    std::vector<const StageInfo*> stages;
    std::vector<StageSaveParam*> saveParams;

    // Map and icons
    ui::Element _root;
    engine::Ref<engine::Node> _mapNodeRef;  ///< the area's own layout
    ui::Element _mapNode;                   ///< the same layout, which the finger and the camera move
    std::vector<engine::Ref<engine::Node>> stageIcons;
    std::vector<engine::Vec2> charaPositions;
    std::vector<engine::Widget*> stageButtons;
    float scrollLowerY = 0;
    engine::Vec2 designOffset;
    engine::Timeline* _mapTimeline = nullptr;
    float _mapNormalSpeed = 1;

    // Walk and selection
    int32_t currentStageIndex = 0;
    int32_t targetStageIndex = 0;
    int32_t cameraStageIndex = 0;
    int32_t lastOpenStageNum = 0;
    int32_t selectState = SELECT_NONE;
    int32_t walkState = WALK_IDLE;
    bool arriveDirectly = false;
    float scrollVelocity = 0;
    engine::Vec2 touchStart;
    engine::Vec2 touchLast;
    engine::Weak<engine::Widget> pressedButton;
    bool pressedStill = false;
    bool pressedInside = false;
    bool dragging = false;
    int32_t pulsedStageIndex = -1;
    engine::Ref<SoundPlayer> walkLoop;

    // Presentations
    /// The steps of a stage's opening: the camera goes to it, its path fills, it shows, and after the last one the
    /// camera goes back to the dancer's stage.
    enum class OpenStep : int32_t {
        None = 0,
        MoveCamera = 10,
        CameraMoving,
        StartPath = 20,
        FillPath,
        Reveal = 30,
        Revealing,
        Finish = 40,
        Finishing,
    };
    /// The steps of a stage's clear: the camera goes to it, the fireworks play (a mission's clear has none), and its
    /// stars show.
    enum class ClearStep : int32_t {
        None = 0,
        Start,
        MoveCamera,
        CameraMoving,
        Fireworks,
        FireworksPlaying,
        MoveCameraForStars = 8,
        Stars,
        StarsPlaying,
    };
    /// The steps of the whole area's clear: the dancer walks to the last stage, the camera follows, and the area
    /// celebrates.
    enum class AreaClearStep : int32_t {
        None = 0,
        Start,
        WalkToLast,
        Walking,
        MoveCamera,
        CameraMoving,
        Celebrate,
        Celebrating,
        Finish = 11,
    };

    std::vector<st_cell_effect_info> pendingEffects;
    std::deque<st_cell_effect_info> effectQueue;
    OpenStep openAnimState = OpenStep::None;
    ClearStep clearAnimState = ClearStep::None;
    AreaClearStep areaClearState = AreaClearStep::None;
    st_cell_effect_info presented;
    engine::Weak<engine::Node> presentedIcon;
    bool allCleared = false;
    bool areaClearPending = false;
    bool areaClearJingleFinished = false;
    bool dramaPlaying = false;
    std::array<int32_t, DRAMA_SLOTS> startDramaPlayed{};
    std::array<int32_t, DRAMA_SLOTS> endDramaPlayed{};
    ui::Element nextBalloon;
    bool nextBalloonAppeared = false;
    ui::Element progressParent;
    ui::Element progressBar;
    float progressPercent = 0;
    TimelineSerialPlayer serialPlayer;

    // Tuning
    const engine::Vec2 charaSpritePosition{0, -2};
    const float charaSpriteScale = 0.75f;
    const float charaDiffY = 204;
    const int32_t thresholdTouchPosMoveValue = 40;
    const float touchInStageIconExpandValue = 5;
    const float inertiaLimitValue = 3;
    const float cameraSpeed = 400;
    const float progressFillSeconds = 1.18f;
    const float mapScale = 1;

    // Parts
    TouchManager _touchManager;
    LocalMapAnimation _decorations;
    bool _decorationsRunning = false;
    BpmTime _bpm;
    UtilDialogManager* _utilDialog = nullptr;
    DialogSetup* _setupDialog = nullptr;  ///< owned by the set-up joint node
    /// The parts of the set-up dialog still to build, one in each frame after the entry.
    int32_t _setupPartsPending = 0;
    /// Builds one more part of the set-up dialog, or all that are left for a dialog about to be used.
    void _buildSetupDialogPart();
    void _finishSetupDialog();
    MenuNode* _menu = nullptr;
    TitleBand* _titleBand = nullptr;
    BackButton* _backButton = nullptr;
    ui::Element _charaNode;
    CharaSprite* _charaSprite = nullptr;
    std::vector<ui::Element> _hiddenNodes;
    bool _setupOpen = false;
    bool _updating = true;

private:
    void _placeChrome();
    void _celebrateAreaClear();
    void _finishAreaClear();
    void _addSetupDialog(int32_t team, bool openHelper);
    void _chooseStartStage(int32_t openStageNum, int32_t openStageId);
    void _placeCharaOnEntry(const ResultSettingData* result, int32_t openStageId);
    void _playEntryStories(const ResultSettingData* result);
    void _buildChara();
    void _registerPathCallbacks();
    void _cameraMove(engine::Vec2 target, float seconds, std::function<void()> onEnd);
    engine::Vec2 _cameraTargetForIcon(engine::Node* icon) const;
    engine::Vec2 _cameraTargetForPoint(engine::Vec2 point, bool clampX) const;
    engine::Vec2 _clampMap(engine::Vec2 position) const;
    bool _hitStageButton(engine::Widget* button, engine::Vec2 point) const;
    void _scaleStageSprite(engine::Widget* button, bool enlarged);
    void _clearPress();
    engine::Node* _iconOf(int32_t stageNum) const;
    const ResponseStageInfoList* _recordOf(int32_t stageNum) const;
    StageSaveParam* _saveOf(int32_t stageNum) const;
    bool _storyReplay() const;
    void _lockAll();
    void _unlockAll();
    void _onOpenAnimationEnd();
    void _onBossOpenAnimationEnd();
    void _starsAppear(int32_t stageNum, std::function<void()> onEnd);
    void _playClearStatus();
    void _onStageClearAnimEnd();
    void _finishEffectChain();
    void _saveStageSaveParams();
    void _onInvalidEffect();
    void _setCharNodeJump();
    CharaGekiLayer* _playDrama(int32_t dramaId, std::function<void(int32_t trigger, const void* data)> onTrigger);
    /// A drama of a stage or of the area: pans the camera when it asks, hands on its texts, and when it ends marks it
    /// played (as the stage's opening one when `start`) and then calls onFinished.
    void _playMapDrama(int32_t dramaId, bool start, std::function<void()> onFinished,
                       std::function<void(const std::string& text)> onText = {});
    void _playUnlockChain(std::vector<int32_t> ids);
};
