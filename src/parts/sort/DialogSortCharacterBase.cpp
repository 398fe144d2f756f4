/*
 * Builds the character sort dialog on top of the general one and carries its state between the
 * buttons, the skill lists and the preferences. The groups and lists hold the choice being edited,
 * save() writes it out and load() puts the stored one back. Every closing runs load(), so an edit
 * outlives the dialog only if save() ran first. The key maps and the list map decide what takes
 * part: they are not filled by setup() and have to be ready before load() or save() is of use.
 */
#include "parts/sort/DialogSortCharacterBase.h"

#include "base/platform/UserPreferences.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "ui/Ui.h"
#include "ui/widgets/TabSwitchNode.h"
#include "ui/widgets/dropdown/SkillDropDownListNode.h"

#include <algorithm>

using namespace engine;

void DialogSortCharacterBase::setup(const std::string& csbFile, Callback decideFunc, Callback resetFunc)
{
    // Comes first, because the steps after it look up their nodes in the content that this
    // creates.
    DialogSortBase::setup(csbFile, ScrollFrameParts::FRAME_XL, FRAME_NODE_NAME);
    setupAllButton(std::move(decideFunc), std::move(resetFunc));
    setupTab();
    setupScrollView();
    // Whatever was changed and not decided is dropped on every closing.
    setClosingCallback([this] { load(); });
}

void DialogSortCharacterBase::setupAllButton(Callback decideFunc, Callback resetFunc)
{
    setupCommonButton(NODE_NAME_BUTTON_RESET, [this, resetFunc = std::move(resetFunc)] {
        SoundUtils::playSe(SE_SYS_OK);
        // Resets before the callback, so resetFunc already finds the defaults. Nothing is stored
        // and the dialog stays open: closing it without a save still brings the stored choice
        // back.
        reset();
        if (resetFunc)
            resetFunc();
    });
    setupCommonButton(NODE_NAME_BUTTON_DECIDE, [this, decideFunc = std::move(decideFunc)] {
        SoundUtils::playSe(SE_SYS_OK);
        // Has to run before the closing, which reloads from the preferences. This button does not
        // call save() itself, so decideFunc is the place for it.
        if (decideFunc)
            decideFunc();
        closeScrollDialog();
    });
}

void DialogSortCharacterBase::setupTab()
{
    _tabSwitch = add<TabSwitchNode>();
    std::vector<TabSwitchNode::InitializeData> tabs(2);
    tabs[0].id = TAB_NARROW;
    tabs[0].button = _content.find<Widget>(NODE_NAME_BUTTON_NARROW_TAB);
    tabs[0].pageNodes = {_content[NODE_NAME_NODE_NARROW_CONTENT]};
    tabs[0].tabNodes = {_content[NODE_NAME_NODE_NARROW_TAB_LIT]};
    tabs[1].id = TAB_SORT;
    tabs[1].button = _content.find<Widget>(NODE_NAME_BUTTON_SORT_TAB);
    tabs[1].pageNodes = {_content[NODE_NAME_NODE_SORT_CONTENT]};
    tabs[1].tabNodes = {_content[NODE_NAME_NODE_SORT_TAB_LIT]};
    _tabSwitch->setup(tabs, TAB_SORT);
}

void DialogSortCharacterBase::setupScrollView()
{
    _narrowScrollView = _content.find<ScrollView>(NODE_NAME_SCROLL_VIEW_NARROW_BUTTON);
    if (_narrowScrollView)
        NodeUtils::setupCommonDesignScrollViewBar(_narrowScrollView);
    // The conditions stand still: the view serves as a plain container, with neither a bar nor
    // touch of its own.
    if (auto* conditions = _content.find<ScrollView>(NODE_NAME_SCROLL_VIEW_SORT_BUTTON)) {
        conditions->setBarEnabled(false);
        conditions->setTouchEnabled(false);
    }
}

void DialogSortCharacterBase::setupDropDownLists(const std::string& skillParentPath,
                                                 const std::string& leaderSkillParentPath)
{
    Node* skillParent = _content.optional(skillParentPath);
    if (!skillParent)
        return;
    auto* skills = ActiveSkillDropDownListNode::create();
    skillParent->addChild(skills);
    // The list reports opening as true and the call wants "enabled", hence the negation.
    skills->setup([this](bool opens) { setTouchEnableForDropDownList(!opens, LIST_SKILL); });
    addSkillDropDownList(LIST_SKILL, skills);

    Node* leaderParent = _content.optional(leaderSkillParentPath);
    if (!leaderParent)
        return;
    auto* leaderSkills = PassiveSkillDropDownListNode::create();
    leaderParent->addChild(leaderSkills);
    leaderSkills->setup([this](bool opens) { setTouchEnableForDropDownList(!opens, LIST_LEADER_SKILL); });
    addSkillDropDownList(LIST_LEADER_SKILL, leaderSkills);
}

