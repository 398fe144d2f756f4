#pragma once

#include "engine/base/Color.h"
#include "engine/net/HttpClient.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/TouchManager.h"

#include <functional>
#include <string>
#include <vector>

class DialogResult;
class DialogSelectSoloOrMulti;
class DialogSetup;
class ServerAPICall;
struct EventDetailInfo;
struct StageInfo;

namespace Pemo {
class Touchproof;
}

namespace engine {
class Panel;
class ScrollView;
}  // namespace engine

namespace ui {
class RequestChain;
}

/// What an entry of the list is.
enum EventListKind : int32_t {
    EventListKind_HiRate = 1,
    EventListKind_Multi = 2,
    EventListKind_Advent = 3,
    EventListKind_Tower = 4,
    EventListKind_Live = 5,
    EventListKind_Placeholder = 6,
};
enum EventListClearState : int32_t {
    EventListClearState_None = 1,
    EventListClearState_Cleared = 2,
    EventListClearState_New = 3
};
enum EventListPlayStyle : int32_t {
    EventListPlayStyle_None = 1,
    EventListPlayStyle_Solo = 2,
    EventListPlayStyle_Multi = 3,
    EventListPlayStyle_SoloOrMulti = 4,
};

/// The event list: a banner for every event and stage schedule that is open now and, for a chosen schedule, a row
/// for each of its open stages under its pinned banner. One step machine in `update` does the work; touches only
/// raise flags. A stage leads to the embedded stage set-up or, through the callbacks, to another scene.
class EventListbox : public TNodeObject<EventListbox> {
public:
    static constexpr const char* CSB_LIST = "menu/11_event/ui_11_EventList.csb";
    static constexpr const char* CSB_BANNER = "menu/11_event/ui_11_EventList_Banner.csb";
    static constexpr const char* CSB_STAGE = "menu/11_event/ui_11_EventList_Label.csb";
    static constexpr const char* PLACEHOLDER_BANNER = "event_banner/Placeholder.png";
    static constexpr float BANNER_HEIGHT = 192;
    static constexpr float STAGE_HEIGHT = 128;

    /// A price: its icon (none for stamina), its name, what it needs and what the player holds.
    struct FeeInfo {
        std::string iconFile;
        std::string label;
        std::string needText;
        std::string ownText;
    };

    struct EventBanners {
        struct EventData {
            bool hasRow = false;
            int32_t rowIndex = -1;
            int32_t kind = 0;
            int32_t recordId = 0;
            int32_t targetId = 0;
            std::string bannerFile;
            std::string subTitle;
            std::string mainTitle;
            FeeInfo fee;
            int64_t decorateStart = 0;
            int64_t decorateEnd = 0;
            std::string decorationFile;
            int32_t playStyle = EventListPlayStyle_None;
            int32_t clearState = EventListClearState_None;
            int64_t startTime = 0;
            int64_t endTime = 0;
            int64_t endOfSuccession = 0;
            float stageScrollValue = 0;
        };
        /// The nodes of one banner, as a row or as a pinned copy.
        struct Nodes {
            engine::Node* layout = nullptr;
            ui::Element button, banner, clearStatus, soloMulti, stageType, stageName, decoration, number, unit,
                remaining, ownIcon, ownNumber, own;
        };
        struct Banner {
            engine::Ref<engine::Node> root;
            int32_t index = -1;
            Nodes nodes;
        };
    };

    struct StageItems {
        struct StageItemData {
            bool hasRow = false;
            int32_t rowIndex = -1;
            int32_t stageId = 0;
            std::string stageName;
            FeeInfo fee;
            int32_t level = 0;
            engine::Rgb needColor = engine::colors::white;
            int32_t clearState = EventListClearState_None;
        };
        struct Item {
            engine::Ref<engine::Node> root;
            int32_t index = -1;
            ui::Element layout, button, name, clearStatus, staminaNode, stamina, staminaNumber, needNode, needIcon,
                needNumber;
        };
    };

