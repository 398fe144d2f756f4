/*
 * Shows the account's helpers on a fixed set of ICON_NODES icon nodes that are bound again to
 * other helpers as needed. initUnitIcon builds the display list: filterUnits splits the helpers
 * into groups, sortUnits orders the general group, and setIconParameter ties a node to an entry.
 * Three kinds of index meet here: iconIndex numbers a node, drawIndex a place in drawHelpers, and
 * helperIndex a place in the account's list, which is what the callbacks receive. Setting the
 * selected or in-team indexes changes nothing on screen until a rebuild or one of the update
 * methods runs.
 */
#include "parts/icons/FriendUnitIconHorizontalScrollParts.h"

#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/eGameMode.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/events/Listeners.h"
#include "engine/widgets/ScrollView.h"
#include "parts/icons/UnitIconOrder.h"
#include "parts/sort/DialogSortCharacter.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

bool contains(const std::vector<int32_t>& indexes, int32_t index)
{
    return std::ranges::find(indexes, index) != indexes.end();
}

// Null when the master data has no such unit. filterUnits drops those helpers, which is why
// sortUnits can dereference the result unchecked.
const UnitDataBase* masterOf(const HelperUserData& helper)
{
    return ConstData::getInstance()->getUnitBase(helper.m_unit_id);
}

}  // namespace

eEffectiveIconEnableFlag FriendUnitIconHorizontalScrollParts::effectiveFlagOf(eGameMode mode)
{
    switch (mode) {
    case eGameMode::Advent: return EffectiveIconEnable_Advent;
    case eGameMode::Live: return EffectiveIconEnable_Live;
    case eGameMode::EndContents: return EffectiveIconEnable_Battle;
    default: return EffectiveIconEnable_None;
    }
}

bool FriendUnitIconHorizontalScrollParts::initSetup(Node* root)
{
    if (!UnitIconHorizontalScrollPartsBase::initSetup(root))
        return false;
    // The nodes have to exist before initUnitIcon runs, since it binds no more entries than there
    // are nodes.
    initSetupButton();
    initScrollView();
    initUnitIcon(UPDATE_OPEN, 0);
    initUpdateRoutine();
    setupConditionText();
    return true;
}

void FriendUnitIconHorizontalScrollParts::initScrollView()
{
    UnitIconHorizontalScrollPartsBase::initScrollView();
    // Fresh parts start with helperIndex -1 and a null helper, so a node that was never bound
    // matches no real helper.
    iconParts.assign(ICON_NODES, {});
    for (stFriendIconParts& part : iconParts) {
        auto* icon = CharaIconNode::create();
        icon->setScale(ICON_SCALE);
        icon->setTouchManager(touchManager);
        icon->initSetup();
        icon->showTypeIcon();
        icon->startNewMarkAnimation();
        if (scrollView)
            scrollView->addChild(icon);
        icon->setTag(-1);
        part.charaIconNode = icon;
    }
}

void FriendUnitIconHorizontalScrollParts::setGameMode(eGameMode mode)
{
    // Kept as well as applied, because setIconParameter sets the flag again whenever a node takes
    // another helper. Before initSetup there are no nodes, and the stored flag then takes effect
    // at the first binding.
    effectiveIconFlag = effectiveFlagOf(mode);
    for (stFriendIconParts& part : iconParts)
        part.charaIconNode->setupEffectiveIconOnly(effectiveIconFlag);
}

