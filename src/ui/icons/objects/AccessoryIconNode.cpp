/*
 * Fills the accessory layout part by part from master data and the player's account. initSetup
 * must run first, because it loads the layout and binds the parts the other methods write to;
 * setup calls it itself, while setupAccountAccessory expects it done. The wearer's face takes two
 * steps: setupEquippedCharaIconOnly picks the unit and its pictures, then setDrawCharaIcon shows
 * it by the id stored there. Which accessories no longer count as new is kept in one static list
 * for all icons.
 */
#include "ui/icons/objects/AccessoryIconNode.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t BLINK_TAG = 1;
constexpr float BLINK_STEP_SECONDS = 0.5f;

template <class Range>
bool contains(const Range& ids, int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

bool AccessoryIconNode::initSetup()
{
    if (!loadLayout(CSB_FILE_NAME))
        return false;

    _picture = _layout["Accessory"];
    _background = _layout["Background"];
    _star = _layout["Star"];
    _rarity = _layout["RareNum"];
    _parameter = _layout["ParaNum"];
    _evolutionBackground = _layout["EvolutionBG"];
    _evolutionCount = _layout["EvolutionNum"];
    _newMark = _layout["//New_Move"];
    _exclamation = _layout["pq_Icon_Exclamation"];
    _wearer = _layout["CharabaseNode"].hide();
    _selectMark = _layout["pq_Icon_Select"].hide();
    _saleMark = _layout["pq_Icon_Sale"].hide();
    for (const char* name : {"New", "//pq_lockicon", "//pq_unlockicon"})
        _layout[name].hide();
    setDrawExclamationMark(false);
    wireButton();
    return true;
}

bool AccessoryIconNode::setup(int32_t accessoryId)
{
    if (!initSetup() || !setupIconOnly(accessoryId))
        return false;
    for (const ui::Element& part : {_parameter, _evolutionBackground, _evolutionCount, _selectMark, _newMark})
        part.hide();
    return true;
}

bool AccessoryIconNode::setupIconOnly(int32_t accessoryId)
{
    const AccessoryDataBase* accessory = ConstData::getInstance()->getAccessoryBase(accessoryId);
    if (!accessory)
        return false;
    // Integer division keeps the tens: a rarity of 45 gives 4 stars.
    const int32_t stars = accessory->rarity / 10;
    _picture.setPicture(icons::existingAccessoryPicture(accessory->image_id));
    _rarity.setText(stars);
    _star.setPicture(Pemo::getRarityStarImagePath(stars));
    return true;
}

bool AccessoryIconNode::setupIconOnlyFromUserAccessory(int32_t userAccessoryId)
{
    if (userAccessoryId <= 0)
        return false;
    // Stored before the lookup, so the id stays even when the method returns false.
    _userAccessoryId = userAccessoryId;
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(userAccessoryId);
    return accessory && setupIconOnly(accessory->m_accessory_id);
}

void AccessoryIconNode::setupAccountAccessory(int32_t userAccessoryId)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(userAccessoryId);
    if (!accessory || !setupIconOnly(accessory->m_accessory_id))
        return;
    _userAccessoryId = userAccessoryId;
    // Level 3 reads +3, while level 0 clears the text.
    setupParamaterOnly(accessory->accessory_level > 0 ? formatText("+%d", accessory->accessory_level) : "");
    updateNewIcon();
    setupEvolutionCountOnly(accessory->evolve_num);
}

void AccessoryIconNode::setupEvolutionCountOnly(int32_t count)
{
    _evolutionBackground.setVisible(count != 0);
    _evolutionCount.setVisible(count != 0).setText(count);
}

int32_t AccessoryIconNode::_findWearer() const
{
    // An empty slot holds 0, which is also the id of an icon that shows nobody's accessory.
    if (_userAccessoryId <= 0)
        return 0;
    for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
        if (unit.m_unit_id > 0 && contains(unit.equipment_item, _userAccessoryId))
            return unit.m_unit_id;
    }
    return 0;
}

void AccessoryIconNode::setupEquippedCharaIconOnly(int32_t unitId)
{
    // FIND_WEARER searches by _userAccessoryId, so the accessory has to be set before this call.
    // The result is kept for setDrawCharaIcon, which shows no face for an id below 1.
    _equippedUnitId = unitId == FIND_WEARER ? _findWearer() : unitId;
    const UnitDataBase* unit = _equippedUnitId > 0 ? ConstData::getInstance()->getUnitBase(_equippedUnitId) : nullptr;
    if (!unit) {
        _wearer.hide();
        return;
    }
    _wearer["chara"].setPicture(icons::existingCharaPicture(unit->unitsprite_id));
    _wearer["background"].setPicture(icons::attributeBackground(unit->attribute));
    _wearer["frame"].setPicture(icons::attributeFrame(unit->attribute));
}

Action* AccessoryIconNode::createCharaIconBlinkAction()
{
    const auto fadeTo = [](uint8_t opacity) {
        return act::after(BLINK_STEP_SECONDS, act::fadeTo(BLINK_STEP_SECONDS, opacity));
    };
    // Fades down to 1 and back to 255 without end. The tag lets a restart stop this action alone.
    return act::tagged(BLINK_TAG, act::forever(act::sequence(fadeTo(1), fadeTo(255))));
}

void AccessoryIconNode::setDrawCharaIcon(bool visible)
{
    if (!_wearer)
        return;
    // A blink may be stopped halfway through a fade, so full opacity is restored before the face
    // is shown or hidden.
    _wearer->stopAllActions();
    _wearer.setOpacity(255);
    if (_equippedUnitId < 1)
        return;
    if (visible)
        startEquippedCharaIconAnimation();
    _wearer.setVisible(visible);
}

void AccessoryIconNode::startEquippedCharaIconAnimation()
{
    if (!_wearer)
        return;
    // Without this a second call would leave two blinks fading the same node.
    _wearer->stopActionByTag(BLINK_TAG);
    _wearer.runAction(createCharaIconBlinkAction());
}

bool AccessoryIconNode::getIsAccessoryNewIcon(int32_t userAccessoryId)
{
    return !contains(checkedNewIconAccessoryIdList, userAccessoryId);
}

// Adds the id to the seen list, after which it no longer counts as new. The check keeps duplicates
// out. Icons already on screen keep their mark until updateNewIcon or setupNewIconOnly changes it.
void AccessoryIconNode::setIsAccessoryNewIcon(int32_t userAccessoryId)
{
    if (getIsAccessoryNewIcon(userAccessoryId))
        checkedNewIconAccessoryIdList.push_back(userAccessoryId);
}

// The parts are tinted one by one so that the exclamation mark itself is left out; initSetup
// passes false to start with white parts and no mark.
void AccessoryIconNode::setDrawExclamationMark(bool visible)
{
    if (!_exclamation)
        return;
    for (const ui::Element& part : {_picture, _wearer, _rarity, _newMark, _parameter, _selectMark, _saleMark,
                                    _evolutionBackground, _evolutionCount, _background, _star})
        part.setColor(visible ? colors::gray : colors::white);
    _exclamation.setVisible(visible);
}

void AccessoryIconNode::switchIconGrayOut(bool gray)
{
    // Sets the colour of the root alone, apart from the part colours above, so neither method
    // resets the other's grey.
    _layout.setColor(gray ? colors::gray : colors::white);
}
