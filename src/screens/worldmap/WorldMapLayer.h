#pragma once

#include "engine/base/Color.h"
#include "shell/maps/WorldMapSaves.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/pemo/saves/NonvolatileParameters.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/ButtonGroup.h"

#include <memory>
#include <string>
#include <vector>

class BackButton;
class CharaGekiLayer;
class CharaSprite;
class MenuNode;
class TitleBand;
class UtilDialogManager;

namespace engine {
class ScrollView;
class Sprite;
class Timeline;
class Widget;
}  // namespace engine

namespace Pemo {
class Touchproof;
}

/// The map of the whole festival, from which the player picks an area: its flags swing on a carousel in front of the
/// picture, a locator with the leading dancer walks to the chosen one, and a small TV shows what waits there.
class WorldMapLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_WORLD_MAP = "menu/04_map/ui_04_WorldMap_3.csb";
    static constexpr const char* CSB_MAP_BG = "menu/04_map/ui_04_MapBG_0.csb";
    static constexpr const char* CSB_TV = "menu/04_map/ui_04_TV_0.csb";
    static constexpr const char* CSB_LOCATOR = "menu/04_map/ui_04_Locator.csb";
    static constexpr const char* CSB_FLAG = "menu/04_map/ui_04_Flag_0.csb";
    static constexpr const char* CSB_CHARA_ICON = "menu/00_common/ui_00_charaIcon.csb";
    /// The dancer on the locator, who hops in before the usual wait.
    static constexpr const char* CSB_MAP_CHARA = "menu/04_map/ui_04_MapChara.csb";
    static constexpr const char* KEY_SAVED = WorldMapSaves::KEY;

    using enum WorldMapSaves::eListType;
    /// The main flow's steps, by sequence: each sequence has its own tens, which `_runMainStep` dispatches on. A touch
    /// asks for `ReadFlags` (the difficulty changed) or `GoHome` (back), which the flow takes up when it next rests.
    enum class Step : int32_t {
        // The opening: the list of flags, the dramas that are due, and the focus on the current flag.
        WaitOpened = 1,
        WaitFrame = 2,
        ReadFlags = 3,   ///< reads the list shown and notes the dramas that are due
        ChooseShow = 4,  ///< picks the next show, or the focus when none is due
        Unblock = 5,
        AskList = 6,
        WaitList = 7,
        TurnToFocus = 8,
        SettleOnFocus = 9,
        Idle = 11,  ///< waits for a flag or for a request
        // The hard list opens.
        Difficulty = 12,
        DifficultyWaitList = 14,
        DifficultyEffects = 15,
        DifficultyWaitEffects = 16,
        DifficultyDrama = 17,
        DifficultyWaitDrama = 18,
        // The two flag shows, each the first of its steps (see `ShowStep`).
        UnlockShow = 20,
        GoodjobShow = 30,
        // Leaving.
        EnterArea = 40,
        GoHome = 42,
        Left = 43,
    };
    /// The steps of the dancer on the locator.
    enum class CharaStep : int32_t { Hide = 1, WaitCall, Enter, WaitEntrance, Stand, Waiting };

    using FlagIdentifier = WorldMapSaves::FlagIdentifier;
    /// What the world map remembers between visits: the flags entered and the presentations given.
    using Nonvoratile = WorldMapSaves;

    struct FlagResources {
        struct Datum {
            int32_t _areaId = 0;
            std::string _nameVertical;
            bool _hasBossIcon = false;
            std::string _bossIconPath;
            std::string _attributeFramePath;
            std::string _attributeBgPath;
            int32_t _areaIndex = 0;
            engine::Vec2 _position;
            int32_t _starCount = 0;
            int32_t _starMax = 0;
            bool _hasUnlockDrama = false;
            bool _hasGoodjobDrama = false;
            bool _isNew = false;
            bool _isCleared = false;
            FlagIdentifier _identifier;
        };

        std::vector<Datum> _datum;
        int32_t _selectIndex = 0;
        int32_t _unlockIndex = 0;
        int32_t _unlockReturnIndex = 0;
        bool _playAppear = false;
        int32_t _goodjobIndex = 0;
        int32_t _goodjobReturnIndex = 0;
        bool _playStamp = false;
        int32_t _focusIndex = 0;
        int32_t _listType = 0;

        /// The indices that the list switch sets when the list is applied.
        void computeIndices();
    };

    /// The widget of one flag, kept for the scene's life.
    struct Flag {
        int32_t datumIndex = -1;
        int32_t areaId = 0;
        ui::Element node;
        engine::Ref<engine::Node> holder;
        ui::Element name;
        ui::Element clearStatus;
        ui::Element picture;
        engine::Widget* button = nullptr;
        bool drawn = false;
        bool initialised = false;
        bool needsReset = false;
        ui::Element value;
        ui::Element maxValue;
        ui::Element iconPlace;
        ui::Element iconNode;
        engine::Timeline* timeline = nullptr;
        FlagIdentifier identifier;
        bool appearPending = false;
        bool stampPending = false;
        int32_t colourState = 0;
        float pressAmount = 0;
        bool pressed = false;
    };

    /// Builds the flags of one list type from the master areas, the account and the saved set.
    static void getFragResources(FlagResources& resources, int32_t listType, const Nonvoratile& saved,
                                 int32_t shownListType);

    WorldMapLayer();
    ~WorldMapLayer() override;

    std::vector<std::string> precreateCsbFilename() override;
    void preloadFile() override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    bool onTouchBegan(const engine::Touch& touch) override { return touch.id == 0; }
    void onTouchEnded(const engine::Touch&) override;
    void onKeyReleased(engine::KeyEvent& event) override;

    Step getStep() const { return _steps.state(); }
    bool isHard() const { return _saved._parameters._isHard; }
    const FlagResources& getCurrentFlags() const { return _currentFlags; }
    int32_t getSelectedIndex() const { return _touchpad.getSelectedValue(true); }
    /// The dancer on the locator, null without a leading dancer.
    const CharaSprite* getChara() const { return _chara; }
    CharaSprite* getChara() { return _chara; }
    CharaStep getCharaStep() const { return _charaSteps.state(); }

