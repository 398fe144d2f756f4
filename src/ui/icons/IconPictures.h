#pragma once

#include <cstdint>
#include <string>

/// Names of the pictures that icons are made of. Attributes run from 1 to 4; any other gives an empty name.
namespace icons {

/// A frame of the sheet that every menu has loaded, by its bare name: "00_IconTeam".
std::string commonFrame(const std::string& name);

std::string attributeFrame(int32_t attribute);
std::string attributeBackground(int32_t attribute);
std::string attributeMark(int32_t attribute);

std::string itemPicture(int32_t imageId);
std::string charaPicture(int32_t spriteId);
/// These two fall back on the first picture of their kind when the file is missing.
std::string existingCharaPicture(int32_t spriteId);
std::string existingAccessoryPicture(int32_t imageId);

}  // namespace icons
