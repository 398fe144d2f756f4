/*
 * Turns presses on toggle buttons into flag words and chosen ids. A derived dialog calls setup to
 * load the layout, collects buttons into an InitializeData and hands that over as a group; from
 * then on a touch goes to press, which passes through setButtonEnable to store the new state and
 * recolour the nodes. The lists read the state back through the dialog's getters. A group id that
 * was never added changes nothing and reads as 0 or as an empty text.
 */
#include "parts/sort/DialogSortBase.h"

#include "base/text/SystemMessage.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "ui/Ui.h"

#include <algorithm>
#include <bit>

using namespace engine;

void DialogSortBase::ColorChangeableNode::setEnableColor(bool enabled)
{
    if (_node)
        _node->setColor(enabled ? ENABLE_COLOR : DISABLE_COLOR);
}

// Narrowing groups

void DialogSortBase::NarrowButtonGroup::setup(const InitializeData& data)
{
    uint32_t all = 0;
    for (const InitializeData::Entry& entry : data.entries) {
        _entries[entry.bit] = {ColorChangeableNode(entry.node), entry.button};
        all |= entry.bit;
        if (!entry.button)
            continue;
        // The handler keeps a pointer to this group, so the group must stay at its address for as
        // long as the button can be touched.
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
            entry.button, entry.button->getParent(), nullptr, [this, bit = entry.bit](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended)
                    press(bit);
                return true;
            });
    }
    _minimumCount = data.minimumCount;
    // Without a given default all bits of the entries are on, those without a button included:
    // bits 1, 2 and 4 give 7.
    _defaultFlags = data.hasDefault ? data.defaultFlags : all;
    setButtonEnable(_defaultFlags);
}

// Flips one bit and drops the press when fewer entries than the minimum would be left on; the
// sound plays either way. With a minimum of 1 and flags 4, a press on 4 gives 0, no entry counts
// and the flags stay 4. From 5 the same press gives 1 and is taken.
void DialogSortBase::NarrowButtonGroup::press(uint32_t bit)
{
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    const uint32_t flags = _currentFlags ^ bit;
    const auto selected =
        std::ranges::count_if(_entries, [flags](const auto& entry) { return (entry.first & flags) != 0; });
    if (selected >= _minimumCount)
        setButtonEnable(flags);
}

// Takes the flags as they come: the minimum is checked in press alone, so renew and reset may set
// fewer.
void DialogSortBase::NarrowButtonGroup::setButtonEnable(uint32_t flags)
{
    _currentFlags = flags;
    for (auto& [bit, entry] : _entries)
        entry.color.setEnableColor((bit & flags) != 0);
}

void DialogSortBase::NarrowButtonGroup::setButtonTouchEnable(bool enabled)
{
    for (auto& [bit, entry] : _entries) {
        if (entry.button)
            entry.button->setTouchEnabled(enabled);
    }
}

// Clears the bit from the default as well as from the current flags, so that losing a button does
// not count as narrowing: 7 and 7 become 3 and 3 when 4 is erased.
void DialogSortBase::NarrowButtonGroup::erase(uint32_t bit)
{
    const auto found = _entries.find(bit);
    if (found == _entries.end())
        return;
    // The touch handler stays on the button and could switch the bit back on, so touch goes off
    // here. Once the entry has left the map, setButtonTouchEnable no longer reaches the button.
    if (found->second.button)
        found->second.button->setTouchEnabled(false);
    _defaultFlags &= ~bit;
    // Runs while the entry is still in the map, so that its node is drawn dim too.
    setButtonEnable(_currentFlags & ~bit);
    _entries.erase(found);
}

// Sorting groups

