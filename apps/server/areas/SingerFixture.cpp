// A veteran who has played the live event: the first stage won with a best of 120,000 and its first two score
// rewards taken, the third stage played once and lost without a score.

#include "server/areas/Teams.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {

namespace {

constexpr int32_t kLive = 901;
constexpr int32_t kFirst = 9501, kThird = 9503;
constexpr int32_t kBest = 120000;

const Fixture veteran("singer", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture singer("singer", 10, [](Context& c) {
    c.db.run("INSERT INTO stage_records (user_id, m_stage_id, max_score, play_count, clear_count) VALUES "
             "(?1, ?2, ?3, 1, 1), (?1, ?4, 0, 1, 0)",
             c.userId, kFirst, kBest, kThird);
    c.db.run("INSERT INTO live_players (user_id, event_id, live_ticket, total_score) VALUES (?, ?, 0, ?)", c.userId,
             kLive, kBest);
    c.db.run("INSERT INTO live_high_scores VALUES (?, ?, ?, ?, '2', '40000')", c.userId, kLive, kFirst, kBest);
    int32_t slot = 0;
    for (const std::optional<Row>& unit : teams::members(c, 1)) {
        if (unit)
            c.db.run("INSERT INTO live_teams VALUES (?, ?, ?, ?, ?, ?)", c.userId, kLive, kFirst, slot,
                     unit->integer("m_unit_id"), unit->integer("unit_level"));
        ++slot;
    }
    c.db.run("INSERT INTO live_rewards VALUES (?1, ?2, 9021), (?1, ?2, 9022)", c.userId, kLive);
});

}  // namespace

}  // namespace server
