#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the world map.
struct WorldMapIntent {
    static constexpr const char* KEY_AREA_CLEAR = "area_clear";
    static constexpr const char* KEY_AREA = "area";

    std::optional<bool> areaClear;  ///< an area's clear has just been shown on its map
    std::optional<bool> area;       ///< set by the menus and the home; the map takes nothing from it

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_AREA_CLEAR, areaClear);
        intents::put(intent, KEY_AREA, area);
    }

    Intent toIntent() const { return intents::make(*this); }

    static WorldMapIntent readFrom(const Intent* intent)
    {
        // "area" is the callers' to send; the map reads nothing from it.
        return {.areaClear = intents::get<bool>(intent, KEY_AREA_CLEAR)};
    }
};
