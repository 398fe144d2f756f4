/*
 * Shows the roles of a character on one sprite, in turns when there are several. Resetting
 * collects a picture name for each role and shows the first. Turning starts only with startUpdate,
 * whose scheduled ticks add up time and step through the list.
 */
#include "ui/icons/chara/CharaTypeIcon.h"

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"

using namespace engine;

namespace {

constexpr float TURN_SECONDS = 5;
constexpr float TICK_SECONDS = 0.1f;
constexpr const char* SCHEDULE_KEY = "TypeIconUpdate";

}  // namespace

bool CharaTypeIcon::init(Sprite* sprite)
{
    _sprite = sprite ? sprite : add<Sprite>();
    _sprite->setVisible(false);
    return true;
}

void CharaTypeIcon::resetFrameNames(int32_t unitId)
{
    _frameNames.clear();
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    if (!unit)
        return;
    if (unit->getIsRoleTypeLeader())
        _frameNames.push_back(icons::commonFrame("00_IconTypeLeader"));
    if (unit->getIsRoleTypeAce())
        _frameNames.push_back(icons::commonFrame("00_IconTypeAce"));
    if (unit->getIsRoleTypeSupport())
        _frameNames.push_back(icons::commonFrame("00_IconTypeTechnique"));
}

void CharaTypeIcon::setup(int32_t unitId)
{
    resetUbid(unitId);
    // Hides the first picture that resetUbid has just shown; a later resetUbid or startUpdate
    // brings it back.
    _sprite->setVisible(false);
}

void CharaTypeIcon::resetUbid(int32_t unitId)
{
    _index = 0;
    resetFrameNames(unitId);
    _sprite->setVisible(false);
    changeSprite(0);
}

void CharaTypeIcon::changeSprite(int32_t index)
{
    // An empty list refuses index 0 too, so a character without roles keeps the sprite hidden.
    if (index < 0 || index >= std::ssize(_frameNames))
        return;
    _sprite->setPicture(_frameNames[static_cast<size_t>(index)]);
    _sprite->setVisible(true);
}

void CharaTypeIcon::startUpdate()
{
    _sprite->setVisible(!_frameNames.empty());
    scheduler().schedule(this, SCHEDULE_KEY, TICK_SECONDS, [this](float dt) { update(dt); });
}

void CharaTypeIcon::update(float dt)
{
    _seconds += dt;
    // Ticks come about every 0.1 seconds, and the picture changes once their sum passes 5.
    if (_seconds <= TURN_SECONDS)
        return;
    _seconds = 0;
    // With two roles the index goes 0, 1, 0; with one it stays at 0.
    _index = _index + 1 < std::ssize(_frameNames) ? _index + 1 : 0;
    changeSprite(_index);
}
