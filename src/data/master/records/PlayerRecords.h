#pragma once

#include "data/json/Json.h"

/// One player level and the caps that come with it.
struct PlayerExperienceInfo {
    int32_t lv = 0;
    int32_t next_exp = 0;    ///< 0 on the last level.
    int32_t total_exp = 0;   ///< Experience at which the level begins.
    int32_t team_total = 0;  ///< Limit on a team's cost.
    int32_t stamina_max = 0;
    int32_t friend_max = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, lv, next_exp, total_exp, team_total, stamina_max, friend_max); }
};

/// A title that a player can wear.
struct PlayerTitleInfo {
    int32_t id = 0;
    std::string title;
    int32_t image_no = 0;  ///< The type_id of its picture among the miscellaneous assets.
    std::string comment;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, title, image_no, comment); }
};

/// Name and description of one character's pieces.
struct SoulInfo {
    int32_t id = 0;
    int32_t ubid = 0;
    std::string name;
    std::string comment;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, ubid, name, comment); }
};

/// A key that the text formatter replaces, and the colour of the replacement.
struct PronounInfo {
    int32_t id = 0;
    std::string text;
    int32_t color_r = 0;
    int32_t color_g = 0;
    int32_t color_b = 0;
    std::u16string textU16;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, text, color_r, color_g, color_b); }
};

/// The game's constants. Only the record with the id `MainId` is used.
struct MGameBasicInfo {
    int32_t id = 0;
    int32_t level_limit_num = 0;
    int32_t disks_limit_num = 0;
    int32_t chip_limit_num = 0;
    int32_t friend_point_limit_num = 0;
    int32_t interval_wage = 0;
    int32_t max_wage = 0;
    int32_t max_accessories = 0;
    int32_t battle_point_recover = 0;  ///< Minutes for one battle point.
    int32_t battle_point_limit_num = 0;
    int32_t battle_point_recover_disks = 0;
    int32_t stamina_recover_minutes = 0;
    int32_t stamina_recover_disks = 0;
    int32_t stamina_recover_values = 0;
    int32_t live_ticket_recover_minutes = 0;
    int32_t live_ticket_recover_disks = 0;
    int32_t live_ticket_recover_values = 0;
    int32_t asset_limit_chara_soul = 0;
    int32_t asset_limit_accessory_material_type = 0;
    int32_t asset_limit_accessory_material_stack_num = 0;
    int32_t multi_room_standby_time_limit = 300;            ///< Seconds.
    int32_t multi_invite_draw_time_limit = 180;             ///< Seconds.
    float gacha_introductionimage_autoforwarding_wait = 0;  ///< Seconds; 0 is never.
    int32_t asset_limit_jewel_num = 999999;
    float multi_guest_jewel_rate = 0;
    float multi_guest_chip_rate = 0;
    float multi_guest_exp_rate = 0;
    int32_t lose_unit_exp_rate = 20;

    static constexpr int32_t MainId = 1;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, level_limit_num, disks_limit_num, chip_limit_num, friend_point_limit_num, interval_wage,
                    max_wage, max_accessories, battle_point_recover, battle_point_limit_num, battle_point_recover_disks,
                    stamina_recover_minutes, stamina_recover_disks, stamina_recover_values, live_ticket_recover_minutes,
                    live_ticket_recover_disks, live_ticket_recover_values, asset_limit_chara_soul,
                    asset_limit_accessory_material_type, asset_limit_accessory_material_stack_num);
        JSON_OPTIONAL(ar, multi_room_standby_time_limit, multi_invite_draw_time_limit,
                      gacha_introductionimage_autoforwarding_wait, asset_limit_jewel_num, multi_guest_jewel_rate,
                      multi_guest_chip_rate, multi_guest_exp_rate, lose_unit_exp_rate);
    }
};
