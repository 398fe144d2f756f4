#pragma once

#include "data/account/records/UnitData.h"
#include "parts/sort/AccessorySortChoice.h"
#include "parts/sort/DialogStrainAndSort.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>

class CharaIconNode;
namespace engine {
class ScrollView;
}
class DialogAccessoryDetail2;
class DialogConfirm;

namespace Pemo {
class AccessoryIcon;
}

/// One of the player's dancers with its five accessory slots, its values and the abilities of what it wears. A slot
/// opens the list of what the dancer may wear; an accessory is put on, taken from another dancer after a question,
/// taken out, or every open slot is filled by a priority. It sends nothing: every change goes to the host through a
/// callback, and the host calls the matching post-process after the server's answer.
class DialogCharaEquipment : public TNodeObject<DialogCharaEquipment, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_EquipmentChange_0.csb";
    static constexpr const char* CSB_FILE_NAME_UNEQUIPPED = "menu/00_common/ui_00_AccessoryIcon_Unequipped.csb";
    static constexpr const char* CSB_FILE_NAME_UNOPENED = "menu/00_common/ui_00_AccessoryIcon_Unopened.csb";
    static constexpr const char* CSB_FILE_NAME_REMOVE = "menu/00_common/ui_00_AccessoryIcon_Remove.csb";
    static constexpr int32_t SLOT_COUNT = 5;
    static constexpr int32_t POOL_SIZE = 20;
    static constexpr int32_t ICONS_A_ROW = 5;
    static constexpr float LONG_PRESS_SECONDS = 0.685f;
    static constexpr float LONG_PRESS_TOLERANCE = 20;
    static constexpr int32_t MESSAGE_DEFAULT_TITLE = 80000;

    enum enumDialogDrawState : int32_t { DRAW_TOP = 0, DRAW_LEAVE = 1, DRAW_LIST = 2, DRAW_NONE = 3 };
    enum enumAccIconState : int32_t { ICON_SHOWN = 0, ICON_UNOPENED = 1, ICON_EMPTY = 2 };
    enum enumAbilityDrawState : int32_t { ABILITY_SHOWN = 0, ABILITY_LOCKED = 1, ABILITY_EMPTY = 2, ABILITY_UNSET = 3 };
    enum enumRequestAccessory : int32_t {
        REQUEST_POWER = 0,
        REQUEST_HP = 1,
        REQUEST_HEART = 2,
        REQUEST_LUCK = 3,
        REQUEST_NONE = 4
    };

    /// The filter and sort choice of the list, in the accessory scene's saved form and under its key.
    class Nonvoratile : public AccessorySortChoice {};

    using ChangeFunc = std::function<void(int32_t unitId, int32_t slotNumber, int32_t userAccessoryId)>;
    using RequestFunc = std::function<void(int32_t unitId, const std::vector<int32_t>& userAccessoryIds)>;

    ~DialogCharaEquipment() override;
    bool init() override;
    void setup();
    void setEquipChangeFunc(ChangeFunc callback) { _onChange = std::move(callback); }
    void setEquipRequestFunc(RequestFunc callback) { _onRequest = std::move(callback); }
    /// Nothing happens for a dancer the player does not own.
    void setUnit(int32_t unitId);
    /// After setUnit and before openDialog: opens on the list for that slot, when it is open.
    void setAccessorySlot(int32_t slotIndex);
    void openDialog() override;
    void closeDialog(bool force = false) override;
    void update(float dt) override;
    /// The host's back key. True when the dialog was closed already.
    bool execBackButtonFuncProcAndIsDialogCloseComplete();
    void equipAccessoryChangePostProcess();
    void equipAccessoryRequestPostProcess();

    /// Five owned ids for the open slots by a priority, 0 for an open slot left empty, -1 for one not open.
    std::vector<int32_t> getRequestAccesoryCalc(enumRequestAccessory type) const;

    // The list
    static bool isDrawAccessoryListIconStrainConditions(const AccessoryData* accessory,
                                                        const DialogStrainAndSort::Parameters* parameters);
    static void sortAccessoryListData(std::vector<AccessoryData>* accessories,
                                      const DialogStrainAndSort::Parameters* parameters);
    void setAccessoryListIcon();
    /// The value under an icon, by the sort category.
    static void setAccessoryIconDrawParameter(Pemo::AccessoryIcon* icon, const AccessoryData* accessory,
                                              const DialogStrainAndSort::Parameters* parameters);
    void renewSortButton(bool advance);

    // For tests and journeys
    const std::vector<AccessoryData>& getListData() const { return _list; }
    const Nonvoratile& getNonvolatile() const { return _nonvolatile; }

