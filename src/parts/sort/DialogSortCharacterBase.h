#pragma once

#include "parts/sort/DialogSortBase.h"

#include <functional>
#include <map>

class SkillDropDownListNode;
class TabSwitchNode;

namespace engine {
class ScrollView;
}

/// The sort dialogs of characters: a page that narrows and a page that orders, the two skill lists on the first, the
/// reset and decide buttons, and every group and list kept under a preference key. Closing without deciding brings
/// back what was last decided.
class DialogSortCharacterBase : public TNodeObject<DialogSortCharacterBase, DialogSortBase> {
public:
    static constexpr const char* NODE_NAME_BUTTON_RESET = "ResetButton/BgButton";
    static constexpr const char* NODE_NAME_BUTTON_DECIDE = "DecideButton/BgButton";
    static constexpr const char* NODE_NAME_NODE_NARROW_CONTENT = "pq_NarrowDownTab";
    static constexpr const char* NODE_NAME_NODE_SORT_CONTENT = "pq_SortTab";
    static constexpr const char* NODE_NAME_BUTTON_NARROW_TAB = "NarrowDownButton";
    static constexpr const char* NODE_NAME_BUTTON_SORT_TAB = "SortButton";
    static constexpr const char* NODE_NAME_SCROLL_VIEW_NARROW_BUTTON = "pq_NarrowDownTab/ScrollView";
    static constexpr const char* NODE_NAME_SCROLL_VIEW_SORT_BUTTON = "pq_SortTab/ConditionsNode/pq_ScrollView";
    static constexpr const char* FRAME_NODE_NAME = "pq_ScrollFrame_XL";
    /// What marks the selected tab; it lets touches through.
    static constexpr const char* NODE_NAME_NODE_SORT_TAB_LIT = "SortTabLit";
    static constexpr const char* NODE_NAME_NODE_NARROW_TAB_LIT = "NarrowTabLit";

    enum Tab : int32_t { TAB_NARROW = 0, TAB_SORT = 1 };
    enum List : int32_t { LIST_SKILL = 0, LIST_LEADER_SKILL = 1 };
    enum SortGroup : int32_t { SORT_GROUP_CONDITION = 0, SORT_GROUP_ORDER = 1 };
    enum Order : int32_t { ORDER_ASCENDING = 0, ORDER_DESCENDING = 1 };
    enum NarrowGroup : int32_t {
        NARROW_RARITY = 0,
        NARROW_ATTRIBUTE = 1,
        NARROW_ROLE = 2,
        NARROW_EFFECTIVE_EVENT = 3,
        NARROW_AWAKE = 4,
    };

    using Callback = std::function<void()>;

    void setup(const std::string& csbFile, Callback decideFunc, Callback resetFunc);
    void addSkillDropDownList(int32_t index, SkillDropDownListNode* list);
    int32_t getSkillSelectId(int32_t index) const;
    void setTouchEnableForDropDownList(bool enabled, int32_t index);
    void reset();
    void load();
    void save() const;

    void openScrollDialog() override;
    bool isNarrowed() const override;
    void renew() override {}

    SkillDropDownListNode* getDropDownList(int32_t index) const;

protected:
    void setupAllButton(Callback decideFunc, Callback resetFunc);
    void setupTab();
    void setupScrollView();
    /// The two skill lists, under their parents; without the first parent neither is made.
    void setupDropDownLists(const std::string& skillParentPath, const std::string& leaderSkillParentPath);

    std::map<int32_t, std::string> _narrowSaveKeys;
    std::map<int32_t, std::string> _sortSaveKeys;
    std::map<int32_t, std::string> _listSaveKeys;
    engine::ScrollView* _narrowScrollView = nullptr;           // in the content layout
    TabSwitchNode* _tabSwitch = nullptr;                       // a child
    std::map<int32_t, SkillDropDownListNode*> _dropDownLists;  // children of the content layout
};
