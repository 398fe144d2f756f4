// Medals for the pieces that no dancer can use any more, medals for rewards, and disks for products, some of which
// bring a login bonus of their own.

#include "server/areas/Exchanges.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/UnitRecords.h"
#include "server/areas/Assets.h"
#include "server/areas/Presents.h"
#include "server/areas/Units.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

#include <fmt/format.h>

#include <algorithm>

namespace server::exchanges {

namespace {

// Each exchange is counted per player and offer: the primary keys of the first two tables let a
// handler insert a count of 1 and, on conflict, raise it instead. bought_bonuses has an id of its
// own because a player may buy the same bonus twice, and each copy then runs through its days
// separately. Its day is the last day delivered, 0 before the first gift, and last_game_day is the
// game day on which the row last moved.
const Schema schema("exchanges", {R"(
    CREATE TABLE medal_exchanges (
        user_id INTEGER NOT NULL REFERENCES accounts,
        group_id INTEGER NOT NULL,
        reward_id INTEGER NOT NULL,
        count INTEGER NOT NULL,
        PRIMARY KEY (user_id, group_id, reward_id));
    CREATE TABLE disk_exchanges (
        user_id INTEGER NOT NULL REFERENCES accounts,
        list_id INTEGER NOT NULL,
        product_id INTEGER NOT NULL,
        count INTEGER NOT NULL,
        PRIMARY KEY (user_id, list_id, product_id));
    CREATE TABLE bought_bonuses (
        bought_id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES accounts,
        bonus_id INTEGER NOT NULL,
        day INTEGER NOT NULL,
        bought_on INTEGER NOT NULL,
        last_game_day INTEGER NOT NULL);
)"});

// The list decides which disks pay: PaidOnly takes bought disks alone, FreeAndPaid goes through
// the ordinary disk charge. Products of any other list are not offered.
enum ProductList : int32_t { PaidOnly = 1, FreeAndPaid = 2 };

// What one surplus piece of a dancer with this many stars is worth, and in which medal. A rate
// with per_piece of 0 or less converts nothing.
struct MedalRate {
    int32_t stars = 0;
    int32_t currency_type = 0;
    int32_t per_piece = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, stars, currency_type, per_piece); }
};

// An offer paid in medals. group_id and reward_id identify it together, in requests as well as in
// medal_exchanges, so a reward_id alone is not enough to find one.
struct Reward {
    int32_t group_id = 0;
    int32_t reward_id = 0;
    int32_t currency_type = 0;
    int32_t price = 0;
    int32_t object_type = 0;
    int32_t object_id = 0;
    int32_t num = 0;
    std::string name;
    int32_t limit = 0;  ///< below 1: no limit
    std::string start;
    std::string end;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, group_id, reward_id, currency_type, price, object_type, object_id, num, name, limit, start,
                    end);
    }
};

// An offer paid in disks, identified by list_id and product_id together. A limit of 0 is a real
// limit here and makes the product unbuyable, whereas a Reward's limit of 0 means no limit. bonus
// names the login bonus that comes with it, 0 for none.
struct Product {
    int32_t list_id = 0;
    int32_t product_id = 0;
    std::string name;
    std::string icon;
    int32_t price = 0;
    int32_t limit = -1;  ///< negative: no limit
    int32_t bonus = 0;
    std::string start;
    std::string end;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, list_id, product_id, name, icon, price, limit, bonus, start, end);
    }
};

// One asset of a product. A product has as many of these rows as it has assets, tied to it by
// list_id and product_id together.
struct Content {
    int32_t list_id = 0;
    int32_t product_id = 0;
    int32_t object_type = 0;
    int32_t object_id = 0;
    int32_t num = 0;
    std::string name;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, list_id, product_id, object_type, object_id, num, name); }
};

// Divides a dancer's rarity to get the stars it has: the last decimal digit is dropped, so a
// rarity of 35 counts as 3 stars.
constexpr int32_t MOST_STARS = 10;

// Medals for pieces

/// A dancer cannot awaken any more when its form has no next step and no next form.
bool isFullyAwakened(const Context& c, const Row& unit)
{
    // Both ways onward must be closed: no awakening entry for the phase after the present one, and
    // no form to evolve into. A dancer at the last phase of a form that can still evolve keeps its
    // pieces.
    const UnitDataBase& form = units::master(c, unit.integer("m_unit_id"));
    return !c.master.getUnitAwakenInfo(&form, unit.integer("phase") + 1) && form.evolution_ubid <= 0;
}

