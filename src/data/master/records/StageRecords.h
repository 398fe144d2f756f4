#pragma once

#include "data/json/Json.h"

/// A stage at one difficulty.
struct StageInfo {
    int32_t stage_id = 0;
    std::string name;
    int32_t file_no = 0;
    int32_t level = 0;
    int32_t stamina = 0;
    int32_t cost_limit = 0;
    int32_t difficult = 0;
    int32_t area_id = 0;
    int32_t area_index = 0;  ///< Its slot in the area, shared by its other difficulties.
    int32_t fusuma_no = 0;
    int32_t cell_type = 0;
    int32_t gate_no = 0;
    int32_t type_flag = 0;
    int32_t luck_drop = 0;  ///< A drop group.
    int32_t m_mission_id1 = 0;
    int32_t m_mission_id2 = 0;
    int32_t m_mission_id3 = 0;
    int32_t star1_bonus = 0;
    int32_t star2_bonus = 0;
    int32_t star3_bonus = 0;
    int32_t complete_bonus = 0;
    int32_t clear_player_exp = 0;
    std::string stage_hint;
    int32_t unlock_stage_id = 0;  ///< Clearing that stage opens this one.
    int32_t bar_per_turn = 0;
    int32_t chara_geki_stg_start = 0;
    int32_t chara_geki_stg_end = 0;
    std::string fever_file_name;
    std::string fever_turn_name;
    int32_t fever_req = 0;
    int32_t heart_id = 0;
    int32_t bgm_group_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, stage_id, name, file_no, level, stamina, cost_limit, difficult, area_id, area_index, fusuma_no,
                    cell_type, gate_no, type_flag, luck_drop, m_mission_id1, m_mission_id2, m_mission_id3, star1_bonus,
                    star2_bonus, star3_bonus, complete_bonus, clear_player_exp, stage_hint, unlock_stage_id,
                    bar_per_turn, chara_geki_stg_start, chara_geki_stg_end);
        JSON_OPTIONAL(ar, fever_file_name, fever_turn_name, fever_req, heart_id, bgm_group_id);
    }
};

/// An area of the world map.
struct AreaInfo {
    int32_t area_id = 0;
    std::string name;
    std::string name_vertical;
    int32_t pos_x = 0;
    int32_t pos_y = 0;
    int32_t level = 0;
    std::string filename_shown_in_tv;
    std::string filename_localmap_csb;
    int32_t localmap_anim_id = 0;
    float kago_x = 0;
    float kago_y = 0;
    /// One list for each slot in use, by slot; within a list, by difficulty.
    std::vector<std::vector<const StageInfo*>> stageLists;

    /// The position counts the slots in use from 0.
    const StageInfo* getStageInfo(int32_t position, int32_t difficulty) const;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, area_id, name, name_vertical, pos_x, pos_y, level, filename_shown_in_tv, filename_localmap_csb,
                    localmap_anim_id);
        JSON_OPTIONAL(ar, kago_x, kago_y);
    }
};

/// What continuing a lost stage costs.
struct StageContinueInfo {
    int32_t stage_id = 0;
    int32_t obj_type = 0;
    int32_t param00 = 0;  ///< The object's id.
    int32_t param01 = 0;  ///< The amount.

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, stage_id, obj_type, param00, param01); }
};

/// A goal that earns a star in a stage.
struct StageMissionInfo {
    int32_t id = 0;
    int32_t type = 0;
    std::string title;
    int32_t value = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, type, title, value); }
};

/// When and how many heart targets appear.
struct StageHeartInfo {
    int32_t id = 0;
    int32_t heart_id = 0;
    std::string set_name;
    int32_t appear_percent_none = 0;
    int32_t appear_percent_1 = 0;
    int32_t appear_percent_2 = 0;
    int32_t appear_percent_3 = 0;
    int32_t appear_percent_4 = 0;
    int32_t delay_milsec = 0;
    int32_t interval_milsec = 0;
    int32_t turn_no = 0;
    int32_t return_turn_no = 0;
    int32_t count = 3;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, heart_id, set_name, appear_percent_none, appear_percent_1, appear_percent_2,
                    appear_percent_3, appear_percent_4, delay_milsec, interval_milsec);
        JSON_OPTIONAL(ar, turn_no, return_turn_no, count);
    }
};

/// A reward for clearing a stage.
struct StageClearReward {
    int32_t stage_id = 0;
    int32_t obj_type = 0;
    int32_t item_id = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, stage_id, obj_type, item_id, num); }
};

/// The name of a difficulty.
struct Difficulty {
    int32_t id = 0;
    int32_t difficulty_id = 0;
    std::string difficulty_name;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, difficulty_id, difficulty_name); }
};

/// One of the things that a drop group holds.
struct StageDropInfo {
    int32_t drop_group = 0;
    int32_t drop_type = 0;  ///< An eServerObjectType.
    int32_t param00 = 0;    ///< The object's id.
    int32_t param01 = 0;
    int32_t is_rare = 0;
    int32_t easy_wait = 0;
    int32_t normal_wait = 0;
    int32_t hard_wait = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, drop_group, drop_type, param00, param01, is_rare, easy_wait, normal_wait, hard_wait);
    }
};

/// The drop groups that a stage draws from.
struct StageDropGroupInfo {
    int32_t id = 0;
    int32_t stage_id = 0;
    int32_t defficult = 0;
    int32_t clear_drop = 0;
    int32_t clear_drop_num = 0;
    int32_t clear_chip = 0;
    int32_t noise_drop = 0;
    int32_t noise_drop_min_num = 0;
    int32_t noise_drop_max_num = 0;
    int32_t speed_clear_turn = 0;
    int32_t speed_drop = 0;
    int32_t speed_drop_num = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, stage_id, defficult, clear_drop, clear_drop_num, clear_chip, noise_drop, noise_drop_min_num,
                    noise_drop_max_num, speed_clear_turn, speed_drop, speed_drop_num);
    }
};