    struct FloatBanners {
        struct Banner {
            engine::Ref<engine::Node> outer;
            engine::Ref<engine::Node> holder;
            EventBanners::Nodes nodes;
            FeeInfo fee;
            engine::Vec2 start, target;
            engine::Vec2 listPose{10, -2}, pinnedPose{-6, -2};
            float listScale = 0.92f, pinnedScale = 1;
            int32_t relativeIndex = 0;
            bool pinned = false;
            int32_t entryIndex = -1;
            bool used = false;
            int32_t group = 0;  ///< 1 upper, 2 lower
        };
    };

    /// What the player chose, for coming back to it; also the restore record that the scene passes in.
    struct ListValues {
        int32_t stageId = 0;
        int32_t bannersSelectedValue = 0;
        int32_t itemsSelectedValue = 0;
        bool isMulti = false;
        int32_t searchIn = 0;
    };

    /// The live tickets of each live event, from the answers of the list's entry requests. It outlives the scene.
    struct LatestInfo {
        std::vector<std::pair<int32_t, int32_t>> tickets;
        bool sent = false;
        int32_t sentEventId = 0;

        void cleanup();
        void setSent(int32_t eventId);
        /// Files the count that the last answer brought under the event it was sent for; nothing when none is due.
        void capture();
        /// Forgets the request that failed, so that nothing is filed for it.
        void drop() { sent = false; }
        int32_t getTicketCount(int32_t eventId) const;
    };
    static LatestInfo _latestInfo;

    // The entries' rules, with now in seconds
    static bool isAvailableEventDataForBanner(const EventBanners::EventData& entry, int64_t now);
    static void setupFeeInfoAndRewriteEndOfSuccession(EventBanners::EventData& entry, int64_t now);
    static int64_t getEndOfSuccession(int64_t now, int64_t end, bool sun, bool mon, bool tue, bool wed, bool thu,
                                      bool fri, bool sat);
    static void getStageItemDataListByEventData(const EventBanners::EventData& entry,
                                                std::vector<StageItems::StageItemData>& stages, int64_t now);
    /// Level, highest first; equal levels by id.
    static void sortStageItems(std::vector<StageItems::StageItemData>& stages);
    /// The entries of everything listed now, without the placeholders.
    static std::vector<EventBanners::EventData> buildEntries(int64_t now);
    /// 999 for anything above.
    static std::string cappedCount(int32_t count);

    /// Adds to `chain` one "getLiveUserData" for every live event listed now; one that comes back unanswered ends
    /// it. False, adding nothing, without a live event.
    static bool addLiveUserDataRequests(ui::RequestChain& chain);

    /// The list's steps: the banners first, then the stages of the banner chosen, and the hand-over to the screen.
    enum class Step : int32_t {
        Start = 0,
        BannerHeight,
        WaitFrame,  ///< the banners' height takes a frame
        BannerMode = 5,
        BannerInput,
        Focus = 8,
        FocusWait,
        Chosen,
        OpenStages,
        OpenStagesWait,
        StageMode,
        StageInput,
        StageChosen = 16,
        Choice,
        ChoiceWait,
        HandOver,
        NotHanded,
        Back,
        BackWait,
        NoStages,
        NoStagesWait,
        Setup,
        SetupWait,
        Handed,
    };

    void setup(int32_t mode, ServerAPICall* call, int32_t teamIndex, const ListValues* restore);
    void update(float dt) override;
    bool closeSomething();
    bool isSomethingBusy() const { return false; }
    engine::Node* getRootNode() const { return _root; }
    Step getStep() const { return _steps.state(); }
    bool getMultiResult() const { return _multiResult; }
    int32_t getChosenKind() const { return _chosenKind; }
    const std::vector<EventBanners::EventData>& getEntries() const { return _entries; }

    std::function<bool(const EventDetailInfo*)> onEventSelected;
    std::function<bool(const EventDetailInfo*, const StageInfo*)> onStageSelected;
    ListValues lastSelection;

private:
    void _runStep(Step step);
    // The steps that take more than a line.
    void _stepBannerHeight();
    void _stepBannerMode();
    void _stepBannerInput();
    void _stepFocus();
    void _stepFocusWait();
    void _stepChosen();
    void _stepOpenStages();
    void _stepStageMode();
    void _stepStageInput();
    void _stepStageChosen();
    void _stepChoiceWait();
    void _stepHandOver();
    void _stepNotHanded();
    void _stepBack();
    void _stepNoStages();
    void _stepSetup();
    void _enterBannerMode();
    void _enterStageMode();
    void _openChoice();
    void _clearEntryNewMark(EventBanners::EventData& entry, int32_t index);
    void _storeRestore(const ListValues& values);
    int32_t getVisibleBannerCountByCeil() const;
    int32_t getVisibleBannerCountByFloor() const;

