#pragma once

#include "data/json/Json.h"

/// A room that the server has made or found.
struct ResponseMultiRoomInfo {
    std::string room_id;
    int32_t room_no = 0;  ///< What players type to find it.
    std::string host_url;
    std::string key1;
    std::string key2;
    std::string key3;
    std::string room_shard;
    int32_t manage_id = 0;

    /// Only reads.
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, room_id, room_no, host_url, key1, key2, key3);
        manage_id = 0;
        JSON_OPTIONAL(ar, room_shard);
        if (ar.source().find("manage_id").isNumber())
            JSON_FIELDS(ar, manage_id);
    }
};

/// The reward for playing with someone for the first time.
struct MultiResultFirstTimeData {
    int32_t first_time_num = 0;
    int32_t first_time_total_num = 0;
    int32_t disk_num = 0;

    void init() { *this = {}; }
    void serialize(json::Archive& ar) { JSON_FIELDS(ar, first_time_num, first_time_total_num, disk_num); }
};
