/*
 * Draws one day's reward on a card slot and tells which picture file an object type and id have.
 * setup binds the nodes of a slot that already sits in a layout and then hands over to renew,
 * which can run again whenever the slot must show another reward. renew goes one of two ways:
 * units, accessories and character pieces get an icon widget in a holder node, other types a
 * picture on the item sprite. The play methods run animations on the slot's timeline and do
 * without nodes or animations that the layout lacks.
 */
#include "screens/home/loginbonus/LogInBonusIcon.h"

#include "base/text/FormatText.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/AssetRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/LoginBonusRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/AccessoryIconNode.h"
#include "ui/icons/objects/CharaPieceIconNode.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

/// The server's kinds of object that the card shows.
enum ObjectType : int32_t {
    // The numbers are compared directly with the type of a reward record, so they must not be
    // renumbered. The run has gaps (9, 12, 31); a type with no entry here has no picture.
    TYPE_UNIT = 1,
    TYPE_ACCESSORY = 2,
    TYPE_DIAMOND = 3,
    TYPE_GOLD = 4,
    TYPE_ITEM = 5,
    TYPE_STAMINA = 6,
    TYPE_MEDAL = 7,
    TYPE_CHARA_PIECE = 8,
    TYPE_TITLE = 9,
    TYPE_JOIN_PROOF = 12,
    TYPE_UNIT_EXP_ITEM = 31,
};

constexpr int32_t TITLE_ASSET_SERVER_TYPE = 100000;
/// Medals 1, 2 and 3 have the pictures 25, 24 and 23.
constexpr int32_t MEDAL_PICTURE_BASE = 26;
constexpr float WIDGET_SCALE = 0.75f;

// Pads to five digits: 25 gives item/icon/00025.png.
std::string itemPicture(int32_t number)
{
    return formatText("item/icon/%05d.png", number);
}

}  // namespace

// A missing master record gives an empty path, which getIconTexture turns into null.
// TYPE_CHARA_PIECE also ends in the default branch, because renew draws it with a widget.
std::string LogInBonusIcon::getIconPath(int32_t type, int32_t id)
{
    const ConstData* data = ConstData::getInstance();
    switch (type) {
    case TYPE_UNIT: return formatText("chara/icon/chara_icon_%04d.png", id);
    case TYPE_ACCESSORY: {
        const AccessoryDataBase* accessory = data->getAccessoryBase(id);
        return accessory ? formatText("accessory/icon/accessory_icon_%04d.png", accessory->image_id) : "";
    }
    case TYPE_DIAMOND: return "item/icon/00026.png";
    case TYPE_GOLD: return "item/icon/00027.png";
    case TYPE_ITEM: {
        const ItemDataBase* item = data->getItemBase(id);
        return item ? itemPicture(item->image_id) : "";
    }
    case TYPE_STAMINA: return "item/icon/00028.png";
    case TYPE_MEDAL: return itemPicture(MEDAL_PICTURE_BASE - id);
    // Takes two lookups: the title's image_no finds the asset row, and that row's own image_no
    // names the file.
    case TYPE_TITLE: {
        const PlayerTitleInfo* title = data->getPlayerTitle(id);
        const MiscellaneousAssetInfo* asset =
            title ? data->getMiscellaneousAssetFromServerType(TITLE_ASSET_SERVER_TYPE, title->image_no) : nullptr;
        return asset ? itemPicture(asset->image_no) : "";
    }
    case TYPE_JOIN_PROOF: {
        const JoinProofInfo* proof = data->getJoinProofInfoFromID(id);
        return proof ? itemPicture(proof->image_id) : "";
    }
    case TYPE_UNIT_EXP_ITEM: {
        const ItemUnitExp* item = data->getItemUnitExpFromID(id);
        return item ? itemPicture(item->image_id) : "";
    }
    default: return "";
    }
}

Texture* LogInBonusIcon::getIconTexture(int32_t type, int32_t id)
{
    const std::string path = getIconPath(type, id);
    return path.empty() ? nullptr : textures().load(path);
}

