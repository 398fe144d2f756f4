// Questions about characters that many screens ask.

#include "ui/nodes/NodeUtils.h"

#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/UnitRequests.h"

#include <bit>

namespace {

constexpr int32_t LIVE_EVENT = 1;
constexpr int32_t ADVENT_EVENT = 3;

// An unknown id stands for itself. The bonus lists below are compared with this base id, not with
// the id that was passed in.
int32_t baseUnitOf(int32_t unitId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    return unit ? unit->base_m_unit_id : unitId;
}

/// Whether a running event of that type passes the test, which is given the event's id.
bool anyRunningEvent(int32_t type, const std::function<bool(int32_t)>& test)
{
    // Read once, so that all events are judged at the same moment. An event still runs at exactly
    // its startTime and its endTime.
    const int64_t now = HttpContext::getInstance()->getServerTime();
    return std::ranges::any_of(ConstData::getInstance()->tables().events, [&](const EventDetailInfo& event) {
        return event.event_type == type && event.startTime <= now && now <= event.endTime && test(event.event_id);
    });
}

/// A character's own ticket beats a general one, and a narrow one a broad one.
int32_t priorityOf(const ItemUnitTicket& ticket, const UnitDataBase& unit)
{
    // The bit count is at most 32, less than the gap of 100, so a character's own ticket always
    // wins. An own ticket for two types scores 248, a general one for a single type 149 and a
    // general one for two types 148.
    return (ticket.unit_id == unit.base_m_unit_id ? 250 : 150) - std::popcount(static_cast<uint32_t>(ticket.unit_type));
}

}  // namespace

bool NodeUtils::isLiveEffectiveUnit(int32_t unitId)
{
    // The bonus list covers several events, so an entry has to match the running event as well as
    // the character.
    return anyRunningEvent(LIVE_EVENT, [base = baseUnitOf(unitId)](int32_t eventId) {
        return std::ranges::any_of(LiveEventData::getInstance()->getUnitBonus(), [&](const auto& bonus) {
            return bonus.event_id == eventId && bonus.unit_id == base;
        });
    });
}

bool NodeUtils::isAdventEffectiveUnit(int32_t unitId)
{
    return anyRunningEvent(ADVENT_EVENT, [base = baseUnitOf(unitId)](int32_t eventId) {
        return std::ranges::any_of(AdventEventData::getInstance()->getBonusUnitFromEventID(eventId),
                                   [&](const auto* bonus) { return bonus->unit_id == base; });
    });
}

bool NodeUtils::isBattleEffectiveUnit(int32_t unitId)
{
    const EndContentsData& battles = *EndContentsData::getInstance();
    const auto* season = battles.getCurrentEndContentsSchedule(HttpContext::getInstance()->getServerTime());
    // Without a current season there is no group to look up, and the answer is false.
    return season &&
           std::ranges::any_of(battles.getEndContentsEffectiveUnitList(season->effective_group),
                               [base = baseUnitOf(unitId)](const auto* bonus) { return bonus->unit_id == base; });
}

int32_t NodeUtils::getSkillLevelUpItemId(int32_t unitId)
{
    return getSkillLevelUpItemIdCommon(unitId, UnitDataBase::Ace | UnitDataBase::Support);
}

int32_t NodeUtils::getLeaderSkillLevelUpItemId(int32_t unitId)
{
    return getSkillLevelUpItemIdCommon(unitId, UnitDataBase::Leader);
}

// Picks the best ticket that the player holds, or the best one of all if none is held, so the
// result may be an item with a count of zero. It is 0 for an unknown unit or when no ticket fits.
int32_t NodeUtils::getSkillLevelUpItemIdCommon(int32_t unitId, int32_t kindMask)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    if (!unit)
        return 0;

    // A copy, because the list is filtered and sorted below and the master table must stay as it
    // is.
    std::vector<ItemUnitTicket> tickets = ConstData::getInstance()->tables().unitTickets;
    // A ticket must share a type with the mask and a type with the unit. For a unit that is only
    // an Ace, a Support ticket passes the first test and fails the second. A unit_id of 0 fits
    // every character.
    std::erase_if(tickets, [&](const ItemUnitTicket& ticket) {
        return !(ticket.unit_type & kindMask) || !(ticket.unit_type & unit->unit_type) ||
               (ticket.unit_id != 0 && ticket.unit_id != unit->base_m_unit_id);
    });
    if (tickets.empty())
        return 0;
    // Best first; equal priorities keep the order of the table.
    std::ranges::stable_sort(tickets, std::greater(), [&](const auto& ticket) { return priorityOf(ticket, *unit); });

    // The first hit is the best held ticket, so a general ticket in stock is preferred to a
    // character's own one that has run out.
    const auto held = std::ranges::find_if(tickets, [](const ItemUnitTicket& ticket) {
        return AccountData::getInstance()->getItemHaveNum(ticket.item_id) > 0;
    });
    return held != tickets.end() ? held->item_id : tickets.front().item_id;
}

// Sends two requests in a row, on slot and slot + 1, and runs onDone from the callback of the
// second. True means only that the first was sent; after false onDone is never called.
bool NodeUtils::setCurrentLeaderToRentalUnit(ServerAPICall* call, int32_t slot, std::function<void()> onDone)
{
    const TeamData* team = AccountData::getInstance()->getCurrentTeam();
    if (!call || !team || team->unit_no[0] == 0)
        return false;

    // The callbacks are built from last to first, because each one captures its successor.
    const auto finish = [onDone = std::move(onDone)](auto*, auto*) {
        if (onDone)
            onDone();
    };
    // Keeps the plain pointer, so the call object must still exist when the first request calls
    // back.
    const auto reload = [call, slot, finish](auto*, auto*) {
        call->request(PostDataKVS_getUserData(), finish, slot + 1);
    };
    PostDataKVS_setRentalUnit request;
    request.m_unit_id = team->unit_no[0];
    call->request(request, reload, slot);
    return true;
}