void DialogSortCharacterBase::addSkillDropDownList(int32_t index, SkillDropDownListNode* list)
{
    // Null is dropped here because the loops over the map use its entries unchecked. A second list
    // under the same index takes the place of the first in the map but does not remove that node
    // from its parent.
    if (list)
        _dropDownLists[index] = list;
}

SkillDropDownListNode* DialogSortCharacterBase::getDropDownList(int32_t index) const
{
    const auto found = _dropDownLists.find(index);
    return found == _dropDownLists.end() ? nullptr : found->second;
}

int32_t DialogSortCharacterBase::getSkillSelectId(int32_t index) const
{
    const SkillDropDownListNode* list = getDropDownList(index);
    // A missing list answers like one that narrows nothing, so callers need no check.
    return list ? list->getCurrentElementId() : SkillDropDownListNode::ANY_SKILL;
}

// Opening LIST_SKILL gives (false, 0): the narrow buttons and list 1 stop taking touches, while
// list 0 stays touchable so that it can be closed again.
void DialogSortCharacterBase::setTouchEnableForDropDownList(bool enabled, int32_t index)
{
    setNarrowButtonTouchEnable(enabled);
    for (auto& [listIndex, list] : _dropDownLists) {
        if (listIndex != index)
            list->setButtonTouchEnable(enabled);
    }
}

void DialogSortCharacterBase::reset()
{
    DialogSortBase::reset();
    for (auto& [index, list] : _dropDownLists)
        list->reset();
}

// Without a store the current choice stays as it is. A key that was never written yields the
// group's default, or ANY_SKILL for a list.
void DialogSortCharacterBase::load()
{
    UserPreferences* store = UserPreferences::getInstance();
    if (!store)
        return;
    for (const auto& [group, key] : _narrowSaveKeys) {
        if (key.empty())
            continue;
        const auto fallback = static_cast<int32_t>(getDefaultNarrowFlag(group));
        // The flags are unsigned bits kept in a signed integer. The casts here and in save() undo
        // each other, so even the top bit survives, though it is stored as a negative number.
        renewNarrowButtonGroup(group, static_cast<uint32_t>(store->getIntegerForKey(key, fallback)));
    }
    for (const auto& [group, key] : _sortSaveKeys)
        renewSortButtonGroup(group, store->getIntegerForKey(key, getDefaultSortId(group)));
    for (const auto& [index, key] : _listSaveKeys) {
        SkillDropDownListNode* list = getDropDownList(index);
        if (!list)
            continue;
        list->setCurrentElementId(store->getIntegerForKey(key, SkillDropDownListNode::ANY_SKILL));
        list->renew();
    }
}

void DialogSortCharacterBase::save() const
{
    UserPreferences* store = UserPreferences::getInstance();
    if (!store)
        return;
    for (const auto& [group, key] : _narrowSaveKeys)
        store->setIntegerForKey(key, static_cast<int32_t>(getNarrowFlag(group)));
    for (const auto& [group, key] : _sortSaveKeys)
        store->setIntegerForKey(key, getSortId(group));
    for (const auto& [index, key] : _listSaveKeys) {
        // Asks for the list first: getSkillSelectId() would return ANY_SKILL for a missing one and
        // overwrite the value stored for it.
        if (getDropDownList(index))
            store->setIntegerForKey(key, getSkillSelectId(index));
    }
}

// Brings the view back to a known start, whatever the last visit left: narrow page at the top,
// lists closed, sort tab in front. The choice itself is not touched.
void DialogSortCharacterBase::openScrollDialog()
{
    if (_narrowScrollView)
        _narrowScrollView->scrollToTop(0, false);
    for (auto& [index, list] : _dropDownLists) {
        if (list->isOpen())
            list->close();
    }
    if (_tabSwitch && _tabSwitch->getCurrentTabId() != TAB_SORT)
        _tabSwitch->switchTab(TAB_SORT);
    setNarrowButtonTouchEnable(true);
    DialogSortBase::openScrollDialog();
}

bool DialogSortCharacterBase::isNarrowed() const
{
    // One list set to a certain skill is enough, even with all the flags at their defaults. With
    // no lists this is false and the base decides alone.
    const bool listNarrows = std::ranges::any_of(_dropDownLists, [](const auto& entry) {
        return entry.second->getCurrentElementId() != SkillDropDownListNode::ANY_SKILL;
    });
    return listNarrows || DialogSortBase::isNarrowed();
}
