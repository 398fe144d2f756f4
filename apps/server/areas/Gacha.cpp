// The gacha: the machines on sale with their buttons, a draw of weighted lots for the price of a button, and the rates
// of each table, written from the same weights that the draws use.
//
// A button is charged in its currency: disks spend the free ones first, bought disks are only those. A button that is
// free once a game day costs nothing on the first draw of each day; a button with a limit refuses once a player has
// drawn it that often. A step-up climbs one floor a draw, each with its own lots and price, and starts again after the
// last. A dancer that the player has already turns into pieces. Nothing is drawn while the accessories are over their
// limit, or outside the machine's period.

#include "server/areas/Gacha.h"

#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"
#include "server/areas/Assets.h"
#include "server/areas/Deeds.h"
#include "server/areas/Player.h"
#include "server/areas/Tutorial.h"
#include "server/areas/Units.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

#include <fmt/format.h>

namespace server::gacha {

namespace {

enum Consume : int32_t {
    Chips = 1,
    Disks = 2,
    PaidDisks = 3,
    GoldMedals = 4,
    SilverMedals = 5,
    BronzeMedals = 6,
    Ticket = 7
};
enum DrawType : int32_t { StepUp = 3 };
enum LotType : int32_t { Dancer = 1, Accessory = 2 };
/// What the answer says of a result that is not a dancer, or of a dancer that is not an accessory.
constexpr int32_t UNSET = -1;
constexpr int32_t GACHA_SCENE = 10013;
constexpr int32_t MOST_LOTS = 100;

/// A row of server/gacha_machines.json.
struct Machine {
    int32_t group_id = 0;
    int32_t display_order = 0;
    std::string name;
    std::string banner;
    std::vector<std::string> intro;
    int32_t schedule = 1;
    std::string start;
    std::string end;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, group_id, display_order, name, banner, intro, schedule, start, end);
    }
};

/// A row of server/gacha_buttons.json.
struct Button {
    int32_t group_id = 0;
    int32_t button_id = 0;
    int32_t type = 1;
    int32_t lots = 1;
    std::string unit_text;
    std::string unit_text_one;  ///< the word for a single lot where the lots change, as on a step-up's floors
    int32_t consume = Disks;
    int32_t price = 0;
    int32_t ticket = 0;
    int32_t table = 0;
    std::string label;
    int32_t last_table = 0;
    std::string last_label;
    int32_t special = 0;
    std::string sp_text;
    int32_t limit = -1;
    int32_t free_daily = 0;
    std::string free_sp_text;
    int32_t lesson = 0;  ///< the first-time tutorial's lesson draws it for nothing

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, group_id, button_id, type, lots, unit_text, unit_text_one, consume, price, ticket, table, label,
                    last_table, last_label, special, sp_text, limit, free_daily, free_sp_text, lesson);
    }
};

/// A row of server/gacha_step_floors.json.
struct Floor {
    int32_t group_id = 0;
    int32_t button_id = 0;
    int32_t floor = 1;
    int32_t lots = 1;
    int32_t price = 0;
    int32_t table = 0;
    int32_t last_table = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, group_id, button_id, floor, lots, price, table, last_table); }
};

/// What one player has done with one button.
struct State {
    int32_t draws = 0;
    int64_t freeDay = -1;  ///< the game day of the last free draw
    int32_t floor = 1;     ///< the step-up's next floor
};

const Schema schema("gacha", {R"(
    CREATE TABLE gacha_states (
        user_id INTEGER NOT NULL REFERENCES accounts,
        group_id INTEGER NOT NULL,
        button_id INTEGER NOT NULL,
        draws INTEGER NOT NULL DEFAULT 0,
        free_day INTEGER NOT NULL DEFAULT -1,
        floor INTEGER NOT NULL DEFAULT 1,
        PRIMARY KEY (user_id, group_id, button_id));
)",
                              R"(
    CREATE TABLE gacha_pinned_lots (
        pin INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES accounts,
        type INTEGER NOT NULL,
        id INTEGER NOT NULL);
)"});

