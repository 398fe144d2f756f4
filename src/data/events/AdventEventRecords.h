#pragma once

#include "data/json/Json.h"

/// A stage of a descent event.
struct AdventStageInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t stage_id = 0;
    int32_t difficulty = 0;
    int32_t win_subjugate_point = 0;
    int32_t lose_subjugate_point = 0;
    int32_t stage_choice_chara_geki_id = 0;
    int32_t result_after_chara_geki_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, stage_id, difficulty, win_subjugate_point, lose_subjugate_point,
                    stage_choice_chara_geki_id, result_after_chara_geki_id);
    }
};

/// A character that is stronger during a descent event.
struct AdventUnitParamBonusInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t unit_id = 0;
    int32_t hp_bonus_val = 0;  ///< Percent, like the next two; 100 changes nothing.
    int32_t atk_bonus_val = 0;
    int32_t heal_bonus_val = 0;
    int32_t luck_bonus_val = 0;
    int32_t effective_icon_grade = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, unit_id, hp_bonus_val, atk_bonus_val, heal_bonus_val, luck_bonus_val,
                    effective_icon_grade);
    }
};

/// The reward for a number of event points.
struct AdventAchieveRewardInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t need_point = 0;
    int32_t receive_dest = 0;
    int32_t reward_item_type = 0;
    int32_t reward_item_id = 0;
    int32_t num = 0;
    int32_t frame_grade = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, need_point, receive_dest, reward_item_type, reward_item_id, num, frame_grade);
    }
};

/// The texts and opening drama of a descent event.
struct AdventEventDetail {
    int32_t id = 0;
    int32_t event_id = 0;
    std::string event_point_name;
    std::string home_balloon_text;
    int32_t first_enter_chara_geki_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, event_point_name, home_balloon_text, first_enter_chara_geki_id);
    }
};

/// Pairs a descent stage with its cooperative form.
struct AdventEventMultiInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t event_stage_id = 0;
    int32_t multi_stage_id = 0;
    int32_t win_subjugate_point = 0;
    int32_t lose_subjugate_point = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, event_stage_id, multi_stage_id, win_subjugate_point, lose_subjugate_point);
    }
};

/// A character's bonus as the server reports it.
struct ResponseAdventEventBonusUpParameter {
    int32_t unit_id = 0;
    float hp_bonus_val = 0;
    float atk_bonus_val = 0;
    float heal_bonus_val = 0;
    float luck_bonus_val = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, unit_id, hp_bonus_val, atk_bonus_val, heal_bonus_val, luck_bonus_val);
    }
};

/// A point reward that a descent stage's end reached, as the server reports it.
struct ResponseAdventEventEndStageReward {
    int32_t need_point = 0;
    int32_t receive_dest = 0;
    int32_t reward_item_type = 0;
    int32_t reward_item_id = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, need_point, receive_dest, reward_item_type, reward_item_id, num);
    }
};

/// The player's state in a descent event.
struct ResponseAdventEventJoinUserState {
    std::vector<ResponseAdventEventBonusUpParameter> bonus_up_param;
    int32_t get_subjugate_point = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, bonus_up_param, get_subjugate_point); }
};
