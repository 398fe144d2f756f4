// Strengthening a dancer: levels bought with jewels of its colour, discs that raise its bonuses, tickets that raise
// its skill and its leader skill, and awakenings paid with its pieces and chips, which at the end of a form evolve it.

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "server/areas/Assets.h"
#include "server/areas/Deeds.h"
#include "server/areas/Tutorial.h"
#include "server/areas/Units.h"
#include "server/frame/Area.h"

namespace server::units {
namespace {

// The values of "enhance_type" in a request. enhance passes Level and Skill as the lowest and
// highest value it accepts, so a new kind must keep the range unbroken and get its own case there;
// whatever has no case goes to raiseSkill.
enum EnhanceType : int32_t { Level = 1, Discs = 2, LeaderSkill = 3, Skill = 4 };

/// A disc adds its "param00" to one bonus, which stops at a hundred such steps.
constexpr int32_t MOST_DISC_STEPS = 100;
/// More pairs than there are kinds of disc is no request the game makes.
constexpr size_t MOST_ITEM_PAIRS = 3;
// Bounds the amount before it enters 32-bit sums: a full payment added to unit_exp still fits
// while the experience held is below about 2,137,000,000.
constexpr int32_t MOST_OF_ONE_PAYMENT = 10'000'000;
/// The game reads the answer of "enhance" as a number; a refusal never gets this far.
constexpr int32_t CARRIED_OUT = 1;

// What the id means depends on the caller: a jewel's colour in buyLevels, an item id in useDiscs
// and raiseSkill.
struct Payment {
    int32_t id = 0;
    int32_t num = 0;
};

/// "id:count" pairs joined by commas.
std::vector<Payment> payments(const Call& call)
{
    std::vector<Payment> found;
    const std::string& text = call.text("item");
    for (size_t start = 0; start < text.size();) {
        // The last pair has no comma after it, so find returns npos and the minimum turns that
        // into the end of the text. For "5:2,7:1" the first pair ends at 3, the next starts at 4
        // and ends at 7, and start becomes 8, which ends the loop. One trailing comma is therefore
        // accepted, while a doubled comma gives an empty pair without a colon and is refused.
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const size_t colon = pair.find(':');
        require(colon != std::string::npos, ResultCode::BadArgument, "An item is not written as id:count.");
        try {
            size_t idLength = 0, numLength = 0;
            const Payment payment{std::stoi(pair.substr(0, colon), &idLength),
                                  std::stoi(pair.substr(colon + 1), &numLength)};
            // std::stoi stops quietly at the first character that is no digit, so the lengths it
            // consumed must cover both halves. In "5x:2" it reads 5 and consumes one character,
            // but the colon stands at 2, and the pair is refused.
            require(idLength == colon && numLength == pair.size() - colon - 1, ResultCode::BadArgument,
                    "An item is not written as id:count.");
            require(payment.num >= 1 && payment.num <= MOST_OF_ONE_PAYMENT, ResultCode::BadArgument,
                    "That is not an amount.");
            found.push_back(payment);
        } catch (const std::logic_error&) {
            // std::stoi throws invalid_argument for text without a number and out_of_range for one
            // too large. Both derive from logic_error, so either becomes an ordinary refusal.
            refuse(ResultCode::BadArgument, "An item is not written as id:count.");
        }
        start = end + 1;
    }
    // A missing or empty list ends here too, so callers can count on one to three payments.
    require(!found.empty() && found.size() <= MOST_ITEM_PAIRS, ResultCode::BadArgument, "Name what is spent.");
    return found;
}

Payment onlyPayment(const Call& call)
{
    const std::vector<Payment> paid = payments(call);
    require(paid.size() == 1, ResultCode::BadArgument, "Name one thing to spend.");
    return paid.front();
}

/// Each jewel is one point of experience. The dancer takes no more than its level cap holds.
void buyLevels(Call& call, const Row& unit, const UnitDataBase& base)
{
    const Payment jewels = onlyPayment(call);
    // The dancer's attribute doubles as the id of its jewels.
    require(jewels.id == base.attribute, ResultCode::BadArgument, "A dancer grows only on jewels of its colour.");

    const int32_t cap = levelCap(call, base);
    const int32_t level = unit.integer("unit_level");
    require(level < cap, ResultCode::NotAvailable, "The dancer is at its highest level.");
    // The total experience of the cap level is the ceiling. If that is 1,000 and the dancer has
    // 900, then 100 jewels are accepted and 101 are refused whole, without taking part of them.
    const UnitExperienceInfo* top = call.master.getUnitExperienceInfo(base.exp_type, cap);
    require(top, ResultCode::NoRules, "The dancer's growth has no table.");
    const int32_t exp = unit.integer("unit_exp") + jewels.num;
    require(exp <= top->total_exp, ResultCode::BadArgument, "That is more than the dancer can take.");

    assets::charge(call, {ServerObjectType_Jewel, jewels.id, jewels.num});
    int32_t reached = level;
    // Experience is a running total, so one payment can pass several levels. With totals of 0, 10
    // and 30 for levels 1 to 3, a dancer with 5 who gets 12 holds 17: level 2 is reached, level 3
    // is not, and the 17 is stored for the next payment to build on. The loop also stops at a
    // level that has no row.
    for (const UnitExperienceInfo* next; reached < cap &&
                                         (next = call.master.getUnitExperienceInfo(base.exp_type, reached + 1)) &&
                                         next->total_exp <= exp;)
        ++reached;
    call.db.run("UPDATE units SET unit_level = ?, unit_exp = ? WHERE user_id = ? AND base_id = ?", reached, exp,
                call.userId, unit["base_id"]);
}

// The name goes straight into the text of an SQL statement, so it must come from these fixed
// literals and never from a request. Null marks an item that is no disc.
const char* bonusColumn(int32_t effectType)
{
    switch (effectType) {
    case ItemDataBase::PowerDisc: return "power_bonus";
    case ItemDataBase::HpDisc: return "hp_bonus";
    case ItemDataBase::HealDisc: return "heal_bonus";
    default: return nullptr;
    }
}

void useDiscs(Call& call, const Row& unit)
{
    std::vector<const char*> raised;
    for (const Payment& discs : payments(call)) {
        const ItemDataBase* item = call.master.getItemBase(discs.id);
        const char* column = item ? bonusColumn(item->effect_type) : nullptr;
        require(column, ResultCode::BadArgument, "That is not a disc.");
        // The row was read once, before the loop. A second disc for the same bonus would start
        // from the old value and overwrite the first one's gain, so each bonus may appear only
        // once. The search compares pointers, not letters, and relies on the names coming from
        // bonusColumn.
        require(std::ranges::find(raised, column) == raised.end(), ResultCode::BadArgument, "A bonus is named twice.");
        raised.push_back(column);

        // Keeps the step at 1 or more, as a step of 0 would make the ceiling 0 and the disc
        // worthless.
        const int32_t step = std::max(1, item->param00);
        const int32_t bonus = unit.integer(column) + discs.num * step;
        // The ceiling grows with the disc's step. With a step of 5 it is 500, so a bonus of 480
        // takes four more discs, and five are refused.
        require(bonus <= MOST_DISC_STEPS * step, ResultCode::BadArgument, "That is more than the bonus can take.");
        assets::charge(call, {ServerObjectType_Item, discs.id, discs.num});
        call.db.run(std::string("UPDATE units SET ") + column + " = ? WHERE user_id = ? AND base_id = ?", bonus,
                    call.userId, unit["base_id"]);
    }
}

/// The tickets of the table that suit the dancer's roles for this kind of skill.
bool isTicketFor(const Context& c, int32_t itemId, const UnitDataBase& base, int32_t roles)
{
    // The unit types are bit sets, so a ticket may serve several roles. A unit_id of 0 puts no
    // limit on the dancer; any other must match base_m_unit_id.
    return std::ranges::any_of(c.master.tables().unitTickets, [&](const ItemUnitTicket& ticket) {
        return ticket.item_id == itemId && (ticket.unit_type & roles) && (ticket.unit_type & base.unit_type) &&
               (ticket.unit_id == 0 || ticket.unit_id == base.base_m_unit_id);
    });
}

/// One level a time, for exactly the tickets that the level asks; the awakening sets how high it may go.
void raiseSkill(Call& call, const Row& unit, const UnitDataBase& base, int32_t type)
{
    const bool isLeader = type == LeaderSkill;
    const char* column = isLeader ? "leader_skill_level" : "skill_level";
    const int32_t level = unit.integer(column);
    int32_t need = 0;
    if (isLeader) {
        // The price is read from the row of the level the dancer has now, not of the one it will
        // reach.
        const AbilityLevelInfo* info = call.master.getAbilityLevelInfoFromLevel(base.ability_id, level, true);
        require(info, ResultCode::NotAvailable, "The dancer has no leader skill to raise.");
        need = info->need_ticket_num;
    } else {
        const SkillLevelInfo* info = call.master.getSkillLevelInfoFromLevel(base.skill_id, level, true);
        require(info, ResultCode::NotAvailable, "The dancer has no skill to raise.");
        need = info->need_ticket_num;
    }
    const UnitAwakenInfo* awakening = call.master.getUnitAwakenInfo(&base, unit.integer("phase"));
    // A phase without an awakening row gives a cap of 0, which the next check refuses for any
    // level from 0 up.
    const int32_t cap = awakening ? (isLeader ? awakening->ability_lv : awakening->skill_lv) : 0;
    // A row that asks no tickets also counts as the end, so a level is never given for nothing.
    require(need > 0 && level < cap, ResultCode::NotAvailable, "The skill is at its highest level.");

    const Payment tickets = onlyPayment(call);
    // An ordinary skill takes tickets of either of two roles, a leader skill only those for
    // leaders.
    const int32_t roles = isLeader ? UnitDataBase::Leader : UnitDataBase::Ace | UnitDataBase::Support;
    require(isTicketFor(call, tickets.id, base, roles), ResultCode::BadArgument, "That ticket does not suit.");
    require(tickets.num == need, ResultCode::BadArgument, "The level asks another number of tickets.");
    assets::charge(call, {ServerObjectType_Item, tickets.id, tickets.num});
    call.db.run(std::string("UPDATE units SET ") + column + " = ? WHERE user_id = ? AND base_id = ?", level + 1,
                call.userId, unit["base_id"]);
}

Object enhance(Call& call)
{
    const int32_t type = call.integer("enhance_type", Level, Skill);
    // The request names the form the dancer has now. The updates go by base_id instead, which
    // stays the same when awakenUnit changes the form.
    const Row unit = owned(call, call.integer("m_unit_id"));
    const UnitDataBase& base = master(call, unit.integer("m_unit_id"));
    switch (type) {
    case Level: buyLevels(call, unit, base); break;
    case Discs: useDiscs(call, unit); break;
    default: raiseSkill(call, unit, base, type); break;
    }
    // Reached only when the chosen branch has refused nothing, so a failed attempt counts neither
    // as a deed nor as a lesson.
    deeds::note(call, Deed::StrengthenUnit);
    tutorial::noteLesson(call);
    return {{"result", CARRIED_OUT}};
}

/// The next step of the form, or at its end the first of the next form. Both pay the pieces and chips of the step
/// reached.
Object awakenUnit(Call& call)
{
    call.integer("is_item", 0, 0);  // the game has no items that awaken
    const Row unit = owned(call, call.integer("m_unit_id"));
    const UnitDataBase& base = master(call, unit.integer("m_unit_id"));
    const int32_t phase = unit.integer("phase");

    const UnitDataBase* form = &base;
    int32_t reached = phase + 1;
    const UnitAwakenInfo* next = call.master.getUnitAwakenInfo(&base, reached);
    // A missing row for the next phase means the form is finished. If phases 0 to 2 have rows, a
    // dancer at 2 looks for 3, finds none, and moves to phase 0 of the form in evolution_ubid.
    // Without such a form, next stays null and the request is refused below.
    if (!next && base.evolution_ubid > 0) {
        form = &master(call, base.evolution_ubid);
        reached = 0;
        next = call.master.getUnitAwakenInfo(form, reached);
    }
    require(next, ResultCode::NotAvailable, "The dancer cannot awaken any further.");

    // The pieces are those of the form held before the step, even when the price comes from the
    // first row of the next form.
    assets::charge(call, {ServerObjectType_Piece, base.unit_id, next->cost});
    assets::charge(call, {ServerObjectType_Chip, 0, next->awaken_chip_cost});
    // Within a form this writes the same m_unit_id back and only the phase changes. base_id is
    // left alone, so team slots, which hold base ids, still find the dancer after it evolves.
    call.db.run("UPDATE units SET m_unit_id = ?, phase = ? WHERE user_id = ? AND base_id = ?", form->unit_id, reached,
                call.userId, unit["base_id"]);
    deeds::note(call, Deed::AwakenUnit);
    tutorial::noteLesson(call);
    return {{"result", true}};
}

const Command commands[] = {
    {"enhance", enhance},
    {"awakenUnit", awakenUnit},
};

// Each query takes the account as ?1 and the dancer's base id as ?2, so a lookup keeps working
// after the form has changed.
const AccountValue values[] = {
    {"unit_exp", "SELECT unit_exp FROM units WHERE user_id = ?1 AND base_id = ?2"},
    {"phase", "SELECT phase FROM units WHERE user_id = ?1 AND base_id = ?2"},
    {"form", "SELECT m_unit_id FROM units WHERE user_id = ?1 AND base_id = ?2"},
    {"skill_level", "SELECT skill_level FROM units WHERE user_id = ?1 AND base_id = ?2"},
    {"leader_skill_level", "SELECT leader_skill_level FROM units WHERE user_id = ?1 AND base_id = ?2"},
    {"power_bonus", "SELECT power_bonus FROM units WHERE user_id = ?1 AND base_id = ?2"},
};

}  // namespace
}  // namespace server::units
