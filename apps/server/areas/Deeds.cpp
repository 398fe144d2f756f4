/*
 * Keeps one running tally per player, deed, subject and game day: `note` adds to today's row, and
 * `count` sums the rows from a given day on, so one table answers for today, for a period and for
 * all time.
 */
#include "server/areas/Deeds.h"

#include "server/areas/Player.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

namespace server::deeds {

namespace {

const Schema schema("deeds", {R"(
    CREATE TABLE deeds (
        user_id INTEGER NOT NULL REFERENCES accounts,
        deed INTEGER NOT NULL,
        subject INTEGER NOT NULL,
        day INTEGER NOT NULL,
        times INTEGER NOT NULL,
        PRIMARY KEY (user_id, deed, subject, day));
)"});

}  // namespace

void note(Context& c, Deed deed, int32_t times, int32_t subject)
{
    if (times > 0)
        c.db.run("INSERT INTO deeds VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET times = times + ?5", c.userId,
                 deed, subject, gameDay(c.now), times);
}

int32_t count(Context& c, Deed deed, int64_t sinceDay, int32_t subject)
{
    if (deed == Deed::ReachLevel)
        return player::level(c);
    // The sum is capped at INT32_MAX before it is narrowed to the return type. An aggregate
    // without grouping yields a row even when nothing matches.
    return c.db
        .row("SELECT min(sum(times), ?) AS n FROM deeds WHERE user_id = ? AND deed = ? AND day >= ? AND ? IN (0, "
             "subject)",
             INT32_MAX, c.userId, deed, sinceDay, subject)
        ->integer("n");
}

}  // namespace server::deeds
