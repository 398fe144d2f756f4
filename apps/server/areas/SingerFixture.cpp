// A veteran who has played the live event: the first stage won with a best of 120,000 and its first two score
// rewards taken, the third stage played once and lost without a score. An `encore` is the same singer with a best
// of 900,000 that no play of the bot comes near.

#include "server/areas/Teams.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {

namespace {

constexpr int32_t LIVE = 901;
constexpr int32_t FIRST = 9501, THIRD = 9503;
constexpr int32_t BEST = 120000;
constexpr int32_t ENCORE_BEST = 900000;

const Fixture veteran("singer", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });

void applySinger(Context& c, int32_t best)
{
    c.db.run("INSERT INTO stage_records (user_id, m_stage_id, max_score, play_count, clear_count) VALUES "
             "(?1, ?2, ?3, 1, 1), (?1, ?4, 0, 1, 0)",
             c.userId, FIRST, best, THIRD);
    c.db.run("INSERT INTO live_players (user_id, event_id, live_ticket, total_score) VALUES (?, ?, 0, ?)", c.userId,
             LIVE, best);
    c.db.run("INSERT INTO live_high_scores VALUES (?, ?, ?, ?, '2', '40000')", c.userId, LIVE, FIRST, best);
    int32_t slot = 0;
    for (const std::optional<Row>& unit : teams::members(c, 1)) {
        if (unit)
            c.db.run("INSERT INTO live_teams VALUES (?, ?, ?, ?, ?, ?)", c.userId, LIVE, FIRST, slot,
                     unit->integer("m_unit_id"), unit->integer("unit_level"));
        ++slot;
    }
    c.db.run("INSERT INTO live_rewards VALUES (?1, ?2, 9021), (?1, ?2, 9022)", c.userId, LIVE);
}

const Fixture singer("singer", 10, [](Context& c) { applySinger(c, BEST); });
const Fixture encoreVeteran("encore", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture encore("encore", 10, [](Context& c) { applySinger(c, ENCORE_BEST); });

}  // namespace

}  // namespace server
