/*
 * Keeps the nodes of one tab shown and those of the others hidden. setup builds a TabNode for each
 * entry, keyed by id, and a click on its button leads through _onClick to switchTab, which hides
 * the other tabs, then shows the chosen one, running their callbacks along the way.
 */
#include "ui/widgets/TabSwitchNode.h"

#include "ui/Ui.h"

using namespace engine;

void TabSwitchNode::TabNode::setup(Widget* button, const Nodes& tabNodes, const Nodes& pageNodes, Callback onEnable,
                                   Callback onDisable, std::function<void()> onClick)
{
    _nodes.assign(tabNodes.begin(), tabNodes.end());
    _nodes.insert(_nodes.end(), pageNodes.begin(), pageNodes.end());
    _onEnable = std::move(onEnable);
    _onDisable = std::move(onDisable);
    if (button)
        button->setOnClick(std::move(onClick));
}

void TabSwitchNode::TabNode::renew(bool selected)
{
    for (const ui::Element& node : _nodes)
        node.setVisible(selected);
}

void TabSwitchNode::TabNode::executeEnableCallback(int32_t id)
{
    if (_onEnable)
        _onEnable(id);
}

void TabSwitchNode::TabNode::executeDisableCallback(int32_t id)
{
    if (_onDisable)
        _onDisable(id);
}

void TabSwitchNode::setup(const std::vector<InitializeData>& tabs, int32_t firstId)
{
    for (const InitializeData& data : tabs) {
        auto* tab = add<TabNode>();
        tab->setup(data.button, data.tabNodes, data.pageNodes, data.onEnable, data.onDisable,
                   guarded(this, [this, id = data.id] { _onClick(id); }));
        _tabs[data.id] = tab;
    }
    // Forced, so the nodes get their first state even if firstId equals _currentId.
    switchTab(firstId, true);
}

void TabSwitchNode::_onClick(int32_t id)
{
    // Compared before switchTab, which overwrites _currentId.
    if (id != _currentId)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
    switchTab(id);
}

void TabSwitchNode::switchTab(int32_t id, bool force)
{
    // _currentId changes before any callback runs, so callbacks already see the new tab. An id
    // without a tab hides them all.
    if (std::exchange(_currentId, id) == id && !force)
        return;
    // The selected tab comes last, so that what it shares with another ends up shown.
    for (const auto& [tabId, tab] : _tabs) {
        if (tabId != id) {
            tab->renew(false);
            // Runs for each tab that is not chosen, not just the one being left, and passes the
            // new id.
            tab->executeDisableCallback(id);
        }
    }
    if (const auto selected = _tabs.find(id); selected != _tabs.end()) {
        selected->second->renew(true);
        selected->second->executeEnableCallback(id);
    }
}
