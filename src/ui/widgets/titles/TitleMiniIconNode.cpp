/*
 * Shows a title's trophy on a single sprite, which setup creates and renew gives a new frame;
 * before setup, renew only stores the id and returns false.
 */
#include "ui/widgets/titles/TitleMiniIconNode.h"

#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/scene/Sprite.h"
#include "ui/icons/objects/ItemIconSmallNode.h"

using namespace engine;

SpriteFrame* TitleMiniIconNode::iconID2IconSpriteFrame(int32_t imageNo)
{
    return ItemIconSmallNode::getSpriteFrame(ServerObjectType_TitleImage, imageNo);
}

bool TitleMiniIconNode::setup(Text*)
{
    setCascadeOpacity(true);
    // A repeated setup keeps the sprite instead of stacking a second one.
    if (!_sprite)
        _sprite = add<Sprite>();
    return true;
}

bool TitleMiniIconNode::renew(int32_t titleId)
{
    _titleId = titleId;
    if (!_sprite)
        return false;
    const PlayerTitleInfo* title = ConstData::getInstance()->getPlayerTitle(titleId);
    // An unknown title ends as a null frame too, and so hides the sprite.
    SpriteFrame* frame = title ? iconID2IconSpriteFrame(title->image_no) : nullptr;
    _sprite->setFrame(frame);
    _sprite->setVisible(frame != nullptr);
    return frame != nullptr;
}
