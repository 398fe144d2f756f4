/*
 * Holds two kinds of rows about bosses: the fighter met in one battle of a stage, and the lines
 * and faces shown around that battle. Both carry boss_msg_id, which leads from a boss to its
 * messages. Numbered columns of the message table are gathered into arrays of three, so that code
 * can walk them by index.
 */
#pragma once

#include "data/json/Json.h"

/// The boss of one battle of a stage.
struct BossActionBase {
    int32_t boss_action_base_id = 0;
    int32_t stage_id = 0;
    // Together with stage_id this places the boss, since a stage can have several battles.
    int32_t battle_no = 0;
    int32_t ub_id = 0;
    std::string boss_name;
    std::string boss_title;
    int32_t boss_attribute = 0;
    int32_t boss_hp = 0;
    int32_t boss_attack = 0;
    int32_t boss_defense = 0;
    int32_t boss_action_id = 0;
    int32_t boss_msg_id = 0;
    int32_t event_turn = 0;
    std::string event_text;
    // A row that leaves the rate out keeps 100, so the score is unchanged; a default of 0 would
    // wipe it out instead.
    int32_t score_rate = 100;  ///< Percent.
    int32_t direction_start = 0;
    int32_t direction_light = 0;
    int32_t direction_finish = 0;
    int32_t battle_msg_id = 0;
    std::string battle_notice_message;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, boss_action_base_id, stage_id, battle_no, ub_id, boss_name, boss_title, boss_attribute, boss_hp,
                    boss_attack, boss_defense, boss_action_id, boss_msg_id, event_turn, event_text);
        JSON_OPTIONAL(ar, score_rate, direction_start, direction_light, direction_finish, battle_msg_id,
                      battle_notice_message);
    }
};

/// What a boss says on entering, on showing its card and on losing. Each shout has the face of the same index.
struct BossMessageBase {
    int32_t boss_message_base_id = 0;
    int32_t boss_msg_id = 0;
    int32_t prologue_shout_display = 0;
    int32_t card_display = 0;
    std::string card_name;
    std::string card_title;
    std::string card_company;
    std::string card_message;
    std::string card_address;
    int32_t card_shout_display = 0;
    int32_t lose_shout_display = 0;
    int32_t prologue_sound_type = 0;
    int32_t card_sound_type = 0;
    int32_t lose_sound_type = 0;
    std::string prologue_sound_name;
    std::string card_sound_name;
    std::string lose_sound_name;
    std::array<std::string, 3> prologue_shout;
    // The braces zero the numbers, which a plain std::array of int32_t would leave unset; the
    // string arrays start out empty without them.
    std::array<int32_t, 3> prologue_face{};
    std::array<std::string, 3> card_shout;
    std::array<int32_t, 3> card_face{};
    std::array<std::string, 3> lose_shout;
    std::array<int32_t, 3> lose_face{};

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, boss_message_base_id, boss_msg_id, prologue_shout_display, card_display, card_name, card_title,
                    card_company, card_message, card_address, card_shout_display, lose_shout_display);
        JSON_OPTIONAL(ar, prologue_sound_type, card_sound_type, lose_sound_type, prologue_sound_name, card_sound_name,
                      lose_sound_name);
        // The keys are spelled out because an array element has no member name that could serve as
        // one. Names and references pair up by position, and keys count from 1 while indices count
        // from 0: prologue_shout_2 fills prologue_shout[1]. A fourth shout would need a larger
        // array, another key and another reference, and the same for its face.
        ar.fields("prologue_shout_1, prologue_shout_2, prologue_shout_3",
                  {prologue_shout[0], prologue_shout[1], prologue_shout[2]});
        ar.fields("prologue_face_1, prologue_face_2, prologue_face_3",
                  {prologue_face[0], prologue_face[1], prologue_face[2]});
        ar.fields("card_shout_1, card_shout_2, card_shout_3", {card_shout[0], card_shout[1], card_shout[2]});
        ar.fields("card_face_1, card_face_2, card_face_3", {card_face[0], card_face[1], card_face[2]});
        ar.fields("lose_shout_1, lose_shout_2, lose_shout_3", {lose_shout[0], lose_shout[1], lose_shout[2]});
        ar.fields("lose_face_1, lose_face_2, lose_face_3", {lose_face[0], lose_face[1], lose_face[2]});
    }
};
