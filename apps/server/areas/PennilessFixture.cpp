// An account for the journeys that run out of stamina with nothing to recover it by.

#include "server/areas/Assets.h"
#include "server/areas/Player.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t MEDICINE_ID = 5;

/// A veteran who has spent all their stamina, disks and medicine.
const Fixture veteran("penniless", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture penniless("penniless", 10, [](Context& c) {
    player::setStamina(c, 0);
    assets::charge(c, {ServerObjectType_Disk, 0, assets::count(c, ServerObjectType_Disk)});
    assets::charge(c, {ServerObjectType_Item, MEDICINE_ID, assets::count(c, ServerObjectType_Item, MEDICINE_ID)});
});

}  // namespace
}  // namespace server
