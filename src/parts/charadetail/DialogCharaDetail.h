#pragma once

#include "data/account/records/UnitData.h"
#include "engine/scene/Node.h"
#include "engine/services/Value.h"
#include "ui/dialogs/CharaDetailDialogInterface.h"
#include "ui/dialogs/DialogSteps.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/pemo/nodes/Handler.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/CallLoan.h"

#include <map>

class CharaSprite;
class DialogAccessoryDetail2;
class DialogCharaEquipment;
class ScrollFrameParts;
class SoundPlayer;
struct UnitDataBase;

namespace Pemo {
class AccessoryIcon;
class Touchproof;
}  // namespace Pemo

/// The full-screen detail of one dancer a page: picture, values, roles, event marks, awakening, skills, accessory
/// slots and profile, with paging and flicks through the list it was opened on. On the player's own dancers a slot
/// opens the equipment dialog, a long press on a worn accessory its detail, and the voice window plays the lines.
///
/// A host creates it once, adds it under its dialogs, calls `setup`, and for each showing sets an argument and opens
/// it; it hands its back key to `closeSomething`.
class DialogCharaDetail : public TNodeObject<DialogCharaDetail, CharaDetailDialogInterface> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_DialogCharaDetails_0.csb";
    static constexpr const char* CSB_FILE_NAME_PAGE = "menu/07_chara/ui_07_CharaDetails_3.csb";
    static constexpr const char* CSB_FILE_NAME_VOICE = "menu/07_chara/ui_07_VoiceWindow.csb";
    static constexpr const char* CSB_FILE_NAME_SLOT = "menu/07_chara/ui_07_DetailsAccessoryNode_04.csb";
    static constexpr const char* CSB_FILE_NAME_FRAME = "menu/00_common/ui_00_ScrollFrame_XL.csb";
    static constexpr const char* CSB_FILE_NAME_NEW_MARK = "menu/00_common/ui_00_New_IconMove.csb";
    static constexpr int32_t MESSAGE_EQUIPMENT_TITLE = 50411;
    static constexpr int32_t MESSAGE_TITLE = 50413;  ///< the scroll's own title, over every page

    struct Arg {
        enum Kind : int32_t { KIND_NONE = 0, KIND_UNIT_IDS = 1, KIND_UNIT_DATA = 2, KIND_UNIT_BASE_IDS = 3 };
        struct Data {
            int32_t kind = KIND_NONE;
            std::vector<int32_t> _unitIdList;
            std::vector<UnitData> _unitDataList;
            std::vector<int32_t> _unitBaseIdList;
            int32_t pageCount = 0;
            std::vector<bool> _ownFlags;
            std::vector<AccessoryData> _accessoryDataList;
        };
    };

    /// What the host reads after `_onSceneChangeRequest`.
    enum ResultKind : int32_t { RESULT_NONE = 0, RESULT_ACCESSORY_SCENE = 4 };

    /// One line of the voice window.
    struct VoiceWindow {
        struct Unlocked {
            eVOICE_INDEX voice = VC_NONE;
            std::string text;
            int32_t voiceId = 0;
        };
        enum Request : int32_t { REQUEST_NONE = 0, REQUEST_OPEN = 2, REQUEST_NEXT = 4, REQUEST_CLOSE = 7 };

        /// The lines that a dancer has, in the order the window plays them.
        static std::vector<Unlocked> linesOf(const UnitDataBase& unit);
    };

    DialogCharaDetail();
    ~DialogCharaDetail() override;

    bool init() override;
    void setup() override;
    void update(float dt) override;
    /// Ignores `force` and closes through `closeSomething`.
    void closeDialog(bool force = false) override;

    void setArgByUnitIdList(ServerAPICall* call, const std::vector<int32_t>& unitIds, const std::vector<bool>& ownFlags,
                            int32_t startIndex, bool isReadOnly);
    void setArgByUnitBaseIdList(ServerAPICall* call, const std::vector<int32_t>& unitBaseIds,
                                const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly) override;
    void setArgByUnitDataListWithAccessory(ServerAPICall* call, const std::vector<UnitData>& units,
                                           const std::vector<bool>& ownFlags,
                                           const std::vector<AccessoryData>* accessories, int32_t startIndex,
                                           bool isReadOnly);
    void setArgByUnitDataList(ServerAPICall* call, const std::vector<UnitData>& units,
                              const std::vector<bool>& ownFlags, int32_t startIndex, bool isReadOnly) override;
    /// No call object, every page another player's, not read-only.
    void setArg(const std::vector<int32_t>& unitIds, int32_t startIndex);
    void setArg(const std::vector<UnitData>& units, int32_t startIndex);

    /// Equipment dialog, then accessory detail, then voice window, then the dialog itself.
    bool closeSomething() override;
    bool isSomethingBusy() const override { return false; }

    /// The unit id of the page shown; 0 when it shows none.
    int32_t getShownUnitId() const { return _shownUnitId; }
    int32_t getPageIndex() const { return _pageIndex; }
    const Arg::Data& getArg() const { return _arg; }
    bool isVoiceWindowBusy() const { return _voice.state() >= VoiceStep::Open && _voice.state() <= VoiceStep::Listen; }

    std::function<void(int32_t unitId)> _onUnitShown;
    std::function<void(engine::Widget* sender, engine::TouchPhase phase)> _onClose;
    std::function<void()> _onSceneChangeRequest;
    int32_t _resultKind = RESULT_NONE;
    engine::ValueMap _resultIntent;

