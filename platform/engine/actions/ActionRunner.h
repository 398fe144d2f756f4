#pragma once

#include "engine/base/Object.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

/// Steps the actions of all nodes once a frame, before the scheduler's updates. It does not hold the nodes.
class ActionRunner {
public:
    /// Pauses the actions of every node that is running some and passes the filter, and returns those nodes.
    /// Nodes that start their first action later are not affected.
    std::vector<Ref<Node>> pauseAll(const std::function<bool(Node*)>& filter = {});
    void resume(const std::vector<Ref<Node>>& nodes);

    void step(float dt);

private:
    friend class Node;

    void _add(Node* node);
    void _remove(Node* node);

    /// A removed node leaves a null until the next step, so that nodes may come and go during one.
    std::vector<Node*> _nodes;
};

ActionRunner& actionRunner();

}  // namespace engine
