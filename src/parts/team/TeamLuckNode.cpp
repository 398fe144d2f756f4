/*
 * Works out how much luck a team brings into a stage and shows it with the number of treasure
 * chests it earns. The first node asks GameLogic for the total of one team and one luck-up item,
 * stores the figures and then draws them, so a change of mode, team or item shows only after a
 * refresh. Its choice dialog previews other items through the same calculation and feeds the
 * chosen one back into the node. The descent node instead caches the luck of each slot of the
 * account's teams and sums a team from that cache, so the cache has to be filled before a team is
 * shown.
 */
#include "parts/team/TeamLuckNode.h"

#include "base/platform/UserPreferences.h"
#include "parts/luck/DialogMultiStandbyLuckupItemChoice.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ItemIconNode.h"

using namespace engine;

namespace {

constexpr const char* TREASURE_BALLOON = "pq_TreasureConfirm";
constexpr const char* LUCK_TEXT = "LuckNode/pq_value";
constexpr const char* TREASURE_TEXT = "pq_TreasureConfirm/InfoConfirm/pq_num";
constexpr const char* ITEM_ICON_HOLDER = "LuckNode/pq_ItemIcon";
// Used by the descent node alone; the other node takes its treasure count from GameLogic.
constexpr int32_t LUCK_PER_TREASURE = 400;

}  // namespace

// Loads the layout and looks up its parts, which may be missing, as later code tests each pointer
// before use. The figures stay at their defaults until updateParameterAndUI runs.
bool TeamLuckNode::init()
{
    if (!Node::init())
        return false;
    Node* layout = LayoutCache::createNode(CSB_FILE_NAME);
    if (!layout)
        return false;
    addChild(layout);
    _treasureBalloon = NodeUtils::findChild<Node>(layout, TREASURE_BALLOON);
    _luckText = NodeUtils::findChild<Text>(layout, LUCK_TEXT);
    _treasureText = NodeUtils::findChild<Text>(layout, TREASURE_TEXT);
    Node* iconHolder = NodeUtils::findChild<Node>(layout, ITEM_ICON_HOLDER);
    const std::vector<ItemDataBase>& items = ConstData::getInstance()->tables().items;
    _itemIcon = ItemIconNode::create();
    if (_itemIcon) {
        // The icon is set up with the first item of the table, or 0 if the table is empty, but its
        // drawing stays off until updateUI finds a chosen luck-up item.
        _itemIcon->setup(ServerObjectType_Item, items.empty() ? 0 : items.front().item_id);
        _itemIcon->setEnableItemIconDraw(false);
        if (iconHolder)
            iconHolder->addChild(_itemIcon);
        else
            addChild(_itemIcon);
    }
    return true;
}

// The three setters run without a refresh, so the luck is calculated once, when mode, team and
// item are all in place. A team number that the account lacks is passed over and the node keeps
// its default team.
bool TeamLuckNode::init(eGameMode mode, int32_t teamNo, int32_t itemId)
{
    if (!init())
        return false;
    setGameMode(mode, false);
    setTeamIndex(teamNo, false);
    setItemID(itemId, false);
    updateParameterAndUI();
    return true;
}

bool TeamLuckNode::setGameMode(eGameMode mode, bool refresh)
{
    _mode = mode;
    if (refresh)
        updateParameterAndUI();
    return true;
}

bool TeamLuckNode::setTeamIndex(int32_t teamNo, bool refresh)
{
    if (!AccountData::getInstance()->getTeamDataPtr(teamNo))
        return false;
    _teamNo = teamNo;
    if (refresh)
        updateParameterAndUI();
    return true;
}

bool TeamLuckNode::setItemID(int32_t itemId, bool refresh)
{
    // The old choice is dropped first, so an item without a luck-up detail leaves the node with
    // item 0 and no bonus instead of the item before it.
    _itemId = 0;
    _luckUp = ConstData::getInstance()->getItemDetailUnkaFromItemID(itemId);
    if (_luckUp)
        _itemId = itemId;
    if (refresh)
        updateParameterAndUI();
    return _luckUp != nullptr;
}

