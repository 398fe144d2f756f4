#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Node;

/// Whether a lookup pattern fits the path that getPath gives a named node, as someone reading a list of the drawn
/// nodes and their paths would take it: nameless nodes between, such as a recycled cell or a scroll view's inner
/// panel, are passed over, and parts count. A pattern without "//" starts at the topmost name. Node's own lookups do
/// not work this way: they go from child to child.
bool fitsShownPath(const Node& node, std::string_view pattern);

/// The same test, with the pattern read once, for a caller that tries it on every node of the tree. The pattern's
/// text must outlive it.
class ShownPathPattern {
public:
    explicit ShownPathPattern(std::string_view pattern);
    ~ShownPathPattern();
    ShownPathPattern(const ShownPathPattern&) = delete;
    ShownPathPattern& operator=(const ShownPathPattern&) = delete;

    bool fits(const Node& node) const;
    /// Whether the node's own name fits the pattern's last name: no lookup by the pattern finds a node that fails it.
    bool endsLike(const Node& node) const;

private:
    struct Components;
    bool _atAnyDepth = false;
    std::unique_ptr<Components> _components;
};

}  // namespace engine
