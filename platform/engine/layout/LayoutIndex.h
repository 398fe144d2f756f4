#pragma once

#include "engine/layout/Timeline.h"

#include <unordered_map>

namespace engine {

/// A hidden part of a layout's root through which timelines find their nodes, wherever those have been moved since.
class LayoutIndex : public Node {
public:
    /// Null when the node is no layout's root.
    static LayoutIndex* of(const Node* root);

    LayoutIndex() { setVisible(false); }

    void addNode(int32_t id, Node* node) { _nodes[id] = node; }
    Node* getNode(int32_t id) const;

    /// Runs a nested layout's timeline under its root's tag, and remembers it.
    void addNested(Node* root, Timeline* timeline);
    /// Runs those again that a clean-up has ended, as when a layout is recycled.
    void reviveNested() const;

private:
    struct Nested {
        Weak<Node> root;
        Ref<Timeline> timeline;
    };

    std::unordered_map<int32_t, Weak<Node>> _nodes;
    std::vector<Nested> _nested;
};

}  // namespace engine
