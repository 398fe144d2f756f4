#pragma once

#include "server/areas/Assets.h"

struct StageInfo;

namespace server::stages {

struct Drop {
    /// How it is won: with the boss, by catching its target, by a quick win, or by the team's luck.
    enum class Kind { Boss, Treasure, Speed, Luck };

    int32_t part;  ///< Whose boss carries it, from 0.
    Kind kind;
    assets::Asset asset;
    bool isRare;

    Object json() const;
};

/// The bosses that the stage has.
int32_t countParts(const Context& context, const StageInfo& stage);

/// Everything that this attempt can yield.
std::vector<Drop> drawDrops(Context& context, const StageInfo& stage, int32_t teamLuck);

/// The "drop_list" that a stage begins with: for each part, a list of each of the first three kinds.
Array announcedJson(const std::vector<Drop>& drops, int32_t parts);

}  // namespace server::stages
