/*
 * Builds a character sort dialog that can also sort by number and starts with that, in ascending
 * order. setup takes the same steps as DialogSortCharacter: narrowing groups from a table, closed
 * event buttons out, sorting groups, drop-down lists, save keys, then the load. It has no awake
 * group and takes no flags from its caller. After setup the state lives in the groups of
 * DialogSortBase and is read through that class.
 */
#include "parts/sort/DialogSortCharacterAppendSortByNumber.h"

#include "parts/sort/DialogSortCharacter.h"

namespace {

using Dialog = DialogSortCharacterAppendSortByNumber;

struct NarrowButton {
    int32_t group;
    uint32_t bit;
    const char* node;
};

// The paths are used as they stand, with no prefix put in front as in DialogSortCharacter, so each
// must lead from the content's root to the node that gets coloured.
constexpr NarrowButton NARROW_BUTTONS[] = {
    {Dialog::NARROW_RARITY, 1, Dialog::NODE_NAME_NODE_PARENT_NARROW_RARITY_1},
    {Dialog::NARROW_RARITY, 2, Dialog::NODE_NAME_NODE_PARENT_NARROW_RARITY_2},
    {Dialog::NARROW_RARITY, 4, Dialog::NODE_NAME_NODE_PARENT_NARROW_RARITY_3},
    {Dialog::NARROW_RARITY, 8, Dialog::NODE_NAME_NODE_PARENT_NARROW_RARITY_4},
    {Dialog::NARROW_RARITY, 16, Dialog::NODE_NAME_NODE_PARENT_NARROW_RARITY_5},
    // The character list numbers the attributes its own way.
    {Dialog::NARROW_ATTRIBUTE, 1, Dialog::NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_RED},
    {Dialog::NARROW_ATTRIBUTE, 2, Dialog::NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_GREEN},
    {Dialog::NARROW_ATTRIBUTE, 4, Dialog::NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_YELLOW},
    {Dialog::NARROW_ATTRIBUTE, 8, Dialog::NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_BLUE},
    {Dialog::NARROW_ROLE, 1, Dialog::NODE_NAME_NODE_PARENT_NARROW_ROLE_LEADER},
    {Dialog::NARROW_ROLE, 2, Dialog::NODE_NAME_NODE_PARENT_NARROW_ROLE_ACE},
    {Dialog::NARROW_ROLE, 4, Dialog::NODE_NAME_NODE_PARENT_NARROW_ROLE_TECHNIQUE},
    {Dialog::NARROW_EFFECTIVE_EVENT, 1, Dialog::NODE_NAME_NODE_PARENT_NARROW_EFFECTIVE_EVENT_ADVENT},
    {Dialog::NARROW_EFFECTIVE_EVENT, 2, Dialog::NODE_NAME_NODE_PARENT_NARROW_EFFECTIVE_EVENT_LIVE},
    {Dialog::NARROW_EFFECTIVE_EVENT, 4, Dialog::NODE_NAME_NODE_PARENT_NARROW_EFFECTIVE_EVENT_BATTLE},
};

struct SortButton {
    int32_t id;
    const char* node;
};

// SORT_NUMBER needs its row, because it is the default: an id without an entry would leave the
// group with nothing chosen. The order of the rows is also the order in which an erased choice is
// replaced.
constexpr SortButton SORT_BUTTONS[] = {
    {Dialog::SORT_TOTAL_POWER, Dialog::NODE_NAME_NODE_PARENT_SORT_TOTAL},
    {Dialog::SORT_RARITY, Dialog::NODE_NAME_NODE_PARENT_SORT_RARITY},
    {Dialog::SORT_LEVEL, Dialog::NODE_NAME_NODE_PARENT_SORT_LEVEL},
    {Dialog::SORT_POWER, Dialog::NODE_NAME_NODE_PARENT_SORT_POWER},
    {Dialog::SORT_HP, Dialog::NODE_NAME_NODE_PARENT_SORT_HP},
    {Dialog::SORT_HEART, Dialog::NODE_NAME_NODE_PARENT_SORT_HEART},
    {Dialog::SORT_LUCK, Dialog::NODE_NAME_NODE_PARENT_SORT_LUCK},
    {Dialog::SORT_ATTRIBUTE, Dialog::NODE_NAME_NODE_PARENT_SORT_ATTRIBUTE},
    {Dialog::SORT_EQUIP, Dialog::NODE_NAME_NODE_PARENT_SORT_EQUIP},
    {Dialog::SORT_SKILL, Dialog::NODE_NAME_NODE_PARENT_SORT_SKILL},
    {Dialog::SORT_ABILITY, Dialog::NODE_NAME_NODE_PARENT_SORT_ABILITY},
    {Dialog::SORT_NUMBER, Dialog::NODE_NAME_NODE_PARENT_SORT_ID},
    {Dialog::SORT_GET, Dialog::NODE_NAME_NODE_PARENT_SORT_GET},
};

}  // namespace