// The first rate listed for the stars wins. No match is an ordinary answer, on which the caller
// leaves the pieces alone.
std::optional<MedalRate> rateFor(Context& c, int32_t stars)
{
    for (const MedalRate& rate : c.catalog.rows<MedalRate>("medal_rates")) {
        if (rate.stars == stars)
            return rate;
    }
    return std::nullopt;
}

// Turns all pieces of each fully awakened dancer into medals in one go. Pieces of a dancer that
// can still awaken, or whose stars have no usable rate, stay as they are. With nothing to convert,
// the answer still comes, with every gain at 0.
Object unitToCurrencyConv(Call& call)
{
    constexpr assets::Medal MEDALS[] = {assets::Gold, assets::Silver, assets::Bronze};
    const auto medals = [&call](assets::Medal medal) { return assets::count(call, ServerObjectType_Medal, medal); };
    // The balances must be read before the loop grants anything, since the gains in the answer are
    // the difference from these.
    std::map<int32_t, int32_t> before;
    for (const assets::Medal medal : MEDALS)
        before[medal] = medals(medal);

    for (const Row& unit : call.db.rows("SELECT * FROM units WHERE user_id = ? ORDER BY base_id", call.userId)) {
        const int32_t baseId = unit.integer("base_id");
        const int32_t pieces = assets::count(call, ServerObjectType_Piece, baseId);
        if (pieces <= 0 || !isFullyAwakened(call, unit))
            continue;
        const int32_t stars = units::master(call, unit.integer("m_unit_id")).rarity / MOST_STARS;
        const std::optional<MedalRate> rate = rateFor(call, stars);
        if (!rate || rate->per_piece <= 0)
            continue;
        assets::charge(call, {ServerObjectType_Piece, baseId, pieces});
        // Multiplied in 64 bits and then capped, because the product may not fit the 32-bit
        // amount: 12 pieces at 5 give 60, but 50,000 pieces at 50,000 give 2,500,000,000, which is
        // granted as 2,147,483,647.
        const int64_t worth = int64_t{pieces} * rate->per_piece;
        assets::grant(call, {ServerObjectType_Medal, rate->currency_type,
                             static_cast<int32_t>(std::min<int64_t>(worth, INT32_MAX))});
    }

    Object result;
    // Builds nine keys, such as OrgQtyGold, AddQtyGold and TotalQtyGold; the part's first letter
    // picks the number. With 5 gold medals before and 60 gained, these three read 5, 60 and 65.
    for (const char* part : {"Org", "Add", "Total"}) {
        for (const assets::Medal medal : MEDALS) {
            const char* name = medal == assets::Gold ? "Gold" : medal == assets::Silver ? "Silver" : "Bronze";
            const int32_t now = medals(medal);
            const std::string key = fmt::format("{}Qty{}", part, name);
            result.set(key, part[0] == 'O' ? before[medal] : part[0] == 'A' ? now - before[medal] : now);
        }
    }
    return {{"result", result}};
}

// Medals for rewards

int32_t exchangedRewards(Context& c, const Reward& reward)
{
    // There is no row until the first exchange, so a missing row counts as 0.
    const std::optional<Row> row =
        c.db.row("SELECT count FROM medal_exchanges WHERE user_id = ? AND group_id = ? AND reward_id = ?", c.userId,
                 reward.group_id, reward.reward_id);
    return row ? row->integer("count") : 0;
}

// For medal rewards only, where a limit below 1 means no limit: limit 3 is used up at count 3 but
// not at 2, and limit 0 is not used up at any count.
bool isUsedUp(int32_t limit, int32_t count)
{
    return limit > 0 && count >= limit;
}

// How many of the reward the player already has, shown beside the offer. A dancer is either there
// or not, so the answer is 1 or 0; accessories are counted by their kind, and everything else by
// its asset balance.
int32_t owned(Context& c, const Reward& reward)
{
    const auto type = static_cast<eServerObjectType>(reward.object_type);
    if (type == ServerObjectType_Unit)
        return units::find(c, reward.object_id) ? 1 : 0;
    if (type == ServerObjectType_Accessory)
        return units::countAccessories(c, reward.object_id);
    return assets::count(c, type, reward.object_id);
}

