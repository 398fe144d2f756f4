#pragma once

#include "data/json/Json.h"

/// One dropped reward. A stage begins with three levels of these, and ends with a flat list.
struct ResponseDropList {
    int32_t reference_id = 0;
    int32_t drop_type = 0;
    int32_t param00 = 0;
    int32_t param01 = 0;
    int32_t is_rare = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, drop_type, param00, param01, is_rare);
        JSON_OPTIONAL(ar, reference_id);
    }
};
