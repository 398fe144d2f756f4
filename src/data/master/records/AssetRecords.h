#pragma once

#include "data/json/Json.h"

/// The mark on the icon of a character that has an event bonus.
struct EffectiveIconData {
    int32_t id = 0;
    int32_t event_id = 0;  ///< The kind of event.
    int32_t grade_id = 0;
    int32_t size_id = 0;
    std::string icon_image_filename;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, event_id, grade_id, size_id, icon_image_filename); }
};

/// The small icon of an object.
struct IconMiniFromObjType {
    int32_t obj_type = 0;
    int32_t type_id = 0;  ///< 0: any object of the type.
    std::string path;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, obj_type, type_id, path); }
};

/// Name and picture of an object that has no table of its own.
struct MiscellaneousAssetInfo {
    int32_t id = 0;
    int32_t miscellaneous_asset_id = 0;
    std::string name;
    std::string comment;
    int32_t obj_type = 0;
    int32_t type_id = 0;  ///< 0: any object of the type.
    int32_t image_no = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, miscellaneous_asset_id, name, comment);
        if (ar.has("obj_type"))
            JSON_FIELDS(ar, obj_type, type_id, image_no);
    }
};

/// A stamp that every player has.
struct StampDefaultInfo {
    int32_t group_id = 0;
    int32_t stamp_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, group_id, stamp_id); }
};

/// One way of hinting at a draw's result, with its weight within the category.
struct GachaCutsceneSettingInfo {
    int32_t id = 0;
    int32_t category = 0;
    int32_t portent1 = 0;
    int32_t portent4 = 0;
    int32_t portent5 = 0;
    int32_t portent6 = 0;
    int32_t probability = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, category, portent1, portent4, portent5, portent6, probability);
    }
};

/// The name of a lineage.
struct LineageInfo {
    int32_t id = 0;
    std::string name;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, name); }
};
