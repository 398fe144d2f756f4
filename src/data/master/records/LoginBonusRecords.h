#pragma once

#include "data/json/Json.h"
#include "data/master/MasterDates.h"

/// A login bonus campaign.
struct LoginBonus {
    int32_t id = 0;
    int32_t m_login_bonus_group = 0;
    std::string start_datetime;
    std::string end_datetime;
    std::string banner_filename;
    int32_t detail_group_id = 0;
    int32_t startTime = 0;  ///< Unix seconds at the local midnight that begins the first day.
    int32_t endTime = 0;    ///< The same for the last day.

    static int32_t toUnitTime(const std::string& date) { return masterDateToUnixTime(date); }

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, m_login_bonus_group, start_datetime, end_datetime, banner_filename, detail_group_id);
        startTime = toUnitTime(start_datetime);
        endTime = toUnitTime(end_datetime);
    }
};

/// One day of a campaign.
struct LoginBonusGroup {
    int32_t id = 0;
    int32_t login_bonus_group = 0;
    int32_t day = 0;
    int32_t reward_group = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, login_bonus_group, day, reward_group); }
};

/// One of the things that a day grants.
struct LoginBonusReward {
    int32_t id = 0;
    int32_t reward_group = 0;
    int32_t type = 0;
    int32_t value = 0;
    int32_t num = 0;
    int32_t grade = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, reward_group, type, value, num, grade); }
};

/// A text shown from one day of a campaign onwards.
struct LoginBonusDetail {
    int32_t id = 0;
    int32_t detail_group_id = 0;
    int32_t day = 0;
    std::string detail;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, detail_group_id, day, detail); }
};

/// A bought login bonus; loading turns it into ordinary days and rewards.
struct SpecialLoginBonus {
    int32_t id = 0;
    int32_t special_login_bonus_list_id = 0;
    int32_t grant_order = 0;
    int32_t object_type = 0;
    int32_t object_master_id = 0;
    int32_t grant_num = 0;
    int32_t grade = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, special_login_bonus_list_id, grant_order, object_type, object_master_id, grant_num, grade);
    }
};