void DialogSortBase::SortButtonGroup::setup(const InitializeData& data, int32_t defaultId)
{
    for (const InitializeData::Entry& entry : data.entries) {
        // An id added twice keeps its first place in the order and takes the later record.
        const auto same = std::ranges::find(_entries, entry.id, &std::pair<int32_t, Entry>::first);
        Entry record{ColorChangeableNode(entry.node), entry.button, entry.text};
        if (same != _entries.end())
            same->second = record;
        else
            _entries.emplace_back(entry.id, record);
        if (!entry.button)
            continue;
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
            entry.button, entry.button->getParent(), nullptr, [this, id = entry.id](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended)
                    press(id);
                return true;
            });
    }
    _defaultId = defaultId;
    // A default that has no entry lights nothing and leaves a new group at -1.
    setButtonEnable(defaultId);
}

void DialogSortBase::SortButtonGroup::press(int32_t id)
{
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    setButtonEnable(id);
}

void DialogSortBase::SortButtonGroup::setButtonEnable(int32_t id)
{
    if (std::ranges::find(_entries, id, &std::pair<int32_t, Entry>::first) == _entries.end())
        return;
    _currentId = id;
    for (auto& [entryId, entry] : _entries)
        entry.color.setEnableColor(entryId == id);
}

// When the chosen id goes, the choice moves to the first id left in the order of adding, or to -1
// when none is left: with ids 5, 2, 9 and 5 chosen, erasing 5 leaves 2 chosen.
void DialogSortBase::SortButtonGroup::erase(int32_t id)
{
    const auto found = std::ranges::find(_entries, id, &std::pair<int32_t, Entry>::first);
    if (found == _entries.end())
        return;
    _entries.erase(found);
    if (_currentId == id)
        _currentId = _entries.empty() ? -1 : _entries.front().first;
}

std::string DialogSortBase::SortButtonGroup::getCurrentButtonText() const
{
    const auto found = std::ranges::find(_entries, _currentId, &std::pair<int32_t, Entry>::first);
    return found == _entries.end() ? std::string() : found->second.text;
}

// The dialog

void DialogSortBase::setup(const std::string& csbFile, ScrollFrameParts::eFRAME_SIZE size,
                           const std::string& frameNodeName)
{
    LayoutCache::loadData(csbFile, LAYOUT_PRIORITY);
    _content = LayoutCache::createNodeAndTimeline(csbFile);
    setupScrollWindow(size, frameNodeName, NODE_NAME_NODE_FADE, TITLE, true, true, NODE_NAME_NODE_TAP_SWALLOW_NODE);
}

void DialogSortBase::addNarrowButtonGroupInitializeData(NarrowButtonGroup::InitializeData* data, uint32_t bit,
                                                        const std::string& buttonPath, const std::string& nodePath)
{
    // _content is filled by setup, so a call ahead of it adds nothing. An empty path stands for no
    // button or no node; the bit still joins the group.
    if (!data || !_content)
        return;
    auto* button = buttonPath.empty() ? nullptr : NodeUtils::findChild<Widget>(_content, buttonPath);
    Node* node = nodePath.empty() ? nullptr : NodeUtils::findChild(_content, nodePath);
    data->add(bit, button, node);
}

void DialogSortBase::addSortButtonGroupInitializeData(SortButtonGroup::InitializeData* data, int32_t id,
                                                      const std::string& buttonPath, const std::string& textPath,
                                                      const std::string& nodePath)
{
    if (!data || !_content)
        return;
    auto* button = buttonPath.empty() ? nullptr : NodeUtils::findChild<Widget>(_content, buttonPath);
    Node* node = nodePath.empty() ? nullptr : NodeUtils::findChild(_content, nodePath);
    // The text is read from the layout at this moment, so a later change of the label does not
    // reach getSortButtonText.
    auto* text = textPath.empty() ? nullptr : NodeUtils::findChild<Text>(_content, textPath);
    data->add(id, button, node, text ? text->getString() : std::string());
}

void DialogSortBase::addNarrowButtonGroup(int32_t groupId, const NarrowButtonGroup::InitializeData& data)
{
    // operator[] makes the group inside the map and setup then runs on it there. unordered_map
    // keeps its elements at their address on a rehash, which the pointers held by the touch
    // handlers need.
    _narrowGroups[groupId].setup(data);
}

void DialogSortBase::addSortButtonGroup(int32_t groupId, const SortButtonGroup::InitializeData& data, int32_t defaultId)
{
    _sortGroups[groupId].setup(data, defaultId);
}

