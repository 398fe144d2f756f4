// Accounts for the journeys of strengthening: a dancer whose colour of jewel has run out, and one at the last
// awakening of its form, whose next step changes its luck or, for the dancer that keeps its luck, its stars alone.

#include "server/areas/Assets.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

/// The colour of the first dancers' jewels: water.
constexpr int32_t WATER_JEWEL = 1;
/// The first dancer, and the last phase of its first form.
constexpr int32_t FIRST_DANCER = 1;
/// The dancer whose change of form keeps its luck.
constexpr int32_t STEADY_LUCK_DANCER = 2;
constexpr int32_t LAST_PHASE = 2;
constexpr int32_t PIECES = 100;

/// A veteran without a single water jewel.
const Fixture veteran("jewelless", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture jewelless("jewelless", 10, [](Context& c) {
    assets::charge(c, {ServerObjectType_Jewel, WATER_JEWEL, assets::count(c, ServerObjectType_Jewel, WATER_JEWEL)});
});

/// A veteran whose first dancer has taken every awakening of its form and holds pieces for the next.
const Fixture awakeningVeteran("awakening", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
void lastPhaseWithPieces(Context& c, int32_t dancer)
{
    c.db.run("UPDATE units SET phase = ? WHERE user_id = ? AND base_id = ?", LAST_PHASE, c.userId, dancer);
    assets::grant(c, {ServerObjectType_Piece, dancer, PIECES - assets::count(c, ServerObjectType_Piece, dancer)});
}

const Fixture awakening("awakening", 10, [](Context& c) { lastPhaseWithPieces(c, FIRST_DANCER); });

/// The same for the dancer whose next form brings more stars and higher values and nothing else.
const Fixture rarityUpVeteran("rarity-up", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture rarityUp("rarity-up", 10, [](Context& c) { lastPhaseWithPieces(c, STEADY_LUCK_DANCER); });

}  // namespace
}  // namespace server
