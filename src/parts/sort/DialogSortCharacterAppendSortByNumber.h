/*
 * Names what this dialog looks up in its layout, the preference keys it stores under and the
 * numbers of its sort conditions. The paths start at pq_SortTab or pq_NarrowDownTab, the two
 * content pages that the base class switches between. Both the paths and the keys are matched as
 * text, so their odd spellings are part of the contract. The direction is not held here: it is
 * read from the base's order group whenever it is asked for.
 */
#pragma once

#include "parts/sort/DialogSortCharacterBase.h"

/// The sort dialog of the character list: it also orders by character number, numbers its conditions its own way,
/// has no awakening group and keeps its choice under keys of its own (but for the skill category, which it shares).
class DialogSortCharacterAppendSortByNumber
    : public TNodeObject<DialogSortCharacterAppendSortByNumber, DialogSortCharacterBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_DialogSortCharacter_2.csb";
    // Relative names, the same under each parent: a parent path below followed by "/Button"
    // reaches the part that is touched, as the two full order paths show.
    static constexpr const char* NODE_NAME_BUTTON_NARROW = "Button";
    static constexpr const char* NODE_NAME_BUTTON_SORT = "Button";
    static constexpr const char* NODE_NAME_TEXT_SORT = "Text";
// Joined to the literal after it at compile time, so "HPButton" becomes
// "pq_SortTab/ConditionsNode/pq_ScrollView/HPButton". The part before the last slash is the view
// whose own touch and bar the base's setupScrollView() turns off. The macro is undefined after its
// last use, so that it does not reach the files that include this header.
#define ORVN_SORT_PATH "pq_SortTab/ConditionsNode/pq_ScrollView/"
    // These thirteen paths stand in the order of Condition below, from 0 for the total power to 12
    // for GetButton. Keep the two in step when a condition is added.
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_TOTAL = ORVN_SORT_PATH "TotalPowerButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_RARITY = ORVN_SORT_PATH "RarelityButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_LEVEL = ORVN_SORT_PATH "LevelButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_POWER = ORVN_SORT_PATH "PowerButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_HP = ORVN_SORT_PATH "HPButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_HEART = ORVN_SORT_PATH "HeartButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_LUCK = ORVN_SORT_PATH "LuckButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_ATTRIBUTE = ORVN_SORT_PATH "AttributeButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_EQUIP = ORVN_SORT_PATH "EquipmentButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_SKILL = ORVN_SORT_PATH "SkillButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_ABILITY = ORVN_SORT_PATH "LeaderButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_ID = ORVN_SORT_PATH "CharaNoButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_SORT_GET = ORVN_SORT_PATH "GetButton";
#undef ORVN_SORT_PATH
    // The parent and the button in it are both named for each direction, the button's path being
    // the parent's plus "/Button".
    static constexpr const char* NODE_NAME_NODE_PARENT_ORDER_ASC = "pq_SortTab/DisplayOrderNode/AscendingOrderButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_ORDER_DESC = "pq_SortTab/DisplayOrderNode/DescendingOrderButton";
    static constexpr const char* NODE_NAME_BUTTON_ORDER_ASC = "pq_SortTab/DisplayOrderNode/AscendingOrderButton/Button";
    static constexpr const char* NODE_NAME_BUTTON_ORDER_DESC =
        "pq_SortTab/DisplayOrderNode/DescendingOrderButton/Button";
    static constexpr const char* NODE_NAME_NODE_ACTIVE_SKILL_DROP_DOWN_LIST_PARENT =
        "pq_NarrowDownTab/ScrollView/SkillNode";
    // What is called passive here sits under the layout's leader skill node. The base pairs them
    // likewise: its PassiveSkillDropDownListNode is kept under LIST_LEADER_SKILL.
    static constexpr const char* NODE_NAME_NODE_PASSIVE_SKILL_DROP_DOWN_LIST_PARENT =
        "pq_NarrowDownTab/ScrollView/LeaderSkillNode";
