#pragma once

#include "chrome/ScreenChrome.h"
#include "data/account/records/UnitData.h"
#include "parts/sort/AccessorySortChoice.h"
#include "parts/sort/DialogStrainAndSort.h"
#include "shell/intents/AccessoryIntent.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/Element.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/pemo/numbers/NumericWithBeforeAfter.h"
#include "ui/pemo/saves/Knowledge.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"
#include "ui/steps/RequestStep.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/ButtonGroup.h"

#include <array>
#include <map>
#include <set>

class DialogConfirm;
class DialogMaterialDetail;

namespace Pemo {
class AccessoryIcon;
}

/// The accessory scene: the player's accessories in a grid of five, narrowed and ordered by a choice kept between
/// visits, with the sale on its own panel. Other screens read of it which of its flows exist, the keys of its intent,
/// and how many of the player's accessories are still new.
class AccessoryLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/21_accessory/ui_21_StrengthenAccessories_2.csb";
    static constexpr const char* CSB_SALE_CONFIRMATION = "menu/21_accessory/ui_21_SaleConfirmation.csb";
    static constexpr const char* CSB_SALE_RESULT = "menu/21_accessory/ui_21_SaleResult.csb";
    static constexpr const char* CSB_STRENGTHEN_CONFIRMATION = "menu/21_accessory/ui_21_EnhancementConfirmation_0.csb";
    static constexpr const char* CSB_EVOLVE_CONFIRMATION = "menu/21_accessory/ui_21_EvolutionConfirmation_0.csb";
    static constexpr const char* CSB_MATERIAL_ICON = "menu/00_common/ui_00_MaterialIcon.csb";
    static constexpr const char* CSB_REMOVE_CELL = "menu/00_common/ui_00_AccessoryIcon_Remove.csb";
    static constexpr const char* CSB_NEW_MARK = "menu/00_common/ui_00_New_IconMove.csb";
    static constexpr int32_t RESOURCE_SLOTS = 5;
    static constexpr int32_t MOST_PICKED = 16;

    enum Panel : int32_t {
        PANEL_NONE = 0,
        PANEL_STRENGTHEN = 1,
        PANEL_EVOLVE_BASE = 2,
        PANEL_EVOLVE = 3,
        PANEL_SALE = 4
    };

    /// The scene's steps. A growth (a strengthening or an evolution) and a sale each take off what the accessories
    /// to be given away are worn by, send their command, read the account again and show what they did; a refusal
    /// before a command raises its notice.
    enum class Step {
        Start,
        FirstFrame,
        Idle,
        AwaitDialogs,
        DetailOpen,
        LockNotice,
        AwaitLockNotice,
        DropLocked,
        Rebuild,
        FilterOpen,
        MaterialOpen,
        Cancelled,
        GrowthBegin,
        GrowthFindWearers,
        GrowthUnequip,
        GrowthAwaitUnequip,
        GrowthSend,
        GrowthAwaitAnswer,
        GrowthReload,
        GrowthAwaitReload,
        GrowthLeave,
        GrowthFailed,
        GrowthFailedDone,
        SaleBegin,
        SaleFindWearers,
        SaleUnequip,
        SaleAwaitUnequip,
        SaleSend,
        SaleAwaitAnswer,
        SaleReload,
        SaleAwaitReload,
        SaleClose,
        SaleResult,
        SaleDone,
        SaleFailed,
        SaleFailedDone,
        NoStrengthenBase,
        NoMaterials,
        NoMoneyToStrengthen,
        NoEvolutionBase,
        NoResources,
        NoMoneyToEvolve,
        NothingPicked,
        Leave,
        Left,
    };

    /// One entry of the list.
    struct AccessoryItem {
        int32_t accessoryId = 0;
        bool base = false;      ///< the accessory to strengthen
        bool resource = false;  ///< fills a place of the evolution
        bool sale = false;
        bool disabled = false;
        bool locked = false;
        bool auxiliary = false;  ///< of a list that is not shown, such as the kept evolution places
        bool emptySlot = false;  ///< a kept evolution place that was empty
    };

    /// The entries of the panel's list, whether all but the marked ones are greyed, and the entries whose icons are to
    /// be drawn again.
    struct InContainer {
        std::vector<AccessoryItem> items;
        bool darkVeil = false;
        std::vector<size_t> restyle;

        /// Greys every entry but the marked ones, or none; each is drawn again.
        void setDarkVeil(bool on)
        {
            darkVeil = on;
            for (size_t n = 0; n < items.size(); ++n)
                restyle.push_back(n);
        }
    };

    /// What narrows a panel's list beyond the player's choice.
    struct ListFilter {
        bool excludeMaxLevel = false;
        bool excludeMaxEvolved = false;
        bool excludeGivenId = false;
        int32_t givenId = 0;
        bool onlyThisMaster = false;
        int32_t masterId = 0;
        bool excludeLocked = false;
        /// Counts the unlocked ones that pass by their kind.
        std::map<int32_t, int32_t>* counts = nullptr;
    };

    /// What the next level of an accessory costs; nothing when it has none.
    struct StrengthenCost {
        bool exists = false;
        int64_t money = 0;
        std::vector<std::pair<int32_t, int32_t>> materials;  ///< item and number, in the table's order
    };

    /// One of the five places of the accessories that an evolution uses up.
    struct EvolutionResourceUi {
        bool inUse = false;  ///< hidden while not in use
        ui::Element placeholder;
        Pemo::AccessoryIcon* icon = nullptr;
        bool filled = false;
        int32_t accessoryId = 0;
        bool redraw = false;
    };

    struct SaleUi {
        /// The picked accessories, in the order of picking, and what they will bring.
        class Selected {
        public:
            void add(int32_t accessoryId);
            /// Every occurrence; the worth is taken off once.
            void remove(int32_t accessoryId);
            bool isExist(int32_t accessoryId) const;
            size_t size() const { return _ids.size(); }
            int32_t at(size_t position) const { return _ids.at(position); }
            int32_t back() const { return _ids.back(); }
            void pop_back();
            void clear();
            int32_t getTotalWorth() const { return _worth; }
            const std::vector<int32_t>& ids() const { return _ids; }

        private:
            std::vector<int32_t> _ids;
            int32_t _worth = 0;
        };
    };

    struct Communication {
        /// A dancer and the slot, from 0, that holds an accessory to be taken off.
        struct WhoIsEquipping {
            int32_t unitId = 0;
            int32_t slot = 0;
        };
    };

    /// What one accessory brings: its price for every level it stands on, counting level 0; 0 when it is gone.
    static int32_t getAccessorySaleWorth(int32_t accessoryId);
    /// The warning before strengthened or evolved, rare or worn accessories are given away.
    static std::string makeConsumeWarningText(bool strengthened, bool rare, bool worn);
    /// The owned accessories that the choice lets through, ordered by it.
    static std::vector<int32_t> collectFilteredAccessoryIds(const DialogStrainAndSort::Parameters& parameters);
    static std::vector<int32_t> collectFilteredAccessoryIds(const DialogStrainAndSort::Parameters& parameters,
                                                            const ListFilter& filter);
    static bool compareAccessoriesForList(int32_t category, int32_t direction, int32_t first, int32_t second);
    /// Chips as the money counters show them, capped at eight digits.
    static std::string heldMoneyText(int64_t amount);

    static StrengthenCost getAccessoryStrengthenCost(int32_t accessoryId);
    /// Whether every material of the next level is held; chips are not asked.
    static bool canStrengthenWithHeldMaterials(int32_t accessoryId);
    /// The accessory now and one level up, with its values reckoned anew.
    static std::pair<AccessoryData, AccessoryData> simulateAccessoryStrengthen(int32_t accessoryId);
    /// The evolutions that the others give the first, at most the kind's limit.
    static int32_t countEvolutionGain(const std::vector<int32_t>& baseThenResources);
    static std::pair<AccessoryData, AccessoryData>
    simulateAccessoryEvolution(const std::vector<int32_t>& baseThenResources);
    static int64_t getEvolutionCost(int32_t baseId, const std::vector<int32_t>& resources);
    /// Unworn before worn, then fewer evolutions, then a lower level.
    static bool compareEvolutionCandidates(int32_t first, int32_t second);
    /// Whether another unlocked accessory of its kind is among those counted.
    static bool hasEvolutionPartner(int32_t accessoryId, const std::map<int32_t, int32_t>& unlockedByKind);
    /// The best five of the accessories that could evolve the base, best first.
    static std::vector<int32_t> collectEvolutionCandidates(int32_t baseId);

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    std::vector<std::string> precreateCsbFilename() override;
    void update(float dt) override;

    int32_t getCurrentPanel() const { return _panel; }
    Step getMainState() const { return _steps.state(); }
    /// The last entry of the list for that accessory, or null.
    AccessoryItem* getAccessoryItemByAccId(int32_t accessoryId);
    /// Sets the marks of the list's entry for the accessory and draws it again; false when it has none.
    bool setAccessoryItemPropertyIfInContainer(int32_t accessoryId, bool base, bool resource, bool sale);

    /// The filter and sort choice of the scene, kept between visits.
    using Nonvoratile = AccessorySortChoice;

    static constexpr const char* nonvolatileParameterName_AccessoryKnowledge = Pemo::AccessoryKnowledge::KEY;

    // Which flows exist in this configuration. Readers ask every time.
    static bool isEnabled_StrengthenAccessory() { return DialogAccessoryDetail2::strengthenEnabled; }
    static bool isEnabled_EvolveAccessory() { return DialogAccessoryDetail2::evolveEnabled; }
    static bool isEnabled_SellAccessory() { return sells; }

    /// Owned accessories that the knowledge does not count as known.
    static int32_t countNewcomingAccessory(const Pemo::AccessoryKnowledge& knowledge)
    {
        return knowledge.countNewOwned();
    }
    /// Owned accessories that it does, in the account's order.
    static std::vector<Pemo::AccessoryIdentifier>
    getAccessoryIdentifierListFromAccessoryTable(const Pemo::AccessoryKnowledge& knowledge)
    {
        return knowledge.knownOwned();
    }
    static Pemo::AccessoryKnowledge readKnowledge() { return Pemo::AccessoryKnowledge::readSaved(); }

    /// Reads both sets, storing the first-run choice when there is none yet.
    void readNonvolatile();
    /// Marks an accessory as seen, saving it when asked.
    void cognizeAccessoryAndRefreshAccessoryIconsNewMark(int32_t accessoryId, bool save);
    /// Saves the choice if it changed, and the knowledge of the accessories still owned.
    void writeDownAll();

    const Nonvoratile& getNonvolatile() const { return _nonvolatile; }
    Nonvoratile& getNonvolatile() { return _nonvolatile; }
    Pemo::AccessoryKnowledge& getKnowledge() { return _knowledge; }

    /// The answers of this configuration; only tests change them.
    static inline bool sells = true;

