#pragma once

#include "data/json/Json.h"
#include "data/master/MasterDates.h"

/// A class of the ranked battle.
struct EndContentsClassData {
    int32_t id = 0;
    int32_t class_group_id = 0;
    int32_t class_id = 0;
    std::string class_group_name;
    std::string class_name;
    int32_t required_fan_lower = 0;
    int32_t required_fan_upper = 0;
    int32_t required_rank_lower = 0;  ///< The worst ranking allowed; below 1, any.
    int32_t required_rank_upper = 0;
    int32_t class_icon_sprite_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, class_group_id, class_id, class_group_name, class_name, required_fan_lower,
                    required_fan_upper, required_rank_lower, required_rank_upper, class_icon_sprite_id);
    }
};

/// One of the things in a reward group.
struct EndContentsRewardData {
    int32_t id = 0;
    int32_t reward_group = 0;
    int32_t type = 0;   ///< An eServerObjectType.
    int32_t value = 0;  ///< The object's id.
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, reward_group, type, value, num); }
};

/// The reward for ending a season within a band of the ranking.
struct EndContentsRankingAchieveData {
    int32_t id = 0;
    int32_t battle_ranking_reward_group = 0;
    int32_t required_fan_lower = 0;
    int32_t required_fan_upper = 0;
    int32_t reward_group = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, battle_ranking_reward_group, required_fan_lower, required_fan_upper, reward_group);
    }
};

/// The reward for reaching a class.
struct EndContentsClassAchieveData {
    int32_t id = 0;
    int32_t battle_class_achieve_group = 0;
    int32_t class_id = 0;
    int32_t reward_group = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, battle_class_achieve_group, class_id, reward_group); }
};

/// The reward for a number of fans.
struct EndContentsFanAchieveData {
    int32_t id = 0;
    int32_t reward_group = 0;
    int32_t fan = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, reward_group, fan); }
};

/// A season.
struct EndContentsScheduleData {
    int32_t id = 0;
    int32_t battle_ranking_achieve_group = 0;
    int32_t battle_class_achieve_group = 0;
    int32_t stage_group = 0;
    int32_t effective_group = 0;
    std::string start_date_time;
    std::string end_date_time;
    std::string season_title;
    int32_t startTime = 0;  ///< Unix seconds, like the next.
    int32_t endTime = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, battle_ranking_achieve_group, battle_class_achieve_group, stage_group, effective_group,
                    start_date_time, end_date_time, season_title);
        startTime = masterDateTimeToUnixTime(start_date_time);
        endTime = masterDateTimeToUnixTime(end_date_time);
    }
};

/// A stage of a season.
struct EndContentsStageData {
    int32_t id = 0;
    int32_t stage_group = 0;
    int32_t group_id = 0;
    int32_t stage_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, stage_group, group_id, stage_id); }
};

/// A character that wins extra fans.
struct EndContentsEffectiveUnitData {
    int32_t id = 0;
    int32_t effective_group = 0;
    int32_t unit_id = 0;
    int32_t fan = 0;
    int32_t effective_icon_grade = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, effective_group, unit_id, fan, effective_icon_grade); }
};

/// The player's results in a season.
struct ResponseEndContentsRecord {
    int32_t fan = 0;
    int32_t play_count = 0;
    int32_t win_count = 0;
    int32_t win_rete = 0;
    int32_t win_streak = 0;
    int32_t ranking = 0;
    int32_t rank = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, fan, play_count, win_count, win_rete, win_streak, ranking, rank);
    }
};

/// A fan reward that has been received.
struct ResponseEndContentsIdContainer {
    int32_t id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id); }
};

/// An accessory of an opponent's character.
struct ResponseEndContentsAccessoryData {
    int32_t accessory_id = 0;
    int32_t lv = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, accessory_id, lv); }
};

/// A character of an opponent's team.
struct ResponseEndContentsUnitData {
    int32_t unitId = 1;
    int32_t level = 1;
    int32_t atk = 1;
    int32_t hp = 1;
    int32_t heal = 1;
    int32_t luck = 1;
    std::vector<ResponseEndContentsAccessoryData> accessory;
    int32_t rarity = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, unitId, level, atk, hp, heal, luck, accessory, rarity); }
};

/// An opponent on offer.
struct ResponseEndContentsUserData {
    int32_t u_user_id = 0;
    int32_t no = 0;  ///< Its place in the offer.
    std::string user_name;
    int32_t class_group = 0;
    int32_t classId = 0;
    int32_t title = 0;
    int32_t fan = 0;
    std::vector<ResponseEndContentsUnitData> unit_data;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, u_user_id, no, user_name, class_group);
        ar("class", classId);
        JSON_FIELDS(ar, title, fan, unit_data);
    }
};

/// The player's standing.
struct EndContentsPlayerData {
    int32_t fan = 0;
    int32_t ranking = 0;
    int32_t win_streak = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, fan, ranking, win_streak); }
};

/// Battle points as the server last reported them.
struct EndContentsBattlePointData {
    int32_t battle_point = 0;
    std::string recover_time;  ///< Server date and time from which recovery counts.

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, battle_point, recover_time); }
};

/// How the player ended the last season.
struct EndContentsLastSeasonData {
    int32_t ranking = 0;
    int32_t rank = 0;
};
