#pragma once

#include "ui/icons/chara/CharaIconNode.h"

namespace engine {
class ScrollView;
}

/// A character icon for long lists. It hands its parts to layers that all icons of the list share, so that like parts
/// are drawn together. The layers own them from then on.
///
///     AutoBatchCharaIconNode::ParentMap layers;
///     AutoBatchCharaIconNode::createAutoBatchParentNode(list, layers);
///     icon->setupAutoBatch(list);  // each icon, once it is built and in the list
///     icon->setParentToPart(layers);
class AutoBatchCharaIconNode : public TNodeObject<AutoBatchCharaIconNode, CharaIconNode> {
public:
    enum ePartType : int32_t {
        Part_None,
        Part_Shadow,
        Part_Background,
        Part_Chara,
        Part_Frame,
        Part_Attribute,
        Part_Star,
        Part_Rarity,
        Part_Spare,
        Part_LevelImage,
        Part_Level,
        Part_Parameter,
        Part_Bonus,
        Part_NameFrame,
        Part_SkillBackground,
        Part_SkillIcon,
        Part_SkillName,
        Part_Role,
    };
    using ParentMap = std::map<int32_t, engine::Node*>;

    struct PartData {
        ui::Element node;
        /// Stands in for the former ancestors.
        ui::Element wrapper;
        std::vector<ui::Element> ancestors;

        void applyNodeModification() const;
    };

    static void createAutoBatchParentNode(engine::Node* container, ParentMap& parents);
    static void setNodeRelation(engine::Node* parent, engine::Node* child);

    void setupAutoBatch(engine::Node* container);
    void setupAutoBatch(engine::ScrollView* list);
    void setNodeToPart(engine::Node* container, ePartType type, const std::string& path);
    void setParentToPart(ePartType type, engine::Node* parent);
    void setParentToPart(const ParentMap& parents);

    /// Call it after showing or hiding a group of parts, such as the level or the skill name.
    void applyNodeModification();
    void setVisible(bool visible) override;
    /// The parts follow these at once, and any other move of the icon within a frame.
    void setPosition(engine::Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }

private:
    std::map<ePartType, PartData> _batchedParts;
    engine::Vec2 _appliedPosition;
};
