/*
 * Keeps a flat list of nodes that have actions and steps them by index. Each node stores its own
 * slot in the list, so it is removed without a search, and the gap it leaves is closed at the next
 * step.
 */
#include "engine/actions/ActionRunner.h"

#include "engine/scene/Node.h"

namespace engine {

std::vector<Ref<Node>> ActionRunner::pauseAll(const std::function<bool(Node*)>& filter)
{
    std::vector<Ref<Node>> paused;
    for (Node* node : _nodes) {
        // Nodes already paused are left out, so that resuming the returned ones does not wake
        // them.
        if (node && node->isActive() && !node->_actionsPaused && (!filter || filter(node))) {
            node->pauseActions();
            paused.push_back(node);
        }
    }
    return paused;
}

void ActionRunner::resume(const std::vector<Ref<Node>>& nodes)
{
    for (Node* node : nodes)
        node->resumeActions();
}

void ActionRunner::step(float dt)
{
    std::erase(_nodes, nullptr);
    // Closing the gaps has moved nodes down, and _remove relies on the stored slot.
    for (size_t slot = 0; slot < _nodes.size(); ++slot)
        _nodes[slot]->_runnerSlot = static_cast<int32_t>(slot);

    // Nodes that join during this step wait for the next.
    for (size_t slot = 0, count = _nodes.size(); slot < count; ++slot) {
        if (Node* node = _nodes[slot]; node && node->isActive() && !node->_actionsPaused)
            node->_stepActions(dt);
    }
}

void ActionRunner::_add(Node* node)
{
    if (node->_runnerSlot >= 0)
        return;
    node->_runnerSlot = static_cast<int32_t>(_nodes.size());
    _nodes.push_back(node);
}

void ActionRunner::_remove(Node* node)
{
    if (node->_runnerSlot >= 0)
        _nodes[std::exchange(node->_runnerSlot, -1)] = nullptr;
}

ActionRunner& actionRunner()
{
    static auto* runner = new ActionRunner;
    return *runner;
}

}  // namespace engine
