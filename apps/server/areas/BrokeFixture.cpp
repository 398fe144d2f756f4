// An account for the journeys that run out of disks alone.

#include "server/areas/Assets.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

/// A singer, who may play the live event's second stage, that has spent every disk, bought or given, and kept the rest.
const Fixture singer("broke", 0, [](Context& c) { accounts::applyFixture(c, "singer"); });
const Fixture broke("broke", 10, [](Context& c) {
    assets::charge(c, {ServerObjectType_Disk, 0, assets::count(c, ServerObjectType_Disk)});
});

}  // namespace
}  // namespace server