private:
    /// Seconds that a step waits before it moves the selector, so that the carousel has come to rest.
    static constexpr float CONVERGE_AFTER = 0.5f;
    /// Seconds after the difficulty button has opened before its drama starts.
    static constexpr float DRAMA_AFTER = 0.5f;
    /// Seconds into the main step before the dancer comes in.
    static constexpr float DANCER_AFTER = 0.5f;

    void _placeRoot();
    void _setUpDifficulty();
    void _placeFlagRoot();
    void _placeArrows();
    void _addTouchproof();
    void _setUpTouchpad();
    void _followOpening();
    void _fitTouchpadToView();
    void _buildMap();
    void _buildChara();
    void _buildChrome();
    void _buildFlags();
    void _onDifficultyTapped(bool toHard);
    void _showDifficulty();
    int32_t _listTypeShown() const { return _saved._parameters._isHard ? LIST_HARD : LIST_NORMAL; }
    int32_t _selectedDatumIndex() const;
    const FlagResources::Datum* _selectedDatum() const;
    bool _isSelectorLocked() const;
    void _converge(int32_t index);
    bool _convergedOn(int32_t index) const;
    void _leave(eSceneID scene, const Intent* intent);

    /// The steps of the carousel, which switches the list shown.
    enum class ListStep : int32_t { Start = 1, Rest, BeginChange, SlideOut, Place, SlideIn };
    /// The steps of the TV, which shows the picture of the area under the locator.
    enum class TvStep : int32_t {
        Reset = 1,
        WaitOpened = 2,
        Appear = 4,
        WaitAppear,
        Noise,
        WaitArea,
        ShowArea,
        AreaShown,
        WatchSelection,
        HideArea,
        AreaHidden,
    };
    /// A flag show's steps, counted from the show's first step.
    enum class ShowStep : int32_t {
        Start = 0,
        WaitList = 2,
        TurnToFlag,
        SettleOnFlag,
        Play,
        WaitPlay,
        TurnBack,
        SettleBack,
    };

    void _runMainStep(float dt);
    /// The main machine's sequences, by the tens of their steps.
    void _runOpeningStep(Step step);
    void _runDifficultyStep(Step step);
    void _runUnlockStep(Step step);
    void _runGoodjobStep(Step step);
    void _runLeavingStep(Step step);
    /// A step that no sequence knows starts the machine again.
    void _restartSteps();
    /// A flag's show: the list turns to the flag, lets it play and turns back, in the steps from `first`.
    struct FlagShow {
        Step first;
        int32_t FlagResources::*flag;
        int32_t FlagResources::*back;
        bool FlagResources::*play;  ///< set when the flag is to play
        float rest;                 ///< how long the list rests on the flag before it plays

        Step at(ShowStep step) const { return Step{static_cast<int32_t>(first) + static_cast<int32_t>(step)}; }
        ShowStep of(Step step) const { return ShowStep{static_cast<int32_t>(step) - static_cast<int32_t>(first)}; }
    };
    static const FlagShow UNLOCK_SHOW;
    static const FlagShow GOODJOB_SHOW;
    void _runFlagShow(Step step, const FlagShow& show);
    void _runListStep(float dt);
    /// The carousel's steps; `slide` is how far the flags slide in this frame.
    void _listStep(ListStep step, float slide);
    void _drawCarousel();
    void _dressFlag(Flag& flag, const FlagResources::Datum& datum, int32_t index);
    void _resetFlagShows(Flag& flag, const FlagResources::Datum& datum);
    void _playFlagShows(Flag& flag);
    void _placeFlag(Flag& flag, int32_t slotIndex, float f, int32_t converging);
    void _runTvStep(float dt);
    void _runCharaStep(float dt);
    void _charaStep(CharaStep step);
    void _runMapPan(float dt);
    void _onFlagTouch(Flag& flag, engine::TouchPhase phase);
    Flag* _findFlag(const FlagIdentifier& identifier);
    void _setupFlag(Flag& flag, const FlagResources::Datum& datum, int32_t index);

    Nonvoratile _saved;
    TouchManager _touchManager;
    ButtonGroup _buttons{&_touchManager};
    UtilDialogManager* _utilDialog = nullptr;
    MenuNode* _menu = nullptr;
    TitleBand* _titleBand = nullptr;
    BackButton* _backButton = nullptr;
    Pemo::Touchproof* _touchproof = nullptr;
    Pemo::OpeningManager _opening;
    Pemo::AnimationIntoBeat _beat;

    ui::Element _root;
    ui::Element _mapBg;
    ui::Element _mapHolder;
    ui::Element _rootOnTheMap;
    ui::Element _mapContent;
    ui::Element _locatorHolder;
    ui::Element _overlay;
    ui::Element _locator;
    ui::Element _tv;
    engine::Timeline* _tvTimeline = nullptr;
    ui::Element _areaImage;
    ui::Element _flagRoot;
    engine::ScrollView* _scrollView = nullptr;
    ui::Element _backArrow;
    ui::Element _nextArrow;

    // The carousel
    Pemo::Touchpad _touchpad;
    FlagResources _currentFlags;
    FlagResources _nextFlags;
    std::vector<std::unique_ptr<Flag>> _flags;
    ui::StepMachine<ListStep> _listSteps{ListStep::Start};
    int32_t _appliedListType = 0;
    int32_t _requestedListType = 0;
    bool _isListChanging = false;
    float _slideOffset = 0;
    bool _isFlagAnimPlaying = false;
    int32_t _drawnFlagCount = 0;
    bool _newAreaSound = false;
    bool _stampSound = false;

    // The main flow
    /// Its time also holds the dancer back at its entrance; the back key and the difficulty buttons request a step.
    ui::StepMachine<Step> _steps{Step::WaitOpened};
    FlagIdentifier _tappedFlag;
    bool _unlockPending = false;
    bool _goodjobPending = false;
    bool _isBusy = false;
    Pemo::ChainedSequence _difficultySequence;
    CharaGekiLayer* _drama = nullptr;
    bool _isDramaRunning = false;

    bool _isOpened = false;
    bool _isAreaClear = false;
    bool _isMapAppeared = false;
    bool _isFocused = false;
    bool _isLocatorArrived = false;
    float _idleTime = 0;
    int32_t _lastSelected = -1;

    ui::StepMachine<TvStep> _tvSteps{TvStep::Reset};
    bool _tvAnimEnded = false;
    int32_t _tvShownAreaIndex = -1;

    CharaSprite* _chara = nullptr;
    engine::Timeline* _charaTimeline = nullptr;
    /// The dancer's own handler, which turns the timeline's events into poses: the sequence passes them on to it.
    Pemo::ChainedSequence::FrameHandler _charaFrameEvent;
    Pemo::ChainedSequence _charaSequence;
    ui::StepMachine<CharaStep> _charaSteps{CharaStep::Hide};
    bool _charaCalled = false;  ///< the map has appeared: the dancer may come in
};
