#pragma once

#include "ui/pemo/nodes/NodeLookup.h"

#include <functional>
#include <string>

class DialogBase;

namespace engine {
class Node;
class Timeline;
}  // namespace engine

namespace ui {

class Element;

/// How the item detail dialogs open their layout: loaded into the dialog's root, with the icon holder
/// "pq_MaterialIcon" emptied for the dialog's own icon. Null, and nothing added, when the layout is missing.
engine::Node* loadDetailLayout(engine::Node* root, const std::string& file, Pemo::NodeMap& nodes);

/// Gives the layout's close button and its shade one function, which hears the end of a touch on either.
void onDetailClose(engine::Node* layout, Pemo::NodeMap& nodes, std::function<void()> close);

/// What the accessory's and the material's detail dialogs keep alike: the root that shows while the dialog is open,
/// the layout in it with its nodes by name, and the callbacks that their hosts give them.
struct DetailParts {
    /// Makes the dialog's roots (ui::addDialogRoots), names the dialog and hides the root until it opens.
    void addRoots(DialogBase& dialog, Element& content, const std::string& name);
    /// Loads the layout into the root; false when it is missing.
    bool load(const std::string& file);
    engine::Node* find(const std::string& name) { return Pemo::findNodeByName(layout, name, &nodes); }
    /// The timeline of the frame that unrolls, or null without the layout.
    engine::Timeline* frame(const std::string& name);
    /// The host's back press: closes the dialog while it shows, and tells whether it did.
    bool closeIfShown(DialogBase& dialog);
    /// The closing step: rolls the scroll up and closes the dialog.
    void close(DialogBase& dialog, engine::Timeline* frame);

    engine::Node* root = nullptr;
    engine::Node* layout = nullptr;
    Pemo::NodeMap nodes;
    /// The close button or the shade was touched while it was open.
    std::function<void()> onCloseTouched;
    /// The dialog has done what it was opened for; the host reads its result.
    std::function<void()> onFinished;
};

}  // namespace ui
