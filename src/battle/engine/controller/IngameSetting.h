#pragma once

#include <cstdint>
#include <string>

namespace json {
class Archive;
}

/// The battle's tuning. Times are seconds. A key that the table's row lacks reads as 0, not as the value here.
struct IngameSetting {
    double skillname_show_time = 2.0;
    double skill_pause_time = 1.7;
    double shooter_speed = 1000.0;
    double chain_rate_1 = 0.01;
    double chain_rate_2 = 0.01;
    double combo_bonus_limit = 2.5;
    double combo_coefficient = 0.01;
    double fever_combo_coefficient = 0.0;  ///< no key sets it
    double damage_coefficient = 10.0;
    double damage_coefficient_fever = 5.0;
    double fever_gauge_per_insp = 1.0;
    double fever_gauge_per_noise = 0.5;
    double skill_gauge_per_insp = 0.75;
    double skill_gauge_per_noise = 0.25;
    double rainbow_rate = 0.5;
    double ability_vs_noise_damage = 1.0;
    double orv_battle_wait_time = 1.0;
    double orv_battle_show_time = 0.8;
    double damage_shake_range = 5.0;
    double damage_shake_range2 = 10.0;  ///< for a hit of at least the next member's percentage of the player's HP
    double player_damage_border = 50.0;
    double damage_shake_range_dot = 5.0;  ///< for poison
    double idiom_shake_range = 50.0;
    double enemy_exit_shake_range = 70.0;

    void serialize(json::Archive& ar);
};

/// The praise for a combo of at least `cnt` percent of the turn's noises and souls.
struct IngameComboPraise {
    int32_t lv = 0;
    int32_t cnt = 0;
    std::string path;

    void serialize(json::Archive& ar);
};