#define ORVN_NARROW_PATH "pq_NarrowDownTab/ScrollView/"
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_RARITY_1 = ORVN_NARROW_PATH "RarityNode/Rank1Button";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_RARITY_2 = ORVN_NARROW_PATH "RarityNode/Rank2Button";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_RARITY_3 = ORVN_NARROW_PATH "RarityNode/Rank3Button";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_RARITY_4 = ORVN_NARROW_PATH "RarityNode/Rank4Button";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_RARITY_5 = ORVN_NARROW_PATH "RarityNode/Rank5Button";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_RED =
        ORVN_NARROW_PATH "AttributeNode/FireButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_GREEN =
        ORVN_NARROW_PATH "AttributeNode/WindButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_YELLOW =
        ORVN_NARROW_PATH "AttributeNode/SoilButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ATTRIBUTE_BLUE =
        ORVN_NARROW_PATH "AttributeNode/WaterButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ROLE_LEADER =
        ORVN_NARROW_PATH "BusyoTypeNode/LeaderTypeButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ROLE_ACE = ORVN_NARROW_PATH "BusyoTypeNode/AceTypeButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_ROLE_TECHNIQUE =
        ORVN_NARROW_PATH "BusyoTypeNode/TechnicTypeButton";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_EFFECTIVE_EVENT_ADVENT =
        ORVN_NARROW_PATH "TokkouNode/DescentButton";
    // The last part repeats a name used under RarityNode, so only the whole path tells this button
    // from the one for the second rarity.
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_EFFECTIVE_EVENT_LIVE =
        ORVN_NARROW_PATH "TokkouNode/Rank2Button";
    static constexpr const char* NODE_NAME_NODE_PARENT_NARROW_EFFECTIVE_EVENT_BATTLE =
        ORVN_NARROW_PATH "TokkouNode/Rank3Button";
#undef ORVN_NARROW_PATH
    // Changing the text of a key leaves the value stored under the old one behind, and the group
    // then starts from its default.
    static constexpr const char* SAVE_KEY_NAME_NARROW_RARITY = "unit_list_layer_sort_saved_val_nallow_rare";
    static constexpr const char* SAVE_KEY_NAME_NARROW_ATTRIBUTE = "unit_list_layer_sort_saved_val_nallow_attr";
    static constexpr const char* SAVE_KEY_NAME_NARROW_ROLE = "unit_list_layer_sort_saved_val_nallow_role";
    static constexpr const char* SAVE_KEY_NAME_NARROW_EFFECTIVE_EVENT =
        "unit_list_layer_sort_saved_val_nallow_effective";
    static constexpr const char* SAVE_KEY_NAME_SORT_CONDITION = "unit_list_layer_sort_saved_val_cond";
    static constexpr const char* SAVE_KEY_NAME_SORT_ORDER = "unit_list_layer_sort_saved_val_order";
    // This key and the next start with "unit_sort_saved_val_", without the "list_layer" of the
    // keys above.
    static constexpr const char* SAVE_KEY_NAME_NARROW_SKILL_CATEGORY = "unit_sort_saved_val_nallow_skill";
    static constexpr const char* SAVE_KEY_NAME_NARROW_ABILITY_CATEGORY = "unit_sort_saved_val_nallow_leader_skill";

    /// Its own numbering of the conditions.
    enum Condition : int32_t {
        // Sort ids are saved as plain integers, so a stored 11 comes back as SORT_NUMBER.
        // Renumbering would turn choices already saved into other conditions; a new one belongs at
        // the end.
        SORT_TOTAL_POWER = 0,
        SORT_RARITY = 1,
        SORT_LEVEL = 2,
        SORT_POWER = 3,
        SORT_HP = 4,
        SORT_HEART = 5,
        SORT_LUCK = 6,
        SORT_ATTRIBUTE = 7,
        SORT_EQUIP = 8,
        SORT_SKILL = 9,
        SORT_ABILITY = 10,
        SORT_NUMBER = 11,
        SORT_GET = 12,
    };

    // Hides the base's setup() with its three arguments, which can be reached from this class only
    // by its qualified name.
    void setup(Callback func);
    bool getIsOrderDesc() const
    {
        // Only id 1 counts as descending; 0 and anything else read as ascending.
        return getSortId(SORT_GROUP_ORDER) == ORDER_DESCENDING;
    }
};
