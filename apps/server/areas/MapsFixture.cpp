// An account for the journeys that walk an area map half way through.

#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t kClearedStages = 4;

/// A veteran who has cleared only the first stages of the first area, so that the rest of it is still to open.
const Fixture veteran("wanderer", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture wanderer("wanderer", 10, [](Context& c) {
    c.db.run("DELETE FROM stage_records WHERE user_id = ?1 AND m_stage_id > ?2", c.userId, 100 + kClearedStages);
});

}  // namespace
}  // namespace server
