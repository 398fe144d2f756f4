#pragma once

#include "server/areas/Assets.h"

#include <optional>

struct StageInfo;

namespace server::stages {

struct Drop {
    /// How it is won: with the boss, by catching its target, by a quick win, or by the team's luck; in a room also by
    /// hosting it, or by doing the most for it.
    enum class Kind { Boss, Treasure, Speed, Luck, Host, Mvp };

    int32_t part;  ///< Whose boss carries it, from 0.
    Kind kind;
    assets::Asset asset;
    bool isRare;

    Object json() const;
    /// The form that a room's answers list, which says whose it is.
    Object json(int64_t referenceId) const;
    /// The list of an end-of-stage answer that holds drops of that kind.
    static const char* listName(Kind kind);
};

/// The bosses that the stage has.
int32_t countParts(const Context& context, const StageInfo& stage);

/// Everything that this attempt can yield.
std::vector<Drop> drawDrops(Context& context, const StageInfo& stage, int32_t teamLuck);

/// One drop of a group, such as a room's host and MVP drops; none when the group holds nothing at the difficulty.
std::optional<Drop> drawFromGroup(Context& context, const StageInfo& stage, int32_t groupId, Drop::Kind kind);

/// The "drop_list" that a stage begins with: for each part, a list of each of the first three kinds.
Array announcedJson(const std::vector<Drop>& drops, int32_t parts);

}  // namespace server::stages
