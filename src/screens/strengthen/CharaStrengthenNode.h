#pragma once

#include "base/sound/BpmTime.h"
#include "data/account/records/UnitData.h"
#include "screens/strengthen/StSwitchStatus.h"
#include "shell/scene/Intent.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/touch/ButtonGroup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CharaSprite;
class DialogCharaAwakeConfirm;
class DialogCharaAwakeResult;
class DialogCharaDiskPowerUpChoice;
class DialogCharaDiskPowerUpResult;
class DialogCharaDiskUseConfirm;
class DialogCharaEquipment;
class SoundPlayer;
class DialogCharaLevelUpChoice;
class DialogCharaLevelUpChoiceError;
class DialogCharaStrengthResult;
class DialogResult;
class DialogSkillStrengthenResult;
class DialogSkillStrengthenConfirm;
class DialogSkillStrengthenError;
class DialogSortCharacter;
class ServerAPICall;
class UnitIconHorizontalScrollParts;
enum class eEnhanceApiType : int32_t;

namespace engine {
class Action;
class ColorLayer;
class Panel;
class Timeline;
class Widget;
}  // namespace engine

/// The four timelines of the awakening button: its spin, its two rings of thorns and its word.
struct AwekeButtonTimelineContainer {
    engine::Ref<engine::Timeline> buttonanim, thornsB, thornsS, text;
    void setup(const ui::Element& awakenNode);
};

/// The awakening show's layout and the dancer's copies in it.
struct AwakeDirectionContainer {
    ui::Element layout;
    std::vector<CharaSprite*> copies;  // owned by the layout
    /// Every copy shows the dancer and plays its wait motion once.
    void setChara(int32_t unitId);
};

/// The working area of the strengthening screen: the chosen dancer's picture, the strip of dancers, the two-faced
/// status panel and the buttons that buy levels, disc bonuses, awakenings, skills and accessories, all on the beat,
/// with the dialogs that they open and the shows that follow each answer. It never talks to the server: a decision
/// calls one of the host's request functions, and the host calls back the matching after-answer operation.
class CharaStrengthenNode : public TNodeObject<CharaStrengthenNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_StatusConfirmation_4.csb";
    static constexpr const char* STAGING_FILE_NAME = "menu/00_common/stage_effects/LevelUpStaging_0.csb";

    enum LevelUpState : int32_t {
        LEVEL_UP_IDLE,
        LEVEL_UP_FILLING,
        LEVEL_UP_REACHED,
        LEVEL_UP_WAITING,
        LEVEL_UP_ANSWERED,
        LEVEL_UP_FINISHING
    };

    CharaStrengthenNode();
    ~CharaStrengthenNode() override;

    static void preloadFile();
    static std::vector<std::string> precreateCsbFilename() { return {CSB_FILE_NAME}; }

    bool init() override;
    void update(float dt) override;

    void setTouchManager(TouchManager* lock);
    void setDialogSortCharacter(DialogSortCharacter* dialog);
    void initSetup(ServerAPICall* call, const Intent* intent);
    engine::Node* getMultiInviteIconParent() const;
    UnitIconHorizontalScrollParts* getScroller() const { return _scroller.get(); }

    /// Shows another dancer; nothing when it is the one shown.
    void setSelectedCharaChange(int32_t unitId);
    /// Shows the chosen dancer's record afresh, as after a change made elsewhere.
    void renewCurrentUnit();
    /// The back key: true when the node took it.
    bool closeSomething();

    // The shows around each answer
    void startLevelupDirection();
    void announceLevelupConnectionEnd();
    /// The level-up or the refresh after it failed: the bar stops at the level the account holds, without a result.
    void announceLevelupConnectionFailed();
    void startDiscPowerupDirection();
    void startAwakeUnitPostProcess();
    void startSkillLevelupDirection();
    void startAccessoryEquipPostProcess();
    void startAccessoryRequestPostProcess();
    bool isLevelupDirectionActive() const { return levelUpState != LEVEL_UP_IDLE; }
    bool isDiskPowerupDirectionActive() const { return discDirectionActive; }
    bool isAwakeDirectionActive() const { return directionBusy; }

    // The button lock; without a node every button is locked
    void touchButtonBegan(engine::Node* node);
    void touchButtonEnd(engine::Node* node);
    bool getTouchAction() const;
    void setTouchAction(bool touching);

    // What the host installs
    std::function<void(int32_t unitId, int32_t jewelCount)> enhanceUnitViaChipFunc;
    std::function<void(int32_t unitId, const std::vector<int32_t>& itemIds, const std::vector<int32_t>& counts)>
        enhanceUnitFunc;
    std::function<void(int32_t unitId, int32_t slotNo, int32_t userAccessoryId)> equipAccessoryFunc;
    std::function<void(int32_t unitId, const std::vector<int32_t>& userAccessoryIds)> equipRequestAccessoryFunc;
    std::function<void(int32_t unitId, int32_t isItem)> awakenUnitFunc;
    std::function<void(int32_t unitId, int32_t itemId, int32_t count, eEnhanceApiType type)> enhanceSkillFunc;
    std::function<void(int32_t which)> tutorialContinueFunc;
    std::function<void()> tutorialDiscPowerUpFunc;
    std::function<void()> tutorialSkillLevelUpFunc;
    std::function<void()> tutorialEquipmentFunc;
    std::function<void(int32_t unitId)> initialUnitFunc;
    std::function<void(int32_t unitId)> unitChangedFunc;

    const StSwitchStatus& getStatus() const { return _status; }

