/*
 * Holds the bingo missions as nested records that follow the shape of the JSON: lists of bingos,
 * their sheets, and each sheet's cells and lines. Reading starts at ResponseBingoMission and
 * descends, each record passing its nested ones to the same archive. The records only carry
 * values; what a status or an effect number leads to is decided by their users.
 */
#pragma once

#include "data/json/Json.h"

struct ResponseBingoCell {
    int32_t x_axis = 0;
    int32_t y_axis = 0;
    std::string bingo_mission_text;
    int32_t achieve = 0;
    int32_t effect = 0;
    int32_t display_number = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, x_axis, y_axis, bingo_mission_text, achieve, effect);
        // The number may be absent. Nothing resets the cell first, so read into a fresh one if it
        // is to fall back to 0.
        JSON_OPTIONAL(ar, display_number);
    }
};

/// One line of a sheet.
struct ResponseBingoPattern {
    int32_t bingo_pattern_id = 0;
    int32_t achieve = 0;
    int32_t effect = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, bingo_pattern_id, achieve, effect); }
};

struct ResponseBingoSheetDetail {
    int32_t open_order = 0;
    std::string comment;
    std::vector<ResponseBingoCell> cells;
    std::vector<ResponseBingoPattern> patterns;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, open_order, comment, cells, patterns); }
};

struct ResponseBingoSheet {
    int32_t bingo_sheet_id = 0;
    int32_t bingo_sheet_status = 0;
    int32_t bingo_sheet_fullhouse_effect = 0;
    ResponseBingoSheetDetail bingo_sheet_detail;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, bingo_sheet_id, bingo_sheet_status, bingo_sheet_fullhouse_effect, bingo_sheet_detail);
    }
};

struct ResponseBingo {
    int32_t event_id = 0;
    int32_t challenge_term_remaining_day = 0;
    int32_t challenge_term_remaining_hour = 0;
    std::vector<ResponseBingoSheet> bingo_sheet_list;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, event_id, challenge_term_remaining_day, challenge_term_remaining_hour, bingo_sheet_list);
    }
};

struct ResponseBingoMission {
    // Both are lists of lists, so it takes two loops to reach a ResponseBingo.
    std::vector<std::vector<ResponseBingo>> normal;
    std::vector<std::vector<ResponseBingo>> event;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, normal);
        // An answer without event bingos is valid and leaves this list empty in a fresh record.
        JSON_OPTIONAL(ar, event);
    }
};