private:
    /// The dialog's steps: opening, the sub-dialogs it opens, the change of scene that one may ask for, and closing.
    enum class MainStep : int32_t {
        None = 0,  ///< before the first frame
        Build,
        Appear,
        Idle = 5,
        EquipmentOpen,
        AfterEquipment,
        AccessoryDetailOpen,
        AfterAccessoryDetail,
        SceneChange = 11,
        WaitSceneChange,
        Close,
        Closing,
        Closed,
    };
    /// The steps of a page's slide, from one dancer to the next.
    enum class SlideStep : int32_t {
        Enter = 1,
        Hidden,
        TakeOver,
        Show,
        Rest,
        Out,
        Swap,
        In,
        Stopped,
    };
    /// The steps of the voice window.
    enum class VoiceStep : int32_t {
        None = 0,  ///< before the first frame
        Start,
        Open,
        Opening,
        Opened,
        Play,
        Listen,
        Close,
        Closing,
        Hide,
        Closed,
        Stopped,
    };
    enum Tab : int32_t { TAB_SKILL = 0, TAB_ACCESSORY = 1, TAB_PROFILE = 2 };
    struct Slot {
        ui::Element equipped;
        ui::Element empty;
        ui::Element spare;  // never shown
        Pemo::AccessoryIcon* icon = nullptr;
        ui::Element label;
        ui::Element attached;
    };

    void _setArg(int32_t kind, ServerAPICall* call, const std::vector<bool>& ownFlags, int32_t pageCount,
                 int32_t startIndex, bool isReadOnly);
    void _onCloseTouched(engine::Widget* sender, engine::TouchPhase phase);
    void _runMainState(float dt);
    void _runPageSlide(float dt);
    void _updateButtons();
    void _clipPagesToPaper();
    void _setupPager();
    void _createSubDialogs();
    void _installEquipCallbacks();
    void _sendEquip(int32_t unitId, int32_t slot, int32_t accessoryId);
    void _sendEquipList(int32_t unitId, const std::vector<int32_t>& accessoryIds);
    void _lendCallForEquip();
    void _reloadAfterEquip(bool isList);
    void _onSlotTouch(int32_t slot, engine::TouchPhase phase);
    void _runAccessoryLongPress();

    // The page (DialogCharaDetail_Page.cpp)
    void _buildPage();
    void _refreshPageUnit();
    void _fillHeader();
    void _fillEventMarks();
    void _fillSkillTab();
    void _buildSlots();
    void _fillAccessoryTab();
    void _fillProfileTab();
    void _showTab(Tab tab);
    void _runPage();
    int32_t _openSlotCount() const;
    const AccessoryData* _accessoryOfSlot(int32_t slot) const;

    // The voice window (DialogCharaDetail_Voice.cpp)
    void _buildVoiceWindow();
    void _runVoiceWindow(float dt);
    void _playVoiceLine();

    Pemo::Registered<DialogCharaDetail> _handle{this};

    Arg::Data _arg;
    bool _isArgSet = false;
    int32_t _startIndex = 0;
    ServerAPICall* _serverApiCall = nullptr;
    ui::CallLoan _equipLoan;  // while an equipping and its reload are out
    bool _isReadOnly = false;

    // The page shown
    UnitData* _unit = nullptr;
    const UnitDataBase* _unitBase = nullptr;
    bool _isOwnPage = false;
    int32_t _pageIndex = -1;
    int32_t _refreshedIndex = -1;
    int32_t _shownUnitId = 0;
    bool _reloadUnit = true;
    bool _isPageSettled = false;
    bool _headerShown = false;
    bool _tabShown[3] = {};
    Tab _tab = TAB_SKILL;

    // Layout
    ui::Element _root;
    ui::Element _layout;
    ui::Element _frame;
    engine::Ref<ScrollFrameParts> _frameParts;
    ui::Element _pageContainer;
    ui::Element _page;
    engine::ScrollView* _scrollView = nullptr;
    ui::Element _backButton, _nextButton, _backButtonAnim, _nextButtonAnim, _voiceButton;
    ui::Element _accessoryInfo;
    CharaSprite* _charaSprite = nullptr;
    std::array<Slot, 5> _slots;
    std::vector<engine::Ref<engine::Node>> _retainer;
    ui::Element _newMarkLayout;
    Pemo::Conductor _newMarkConductor;
    Pemo::AnimationIntoBeat _beat;

    // Sub-dialogs and touches
    DialogCharaEquipment* _equipment = nullptr;
    DialogAccessoryDetail2* _accessoryDetail = nullptr;
    Pemo::Touchproof* _touchproof = nullptr;
    Pemo::Touchpad _pager;
    Pemo::HoldingDownWatcher _watcher;
    Pemo::ChainedSequence _frameSequence;
    TouchManager _subTouchManager;

    // Machines
    ui::DialogSteps<MainStep> _main{MainStep::None};
    bool _isClosing = false;
    ui::StepMachine<SlideStep> _slide{SlideStep::Hidden};
    int32_t _slideDirection = 0;
    int32_t _buttonDirection = 0;
    engine::Vec2 _flickVelocity;
    float _frameBaseX = 0;
    engine::Vec2 _slidePosition;
    engine::Vec2 _slideVelocity;
    int32_t _slideFrames = 0;
    int32_t _leftSide = 0;  // -1 left, 1 right
    int32_t _lastSelected = -1;

    // Accessory slot touches
    bool _slotHeld = false;  ///< a press on a slot that holds an accessory, while it stays still
    int32_t _slotIndex = -1;
    bool _longPressFlag = false;
    bool _longPressFired = false;
    bool _isAccessoryDetailOpen = false;

    // Voice window
    ui::Element _voiceWindow;
    ui::Element _voiceDim;
    Pemo::ChainedSequence _voiceSequence;
    std::vector<VoiceWindow::Unlocked> _voiceLines;
    int32_t _voiceIndex = 0;
    SoundPlayer* _voicePlayer = nullptr;
    ui::StepMachine<VoiceStep> _voice{VoiceStep::None};
    int32_t _voiceRequest = VoiceWindow::REQUEST_NONE;
    bool _voiceShown = false;
};
