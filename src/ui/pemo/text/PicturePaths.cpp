/*
 * Builds the paths of pictures from numbers, master records or a name from the server. An empty
 * string means that there is no picture, so callers can test the result before loading.
 */
#include "ui/pemo/text/PicturePaths.h"

#include "base/text/FormatText.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/UnitRecords.h"
#include "ui/icons/IconPictures.h"

namespace Pemo {

std::string getAbilityIconFilename(int32_t iconNo)
{
    return formatText("Ability/icon/ability_%04d.png", iconNo);
}

std::string getAccessoryIconPath(int32_t imageId)
{
    return formatText("accessory/icon/accessory_icon_%04d.png", imageId);
}

std::string getMaterialIconPath(int32_t itemId)
{
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(itemId);
    return item ? icons::itemPicture(item->image_id) : std::string();
}

std::string getSoulInnerImagePath(int32_t unitId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    return unit ? icons::charaPicture(unit->unitsprite_id) : std::string();
}

std::string getRarityStarImagePath(int32_t rarity)
{
    if (rarity < 1 || rarity > 5)
        return {};
    // One star shares the frame of two: 1 and 2 both give "00_RareBg_b02", while 5 gives
    // "00_RareBg_b05".
    return icons::commonFrame(formatText("00_RareBg_b%02d", std::max(rarity, 2)));
}

std::string getServerNamedPicturePath(const std::string& folder, const std::string& name)
{
    // The test for an empty name comes first because `front` needs a character. The folder is
    // joined as given, so it must bring its own trailing slash.
    const bool leaves = name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
                        name.find_first_of("\\:") != std::string::npos;
    return leaves ? std::string() : folder + name;
}

}  // namespace Pemo
