// The shop window's list of the store's products, the birth date that must be known before the first purchase, and
// stamina bought back with a medicine or with disks.

#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/services/Clock.h"
#include "server/areas/Assets.h"
#include "server/areas/Player.h"
#include "server/areas/Store.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

#include <fmt/format.h>

namespace server {

namespace {

// The widest range that setBirthDate accepts for a year. The comparison with today's date there
// narrows it further, so the upper bound alone does not let a future year through.
constexpr int32_t EARLIEST_YEAR = 1900;
constexpr int32_t LATEST_YEAR = 2100;
// A stored date that counts as not given. setBirthDate treats it like an empty one and overwrites
// it.
constexpr const char* UNKNOWN_DATE = "0000-00-00";
/// The store on the other side of the platform layer.
constexpr int32_t STORE_OS_TYPE = 2;

// The values of "type" in a request to recoverStamina, so the numbers are part of what the client
// sends.
enum RecoveryKind : int32_t { ByItem = 1, ByDisks = 2 };

Object listShopMenu(Call& call)
{
    Array offered;
    for (const store::Product& product : store::products(call)) {
        // A product outside its sale period is left out of the answer altogether, not listed as
        // unavailable. A product whose purchase limit is used up still appears, since the count
        // and the limit are both sent along.
        if (!isWithin(call.now, product.start, product.end))
            continue;
        offered.push_back(Object{{"available_purchase_end_date", stampTime(product.end)},
                                 {"available_purchase_start_date", stampTime(product.start)},
                                 {"icon_image_file_name", ""},
                                 {"id", product.id},
                                 {"in_game_currency_free", product.free},
                                 {"in_game_currrency_paid", product.paid},
                                 {"os_type", STORE_OS_TYPE},
                                 {"price", product.price},
                                 {"product_id", product.product_id},
                                 {"product_name", product.name},
                                 {"purchase_count", store::countPurchases(call, product.product_id)},
                                 {"purchase_limit", product.limit}});
    }
    return {{"diamond", offered}};
}

/// Only the year and the month are told; a birth date, once given, stays.
Object setBirthDate(Call& call)
{
    const int32_t year = call.integer("year", EARLIEST_YEAR, LATEST_YEAR);
    const int32_t month = call.integer("month", 1, 12);
    const std::tm today = engine::Clock::toLocal(call.now);
    // The C calendar counts years from 1900 and months from 0, so June 2024 arrives as 124 and 5
    // and becomes 2024 and 6. On that day a birth date of 2024-06 passes and 2024-07 is refused.
    const int32_t thisYear = today.tm_year + 1900, thisMonth = today.tm_mon + 1;
    require(year < thisYear || (year == thisYear && month <= thisMonth), ResultCode::BadArgument,
            "That birth date lies in the future.");
    const std::string known = player::row(call).text("dob");
    require(known.empty() || known == UNKNOWN_DATE, ResultCode::NotAvailable, "Your birth date is registered already.");
    // The day is stored as 00 because it is not asked for: 1990 and 4 become "1990-04-00". As the
    // year is at least 1900, the result can never equal UNKNOWN_DATE, and so a second call is
    // refused.
    call.db.run("UPDATE players SET dob = ? WHERE user_id = ?", fmt::format("{:04d}-{:02d}-00", year, month),
                call.userId);
    return {{"result", true}};
}

// Both ways of paying follow the same order: check the request, charge the price, then add the
// stamina. The amount comes from the master data, never from the request.
Object recoverStamina(Call& call)
{
    const int32_t kind = call.integer("type");
    int32_t restored = 0;
    if (kind == ByItem) {
        const int32_t itemId = call.integer("m_item_id");
        const ItemDataBase* item = call.master.getItemBase(itemId);
        // The null test must come first, since an unknown id has no record whose effect could be
        // read.
        require(item && item->effect_type == ItemDataBase::StaminaMedicine, ResultCode::BadArgument,
                "That item does not help.");
        assets::charge(call, {ServerObjectType_Item, itemId, 1});
        restored = item->param00;
    } else {
        require(kind == ByDisks, ResultCode::BadArgument, "Stamina cannot be recovered that way.");
        const MGameBasicInfo& rules = player::constants(call);
        assets::charge(call, {ServerObjectType_Disk, 0, rules.stamina_recover_disks});
        restored = rules.stamina_recover_values;
    }
    // The restored amount is added to what is there now, not set in its place: 30 left and a
    // medicine of 50 hand 80 to setStamina.
    player::setStamina(call, player::stamina(call) + restored);
    return {{"result", true}};
}

const Command commands[] = {
    {"listShopMenu", listShopMenu},
    {"setBirthDate", setBirthDate},
    {"recoverStamina", recoverStamina},
};

}  // namespace

}  // namespace server