private:
    /// A confirmation or result window's steps: it opens, unrolls, is shown, closes and is closed; before what is
    /// given away it warns, and waits for the warning.
    enum class WindowStep { Open, Unroll, Shown, Close, Closed, Warn, AwaitWarning };
    /// One of the scene's windows.
    struct Window {
        ui::StepMachine<WindowStep> steps{WindowStep::Closed};
        ui::Element root;
        const char* frame = "";
    };
    struct StrengthenConfirmationWindowInfo : Window {
        int32_t accessoryId = 0;
        AccessoryData before;
        AccessoryData after;
    };
    struct EvolveConfirmationWindowInfo : Window {
        int32_t baseId = 0;
        AccessoryData before;
        AccessoryData after;
        std::vector<int32_t> resourceKinds;  ///< of what is used up, in the order of the places
    };

    // The parts of the entry, in their order.
    void _wireTabsAndOk();
    void _buildChosenIcons();
    void _setupLists();
    void _runMainStep(Step step);
    /// The steps of a growth, the same for both; false for a step that is none of theirs.
    bool _runGrowthStep(Step step);
    /// What follows a closed dialog, and the sale's steps.
    void _runDialogStep(Step step);
    void _runSaleStep(Step step);
    /// Sends the growth's own command.
    void _sendGrowth();
    /// The window of the growth under way.
    Window& _growthWindow();
    void _switchPanel();
    void _runPanel();
    ui::RecyclingList& _currentList();
    bool _isUpperArea() const { return _panel != PANEL_SALE; }
    void _refreshWorn();
    void _rebuildAfterResult();
    void _openFirstPanel();
    void _darkenTabs();

    // Strengthening
    void _tapOnStrengthen(int32_t accessoryId);
    void _showStrengthenBase();
    void _onStrengthenOk();
    void _fillStrengthenConfirmation();

    // Evolution
    void _tapOnEvolutionBase(int32_t accessoryId);
    void _tapOnResource(int32_t accessoryId);
    void _emptySlot(size_t slot);
    void _forgetEvolutionBase();
    void _prepareResources();
    void _showEvolution();
    void _drawSlot(size_t slot);
    void _onEvolveOk();
    void _fillEvolveConfirmation();
    void createPresetFromResources();
    std::vector<int32_t> _filledResources() const;
    void _showPreview(const AccessoryData& before, const AccessoryData& after, bool evolution);
    void _showPay(int64_t cost);
    bool _openConsumeWarning(const std::vector<int32_t>& ids);
    void _findWearers(const std::vector<int32_t>& ids);
    void _runWindow(Window& window, const char* file, int32_t title, const std::function<void()>& fill);
    void _buildWindow(Window& window, const char* file, int32_t title);
    void _buildList();
    void _collectItems();
    void _bindIcon(engine::Node* cell, int32_t index);
    void _restyle(int32_t index);
    void _onIconTouch(int32_t index, int32_t phase);
    void _tapOnSale(int32_t index);
    void _onTap(int32_t accessoryId);
    void _openMaterialDetail(int32_t itemId);
    void _refreshMoney();
    void _fillSaleConfirmation();
    void _fillSaleResult();
    void _openFilter();
    void _openDetail(int32_t accessoryId);
    void _showNotice(int32_t message);
    void _switchScene(eSceneID scene, const Intent* intent = nullptr);
    void _stackBack();
    void _setDarkVeil(bool on);

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    ui::Element _layout;
    ui::Chrome _chrome;
    Nonvoratile _nonvolatile;
    Pemo::AccessoryKnowledge _knowledge;
    DialogStrainAndSort* _filter = nullptr;
    DialogAccessoryDetail2* _detail = nullptr;
    DialogConfirm* _warning = nullptr;
    DialogMaterialDetail* _materialDetail = nullptr;
    Pemo::ConnectingLayoutControl _connecting;
    std::function<void()> _noticeAction;

    int32_t _mode = 1;
    int32_t _backTo = 0;
    int32_t _targetId = 0;
    int32_t _panel = PANEL_NONE;
    int32_t _requestedPanel = PANEL_NONE;
    int32_t _previousPanel = PANEL_NONE;
    bool _listDirty = false;
    bool _baseDirty = false;
    bool _moneyDirty = false;
    /// How far each list area was scrolled down from its top, kept over rebuilds and panel switches.
    std::array<float, 2> _scrolled{};
    bool _scrollToTop = false;
    ui::StepMachine<Step> _steps{Step::Start};  ///< the back key asks for Step::Leave
    /// Which growth the growth's steps carry out.
    enum class Growth { Strengthen, Evolve } _growth = Growth::Strengthen;
    int32_t _openDialogs = 0;
    bool _lockedAtDetail = false;
    int32_t _detailId = 0;

    InContainer _container;
    ui::RecyclingList _list;
    ui::RecyclingList _upperList;
    ui::Element _removeCell;
    ui::Element _newMark;
    Pemo::Conductor _newMarkConductor;
    std::map<engine::Node*, Pemo::AccessoryIcon*> _icons;
    std::set<int32_t> _worn;
    Pemo::HoldingDownWatcher _holding;
    int32_t _touchedIndex = -1;
    int32_t _touchedSlot = -1;
    int32_t _touchedMaterial = 0;
    int32_t _tapped = 0;
    bool _slotsChanged = false;
    float _touchedTime = 0;
    bool _longPressed = false;
    engine::Vec2 _touchedInner;

    SaleUi::Selected _selected;
    std::vector<int32_t> _selling;
    std::vector<Communication::WhoIsEquipping> _unequips;
    ui::RequestStep _request;
    Window _confirmation{.frame = "pq_ScrollFrame_L"};
    Window _result{.frame = "pq_ScrollFrame_XS"};
    int32_t _warningsOpen = 0;
    bool _warningCancelled = false;
    int64_t _moneyBefore = 0;
    Pemo::NumericWithBeforeAfter _moneyCounter;
    /// The detail area's power, HP, heart and luck, before and after the change.
    Pemo::NumericWithBeforeAfter::Phaser _previewPhaser;
    std::array<Pemo::NumericWithBeforeAfter, 4> _previewCounters;
    Pemo::NumericWithBeforeAfter _confirmationCounter;

    int32_t _strengthenBase = 0;
    Pemo::AccessoryIcon* _baseIcon = nullptr;
    std::array<ui::Element, RESOURCE_SLOTS> _materialIcons;
    StrengthenConfirmationWindowInfo _strengthenWindow{Window{.frame = "pq_ScrollFrame_M"}};
    Intent _cutsceneIntent;

    int32_t _evolutionBase = 0;
    Pemo::AccessoryIcon* _evolutionBaseIcon = nullptr;
    std::array<EvolutionResourceUi, RESOURCE_SLOTS> _slots;
    std::vector<AccessoryItem> _preset;
    bool _applyPreset = false;
    EvolveConfirmationWindowInfo _evolveWindow{Window{.frame = "pq_ScrollFrame_S"}};
    std::vector<int32_t> _evolving;

    float _blink = 0;
    int32_t _blinkPhase = 1;
    DialogStrainAndSort::Parameters _shownParameters;
    bool _labelShown = false;
    /// Which text the sort buttons show next, shared by every visit as the filter dialog's other users share it.
    static inline DialogStrainAndSort::IgnitionButtonTextIdentifier::Enum _labelKind{};
};
