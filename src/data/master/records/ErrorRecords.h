#pragma once

#include "data/json/Json.h"

/// Names the handling of a result code.
struct ErrorCodeInfo {
    int32_t id = 0;  ///< The result code.
    int32_t m_errorcode_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, m_errorcode_id); }
};

/// The texts of an error dialog and what its buttons do.
struct ErrorHandlingInfo {
    int32_t m_errorcode_id = 0;
    int32_t is_draw_dialog = 0;
    int32_t err_handling = 0;  ///< A `Handling`; any other value retries.
    std::string dialog_main_text;
    std::string dialog_button_ok_text;
    std::string dialog_button_cancel_text;

    enum Handling : int32_t {
        ToTitle = 1,
        RetryOrGiveUp = 2,
        OpenStore = 3,
        GiveUp = 5,
        ToRankedBattle = 6,
        ToEventList = 7,
        ToDescentEvent = 9,
        ToHome = 10,
        ToRoomList = 11,
        Restart = 12,
    };

    /// The record shown for an error that has none.
    static constexpr int32_t FallbackId = 12;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, m_errorcode_id, is_draw_dialog, err_handling, dialog_main_text, dialog_button_ok_text,
                    dialog_button_cancel_text);
    }
};