void DialogSortCharacterAppendSortByNumber::setup(Callback func)
{
    DialogSortCharacterBase::setup(CSB_FILE_NAME,
                                   [this, func = std::move(func)] {
                                       // save() runs before func, and an empty func is skipped.
                                       save();
                                       if (func)
                                           func();
                                   },
                                   {});

    // The rows are gathered by group first, since a group takes its default from the whole of the
    // data it is given. Added row by row, the role group would end with a default of 4 and not 7.
    std::map<int32_t, NarrowButtonGroup::InitializeData> narrow;
    for (const NarrowButton& button : NARROW_BUTTONS) {
        const std::string path = button.node;
        addNarrowButtonGroupInitializeData(&narrow[button.group], button.bit, path + "/" + NODE_NAME_BUTTON_NARROW,
                                           path);
    }
    for (auto& [group, data] : narrow) {
        const bool effective = group == NARROW_EFFECTIVE_EVENT;
        // The event group may have nothing on and starts so, with defaultFlags left at 0. The
        // others need at least one button on and start with all of them.
        data.minimumCount = effective ? 0 : 1;
        data.hasDefault = effective;
        addNarrowButtonGroup(group, data);
    }
    // All flags are passed, so the opened contents alone decide which event buttons go. While
    // events are not opened, bits 1 and 2 are erased; bit 4 depends on ranked battles. The call
    // needs the group that the loop above has added.
    eraseClosedEffectiveEventButtons(*this, static_cast<uint32_t>(EffectiveIconEnable_All));

    SortButtonGroup::InitializeData conditions;
    for (const SortButton& button : SORT_BUTTONS) {
        const std::string path = button.node;
        addSortButtonGroupInitializeData(&conditions, button.id, path + "/" + NODE_NAME_BUTTON_SORT,
                                         path + "/" + NODE_NAME_TEXT_SORT, path);
    }
    addSortButtonGroup(SORT_GROUP_CONDITION, conditions, SORT_NUMBER);
    SortButtonGroup::InitializeData order;
    // The order buttons have whole paths of their own for button and node, so nothing is joined
    // here. As they have no text, getSortButtonText for this group gives the suffix alone.
    addSortButtonGroupInitializeData(&order, ORDER_ASCENDING, NODE_NAME_BUTTON_ORDER_ASC, {},
                                     NODE_NAME_NODE_PARENT_ORDER_ASC);
    addSortButtonGroupInitializeData(&order, ORDER_DESCENDING, NODE_NAME_BUTTON_ORDER_DESC, {},
                                     NODE_NAME_NODE_PARENT_ORDER_DESC);
    addSortButtonGroup(SORT_GROUP_ORDER, order, ORDER_ASCENDING);

    setupDropDownLists(NODE_NAME_NODE_ACTIVE_SKILL_DROP_DOWN_LIST_PARENT,
                       NODE_NAME_NODE_PASSIVE_SKILL_DROP_DOWN_LIST_PARENT);

    // These maps tie group ids to save keys, so a group added to this dialog needs an entry here
    // as well.
    _narrowSaveKeys = {{NARROW_RARITY, SAVE_KEY_NAME_NARROW_RARITY},
                       {NARROW_ATTRIBUTE, SAVE_KEY_NAME_NARROW_ATTRIBUTE},
                       {NARROW_ROLE, SAVE_KEY_NAME_NARROW_ROLE},
                       {NARROW_EFFECTIVE_EVENT, SAVE_KEY_NAME_NARROW_EFFECTIVE_EVENT}};
    _sortSaveKeys = {{SORT_GROUP_CONDITION, SAVE_KEY_NAME_SORT_CONDITION},
                     {SORT_GROUP_ORDER, SAVE_KEY_NAME_SORT_ORDER}};
    _listSaveKeys = {{LIST_SKILL, SAVE_KEY_NAME_NARROW_SKILL_CATEGORY},
                     {LIST_LEADER_SKILL, SAVE_KEY_NAME_NARROW_ABILITY_CATEGORY}};
    // Follows the groups, the lists and the key maps, because a value renewed on a missing group
    // is dropped.
    load();
}
