// The passes of a live event: what the player holds in each event, buying more with disks, and spending them.

#include "server/areas/LiveTickets.h"

#include "data/events/LiveEventRecords.h"
#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "server/areas/Assets.h"
#include "server/areas/LiveEvent.h"
#include "server/areas/Player.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

namespace server::live {

namespace {

// Passes and score share one row. It may be created here by player() or by settle() in the live
// event code, each starting the other's column at 0, so either may come first.
const Schema schema("live tickets", {R"(
    CREATE TABLE live_players (
        user_id INTEGER NOT NULL REFERENCES accounts,
        event_id INTEGER NOT NULL,
        live_ticket INTEGER NOT NULL,
        total_score INTEGER NOT NULL,
        PRIMARY KEY (user_id, event_id));
)"});

constexpr int32_t LIVE_EVENT_TYPE = 1;
/// The most units that one purchase may ask for, and the most passes that a player may hold in one event.
constexpr int32_t MOST_UNITS = 99;
// Checked only when passes are bought.
constexpr int64_t MOST_TICKETS = 9'999;

const EventDetailInfo& liveEvent(Call& call)
{
    const EventDetailInfo* event = call.master.getEventDetailFromEventID(call.integer("event_id"));
    require(event && event->event_type == LIVE_EVENT_TYPE, ResultCode::BadArgument, "There is no such live event.");
    return *event;
}

// Only buying asks for this; getLiveUserData also answers outside the event's dates.
void requireRunning(Call& call, const EventDetailInfo& event)
{
    require(isWithin(call.now, event.event_start_datetime, event.event_end_datetime), ResultCode::NotAvailable,
            "This event is not on now.");
}

// Creates the row if it is missing and leaves an existing one as it is, so the row read next is
// there to dereference. Even a plain look at the event therefore writes to the database.
Row player(Context& c, int32_t eventId)
{
    c.db.run("INSERT OR IGNORE INTO live_players VALUES (?, ?, 0, 0)", c.userId, eventId);
    return *c.db.row("SELECT * FROM live_players WHERE user_id = ? AND event_id = ?", c.userId, eventId);
}

// Sets a new count and does not add to it. It updates an existing row only, so callers go through
// player() first.
void setTickets(Context& c, int32_t eventId, int64_t tickets)
{
    c.db.run("UPDATE live_players SET live_ticket = ? WHERE user_id = ? AND event_id = ?", tickets, c.userId, eventId);
}

Object getLiveUserData(Call& call)
{
    const EventDetailInfo& event = liveEvent(call);
    // A new row has a sum of 0, which rankings leave out, so "ranking" is 0 until the first score.
    const Row row = player(call, event.event_id);
    return {{"event_id", event.event_id},
            {"live_ticket", row.integer("live_ticket")},
            {"ranking", rankOf(call, event.event_id)},
            {"total_score", row.integer("total_score")}};
}

/// "num" counts units of the basic rules' passes per purchase; each pass costs its disks.
Object buyLiveEventTicket(Call& call)
{
    const EventDetailInfo& event = liveEvent(call);
    requireRunning(call, event);
    const int32_t units = call.integer("num", 1, MOST_UNITS);
    const MGameBasicInfo& rules = player::constants(call);
    // A rule below 1 counts as 1. Three units of 5 passes make 15, and at 10 disks a pass they
    // cost 150.
    const int64_t tickets = int64_t{units} * std::max(1, rules.live_ticket_recover_values);
    const int64_t held = player(call, event.event_id).integer("live_ticket");
    // Tested before the charge, so a refused purchase costs nothing: 9,990 held plus 15 is too
    // many.
    require(held + tickets <= MOST_TICKETS, ResultCode::NotAvailable, "You cannot hold that many passes.");
    const int64_t cost = tickets * std::max(0, rules.live_ticket_recover_disks);
    assets::charge(call, {ServerObjectType_Disk, 0, static_cast<int32_t>(cost)});
    setTickets(call, event.event_id, held + tickets);
    return {{"result", true}};
}

const Command commands[] = {
    {"getLiveUserData", getLiveUserData},
    {"buyLiveEventTicket", buyLiveEventTicket},
};

const AccountValue values[] = {
    {"live_ticket", "SELECT coalesce(max(live_ticket), 0) FROM live_players WHERE user_id = ?1 AND event_id = ?2"},
};

}  // namespace

// Takes the stage's price in passes from the player's count for this event. Holding exactly the
// price is enough and leaves 0.
void spendTickets(Call& call, int32_t eventId, int32_t stageId)
{
    std::vector<LiveEventInfo> stages;
    LoadJsonToVector("m_live_event", call.catalog.masterFolder().string(), stages);
    const auto stage = std::ranges::find_if(
        stages, [&](const LiveEventInfo& s) { return s.event_id == eventId && s.stage_id == stageId; });
    // A stage that is not in the event's table, or has no price, spends nothing and does not
    // create a row for the player.
    if (stage == stages.end() || stage->tickets_num <= 0)
        return;
    const int64_t held = player(call, eventId).integer("live_ticket");
    require(held >= stage->tickets_num, ResultCode::CannotAfford, "You do not have enough live passes.");
    setTickets(call, eventId, held - stage->tickets_num);
}

}  // namespace server::live