    // EventListbox_Rows.cpp
    void _buildLayout();
    EventBanners::Nodes _findBannerNodes(engine::Node* layout);
    void _releaseFloatBanners();
    void _addFloatBanner();
    void _makeFloatBanner(FloatBanners::Banner& copy, bool hidden);
    bool _floatBanner(FloatBanners::Banner& copy, int32_t index, float layerHeight);
    void _poseUpperBanners(std::vector<size_t> upper);
    void updateBanners();
    void updateItems();
    void updateFloatBanners();
    void _makeFloatBanners();
    void _refreshBannerRow(int32_t index);
    void _refreshStageRow(int32_t index);
    void setEventDataToBannerCsb(const EventBanners::EventData& entry, const EventBanners::Nodes& nodes);
    void updateBannerTimeInfo(const EventBanners::EventData& entry, const EventBanners::Nodes& nodes);
    void setStageDataToItemCsb(const StageItems::Item& row, const StageItems::StageItemData& stage);
    EventBanners::Banner& _takeBannerRow();
    StageItems::Item& _takeStageRow();
    void _setBannerModeTouches(bool bannerMode);

    ServerAPICall* _call = nullptr;
    TouchManager _lock;
    ui::Element _layout;
    engine::Node* _root = nullptr;
    DialogResult* _message = nullptr;
    DialogSetup* _setupDialog = nullptr;
    engine::Node* _stageDetails = nullptr;
    DialogSelectSoloOrMulti* _choice = nullptr;
    Pemo::Touchproof* _touchproof = nullptr;
    int32_t _mode = 1;
    int64_t _now = 0;
    bool _multiResult = false;
    int32_t _chosenKind = 0;

    int32_t _blinkPhase = 1;
    float _blinkTimer = 0;

    std::vector<EventBanners::EventData> _entries;
    std::vector<EventBanners::Banner> _bannerRows;
    std::vector<int32_t> _freeBannerRows;
    int32_t _placeholders = 0;
    engine::ScrollView* _bannerView = nullptr;
    Pemo::Touchpad _bannerSelector;
    bool _backRequest = false;
    std::vector<FloatBanners::Banner> _floats;
    engine::Panel* _floatLayer = nullptr;
    engine::Node* _floatContainer = nullptr;
    engine::Node* _upperContainer = nullptr;
    float _ease = 0;
    bool _stageMode = false;
    bool _animating = false;
    bool _skipAnimation = false;

    std::vector<StageItems::StageItemData> _stages;
    std::vector<StageItems::Item> _stageRows;
    std::vector<int32_t> _freeStageRows;
    bool _stagesRebuilt = false;
    engine::ScrollView* _stageView = nullptr;
    Pemo::Touchpad _stageSelector;

    ui::StepMachine<Step> _steps{Step::Start};
    Pemo::ChainedSequence _sequence;
    bool _blockThisFrame = false;
    bool _bannerWasAtRest = true;
    bool _stageWasAtRest = true;

    bool _bannerAutoSelect = false;
    bool _bannerTapped = false;
    int32_t _pendingBanner = -1;
    bool _stageAutoSelect = false;
    bool _stageTapped = false;
    int32_t _pendingStage = -1;
    int32_t _chosenEntry = -1;
    bool _multiChoice = false;
    bool _choiceBusy = false;
    bool _reopenChoice = false;
    bool _cameFromChoice = false;

    struct Restore {
        bool banner = false, bannerSkip = false;
        int32_t targetId = 0;
        int32_t bannersSelectedValue = 0;
        int32_t kind = 0;
        bool stage = false, stageSkip = false;
        int32_t itemsSelectedValue = 0;
        int32_t stageId = 0;
        bool choice = false, multi = false;
    } _restore;
};
