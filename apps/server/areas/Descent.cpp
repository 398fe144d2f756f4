// The descent events. A player joins an event by looking at it; a stage of the event, won or lost, earns the points
// of its table row, and each point reward of the event that the total reaches is sent to the present box once.

#include "server/areas/Descent.h"

#include "data/events/AdventEventRecords.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "server/areas/Presents.h"
#include "server/areas/stages/StageRecords.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

#include <algorithm>
#include <set>

namespace server::descent {

namespace {

constexpr int32_t DESCENT_TYPE = 3;
/// No total is ever kept above this, however many stages are played.
constexpr int64_t MOST_POINTS = 999'999'999;

// The key of `descent_rewards` is what makes a reward payable once: `settle` inserts first and
// sends only if a row was added.
const Schema schema("descent", {R"(
    CREATE TABLE descent_points (
        user_id INTEGER NOT NULL REFERENCES accounts,
        event_id INTEGER NOT NULL,
        points INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, event_id));
    CREATE TABLE descent_rewards (
        user_id INTEGER NOT NULL REFERENCES accounts,
        event_id INTEGER NOT NULL,
        reward_id INTEGER NOT NULL,
        PRIMARY KEY (user_id, event_id, reward_id));
)"});

/// The event that the request names, which must be a descent event that has begun.
const EventDetailInfo& namedEvent(Call& call)
{
    const EventDetailInfo* event = call.master.getEventDetailFromEventID(call.integer("event_id"));
    // This has to come before the check of the start time, which reads through the pointer. An
    // event that is over still passes both.
    require(event && event->event_type == DESCENT_TYPE, ResultCode::BadArgument, "There is no such descent event.");
    require(call.now >= stampTime(event->event_start_datetime), ResultCode::NotAvailable,
            "This descent event has not begun.");
    return *event;
}

std::vector<AdventAchieveRewardInfo> rewardsOf(Context& c, int32_t eventId)
{
    std::vector<AdventAchieveRewardInfo> rewards;
    for (const AdventAchieveRewardInfo& reward :
         c.catalog.masterRows<AdventAchieveRewardInfo>("m_even_advent_subjugate_point_reward"))
        if (reward.event_id == eventId)
            rewards.push_back(reward);
    // `settle` stops at the first reward above the total, so it depends on this ascending order.
    // Rewards that need the same points keep their order in the table.
    std::ranges::stable_sort(rewards, {}, &AdventAchieveRewardInfo::need_point);
    return rewards;
}

/// What a stage earns: the row of the event's stage table, or its co-op form's.
int32_t pointsFor(Context& c, int32_t eventId, int32_t stageId, bool hasWon)
{
    // The event's own stage table is searched first and its first match decides, so the co-op
    // table counts only for stages not found here. A negative value in a row is raised to 0, which
    // means that a stage can never lower the total; a stage in neither table earns 0.
    for (const AdventStageInfo& row : c.catalog.masterRows<AdventStageInfo>("m_even_advent_stage_info"))
        if (row.event_id == eventId && row.stage_id == stageId)
            return std::max(0, hasWon ? row.win_subjugate_point : row.lose_subjugate_point);
    for (const AdventEventMultiInfo& row : c.catalog.masterRows<AdventEventMultiInfo>("m_advent_multi_info"))
        if (row.event_id == eventId && row.multi_stage_id == stageId)
            return std::max(0, hasWon ? row.win_subjugate_point : row.lose_subjugate_point);
    return 0;
}

Object getEventAdventJoinUserState(Call& call)
{
    const EventDetailInfo& event = namedEvent(call);
    // Looking again must not reset anything: a row that exists is left as it is, and only a new
    // one starts at the default of 0 points.
    call.db.run("INSERT INTO descent_points (user_id, event_id) VALUES (?, ?) ON CONFLICT DO NOTHING", call.userId,
                event.event_id);
    Array bonuses;
    for (const AdventUnitParamBonusInfo& bonus :
         call.catalog.masterRows<AdventUnitParamBonusInfo>("m_even_advent_unit_param_bonus"))
        if (bonus.event_id == event.event_id)
            bonuses.emplace_back(Object{{"unit_id", bonus.unit_id},
                                        {"hp_bonus_val", bonus.hp_bonus_val},
                                        {"atk_bonus_val", bonus.atk_bonus_val},
                                        {"heal_bonus_val", bonus.heal_bonus_val},
                                        {"luck_bonus_val", bonus.luck_bonus_val}});
    return {{"bonus_up_param", bonuses}, {"get_subjugate_point", points(call, event.event_id)}};
}

const Command command("getEventAdventJoinUserState", getEventAdventJoinUserState);

const AccountValue held("descent_points",
                        [](Context& c, int64_t eventId) { return points(c, static_cast<int32_t>(eventId)); });
const AccountValue rewarded("descent_rewards",
                            "SELECT count(*) FROM descent_rewards WHERE user_id = ?1 AND event_id = ?2");

}  // namespace

int32_t points(Context& c, int32_t eventId)
{
    // A player who never joined reads as 0, the same as one who joined and earned nothing. The
    // cast loses nothing, because `settle` stores no more than MOST_POINTS, which fits in 32 bits.
    const auto row =
        c.db.row("SELECT points FROM descent_points WHERE user_id = ? AND event_id = ?", c.userId, eventId);
    return row ? static_cast<int32_t>(row->integer64("points")) : 0;
}

// Searches the same two tables as `pointsFor`, so a stage refused here would also earn no points
// there.
bool isStageOf(Context& c, int32_t eventId, int32_t stageId)
{
    for (const AdventStageInfo& row : c.catalog.masterRows<AdventStageInfo>("m_even_advent_stage_info"))
        if (row.event_id == eventId && row.stage_id == stageId)
            return true;
    for (const AdventEventMultiInfo& row : c.catalog.masterRows<AdventEventMultiInfo>("m_advent_multi_info"))
        if (row.event_id == eventId && row.multi_stage_id == stageId)
            return true;
    return false;
}

bool isUnlocked(Context& c, int32_t eventId, const StageInfo& stage)
{
    // An `unlock_stage_id` below 1 means that the stage has no precondition. Otherwise clearing
    // the required stage alone is enough, and what follows only looks for a clear of its co-op
    // form.
    if (stage.unlock_stage_id < 1 || stages::isCleared(c, stage.unlock_stage_id))
        return true;
    // Without its schedule record an event counts as playable together, as the descent screen takes it.
    const EventDetailInfo* event = c.master.getEventDetailFromEventID(eventId);
    if (event && event->multiplayable == 0)
        return false;
    // The first row for the required stage decides. If stage 20 needs stage 10, and the row of
    // stage 10 names 110 as its co-op stage, a clear of 110 opens stage 20 as well; a row without
    // a co-op stage leaves it locked.
    for (const AdventEventMultiInfo& row : c.catalog.masterRows<AdventEventMultiInfo>("m_advent_multi_info"))
        if (row.event_id == eventId && row.event_stage_id == stage.unlock_stage_id)
            return row.multi_stage_id > 0 && stages::isCleared(c, row.multi_stage_id);
    return false;
}

Object settle(Context& c, int32_t eventId, int32_t stageId, bool hasWon)
{
    const int32_t before = points(c, eventId);
    const int32_t gained = pointsFor(c, eventId, stageId, hasWon);
    // The addition is done in 64 bits, so it cannot overflow before the cap applies. From
    // 999,999,990 a gain of 50 ends at 999,999,999, and the answer then reports 9 points gained,
    // not 50.
    const auto after = static_cast<int32_t>(std::min<int64_t>(MOST_POINTS, int64_t{before} + gained));
    // Inserts as well as updates, so a player who has not joined by looking at the event still
    // keeps what the stage earned.
    c.db.run("INSERT INTO descent_points (user_id, event_id, points) VALUES (?1, ?2, ?3) "
             "ON CONFLICT DO UPDATE SET points = ?3",
             c.userId, eventId, after);

    const EventDetailInfo* event = c.master.getEventDetailFromEventID(eventId);
    const std::string title = (event ? event->event_name : std::string("Descent")) + ": points reward";
    Array reached;
    // This runs even when the stage earned nothing. With rewards at 100, 200 and 300 points, a
    // rise from 90 to 250 sends the first two and stops at the third; if the one at 100 was
    // already recorded, only the one at 200 is sent and listed.
    for (const AdventAchieveRewardInfo& reward : rewardsOf(c, eventId)) {
        if (reward.need_point > after)
            break;
        // Each reward once, whenever the total first reaches it; one missed before (a reward added later) comes now.
        if (c.db.run("INSERT INTO descent_rewards VALUES (?, ?, ?) ON CONFLICT DO NOTHING", c.userId, eventId,
                     reward.id) == 0)
            continue;
        presents::send(c, {.title = title,
                           .message = "You reached " + std::to_string(reward.need_point) + " points.",
                           .contents = {assets::of(reward.reward_item_type, reward.reward_item_id, reward.num)}});
        // Only rewards sent by this call are listed, so a later stage's answer does not repeat
        // them.
        reached.emplace_back(Object{{"need_point", reward.need_point},
                                    {"receive_dest", reward.receive_dest},
                                    {"reward_item_type", reward.reward_item_type},
                                    {"reward_item_id", reward.reward_item_id},
                                    {"num", reward.num}});
    }
    return {{"get_point", after - before}, {"subjugate_point", after}, {"subjugate_reward", reached}};
}

}  // namespace server::descent