/// A lot that a test has pinned for the account comes before chance, once, from the first table that holds it.
const Lot& pinnedOrDrawn(Context& c, const LotTable& table)
{
    for (const Row& pin :
         c.db.rows("SELECT pin, type, id FROM gacha_pinned_lots WHERE user_id = ? ORDER BY pin", c.userId)) {
        const auto held = std::ranges::find_if(table.lots(), [&](const Lot& lot) {
            return lot.type == pin.integer("type") && lot.id == pin.integer("id");
        });
        if (held != table.lots().end()) {
            c.db.run("DELETE FROM gacha_pinned_lots WHERE pin = ?", pin.integer64("pin"));
            return *held;
        }
    }
    return table.draw(c.random);
}

/// The table's dancers whom the player does not hold yet; the table itself once every one of them is held. The
/// lesson's guide greets a new face after its draw, so that draw must bring one.
LotTable newDancersOf(Context& c, const LotTable& table)
{
    std::vector<Lot> fresh;
    for (const Lot& lot : table.lots()) {
        if (lot.type == Dancer && !units::find(c, lot.id).has_value())
            fresh.push_back(lot);
    }
    if (fresh.empty())
        return table;
    return LotTable(fresh, fresh.front().table_id);
}

/// How many of the account's next lots are pinned to the dancer or accessory of that id; tests set it, as a journey
/// that builds on what its draws give must get it under every seed.
AccountValue pinnedLots(const char* name, LotType type)
{
    return AccountValue(
        name,
        [type](Context& c, int64_t id) {
            return c.db.value("SELECT count(*) FROM gacha_pinned_lots WHERE user_id = ? AND type = ? AND id = ?",
                              c.userId, type, id);
        },
        [type](Context& c, int64_t id, int32_t num) {
            if (num < 0)
                throw std::runtime_error("a lot is pinned for no draw or more");
            c.db.run("DELETE FROM gacha_pinned_lots WHERE user_id = ? AND type = ? AND id = ?", c.userId, type, id);
            for (int32_t pinned = 0; pinned < num; ++pinned)
                c.db.run("INSERT INTO gacha_pinned_lots (user_id, type, id) VALUES (?, ?, ?)", c.userId, type, id);
        });
}

std::vector<Machine> machinesOnSale(Context& c)
{
    std::vector<Machine> onSale;
    for (Machine& machine : c.catalog.rows<Machine>("gacha_machines")) {
        // A sale that ends this second still draws, as the game judges it.
        if (stampTime(machine.start) <= c.now && c.now <= stampTime(machine.end))
            onSale.push_back(std::move(machine));
    }
    return onSale;
}

std::vector<Button> buttonsOf(Context& c, int32_t groupId)
{
    std::vector<Button> found;
    for (Button& button : c.catalog.rows<Button>("gacha_buttons")) {
        if (button.group_id == groupId)
            found.push_back(std::move(button));
    }
    return found;
}

std::vector<Floor> floorsOf(Context& c, const Button& button)
{
    std::vector<Floor> found;
    for (Floor& floor : c.catalog.rows<Floor>("gacha_step_floors")) {
        if (floor.group_id == button.group_id && floor.button_id == button.button_id)
            found.push_back(std::move(floor));
    }
    std::ranges::sort(found, {}, &Floor::floor);
    return found;
}

State stateOf(Context& c, const Button& button)
{
    const auto row = c.db.row("SELECT draws, free_day, floor FROM gacha_states "
                              "WHERE user_id = ? AND group_id = ? AND button_id = ?",
                              c.userId, button.group_id, button.button_id);
    if (!row)
        return {};
    return {row->integer("draws"), row->integer64("free_day"), row->integer("floor")};
}

void save(Context& c, const Button& button, const State& state)
{
    c.db.run("INSERT INTO gacha_states VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
             "ON CONFLICT DO UPDATE SET draws = ?4, free_day = ?5, floor = ?6",
             c.userId, button.group_id, button.button_id, state.draws, state.freeDay, state.floor);
}

bool isFreeToday(Context& c, const Button& button, const State& state)
{
    return button.free_daily == 1 && state.freeDay != gameDay(c.now);
}

/// What a button asks for now: for a step-up, its floor's lots and price.
Floor offerOf(Context& c, const Button& button, const State& state)
{
    Floor offer{button.group_id, button.button_id, 1, button.lots, button.price, button.table, button.last_table};
    if (button.type != StepUp)
        return offer;
    const std::vector<Floor> floors = floorsOf(c, button);
    for (const Floor& floor : floors) {
        if (floor.floor == state.floor)
            return floor;
    }
    return floors.empty() ? offer : floors.front();
}

