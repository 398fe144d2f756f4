/*
 * Moves two kinds of table row between JSON and memory: the battle's tuning and the praises for
 * combos. Reading and writing share one `serialize` per type, and only the tuning treats reading
 * differently.
 */
#include "battle/engine/controller/IngameSetting.h"

#include "data/json/Json.h"

void IngameSetting::serialize(json::Archive& ar)
{
    // A row replaces every value: what it leaves out becomes 0.
    if (ar.isReading())
        *this = {.skillname_show_time = 0,
                 .skill_pause_time = 0,
                 .shooter_speed = 0,
                 .chain_rate_1 = 0,
                 .chain_rate_2 = 0,
                 .combo_bonus_limit = 0,
                 .combo_coefficient = 0,
                 .fever_combo_coefficient = 0,
                 .damage_coefficient = 0,
                 .damage_coefficient_fever = 0,
                 .fever_gauge_per_insp = 0,
                 .fever_gauge_per_noise = 0,
                 .skill_gauge_per_insp = 0,
                 .skill_gauge_per_noise = 0,
                 .rainbow_rate = 0,
                 .ability_vs_noise_damage = 0,
                 .orv_battle_wait_time = 0,
                 .orv_battle_show_time = 0,
                 .damage_shake_range = 0,
                 .damage_shake_range2 = 0,
                 .player_damage_border = 0,
                 .damage_shake_range_dot = 0,
                 .idiom_shake_range = 0,
                 .enemy_exit_shake_range = 0};
    // A row that holds only `rainbow_rate` 0.5 thus ends with 0.5 there and 0 in the other
    // members.
    JSON_OPTIONAL(ar, skillname_show_time, skill_pause_time, shooter_speed, chain_rate_1, chain_rate_2,
                  combo_bonus_limit, combo_coefficient, damage_coefficient, damage_coefficient_fever,
                  fever_gauge_per_insp, fever_gauge_per_noise, skill_gauge_per_insp, skill_gauge_per_noise,
                  rainbow_rate, ability_vs_noise_damage, orv_battle_wait_time, orv_battle_show_time, damage_shake_range,
                  damage_shake_range2, player_damage_border, damage_shake_range_dot, idiom_shake_range,
                  enemy_exit_shake_range);
}

void IngameComboPraise::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, lv, cnt);
    // A praise without a picture leaves this empty in a fresh record.
    JSON_OPTIONAL(ar, path);
}
