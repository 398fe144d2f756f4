#pragma once

#include "data/json/Json.h"

/// A page of rates that a draw button offers.
struct GachaButtonProbabilityInfoData {
    int32_t lot_table_id = 0;
    std::string prob_button_label;

    void init() { *this = {}; }
    void serialize(json::Archive& ar) { JSON_FIELDS(ar, lot_table_id, prob_button_label); }
};

/// A page of rates among those of a whole gacha.
struct GachaProbabilityInfoData {
    std::string label;
    int32_t specialFlag = 0;
    int32_t buttonId = 0;
    int32_t position = 0;  ///< Among its button's pages, from 1.
};

/// The pictures that introduce a gacha or one of its buttons.
struct GachaIntroduction {
    std::string gacha_banner_intro;
    std::vector<std::string> img_recommended_unit;

    std::vector<std::string> getIntroductionImageFileNameList() const;
};

/// What a draw button is paid with: the value of its "gacha_consume_item_id".
enum class eGachaConsumeItemType : int32_t {
    None = -1,
    Chips = 1,
    Disks = 2,      ///< free and bought together
    PaidDisks = 3,  ///< bought ones only
    GoldMedals = 4,
    SilverMedals = 5,
    BronzeMedals = 6,
    Ticket = 7,  ///< the item "gacha_consume_ticket_id"
};

struct GachaDetailButtonData : GachaIntroduction {
    int32_t gacha_button_id = 1;
    int32_t gacha_type_id = 1;
    int32_t gacha_lot_num = 1;
    std::string gacha_button_sp_text;
    int32_t gacha_button_special_flag = 0;
    std::string gacha_button_text;
    int32_t gacha_consume_item_id = -1;
    int32_t gacha_consume_item_num = 0;
    int32_t gacha_consume_ticket_id = 0;
    int32_t purchase_limit = -1;
    int32_t purchase_limit_draw_count = 0;
    int32_t purhcase_limit_enabled = -1;
    int32_t free_gacha_drawn = 0;
    int32_t free_gacha_enabled = 0;
    std::string free_gacha_sp_text;
    int32_t exceed_accessory_pos_limit = 0;
    int32_t step_up_current_floor = -1;
    int32_t step_up_highest_floor = -1;
    std::vector<GachaButtonProbabilityInfoData> prob_data;

    void init() { *this = {}; }
    bool isFreeGacha() const { return free_gacha_enabled == 1; }
    bool isPurhcaseLimit() const { return purhcase_limit_enabled == 1; }
    /// The draws that are left under the limit; 0 without one.
    int32_t getPurhcaseLimitHowManyGachaExecCount() const;
    eGachaConsumeItemType getConsumeType() const { return static_cast<eGachaConsumeItemType>(gacha_consume_item_id); }
    /// What the player holds of what the button is paid with, and the most that is ever shown of it. A kind of payment
    /// that has neither leaves both as they were.
    void getOwnedAmountAndLimit(int64_t& owned, int64_t& cap) const;

    void serialize(json::Archive& ar);
};

/// A gacha: a banner with its draw buttons.
struct GachaDetailInfoData : GachaIntroduction {
    int32_t gacha_button_group_id = 0;
    int32_t display_order = 0;
    int32_t show_schedule_flg = 0;
    uint32_t gacha_start_datetime = 0;
    uint32_t gacha_end_datetime = 0;
    std::string gacha_banner;
    std::vector<GachaDetailButtonData> buttons;

    void init() { *this = {}; }
    bool isGachaOpenTarm(uint32_t time) const { return gacha_start_datetime <= time && time <= gacha_end_datetime; }
    /// One page for each draw table, in the order in which the buttons first name it.
    std::vector<GachaProbabilityInfoData> getGachaProbabilityButtonInfoList() const;

    void serialize(json::Archive& ar);
};

/// What one press of a draw button yielded.
struct ResponseDrawGacha {
    struct GachaResultData {
        int32_t lot_order = 0;
        int32_t accessory_id = 0;
        int32_t accessory_level = 0;
        int32_t conv_to_soul = 0;
        int32_t fragment = 0;
        int32_t object_type = 0;
        int32_t unit_id = 0;
        int32_t unit_level = 0;

        void serializeStrictly(json::Archive& ar);
        /// A result that does not fit keeps what came before the fault.
        void serialize(json::Archive& ar);
    };

    std::vector<GachaResultData> gacha_result;
    int32_t gacha_extra_group_id = -1;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, gacha_result, gacha_extra_group_id); }
};

/// A result in an answer that is a bare list. Here every member must be present.
struct GachaResultData_dev : ResponseDrawGacha::GachaResultData {
    GachaResultData_dev() : GachaResultData{1, 1, -1, -1, 0, 1, -1, -1} {}

    void serialize(json::Archive& ar) { serializeStrictly(ar); }
};
