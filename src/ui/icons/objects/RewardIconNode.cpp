/*
 * Turns a type and an id into a matching icon, puts it in a common frame with its count and new
 * mark, and ties a long-press sender to the frame's button. `setup` tries the object's own kind
 * first and then a placeholder, both through `_createIcon`. The later setters work on the icon,
 * label and sender that a successful setup left behind.
 */
#include "ui/icons/objects/RewardIconNode.h"

#include "ui/Ui.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/AccessoryIconNode.h"
#include "ui/icons/objects/CharaPieceIconNode.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/icons/objects/MaterialIconNode.h"

using namespace engine;

namespace {

/// Null when the object is not of the icon's kind.
template <class Icon, class... Object>
Icon* trySetup(Object... object)
{
    Icon* icon = Icon::create();
    return icon->setup(object...) ? icon : nullptr;
}

IconNode* createCharaIcon(int32_t unitId)
{
    auto* icon = trySetup<CharaIconNode>(unitId);
    if (icon) {
        icon->setShadowVisible(true);
        icon->setRarityVisible(true);
    }
    return icon;
}

IconNode* createItemIcon(eServerObjectType type, int32_t id)
{
    auto* icon = trySetup<ItemIconNode>(type, id);
    if (icon) {
        icon->setEnableOptionParameterDraw(false);
        icon->setEnableOptionRemainNumberDraw(false);
    }
    return icon;
}

IconNode* createIcon(eServerObjectType type, int32_t id)
{
    switch (type) {
    case ServerObjectType_Unit: return createCharaIcon(id);
    case ServerObjectType_Accessory: return trySetup<AccessoryIconNode>(id);
    case ServerObjectType_Piece: return trySetup<CharaPieceIconNode>(id);
    case ServerObjectType_Item:
        // An item may be a material: `MaterialIconNode` gets the first try, and when its setup
        // refuses the id the case falls through to the plain item icon.
        if (IconNode* material = trySetup<MaterialIconNode>(id))
            return material;
        [[fallthrough]];
    default: return createItemIcon(type, id);
    }
}

}  // namespace

bool RewardIconNode::setup(int32_t type, int32_t id, int32_t count, bool isNew)
{
    // The second try runs only when the first returns null. It swaps the type for
    // `ServerObjectType_None`, which `createIcon` sends to its default branch.
    return _createIcon(false, type, id, count, isNew) || _createIcon(true, type, id, count, isNew);
}

Node* RewardIconNode::_createIcon(bool placeholder, int32_t type, int32_t id, int32_t count, bool isNew)
{
    // Stored before the icon is chosen, so that even for a placeholder the getters and the press
    // sender give the type that was asked for.
    _type = type;
    _id = id;
    _count = count;
    IconNode* icon = createIcon(placeholder ? ServerObjectType_None : static_cast<eServerObjectType>(type), id);
    if (!icon || !loadLayout(CSB_FILE_NAME))
        return nullptr;

    // The mark's parent is shown too, since a hidden parent would hide the mark.
    icon->getNewMark().setVisible(isNew).getParent().show();
    icon->startNewMarkAnimation();
    // Clearing the slot first keeps a repeated setup from stacking icons.
    _layout["root/icon"].removeAllChildren().addChild(icon);
    _icon = icon;
    _setNum(_layout, count);
    _addPressSender(isNew);
    return _layout;
}

void RewardIconNode::_addPressSender(bool isNew)
{
    auto* button = _layout.optional("root/pq_button").as<Widget>();
    if (!button)
        return;
    button->setSwallowTouches(false);
    button->setVisible(true);
    button->setEnabled(true);
    _sender.remove();
    _sender = button->add<IconLongPressEventSender>(_type, _id, _count, isNew);
    // Applies the remembered choice, so that a switch made before setup, or before a repeated one,
    // holds for the new sender.
    setLongPressEventEnable(_sendsPresses);
}

void RewardIconNode::setNum(int32_t count)
{
    _count = count;
    _setNum(_layout, count);
}

void RewardIconNode::_setNum(ui::Element frame, int32_t count)
{
    // A count of 3 reads "x3"; 1, 0 or less hides the label.
    frame["//label_reward"].setText(formatText("x%d", count)).setVisible(count > 1);
}

void RewardIconNode::enableTouch(bool enabled)
{
    // A null icon fails both casts, so `_icon` is used only when there is one.
    const bool isItem = dynamic_cast<ItemIconNode*>(getIcon()) || dynamic_cast<MaterialIconNode*>(getIcon());
    if (Widget* button = isItem ? _icon->getButton() : nullptr)
        button->setEnabled(enabled);
}

void RewardIconNode::setSwallowTouches(bool swallows)
{
    if (Widget* button = _icon && _type != ServerObjectType_Unit ? _icon->getButton() : nullptr)
        button->setSwallowTouches(swallows);
}

void RewardIconNode::setLongPressEventEnable(bool enabled)
{
    _sendsPresses = enabled;
    _sender.setVisible(enabled);
}
