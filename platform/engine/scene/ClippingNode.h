#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil draws, or only where it does not.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    /// The stencil is placed like a child and runs its actions, but is not seen.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    /// Below 1, only the stencil's pixels with more alpha than this count. At 1, the default, its whole shape does.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

protected:
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    Ref<Node> _stencil;
    /// A hidden part that keeps the stencil in the scene.
    Node* _stencilHolder = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1;
};

/// Shows its children only inside its content size.
class ScissorNode : public Node {
public:
    static ScissorNode* create(Size size);

protected:
    void drawTree(DrawList& list, const Mat4& toWorld) override;
};

}  // namespace engine
