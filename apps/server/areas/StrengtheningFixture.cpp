// An account for the journeys that strengthen a dancer whose colour of jewel has run out.

#include "server/areas/Assets.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

/// The colour of the first dancers' jewels: water.
constexpr int32_t kWaterJewel = 1;

/// A veteran without a single water jewel.
const Fixture veteran("jewelless", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture jewelless("jewelless", 10, [](Context& c) {
    assets::charge(c, {ServerObjectType_Jewel, kWaterJewel, assets::count(c, ServerObjectType_Jewel, kWaterJewel)});
});

}  // namespace
}  // namespace server
