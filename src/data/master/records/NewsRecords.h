#pragma once

#include "data/json/Json.h"

/// How one category of news is shown.
struct PickUpNews {
    int32_t id = 0;
    int32_t banner_news_days = 0;
    int32_t exists_head_news = 0;
    int32_t head_news_days = 0;
    int32_t head_news_count = 0;
    int32_t tab = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, banner_news_days, exists_head_news, head_news_days, head_news_count, tab);
    }
};

/// Settings of the news window.
struct NewsSettings {
    int32_t id = 0;
    int32_t banner_news_count = 0;
    int32_t develop_backup_notice_info_id = 0;
    int32_t backup_notice_info_id = 0;
    int32_t uncheck_reset_hour = 0;
    int32_t uncheck_reset_minute = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, banner_news_count, develop_backup_notice_info_id, backup_notice_info_id, uncheck_reset_hour,
                    uncheck_reset_minute);
    }
};

/// The drama that goes with a news item.
struct NewsScenario {
    int32_t id = 0;
    int32_t development_info_id = 0;
    int32_t info_id = 0;
    int32_t scenario_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, development_info_id, info_id, scenario_id); }
};

/// Advice after a lost battle.
struct TipsGameoverInfo {
    int32_t stage_id = 0;  ///< 0: any stage.
    std::string title;
    std::string message;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, stage_id, title, message); }
};

/// Advice on the loading screen.
struct TipsLoadingInfo {
    int32_t unlock_area_id = 0;
    std::string title;
    std::string message;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, unlock_area_id, title, message); }
};

/// Explains a kind of skill and shows who has it.
struct TipsSkillInfo {
    int32_t id = 0;
    int32_t icon = 0;
    int32_t unit_group = 0;
    std::string name;
    std::string comment;
    std::vector<int32_t> unitIds;  ///< The members of unit_group.

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, icon, unit_group, name, comment); }
};

/// A character that a skill tip shows.
struct TipsSkillUnitGroup {
    int32_t unit_group = 0;
    int32_t unit_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, unit_group, unit_id); }
};