private:
    struct AccessoryIconContainer {
        enumAccIconState state = ICON_EMPTY;
        ui::Element holder;
        Pemo::AccessoryIcon* icon = nullptr;
        ui::Element unequipped;
        ui::Element unopened;
        const AccessoryData* shown = nullptr;
        int32_t confirmedId = 0;
    };
    struct AccessoryAbilityContainer {
        ui::Element row;
        ui::Element name;
        ui::Element effect;
        enumAbilityDrawState state = ABILITY_UNSET;
    };
    struct PoolEntry {
        ui::Element holder;
        Pemo::AccessoryIcon* icon = nullptr;
        ui::Element remove;
        int32_t listIndex = -1;
        bool touchedStill = false;
    };

    int32_t _openSlots() const;
    void setChangeDialogState(enumDialogDrawState state);
    void changeEquipedIconState(int32_t slot, enumAccIconState state, int32_t userAccessoryId);
    void updateCharaAccessoryIcon();
    void changeCharaAccessoryAbilityDrawStatus(int32_t slot, enumAbilityDrawState state, int32_t userAccessoryId);
    void updateCharaAccessoryAbility();
    void updateCharaParamater();
    void _previewParameters(const AccessorySlots& slots);
    void setFocusEffectCharaEquipedIcon(int32_t slot);
    void setFocusEffectCharaAccessoryListIcon(int32_t poolIndex);
    void setEquipedIconAndAbilityDrawDefaultState(int32_t slot);
    void _blink(int32_t slot);
    void execEquipAccessoryChange();
    void setRequestChangeBeforeEquipedAccId();
    void _restoreSlots();
    void _startAuto(enumRequestAccessory type);
    void updateAutoRequestButton();
    void updateAutoRequestCharaEquipedIcon();
    void _onSlotTouch(int32_t slot, engine::TouchPhase phase);
    void _onListIconTouch(int32_t poolIndex, engine::TouchPhase phase);
    void _onRemoveTouch();
    void _openAccessoryDetail(int32_t userAccessoryId);
    void updateAccessoryIconLongTouch(float dt);
    void initAccessoryList();
    // The parts of the set-up, in their order.
    void _placeCharaIcon();
    void _buildSlot(int32_t index);
    void _findCounts();
    void _wireButtons();
    void _readSortChoice();
    void setAccListIconParameter(int32_t poolIndex, int32_t listIndex);
    void updateAccIconScrollLoadReduction();
    void _setListOkEnabled(bool enabled);

    UnitData* _unit = nullptr;
    int32_t _unitId = 0;
    std::array<AccessoryIconContainer, SLOT_COUNT> _slots;
    std::array<AccessoryAbilityContainer, SLOT_COUNT> _abilities;
    int32_t _focusedSlot = -1;
    AccessoryData _focusedListAccessory;
    int32_t _focusedPoolIndex = -1;
    AccessorySlots _savedSlots{};
    bool _slotsSaved = false;
    enumRequestAccessory _requestType = REQUEST_NONE;
    int32_t _changeNewId = 0;
    int32_t _changeWearerId = 0;
    int32_t _changeWearerSlot = -1;
    int32_t _changeSlot = -1;
    bool _presetSlot = false;
    enumDialogDrawState _drawState = DRAW_NONE;

    float _longPressTimer = -1;
    int32_t _longPressCandidate = 0;
    float _longPressMovement = 0;
    float _innerY = 0;
    float _previousInnerY = 0;
    float _touchScrollDistance = 0;
    float _labelTimer = 0;

    ui::Element _layout;
    ui::Element _underNode;
    CharaIconNode* _charaIcon = nullptr;
    ui::Element _countTexts[4];
    ui::Element _balloons[4];
    ui::Element _listOk;
    bool _listOkEnabled = false;
    ui::Element _priorityButtons[4];
    ui::Element _sortLabel;
    engine::ScrollView* _scrollView = nullptr;
    std::array<PoolEntry, POOL_SIZE> _pool;
    std::vector<AccessoryData> _list;
    int32_t _ownedCount = 0;
    int32_t _rows = 0;
    float _innerHeight = 0;
    float _rowPitch = 0;
    int32_t _firstRow = 0;

    DialogConfirm* _confirm = nullptr;
    DialogStrainAndSort* _strainAndSort = nullptr;
    bool _strainAndSortOpened = false;
    DialogAccessoryDetail2* _accessoryDetail = nullptr;
    Nonvoratile _nonvolatile;
    DialogStrainAndSort::IgnitionButtonTextIdentifier::Enum _labelIdentifier =
        DialogStrainAndSort::IgnitionButtonTextIdentifier::NARROWED;

    ChangeFunc _onChange;
    RequestFunc _onRequest;
};
