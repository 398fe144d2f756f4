// The battles of the events: a descent event's stages, a live event's stages, the high-rate schedules' stages and the
// ranked battle. Each begins, ends and gives up by commands of its own, over the battle of the map; only an end of the
// same kind closes a battle.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "server/areas/Deeds.h"
#include "server/areas/Descent.h"
#include "server/areas/LiveEvent.h"
#include "server/areas/LiveTickets.h"
#include "server/areas/Player.h"
#include "server/areas/Ranked.h"
#include "server/areas/stages/Battles.h"
#include "server/areas/stages/Drops.h"
#include "server/areas/stages/HiRateDays.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

namespace server::stages {

namespace {

constexpr const char* ADVENT_MODE = "advent";
constexpr const char* LIVE_MODE = "live";
constexpr const char* RANKED_MODE = "battle";
constexpr const char* HI_RATE_MODE = "hirate";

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
    if (type == EventType::Advent) {
        require(descent::isStageOf(call, entry.eventId, entry.stage->stage_id), ResultCode::BadArgument,
                "That stage is not in this event.");
        require(descent::isUnlocked(call, entry.eventId, *entry.stage), ResultCode::NotAvailable,
                "This stage is not open yet.");
        entry.isUnlockChecked = true;
    }
    if (type == EventType::Live) {
        entry.helperSlot = call.integerOr("help_unit_pos", 0);
        live::requireOpenStage(call, entry.eventId, entry.stage->stage_id);
        live::spendTickets(call, entry.eventId, call.integer("m_stage_id"));
    }
    return begin(call, entry);
}

/// A won stage of a running event, which its begin checked, counts for the missions of event stages.
void noteEventClear(Call& call, const Outcome& outcome)
{
    if (outcome.isCleared)
        deeds::note(call, Deed::ClearEventStage, 1, outcome.eventId);
}

/// A live stage, won or lost, may set a new best, which adds to the event's score.
Object endLive(Call& call)
{
    Outcome outcome = end(call, LIVE_MODE);
    noteEventClear(call, outcome);
    outcome.answer.set("event_id", outcome.eventId);
    outcome.answer.merge(live::settle(call, outcome.eventId, *outcome.stage, outcome.report));
    return outcome.answer;
}

/// A descent stage, won or lost, counts its points toward the event's rewards.
Object endAdvent(Call& call)
{
    Outcome outcome = end(call, ADVENT_MODE);
    noteEventClear(call, outcome);
    outcome.answer.set("event_id", outcome.eventId);
    const Object points = descent::settle(call, outcome.eventId, outcome.stage->stage_id, outcome.isCleared);
    for (const auto& [name, value] : points.members())
        outcome.answer.set(name, value);
    return outcome.answer;
}

/// A stage counts as cleared when it or its co-op twin of the high-rate tables is.
bool isClearedWithTwin(Call& call, int32_t stageId)
{
    const HiRateMultiInfo* twin = nullptr;
    for (const HiRateMultiInfo& row : call.master.tables().hiRateMultiStages)
        if (row.stage_id == stageId || row.multi_stage_id == stageId)
            twin = &row;
    if (!twin)
        return isCleared(call, stageId);
    return isCleared(call, twin->stage_id) || isCleared(call, twin->multi_stage_id);
}

/// A stage of a high-rate schedule that runs now, open on today's weekday and unlocked, at the price of its row: so
/// many of its key item, or the stage's stamina when it names stamina or no cost.
Object beginHiRate(Call& call)
{
    Entry entry = readEntry(call, HI_RATE_MODE);
    const HiRateStageInfo* row = call.master.getHiRateStageInfoFromStageID(entry.stage->stage_id);
    require(row, ResultCode::BadArgument, "That is not a high-rate stage.");
    requireOpenNow(call, *row);
    const int32_t unlock = entry.stage->unlock_stage_id;
    require(unlock == 0 || isClearedWithTwin(call, unlock), ResultCode::NotAvailable, "This stage is not open yet.");
    entry.isUnlockChecked = true;
    if (row->m_item_id != HiRateStageInfo::StaminaItemId && row->cost > 0)
        entry.price = assets::of(ServerObjectType_Item, row->m_item_id, row->cost);
    return begin(call, entry);
}

/// A ranked battle costs a battle point, not stamina.
Object beginRanked(Call& call)
{
    Entry entry = readEntry(call, RANKED_MODE);
    entry.price = {ServerObjectType_Stamina, 0, 0};
    ranked::enter(call, entry.stage->stage_id);
    return begin(call, entry);
}

/// A ranked battle fights the opponent's dancers one after another, and reports how many of them it beat; all of
/// them clears the stage.
Object endRanked(Call& call)
{
    const int32_t won = call.integer("result");
    const int32_t parts = ranked::parts(call);
    require(won >= 0 && won <= parts, ResultCode::BadArgument, "More parts were won than it has.");
    Outcome outcome = end(call, RANKED_MODE, won == parts);
    deeds::note(call, Deed::PlayRankedBattle);
    outcome.answer.set("won_parts", won).merge(ranked::settle(call, won));
    return outcome.answer.set("u_user", player::json(call));
}

const Command commands[] = {
    {"beginEventAdventStage", [](Call& call) { return beginEvent(call, ADVENT_MODE, EventType::Advent); }},
    {"endEventAdventStage", [](Call& call) { return endOnce(call, ADVENT_MODE, endAdvent); }},
    {"eventAdventStageContinue", continueBattle},
    {"eventAdventStageGiveUp", giveUp},
    {"liveBeginStage", [](Call& call) { return beginEvent(call, LIVE_MODE, EventType::Live); }},
    {"liveEndStage", [](Call& call) { return endOnce(call, LIVE_MODE, endLive); }},
    {"liveEventStageGiveUp", giveUp},
    {"beginHighlyEffectiveStage", beginHiRate},
    {"endHighlyEffectiveStage",
     [](Call& call) { return endOnce(call, HI_RATE_MODE, [](Call& call) { return end(call, HI_RATE_MODE).answer; }); }},
    {"battleBeginStage", beginRanked},
    {"battleEndStage", [](Call& call) { return endOnce(call, RANKED_MODE, endRanked); }},
};

}  // namespace

}  // namespace server::stages
