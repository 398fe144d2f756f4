#pragma once

#include "data/json/Json.h"
#include "data/master/AssetObjectData.h"
#include "data/master/MasterDates.h"

/// A picture laid over a schedule's banner for a while. A schedule has all three members or none.
struct ScheduleDecoration {
    std::string decorate_start_datetime;
    std::string decorate_end_datetime;
    std::string decoration_filename;

    void serializeDecoration(json::Archive& ar)
    {
        if (ar.has("decoration_filename"))
            JSON_FIELDS(ar, decorate_start_datetime, decorate_end_datetime, decoration_filename);
    }
};

/// A timed event.
struct EventDetailInfo : ScheduleDecoration {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t event_type = 0;
    std::string event_subname;
    std::string event_name;
    std::string event_start_datetime;
    std::string event_end_datetime;
    std::string event_result_publication_period;
    std::string event_banner_filename;
    std::string event_result_banner_filename;
    int32_t collaboration_id = 0;
    std::string banner_icon_filename;
    int32_t banner_icon_destination = 0;
    int32_t develop_help_info_id = 0;
    int32_t help_info_id = 0;
    int32_t multiplayable = 0;
    int32_t startTime = 0;  ///< Unix seconds, like the next two.
    int32_t endTime = 0;
    int32_t resultPublicationTime = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, event_id, event_type, event_subname, event_name, event_start_datetime, event_end_datetime,
                    event_result_publication_period, event_banner_filename, event_result_banner_filename,
                    collaboration_id, banner_icon_filename, banner_icon_destination, develop_help_info_id, help_info_id,
                    multiplayable);
        startTime = masterDateTimeToUnixTime(event_start_datetime);
        endTime = masterDateTimeToUnixTime(event_end_datetime);
        resultPublicationTime = masterDateTimeToUnixTime(event_result_publication_period);
        serializeDecoration(ar);
    }
};

/// A period in which a set of high-rate stages is open.
struct HiRateStageScheduleInfo : ScheduleDecoration {
    int32_t id = 0;
    int32_t schedule_id = 0;
    std::string subtitle;
    std::string maintitle;
    std::string start_date;
    std::string end_date;
    std::string event_banner_filename;
    int32_t multiplayable = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, schedule_id, subtitle, maintitle, start_date, end_date, event_banner_filename,
                    multiplayable);
        serializeDecoration(ar);
    }
};

/// A period in which a set of cooperative stages is open.
struct MultiPlayStageSchedule : ScheduleDecoration {
    int32_t id = 0;
    int32_t schedule_id = 0;
    std::string subtitle;
    std::string maintitle;
    std::string start_date;
    std::string end_date;
    std::string event_banner_filename;
    int32_t collaboration_id = 0;
    int32_t startTime = 0;  ///< Unix seconds, like the next.
    int32_t endTime = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, schedule_id, subtitle, maintitle, start_date, end_date, event_banner_filename,
                    collaboration_id);
        startTime = masterDateTimeToUnixTime(start_date);
        endTime = masterDateTimeToUnixTime(end_date);
        serializeDecoration(ar);
    }
};

/// A high-rate stage, its price and its weekdays.
struct HiRateStageInfo {
    int32_t id = 0;
    int32_t schedule_id = 0;
    int32_t stage_id = 0;
    int32_t m_item_id = 0;
    int32_t cost = 0;
    int32_t unlock_stage_id = 0;
    int32_t is_mon = 0;
    int32_t is_tue = 0;
    int32_t is_wed = 0;
    int32_t is_thu = 0;
    int32_t is_fir = 0;
    int32_t is_sat = 0;
    int32_t is_sun = 0;
    int32_t stage_type = 0;

    /// The m_item_id of a stage that costs stamina in place of an item.
    static constexpr int32_t StaminaItemId = 6;

    AssetObjectData getUseAsset() const;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, schedule_id, stage_id, m_item_id, cost, unlock_stage_id, is_mon, is_tue, is_wed, is_thu,
                    is_fir, is_sat, is_sun, stage_type);
    }
};

/// A cooperative stage.
struct MultiPlayStageInfo {
    int32_t id = 0;
    int32_t schedule_id = 0;
    int32_t stage_id = 0;
    int32_t m_item_id = 0;
    int32_t cost = 0;
    int32_t host_drop_group = 0;
    int32_t mvp_drop_group = 0;
    int32_t unlock_stage_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, schedule_id, stage_id, m_item_id, cost, host_drop_group, mvp_drop_group, unlock_stage_id);
    }
};

/// Pairs a high-rate stage with its cooperative form.
struct HiRateMultiInfo {
    int32_t stage_id = 0;
    int32_t multi_stage_id = 0;
    int32_t schedule_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, stage_id, multi_stage_id);
        JSON_OPTIONAL(ar, schedule_id);
    }
};

/// The sound and backdrop of a guest event.
struct EventCollaborationInfo {
    int32_t id = 0;
    std::string sound_pack;
    int32_t visualizer_index = 0;
    std::string visualizer_image;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, sound_pack, visualizer_index, visualizer_image); }
};