void FriendUnitIconHorizontalScrollParts::filterUnits(HelperListUpdateType type, std::vector<DrawingHelper>& general,
                                                      std::vector<DrawingHelper>& chosen,
                                                      std::vector<DrawingHelper>& inteam) const
{
    // The narrowing is tested only for the general group, so a chosen or in-team helper stays in
    // the strip even when the sort dialog would filter it out. With UPDATE_ALL_ALIKE both other
    // groups stay empty and each helper has to pass.
    const UnitNarrowing narrowing = UnitNarrowing::from(dialogSortCharacter);
    const std::vector<HelperUserData>& helpers = AccountData::getInstance()->getHelpers();
    for (size_t i = 0; i < helpers.size(); ++i) {
        const HelperUserData& helper = helpers[i];
        const UnitDataBase* master = masterOf(helper);
        if (!master)
            continue;
        const DrawingHelper entry{static_cast<int32_t>(i), &helper};
        // Tested before the in-team list, so a helper in both lists lands in chosen alone and is
        // drawn once. Entries follow the account's order, not the order of selection: selected
        // indexes {5, 2} give 2, then 5.
        if (type != UPDATE_ALL_ALIKE && contains(selectedHelperIndexes, entry.helperIndex))
            chosen.push_back(entry);
        else if (type != UPDATE_ALL_ALIKE && contains(inteamHelperIndexes, entry.helperIndex))
            inteam.push_back(entry);
        else if (narrowing.passes(helper.unit, *master, false))
            general.push_back(entry);
    }
}

std::vector<FriendUnitIconHorizontalScrollParts::DrawingHelper>
FriendUnitIconHorizontalScrollParts::sortUnits(const std::vector<DrawingHelper>& general) const
{
    UnitOrdering ordering{SORT_TOTAL_POWER, true};
    if (dialogSortCharacter)
        ordering = {dialogSortCharacter->getChoiceSortCondition(), dialogSortCharacter->getIsOrderDesc()};
    // filterUnits walks the helpers by rising index, so entries 0, 3, 7 stay so when descending
    // and become 7, 3, 0 when ascending.
    if (ordering.condition == SORT_ACQUISITION) {
        // The server's order, turned round when ascending.
        std::vector<DrawingHelper> kept = general;
        if (!ordering.descending)
            std::ranges::reverse(kept);
        return kept;
    }
    return ordering.sorted(
        general,
        [&](const DrawingHelper& entry) { return ordering.helperKey(entry.helper->unit, *masterOf(*entry.helper)); },
        [](const DrawingHelper& entry) { return masterOf(*entry.helper)->zukan_id; });
}

void FriendUnitIconHorizontalScrollParts::initUnitIcon(HelperListUpdateType type, int32_t startFrame)
{
    // Nodes beyond the end of a short list are not bound below and so stay hidden. They keep their
    // old helperIndex, which is why lookups by tag also test visibility.
    for (stFriendIconParts& part : iconParts)
        part.charaIconNode->setVisible(false);
    drawHelpers.clear();
    std::vector<DrawingHelper> general, chosen, inteam;
    filterUnits(type, general, chosen, inteam);
    const std::vector<DrawingHelper> sorted = sortUnits(general);
    // With helpers 0 to 5, selected {4} and in-team {1}, the strip shows 4, 1, and then 0, 2, 3, 5
    // in sorted order, less those narrowed out. Only the last group is ever sorted.
    if (type != UPDATE_ALL_ALIKE) {
        drawHelpers.insert(drawHelpers.end(), chosen.begin(), chosen.end());
        drawHelpers.insert(drawHelpers.end(), inteam.begin(), inteam.end());
    }
    drawHelpers.insert(drawHelpers.end(), sorted.begin(), sorted.end());

    // From the first helper again whatever the count: a window left scrolled would bind past a shorter list.
    resetRecycling();
    const auto count = static_cast<int32_t>(drawHelpers.size());
    layoutInner(count);
    for (int32_t i = 0; i < std::min(count, getIconCount()); ++i)
        setIconParameter(i, i);
    setNotScrollIconPosition();
    playScrollAnimation(startFrame);
}

