#pragma once

#include "data/json/Json.h"

/// What is said about a character, and by it.
struct UnitTextData {
    int32_t unit_id = 0;
    std::string comment;
    std::string flavor_text;
    std::string text_wake_l;
    std::string text_wake_h;
    std::string title_name;
    std::string text_stg_start_a;
    std::string text_stg_start_b;
    std::string text_stg_start_c;
    std::string text_stg_skill_a;
    std::string text_stg_skill_b;
    std::string text_stg_fever;
    std::string text_stg_finish;
    std::string text_stg_skillcrg;
    std::string text_stg_lose;
    std::string comment_loading;
    std::array<std::string, 3> speech_text;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, unit_id, comment, flavor_text, text_wake_l, text_wake_h, title_name, text_stg_start_a,
                    text_stg_start_b, text_stg_start_c, text_stg_skill_a, text_stg_skill_b, text_stg_fever,
                    text_stg_finish, text_stg_skillcrg, text_stg_lose);
        JSON_OPTIONAL(ar, comment_loading);
        ar.fields("speech_text1, speech_text2, speech_text3", {speech_text[0], speech_text[1], speech_text[2]});
    }
};

/// A character, playable or boss.
struct UnitDataBase {
    int32_t unit_id = 0;   ///< Also called the UBID.
    int32_t zukan_id = 0;  ///< Number in the collection.
    int32_t unitsprite_id = 0;
    int32_t voice_id = 0;
    int32_t base_m_unit_id = 0;  ///< Shared by all forms of one character.
    std::string name;
    int32_t rarity = 0;     ///< Stars times ten.
    int32_t attribute = 0;  ///< 1 water, 2 wind, 3 fire, 4 soil.
    int32_t hp_base = 0;
    int32_t heal_base = 0;
    int32_t atk_base = 0;
    int32_t luck_base = 0;
    int32_t hp_max = 0;
    int32_t atk_max = 0;
    int32_t heal_max = 0;
    int32_t luck_max = 0;
    int32_t skill_id = 0;
    int32_t ability_id = 0;
    int32_t unit_cost = 0;
    int32_t evolution_ubid = 0;  ///< The next form, if above 0.
    int32_t race_id = 0;
    int32_t group_id = 0;
    int32_t exp_type = 0;
    int32_t luck_cost = 0;
    int32_t luck_chip_cost = 0;
    int8_t tips = 0;
    int8_t display_flg = 0;
    int8_t get_flg = 0;
    int8_t is_collabo = 0;
    int32_t boss_action_id = 0;
    std::string battle_notice_message;
    int32_t unit_lv_id = 1;
    int32_t awaken_id = 0;
    int32_t unit_type = 0;  ///< A set of `Role` bits.
    UnitTextData textData;

    enum Role : int32_t { Leader = 1, Ace = 2, Support = 4 };

    bool getIsRoleTypeLeader() const { return (unit_type & Leader) != 0; }
    bool getIsRoleTypeAce() const { return (unit_type & Ace) != 0; }
    bool getIsRoleTypeSupport() const { return (unit_type & Support) != 0; }
    /// The level cap of its rarity.
    int32_t getMaxLv() const;
    /// Whether an event's bonus for that id applies: it may name this form or the character's first.
    bool isFormOf(int32_t unitId) const { return unitId == unit_id || unitId == base_m_unit_id; }

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, unit_id, zukan_id, unitsprite_id, voice_id, base_m_unit_id, name, rarity, attribute, hp_base,
                    heal_base, atk_base, luck_base, hp_max, atk_max, heal_max, luck_max, skill_id, ability_id,
                    unit_cost, evolution_ubid, race_id, group_id, exp_type, luck_cost, luck_chip_cost, tips,
                    display_flg, get_flg, is_collabo, boss_action_id, battle_notice_message);
        JSON_OPTIONAL(ar, unit_lv_id, awaken_id);
        if (ar.optional("unit_type", unit_type))
            return;
        int32_t is_roll_type_leader = 0, is_roll_type_ace = 0, is_roll_type_support = 0;
        JSON_OPTIONAL(ar, is_roll_type_leader, is_roll_type_ace, is_roll_type_support);
        unit_type = (is_roll_type_leader > 0 ? Leader : 0) | (is_roll_type_ace > 0 ? Ace : 0) |
                    (is_roll_type_support > 0 ? Support : 0);
    }
};

/// The pictures of a character's poses. The record with id 0 holds the poses' key names instead.
struct UnitSpriteInfo {
    int32_t unitsprite_id = 0;
    int32_t face_x = 0;
    int32_t face_y = 0;
    int32_t foot_y = 0;
    std::array<std::string, 7> anim;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, unitsprite_id, face_x, face_y, foot_y);
        ar.fields("anim_1, anim_2, anim_3, anim_4, anim_5, anim_6, anim_7",
                  {anim[0], anim[1], anim[2], anim[3], anim[4], anim[5], anim[6]});
    }
};

/// The level cap from one rarity upwards.
struct UnitRarity {
    int32_t rarity = 0;
    int32_t max_lv = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, rarity, max_lv); }
};

/// A key level of a growth curve. The values are percentages of the way from base to maximum.
struct UnitLevelInfo {
    int32_t unit_lv_id = 0;
    int32_t lv = 0;
    int32_t hp = 0;
    int32_t atk = 0;
    int32_t heal = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, unit_lv_id, lv, hp, atk, heal); }
};

/// One level of an experience curve.
struct UnitExperienceInfo {
    int32_t exp_type = 0;
    int32_t lv = 0;
    int32_t next_exp = 0;   ///< 0 on the last level.
    int32_t total_exp = 0;  ///< Experience at which the level begins.

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, exp_type, lv, next_exp, total_exp); }
};

/// One awakening step.
struct UnitAwakenInfo {
    int32_t rarity = 0;
    int32_t phase = 0;
    int32_t cost = 0;
    int32_t equip_num = 0;
    int32_t skill_lv = 0;      ///< Cap.
    int32_t status_bonus = 0;  ///< Percent added to HP, attack and heal.
    int32_t awaken_chip_cost = 0;
    int32_t ability_lv = 0;  ///< Cap.
    int32_t luck_bonus = 0;
    int32_t awaken_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, rarity, phase, cost, equip_num, skill_lv, status_bonus, awaken_chip_cost);
        JSON_OPTIONAL(ar, ability_lv, luck_bonus, awaken_id);
    }
};

/// The sound banks of a character's voice.
struct UnitVoiceInfo {
    int32_t id = 0;
    std::string menu;
    std::string game;
    int32_t type_menu = 0;
    int32_t type_game = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, menu, game, type_menu, type_game); }
};

/// A line spoken between consecutive cooperative battles.
struct UnitRensenSpeechInfo {
    int32_t ubid = 0;      ///< 0: any character without lines of its own.
    int32_t stage_id = 0;  ///< 0: any stage.
    std::string message;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, ubid, stage_id, message); }
};
