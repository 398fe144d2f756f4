#pragma once

#include "ui/pemo/text/Formats.h"

#include <cstdint>
#include <string>

struct AccessoryData;
struct AccessoryDataBase;

/// What the accessory scene's files share.
namespace accessory_scene {

// The main states that this scene takes.
enum State : int32_t {
    START = 1,
    FIRST_FRAME = 2,
    IDLE = 6,
    WAIT_DIALOGS = 7,
    DETAIL_OPEN = 8,
    LOCK_NOTICE = 9,
    LOCK_NOTICE_WAIT = 10,
    DROP_LOCKED = 11,
    REBUILD = 12,
    FILTER_OPEN = 13,
    MATERIAL_OPEN = 14,
    STRENGTHEN_CANCELLED = 15,
    EVOLVE_CANCELLED = 26,
    STRENGTHEN_BEGIN = 16,
    STRENGTHEN_SEND = 19,
    STRENGTHEN_WAIT = 20,
    STRENGTHEN_RELOAD = 21,
    STRENGTHEN_RELOAD_WAIT = 22,
    STRENGTHEN_LEAVE = 23,
    STRENGTHEN_FAILED = 24,
    STRENGTHEN_FAILED_DONE = 25,
    EVOLVE_BEGIN = 27,
    EVOLVE_FIND_WEARERS = 28,
    EVOLVE_UNEQUIP = 29,
    EVOLVE_UNEQUIP_WAIT = 30,
    EVOLVE_SEND = 31,
    EVOLVE_WAIT = 32,
    EVOLVE_RELOAD = 33,
    EVOLVE_RELOAD_WAIT = 34,
    EVOLVE_LEAVE = 35,
    EVOLVE_FAILED = 36,
    EVOLVE_FAILED_DONE = 37,
    SALE_CANCELLED = 38,
    SALE_BEGIN = 39,
    SALE_FIND_WEARERS = 40,
    SALE_UNEQUIP = 41,
    SALE_UNEQUIP_WAIT = 42,
    SALE_SEND = 43,
    SALE_WAIT = 44,
    SALE_RELOAD = 45,
    SALE_RELOAD_WAIT = 46,
    SALE_CLOSE = 47,
    SALE_RESULT = 48,
    SALE_DONE = 49,
    SALE_FAILED = 50,
    SALE_FAILED_DONE = 51,
    NO_STRENGTHEN_BASE = 52,
    NO_MATERIALS = 53,
    NO_MONEY_TO_STRENGTHEN = 54,
    NO_EVOLUTION_BASE = 55,
    NO_RESOURCES = 56,
    NO_MONEY_TO_EVOLVE = 57,
    NOTHING_PICKED = 58,
    LEAVE = 59,
    LEFT = 60,
};

/// The kind of an owned accessory, or null.
const AccessoryDataBase* kindOf(const AccessoryData* accessory);
int32_t sortKey(const AccessoryData& accessory, int32_t category);
/// The value that an icon shows for a sort key.
Pemo::AccessoryIconInfoType infoTypeFor(int32_t category);
bool isWornByAnyone(int32_t accessoryId);
/// "+N" for a gain, the plain number for a loss, nothing for none.
std::string differenceText(int64_t difference);

}  // namespace accessory_scene