private:
    const UnitData* currentUnit() const;
    bool isCurrentUnitLevelMax() const;
    bool isCurrentUnitDiskPowerUpMax() const;
    bool _isSkillMaxed(const UnitData& unit) const;
    bool _isLeaderSkillMaxed(const UnitData& unit) const;

    void _setupStrip(const Intent* intent);
    void _setupCounters();
    void _showFirstUnit();
    void _startClouds();
    void _setupButtons();
    void _wireGrowthButtons(engine::Widget* disc, engine::Widget* levelUp, engine::Widget* equipment);
    void _wireButton(engine::Widget* button, std::function<void()> action, bool onlyWhileLocked, bool endFirst);

    void _renewJewelCount();
    void _renewSoulCount();
    void _renewAwakeMax();
    void _renewCloudMax();
    void renewParameterItemCount();
    void renewSkillLevelUpItemCount();
    void _showSkillItem(size_t index);
    void _renewAll();

    void _onEnterTransitionFinished();
    void _updateBeat();
    void startAwakenButtonTargetTimelineList();
    void initRhythmAlwaysTimelineList();

    void _levelUpFlow();
    void _openLevelUpChoice();
    void _onLevelUpDecided();
    void _discFlow();
    void _onDiscChosen();
    void _awakeFlow();
    void _awakeFlowConfirm();
    void _equipmentFlow();
    void _skillFlow();
    void _showMessage(int32_t title, int32_t text, int32_t button, std::function<void()> onOk = {});

    void updateLevelUpDirection(float dt);
    void _finishLevelUpDirection(bool answered);

    engine::Node* _fullScreen(engine::Node* layer, int32_t zOrder);
    void initAwakeDirection();
    void startAwakeDirection();
    void _awakeMidpoint();
    void _onAwakeFrameEvent(const std::string& name);
    void _onAwakeTap();
    void _updateAwakeEndWatch();
    void _awakeEffectEnded();
    void showParamAwakeingResultDialog(int32_t type, int32_t page);
    void _startAwakeEndFade();
    void _awakeEndRefresh();

    void _setupSkillDialogs();
    void _onSkillDecided(int32_t itemId, int32_t count, eEnhanceApiType type);
    void initSkillLevelUpDirection();
    void _skillMidpoint();
    void _onSkillTap();
    void _updateSkillEndWatch();
    void finishSkillLevelUpDirection();
    void openSkillLevelUpResultDialog(eEnhanceApiType type);
    engine::Action* getAwakeDirectionStartFadeAction();

    // The screen
    ui::Element _layout;
    engine::Ref<UnitIconHorizontalScrollParts> _scroller;
    CharaSprite* _chara = nullptr;  // owned by the layout
    DialogSortCharacter* _sortDialog = nullptr;
    TouchManager* _lock = nullptr;
    ServerAPICall* _call = nullptr;
    ButtonGroup _buttons;
    std::vector<engine::Widget*> _buttonList;
    StSwitchStatus _status;
    Pemo::AnimationIntoBeat _beatNodes;

    // The dancer shown: looked up by id on use, since every refresh replaces the account's list
    int32_t _currentUnitId = 0;
    std::optional<UnitData> levelUpPreviewUnit;  ///< what the panel shows while a level-up fills its bar
    UnitData levelUpBaseUnit;
    UnitData equipmentBaseUnit;
    UnitData awakeBaseUnit;
    UnitData skillBaseUnit;

    // Dialogs, made on first use
    DialogCharaStrengthResult* _strengthResult = nullptr;
    DialogCharaLevelUpChoice* _levelUpChoice = nullptr;
    DialogCharaLevelUpChoiceError* _levelUpError = nullptr;
    DialogCharaEquipment* _equipment = nullptr;
    DialogSkillStrengthenError* _skillError = nullptr;
    DialogResult* _message = nullptr;
    DialogCharaDiskPowerUpChoice* _discChoice = nullptr;
    DialogCharaDiskUseConfirm* _discConfirm = nullptr;
    DialogCharaDiskPowerUpResult* _discResult = nullptr;
    DialogSkillStrengthenConfirm* _skillConfirm = nullptr;
    DialogSkillStrengthenResult* _skillResult = nullptr;
    DialogSkillStrengthenResult* _leaderResult = nullptr;
    DialogCharaAwakeConfirm* _awakeConfirm = nullptr;
    DialogCharaAwakeResult* _awakeResult = nullptr;

    // Awakening show
    engine::Ref<engine::Timeline> _awakeTimeline;
    int32_t _awakeEndFrame = 0;
    AwakeDirectionContainer _awakeDirection;
    engine::ColorLayer* _awakeWhite = nullptr;
    engine::Panel* _awakeTouch = nullptr;
    ui::Element _rarityUp, _rarityComment;
    engine::Ref<engine::Timeline> _rarityTimeline, _starTimeline;
    bool effectEnded = false, rarityUp = false, voicePlayed = false, endLatch = false, endFadeRunning = false;
    bool _awakeTappable = false;
    engine::Weak<SoundPlayer> _voice;

    // Skill show
    ui::Element _skillEffect;
    engine::Ref<engine::Timeline> _skillTimeline;
    int32_t _skillEndFrame = 0;
    std::vector<engine::Node*> _tickets;  // owned by the layout
    CharaSprite* _skillChara = nullptr;
    engine::ColorLayer* _skillWhite = nullptr;
    engine::Panel* _skillTouch = nullptr;
    bool skillTappable = false;
    bool skillEndLatch = false;

    // Beat
    BpmTime _bpm;
    bool tempoKnown = false;
    std::vector<engine::Ref<engine::Timeline>> awakenBeatTimelines;
    std::vector<engine::Ref<engine::Timeline>> rhythmAlwaysTimelines;
    std::vector<engine::Ref<engine::Timeline>> cloudTimelines;
    AwekeButtonTimelineContainer _awakeButtonTimelines;

    // Button decorations
    ui::Element _jewelQuantity, _jewelIcon, _jewelCount, _levelMax;
    ui::Element _discQuantity, _discMax;
    ui::Element _skillQuantity, _skillMax, _skillCount;
    engine::Node* _skillIcon = nullptr;  // an item icon, owned by the layout
    ui::Element _awakeNode, _soulCounter, _soulCount, _soulChara;
    engine::Ref<engine::Timeline> _soulTimeline;
    ui::Element _accessoryInfo;

    struct SkillStrengthenItemOwnData {
        int32_t itemId = 0;
        std::string count;
    };
    std::vector<SkillStrengthenItemOwnData> skillItems;
    size_t _skillItemNext = 0;
    int32_t _beatCount = 0;
    int32_t _lastBeatFrame = -1;

    // Level-up show
    int32_t levelUpState = LEVEL_UP_IDLE;
    bool levelUpAnswered = false;
    ui::Element _staging;
    int32_t _targetLevel = 0;
    int32_t effectFrames = 0;
    int32_t shownLevel = 0;
    int32_t levelsGained = 0;
    int32_t levelsGainedBefore = 0;
    float totalPercent = 0;
    float progressPercent = 0;
    float startPercent = 0;

    bool discDirectionActive = false;
    bool directionBusy = false;
    int32_t _awakeType = -1;
    int32_t skillItemId = 0;
    int32_t skillApiType = 0;
};
