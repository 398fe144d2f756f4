#pragma once

#include "shell/intents/SetupReturnIntent.h"

#include <cstdint>
#include <optional>
#include <utility>

/// What a caller tells an area's map. A field left empty stays out of the intent, and the map takes its own default
/// for it: the area and list it showed last, the current team.
struct LocalMapIntent {
    static constexpr const char* KEY_DIFFICULTY = "Difficulty";
    static constexpr const char* KEY_MAP_NUM = "MapNum";
    static constexpr const char* KEY_BACK_TO_STAGE_ID = SetupReturnIntent::KEY_BACK_TO_STAGE_ID;
    static constexpr const char* KEY_DEFAULT_TEAM_IDX = SetupReturnIntent::KEY_DEFAULT_TEAM_IDX;
    static constexpr const char* KEY_OPEN_HELPER_DIALOG = "DialogSetup::key_open_helper_dialog";

    std::optional<int32_t> mapNumber;         ///< the area, counted from 0
    std::optional<int32_t> difficulty;        ///< the world map's list of areas: 1 normal, 2 hard
    std::optional<int32_t> backToStageId;     ///< the stage whose set-up opens again
    std::optional<int32_t> defaultTeamIndex;  ///< the team that the set-up shows first
    std::optional<int32_t> openHelperDialog;  ///< not 0: the set-up opens on the choice of a helper

    /// Sets the keys of the fields that are given, over what the intent holds under them, and keeps its other keys.
    void writeTo(Intent& intent) const
    {
        const std::pair<const char*, const std::optional<int32_t>&> fields[] = {
            {KEY_MAP_NUM, mapNumber},
            {KEY_DIFFICULTY, difficulty},
            {KEY_BACK_TO_STAGE_ID, backToStageId},
            {KEY_DEFAULT_TEAM_IDX, defaultTeamIndex},
            {KEY_OPEN_HELPER_DIALOG, openHelperDialog},
        };
        for (const auto& [key, value] : fields)
            intents::put(intent, key, value);
    }

    Intent toIntent() const { return intents::make(*this); }

    static LocalMapIntent readFrom(const Intent* intent)
    {
        return {.mapNumber = intents::get<int32_t>(intent, KEY_MAP_NUM),
                .difficulty = intents::get<int32_t>(intent, KEY_DIFFICULTY),
                .backToStageId = intents::get<int32_t>(intent, KEY_BACK_TO_STAGE_ID),
                .defaultTeamIndex = intents::get<int32_t>(intent, KEY_DEFAULT_TEAM_IDX),
                .openHelperDialog = intents::get<int32_t>(intent, KEY_OPEN_HELPER_DIALOG)};
    }
};
