/*
 * Builds the node that shows a reward, as a small sprite or as a square icon with a count. Both
 * ways first ask findFixedPictures, whose tables cover the rewards drawn from a fixed picture, and
 * then switch on the type. The small way gets a frame name for a single sprite, while the large
 * way picks a LargeIconMaker method that fills an icon node or a loaded layout. A type that
 * neither the tables nor the switch knows gives null.
 */
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/CharaPieceIconNode.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/icons/objects/MaterialIconNode.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/rewards/Rewards.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace Pemo {
namespace {

// A reward of this type is drawn as the item below, whatever its own id.
constexpr int32_t LIVE_PASS_TYPE = 13;
constexpr int32_t LIVE_PASS_ITEM = 4;
constexpr float SMALL_PIECE_SCALE = 0.28f;

/// The two pictures of a reward that has no record of its own to name them.
struct Pictures {
    const char* small;
    int32_t image;
};

// Keyed by reward type, since the id makes no difference to these pictures.
const std::map<int32_t, Pictures> CURRENCIES = {
    {ServerObjectType_Disk, {"00_chargingicon", 26}},
    {ServerObjectType_Chip, {"00_IconOval", 27}},
    {ServerObjectType_Stamina, {"00_stamina", 28}},
};
// Keyed by the id of the reward.
const std::map<int32_t, Pictures> MEDALS = {
    {1, {"00_IconBronzeMedal", 25}},
    {2, {"00_IconSilverMedal", 24}},
    {3, {"00_IconGoldMedal", 23}},
};
// Keyed by image_no of the title's record, not by the id of the reward.
const std::map<int32_t, Pictures> TROPHIES = {
    {0, {"00_trophyicon_r", 29}},
    {1, {"00_trophyicon_g", 30}},
    {2, {"00_trophyicon_s", 31}},
    {3, {"00_trophyicon_b", 32}},
};
// Keyed by the item's effect_type. An effect that is not listed gets a blank small icon.
const std::map<int32_t, const char*> SMALL_ITEMS_BY_EFFECT = {
    {5, "00_DiskIconPower"},      {6, "00_DiskIconHp"},       {7, "00_DiskIconHeart"},
    {9, "00_IconMedicine"},       {10, "00_KeyIcon"},         {11, "00_LuckPerfume"},
    {12, "00_AccessoryMaterial"}, {15, "00_GachaTicketIcon"}, {16, "00_Sankasyo"},
};

// The result points into the table, so the table must outlive it; the constant maps above do.
template <class T>
const T* lookUp(const std::map<int32_t, T>& table, int32_t key)
{
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

// Types other than medals and titles are all looked up in CURRENCIES, which gives null for those
// it does not list. A title also gives null when its record is missing or its image_no is not in
// TROPHIES.
const Pictures* findFixedPictures(int32_t type, int32_t id)
{
    if (type == ServerObjectType_Medal)
        return lookUp(MEDALS, id);
    if (type != ServerObjectType_Title)
        return lookUp(CURRENCIES, type);
    const PlayerTitleInfo* title = ConstData::getInstance()->getPlayerTitle(id);
    return title ? lookUp(TROPHIES, title->image_no) : nullptr;
}

/// Empty for a blank icon, and nothing for no icon at all.
std::optional<std::string> getSmallFrameName(int32_t type, int32_t id)
{
    // This comes first, so the medal case below is reached only for a medal id that MEDALS lacks,
    // and gives a blank icon. A title that was not found has no case and ends with no icon.
    if (const Pictures* pictures = findFixedPictures(type, id))
        return pictures->small;
    switch (type) {
    case ServerObjectType_Unit: return "00_CharaSmallIcon";
    case ServerObjectType_Accessory: return "00_Accessory_01";
    case ServerObjectType_JoinProof: return "00_Sankasyo";
    case ServerObjectType_Medal: return "";
    // Id 3 gives "00_IconJewel_03"; an id outside 1 to 4 gives a blank icon.
    case ServerObjectType_Jewel: return id >= 1 && id <= 4 ? formatText("00_IconJewel_%02d", id) : "";
    case ServerObjectType_Item: {
        const ItemDataBase* item = ConstData::getInstance()->getItemBase(id);
        const auto* name = item ? lookUp(SMALL_ITEMS_BY_EFFECT, item->effect_type) : nullptr;
        return name ? *name : "";
    }
    default: return std::nullopt;
    }
}

Node* createSmallIcon(int32_t type, int32_t id)
{
    const std::optional<std::string> name = getSmallFrameName(type, id);
    if (!name)
        return nullptr;
    Sprite* sprite = Sprite::create();
    // A blank icon is still a sprite, only without a picture, so the caller can tell it from the
    // null of a reward with no icon.
    if (!name->empty())
        sprite->setPicture(icons::commonFrame(*name));
    return sprite;
}

/// Makes the square icons of one reward.
struct LargeIconMaker {
    std::string count;
    bool isNew;
    // May be null; the new mark then loops without being adjusted.
    Conductor* conductor;

    void showNewMark(const ui::Element& mark) const
    {
        // The loop starts even while the mark is hidden, and must be running before the conductor
        // adjusts its timeline.
        mark.setVisible(isNew).loop("loop");
        if (conductor)
            conductor->adjust(mark.getTimeline());
    }

    Node* character(int32_t unitId) const
    {
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        icon->setupIconOnly(unitId);
        icon->setupParamaterOnly(count, false);
        showNewMark(icon->getNewMark());
        return icon;
    }

    Node* accessory(int32_t accessoryId) const
    {
        auto* icon = AccessoryIcon::create();
        icon->setup(accessoryId);
        icon->getParameterText().setText(count).show();
        showNewMark(icon->getNewMark());
        return icon;
    }

    Node* picture(const std::string& file) const
    {
        const ui::Element layout = ui::load(ItemIconNode::CSB_FILE_NAME);
        const ui::Element options = layout["OptionNode"].show();
        options["ParaNum"].setText(count).show();
        // The layout has parts for other uses of the icon; here only the picture, the count and
        // the moving new mark may show.
        for (const ui::Element& unused : {options["New"], options["pq_remaining number"], layout["Button"]})
            unused.hide();
        // An empty file, which item() passes for an id without a record, hides the picture and
        // leaves the count.
        layout["//pq_item"].setPicture(file).setVisible(!file.empty());
        showNewMark(options["New_Move"]);
        return layout;
    }

    Node* material(int32_t itemId) const
    {
        const ui::Element layout = ui::load(MaterialIconNode::CSB_FILE_NAME);
        layout["Material"].setPicture(getMaterialIconPath(itemId));
        ui::Element(findNodeByName(layout, "@")).setText(count);
        // Only a plain count is shown, so the two parts of a fraction are hidden along with the
        // button and the still mark.
        for (const char* unused : {"Button", "//New", "//pq_Numerator", "//pq_Denominator"})
            layout[unused].hide();
        showNewMark(layout["//New_Move"]);
        return layout;
    }

    // The new mark is hidden for good here, so isNew and the conductor have no effect on a piece.
    Node* piece(int32_t unitId) const
    {
        const ui::Element layout = ui::load(CharaPieceIconNode::CSB_FILE_NAME);
        const std::string face = getSoulInnerImagePath(unitId);
        layout["//chara_icon_0001_1"].setPicture(face).setVisible(!face.empty());
        layout["pq_Num"].setText(count);
        layout["New"].hide();
        layout["pq_Button"].hide();
        return layout;
    }

    Node* object(eServerObjectType type, int32_t id) const
    {
        auto* icon = ItemIconNode::create();
        icon->setup(type, id);
        icon->setEnableOptionNodeDraw(true);
        icon->setEnableOptionParameterDraw(true);
        icon->setEnableOptionRemainNumberDraw(false);
        icon->setOptionParameterText(count);
        // The node runs its own new mark, so showNewMark and the conductor are not used for it.
        icon->setEnableOptionNewMarkDraw(isNew);
        if (isNew)
            icon->startNewMarkAnimation();
        return icon;
    }

    Node* item(int32_t itemId) const
    {
        const ItemDataBase* record = ConstData::getInstance()->getItemBase(itemId);
        // Materials have a layout of their own; every other item is drawn from the image_id of its
        // record.
        if (record && record->effect_type == ItemDataBase::Material)
            return material(itemId);
        return picture(record ? icons::itemPicture(record->image_id) : "");
    }

    Node* make(int32_t type, int32_t id) const
    {
        // Fixed pictures win over the switch: a title whose image_no is 2 is drawn from image 31.
        // Medals and titles have no case below, so one that is not found gives null.
        if (const Pictures* pictures = findFixedPictures(type, id))
            return picture(icons::itemPicture(pictures->image));
        switch (type) {
        case ServerObjectType_Unit: return character(id);
        case ServerObjectType_Accessory: return accessory(id);
        case ServerObjectType_Item: return item(id);
        case ServerObjectType_Piece: return piece(id);
        case ServerObjectType_JoinProof:
        case ServerObjectType_Jewel: return object(static_cast<eServerObjectType>(type), id);
        case LIVE_PASS_TYPE: return object(ServerObjectType_Item, LIVE_PASS_ITEM);
        default: return nullptr;
        }
    }
};

}  // namespace

Node* createRewardIconNode(int32_t type, int32_t id, int64_t count, bool small, bool isNew, Conductor* conductor)
{
    // Pieces have no small frame, so the square icon is made for them and scaled down, count
    // included.
    if (small && type != ServerObjectType_Piece)
        return createSmallIcon(type, id);
    const ui::Element icon = LargeIconMaker{"x" + std::to_string(count), isNew, conductor}.make(type, id);
    return small ? icon.setScale(SMALL_PIECE_SCALE) : icon;
}

}  // namespace Pemo