// Binds one node to one display entry. A bad iconIndex is ignored, but drawIndex must lie within
// drawHelpers, as at() throws otherwise.
void FriendUnitIconHorizontalScrollParts::setIconParameter(int32_t iconIndex, int32_t drawIndex)
{
    if (iconIndex < 0 || iconIndex >= getIconCount())
        return;
    stFriendIconParts& part = iconParts[static_cast<size_t>(iconIndex)];
    const DrawingHelper& entry = drawHelpers.at(static_cast<size_t>(drawIndex));
    // Two players may lend the same unit, so this id does not single out a helper; helperIndex
    // does.
    part.unitId = part.ubid = entry.helper->m_unit_id;
    part.helper = entry.helper;
    part.helperIndex = entry.helperIndex;
    CharaIconNode* icon = part.charaIconNode;
    icon->setVisible(true);
    // The place comes from drawIndex, not from the node's number, so a reused node moves to its
    // new entry's spot. Entry 0 sits one pitch in, entry 4 five pitches in.
    icon->setPosition(ICON_PITCH * static_cast<float>(drawIndex + 1), iconRestY());
    const eSORT_CONDITIONS shown =
        dialogSortCharacter ? dialogSortCharacter->getChoiceSortCondition() : SORT_TOTAL_POWER;
    icon->setupConstChara(&entry.helper->unit, shown);
    icon->setupEffectiveIconOnly(effectiveIconFlag);
    icon->setupNewIconOnly(false);
    icon->setFriendIconVisible(entry.helper->is_friend != 0);
    // The choice mark wins over the team mark, so a helper in both lists shows only the first.
    // Both are set on each binding, which also clears what the node's previous helper left.
    const bool chosen = contains(selectedHelperIndexes, entry.helperIndex);
    icon->setEnableChoiceMark(chosen);
    icon->setEnableTeamIconMark(!chosen && contains(inteamHelperIndexes, entry.helperIndex));
    // getIconButtonMatchIconPartsIndex reads this tag back from the touched button's parent.
    if (Widget* button = icon->getButton(); button && button->getParent())
        button->getParent()->setTag(entry.helperIndex);
    // Captures the node's number and not the helper, so _call looks up whichever helper the node
    // holds at the time of the touch.
    setCharaIconNodeTouchEventListener(
        icon, [this, iconIndex](bool began) { _call(began ? iconTouchBeganFunc : iconTappedFunc, iconIndex); });
}

void FriendUnitIconHorizontalScrollParts::_call(const HelperFunc& func, int32_t iconIndex) const
{
    if (!func || iconIndex < 0 || iconIndex >= static_cast<int32_t>(iconParts.size()))
        return;
    const stFriendIconParts& part = iconParts[static_cast<size_t>(iconIndex)];
    func(part.helper, part.helperIndex);
}

void FriendUnitIconHorizontalScrollParts::onIconLongPressed(int32_t iconIndex)
{
    _call(iconLongPressedFunc, iconIndex);
}

void FriendUnitIconHorizontalScrollParts::onIconSwipedUp(int32_t iconIndex)
{
    _call(iconSwipedUpFunc, iconIndex);
}

CharaIconNode* FriendUnitIconHorizontalScrollParts::getIconCharaNode(int32_t iconIndex)
{
    return iconIndex >= 0 && iconIndex < getIconCount() ? iconParts[static_cast<size_t>(iconIndex)].charaIconNode
                                                        : nullptr;
}

int32_t FriendUnitIconHorizontalScrollParts::getIconUbid(int32_t iconIndex)
{
    // Gives -1 for an index out of range, and 0 for a node that has not been bound yet.
    return iconIndex >= 0 && iconIndex < getIconCount() ? iconParts[static_cast<size_t>(iconIndex)].ubid : -1;
}

// Finds the node whose button was touched. The result is a node index, not a drawIndex or
// helperIndex, and is -1 when no visible node carries the tag.
int32_t FriendUnitIconHorizontalScrollParts::getIconButtonMatchIconPartsIndex(Node* node)
{
    if (!node || !node->getParent())
        return -1;
    const int32_t tag = node->getParent()->getTag();
    for (int32_t i = 0; i < getIconCount(); ++i) {
        const stFriendIconParts& part = iconParts[static_cast<size_t>(i)];
        if (part.charaIconNode->isVisible() && part.helperIndex == tag)
            return i;
    }
    return -1;
}

