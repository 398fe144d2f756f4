/*
 * Moves the parts of a list icon out of its own layout into layers shared by the whole list, and
 * keeps them where the layout would have put them. Setup first records each part and its
 * ancestors. Handing over the layers then puts each part into a wrapper node, which repeats the
 * combined visibility, position and scale of those ancestors. After that the icon has to push its
 * changes to the wrappers, since the parts no longer hang below it.
 */
#include "ui/icons/chara/AutoBatchCharaIconNode.h"

#include "ui/Ui.h"

using namespace engine;

namespace {

using Icon = AutoBatchCharaIconNode;

/// In drawing order.
enum BatchLayer : size_t {
    Shadows,
    Backgrounds,
    Faces,
    Frames,
    Attributes,
    Stars,
    Marks,
    Texts,
    SkillIcons,
    LayerCount
};

struct PartPlace {
    Icon::ePartType type;
    const char* path;
    BatchLayer layer;
};

constexpr PartPlace PARTS[] = {
    {Icon::Part_Shadow, "Sprite_Shadow", Shadows},
    {Icon::Part_Background, "CharabaseNode/background", Backgrounds},
    {Icon::Part_Chara, "CharabaseNode/chara", Faces},
    {Icon::Part_Frame, "CharabaseNode/frame", Frames},
    {Icon::Part_Attribute, "OptionNode/Atribute", Attributes},
    {Icon::Part_Star, "OptionNode/Star", Stars},
    {Icon::Part_Rarity, "OptionNode/RareNum", Texts},
    {Icon::Part_Spare, nullptr, Marks},
    {Icon::Part_LevelImage, "OptionNode/LvInfoNode/LvImage", Marks},
    {Icon::Part_Level, "OptionNode/LvInfoNode/LvNum", Texts},
    {Icon::Part_Parameter, "OptionNode/ParaNum", Texts},
    {Icon::Part_Bonus, "OptionNode/SpecialIcon", Marks},
    {Icon::Part_NameFrame, "OptionNode/Skill_NameNode/bg_PlameterFrame", Marks},
    {Icon::Part_SkillBackground, "OptionNode/Skill_NameNode/SkillBg", Marks},
    {Icon::Part_SkillIcon, "OptionNode/Skill_NameNode/pq_SkillIcon", SkillIcons},
    {Icon::Part_SkillName, "OptionNode/Skill_NameNode/pq_SkillName", Texts},
    {Icon::Part_Role, "OptionNode/TypeIcon", Marks},
};

}  // namespace

void AutoBatchCharaIconNode::createAutoBatchParentNode(Node* container, ParentMap& parents)
{
    // Each layer is the first child of the next, and so is drawn before that one's parts.
    std::array<Node*, LayerCount> layers{};
    Node* parent = container;
    // Runs from the last layer to the first: SkillIcons goes into the container, Texts into
    // SkillIcons, and so on until Shadows is innermost.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        *layer = Node::create();
        (*layer)->setCascadeOpacity(true);
        setNodeRelation(std::exchange(parent, *layer), *layer);
    }
    for (const PartPlace& part : PARTS)
        parents[part.type] = layers[part.layer];
}

void AutoBatchCharaIconNode::setNodeRelation(Node* parent, Node* child)
{
    if (parent)
        parent->addChild(child);
}

void AutoBatchCharaIconNode::setupAutoBatch(ScrollView* list)
{
    if (list)
        setupAutoBatch(list->getInnerContainer());
}

// Has to run before the parts move to the layers, because they are looked up by their paths in the
// layout.
void AutoBatchCharaIconNode::setupAutoBatch(Node* container)
{
    if (!_layout)
        return;
    _batchedParts.clear();
    for (const PartPlace& part : PARTS) {
        if (part.path)
            setNodeToPart(container, part.type, part.path);
    }
    // Catches moves that do not pass through this class's setPosition. Only the icon's own
    // position is compared, so a change to an inner group needs an explicit applyNodeModification.
    schedule("follow", [this] {
        if (getPosition() != _appliedPosition)
            applyNodeModification();
    });
}

void AutoBatchCharaIconNode::setNodeToPart(Node* container, ePartType type, const std::string& path)
{
    PartData part{_layout[path], {}, {}};
    // Collected from the nearest parent outwards, the icon included and the container left out,
    // because the layers lie in the container's own space.
    for (Node* ancestor = part.node.getParent(); ancestor && ancestor != container; ancestor = ancestor->getParent())
        part.ancestors.emplace_back(ancestor);
    _batchedParts[type] = std::move(part);
}

void AutoBatchCharaIconNode::setParentToPart(const ParentMap& parents)
{
    for (const auto& [type, parent] : parents)
        setParentToPart(static_cast<ePartType>(type), parent);
}

void AutoBatchCharaIconNode::setParentToPart(ePartType type, Node* parent)
{
    const auto found = _batchedParts.find(type);
    // Parts without a path, such as Part_Spare, have no record and are skipped here.
    if (!parent || found == _batchedParts.end() || !found->second.node)
        return;
    PartData& part = found->second;
    part.wrapper = parent->add<Node>();
    part.wrapper->setCascadeOpacity(true);
    part.wrapper.addChild(part.node);
    // Places the wrapper at once; otherwise the part would stay at the layer's origin until the
    // icon next moves.
    part.applyNodeModification();
}

void AutoBatchCharaIconNode::PartData::applyNodeModification() const
{
    if (!wrapper)
        return;
    bool visible = true;
    Vec2 position;
    Vec2 scale{1, 1};
    for (const Node* ancestor : ancestors) {
        // Ancestors were recorded as existing nodes, so a null one has gone since, and its part is
        // hidden with it.
        if (!ancestor)
            return (void)wrapper.hide();
        const Vec2 own{ancestor->getScaleX(), ancestor->getScaleY()};
        visible = visible && ancestor->isVisible();
        // The order from inner to outer matters. A group at (10, 0) with scale 1, inside an icon
        // at (200, 100) with scale 0.5, gives (10, 0), then (5, 0) + (200, 100) = (205, 100), with
        // a total scale of 0.5.
        position = position.scaled(own) + ancestor->getPosition();
        scale = scale.scaled(own);
    }
    wrapper.setVisible(visible).setPosition(position)->setScale(scale.x, scale.y);
}

void AutoBatchCharaIconNode::applyNodeModification()
{
    // Noted first so that the scheduled check sees no difference and does not repeat the work.
    _appliedPosition = getPosition();
    for (const auto& [type, part] : _batchedParts)
        part.applyNodeModification();
}

void AutoBatchCharaIconNode::setVisible(bool visible)
{
    // The base call hides only what is still below the icon; the wrappers in the layers have to be
    // told separately.
    CharaIconNode::setVisible(visible);
    applyNodeModification();
}

void AutoBatchCharaIconNode::setPosition(Vec2 position)
{
    CharaIconNode::setPosition(position);
    applyNodeModification();
}
