#pragma once

#include "data/eGameMode.h"
#include "ui/nodes/TNodeObject.h"

class DialogMultiStandbyLuckupItemChoice;
class ItemIconNode;
class TouchManager;
struct ItemDataDetailUnka;

namespace engine {
class Text;
class Widget;
}  // namespace engine

/// How much luck a team takes into a stage, with the luck-up item that the player has chosen, and how many treasure
/// chests that is worth: one for every whole 400.
class TeamLuckNode : public TNodeObject<TeamLuckNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_TeamLuck.csb";
    /// Shared with the co-op waiting room, which remembers the same choice.
    static constexpr const char* KEY_CHOSEN_ITEM = "multi_choice_unka_item_id";

    bool init() override;
    bool init(eGameMode mode, int32_t teamNo, int32_t itemId);

    bool setGameMode(eGameMode mode, bool refresh);
    /// False, changing nothing, for a team number that the account does not have.
    bool setTeamIndex(int32_t teamNo, bool refresh);
    /// Only an item with a luck-up detail is kept; the result says whether it was.
    bool setItemID(int32_t itemId, bool refresh);
    int32_t getItemID() const { return _itemId; }

    void setTouchManager(TouchManager* lock) { _lock = lock; }
    /// The node that the choice dialog goes into; a tap on the item icon then opens it.
    bool setItemButton(engine::Node* holder);
    void resetItemButton();
    engine::Widget* getItemIconButtonNode() const;

    /// The total, with its bonus part and treasure count where asked for.
    int32_t calcParameter(int32_t teamNo, int32_t itemId, int32_t* total, int32_t* bonus, int32_t* treasure) const;
    void updateParameterAndUI();
    void updateUI();

    eGameMode getGameMode() const { return _mode; }
    int32_t getTeamNo() const { return _teamNo; }
    int32_t getTotalLuck() const { return _totalLuck; }
    int32_t getTreasureCount() const { return _treasureCount; }

private:
    void _openChoice();

    TouchManager* _lock = nullptr;
    engine::Node* _treasureBalloon = nullptr;  // these belong to the layout
    engine::Text* _luckText = nullptr;
    engine::Text* _treasureText = nullptr;
    ItemIconNode* _itemIcon = nullptr;
    eGameMode _mode = eGameMode::Normal;
    int32_t _teamNo = 1;
    int32_t _itemId = 0;
    const ItemDataDetailUnka* _luckUp = nullptr;
    int32_t _totalLuck = 0;
    int32_t _luckBonus = 0;
    int32_t _treasureCount = 0;
    engine::Weak<engine::Node> _itemButtonHolder;
    engine::Weak<DialogMultiStandbyLuckupItemChoice> _choice;
};

/// The luck of the teams for a descent stage, with the event's bonuses for its characters and a fixed bonus.
class AdventTeamLuckNode : public engine::Node {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/34_DescentEvent/ui_34_TeamLuck.csb";
    static constexpr const char* NODE_NAME_NODE_TREASURE_BALLOON = "pq_TreasureConfirm";
    static constexpr const char* NODE_NAME_TEXT_TEAM_LUCK = "LuckNode/pq_value";
    static constexpr const char* NODE_NAME_TEXT_TREASURE_CHEST_COUNT = "pq_TreasureConfirm/InfoConfirm/pq_num";

    bool setup(int32_t teamIndex);
    void setupTeamLuckList();
    static int32_t calculateUnitLuck(int32_t unitId);
    static int32_t calculateUnitLuckByUnitData(const struct UnitData* unit);
    int32_t calculateTeamLuck(int32_t teamIndex) const;
    void setTeamIndex(int32_t teamIndex);

    void setLuckBonus(int32_t bonus) { _luckBonus = bonus; }

private:
    engine::Node* _treasureBalloon = nullptr;
    engine::Text* _teamLuckText = nullptr;
    engine::Text* _treasureCountText = nullptr;
    std::vector<std::vector<int32_t>> _unitLucks;
    int32_t _luckBonus = 0;
};
