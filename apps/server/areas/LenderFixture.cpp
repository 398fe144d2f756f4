// An account for the journeys that borrow another player's dancer.

#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t DRESSED_DANCER = 22;  // the veteran's wind leader, who wears three accessories

/// A veteran, under a name of their own, who lends the dancer that wears accessories.
const Fixture veteran("lender", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture lender("lender", 10, [](Context& c) {
    c.db.run("UPDATE players SET name = 'Kaito', rental_base_id = ? WHERE user_id = ?", DRESSED_DANCER, c.userId);
});

}  // namespace
}  // namespace server
