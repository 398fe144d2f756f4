#pragma once

#include "ui/pemo/nodes/NodeLookup.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace ui {

/// How the item detail dialogs open their layout: loaded into the dialog's root, with the icon holder
/// "pq_MaterialIcon" emptied for the dialog's own icon. Null, and nothing added, when the layout is missing.
engine::Node* loadDetailLayout(engine::Node* root, const std::string& file, Pemo::NodeMap& nodes);

/// Gives the layout's close button and its shade one function, which hears the end of a touch on either.
void onDetailClose(engine::Node* layout, Pemo::NodeMap& nodes, std::function<void()> close);

}  // namespace ui
