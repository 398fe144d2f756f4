/*
 * Fills the character dialog from tables of buttons and layout paths, and fits it to what the
 * player may use. setup builds the narrowing groups, takes out the event buttons that are not
 * allowed, builds the two sorting groups and the drop-down lists, then names the save keys and
 * loads. The two display switches work on nodes that setup looked up, so they do nothing before it
 * has run. eraseClosedEffectiveEventButtons takes any DialogSortBase, and
 * DialogSortCharacterAppendSortByNumber uses it as well.
 */
#include "parts/sort/DialogSortCharacter.h"

#include "base/logic/ContentsOpen.h"
#include "engine/widgets/ScrollView.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* CONDITIONS = "pq_SortTab/ConditionsNode/pq_ScrollView/";
constexpr const char* NARROW = "pq_NarrowDownTab/ScrollView/";

struct NarrowButton {
    int32_t group;
    uint32_t bit;
    const char* node;
};

// Within a group the bits are separate powers of two, because press flips a flag by XOR and the
// entries are keyed by their bit.
constexpr NarrowButton NARROW_BUTTONS[] = {
    {DialogSortCharacterBase::NARROW_RARITY, 1, "RarityNode/Rank1Button"},
    {DialogSortCharacterBase::NARROW_RARITY, 2, "RarityNode/Rank2Button"},
    {DialogSortCharacterBase::NARROW_RARITY, 4, "RarityNode/Rank3Button"},
    {DialogSortCharacterBase::NARROW_RARITY, 8, "RarityNode/Rank4Button"},
    {DialogSortCharacterBase::NARROW_RARITY, 16, "RarityNode/Rank5Button"},
    {DialogSortCharacterBase::NARROW_ATTRIBUTE, 1, "AttributeNode/WaterButton"},
    {DialogSortCharacterBase::NARROW_ATTRIBUTE, 2, "AttributeNode/WindButton"},
    {DialogSortCharacterBase::NARROW_ATTRIBUTE, 4, "AttributeNode/FireButton"},
    {DialogSortCharacterBase::NARROW_ATTRIBUTE, 8, "AttributeNode/SoilButton"},
    {DialogSortCharacterBase::NARROW_ROLE, 1, "BusyoTypeNode/LeaderTypeButton"},
    {DialogSortCharacterBase::NARROW_ROLE, 2, "BusyoTypeNode/AceTypeButton"},
    {DialogSortCharacterBase::NARROW_ROLE, 4, "BusyoTypeNode/TechnicTypeButton"},
    {DialogSortCharacterBase::NARROW_EFFECTIVE_EVENT, 1, "TokkouNode/DescentButton"},
    {DialogSortCharacterBase::NARROW_EFFECTIVE_EVENT, 2, "TokkouNode/Rank2Button"},
    {DialogSortCharacterBase::NARROW_EFFECTIVE_EVENT, 4, "TokkouNode/Rank3Button"},
    {DialogSortCharacterBase::NARROW_AWAKE, 1, "KakuseiNode/PossibleButton"},
    {DialogSortCharacterBase::NARROW_AWAKE, 2, "KakuseiNode/impossibleButton"},
};

/// The least number on, and whether nothing on means nothing narrowed, by group.
struct NarrowRule {
    int32_t minimum;
    bool startsEmpty;
};
// setup indexes this by group id, so the rows must follow the ids from 0 to 4, and a new group
// needs a row of its own. Group 3 may have nothing on and starts that way.
constexpr NarrowRule NARROW_RULES[] = {{1, false}, {1, false}, {1, false}, {0, true}, {1, false}};

struct SortButton {
    int32_t id;
    const char* node;
};