DialogSortBase::NarrowButtonGroup* DialogSortBase::findNarrowGroup(int32_t groupId)
{
    const auto found = _narrowGroups.find(groupId);
    return found == _narrowGroups.end() ? nullptr : &found->second;
}

DialogSortBase::SortButtonGroup* DialogSortBase::findSortGroup(int32_t groupId)
{
    const auto found = _sortGroups.find(groupId);
    return found == _sortGroups.end() ? nullptr : &found->second;
}

// A group never added reads as 0, the same as a group with nothing on.
uint32_t DialogSortBase::getNarrowFlag(int32_t groupId) const
{
    const auto found = _narrowGroups.find(groupId);
    return found == _narrowGroups.end() ? 0 : found->second.getCurrentFlags();
}

uint32_t DialogSortBase::getDefaultNarrowFlag(int32_t groupId) const
{
    const auto found = _narrowGroups.find(groupId);
    return found == _narrowGroups.end() ? 0 : found->second.getDefaultFlags();
}

void DialogSortBase::renewNarrowButtonGroup(int32_t groupId, uint32_t flags)
{
    if (NarrowButtonGroup* group = findNarrowGroup(groupId))
        group->renew(flags);
}

void DialogSortBase::eraseNarrowButton(int32_t groupId, uint32_t bit)
{
    if (NarrowButtonGroup* group = findNarrowGroup(groupId))
        group->erase(bit);
}

// Moves what reset returns to and what isNarrowed compares with, not the present flags: with 7 on,
// a new default of 3 makes the group count as narrowed.
void DialogSortBase::setNarrowButtonGroupDefaultValue(int32_t groupId, uint32_t flags)
{
    if (NarrowButtonGroup* group = findNarrowGroup(groupId))
        group->setDefaultValue(flags);
}

// Gives 0 for a group never added, but -1 for one that has nothing chosen.
int32_t DialogSortBase::getSortId(int32_t groupId) const
{
    const auto found = _sortGroups.find(groupId);
    return found == _sortGroups.end() ? 0 : found->second.getCurrentId();
}

int32_t DialogSortBase::getDefaultSortId(int32_t groupId) const
{
    const auto found = _sortGroups.find(groupId);
    return found == _sortGroups.end() ? 0 : found->second.getDefaultId();
}

void DialogSortBase::renewSortButtonGroup(int32_t groupId, int32_t id)
{
    if (SortButtonGroup* group = findSortGroup(groupId))
        group->renew(id);
}

void DialogSortBase::eraseSortButton(int32_t groupId, int32_t id)
{
    if (SortButtonGroup* group = findSortGroup(groupId))
        group->erase(id);
}

void DialogSortBase::setSortButtonGroupDefaultValue(int32_t groupId, int32_t id)
{
    if (SortButtonGroup* group = findSortGroup(groupId))
        group->setDefaultValue(id);
}

void DialogSortBase::reset()
{
    for (auto& [id, group] : _narrowGroups)
        group.reset();
    for (auto& [id, group] : _sortGroups)
        group.reset();
}

// Looks at the narrowing groups alone; another sort id or order does not count.
bool DialogSortBase::isNarrowed() const
{
    return std::ranges::any_of(_narrowGroups, [](const auto& entry) { return entry.second.isNarrowed(); });
}

void DialogSortBase::setNarrowButtonTouchEnable(bool enabled)
{
    for (auto& [id, group] : _narrowGroups)
        group.setButtonTouchEnable(enabled);
}

std::string DialogSortBase::getNarrowButtonText() const
{
    return messageText(MESSAGE_NARROWED);
}

// A group never added gives an empty text without the suffix, while a chosen button that has no
// text gives the suffix alone.
std::string DialogSortBase::getSortButtonText(int32_t groupId) const
{
    const auto found = _sortGroups.find(groupId);
    if (found == _sortGroups.end())
        return {};
    return found->second.getCurrentButtonText() + messageText(MESSAGE_SORT_SUFFIX);
}
