/*
 * Shows the account's own units on ICON_NODES reusable icon nodes. initUnitIcon filters and sorts
 * the units into drawUnits, and setIconParameter binds a node to one entry; touches and gestures
 * then report the unit id held by the node. drawUnits holds copies, whereas the icons are set up
 * by id from the account, so a changed unit needs updateCharaStatusIconParamater for its icon, and
 * a unit exchanged for another needs replaceCharaStatusIconParamater for both. The other update
 * methods repaint marks on the existing nodes without reordering the strip.
 */
#include "parts/icons/UnitIconHorizontalScrollParts.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/ScrollView.h"
#include "parts/icons/UnitIconOrder.h"
#include "parts/sort/DialogSortCharacter.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

// Counts a scene that is still loading as well, so a strip set up during the change already gets
// the right answer. Without a scene manager the answer is false.
bool isSceneOrNext(eSceneID id)
{
    const CustomSceneManager* scenes = CustomSceneManager::getInstance();
    return scenes && (scenes->getCurrentSceneID() == id || scenes->getLoadingNextSceneID() == id);
}

bool contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

UnitIconHorizontalScrollParts::UnitIconHorizontalScrollParts() = default;

bool UnitIconHorizontalScrollParts::initSetup(Node* root, eEffectiveIconEnableFlag flag)
{
    if (!UnitIconHorizontalScrollPartsBase::initSetup(root))
        return false;
    // Both flags have to be set before initUnitIcon, which binds the first icons and reads them.
    // The team flag reflects the scene at setup and is not worked out again on later bindings.
    effectiveIconFlag = flag;
    isEnableTeamSetIcon = isSceneOrNext(SCENE_CHARA_ORGANIZATION) || isSceneOrNext(SCENE_CHARA_STRENGTHEN);
    initSetupButton();
    initScrollView();
    initUnitIcon(0);
    initUpdateRoutine();
    setupConditionText();
    return true;
}

void UnitIconHorizontalScrollParts::initScrollView()
{
    UnitIconHorizontalScrollPartsBase::initScrollView();
    iconParts.assign(ICON_NODES, {});
    for (stIconParts& part : iconParts)
        part.charaIconNode = createIconNode();
}

// The result points into the account's unit list and holds only while that list stays unchanged;
// initUnitIcon copies the units at once.
std::vector<const UnitData*> UnitIconHorizontalScrollParts::filterUnits() const
{
    const UnitNarrowing narrowing = UnitNarrowing::from(dialogSortCharacter);
    std::vector<const UnitData*> kept;
    for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
        const UnitDataBase* master = ConstData::getInstance()->getUnitBase(unit.m_unit_id);
        if (!master)
            continue;
        // initUnitIcon puts the prior units in front by itself, so letting them through here would
        // show them twice.
        if (isEnablePriorUnitList && contains(priorUnitList, master->unit_id))
            continue;
        if (narrowing.passes(unit, *master, true))
            kept.push_back(&unit);
    }
    return kept;
}

std::vector<const UnitData*> UnitIconHorizontalScrollParts::sortUnits(const std::vector<const UnitData*>& units) const
{
    UnitOrdering ordering;
    if (dialogSortCharacter)
        ordering = {dialogSortCharacter->getChoiceSortCondition(), dialogSortCharacter->getIsOrderDesc()};
    const ConstData& data = *ConstData::getInstance();
    // Both functions dereference the master record unchecked, which relies on filterUnits having
    // dropped units without one.
    return ordering.sorted(
        units, [&](const UnitData* unit) { return ordering.ownedKey(*unit, *data.getUnitBase(unit->m_unit_id)); },
        [&](const UnitData* unit) { return data.getUnitBase(unit->m_unit_id)->zukan_id; });
}

void UnitIconHorizontalScrollParts::initUnitIcon(int32_t startFrame)
{
    for (stIconParts& part : iconParts)
        part.charaIconNode->setVisible(false);
    drawUnits.clear();
    const std::vector<const UnitData*> sorted = sortUnits(filterUnits());
    AccountData& account = *AccountData::getInstance();
    // Prior units skip both the narrowing and the sort and keep the order of priorUnitList; ids
    // the account does not have are passed over. With prior {30, 10} and units 10, 20, 30, 40, the
    // strip starts 30, 10, followed by 20 and 40 as sorted.
    if (isEnablePriorUnitList) {
        for (const int32_t id : priorUnitList) {
            if (const UnitData* unit = account.getUnitDataFromUBID(id))
                drawUnits.push_back(*unit);
        }
    }
    for (const UnitData* unit : sorted)
        drawUnits.push_back(*unit);

    // From the first unit again whatever the count: a window left scrolled would bind units past a shorter list.
    resetRecycling();
    const auto count = static_cast<int32_t>(drawUnits.size());
    layoutInner(count);
    // With fewer units than nodes, the remaining nodes stay hidden from the loop at the top.
    for (int32_t i = 0; i < std::min(count, getIconCount()); ++i)
        setIconParameter(i, i);
    setNotScrollIconPosition();
    playScrollAnimation(startFrame);
}

