/*
 * Finds the small frame for an object and shows it in a sprite of this node or in one the caller
 * passes. getPath settles the name, getSpriteFrame resolves it, and both setup and
 * setSpriteFrameInTargetSprite build on that. Only setup treats pieces apart, giving them a layout
 * with a face.
 */
#include "ui/icons/objects/ItemIconSmallNode.h"

#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"

using namespace engine;

ItemIconSmallNode::ItemIconSmallNode()
{
    // Colour and opacity set on this node must reach the children that setup adds.
    setCascadeColor(true);
    setCascadeOpacity(true);
}

std::string ItemIconSmallNode::getPath(eServerObjectType type, int32_t id)
{
    const ConstData& master = *ConstData::getInstance();
    // An icon entered for the object itself wins; otherwise an item falls back to the one for its
    // effect type and a title to the one for its image.
    if (std::string own = master.getMiniIconPath(type, id); !own.empty())
        return own;
    if (const ItemDataBase* item = type == ServerObjectType_Item ? master.getItemBase(id) : nullptr)
        return master.getMiniIconPath(ServerObjectType_ItemEffect, item->effect_type);
    if (const PlayerTitleInfo* title = type == ServerObjectType_Title ? master.getPlayerTitle(id) : nullptr)
        return master.getMiniIconPath(ServerObjectType_TitleImage, title->image_no);
    return {};
}

SpriteFrame* ItemIconSmallNode::getSpriteFrame(eServerObjectType type, int32_t id)
{
    const std::string path = getPath(type, id);
    return path.empty() ? nullptr : spriteFrames().resolve(path);
}

bool ItemIconSmallNode::setSpriteFrameInTargetSprite(Sprite* sprite, eServerObjectType type, int32_t id)
{
    if (!sprite)
        return false;
    SpriteFrame* frame = getSpriteFrame(type, id);
    // Hiding matters because the sprite keeps its old frame when none is found.
    sprite->setVisible(frame != nullptr);
    if (frame)
        sprite->setFrame(frame);
    return true;
}

bool ItemIconSmallNode::setup(eServerObjectType type, int32_t id)
{
    if (type == ServerObjectType_Piece)
        return _setupCharPiece(id);
    Sprite* sprite = Sprite::create(getSpriteFrame(type, id));
    addChild(sprite);
    return sprite != nullptr;
}

bool ItemIconSmallNode::_setupCharPiece(int32_t unitId)
{
    const ui::Element layout = LayoutCache::createNode("menu/00_common/ui_00_KakeraIcon_Small.csb");
    if (!layout)
        return false;
    addChild(layout);

    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    const ui::Element piece = layout["JointNode/SoulIcon"];
    // An unknown unit gets the picture of sprite id 1.
    piece["pq_CharaIconNode/chara_icon_0001_1"].setPicture(icons::charaPicture(unit ? unit->unitsprite_id : 1));
    for (const char* name : {"New", "pq_Num", "pq_Button"})
        piece[name].hide();
    return true;
}
