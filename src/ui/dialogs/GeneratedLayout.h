#pragma once

#include "ui/pemo/nodes/NodeLookup.h"

#include <initializer_list>
#include <string>

namespace engine {
class Node;
}

namespace ui {

/// Moves the content of a dialog's layout into its scroll frame, so that it opens and closes with the paper: every
/// child of the layout but the `kept` ones goes, in order, into a clipping panel "GeneratedLayout" under `framePath`.
/// The panel reaches from the layout's bottom to "ScrollShadowWindowImage", measured from "InsertNode"; without
/// those two under one parent nothing moves. Returns the panel's inner node, named `innerName`, or null.
engine::Node* moveIntoGeneratedLayout(engine::Node* layout, Pemo::NodeMap& nodes,
                                      std::initializer_list<std::string> kept, const std::string& framePath,
                                      const std::string& innerName = "namelessNode");

}  // namespace ui