std::vector<int32_t> UnitIconHorizontalScrollParts::getIconDrawUidArray() const
{
    std::vector<int32_t> ids;
    for (const UnitData& unit : drawUnits)
        ids.push_back(unit.m_unit_id);
    return ids;
}

bool UnitIconHorizontalScrollParts::isInAnyTeam(int32_t unitId) const
{
    return std::ranges::any_of(AccountData::getInstance()->getTeams(), [unitId](const TeamData& team) {
        return contains({team.unit_no.begin(), team.unit_no.end()}, unitId);
    });
}

// Only puts the mark on; for a unit in no team it does nothing, so it does not remove a mark
// already there.
void UnitIconHorizontalScrollParts::setupTeamMark(CharaIconNode* icon, int32_t unitId) const
{
    if (isEnableTeamSetIcon && isInAnyTeam(unitId))
        icon->setupTeamSetIconOnly();
}

// Binds one node to one entry of drawUnits. A bad iconIndex is ignored, while a drawIndex past the
// list makes at() throw.
void UnitIconHorizontalScrollParts::setIconParameter(int32_t iconIndex, int32_t drawIndex)
{
    if (iconIndex < 0 || iconIndex >= getIconCount())
        return;
    stIconParts& part = iconParts[static_cast<size_t>(iconIndex)];
    const UnitData& unit = drawUnits.at(static_cast<size_t>(drawIndex));
    const int32_t id = unit.m_unit_id;
    // Set before the rest because updateCharaAwakingPossibleIcon, called further down, reads the
    // ids from the parts and would otherwise judge this node by its previous unit.
    part.buttonTagUbid = part.ubid = id;
    CharaIconNode* icon = part.charaIconNode;
    icon->setVisible(true);
    icon->setPosition(ICON_PITCH * static_cast<float>(drawIndex + 1), iconRestY());
    const eSORT_CONDITIONS shown =
        dialogSortCharacter ? dialogSortCharacter->getChoiceSortCondition() : SORT_ACQUISITION;
    icon->setupAccountChara(id, shown, true);
    icon->setupEffectiveIconOnly(effectiveIconFlag);
    setupTeamMark(icon, id);
    if (isSceneOrNext(SCENE_CHARA_STRENGTHEN))
        updateCharaAwakingPossibleIcon();
    // Cleared first, since a reused node may still carry the mark of the unit it showed before.
    icon->setEnableChoiceMark(false);
    if (isEnableGrayOutSelectUnit && contains(grayoutUnitIdList, id))
        icon->setEnableChoiceMark(true);
    if (Widget* button = icon->getButton(); button && button->getParent())
        button->getParent()->setTag(id);
    // The id is asked for at the time of the touch and not captured, so the listener need not be
    // installed again when the node's unit is replaced.
    setCharaIconNodeTouchEventListener(icon, [this, iconIndex](bool began) {
        const int32_t touchedId = getIconUbid(iconIndex);
        const UnitFunc& func = began ? iconTouchBeganFunc : iconTappedFunc;
        if (func)
            func(touchedId);
    });
}

// Has no range check, so iconIndex must name an existing node.
auto UnitIconHorizontalScrollParts::iconSlot(int32_t iconIndex) const -> IconSlot
{
    const stIconParts& part = iconParts[static_cast<size_t>(iconIndex)];
    return {part.charaIconNode, part.ubid, part.buttonTagUbid};
}

void UnitIconHorizontalScrollParts::onIconLongPressed(int32_t iconIndex)
{
    if (iconLongPressedFunc)
        iconLongPressedFunc(getIconUbid(iconIndex));
}

void UnitIconHorizontalScrollParts::onIconSwipedUp(int32_t iconIndex)
{
    if (iconSwipedUpFunc)
        iconSwipedUpFunc(getIconUbid(iconIndex));
}

void UnitIconHorizontalScrollParts::updateCharaNewIcon(bool withTeamMarks)
{
    for (stIconParts& part : iconParts) {
        part.charaIconNode->updateNewIcon();
        if (withTeamMarks)
            setupTeamMark(part.charaIconNode, part.ubid);
    }
}