// The order of the rows counts: when the chosen button is erased, the first row left takes over.
constexpr SortButton SORT_BUTTONS[] = {
    {SORT_ACQUISITION, "GetButton"},
    {SORT_RARITY, "RarelityButton"},
    {SORT_LEVEL, "LevelButton"},
    {SORT_HP, "HPButton"},
    {SORT_ATTACK, "PowerButton"},
    {SORT_HEAL, "HeartButton"},
    {SORT_LUCK, "LuckButton"},
    {SORT_ATTRIBUTE, "AttributeButton"},
    {SORT_TOTAL_POWER, "TotalPowerButton"},
    {SORT_ACCESSORIES, "EquipmentButton"},
    {SORT_SKILL, "SkillButton"},
    {SORT_LEADER_SKILL, "LeaderButton"},
};

}  // namespace

// Must run after the group has been added, as erasing from a missing group does nothing. With all
// flags allowed and ranked battles not yet opened, the Battle flag is cleared and the button of
// EVENT_BATTLE, bit 4, goes.
void eraseClosedEffectiveEventButtons(DialogSortBase& dialog, uint32_t allowed)
{
    if (!ContentsOpen::isOpenedContents(ContentsOpen::OPEN_EVENT))
        allowed &= ~static_cast<uint32_t>(EffectiveIconEnable_Live | EffectiveIconEnable_Advent);
    if (!ContentsOpen::isOpenedContents(ContentsOpen::OPEN_RANKED_BATTLE))
        allowed &= ~static_cast<uint32_t>(EffectiveIconEnable_Battle);
    // The icon flags and the button bits come from two enums, so pairs tie them together and
    // nothing relies on their values being equal.
    const std::pair<uint32_t, uint32_t> buttons[] = {
        {EffectiveIconEnable_Advent, DialogSortCharacter::EVENT_ADVENT},
        {EffectiveIconEnable_Live, DialogSortCharacter::EVENT_LIVE},
        {EffectiveIconEnable_Battle, DialogSortCharacter::EVENT_BATTLE},
    };
    for (const auto& [flag, bit] : buttons) {
        if ((allowed & flag) == 0)
            dialog.eraseNarrowButton(DialogSortCharacterBase::NARROW_EFFECTIVE_EVENT, bit);
    }
}

