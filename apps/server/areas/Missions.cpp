// The four mission lists. A mission's condition is a Deed, its first parameter how often, and its second the subject.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Deeds.h"
#include "server/areas/Presents.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <algorithm>
#include <set>

namespace server {

namespace {

// Builds the four mission lists from the master tables and pays out their rewards, through one
// path for all kinds. The row types differ, so `describe` first copies each into a `Mission`;
// `running` then adds the goal, the progress counted from the player's deeds and the receipt, and
// `shown` hides the later steps of a series. The list, receive-one and receive-all handlers all
// start from `shown`, so a mission that is hidden or out of its period can't be paid. `pay` writes
// the row in `received_missions` that the next `running` reads back. That row stores the number of
// the `Kind`, so renumbering these values would detach existing receipts from their missions.
enum class Kind { Daily = 1, Master, EventDaily, EventMaster };

/// Where a mission's challenge button leads.
enum class Destination { None, WorldMap, Events, SpecialStages, RankedBattle, Gacha, Strengthening, Accessories };

/// `day` is 0 for a mission that can be received only once.
const Schema schema("missions", {R"(
    CREATE TABLE received_missions (
        user_id INTEGER NOT NULL REFERENCES accounts,
        kind INTEGER NOT NULL,
        mission_id INTEGER NOT NULL,
        day INTEGER NOT NULL,
        PRIMARY KEY (user_id, kind, mission_id, day));
)"});

/// What the four detail tables have in common.
struct Mission {
    int32_t id = 0;
    int32_t series = 0;
    // The id of the mission that this one holds back until it is received; 0 where the table has
    // no chain, as for both daily kinds.
    int32_t nextId = 0;
    std::string name;
    // The number of a `Deed`, kept as the table gives it and cast where it is counted or mapped to
    // a destination.
    int32_t condition = 0;
    std::array<int32_t, 3> rewards{};

    // The members from here on are left at their defaults by `describe` and filled in by
    // `running`.
    int32_t order = 0;
    int32_t goal = 0;
    int32_t subject = 0;
    bool isDirect = false;  ///< Otherwise the rewards go to the present box.

    int32_t progress = 0;
    bool isReceived = false;

    // Turns false once the reward is received, whereas the `is_cleared` sent to the game stays 1.
    bool isDue() const { return progress >= goal && !isReceived; }
};

Mission describe(const DailyMissionDetailInfo& row)
{
    // The values are matched to the members of `Mission` by position, so the order of its first
    // six members must stay in step with all four overloads.
    return {row.mission_id,
            row.mission_group_id,
            0,
            row.mission_name,
            row.mission_arch_cond,
            {row.mission_arch_reward_1, row.mission_arch_reward_2, row.mission_arch_reward_3}};
}

Mission describe(const MasterMissionDetailInfo& row)
{
    return {row.mst_mission_id,
            row.mst_mission_series_id,
            row.next_mission_id,
            row.mst_mission_name,
            row.mst_mission_arch_cond,
            {row.mst_mission_arch_reward_1, row.mst_mission_arch_reward_2, row.mst_mission_arch_reward_3}};
}

Mission describe(const EventDailyMissionDetailInfo& row)
{
    return {row.event_daily_mission_id,
            row.event_daily_mission_group_id,
            0,
            row.event_daily_mission_name,
            row.event_daily_mission_arch_cond,
            {row.event_daily_mission_arch_reward_1, row.event_daily_mission_arch_reward_2,
             row.event_daily_mission_arch_reward_3}};
}

Mission describe(const EventMasterMissionDetailInfo& row)
{
    return {row.event_mst_mission_id,
            row.event_mst_mission_series_id,
            row.next_mission_id,
            row.event_mst_mission_name,
            row.event_mst_mission_arch_cond,
            {row.event_mst_mission_arch_reward_1, row.event_mst_mission_arch_reward_2,
             row.event_mst_mission_arch_reward_3}};
}

// The two overloads let the `running` template read a column without knowing whether its table
// holds it as an integer or as text.
int32_t number(int32_t value)
{
    return value;
}

int32_t number(const std::string& text)
{
    // Text that doesn't begin with a number, the empty string included, gives 0.
    return std::atoi(text.c_str());
}

// The day under which a receipt is both stored and looked up. A daily kind gets a new key each
// game day and so can be received again; the other kinds share the key 0 for good.
int64_t receiptDay(const Context& c, Kind kind)
{
    return kind == Kind::Daily || kind == Kind::EventDaily ? gameDay(c.now) : 0;
}

/// The missions whose period is running, with the player's progress since it began or, for daily ones, today.
template <class Period, class Series, class Detail>
std::vector<Mission> running(Context& c, Kind kind, const std::vector<Period>& periods, Series Period::*series,
                             const std::vector<Detail>& details)
{
    const int64_t day = receiptDay(c, kind);
    std::vector<Mission> missions;
    for (const Detail& detail : details) {
        Mission mission = describe(detail);
        // The first period that matches both the series and the present time is taken; a mission
        // without one is left out of the list altogether.
        const auto period = std::ranges::find_if(periods, [&](const Period& candidate) {
            return number(candidate.*series) == mission.series &&
                   isWithin(c.now, candidate.start_stamp, candidate.end_stamp);
        });
        if (period == periods.end())
            continue;

        mission.order = detail.display_order;
        // A goal of at least 1 keeps a mission with an empty or zero parameter from being due
        // before anything is done.
        mission.goal = std::max(1, number(detail.arch_cond_param_1));
        mission.subject = number(detail.arch_cond_param_2);
        mission.isDirect = detail.direct_flag != 0;
        // Counting starts at the later of the two days. With today as day 100 and a period that
        // began on day 95, a daily mission counts from max(100, 95) = 100, and a one-time mission,
        // whose `day` is 0, from max(0, 95) = 95.
        mission.progress = deeds::count(c, static_cast<Deed>(mission.condition),
                                        std::max(day, gameDay(stampTime(period->start_stamp))), mission.subject);
        mission.isReceived =
            c.db.row("SELECT 1 FROM received_missions WHERE user_id = ? AND kind = ? AND mission_id = ? AND day = ?",
                     c.userId, kind, mission.id, day)
                .has_value();
        missions.push_back(std::move(mission));
    }
    return missions;
}

std::vector<Mission> running(Context& c, Kind kind)
{
    const MasterTables& t = c.master.tables();
    switch (kind) {
    case Kind::Daily:
        return running(c, kind, t.dailyMissions, &DailyMissionInfo::m_daily_mission_group_id, t.dailyMissionDetails);
    case Kind::Master:
        return running(c, kind, t.masterMissions, &MasterMissionInfo::mission_series_id, t.masterMissionDetails);
    case Kind::EventDaily:
        return running(c, kind, t.eventDailyMissions, &EventDailyMissionInfo::event_daily_mission_group_id,
                       t.eventDailyMissionDetails);
    case Kind::EventMaster:
        return running(c, kind, t.eventMasterMissions, &EventMasterMissionInfo::event_mst_mission_series_id,
                       t.eventMasterMissionDetails);
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

/// A mission of a series shows once the one before it has been received.
std::vector<Mission> shown(Context& c, Kind kind)
{
    std::vector<Mission> missions = running(c, kind);
    // With a series 1, 2, 3 and nothing received, this holds 2 and 3, so only 1 shows. Once 1 is
    // received it holds just 3, so 1 stays listed as received and 2 joins it. A predecessor whose
    // period isn't running is not in `missions` and holds nothing back.
    std::set<int32_t> waiting;
    for (const Mission& mission : missions) {
        if (!mission.isReceived)
            waiting.insert(mission.nextId);
    }
    // Erasing waits until the set is complete, because a successor may stand before its
    // predecessor in the table.
    std::erase_if(missions, [&](const Mission& mission) { return waiting.contains(mission.id); });
    return missions;
}

Destination destinationOf(Deed deed)
{
    switch (deed) {
    case Deed::LogIn: return Destination::None;
    case Deed::Draw: return Destination::Gacha;
    case Deed::StrengthenUnit:
    case Deed::AwakenUnit: return Destination::Strengthening;
    case Deed::StrengthenAccessory: return Destination::Accessories;
    case Deed::PlayRankedBattle: return Destination::RankedBattle;
    case Deed::ClearEventStage:
    case Deed::ClearTogether: return Destination::Events;
    // Also takes in any condition number from the tables that matches no case above.
    default: return Destination::WorldMap;
    }
}

Object missionJson(const Context& c, const Mission& mission)
{
    Object object{{"mission_id", mission.id},
                  {"display_order", mission.order},
                  {"is_cleared", mission.progress >= mission.goal ? 1 : 0},
                  {"is_received", mission.isReceived ? 1 : 0},
                  {"challenge_dest_id", destinationOf(static_cast<Deed>(mission.condition))},
                  {"part", std::min(mission.progress, mission.goal)},
                  {"whole", mission.goal}};
    for (size_t index = 0; index < mission.rewards.size(); ++index) {
        const MissionRewardInfo* found = c.master.getMissionRewardInfoFromRewardID(mission.rewards[index]);
        // A reward id without a record is sent as a default one, so the answer has the keys for
        // all three rewards, with suffixes 1 to 3, in every case.
        const MissionRewardInfo reward = found ? *found : MissionRewardInfo();
        const std::string digit = std::to_string(index + 1);
        object.merge({{"mission_reward_name_" + digit, reward.name},
                      {"mission_reward_obj_type_" + digit, reward.object_type},
                      {"mission_reward_obj_id_" + digit, reward.object_id},
                      {"mission_reward_obj_num_" + digit, reward.num}});
    }
    return object;
}

void pay(Context& c, Kind kind, const Mission& mission)
{
    // The primary key leaves room for one receipt per player, kind, mission and receipt day.
    c.db.run("INSERT INTO received_missions VALUES (?, ?, ?, ?)", c.userId, kind, mission.id, receiptDay(c, kind));
    std::vector<assets::Asset> rewards;
    for (const int32_t rewardId : mission.rewards)
        std::ranges::copy(assets::ofReward(c, rewardId), std::back_inserter(rewards));
    if (mission.isDirect)
        assets::grant(c, rewards);
    else
        presents::send(c, {.title = "Mission complete", .message = mission.name, .contents = rewards});
}

Command::Handler list(Kind kind, const char* key)
{
    // The handler outlives this call, so it captures by copy; `key` is a bare pointer and needs a
    // string that lasts, such as the literals in `commands`.
    return [=](Call& call) {
        return Object{
            {key, listOf(shown(call, kind), [&](const Mission& mission) { return missionJson(call, mission); })}};
    };
}

Command::Handler receiveOne(Kind kind)
{
    return [=](Call& call) {
        const std::vector<Mission> missions = shown(call, kind);
        const auto mission = std::ranges::find(missions, call.integer("mission_id"), &Mission::id);
        // The check against `end()` must come first, as `isDue` reads through the iterator.
        require(mission != missions.end() && mission->isDue(), ResultCode::NotAvailable,
                "This mission has no reward waiting.");
        pay(call, kind, *mission);
        return Object{{"result", true}};
    };
}

Command::Handler receiveAll(Kind kind)
{
    return [=](Call& call) {
        // The list is taken once, before any payment, so a mission that one of these payments
        // brings into view waits for the next request. With nothing due the answer is still true.
        for (const Mission& mission : shown(call, kind)) {
            if (mission.isDue())
                pay(call, kind, mission);
        }
        return Object{{"result", true}};
    };
}

// The three commands of a list must be given the same `Kind`, or the receiving ones would look up
// the ids in another table.
const Command commands[] = {
    {"listDailyMission", list(Kind::Daily, "dialyMissionList")},
    {"receiveDMReward", receiveOne(Kind::Daily)},
    {"receiveAllDMReward", receiveAll(Kind::Daily)},
    {"listMasterMission", list(Kind::Master, "masterMissionList")},
    {"receiveMasterMissionReward", receiveOne(Kind::Master)},
    {"receiveAllMasterMissionReward", receiveAll(Kind::Master)},
    {"listEventDailyMission", list(Kind::EventDaily, "eventDailyMissionList")},
    {"receiveEventDailyMissionReward", receiveOne(Kind::EventDaily)},
    {"receiveAllEventDailyMissionReward", receiveAll(Kind::EventDaily)},
    {"listEventMasterMission", list(Kind::EventMaster, "eventMasterMissionList")},
    {"receiveEventMasterMissionReward", receiveOne(Kind::EventMaster)},
    {"receiveAllEventMasterMissionReward", receiveAll(Kind::EventMaster)},
};

// Counts receipts, not distinct missions: a daily mission received on two days adds 2.
const AccountValue received("missions_received", "SELECT count(*) FROM received_missions WHERE user_id = ?1");

}  // namespace

}  // namespace server
