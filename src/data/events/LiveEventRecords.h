#pragma once

#include "data/json/Json.h"

/// A stage of a live event.
struct LiveEventInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t start_time = 0;
    int32_t end_time = 0;
    int32_t tickets_num = 0;
    int32_t stage_id = 0;
    int32_t turn = 0;
    int32_t temp_enhance_unit_group = 0;
    int32_t theoretical_max_score = 0;
    int32_t chara_geki_event_start = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, start_time, end_time, tickets_num, stage_id, turn, temp_enhance_unit_group,
                    theoretical_max_score, chara_geki_event_start);
    }
};

/// A character that scores more during a live event.
struct LiveUnitScoreBonusInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t unit_id = 0;
    int32_t score_val = 0;
    int32_t effective_icon_grade = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, event_id, unit_id, score_val, effective_icon_grade); }
};

/// The reward for a total of high scores.
struct LiveScoreAchieveRewardInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t high_score_total = 0;
    int32_t reward_group = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, event_id, high_score_total, reward_group); }
};

/// The reward for ending within a band of the ranking.
struct LiveRankingAchieveRewardInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t required_rank_lower = 0;
    int32_t required_rank_upper = 0;
    int32_t reward_group = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, required_rank_lower, required_rank_upper, reward_group);
    }
};

/// One of the things in a reward group.
struct LiveRewardGroupInfo {
    int32_t id = 0;
    int32_t reward_group = 0;
    int32_t type = 0;
    int32_t value = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, reward_group, type, value, num); }
};

/// The map of a live event.
struct LiveEventAreaInfo {
    int32_t event_id = 0;
    std::string area_name;
    std::string filename_localmap_csb;
    int32_t localmap_anim_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, event_id, area_name, filename_localmap_csb, localmap_anim_id); }
};

/// The ticket of a live event.
struct LiveTicketInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t item_id = 0;
    int32_t num = 0;
};

/// The player's state in a live event.
struct ResponseLiveUserData {
    int32_t event_id = 0;
    int32_t live_ticket = 0;
    int32_t ranking = 0;
    int32_t total_score = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, event_id, live_ticket, ranking, total_score); }
};

/// A score reward that has been received.
struct ResponseLiveScoreBonusId {
    int32_t id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id); }
};

struct ResponseLiveRankingTeamInfo {
    /// A character of a ranked player's team.
    struct TeamUnitInfo {
        int32_t m_unit_id = 0;
        int32_t level = 0;

        void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_unit_id, level); }
    };
};

/// A character shown in a row of a ranking.
struct ResponseLiveRankingUnitData {
    int32_t m_unit_id = -1;
    int32_t level = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_unit_id, level); }
};

/// A row of a ranking.
struct ResponseLiveRankingData {
    std::string user_name;
    int32_t rank = 0;
    int32_t score = 0;
    int32_t degree = 0;  ///< A title id.
    std::string shard_id;
    int32_t u_user_id = 0;
    int32_t m_unit_id = 0;  ///< The leader.
    std::vector<ResponseLiveRankingUnitData> user_list;

    void serialize(json::Archive& ar)
    {
        if (ar.isReading())
            *this = {};  // rows are read in place, and must not show an earlier player's team
        if (!ar.isReading() || ar.source().find("user_list").isArray())
            JSON_FIELDS(ar, user_list);
        JSON_OPTIONAL(ar, m_unit_id);
        JSON_FIELDS(ar, user_name, rank, score, degree, shard_id, u_user_id);
    }
};

/// A character of the team that set a record.
struct ResponseLiveRecordUnitData {
    int32_t m_unit_id = 0;
    int32_t level = 0;
    int32_t is_help = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, m_unit_id, level);
        JSON_OPTIONAL(ar, is_help);
    }
};

/// The player's record on one live stage.
struct ResponseLiveRecord {
    std::vector<ResponseLiveRecordUnitData> unit_data;
    int32_t m_stage_id = 0;
    int32_t high_score = 0;
    std::string clear_turn;
    std::string defeat_score;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, unit_data, m_stage_id, high_score, clear_turn, defeat_score); }
};
