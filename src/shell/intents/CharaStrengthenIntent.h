#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the strengthening screen, besides the way back to a set-up (`SetupReturnIntent`), which it
/// hands on whole when it leaves.
struct CharaStrengthenIntent {
    static constexpr const char* KEY_BACK_SCENE_ID = "strengthen_back_scene_id";
    static constexpr const char* KEY_BASE_UNIT_ID = "strengthen_unit_base_id";
    static constexpr const char* KEY_FOCUS_TEAM_IDX = "focus_Team_idx";
    static constexpr const char* KEY_FROM_TEAM_EDIT = "from_team_edit";

    std::optional<int32_t> backScene;       ///< where it leaves for; the scene before it without it
    std::optional<int32_t> baseUnitId;      ///< the dancer to strengthen first
    std::optional<int32_t> focusTeamIndex;  ///< the team whose dancers the strip shows first
    std::optional<bool> fromTeamEdit;       ///< set by the team screen; the strengthening takes nothing from it

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_BACK_SCENE_ID, backScene);
        intents::put(intent, KEY_BASE_UNIT_ID, baseUnitId);
        intents::put(intent, KEY_FOCUS_TEAM_IDX, focusTeamIndex);
        intents::put(intent, KEY_FROM_TEAM_EDIT, fromTeamEdit);
    }

    Intent toIntent() const { return intents::make(*this); }

    static CharaStrengthenIntent readFrom(const Intent* intent)
    {
        return {.backScene = intents::get<int32_t>(intent, KEY_BACK_SCENE_ID),
                .baseUnitId = intents::get<int32_t>(intent, KEY_BASE_UNIT_ID),
                .focusTeamIndex = intents::get<int32_t>(intent, KEY_FOCUS_TEAM_IDX),
                .fromTeamEdit = intents::get<bool>(intent, KEY_FROM_TEAM_EDIT)};
    }
};