void DialogSortCharacter::setup(eEffectiveIconEnableFlag flags, Callback func)
{
    DialogSortCharacterBase::setup(CSB_FILE_NAME,
                                   [this, func = std::move(func)] {
                                       // save() runs ahead of both callbacks; an empty func or
                                       // _onDecided is skipped.
                                       save();
                                       if (func)
                                           func();
                                       if (_onDecided)
                                           _onDecided();
                                   },
                                   {});

    std::map<int32_t, NarrowButtonGroup::InitializeData> narrow;
    for (const NarrowButton& button : NARROW_BUTTONS) {
        const std::string path = std::string(NARROW) + button.node;
        // The path itself is the node that gets coloured, while its child Button takes the touch.
        addNarrowButtonGroupInitializeData(&narrow[button.group], button.bit, path + "/Button", path);
    }
    for (auto& [group, data] : narrow) {
        data.minimumCount = NARROW_RULES[group].minimum;
        // hasDefault with defaultFlags left at 0 starts the group with nothing on, and 0 then
        // counts as not narrowed. The other groups start with all their bits on: rarity at 1 + 2 +
        // 4 + 8 + 16 = 31.
        data.hasDefault = NARROW_RULES[group].startsEmpty;
        addNarrowButtonGroup(group, data);
    }
    eraseClosedEffectiveEventButtons(*this, static_cast<uint32_t>(flags));

    SortButtonGroup::InitializeData conditions;
    for (const SortButton& button : SORT_BUTTONS) {
        const std::string path = std::string(CONDITIONS) + button.node;
        addSortButtonGroupInitializeData(&conditions, button.id, path + "/Button", path + "/Text", path);
    }
    addSortButtonGroup(SORT_GROUP_CONDITION, conditions, SORT_RARITY);
    SortButtonGroup::InitializeData order;
    const std::string ascending = "pq_SortTab/DisplayOrderNode/AscendingOrderButton";
    const std::string descending = "pq_SortTab/DisplayOrderNode/DescendingOrderButton";
    // There is no text path, so the order buttons carry an empty text.
    addSortButtonGroupInitializeData(&order, ORDER_ASCENDING, ascending + "/Button", {}, ascending);
    addSortButtonGroupInitializeData(&order, ORDER_DESCENDING, descending + "/Button", {}, descending);
    addSortButtonGroup(SORT_GROUP_ORDER, order, ORDER_DESCENDING);

    setupDropDownLists("pq_NarrowDownTab/ScrollView/SkillNode", "pq_NarrowDownTab/ScrollView/LeaderSkillNode");

    // The keys must keep their spelling, or a choice saved under one is no longer found.
    _narrowSaveKeys = {{NARROW_RARITY, "unit_sort_saved_val_nallow_rare"},
                       {NARROW_ATTRIBUTE, "unit_sort_saved_val_nallow_attr"},
                       {NARROW_ROLE, "unit_sort_saved_val_nallow_role"},
                       {NARROW_EFFECTIVE_EVENT, "unit_sort_saved_val_nallow_effective_event"},
                       {NARROW_AWAKE, "unit_sort_saved_val_nallow_awake"}};
    _sortSaveKeys = {{SORT_GROUP_CONDITION, "unit_sort_saved_val_cond"},
                     {SORT_GROUP_ORDER, "unit_sort_saved_val_order"}};
    _listSaveKeys = {{LIST_SKILL, "unit_sort_saved_val_nallow_skill"},
                     {LIST_LEADER_SKILL, "unit_sort_saved_val_nallow_ability"}};

    _awakeNode = _content.optional(NODE_NAME_AWAKE);
    if (_narrowScrollView)
        _scrollInnerSize = _narrowScrollView->getInnerSize();
    Node* awakeFrame = _content.optional(NODE_NAME_AWAKE_FRAME);
    if (awakeFrame)
        _awakeFrameHeight = awakeFrame->getContentSize().height;
    // Keeps the positions the layout gave, so that setEnableAwakeStatusSelect can start from them
    // and not from where the children stand now. Children are matched by name, so unnamed ones are
    // left out and are not moved. Without the frame the height stays 0 and there is nothing to
    // shift.
    if (awakeFrame && _narrowScrollView) {
        for (const Node* child : _narrowScrollView->getInnerContainer()->getChildren()) {
            if (!child->getName().empty())
                _childPositions[child->getName()] = child->getPosition();
        }
    }
    _getOrderButtonNode = _content.optional(NODE_NAME_GET_BUTTON);
    // Comes last, since renewing a group that has not been added yet changes nothing.
    load();
}

// Hides the acquisition button and takes its id out of the group. If acquisition was the choice,
// SORT_RARITY, the next row of SORT_BUTTONS, takes its place; another choice stays.
void DialogSortCharacter::setGetOrderButtonDisplayOff()
{
    if (!_getOrderButtonNode)
        return;
    _getOrderButtonNode->setVisible(false);
    eraseSortButton(SORT_GROUP_CONDITION, SORT_ACQUISITION);
}

// Shortens the scroll area by the height of the awake frame and shifts the named children down by
// as much, so they keep their distance from the top edge. With an inner height of 1000, a frame of
// 200 and a child at 700, switching off gives 800 and 500, still 300 below the top. Both values
// are worked out from those kept in setup, so repeated calls do not add up, and switching on
// brings back 1000 and 700.
void DialogSortCharacter::setEnableAwakeStatusSelect(bool enabled)
{
    if (!_awakeNode || !_narrowScrollView)
        return;
    _awakeNode->setVisible(enabled);
    const float shrink = enabled ? 0 : _awakeFrameHeight;
    _narrowScrollView->setInnerSize({_scrollInnerSize.width, _scrollInnerSize.height - shrink});
    for (Node* child : _narrowScrollView->getInnerContainer()->getChildren()) {
        const auto found = _childPositions.find(child->getName());
        if (found != _childPositions.end())
            child->setPosition(found->second.x, found->second.y - shrink);
    }
}