// Both the listing and the exchange start from here, so a reward outside its dates can be neither
// seen nor taken, even if the player's screen still shows it.
std::vector<Reward> offeredRewards(Call& call)
{
    std::vector<Reward> offered;
    for (Reward& reward : call.catalog.rows<Reward>("medal_rewards")) {
        if (isWithin(call.now, reward.start, reward.end))
            offered.push_back(std::move(reward));
    }
    return offered;
}

Object listExchangeableReward(Call& call)
{
    // Filled with the three medals beforehand, so that a medal without offers still answers with
    // an empty list. The lookup below also serves as a filter: a reward priced in anything else is
    // left out.
    std::map<int32_t, Array> byMedal{{assets::Gold, {}}, {assets::Silver, {}}, {assets::Bronze, {}}};
    for (const Reward& reward : offeredRewards(call)) {
        const auto list = byMedal.find(reward.currency_type);
        if (list == byMedal.end())
            continue;
        list->second.push_back(Object{{"currency_type", reward.currency_type},
                                      {"exchange_count", exchangedRewards(call, reward)},
                                      {"exchange_limit", reward.limit},
                                      {"own", owned(call, reward)},
                                      {"price", reward.price},
                                      {"reward_group_id", reward.group_id},
                                      {"reward_id", reward.reward_id},
                                      {"reward_object_id", reward.object_type},
                                      {"reward_master_id", reward.object_id},
                                      {"grant_num", reward.num},
                                      {"reward_name", reward.name},
                                      {"start_datetime", reward.start},
                                      {"end_datetime", reward.end}});
    }
    return {{"result",
             Object{{"3", byMedal[assets::Gold]}, {"2", byMedal[assets::Silver]}, {"1", byMedal[assets::Bronze]}}}};
}

/// One reward for its price in medals of its kind, as often as its limit allows.
Object exchangeWithReward(Call& call)
{
    const int32_t groupId = call.integer("reward_group_id");
    const int32_t rewardId = call.integer("reward_id");
    const std::vector<Reward> offered = offeredRewards(call);
    const auto reward = std::ranges::find_if(
        offered, [&](const Reward& r) { return r.group_id == groupId && r.reward_id == rewardId; });
    require(reward != offered.end(), ResultCode::BadArgument, "There is no such reward.");
    const int32_t count = exchangedRewards(call, *reward);
    require(!isUsedUp(reward->limit, count), ResultCode::NotAvailable,
            "This reward has been taken as often as it may.");

    // Read before the charge, since the answer reports the balance on both sides of the exchange.
    // The later figure is read after the grant too, so a reward that itself gives this medal is
    // included in it.
    const int32_t balance = assets::count(call, ServerObjectType_Medal, reward->currency_type);
    assets::charge(call, {ServerObjectType_Medal, reward->currency_type, reward->price});
    assets::grant(call, assets::of(reward->object_type, reward->object_id, reward->num));
    // Relies on the table's primary key: the first exchange inserts a count of 1, and later ones
    // run into that row and add 1. This count is what the limit is checked against next time.
    call.db.run("INSERT INTO medal_exchanges VALUES (?, ?, ?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
                call.userId, groupId, rewardId);
    return {{"result", Array{Object{{"balance", balance},
                                    {"balance_after_exchange",
                                     assets::count(call, ServerObjectType_Medal, reward->currency_type)},
                                    {"currency_type", reward->currency_type},
                                    {"exchange_result", 1},
                                    {"grant_num", reward->num},
                                    {"price", reward->price},
                                    {"reward_master_id", reward->object_id},
                                    {"reward_object_id", reward->object_type}}}}};
}

// Disks for products

int32_t exchangedProducts(Context& c, const Product& product)
{
    const std::optional<Row> row =
        c.db.row("SELECT count FROM disk_exchanges WHERE user_id = ? AND list_id = ? AND product_id = ?", c.userId,
                 product.list_id, product.product_id);
    return row ? row->integer("count") : 0;
}

// Lets through only the two known lists, so callers may treat whatever is not PaidOnly as
// FreeAndPaid.
std::vector<Product> offeredProducts(Call& call)
{
    std::vector<Product> offered;
    for (Product& product : call.catalog.rows<Product>("disk_products")) {
        if ((product.list_id == PaidOnly || product.list_id == FreeAndPaid) &&
            isWithin(call.now, product.start, product.end))
            offered.push_back(std::move(product));
    }
    return offered;
}

