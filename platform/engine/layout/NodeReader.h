#pragma once

#include "engine/layout/NodeDescription.h"
#include "engine/scene/Node.h"
#include "engine/text/FontConfig.h"

namespace engine {

/// Makes the nodes of one custom class. The loader asks the object factory for the class's name followed by "Reader",
/// and adds the children itself.
class NodeReader : public Object {
public:
    /// By default, a node of the description's kind with all its properties; null for an unknown kind.
    virtual Node* read(const NodeDescription& description);

    /// Gives a node those of the keys common to every kind that the description has, the custom property included.
    static void applyProperties(Node* node, const NodeDescription& description);
    /// The font that a text of this style asks its atlas for, as the reader styles it: for the texts of a layout,
    /// which a worker draws ahead (see GlyphStore).
    static FontConfig fontConfigOf(const NodeDescription& style);
};

}  // namespace engine
