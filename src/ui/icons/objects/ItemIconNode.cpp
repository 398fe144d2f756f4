/*
 * Turns an object type and id into a picture path and shows it in the item layout. setup finds the
 * picture, loads the layout and hides the options; setupIconOnly swaps the object in a layout
 * already loaded. Both go through _showObject, which also sets or clears the face of the character
 * a skill ticket is for. An empty path stands for no picture throughout, and the setters work on
 * parts that setup has loaded or bound.
 */
#include "ui/icons/objects/ItemIconNode.h"

#include "data/master/ConstData.h"
#include "data/master/records/AssetRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t PLACEHOLDER_IMAGE = 1;

template <class Record>
std::string pictureOf(const Record* record)
{
    return record ? icons::itemPicture(record->image_id) : std::string();
}

std::string assetPicture(int32_t type, int32_t id)
{
    const MiscellaneousAssetInfo* asset = ConstData::getInstance()->getMiscellaneousAssetFromServerType(type, id);
    return asset ? icons::itemPicture(asset->image_no) : std::string();
}

}  // namespace

std::string ItemIconNode::objectType2SpriteFilePath(eServerObjectType type, int32_t id, const ItemDataBase** item)
{
    const ConstData& master = *ConstData::getInstance();
    const ItemDataBase* record = type == ServerObjectType_Item ? master.getItemBase(id) : nullptr;
    if (item)
        *item = record;

    switch (type) {
    case ServerObjectType_None: return icons::itemPicture(PLACEHOLDER_IMAGE);
    // A material gives an empty path though its record still reaches the caller, so setup refuses
    // it.
    case ServerObjectType_Item: return record && record->effect_type == ItemDataBase::Material ? "" : pictureOf(record);
    case ServerObjectType_JoinProof: return pictureOf(master.getJoinProofInfoFromID(id));
    case ServerObjectType_Jewel: return pictureOf(master.getItemUnitExpFromID(id));
    // A title takes two lookups: its image_no serves as the id of a TitleImage asset, and that
    // asset has the picture.
    case ServerObjectType_Title: {
        const PlayerTitleInfo* title = master.getPlayerTitle(id);
        return title ? assetPicture(ServerObjectType_TitleImage, title->image_no) : "";
    }
    default: return assetPicture(type, id);
    }
}

bool ItemIconNode::setup(eServerObjectType type, int32_t id)
{
    const ItemDataBase* item = nullptr;
    const std::string picture = objectType2SpriteFilePath(type, id, &item);
    // The picture is checked first, so an object without one fails before any layout is loaded.
    if (picture.empty() || !loadAnimatedLayout(CSB_FILE_NAME))
        return false;

    _showObject(picture, item);
    setEnableOptionNodeDraw(false);
    _layout["OptionNode/New"].hide();
    _newMark = _layout["OptionNode/New_Move"];
    _exclamation = _layout["pq_Icon_Exclamation"];
    setDrawExclamationMark(false);
    _unselected = _layout["pq_UnselectedText"].hide();
    return true;
}

void ItemIconNode::setupIconOnly(eServerObjectType type, int32_t id)
{
    const ItemDataBase* item = nullptr;
    // With no picture the icon keeps showing the previous object.
    if (const std::string picture = objectType2SpriteFilePath(type, id, &item); !picture.empty())
        _showObject(picture, item);
}

void ItemIconNode::_showObject(const std::string& picture, const ItemDataBase* item)
{
    swapIconTexture(picture);
    // Runs for other kinds too, where item is null, so a face left by an earlier ticket is hidden.
    setEnableSkillLevelUpItemUnitNode(item && item->effect_type == ItemDataBase::UnitSkillTicket, item);
}

bool ItemIconNode::swapIconTexture(const std::string& file)
{
    auto* sprite = _layout.find<Sprite>("ItembaseNode/pq_item");
    return sprite && sprite->setPicture(file);
}

void ItemIconNode::setupIconButtonTouchEventListener(TouchHandler handler)
{
    if (Widget* button = getButton())
        button->setOnTouch(std::move(handler));
}

void ItemIconNode::setEnableItemIconDraw(bool visible)
{
    _layout["ItembaseNode/pq_item"].setVisible(visible);
    _unselected.setVisible(!visible);
}

void ItemIconNode::setEnableSkillLevelUpItemUnitNode(bool enabled, const ItemDataBase* item)
{
    const ItemUnitTicket* ticket = enabled && item ? ConstData::getInstance()->getItemUnitTicketFromPtr(item) : nullptr;
    // A ticket with unit id 0 names nobody, so the whole node stays hidden.
    const bool hasUnit = ticket && ticket->unit_id > 0;
    const ui::Element mark = _layout["StrengthenNode"].setVisible(hasUnit);
    if (hasUnit)
        mark["pq_chara"].setPicture(Pemo::getSoulInnerImagePath(ticket->unit_id));
}

void ItemIconNode::setDrawExclamationMark(bool visible)
{
    if (!_exclamation)
        return;
    // The mark is passed as the exception and keeps its colour while the rest of the tree changes.
    setChildrenColor(_layout, visible ? colors::gray : colors::white, _exclamation);
    _exclamation.setVisible(visible);
}

void ItemIconNode::switchIconGrayOut(bool gray)
{
    for (const ui::Element& part : {_layout["ItembaseNode/background"], _layout["ItembaseNode/pq_item"], _unselected})
        part.setColor(gray ? colors::gray : colors::white);
}

void ItemIconNode::setChildrenColor(Node* node, Rgb color, const Node* excepted)
{
    if (!node)
        return;
    // The given node keeps its own colour. Leaving out the excepted child before descending spares
    // its subtree too.
    for (Node* child : node->getChildren()) {
        if (child == excepted)
            continue;
        child->setColor(color);
        setChildrenColor(child, color, excepted);
    }
}
