/*
 * Holds the rows of the mission tables in two parallel sets, one for the whole game and one for
 * events, plus the rewards and the phone's achievements. In each set, one pair of records covers
 * daily missions and another covers series: a period record says when a group or series runs, and
 * detail records with the same group or series id are its missions. The sets name their columns
 * differently, so code for one does not fit the other unchanged.
 */
#pragma once

#include "data/json/Json.h"

/// The period of a group of daily missions.
struct DailyMissionInfo {
    int32_t id = 0;
    // DailyMissionDetailInfo holds its mission_group_id as an int32_t, so this text needs
    // converting before the two are matched: "12" here is 12 there.
    std::string m_daily_mission_group_id;  ///< A number written as text.
    std::string start_stamp;
    std::string end_stamp;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, m_daily_mission_group_id, start_stamp, end_stamp); }
};

/// The period of a series of long-running missions.
struct MasterMissionInfo {
    int32_t id = 0;
    int32_t mission_series_id = 0;
    // The period stays as text; unlike LoginBonus, loading derives no times from it, so whoever
    // compares it with a clock has to convert it first.
    std::string start_stamp;
    std::string end_stamp;
    std::string description;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, mission_series_id, start_stamp, end_stamp, description); }
};

/// The period of a group of an event's daily missions.
struct EventDailyMissionInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    // The missions in EventDailyMissionDetailInfo carry this id as a number, so it needs the same
    // conversion as the group id of DailyMissionInfo.
    std::string event_daily_mission_group_id;  ///< A number written as text.
    std::string start_stamp;
    std::string end_stamp;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, event_daily_mission_group_id, start_stamp, end_stamp);
    }
};

/// The period of a series of an event's missions.
struct EventMasterMissionInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    // A number on both sides, so it compares directly with the field of the same name in
    // EventMasterMissionDetailInfo.
    int32_t event_mst_mission_series_id = 0;
    std::string start_stamp;
    std::string end_stamp;
    std::string description;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, event_mst_mission_series_id, start_stamp, end_stamp, description);
    }
};

/// A daily mission.
struct DailyMissionDetailInfo {
    int32_t id = 0;
    int32_t mission_id = 0;
    int32_t mission_group_id = 0;
    std::string mission_name;
    int32_t display_order = 0;
    int32_t mission_arch_cond = 0;
    // Both parameters are text whatever the condition is, so a condition that counts something has
    // to parse its number from here.
    std::string arch_cond_param_1;
    std::string arch_cond_param_2;
    // Three separate columns rather than an array, so code that grants rewards has to visit each
    // by name.
    int32_t mission_arch_reward_1 = 0;
    int32_t mission_arch_reward_2 = 0;
    int32_t mission_arch_reward_3 = 0;
    int32_t message_id = 0;
    int32_t direct_flag = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, mission_id, mission_group_id, mission_name, display_order, mission_arch_cond,
                    arch_cond_param_1, arch_cond_param_2, mission_arch_reward_1, mission_arch_reward_2,
                    mission_arch_reward_3, message_id, direct_flag);
    }
};

/// A mission of a series.
struct MasterMissionDetailInfo {
    int32_t id = 0;
    int32_t mst_mission_id = 0;
    // Ties the mission to MasterMissionInfo, where the same id is called mission_series_id.
    int32_t mst_mission_series_id = 0;
    std::string mst_mission_name;
    int32_t display_order = 0;
    int32_t mst_mission_arch_cond = 0;
    std::string arch_cond_param_1;
    std::string arch_cond_param_2;
    // Links the missions of a series into a chain; daily missions have no such column.
    int32_t next_mission_id = 0;
    int32_t mst_mission_arch_reward_1 = 0;
    int32_t mst_mission_arch_reward_2 = 0;
    int32_t mst_mission_arch_reward_3 = 0;
    int32_t message_id = 0;
    int32_t direct_flag = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, mst_mission_id, mst_mission_series_id, mst_mission_name, display_order,
                    mst_mission_arch_cond, arch_cond_param_1, arch_cond_param_2, next_mission_id,
                    mst_mission_arch_reward_1, mst_mission_arch_reward_2, mst_mission_arch_reward_3, message_id,
                    direct_flag);
    }
};

/// A daily mission of an event.
struct EventDailyMissionDetailInfo {
    int32_t id = 0;
    int32_t event_daily_mission_id = 0;
    int32_t event_daily_mission_group_id = 0;
    std::string event_daily_mission_name;
    int32_t display_order = 0;
    int32_t event_daily_mission_arch_cond = 0;
    std::string arch_cond_param_1;
    std::string arch_cond_param_2;
    int32_t event_daily_mission_arch_reward_1 = 0;
    int32_t event_daily_mission_arch_reward_2 = 0;
    int32_t event_daily_mission_arch_reward_3 = 0;
    // Unlike the game-wide missions, those of events have no message_id column beside this flag.
    int32_t direct_flag = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_daily_mission_id, event_daily_mission_group_id, event_daily_mission_name,
                    display_order, event_daily_mission_arch_cond, arch_cond_param_1, arch_cond_param_2,
                    event_daily_mission_arch_reward_1, event_daily_mission_arch_reward_2,
                    event_daily_mission_arch_reward_3, direct_flag);
    }
};

/// A mission of an event's series.
struct EventMasterMissionDetailInfo {
    int32_t id = 0;
    int32_t event_mst_mission_id = 0;
    int32_t event_mst_mission_series_id = 0;
    std::string event_mst_mission_name;
    int32_t display_order = 0;
    int32_t event_mst_mission_arch_cond = 0;
    std::string arch_cond_param_1;
    std::string arch_cond_param_2;
    // Follows the event's own chain, so it is to be looked up among the event_mst_mission_id
    // values and not among those of MasterMissionDetailInfo.
    int32_t next_mission_id = 0;
    int32_t event_mst_mission_arch_reward_1 = 0;
    int32_t event_mst_mission_arch_reward_2 = 0;
    int32_t event_mst_mission_arch_reward_3 = 0;
    int32_t direct_flag = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_mst_mission_id, event_mst_mission_series_id, event_mst_mission_name, display_order,
                    event_mst_mission_arch_cond, arch_cond_param_1, arch_cond_param_2, next_mission_id,
                    event_mst_mission_arch_reward_1, event_mst_mission_arch_reward_2, event_mst_mission_arch_reward_3,
                    direct_flag);
    }
};

/// One part of a reward; the parts share their id.
struct MissionRewardInfo {
    // Not unique, so a search that stops at the first match loses parts. With two rows of id 7,
    // table::find gives the first alone, while table::select gives both in table order.
    int32_t id = 0;
    int32_t object_type = 0;
    std::string name;
    int32_t object_id = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, object_type, name, object_id, num); }
};

/// An achievement of the phone's game service.
struct AchievementInfo {
    int32_t type = 0;
    int32_t value = 0;
    std::string id_android;
    std::string id_ios;

    // Returns a copy, which is empty when the row has no Android id.
    std::string getId() const { return id_android; }

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, type, value);
        // A row may name the achievement for one platform alone; the other id then stays empty.
        JSON_OPTIONAL(ar, id_android, id_ios);
    }
};
