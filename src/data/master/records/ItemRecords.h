#pragma once

#include "data/json/Json.h"

/// Something that the player holds a number of.
struct ItemDataBase {
    int32_t item_id = 0;
    std::string name;
    std::string comment;
    int32_t effect_type = 0;  ///< An `Effect`.
    int32_t rarity = 0;
    int32_t image_id = 0;
    int32_t param00 = 0;  ///< Its meaning goes by the effect.
    int32_t display_flg = 0;

    enum Effect : int32_t {
        UnitExperience = 1,
        UnitTicket = 2,
        PowerDisc = 5,
        HpDisc = 6,
        HealDisc = 7,
        StaminaMedicine = 9,  ///< its param00 is the stamina that it restores
        LuckUp = 11,
        Material = 12,
        Unlisted = 15,  ///< the gacha tickets, and what stands for something else, such as the stamina
        UnitSkillTicket = 16,
    };

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, item_id, name, comment, effect_type, rarity, image_id, param00, display_flg);
    }
};

/// What a luck-up item adds to the characters it suits.
struct ItemDataDetailUnka {
    int32_t id = 0;
    int32_t effect_value_id = 0;  ///< The param00 of the item.
    int8_t enable_blue = 0;
    int8_t enable_green = 0;
    int8_t enable_red = 0;
    int8_t enable_yellow = 0;
    int32_t elem_bit = 0;  ///< Bit n stands for attribute n + 1.
    int32_t hp_per = 0;
    int32_t atk_per = 0;
    int32_t heal_per = 0;
    int32_t luck_add = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, effect_value_id, enable_blue, enable_green, enable_red, enable_yellow, elem_bit, hp_per,
                    atk_per, heal_per, luck_add);
    }
};

/// One colour of experience jewel.
struct ItemUnitExp {
    int32_t id = 0;
    int32_t item_id = 0;
    std::string name;
    std::string comment;
    int32_t rarity = 0;
    int32_t image_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, item_id, name, comment, rarity, image_id); }
};

/// The character that a ticket stands for.
struct ItemUnitTicket {
    int32_t unit_id = 0;
    int32_t value = 0;
    int32_t item_id = 0;
    int32_t unit_type = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, unit_id, value);
        JSON_OPTIONAL(ar, item_id, unit_type);
    }
};

/// A pass for an event.
struct JoinProofInfo {
    int32_t item_id = 0;
    std::string name;
    std::string comment;
    int32_t image_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, item_id, name, comment, image_id); }
};
