/*
 * Turns gacha records read from JSON into what a screen shows: pictures, draws left, balances and
 * pages of rates. Reading a gacha fills its buttons, and the page list is later built from the
 * rates inside those buttons, so it is empty until then. Balances are taken from the account and
 * the master data at the moment of the call; nothing is cached. A drawn result has a strict reader
 * and a tolerant one that wraps it.
 */
#include "data/account/records/GachaData.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"

namespace {
constexpr int64_t MOST_CHIPS_SHOWN = 99'999'999;
constexpr int64_t MOST_MEDALS_SHOWN = 999;
constexpr int64_t MOST_TICKETS_SHOWN = 999;
constexpr int32_t BASIC_INFO_ID = 1;

// Counts a negative balance as 0 and widens it to the 64-bit outputs: -5 gives 0, 120 gives 120.
int64_t held(int32_t amount)
{
    return std::max<int64_t>(amount, 0);
}
}  // namespace

std::vector<std::string> GachaIntroduction::getIntroductionImageFileNameList() const
{
    std::vector<std::string> names = img_recommended_unit;
    // The banner goes in front of the recommended units. An empty name is left out, so the list
    // itself may be empty.
    if (!gacha_banner_intro.empty())
        names.insert(names.begin(), gacha_banner_intro);
    return names;
}

int32_t GachaDetailButtonData::getPurhcaseLimitHowManyGachaExecCount() const
{
    // A limit of 10 with 3 draws made gives 7. Since 0 can mean both "used up" and "no limit", ask
    // isPurhcaseLimit() to tell them apart.
    return isPurhcaseLimit() ? purchase_limit - purchase_limit_draw_count : 0;
}

void GachaDetailButtonData::getOwnedAmountAndLimit(int64_t& owned, int64_t& cap) const
{
    const UserData& user = AccountData::getInstance()->getUserData();
    const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(BASIC_INFO_ID);
    const int64_t mostDisks = basic ? basic->disks_limit_num : 0;
    // The id is cast to the enum unchecked, and an unknown one matches no case here, so callers
    // must set both outputs before the call.
    switch (getConsumeType()) {
    case eGachaConsumeItemType::None: owned = cap = 0; return;
    case eGachaConsumeItemType::Chips: owned = held(user.chips), cap = MOST_CHIPS_SHOWN; return;
    case eGachaConsumeItemType::Disks: owned = held(user.disks), cap = mostDisks; return;
    case eGachaConsumeItemType::PaidDisks: owned = held(user.disks_purchased), cap = mostDisks; return;
    case eGachaConsumeItemType::GoldMedals: owned = held(user.currency_gold), cap = MOST_MEDALS_SHOWN; return;
    case eGachaConsumeItemType::SilverMedals: owned = held(user.currency_silver), cap = MOST_MEDALS_SHOWN; return;
    case eGachaConsumeItemType::BronzeMedals: owned = held(user.currency_bronze), cap = MOST_MEDALS_SHOWN; return;
    case eGachaConsumeItemType::Ticket:
        owned = held(AccountData::getInstance()->getItemHaveNum(gacha_consume_ticket_id));
        cap = MOST_TICKETS_SHOWN;
        return;
    }
}

void GachaDetailButtonData::serialize(json::Archive& ar)
{
    // Start from the defaults, so that an absent optional member does not keep a value from an
    // earlier read.
    if (ar.isReading())
        init();
    JSON_FIELDS(ar, gacha_button_id, gacha_type_id, gacha_lot_num, gacha_button_sp_text, gacha_button_special_flag,
                gacha_button_text, gacha_consume_item_id, gacha_consume_item_num, gacha_consume_ticket_id,
                purchase_limit, purchase_limit_draw_count, purhcase_limit_enabled, free_gacha_drawn, free_gacha_enabled,
                free_gacha_sp_text, exceed_accessory_pos_limit, step_up_current_floor, step_up_highest_floor,
                prob_data);
    JSON_OPTIONAL(ar, gacha_banner_intro, img_recommended_unit);
}

std::vector<GachaProbabilityInfoData> GachaDetailInfoData::getGachaProbabilityButtonInfoList() const
{
    std::vector<GachaProbabilityInfoData> pages;
    std::map<int32_t, size_t> pageOfTable;
    for (const GachaDetailButtonData& button : buttons) {
        int32_t position = 0;
        for (const GachaButtonProbabilityInfoData& rates : button.prob_data) {
            ++position;
            // The map holds each table's index in pages. Tables 7 and 8 on one button, then 8 and
            // 9 on the next, give three pages; 9 has position 2, because the skipped 8 still
            // counts.
            const auto [known, isNew] = pageOfTable.try_emplace(rates.lot_table_id, pages.size());
            if (isNew)
                pages.push_back(
                    {rates.prob_button_label, button.gacha_button_special_flag, button.gacha_button_id, position});
            else if (pages[known->second].specialFlag == 0 && button.gacha_button_special_flag == 1)
                pages[known->second].specialFlag = 1;
        }
    }
    return pages;
}

void GachaDetailInfoData::serialize(json::Archive& ar)
{
    if (ar.isReading())
        init();
    JSON_FIELDS(ar, gacha_button_group_id, display_order, show_schedule_flg, gacha_start_datetime, gacha_end_datetime,
                gacha_banner, buttons);
    JSON_OPTIONAL(ar, gacha_banner_intro, img_recommended_unit);
}

void ResponseDrawGacha::GachaResultData::serializeStrictly(json::Archive& ar)
{
    JSON_FIELDS(ar, accessory_id, accessory_level, conv_to_soul, fragment, object_type, unit_id, unit_level, lot_order);
}

void ResponseDrawGacha::GachaResultData::serialize(json::Archive& ar)
{
    // Members are read in the order listed above, so a fault at fragment still leaves the
    // accessory's id and level filled.
    json::attempt([&] { serializeStrictly(ar); });
}
