#pragma once

#include "ui/nodes/Element.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

namespace ui {

/// The two nameless children that a dialog opened by DialogBase stands on: first the root that holds its layout,
/// then the node that opening scales up from nothing, which becomes `content`.
struct DialogRoots {
    engine::Node* root = nullptr;
    engine::Node* scaled = nullptr;
};
DialogRoots addDialogRoots(engine::Node& dialog, Element& content);

/// The step that shows a scroll dialog's layout and unrolls its frame. On the step's first frame (`stepTime` 0) the
/// scroll rests rolled up, and the sound and the unrolling start again on the next frame. True once it unrolls.
bool unrollScroll(engine::Node* layout, engine::Timeline* frame, float stepTime, bool sound = true);

/// Rolls the frame up to its start and hides the layout.
void rollUpScroll(engine::Node* layout, engine::Timeline* frame);

}  // namespace ui
