#pragma once

#include "data/json/Json.h"

struct AbilityDataBase;

/// A kind of accessory. Each value grows from its base at level 0 to its maximum at the top level.
struct AccessoryDataBase {
    int32_t accessory_id = 0;
    int32_t rarity = 0;
    std::string name;
    int32_t type_id = 0;
    int32_t hp_base = 0;
    int32_t hp_max = 0;
    int32_t atk_base = 0;
    int32_t atk_max = 0;
    int32_t heal_base = 0;
    int32_t heal_max = 0;
    int32_t luck_base = 0;
    int32_t luck_max = 0;
    int32_t ability_id = 0;
    int32_t ability_base = 0;
    int32_t ability_max = 0;
    int32_t max_level = 0;  ///< The cap before any evolution.
    int32_t evolve_num = 0;
    int32_t evolve_level_step = 0;
    int32_t evolve_cost_base = 0;
    int32_t restriction_type = 0;  ///< A `Restriction`: what value1 to value4 are compared with.
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t image_id = 0;
    std::string comment;
    int32_t sell = 0;
    int32_t cost_group = 0;
    int32_t is_hp_rate = 0;
    int32_t is_atk_rate = 0;
    int32_t is_heal_rate = 0;
    int32_t is_luck_rate = 0;
    int32_t is_ability_rate = 0;
    const AbilityDataBase* abilityBase = nullptr;  ///< The ability that ability_id names.

    enum Restriction : int32_t { Anyone = 0, ByUnit = 1, ByAttribute = 2, ByGroup = 4, ByRace = 5 };

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, accessory_id, rarity, name, type_id, hp_base, hp_max, atk_base, atk_max, heal_base, heal_max,
                    luck_base, luck_max, ability_id, ability_base, ability_max, max_level, evolve_num,
                    evolve_level_step, evolve_cost_base, restriction_type, value1, value2, value3, value4, image_id,
                    comment, sell, cost_group, is_hp_rate, is_atk_rate, is_heal_rate, is_luck_rate, is_ability_rate);
    }
};

/// What strengthening costs below a level.
struct AccessoryCostGroup {
    int32_t cost_group = 0;
    int32_t lv = 0;
    int32_t cost_chip = 0;
    int32_t cost_num_group = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, cost_group, lv, cost_chip, cost_num_group); }
};

/// One line of a list of materials.
struct AccessoryCostNum {
    int32_t cost_num_group = 0;
    int32_t item_id = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, cost_num_group, item_id, num); }
};
