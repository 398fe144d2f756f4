#pragma once

#include "engine/scene/ClippingNode.h"

/// A clipping node that a layout describes in the node's custom property: the name of the stencil's picture, or
/// {"file": picture, "anchor": letters of "LRBT", "inverse": flag}.
class CustomClippingNode : public engine::ClippingNode {
public:
    static CustomClippingNode* create() { return engine::create<CustomClippingNode>(); }
};

/// Gives the node the stencil and the inversion that its custom property asks for.
void setupCustomClippingNodeWithFlatBuffers(CustomClippingNode* node);