bool TeamLuckNode::setItemButton(Node* holder)
{
    // Starting from a clean state removes a dialog built for an earlier holder. A null holder
    // therefore just switches the button off.
    resetItemButton();
    if (!holder)
        return true;
    _itemButtonHolder = holder;
    if (_itemIcon) {
        _itemIcon->setupIconButtonTouchEventListener([this](TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                _openChoice();
        });
    }
    return true;
}

void TeamLuckNode::resetItemButton()
{
    // The open dialog sits in the old holder, so it is removed and forgotten; the next tap then
    // builds one in the holder set by that time.
    if (DialogMultiStandbyLuckupItemChoice* choice = _choice.get())
        choice->removeFromParent();
    _choice = nullptr;
    _itemButtonHolder = nullptr;
    if (_itemIcon)
        _itemIcon->setupIconButtonTouchEventListener(nullptr);
}

Widget* TeamLuckNode::getItemIconButtonNode() const
{
    return _itemIcon ? _itemIcon->getButton() : nullptr;
}

// Changes no member, which lets the dialog preview an item without touching the figures on show.
// The mode still comes from the node: only Advent asks GameLogic for the event's part.
int32_t TeamLuckNode::calcParameter(int32_t teamNo, int32_t itemId, int32_t* total, int32_t* bonus,
                                    int32_t* treasure) const
{
    const ItemDataDetailUnka* luckUp = ConstData::getInstance()->getItemDetailUnkaFromItemID(itemId);
    int32_t shownBonus = 0;
    const int32_t luck =
        GameLogic::calcTotalLuckFromTeamNo(teamNo, true, luckUp, _mode == eGameMode::Advent, &shownBonus);
    if (total)
        *total = luck;
    if (bonus)
        *bonus = shownBonus;
    if (treasure)
        *treasure = GameLogic::calcTreasureCountFromTotalLuck(luck);
    return luck;
}

// Recalculates from the stored team and item, then draws. Calling updateUI alone draws the figures
// of the last calculation.
void TeamLuckNode::updateParameterAndUI()
{
    calcParameter(_teamNo, _itemId, &_totalLuck, &_luckBonus, &_treasureCount);
    updateUI();
}

void TeamLuckNode::updateUI()
{
    if (_luckText)
        _luckText->setString(std::to_string(_totalLuck));
    // The balloon needs at least one treasure and a text to hold the count, so it never appears
    // empty.
    if (_treasureBalloon)
        _treasureBalloon->setVisible(_treasureCount >= 1 && _treasureText);
    if (_treasureText)
        _treasureText->setString(std::to_string(_treasureCount));
    if (_itemIcon) {
        _itemIcon->setupIconOnly(ServerObjectType_Item, _itemId);
        _itemIcon->setEnableItemIconDraw(_luckUp != nullptr);
    }
}

// Builds the dialog at the first tap and reuses it as long as it lives. The weak holder is tested
// first, since it may have gone since the button was set.
void TeamLuckNode::_openChoice()
{
    if (!_itemButtonHolder)
        return;
    DialogMultiStandbyLuckupItemChoice* choice = _choice.get();
    if (!choice) {
        // Set up before it joins the screen, so that its buttons keep their touches when they move onto the paper.
        choice = ui::addDialog<DialogMultiStandbyLuckupItemChoice>(ui::DialogPlace::onceSetUp(_itemButtonHolder.get()),
                                                                   _lock);
        choice->closeFunc = [choice] { choice->closeDialog(false); };
        choice->decidedFunc = [this, choice](int32_t itemId) {
            choice->closeDialog(false);
            setItemID(itemId, true);
            // getItemID is read after setItemID, so what is saved is the item the node really
            // kept: 0 if the decided item has no luck-up detail.
            UserPreferences::getInstance()->setIntegerForKey(KEY_CHOSEN_ITEM, getItemID());
            UserPreferences::getInstance()->flush();
        };
        // Only the numbers in the dialog change while an item is highlighted; the node keeps its
        // own total until the choice is decided.
        choice->highlightFunc = [this, choice](int32_t itemId) {
            int32_t total = 0;
            int32_t bonus = 0;
            calcParameter(_teamNo, itemId, &total, &bonus, nullptr);
            choice->updateLuckNum(total, bonus);
        };
        _choice = choice;
    }
    choice->openDialog(_teamNo, _totalLuck, _luckBonus, _itemId);
}

