#pragma once

#include "ui/nodes/NodeUtils.h"

#include <string>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

/// What the gacha's own dialogs share: a layout that opens with its scroll frame, and pictures put under a holder.
namespace gacha_parts {

/// The empty, scale-0 node that a dialog stepped by its own states gives `DialogBase` to animate.
engine::Node* createStillRoot(engine::Node* dialog);
/// Loads the layout with its timeline, moves its content into its frame "pq_scrollframe" and adds it, hidden.
engine::Node* loadFramedLayout(engine::Node* holder, const std::string& file);
engine::Timeline* frameTimeline(engine::Node* layout);

/// Empties the holder and, for a path that is not empty, puts a sprite of that picture in its middle.
void putPicture(engine::Node* holder, const std::string& path, bool asFrame);

/// A handler that acts once the finger lifts on the widget.
NodeUtils::PressHandler onRelease(std::function<void()> action);
/// Wires a button of the layout, and the node that grows while it is held.
void wireButton(engine::Node* button, engine::Node* grows, std::function<void()> action);

}  // namespace gacha_parts
