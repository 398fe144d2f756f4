#pragma once

#include <cstdint>
#include <string>

namespace Pemo {

std::string getAbilityIconFilename(int32_t iconNo);
std::string getAccessoryIconPath(int32_t imageId);
/// These two are empty for an id that the master data lacks.
std::string getMaterialIconPath(int32_t itemId);
std::string getSoulInnerImagePath(int32_t unitId);
/// By stars; empty outside 1 to 5.
std::string getRarityStarImagePath(int32_t rarity);

/// A picture that the server names, in its folder ("gacha_banner/"). A name that could lead out of the folder (one
/// with "..", a leading "/", a backslash or a colon) or is empty gives an empty path, which no picture has.
std::string getServerNamedPicturePath(const std::string& folder, const std::string& name);

}  // namespace Pemo