int32_t highestFloor(Context& c, const Button& button)
{
    const std::vector<Floor> floors = floorsOf(c, button);
    return floors.empty() ? UNSET : floors.back().floor;
}

bool isStorageFull(Context& c)
{
    return units::countAccessories(c) >= player::constants(c).max_accessories;
}

Object buttonJson(Context& c, const Button& button)
{
    const State state = stateOf(c, button);
    const Floor offer = offerOf(c, button, state);
    Array rates{Object{{"lot_table_id", offer.table}, {"prob_button_label", button.label}}};
    if (button.last_table != 0)
        rates.push_back(Object{{"lot_table_id", button.last_table}, {"prob_button_label", button.last_label}});
    const bool isStepUp = button.type == StepUp;
    return {{"gacha_button_id", button.button_id},
            {"gacha_type_id", button.type},
            {"gacha_lot_num", offer.lots},
            {"gacha_button_sp_text", button.sp_text},
            {"gacha_button_special_flag", button.special},
            {"gacha_button_text",
             offer.lots == 1 && !button.unit_text_one.empty() ? button.unit_text_one : button.unit_text},
            {"gacha_consume_item_id", button.consume},
            {"gacha_consume_item_num", offer.price},
            {"gacha_consume_ticket_id", button.ticket},
            {"purchase_limit", button.limit},
            {"purchase_limit_draw_count", state.draws},
            {"purhcase_limit_enabled", button.limit >= 0 ? 1 : 0},
            {"free_gacha_drawn", isFreeToday(c, button, state) ? 0 : 1},
            {"free_gacha_enabled", button.free_daily},
            {"free_gacha_sp_text", button.free_sp_text},
            {"exceed_accessory_pos_limit", isStorageFull(c) ? 1 : 0},
            {"step_up_current_floor", isStepUp ? state.floor : UNSET},
            {"step_up_highest_floor", isStepUp ? highestFloor(c, button) : UNSET},
            {"prob_data", rates}};
}

Object listGachaInfo(Call& call)
{
    Array machines;
    for (const Machine& machine : machinesOnSale(call)) {
        Array buttons;
        for (const Button& button : buttonsOf(call, machine.group_id))
            buttons.push_back(buttonJson(call, button));
        Array pictures;
        for (size_t i = 1; i < machine.intro.size(); ++i)
            pictures.push_back(machine.intro[i]);
        machines.push_back(Object{{"gacha_button_group_id", machine.group_id},
                                  {"display_order", machine.display_order},
                                  {"show_schedule_flg", machine.schedule},
                                  {"gacha_start_datetime", stampTime(machine.start)},
                                  {"gacha_end_datetime", stampTime(machine.end)},
                                  {"gacha_banner", machine.banner},
                                  {"gacha_banner_intro", machine.intro.empty() ? "" : machine.intro.front()},
                                  {"img_recommended_unit", pictures},
                                  {"buttons", buttons}});
    }
    return {{"gacha_group", machines}};
}

/// The machine on sale and its button, or a refusal.
std::pair<Machine, Button> chosen(Call& call)
{
    const int32_t groupId = call.integer("gacha_button_group_id", 1, 1'000'000);
    const int32_t buttonId = call.integer("gacha_button_id", 1, 1'000'000);
    for (Machine& machine : machinesOnSale(call)) {
        if (machine.group_id != groupId)
            continue;
        for (Button& button : buttonsOf(call, groupId)) {
            if (button.button_id == buttonId)
                return {std::move(machine), std::move(button)};
        }
    }
    refuse(ResultCode::NotAvailable, "That gacha is not on sale.");
}

void chargeFor(Call& call, const Button& button, int32_t price)
{
    if (price <= 0)
        return;
    switch (button.consume) {
    case Chips: return assets::charge(call, {ServerObjectType_Chip, 0, price});
    case Disks: return assets::charge(call, {ServerObjectType_Disk, 0, price});
    case PaidDisks: return assets::chargePaidDisks(call, price);
    case GoldMedals: return assets::charge(call, {ServerObjectType_Medal, assets::Gold, price});
    case SilverMedals: return assets::charge(call, {ServerObjectType_Medal, assets::Silver, price});
    case BronzeMedals: return assets::charge(call, {ServerObjectType_Medal, assets::Bronze, price});
    case Ticket: return assets::charge(call, {ServerObjectType_Item, button.ticket, price});
    default: refuse(ResultCode::NotAvailable, "That gacha cannot be paid for.");
    }
}

