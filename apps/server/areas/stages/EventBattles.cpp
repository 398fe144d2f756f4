// The battles of the events: a descent event's stages, a live event's stages and the ranked battle. Each begins, ends
// and gives up by commands of its own, over the battle of the map; only an end of the same kind closes a battle.

#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "server/areas/LiveTickets.h"
#include "server/areas/stages/Battles.h"
#include "server/areas/stages/Drops.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

namespace server::stages {

namespace {

constexpr const char* kAdventMode = "advent";
constexpr const char* kLiveMode = "live";
constexpr const char* kRankedMode = "battle";

/// The kinds of the event schedule.
enum class EventType : int32_t { Live = 1, Tower = 2, Advent = 3 };

/// The event that the request names, which must be of that kind and running.
int32_t runningEvent(Call& call, EventType type)
{
    const int32_t eventId = call.integer("event_id");
    const EventDetailInfo* event = call.master.getEventDetailFromEventID(eventId);
    require(event && event->event_type == static_cast<int32_t>(type), ResultCode::BadArgument,
            "There is no such event.");
    require(isWithin(call.now, event->event_start_datetime, event->event_end_datetime), ResultCode::NotAvailable,
            "This event is not on now.");
    return eventId;
}

/// A stage of a running event of that kind. The live event names the helper's place in its own words.
Object beginEvent(Call& call, const char* mode, EventType type)
{
    Entry entry = readEntry(call, mode);
    entry.eventId = runningEvent(call, type);
    if (type == EventType::Live) {
        entry.helperSlot = call.integerOr("help_unit_pos", 0);
        live::spendTickets(call, entry.eventId, call.integer("m_stage_id"));
    }
    return begin(call, entry);
}

Object endEvent(Call& call, const char* mode)
{
    Outcome outcome = end(call, mode);
    return outcome.answer.set("event_id", outcome.eventId);
}

Object beginRanked(Call& call)
{
    Entry entry = readEntry(call, kRankedMode);
    require(call.integer("opponent_no") >= 0, ResultCode::BadArgument, "There is no such opponent.");
    return begin(call, entry);
}

/// A ranked battle reports how many of its parts were won; all of them is a win.
Object endRanked(Call& call)
{
    const StageInfo* stage = call.master.getStageInfoFromStageID(call.integer("m_stage_id"));
    require(stage, ResultCode::BadArgument, "There is no such stage.");
    const int32_t won = call.integer("result");
    require(won >= 0 && won <= countParts(call, *stage), ResultCode::BadArgument, "More parts were won than it has.");
    Outcome outcome = end(call, kRankedMode, won == countParts(call, *stage));
    return outcome.answer.set("won_parts", won);
}

const Command commands[] = {
    {"beginEventAdventStage", [](Call& call) { return beginEvent(call, kAdventMode, EventType::Advent); }},
    {"endEventAdventStage",
     [](Call& call) { return endOnce(call, kAdventMode, [](Call& call) { return endEvent(call, kAdventMode); }); }},
    {"eventAdventStageContinue", continueBattle},
    {"eventAdventStageGiveUp", giveUp},
    {"liveBeginStage", [](Call& call) { return beginEvent(call, kLiveMode, EventType::Live); }},
    {"liveEndStage",
     [](Call& call) { return endOnce(call, kLiveMode, [](Call& call) { return endEvent(call, kLiveMode); }); }},
    {"liveEventStageGiveUp", giveUp},
    {"battleBeginStage", beginRanked},
    {"battleEndStage", [](Call& call) { return endOnce(call, kRankedMode, endRanked); }},
};

}  // namespace

}  // namespace server::stages
