#pragma once

#include "data/eGameMode.h"
#include "engine/base/Geometry.h"
#include "engine/events/Listeners.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/nodes/TNodeObject.h"

#include <vector>

class CharaSprite;
class DialogCharaDetail;
class DialogFriendSwapChara;
class DialogResult;
class DialogSortCharacter;
class FriendSelectTeamParts;
class FriendUnitIconHorizontalScrollParts;
struct AccessoryData;
struct HelperUserData;
struct UnitData;

namespace engine {
class Text;
}

/// Where the player puts another player's character into a slot of one of the teams before a stage. The teams page
/// above with their values and leader skill; the helpers lie in a strip below, from which one is pulled up and dropped
/// on a slot. On closing, the helper of the shown team goes with the player into the battle.
class DialogFriendOrganization : public TNodeObject<DialogFriendOrganization, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/04_map/ui_04_DialogFriendTeam_1.csb";
    static constexpr const char* CSB_BG_FILE_NAME = "menu/04_map/ui_04_DialogFriendTeam_Bg_0.csb";
    static constexpr int32_t LAYOUT_PRIORITY = 1234;
    static constexpr int32_t MESSAGE_TITLE = 90063;
    static constexpr int32_t MESSAGE_CAUTION_TITLE = 90064;
    static constexpr int32_t MESSAGE_CAUTION_TEXT = 90065;
    static constexpr int32_t MESSAGE_CAUTION_BUTTON = 90066;
    static constexpr int32_t MESSAGE_NO_LEADER_SKILL = 50300;
    static constexpr int32_t MESSAGE_NO_LEADER_SKILL_TEXT = 50301;
    static constexpr float DRAG_SPRITE_SCALE = 1.2f;
    static constexpr uint8_t DRAG_SPRITE_OPACITY = 180;
    /// The dragged character hangs below the finger, and is dropped a little above it.
    static constexpr float DRAG_BELOW_FINGER = 20;
    static constexpr float DROP_ABOVE_FINGER = 60;
    static constexpr int32_t SORT_DEFAULT_CONDITION = 2;

    using DetailSceneChange = std::function<void(DialogBase* detail)>;

    ~DialogFriendOrganization() override;

    bool init() override { return DialogBase::init(); }
    virtual void setup(int32_t teamIndex);
    void openDialog() override;
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    bool setEnemyAttribute(int32_t attribute, bool show);
    void setGameMode(eGameMode mode);
    int32_t getCurrentFocusTeamIndex() const;
    void resetHelperInfo();
    static std::vector<std::string> precreateCsbFilename();
    void onCloseButtonAction();
    void updateLeaderSkill(const UnitData* unit);
    void setDialogSortCharacterPointer(DialogSortCharacter* sortDialog);
    bool isTouchInsidePanel(const engine::Touch& touch) const;

    FriendSelectTeamParts* getTeamParts() const { return _teamParts.get(); }
    FriendUnitIconHorizontalScrollParts* getHelperList() const { return _helperList.get(); }
    DialogResult* getCautionDialog() const { return _cautionDialog; }
    eEffectiveIconEnableFlag _getCurrentEffectiveIconEnableFlag() const;

    DetailSceneChange charaDetailSceneChange;

private:
    void _initTeamSelectParts(int32_t teamIndex);
    void _initHelperList();
    void _onOpened();
    void _createTouchListener();
    void _onTouchMoved(const engine::Touch& touch);
    void _onTouchEnded(const engine::Touch& touch);
    void _onListPulled(const HelperUserData* helper, int32_t helperIndex);
    void _onListLongPressed(const HelperUserData* helper, int32_t helperIndex);
    void _onTeamUpdated();
    void _onTeamIndexChanged();
    void _onSlotTapped(int32_t slot);
    void _onSlotLongPressed(int32_t slot);
    void _onPlacedHelperDragged(engine::Vec2 position);
    void _onPlacedHelperDropped(engine::Vec2 position, int32_t slot);
    void _setHelperUnit(int32_t slot, int32_t helperIndex, const HelperUserData* helper);
    void execHelperUnitChange();
    void _callSwapCharaDialog(const UnitData* unit);
    void _callCautionDialog();
    void _switchVisibleDetailsNode();
    void _markHelpersOfFocusedTeam();
    void _showDragSprite(const UnitData& unit);
    void _placeDragSprite(engine::Vec2 finger);
    void _forgetDraggedHelper();
    /// The team's own units, leaving the helper's slot out.
    int32_t _ownUnitCount() const;
    const UnitData* _ownLeader() const;

    engine::Node* _fade = nullptr;  // in the layout
    engine::Node* _panel = nullptr;
    engine::Ref<FriendSelectTeamParts> _teamParts;
    engine::Ref<FriendUnitIconHorizontalScrollParts> _helperList;
    CharaSprite* _dragSprite = nullptr;  // children of the root or the dialog node
    DialogFriendSwapChara* _swapDialog = nullptr;
    DialogCharaDetail* _charaDetail = nullptr;  // a child, made on the first long press of a helper
    DialogResult* _cautionDialog = nullptr;
    DialogSortCharacter* _sortDialog = nullptr;
    std::array<engine::Text*, 7> _statusTexts{};
    engine::Text* _leaderSkillName = nullptr;
    engine::Text* _leaderSkillText = nullptr;
    bool _isDraggingFromList = false;
    engine::Node* _root = nullptr;
    engine::Node* _dialogNode = nullptr;
    engine::Vec2 _lastDropPosition;
    engine::TouchListener* _touchListener = nullptr;
    engine::Subscription _touchSubscription;
    int32_t _draggedHelperIndex = -1;
    const HelperUserData* _draggedHelper = nullptr;  // in the account's helper list
    std::vector<UnitData> _detailUnits;
    std::vector<bool> _detailMine;
    std::vector<AccessoryData> _detailAccessories;
    eGameMode _mode = eGameMode::Normal;
    int32_t _enemyAttribute = 1;
};
