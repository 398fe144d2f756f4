/*
 * Holds the rows that guide a player: tutorial steps with their dramas, the tutorials that stages
 * start, the rules that unlock features, and the mascot's suggestions. A stage leads to a tutorial
 * by tutorial_id, and a step leads to its dramas by scenario_group_id. Only the suggestions do
 * more than copy columns, as they turn their two dates into times while loading.
 */
#pragma once

#include "data/json/Json.h"
#include "data/master/MasterDates.h"

/// A step of the tutorial outside battles.
struct TutorialData {
    int32_t id = 0;
    int32_t tutorial_id = 0;
    int32_t step = 0;
    int32_t next_step = 0;
    int32_t scenario_group_id = 0;
    int32_t scene_id = 0;
    int32_t dialog_stage_id = 0;
    int32_t clear_stage_id = 0;
    int32_t bit_map = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, tutorial_id, step, next_step, scenario_group_id, scene_id, dialog_stage_id, clear_stage_id,
                    bit_map);
    }
};

/// One of the dramas of a tutorial step.
struct TutorialScenarioGroup {
    int32_t id = 0;
    // Matches the scenario_group_id of a step; the rows of one group are told apart by index.
    int32_t group_id = 0;
    int32_t index = 0;
    int32_t scenario_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, group_id, index, scenario_id); }
};

/// The tutorial that a stage starts.
struct InitialStageTutorial {
    int32_t id = 0;
    int32_t stage_id = 0;
    int32_t tutorial_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, stage_id, tutorial_id); }
};

/// The rule that unlocks a feature.
struct ContentsOpenData {
    int32_t id = 0;
    int32_t judge_type = 0;
    int32_t judge_stage_id = 0;
    int32_t open_contents_type = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, judge_type, judge_stage_id, open_contents_type); }
};

/// Something that the mascot suggests on the home screen.
struct HomeNavigateInfo {
    int32_t id = 0;
    int32_t event_flag = 0;
    int32_t condition_type = 0;
    int32_t mascot_expression = 0;
    std::string description;
    int32_t draw_time = 0;
    std::string banner_path;
    int32_t transition_screen = 0;
    std::string draw_start_date;
    std::string draw_end_date;
    int32_t develop_info_id = 0;
    int32_t info_id = 0;
    std::string url;
    int32_t scenario_id = 0;
    // Not a column of the table: serialize derives both times from the date texts, so changing a
    // text later leaves them stale.
    int32_t drawStartTime = 0;  ///< Unix seconds, like the next.
    int32_t drawEndTime = 0;

    // Expects a date with a time of day, unlike the function of the same name in LoginBonus, which
    // reads a bare date.
    static int32_t toUnitTime(const std::string& text) { return masterDateTimeToUnixTime(text); }

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_flag, condition_type, mascot_expression, description, draw_time, banner_path,
                    transition_screen, draw_start_date, draw_end_date, develop_info_id, info_id, url, scenario_id);
        // Has to follow JSON_FIELDS, which fills the texts; any earlier, the conversion would see
        // them empty.
        drawStartTime = toUnitTime(draw_start_date);
        drawEndTime = toUnitTime(draw_end_date);
    }
};
