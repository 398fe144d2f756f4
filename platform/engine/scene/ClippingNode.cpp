/*
 * Limits where children show by wrapping `Node::drawTree` in a mask drawn from a stencil, or in a
 * scissor rectangle; each is closed after the children.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/graphics/DrawList.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = engine::create<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil)
        return;
    if (!_stencilHolder) {
        _stencilHolder = Node::create();
        _stencilHolder->setVisible(false);
        addPart(_stencilHolder);
    }
    _stencil = stencil;
    _stencilHolder->removeAllChildren();
    // `addChild` ignores null, so a null stencil just leaves the holder empty.
    _stencilHolder->addChild(stencil);
}

void ClippingNode::drawTree(DrawList& list, const Mat4& toWorld)
{
    list.beginMask(_inverted, _alphaThreshold);
    // Visited directly, since the hidden holder would stop an ordinary visit.
    if (_stencil)
        _stencil->visit(list, toWorld);
    list.beginMasked();
    // Visiting the stencil set the list's global Z to that of the nodes it drew.
    list.setGlobalZ(getGlobalZOrder());
    Node::drawTree(list, toWorld);
    list.endMasked();
}

ScissorNode* ScissorNode::create(Size size)
{
    auto* node = engine::create<ScissorNode>();
    node->setContentSize(size);
    return node;
}

void ScissorNode::drawTree(DrawList& list, const Mat4& toWorld)
{
    list.pushScissor({{}, getContentSize()}, toWorld);
    Node::drawTree(list, toWorld);
    list.popScissor();
}

}  // namespace engine