// Leaves the team marks alone: a helper that was both chosen and in a team gets its team mark at
// the next updateInteamHelperIcons or binding.
void FriendUnitIconHorizontalScrollParts::cleanSelectedHelperIndexes()
{
    selectedHelperIndexes.clear();
    for (stFriendIconParts& part : iconParts)
        part.charaIconNode->setEnableChoiceMark(false);
}

// Changes marks only; moving newly chosen helpers to the front takes initUnitIcon. An empty
// selection leaves the marks as they are, and cleanSelectedHelperIndexes is the way to take them
// off.
void FriendUnitIconHorizontalScrollParts::updateSelectedHelperIcons()
{
    if (iconParts.empty() || selectedHelperIndexes.empty())
        return;
    for (stFriendIconParts& part : iconParts)
        part.charaIconNode->setEnableChoiceMark(contains(selectedHelperIndexes, part.helperIndex));
}

void FriendUnitIconHorizontalScrollParts::updateInteamHelperIcons()
{
    if (iconParts.empty() || inteamHelperIndexes.empty())
        return;
    // Reads the selection too, to keep the same precedence as setIconParameter, so set the
    // selected indexes before calling this.
    for (stFriendIconParts& part : iconParts)
        part.charaIconNode->setEnableTeamIconMark(contains(inteamHelperIndexes, part.helperIndex) &&
                                                  !contains(selectedHelperIndexes, part.helperIndex));
}

std::vector<int32_t> FriendUnitIconHorizontalScrollParts::getIconDrawUidArray() const
{
    std::vector<int32_t> ids;
    for (const DrawingHelper& entry : drawHelpers)
        ids.push_back(entry.helper->m_unit_id);
    return ids;
}

std::vector<UnitData>
FriendUnitIconHorizontalScrollParts::getSelectCharaUnitDataArray(int32_t helperIndex,
                                                                 std::vector<AccessoryData>* accessories) const
{
    std::vector<UnitData> units;
    if (drawHelpers.empty())
        return units;
    const auto found = std::ranges::find(drawHelpers, helperIndex, &DrawingHelper::helperIndex);
    // An index that is not shown starts the round at the first entry. With helpers shown as 4, 1,
    // 0, 2 and index 0 asked for, start is 2 and the units come out as 0, 2, 4, 1.
    const size_t start = found == drawHelpers.end() ? 0 : static_cast<size_t>(found - drawHelpers.begin());
    for (size_t n = 0; n < drawHelpers.size(); ++n) {
        const HelperUserData& helper = *drawHelpers[(start + n) % drawHelpers.size()].helper;
        units.push_back(helper.unit);
        if (!accessories)
            continue;
        for (const AccessoryData& accessory : helper.accessories) {
            // A zero in either id marks an entry to leave out. The rest are appended to whatever
            // the caller's vector already holds, with nothing to tell which unit they came from.
            if (accessory.user_accessory_id != 0 && accessory.m_accessory_id != 0)
                accessories->push_back(accessory);
        }
    }
    return units;
}

bool FriendUnitIconHorizontalScrollParts::isTouchInside(const Touch* touch) const
{
    if (!touch || !rootNode || !scrollView)
        return false;
    const Node* space = rootNode->tryFind("//rotateNode");
    if (!space)
        return false;
    const Vec2 local = space->toLocal(touch->location);
    const Size size = scrollView->getContentSize();
    // The area is centred on the origin of rotateNode: a scroll view 600 wide accepts local x from
    // -300 to 300.
    return Rect({-size.width / 2, -size.height / 2}, size).contains(local);
}
