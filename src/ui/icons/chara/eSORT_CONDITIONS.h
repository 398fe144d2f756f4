#pragma once

#include <cstdint>

/// What characters are sorted by, and so what their icons show. The sort dialog has it as a member type.
enum eSORT_CONDITIONS : int32_t {
    SORT_ACQUISITION,
    SORT_RARITY,
    SORT_LEVEL,
    SORT_HP,
    SORT_ATTACK,
    SORT_HEAL,
    SORT_LUCK,
    SORT_ATTRIBUTE,
    SORT_TOTAL_POWER,
    SORT_ACCESSORIES,
    SORT_SKILL,
    SORT_LEADER_SKILL,
};
