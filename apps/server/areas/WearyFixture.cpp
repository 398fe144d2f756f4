// An account for the journeys that watch stamina come back.

#include "server/areas/Player.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t WEARY_STAMINA = 4;

/// A veteran who has just spent nearly all of their stamina.
const Fixture veteran("weary", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture weary("weary", 10, [](Context& c) { player::setStamina(c, WEARY_STAMINA); });

}  // namespace
}  // namespace server
