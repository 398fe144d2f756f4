/*
 * Reads the player's own record, item counts and teams, and limits the levels and amounts to their
 * ranges as they come in.
 */
#include "data/account/records/UserData.h"

#include "data/account/records/ValueRanges.h"
#include "data/master/MasterDates.h"

int32_t UserData::toUnitTime(const std::string& text)
{
    // Held within 32 bits instead of wrapping: a date after January 2038 gives INT32_MAX.
    return bounds::clamp(serverDateTimeToUnixTime(text), INT32_MIN, INT32_MAX);
}

void UserData::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, id, name, dob, uuid, auid, grant_lv, spend_per_month, level, total_exp, comment, stamina,
                stamina_max, stamina_over_flow, disks, disks_free, disks_purchased, chips, currency_bronze,
                currency_silver, currency_gold, cost_max, friend_max, degree, leader, recover_time, rental_bonus_time,
                registration_date, last_access_date);
    if (ar.isReading()) {
        bounds::levelAll(grant_lv, level);
        bounds::countAll(spend_per_month, total_exp, stamina, stamina_max, stamina_over_flow, disks, disks_free,
                         disks_purchased, chips, currency_bronze, currency_silver, currency_gold, cost_max, friend_max);
    }
    // Derived from the text and not a JSON member itself, so it must follow the read of
    // recover_time.
    recoverUnixTime = toUnitTime(recover_time);
}

void ItemData::serialize(json::Archive& ar)
{
    // The id comes under one of two names; the second is tried only if the first is absent.
    if (!ar.optional("m_item_data_id", id))
        ar.optional("m_item_id", id);
    JSON_FIELDS(ar, num);
    if (ar.isReading())
        num = bounds::count(num);
}

void TeamData::serialize(json::Archive& ar)
{
    if (ar.isReading())
        init();
    JSON_FIELDS(ar, team_no, team_name);
    // The names count from 1, so unit1_no fills unit_no[0].
    ar.fields("unit1_no, unit2_no, unit3_no, unit4_no", {unit_no[0], unit_no[1], unit_no[2], unit_no[3]});
}
