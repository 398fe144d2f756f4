#pragma once

#include "shell/intents/IntentFields.h"

/// The way back to a stage's set-up, which a set-up writes when it leaves for the team, strengthening or accessory
/// screens, and which they and the battle hand on to the screen that opens the set-up again: an area's map, the event
/// list, the descent's top, the ranked battles. Each reads the fields that concern it.
struct SetupReturnIntent {
    static constexpr const char* KEY_BACK_TO_STAGE_ID = "back_to_stage_id";
    static constexpr const char* KEY_DEFAULT_TEAM_IDX = "default_team_idx";
    static constexpr const char* KEY_BACK_TO_OPPONENT_IDX = "back_to_opponent_idx";
    static constexpr const char* KEY_BACK_TO_SCENE_ID = "back_to_scene_id";
    static constexpr const char* KEY_BACK_TO_ADVENT_EVENT_TOP = "back_to_advent_event_top";
    static constexpr const char* KEY_BACK_TO_LIVE_SETUP = "back_to_live_setup";
    static constexpr const char* KEY_BACK_TO_EVENT_LIST_SETUP = "back_to_event_list_setup";
    static constexpr const char* KEY_EVENT_LIST_BANNERS = "ev_list_param_banners_selected_value";
    static constexpr const char* KEY_EVENT_LIST_ITEMS = "ev_list_param_items_selected_value";
    static constexpr const char* KEY_BANNERS_SELECTED_VALUE = "bannersSelectedValue";
    static constexpr const char* KEY_ITEMS_SELECTED_VALUE = "itemsSelectedValue";
    static constexpr const char* KEY_IS_MULTI = "isMulti";
    static constexpr const char* KEY_SEARCH_IN = "searchIn";

    std::optional<int32_t> stageId;           ///< the stage whose set-up opens again
    std::optional<int32_t> teamIndex;         ///< the team that the set-up shows first
    std::optional<int32_t> opponentIndex;     ///< a ranked battle's opponent, whose set-up opens again
    std::optional<int32_t> backScene;         ///< the team screen's way back, over every other
    std::optional<bool> toAdventTop;          ///< the team screen goes back to the descent's top
    std::optional<bool> toLiveSetup;          ///< the team screen goes back to the live event's map
    std::optional<bool> toEventListSetup;     ///< the team screen goes back to the event list
    std::optional<int32_t> eventListBanners;  ///< the event list's choices, as the team screen keeps them
    std::optional<int32_t> eventListItems;
    std::optional<int32_t> bannersSelectedValue;  ///< the event list's choices, as the list reads them
    std::optional<int32_t> itemsSelectedValue;
    std::optional<bool> isMulti;
    std::optional<int32_t> searchIn;

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_BACK_TO_STAGE_ID, stageId);
        intents::put(intent, KEY_DEFAULT_TEAM_IDX, teamIndex);
        intents::put(intent, KEY_BACK_TO_OPPONENT_IDX, opponentIndex);
        intents::put(intent, KEY_BACK_TO_SCENE_ID, backScene);
        intents::put(intent, KEY_BACK_TO_ADVENT_EVENT_TOP, toAdventTop);
        intents::put(intent, KEY_BACK_TO_LIVE_SETUP, toLiveSetup);
        intents::put(intent, KEY_BACK_TO_EVENT_LIST_SETUP, toEventListSetup);
        intents::put(intent, KEY_EVENT_LIST_BANNERS, eventListBanners);
        intents::put(intent, KEY_EVENT_LIST_ITEMS, eventListItems);
        intents::put(intent, KEY_BANNERS_SELECTED_VALUE, bannersSelectedValue);
        intents::put(intent, KEY_ITEMS_SELECTED_VALUE, itemsSelectedValue);
        intents::put(intent, KEY_IS_MULTI, isMulti);
        intents::put(intent, KEY_SEARCH_IN, searchIn);
    }

    Intent toIntent() const { return intents::make(*this); }

    static SetupReturnIntent readFrom(const Intent* intent)
    {
        return {.stageId = intents::get<int32_t>(intent, KEY_BACK_TO_STAGE_ID),
                .teamIndex = intents::get<int32_t>(intent, KEY_DEFAULT_TEAM_IDX),
                .opponentIndex = intents::get<int32_t>(intent, KEY_BACK_TO_OPPONENT_IDX),
                .backScene = intents::get<int32_t>(intent, KEY_BACK_TO_SCENE_ID),
                .toAdventTop = intents::get<bool>(intent, KEY_BACK_TO_ADVENT_EVENT_TOP),
                .toLiveSetup = intents::get<bool>(intent, KEY_BACK_TO_LIVE_SETUP),
                .toEventListSetup = intents::get<bool>(intent, KEY_BACK_TO_EVENT_LIST_SETUP),
                .eventListBanners = intents::get<int32_t>(intent, KEY_EVENT_LIST_BANNERS),
                .eventListItems = intents::get<int32_t>(intent, KEY_EVENT_LIST_ITEMS),
                .bannersSelectedValue = intents::get<int32_t>(intent, KEY_BANNERS_SELECTED_VALUE),
                .itemsSelectedValue = intents::get<int32_t>(intent, KEY_ITEMS_SELECTED_VALUE),
                .isMulti = intents::get<bool>(intent, KEY_IS_MULTI),
                .searchIn = intents::get<int32_t>(intent, KEY_SEARCH_IN)};
    }

    static SetupReturnIntent readFrom(const Intent& intent) { return readFrom(&intent); }
};