/// Gives a lot and says what it became.
Object grantLot(Context& c, const Lot& lot, int32_t order)
{
    Object result{{"lot_order", order}, {"object_type", lot.type}};
    if (lot.type == Accessory) {
        assets::grant(c, {ServerObjectType_Accessory, lot.id, 1});
        return result.merge({{"accessory_id", lot.id},
                             {"accessory_level", lot.level},
                             {"conv_to_soul", UNSET},
                             {"fragment", 0},
                             {"unit_id", UNSET},
                             {"unit_level", 0}});
    }
    const bool isDuplicate = units::find(c, lot.id).has_value();
    assets::grant(c, {ServerObjectType_Unit, lot.id, 1});
    return result.merge({{"accessory_id", UNSET},
                         {"accessory_level", 0},
                         {"conv_to_soul", isDuplicate ? 1 : 0},
                         {"fragment", isDuplicate ? assets::PIECES_FOR_DUPLICATE : 0},
                         {"unit_id", lot.id},
                         {"unit_level", isDuplicate ? 0 : lot.level}});
}

Object draw(Call& call, bool isStepUpCommand)
{
    auto [machine, button] = chosen(call);
    require((button.type == StepUp) == isStepUpCommand, ResultCode::BadArgument,
            isStepUpCommand ? "That is not a step-up gacha." : "A step-up gacha is drawn one step at a time.");
    require(!isStorageFull(call), ResultCode::NotAvailable, "Your accessories are over their limit.");

    State state = stateOf(call, button);
    require(button.limit < 0 || state.draws < button.limit, ResultCode::NotAvailable,
            "You have drawn that gacha as often as it allows.");
    const Floor offer = offerOf(call, button, state);
    require(offer.lots > 0 && offer.lots <= MOST_LOTS, ResultCode::NotAvailable, "That gacha has nothing to draw.");

    // The lesson's own button, drawn while the player stands at the tutorial's step on the gacha, is on the house
    // once: the draw ends that step. Any other draw is paid for, "is_tutorial" or not.
    const int32_t lesson = !isStepUpCommand && button.lesson ? tutorial::lessonUnderWay(call, GACHA_SCENE) : 0;
    const bool isLesson = lesson != 0;
    const bool isFree = isFreeToday(call, button, state);
    if (!isLesson && !isFree)
        chargeFor(call, button, offer.price);
    if (isFree && !isLesson)
        state.freeDay = gameDay(call.now);

    const std::vector<Lot> every = lots(call);
    const LotTable main(every, offer.table);
    const LotTable last(every, offer.last_table != 0 ? offer.last_table : offer.table);
    require(!main.empty() && !last.empty(), ResultCode::NotAvailable, "That gacha has nothing to draw.");
    Array results;
    for (int32_t order = 1; order <= offer.lots; ++order) {
        const LotTable& offered = order == offer.lots ? last : main;
        const LotTable table = isLesson ? newDancersOf(call, offered) : offered;
        results.push_back(grantLot(call, pinnedOrDrawn(call, table), order));
    }

    ++state.draws;
    if (button.type == StepUp)
        state.floor = state.floor >= highestFloor(call, button) ? 1 : state.floor + 1;
    save(call, button, state);
    deeds::note(call, Deed::Draw);
    if (isLesson)
        tutorial::endLesson(call, lesson);
    return {{"gacha_result", Object{{"gacha_result", results}, {"gacha_extra_group_id", UNSET}}}};
}

Object drawGacha(Call& call)
{
    return draw(call, false);
}

Object drawStepUpGacha(Call& call)
{
    return draw(call, true);
}

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

struct Line {
    int32_t stars = 0;
    std::string name;
    double percent = 0;
};

