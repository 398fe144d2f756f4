/*
 * Holds the rows of the bingo tables: sheets, their cells and winning lines, and the rewards for a
 * line or a full sheet. The records keep no pointers to each other; they are tied together by
 * event, sheet and reward group ids. Some of these ids are text in one record and int32_t in
 * another, so joining two tables can need a conversion first.
 */
#pragma once

#include "data/json/Json.h"

// The ids that these records hold as text are decimal numbers.

/// A sheet of bingo missions.
struct BingoSheet {
    int32_t id = 0;
    std::string bingo_type_id;
    std::string bingo_assoc_event_id;
    int32_t sheet_id = 0;
    int32_t open_order = 0;
    std::string comment;
    // The same id is an int32_t in BingoFullhouseReward, so "7" here has to become 7 before the
    // two are compared.
    std::string fullhouse_reward_group_id;
    std::string start_datetime;
    std::string end_datetime;
    std::string bingo_sheet_csb_file_name;
    std::string bingo_sheet_detail_csb_file_name;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, bingo_type_id, bingo_assoc_event_id, sheet_id, open_order, comment,
                    fullhouse_reward_group_id, start_datetime, end_datetime);
        JSON_OPTIONAL(ar, bingo_sheet_csb_file_name, bingo_sheet_detail_csb_file_name);
    }
};

/// A winning line. Cells count from 1.
struct BingoPattern {
    int32_t id = 0;
    std::string bingo_assoc_event_id;
    // Text here, while BingoCell holds its assoc_bingo_sheet_id as a number.
    std::string assoc_bingo_sheet_id;
    std::string bingo_pattern_id;
    int32_t achieve_cell_number_1 = 0;
    int32_t achieve_cell_number_2 = 0;
    int32_t achieve_cell_number_4 = 0;
    int32_t achieve_cell_number_5 = 0;
    std::string achieve_reward_group_id;
    int32_t achieve_cell_number_3 = 0;  ///< 0: the centre.

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, bingo_assoc_event_id, assoc_bingo_sheet_id, bingo_pattern_id, achieve_cell_number_1,
                    achieve_cell_number_2, achieve_cell_number_4, achieve_cell_number_5, achieve_reward_group_id);
        // Kept apart from the other four cells because a line through the centre may leave it out.
        // The member then stays at its default 0, which is the value that stands for the centre,
        // so the default must not change.
        JSON_OPTIONAL(ar, achieve_cell_number_3);
    }
};

/// A cell and its mission.
struct BingoCell {
    int32_t id = 0;
    std::string bingo_assoc_event_id;
    int32_t assoc_bingo_sheet_id = 0;
    int32_t x_axis = 0;
    int32_t y_axis = 0;
    int32_t number = 0;
    std::string achieve_cond_combination_id;
    std::string bingo_mission_text;
    // The member's name is also the key in the table, so this spelling has to match the data.
    std::string challeng_destination_id;
    std::string achieve_reward_group_id;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, bingo_assoc_event_id, assoc_bingo_sheet_id, x_axis, y_axis);
        JSON_OPTIONAL(ar, number, achieve_cond_combination_id, bingo_mission_text, challeng_destination_id,
                      achieve_reward_group_id);
    }
};

/// A reward for a line.
struct BingoPatternReward {
    int32_t id = 0;
    // Several rows can carry one group id, each adding an object to that reward; id tells the rows
    // apart.
    int32_t pattern_reward_group_id = 0;
    int32_t object_type = 0;
    std::string name;
    int32_t object_id = 0;
    int32_t num = 0;
    int32_t text_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, pattern_reward_group_id, object_type, name, object_id, num, text_id);
    }
};

/// A reward for a whole sheet.
struct BingoFullhouseReward {
    int32_t id = 0;
    int32_t fullhouse_reward_group_id = 0;
    int32_t object_type = 0;
    std::string name;
    int32_t object_id = 0;
    int32_t num = 0;
    int32_t text_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, fullhouse_reward_group_id, object_type, name, object_id, num, text_id);
    }
};
