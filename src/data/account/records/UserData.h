#pragma once

#include "data/json/Json.h"

/// The player's own record.
struct UserData {
    int32_t id = 0;
    std::string name;
    std::string dob;
    std::string uuid;
    int32_t auid = 0;  ///< The id by which other players know this one.
    int32_t grant_lv = 1;
    int32_t spend_per_month = 0;
    uint32_t level = 1;
    uint32_t total_exp = 0;
    std::string comment;
    int32_t stamina = 0;  ///< As of recover_time.
    int32_t stamina_max = 0;
    int32_t stamina_over_flow = 0;  ///< Held above the cap.
    int32_t disks = 0;
    int32_t disks_free = 0;
    int32_t disks_purchased = 0;
    int32_t chips = 0;
    int32_t currency_bronze = 0;
    int32_t currency_silver = 0;
    int32_t currency_gold = 0;
    int32_t cost_max = 0;
    int32_t friend_max = 0;
    int32_t degree = 1;  ///< The title that is shown.
    int32_t leader = 1;  ///< The favourite character.
    std::string recover_time;
    std::string rental_bonus_time;
    std::string registration_date;
    std::string last_access_date;

    int32_t expInLevel = 0;
    int32_t recoverUnixTime = 0;

    /// Unix seconds of a server date; 0 for a text of another form.
    static int32_t toUnitTime(const std::string& text);

    void serialize(json::Archive& ar);
};

/// A count of one item or, in the list of jewels, of one colour.
struct ItemData {
    int32_t id = 0;
    int32_t num = 0;

    void init() { *this = {}; }
    void serialize(json::Archive& ar);
};

struct TeamData {
    static constexpr int32_t SlotCount = 4;

    int32_t team_no = 0;
    std::string team_name;
    std::array<int32_t, SlotCount> unit_no{};  ///< Unit ids; 0 is an empty slot.

    // Not in the answer: the members' summed cost and their lowest and highest levels, for a screen that works them
    // out from the slots. None does yet, so they stay 0.
    int32_t totalCost = 0;
    int32_t lowestLevel = 0;
    int32_t highestLevel = 0;

    void init() { *this = {}; }
    void serialize(json::Archive& ar);
};

/// What the server knows of the player's attempts at one stage.
struct ResponseStageInfoList {
    int32_t m_stage_id = 0;
    int32_t star1 = 0;
    int32_t star2 = 0;
    int32_t star3 = 0;
    int32_t max_score = 0;
    int32_t play_count = 0;
    int32_t clear_count = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, m_stage_id, star1, star2, star3, max_score, play_count, clear_count);
    }
};

/// An invitation to a cooperative room.
struct ResponseRandomInvite {
    int32_t manage_id = 0;  ///< 0: there is no invitation.
    std::string room_shard;
    int32_t host_u_user_id = 0;
    int32_t stage_id = 0;
    int32_t room_no = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, manage_id, room_shard, host_u_user_id, stage_id, room_no); }
};

/// A day of a login bonus that has been granted and is yet to be shown.
struct ResponseUpdateLogin {
    int32_t m_login_bonus_id = 0;
    int32_t day = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_login_bonus_id, day); }
};

/// The same for a bought bonus.
struct ResponseUpdateLoginSpecial {
    int32_t m_sp_login_bonus_id = 0;
    int32_t day = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_sp_login_bonus_id, day); }
};