// What a purchase grants. It matches rows by the same two ids as productJson, and the two must
// stay in step, or the player would receive something other than what was shown.
std::vector<assets::Asset> contentsOf(Call& call, const Product& product)
{
    std::vector<assets::Asset> contents;
    for (const Content& content : call.catalog.rows<Content>("disk_product_contents")) {
        if (content.list_id == product.list_id && content.product_id == product.product_id)
            contents.push_back(assets::of(content.object_type, content.object_id, content.num));
    }
    return contents;
}

/// The gifts of a bought login bonus, by its day; none for bonus 0.
std::vector<std::pair<int32_t, const LoginBonusReward*>> bonusDays(const Context& c, int32_t bonusId)
{
    std::vector<std::pair<int32_t, const LoginBonusReward*>> days;
    if (bonusId == 0)
        return days;
    // A day leads to a reward group, which may hold several gifts, so a day can appear more than
    // once: two gifts on day 1 and one on day 2 give three pairs. The pointers refer to master
    // data and are not owned here.
    for (const LoginBonusGroup* day : c.master.getLoginBonusGroupListFromGroupId(bonusId)) {
        for (const LoginBonusReward* reward : c.master.getLoginBonusRewardListFromRewardId(day->reward_group))
            days.emplace_back(day->day, reward);
    }
    // Stable, so that gifts of the same day keep the order in which the master data gives them.
    std::ranges::stable_sort(days, {}, &std::pair<int32_t, const LoginBonusReward*>::first);
    return days;
}

Json productJson(Call& call, const Product& product)
{
    Array assetList;
    // Numbers the product's assets from 1 in catalog order. It rises only for matching rows, so
    // other products leave no gaps.
    int32_t assetId = 0;
    for (const Content& content : call.catalog.rows<Content>("disk_product_contents")) {
        if (content.list_id != product.list_id || content.product_id != product.product_id)
            continue;
        ++assetId;
        assetList.push_back(Object{{"asset_id", assetId},
                                   {"asset_list_id", product.product_id},
                                   {"asset_name", content.name},
                                   {"grant_num", content.num},
                                   {"object_master_id", content.object_id},
                                   {"object_type", content.object_type}});
    }
    Array bonusList;
    for (const auto& [day, reward] : bonusDays(call, product.bonus)) {
        bonusList.push_back(Object{{"asset_id", reward->id},
                                   {"asset_list_id", product.bonus},
                                   {"asset_name", fmt::format("Login bonus, day {}", day)},
                                   {"grant_num", reward->num},
                                   {"object_master_id", reward->value},
                                   {"object_type", reward->type},
                                   {"grant_order", day}});
    }
    return Object{{"asset_list", assetList},
                  {"sp_login_bonus_list", bonusList},
                  {"exchange_count", exchangedProducts(call, product)},
                  {"exchange_upper_limit", product.limit < 0 ? -1 : product.limit},
                  {"priduct_list_id", product.list_id},
                  {"product_id", product.product_id},
                  {"product_icon", product.icon},
                  {"product_name", product.name},
                  {"product_price", product.price}};
}

/// The offer ends with the first of its products to end.
Object listExchangeableProduct(Call& call)
{
    Array paidOnly, freeAndPaid;
    int64_t ends = 0;
    for (const Product& product : offeredProducts(call)) {
        (product.list_id == PaidOnly ? paidOnly : freeAndPaid).push_back(productJson(call, product));
        const int64_t end = stampTime(product.end);
        // Here 0 means that no product has been seen yet; without that case the minimum would stay
        // at 0. Ends of 500 and 300 give 300, and an empty offer answers 0.
        ends = ends == 0 ? end : std::min(ends, end);
    }
    return {{"exchangeableProductsList",
             Object{{"free_and_paid", freeAndPaid}, {"paid_only", paidOnly}, {"exhibit_end_timestamp", ends}}}};
}

