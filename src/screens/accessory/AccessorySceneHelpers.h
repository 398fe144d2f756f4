#pragma once

#include "ui/pemo/text/Formats.h"

#include <cstdint>
#include <string>

struct AccessoryData;
struct AccessoryDataBase;

/// What the accessory scene's files share.
namespace accessory_scene {

/// The kind of an owned accessory, or null.
const AccessoryDataBase* kindOf(const AccessoryData* accessory);
int32_t sortKey(const AccessoryData& accessory, int32_t category);
/// The value that an icon shows for a sort key.
Pemo::AccessoryIconInfoType infoTypeFor(int32_t category);
bool isWornByAnyone(int32_t accessoryId);
/// "+N" for a gain, the plain number for a loss, nothing for none.
std::string differenceText(int64_t difference);

}  // namespace accessory_scene
