#pragma once

#include "data/json/Json.h"

/// The timings of the result pages, in seconds, read from the table "result_setting".
struct ResultSettingJson {
    double common_delay = 0.5;
    double common_play = 3.0;
    double count_play = 3.0;
    double count_unit_exp = 1.5;
    double jewel_move = 0.75;
    double jewel_delay = 0.02;
    double treasure_move = 0.75;
    double treasure_delay = 0.02;

    /// The particle timings are read only from a record that has them all.
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, common_delay, common_play, count_play, count_unit_exp);
        if (ar.has("jewel_move"))
            JSON_FIELDS(ar, jewel_move, jewel_delay, treasure_move, treasure_delay);
    }

    /// The first record of the table; the defaults when the table is missing, damaged or empty.
    static ResultSettingJson load();
};
