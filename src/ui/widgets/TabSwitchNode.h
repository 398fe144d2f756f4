#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <map>

namespace engine {
class Widget;
}

/// Switches between the tabs of a layout: each has a button, and nodes that show only while it is selected.
class TabSwitchNode : public TNodeObject<TabSwitchNode> {
public:
    using Nodes = std::vector<engine::Node*>;
    /// Given the id of the tab that was selected.
    using Callback = std::function<void(int32_t)>;

    struct InitializeData {
        int32_t id = 0;
        engine::Widget* button = nullptr;
        Nodes tabNodes{};
        Nodes pageNodes{};
        Callback onEnable{};
        Callback onDisable{};
    };

    class TabNode : public TNodeObject<TabNode> {
    public:
        void setup(engine::Widget* button, const Nodes& tabNodes, const Nodes& pageNodes, Callback onEnable,
                   Callback onDisable, std::function<void()> onClick);
        void renew(bool selected);
        void executeEnableCallback(int32_t id);
        void executeDisableCallback(int32_t id);

    private:
        std::vector<ui::Element> _nodes;
        Callback _onEnable;
        Callback _onDisable;
    };

    void setup(const std::vector<InitializeData>& tabs, int32_t firstId);
    /// Unless forced, selecting the current tab does nothing.
    void switchTab(int32_t id, bool force = false);
    void renew(int32_t id, bool force) { switchTab(id, force); }
    int32_t getCurrentTabId() const { return _currentId; }

private:
    void _onClick(int32_t id);

    std::map<int32_t, engine::Ref<TabNode>> _tabs;
    int32_t _currentId = -1;
};
