#pragma once

#include "data/master/AssetObjectData.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

/// An object's little icon, as it stands in a line of text.
class ItemIconSmallNode : public TNodeObjectNoInit<ItemIconSmallNode> {
public:
    /// The name of a frame; empty when the object has none.
    static std::string getPath(eServerObjectType type, int32_t id);
    static engine::SpriteFrame* getSpriteFrame(eServerObjectType type, int32_t id);
    /// Hides the sprite when the object has no icon. False only for a null sprite.
    static bool setSpriteFrameInTargetSprite(engine::Sprite* sprite, eServerObjectType type, int32_t id);

    ItemIconSmallNode();

    void setEditTargetNode(engine::Node* node) { _editTarget = node; }
    bool setup(eServerObjectType type, int32_t id);

private:
    bool _setupCharPiece(int32_t unitId);

    engine::Weak<engine::Node> _editTarget;
};
