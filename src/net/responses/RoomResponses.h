#pragma once

#include "data/json/Json.h"

#include <optional>
#include <vector>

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

/// One open room as the lobby lists it. Every member is required: one room without all of them makes the whole list
/// unreadable.
struct ResponseMultiRoomList {
    enum RoomType : int32_t { Everybody = 1, Locked = 2, Messenger = 3, FriendsOnly = 4 };

    struct UnitInfo {
        int32_t m_unit_id = 0;
        int32_t unit_level = 0;

        void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_unit_id, unit_level); }
    };

    int32_t room_no = 0;
    int32_t manage_id = 0;
    int32_t room_type = 0;
    int32_t stance = 0;  ///< 0 beginners, 1 relaxed, 2 walkthrough, 3 professional
    UnitInfo unit_info;  ///< the host's leader
    int32_t m_stage_id = 0;
    int32_t host_u_user_id = 0;
    std::string room_shard;
    int32_t member_num = 0;
    std::string name;  ///< the host's
    std::string create_date;
    std::string text;  ///< kept, though no answer fills it

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, room_no, manage_id, room_type, stance, unit_info, m_stage_id, host_u_user_id, room_shard,
                    member_num, name, create_date);
    }

    /// The rooms of an answer's "room_list"; nothing when any of them cannot be read.
    static std::optional<std::vector<ResponseMultiRoomList>> readList(const std::string& body);
};

/// The reward for playing with someone for the first time.
struct MultiResultFirstTimeData {
    int32_t first_time_num = 0;
    int32_t first_time_total_num = 0;
    int32_t disk_num = 0;

    void init() { *this = {}; }
    void serialize(json::Archive& ar) { JSON_FIELDS(ar, first_time_num, first_time_total_num, disk_num); }
};