/// The rates of one table as a page: the share of each star grade, then each lot, from the highest stars down.
std::string ratesPage(Context& c, const std::string& title, const LotTable& table)
{
    std::vector<Line> lines;
    for (const Lot& lot : table.lots()) {
        Line line{0, "", 100.0 * lot.weight / static_cast<double>(table.total())};
        if (lot.type == Accessory) {
            if (const AccessoryDataBase* accessory = c.master.getAccessoryBase(lot.id))
                line = {accessory->rarity / 10, accessory->name + ", accessory", line.percent};
        } else if (const UnitDataBase* unit = c.master.getUnitBase(lot.id)) {
            line = {unit->rarity / 10, unit->name, line.percent};
        }
        lines.push_back(std::move(line));
    }
    std::ranges::stable_sort(lines, std::greater<>{}, &Line::stars);

    std::string page = fmt::format("<html><body style=\"font-size:22px;color:#2b2338\"><h3>{}</h3>", escaped(title));
    std::map<int32_t, double, std::greater<>> byStars;
    for (const Line& line : lines)
        byStars[line.stars] += line.percent;
    page += "<table width=\"100%\">";
    for (const auto& [stars, percent] : byStars)
        page += fmt::format("<tr><td><b>{} {}</b></td><td align=\"right\"><b>{:.3f}%</b></td></tr>", stars,
                            stars == 1 ? "star" : "stars", percent);
    page += "</table><hr/><table width=\"100%\">";
    for (const Line& line : lines)
        page += fmt::format("<tr><td>{} ({} {})</td><td align=\"right\">{:.3f}%</td></tr>", escaped(line.name),
                            line.stars, line.stars == 1 ? "star" : "stars", line.percent);
    return page + "</table></body></html>";
}

Object listGachaProbability(Call& call)
{
    auto [machine, button] = chosen(call);
    const int32_t order = call.integer("gacha_order", 1, 2);
    const State state = stateOf(call, button);
    const Floor offer = offerOf(call, button, state);
    require(order == 1 || button.last_table != 0, ResultCode::BadArgument, "That button has no such rates.");
    const int32_t tableId = order == 1 ? offer.table : button.last_table;
    const LotTable table(lots(call), tableId);
    require(!table.empty(), ResultCode::NotAvailable, "That table has no lots.");
    const std::string& label = order == 1 ? button.label : button.last_label;
    return {{"probability_list", ratesPage(call, machine.name + ": " + label, table)}};
}

const AccountValue floorValue("gacha_floor", [](Context& c, int64_t groupId) {
    const auto row = c.db.row("SELECT floor FROM gacha_states WHERE user_id = ? AND group_id = ? AND button_id = 1",
                              c.userId, groupId);
    return row ? row->integer("floor") : 1;
});
const AccountValue drawsValue("gacha_draws", [](Context& c, int64_t groupId) {
    return c.db.value("SELECT coalesce(sum(draws), 0) FROM gacha_states WHERE user_id = ? AND group_id = ?", c.userId,
                      groupId);
});
const AccountValue pinnedDancers = pinnedLots("gacha_pinned_dancer", Dancer);
const AccountValue pinnedAccessories = pinnedLots("gacha_pinned_accessory", Accessory);

const Command commands[] = {
    {"listGachaInfo", listGachaInfo},
    {"drawGacha", drawGacha},
    {"drawStepUpGacha", drawStepUpGacha},
    {"listGachaProbability", listGachaProbability},
};

}  // namespace

LotTable::LotTable(const std::vector<Lot>& every, int32_t tableId)
{
    for (const Lot& lot : every) {
        if (lot.table_id == tableId && lot.weight > 0) {
            _lots.push_back(lot);
            _total += lot.weight;
        }
    }
}

const Lot& LotTable::draw(engine::Random& random) const
{
    // Weights are small, so a 32-bit draw below the total covers every table.
    uint32_t left = random.below(static_cast<uint32_t>(_total));
    for (const Lot& lot : _lots) {
        if (left < static_cast<uint32_t>(lot.weight))
            return lot;
        left -= static_cast<uint32_t>(lot.weight);
    }
    return _lots.back();
}

std::vector<Lot> lots(Context& c)
{
    return c.catalog.rows<Lot>("gacha_lots");
}

bool hasFreeDraw(Context& c)
{
    for (const Machine& machine : machinesOnSale(c)) {
        for (const Button& button : buttonsOf(c, machine.group_id)) {
            if (isFreeToday(c, button, stateOf(c, button)))
                return true;
        }
    }
    return false;
}

}  // namespace server::gacha
