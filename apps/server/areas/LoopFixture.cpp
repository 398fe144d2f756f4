// Accounts for the journeys that play the whole loop from the map through a battle and back.

#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "server/areas/Player.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t SHORT_OF_NEXT_RANK = 10;
constexpr int32_t LAST_STAGE_OF_FIRST_AREA = 110;

/// Half way through the first area, as the wanderer is, and a few points short of the next rank.
const Fixture wanderer("climber", 0, [](Context& c) { accounts::applyFixture(c, "wanderer"); });
const Fixture climber("climber", 10, [](Context& c) {
    const PlayerExperienceInfo* level = c.master.getPlayerExp(player::level(c));
    if (level && level->next_exp > SHORT_OF_NEXT_RANK)
        player::addExperience(c, level->next_exp - SHORT_OF_NEXT_RANK);
});

/// A veteran who has cleared every stage of the first area but its last, which stands open.
const Fixture veteran("finisher", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture finisher("finisher", 10, [](Context& c) {
    c.db.run("DELETE FROM stage_records WHERE user_id = ?1 AND m_stage_id = ?2", c.userId, LAST_STAGE_OF_FIRST_AREA);
});

}  // namespace
}  // namespace server
