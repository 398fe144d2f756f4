// An account a few points short of its next rank, for the pages that show a rank rising.

#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "server/areas/Player.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {

namespace {

constexpr int32_t SHORT_OF_NEXT_RANK = 10;

const Fixture veteran("rising", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture rising("rising", 10, [](Context& c) {
    const PlayerExperienceInfo* level = c.master.getPlayerExp(player::level(c));
    if (level && level->next_exp > SHORT_OF_NEXT_RANK)
        player::addExperience(c, level->next_exp - SHORT_OF_NEXT_RANK);
});

}  // namespace

}  // namespace server