// Checks the offer and its limit, takes the disks, grants the contents, starts the login bonus if
// there is one, and counts the purchase. The bonus gifts are not granted here;
// deliverBoughtBonuses sends them on later game days.
Object exchangeInGameCurrencyWithProduct(Call& call)
{
    const int32_t listId = call.integer("product_list_id");
    const int32_t productId = call.integer("product_id");
    const std::vector<Product> offered = offeredProducts(call);
    const auto product = std::ranges::find_if(
        offered, [&](const Product& p) { return p.list_id == listId && p.product_id == productId; });
    require(product != offered.end(), ResultCode::BadArgument, "There is no such product.");
    // Tests the limit directly instead of through isUsedUp, because 0 has another meaning for
    // products: with limit 0 and nothing bought, 0 < 0 fails and the purchase is refused.
    require(product->limit < 0 || exchangedProducts(call, *product) < product->limit, ResultCode::NotAvailable,
            "This product has been bought as often as it may.");

    // Bought disks are counted and charged apart from the general balance, so a player with plenty
    // of free disks can still be refused here.
    if (product->list_id == PaidOnly) {
        require(assets::countPaidDisks(call) >= product->price, ResultCode::CannotAfford,
                "You do not have enough bought disks.");
        assets::chargePaidDisks(call, product->price);
    } else {
        assets::charge(call, {ServerObjectType_Disk, 0, product->price});
    }
    assets::grant(call, contentsOf(call, *product));
    // Starts at day 0 with today as the last game day. Delivery wants an earlier last_game_day, so
    // the first gift arrives on the next game day, not with the purchase.
    if (product->bonus != 0)
        call.db.run(
            "INSERT INTO bought_bonuses (user_id, bonus_id, day, bought_on, last_game_day) VALUES (?, ?, 0, ?, ?)",
            call.userId, product->bonus, gameDay(call.now), gameDay(call.now));
    call.db.run("INSERT INTO disk_exchanges VALUES (?, ?, ?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
                call.userId, listId, productId);
    return {{"result", true}};
}

const Command commands[] = {
    {"unitToCurrencyConv", unitToCurrencyConv},
    {"listExchangeableReward", listExchangeableReward},
    {"exchangeWithReward", exchangeWithReward},
    {"listExchangeableProduct", listExchangeableProduct},
    {"exchangeInGameCurrencyWithProduct", exchangeInGameCurrencyWithProduct},
};

// In these queries ?1 is the player and ?2 the id asked for. The sums run over all groups or lists
// that share the id, and coalesce turns the null of no rows into 0. bought_bonus_day gives the
// furthest copy, and falls back to 0 once the finished rows are deleted.
const AccountValue values[] = {
    {"medal_exchanges", "SELECT coalesce(sum(count), 0) FROM medal_exchanges WHERE user_id = ?1 AND reward_id = ?2"},
    {"disk_exchanges", "SELECT coalesce(sum(count), 0) FROM disk_exchanges WHERE user_id = ?1 AND product_id = ?2"},
    {"bought_bonus_day", "SELECT coalesce(max(day), 0) FROM bought_bonuses WHERE user_id = ?1 AND bonus_id = ?2"},
};

}  // namespace

// Moves each bought bonus on by at most one day per game day and answers the days reached. Setting
// last_game_day to today keeps a second call on the same day from sending again. Days away delay
// gifts but do not skip them: a row at day 2, last moved on game day 100, gets day 3 on game day
// 105.
Array deliverBoughtBonuses(Context& c)
{
    const int64_t today = gameDay(c.now);
    Array reached;
    for (const Row& bought : c.db.rows("SELECT * FROM bought_bonuses WHERE user_id = ? AND last_game_day < ? "
                                       "ORDER BY bought_id",
                                       c.userId, today)) {
        const int32_t bonusId = bought.integer("bonus_id");
        const int32_t day = bought.integer("day") + 1;
        presents::Present gift{.title = fmt::format("Bought login bonus, day {}", day),
                               .message = "A gift from the bundle that you bought."};
        // Gathers all gifts of the day into a single present, so a day with two gifts still
        // arrives as one.
        for (const auto& [giftDay, reward] : bonusDays(c, bonusId)) {
            if (giftDay == day)
                gift.contents.push_back(assets::of(reward->type, reward->value, reward->num));
        }
        // A day without gifts ends the bonus, so its days must run from 1 without a gap. A
        // three-day bonus sends day 3, and on a later game day finds nothing for day 4; its row is
        // then deleted and not reported.
        if (gift.contents.empty()) {
            // Past its last day: nothing more will come.
            c.db.run("DELETE FROM bought_bonuses WHERE bought_id = ?", bought["bought_id"]);
            continue;
        }
        presents::send(c, gift);
        c.db.run("UPDATE bought_bonuses SET day = ?, last_game_day = ? WHERE bought_id = ?", day, today,
                 bought["bought_id"]);
        reached.push_back(Object{{"m_sp_login_bonus_id", bonusId}, {"day", day}});
    }
    return reached;
}

}  // namespace server::exchanges
