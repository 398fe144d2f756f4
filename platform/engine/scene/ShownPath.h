#pragma once

#include <string_view>

namespace engine {

class Node;

/// Whether a lookup pattern fits the path that getPath gives a named node, as someone reading a list of the drawn
/// nodes and their paths would take it: nameless nodes between, such as a recycled cell or a scroll view's inner
/// panel, are passed over, and parts count. A pattern without "//" starts at the topmost name. Node's own lookups do
/// not work this way: they go from child to child.
bool fitsShownPath(const Node& node, std::string_view pattern);

}  // namespace engine