// The descent version

bool AdventTeamLuckNode::setup(int32_t teamIndex)
{
    Node* layout = LayoutCache::createNode(CSB_FILE_NAME);
    if (!layout)
        return false;
    addChild(layout);
    _treasureBalloon = layout->tryFind(std::string("//") + NODE_NAME_NODE_TREASURE_BALLOON);
    _teamLuckText = layout->tryFind<Text>(NODE_NAME_TEXT_TEAM_LUCK);
    _treasureCountText = layout->tryFind<Text>(NODE_NAME_TEXT_TREASURE_CHEST_COUNT);
    setupTeamLuckList();
    setTeamIndex(teamIndex);
    return true;
}

// Rebuilds the cache from the account's teams, one entry per slot. A slot without a unit gets 0
// and keeps its place, so positions still match slots. Call it again after teams change, as the
// sums read only this cache.
void AdventTeamLuckNode::setupTeamLuckList()
{
    _unitLucks.clear();
    for (const TeamData& team : AccountData::getInstance()->getTeams()) {
        std::vector<int32_t> lucks;
        for (const int32_t unitId : team.unit_no)
            lucks.push_back(calculateUnitLuck(unitId));
        _unitLucks.push_back(std::move(lucks));
    }
}

int32_t AdventTeamLuckNode::calculateUnitLuck(int32_t unitId)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    return unit ? calculateUnitLuckByUnitData(unit) : 0;
}

int32_t AdventTeamLuckNode::calculateUnitLuckByUnitData(const UnitData* unit)
{
    if (!unit)
        return 0;
    const UnitDataBase* master = ConstData::getInstance()->getUnitBase(unit->m_unit_id);
    // The event's bonus is looked up by the base unit's id, or by the unit's own id if the master
    // table has no record of it.
    const int32_t baseId = master ? master->base_m_unit_id : unit->m_unit_id;
    const AdventUnitParamBonusInfo* bonus =
        AdventEventData::getInstance() ? AdventEventData::getInstance()->getBonusUnitFromUBID(baseId, 0) : nullptr;
    if (!bonus)
        return unit->luck;
    // The bonus is added to a copy, so the unit passed in keeps its plain luck.
    UnitData boosted = *unit;
    GameLogic::calcUnitDataAddAdventUnitBonus(&boosted, bonus);
    return boosted.luck;
}

// Starts from the helper's luck if this is the helper's team and adds the cached slots. With slots
// of 100, 50, 80 and 30 and a helper of 200 in slot 2, the sum is 200 + 100 + 50 + 30 = 380.
int32_t AdventTeamLuckNode::calculateTeamLuck(int32_t teamIndex) const
{
    AccountData& account = *AccountData::getInstance();
    int32_t helperSlot = 0;
    int32_t luck = 0;
    if (teamIndex == account.getSelectHelperTeamIndex()) {
        helperSlot = account.getSelectHelperUserOrderInTeam();
        const HelperUserData* helper = account.getSelectHelperUserDataPtr();
        luck = helper ? calculateUnitLuckByUnitData(&helper->unit) : 0;
    }
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(_unitLucks.size()))
        return 0;
    const std::vector<int32_t>& lucks = _unitLucks[teamIndex];
    for (int32_t slot = 0; slot < static_cast<int32_t>(lucks.size()); ++slot) {
        // helperSlot stays 0 for a team without the helper, and slot 0 is added whatever its
        // value, so such a team gets all its slots.
        if (slot == 0 || slot != helperSlot)
            luck += lucks[slot];
    }
    return luck;
}

void AdventTeamLuckNode::setTeamIndex(int32_t teamIndex)
{
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(_unitLucks.size()))
        return;
    const int32_t luck = calculateTeamLuck(teamIndex) + _luckBonus;
    if (_teamLuckText)
        _teamLuckText->setString(std::to_string(luck));
    if (_treasureBalloon && _treasureCountText) {
        // Whole division drops the rest: a luck of 850 gives 2 chests, while 399 gives 0 and hides
        // the balloon.
        _treasureBalloon->setVisible(luck / LUCK_PER_TREASURE > 0);
        _treasureCountText->setString(std::to_string(luck / LUCK_PER_TREASURE));
    }
}
