/*
 * Turns attribute numbers and picture ids into file paths, by plain string building. Only the two
 * lookups for existing pictures touch the file system, and they share one helper that takes the
 * path builder as a parameter.
 */
#include "ui/icons/IconPictures.h"

#include "base/text/FormatText.h"
#include "engine/services/Files.h"
#include "ui/pemo/text/PicturePaths.h"

#include <array>

namespace icons {
namespace {

constexpr std::array ATTRIBUTE_NAMES{"Water", "Wind", "Fire", "Soil"};
constexpr int32_t FALLBACK_PICTURE = 1;

bool isAttribute(int32_t attribute)
{
    return attribute >= 1 && attribute <= std::ssize(ATTRIBUTE_NAMES);
}

std::string attributePart(int32_t attribute, const char* part)
{
    if (!isAttribute(attribute))
        return {};
    // Attributes count from 1 and the array from 0, so attribute 1 with "Frame" names the sheet's
    // "00_AttributeWaterFrame".
    return commonFrame(std::string("00_Attribute") + ATTRIBUTE_NAMES[static_cast<size_t>(attribute - 1)] + part);
}

std::string existing(std::string (*pictureOf)(int32_t), int32_t id)
{
    const std::string picture = pictureOf(id);
    // The fallback is built by the same function, so a missing character picture 250 becomes
    // chara_icon_0001.png. The fallback file itself is not checked.
    return engine::Files::exists(picture) ? picture : pictureOf(FALLBACK_PICTURE);
}

}  // namespace

std::string commonFrame(const std::string& name)
{
    return "menu/00_common/ui_00_common/" + name + ".png";
}

std::string attributeFrame(int32_t attribute)
{
    return attributePart(attribute, "Frame");
}

std::string attributeBackground(int32_t attribute)
{
    return attributePart(attribute, "BG");
}

std::string attributeMark(int32_t attribute)
{
    // Attribute 3 gives "00_attributeicon_b03".
    return isAttribute(attribute) ? commonFrame(formatText("00_attributeicon_b%02d", attribute)) : std::string();
}

std::string itemPicture(int32_t imageId)
{
    return formatText("item/icon/%05d.png", imageId);
}

std::string charaPicture(int32_t spriteId)
{
    return formatText("chara/icon/chara_icon_%04d.png", spriteId);
}

std::string existingCharaPicture(int32_t spriteId)
{
    return existing(charaPicture, spriteId);
}

std::string existingAccessoryPicture(int32_t imageId)
{
    return existing(Pemo::getAccessoryIconPath, imageId);
}

}  // namespace icons
