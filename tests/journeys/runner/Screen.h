#pragma once

#include "engine/Engine.h"

#include <functional>

/// What a player can see right now.
namespace journey {

/// Where the design area's bottom left corner lies in the world.
engine::Vec2 designOrigin();

using NodeTest = std::function<bool(const engine::Node&)>;

/// The nodes that are shown on the screen, back to front; with a test, only those that pass it.
std::vector<engine::Node*> visibleNodes(const NodeTest& fits = {});

/// The front-most visible node whose path, as `describeScreen` writes it, fits a lookup pattern, or that the
/// pattern finds from the running scene, or null.
engine::Node* findNode(const std::string& pattern);

/// The front-most visible node whose text is, or contains, the given one. Line breaks count as spaces.
engine::Node* findExactText(const std::string& text);
engine::Node* findText(const std::string& text);

/// The number that the front-most visible match shows, of its digits, point and sign. Fails when there is none.
double shownNumber(const std::string& path);

/// One line for each visible node that has a name or a text: path, box in design coordinates, text.
std::string describeScreen();

}  // namespace journey