// Without a slot the node pointers stay null, and the other methods check them, so the icon then
// does nothing. The reward may be null to bind the nodes now and fill them later through renew, as
// LogInBonusSheet does.
void LogInBonusIcon::setup(Node* slot, const LoginBonusReward* reward, bool stamped)
{
    _slot = slot;
    if (!slot)
        return;
    _stamp = slot->tryFind<Sprite>(NODE_NAME_SPRITE_STAMP);
    _background = slot->tryFind<Sprite>(NODE_NAME_SPRITE_BACK_GROUND);
    _item = slot->tryFind<Sprite>(NODE_NAME_SPRITE_ITEM_ICON);
    _count = slot->tryFind<Text>("//" + std::string(NODE_NAME_NODE_PARAMETER));
    if (Node* parent = slot->tryFind(NODE_NAME_NODE_ITEM_ICON_PARENT)) {
        // Widgets get a node of their own, so renew can clear them without removing the background
        // and item sprites under the same parent.
        _holder = Node::create();
        parent->addChild(_holder);
    }
    if (Node* mark = slot->tryFind(NODE_NAME_NODE_NEW_MARK))
        mark->setVisible(false);
    // renew returns at once on a null reward, so the stamp has to be hidden here already.
    if (_stamp)
        _stamp->setVisible(false);
    _timeline = LayoutCache::getTimelineFromNode(slot);
    renew(reward, stamped);
}

void LogInBonusIcon::renew(const LoginBonusReward* reward, bool stamped)
{
    if (!reward)
        return;
    if (_background) {
        const std::string frame = formatText(SPRITE_NAME_BACKGROUND_FORMAT, reward->grade);
        if (SpriteFrame* found = spriteFrames().find(frame))
            _background->setFrame(found);
    }
    if (_count)
        _count->setString(formatText("*%d", reward->num));
    // A day stamped earlier shows the finished stamp instead of playing it: play selects the
    // animation and pauseAt holds its last frame, so an end of 40 holds frame 39.
    if (stamped && _timeline && _timeline->hasAnimation(ANIMATION_NAME_STAMP)) {
        _timeline->play(ANIMATION_NAME_STAMP);
        _timeline->pauseAt(_timeline->getAnimation(ANIMATION_NAME_STAMP).end - 1);
    }
    if (_stamp)
        _stamp->setVisible(stamped);

    // Cleared before the new type is handled, so that the widget of the previous reward does not
    // stay on the slot.
    if (_holder)
        _holder->removeAllChildren();
    const bool drawnByWidget =
        reward->type == TYPE_UNIT || reward->type == TYPE_ACCESSORY || reward->type == TYPE_CHARA_PIECE;
    if (_item)
        _item->setVisible(!drawnByWidget);
    if (_holder && drawnByWidget) {
        Node* icon = _makeWidget(reward->type, reward->value);
        if (icon) {
            icon->setScale(WIDGET_SCALE);
            _holder->addChild(icon);
        }
        return;
    }
    // The sprite gets the picture only when its texture loads.
    if (_item && getIconTexture(reward->type, reward->value))
        _item->setPicture(getIconPath(reward->type, reward->value));
}

// The caller has to add the returned node to a parent, and must expect null for other types.
Node* LogInBonusIcon::_makeWidget(int32_t type, int32_t id)
{
    switch (type) {
    case TYPE_UNIT: {
        CharaIconNode* icon = CharaIconNode::create();
        icon->setup(id);
        icon->setOptionVisible(true);
        icon->setRarityVisible(true);
        return icon;
    }
    case TYPE_CHARA_PIECE: {
        CharaPieceIconNode* icon = CharaPieceIconNode::create();
        icon->setup(id);
        return icon;
    }
    case TYPE_ACCESSORY: {
        AccessoryIconNode* icon = AccessoryIconNode::create();
        icon->setup(id);
        return icon;
    }
    default: return nullptr;
    }
}

void LogInBonusIcon::playFlashAnimation()
{
    if (_timeline && _timeline->hasAnimation(ANIMATION_NAME_FLASH))
        _timeline->play(ANIMATION_NAME_FLASH);
}

// The stamp is shown first because setup and an unstamped renew hide it; it therefore appears even
// when the animation is missing.
void LogInBonusIcon::playStampAnimation()
{
    if (_stamp)
        _stamp->setVisible(true);
    if (_timeline && _timeline->hasAnimation(ANIMATION_NAME_STAMP))
        _timeline->play(ANIMATION_NAME_STAMP);
}

// False without a timeline, so a caller that waits for the end is not held up.
bool LogInBonusIcon::isPlayingAnimation() const
{
    return _timeline && _timeline->isPlaying();
}

void LogInBonusIcon::setIconVisible(bool visible)
{
    if (_slot)
        _slot->setVisible(visible);
}

// The visibility of the stamp node is the only record of this state, so it is already true while
// the stamp animation runs.
bool LogInBonusIcon::isStamped() const
{
    return _stamp && _stamp->isVisible();
}