// Goes over all nodes because chips is one balance for the whole account: spending on one unit can
// change the answer for the others.
void UnitIconHorizontalScrollParts::updateCharaAwakingPossibleIcon()
{
    AccountData& account = *AccountData::getInstance();
    for (stIconParts& part : iconParts) {
        const UnitData* unit = account.getUnitDataFromUBID(part.ubid);
        const UnitAwakenInfo* next = GameLogic::getUnitNextAwakeInfo(part.ubid);
        // The null tests come first and guard the reads after them. Costs are inclusive: for a
        // chip cost of 100 and a piece cost of 20, exactly 100 chips and 20 pieces are enough,
        // provided the awakening count is still below its maximum. A false result is passed on
        // too, so the icon is updated either way.
        const bool possible =
            next && unit && account.getUserData().chips >= next->awaken_chip_cost && unit->piece_num >= next->cost &&
            GameLogic::getUnitGenealogyCurrentAwakeCount(unit) < GameLogic::getUnitGenealogyMaxAwakeCount(part.ubid);
        part.charaIconNode->setupAwakingPossibleIconOnly(possible);
    }
}

// Refreshes the node that holds this unit and does nothing if none does. Neither the copy in
// drawUnits nor the sort order changes, even if the new values would place the unit elsewhere.
void UnitIconHorizontalScrollParts::updateCharaStatusIconParamater(int32_t unitId)
{
    const auto found = std::ranges::find(iconParts, unitId, &stIconParts::ubid);
    if (found == iconParts.end())
        return;
    const eSORT_CONDITIONS shown =
        dialogSortCharacter ? dialogSortCharacter->getChoiceSortCondition() : SORT_ACQUISITION;
    found->charaIconNode->setupAccountChara(unitId, shown, true);
    found->charaIconNode->setupEffectiveIconOnly(effectiveIconFlag);
    setupTeamMark(found->charaIconNode, unitId);
}

// Puts the new unit in the old one's place without sorting again. Nothing happens if the old unit
// is not in the strip or the account lacks the new one.
void UnitIconHorizontalScrollParts::replaceCharaStatusIconParamater(int32_t oldUnitId, int32_t newUnitId)
{
    const auto entry = std::ranges::find(drawUnits, oldUnitId, &UnitData::m_unit_id);
    const UnitData* replacement = AccountData::getInstance()->getUnitDataFromUBID(newUnitId);
    if (entry == drawUnits.end() || !replacement)
        return;
    *entry = *replacement;
    // No node may be showing the old unit at the moment. The list entry is already replaced by
    // then, so the new unit appears when that entry is next bound.
    const auto icon = std::ranges::find(iconParts, oldUnitId, &stIconParts::ubid);
    if (icon == iconParts.end())
        return;
    // The two ids here and the button parent's tag below name the same unit and have to change
    // together.
    icon->ubid = icon->buttonTagUbid = newUnitId;
    const eSORT_CONDITIONS shown =
        dialogSortCharacter ? dialogSortCharacter->getChoiceSortCondition() : SORT_ACQUISITION;
    icon->charaIconNode->setupAccountChara(newUnitId, shown, true);
    if (Widget* button = icon->charaIconNode->getButton(); button && button->getParent())
        button->getParent()->setTag(newUnitId);
    icon->charaIconNode->setupEffectiveIconOnly(effectiveIconFlag);
}

// Repaints the marks from the current grayoutUnitIdList, taking them off units that are no longer
// in it.
void UnitIconHorizontalScrollParts::updateGrayOutSelectUnit()
{
    for (stIconParts& part : iconParts)
        part.charaIconNode->setEnableChoiceMark(contains(grayoutUnitIdList, part.ubid));
}

// Scrolls no further than needed to bring the unit into a band of five places, and does nothing if
// it is not in the strip.
void UnitIconHorizontalScrollParts::adjustToTargetIconByUbid(int32_t unitId)
{
    const auto entry = std::ranges::find(drawUnits, unitId, &UnitData::m_unit_id);
    if (entry == drawUnits.end())
        return;
    const auto k = static_cast<float>(entry - drawUnits.begin());
    float x = innerX();
    // The offset is held between -k and -(k - 4) pitches. For k = 10, an offset of 0 becomes -6
    // pitches, -12 becomes -10, and -8 stays. As entry k sits at k + 1 pitches, it ends up one to
    // five pitches from the start.
    if (x > -(k - 4) * ICON_PITCH)
        x = -(k - 4) * ICON_PITCH;
    if (x < -k * ICON_PITCH)
        x = -k * ICON_PITCH;
    setInnerX(x);
}
