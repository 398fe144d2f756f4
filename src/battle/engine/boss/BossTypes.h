#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// The moments of a battle at which a boss can have a presentation of its own.
enum class eBossDirectionType : int32_t { Start = 1, Light, Finish };

enum class eBossMessageType : int32_t { Prologue, Lose, CardLines, Card };

/// One speech of a boss: up to three lines, or the five texts of its card.
struct st_boss_msg {
    enum Display : int32_t { Hidden, Balloons, BalloonsAndFace };
    enum Sound : int32_t { Silent, Effect, Voice };

    int32_t display = Hidden;
    int32_t count = 0;
    std::array<int32_t, 3> faces{};
    std::array<std::string, 5> texts;  ///< on a card: name, title, company, comment, address
    int32_t soundType = Silent;
    std::string soundName;
    int32_t param = 0;
};

/// The state of the battle that a boss's conditions are judged on.
struct CBossActionReferenceInfo {
    struct Buff {
        int32_t category = 0;  ///< the skill's "ef_type"
        int32_t value = 0;
    };

    struct Side {
        float hpRate = 0;  ///< 0 to 1
        std::vector<Buff> buffs;

        /// Of the first buff of that category; 0 without one.
        int32_t getBuffValue(int32_t category) const
        {
            for (const Buff& buff : buffs)
                if (buff.category == category)
                    return buff.value;
            return 0;
        }
    };

    Side player;
    Side enemy;
};
