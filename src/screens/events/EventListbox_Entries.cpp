// What the event list lists: which events and schedules are open, their prices, marks and times, and the stages of a
// schedule. Everything comes from the master tables and the account; nothing is asked of the server.

#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/LiveEventData.h"
#include "data/events/TowerEventData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/saves/SaveParams.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/EventRequests.h"
#include "screens/events/EventListbox.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/text/Formats.h"
#include "ui/steps/RequestChain.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t MESSAGE_STAMINA = 170006;
constexpr int32_t MOST_SHOWN = 999;
constexpr int32_t ITEM_TYPE = 5;
constexpr const char* TICKET_ICON = "menu/00_common/ui_00_common/00_Sankasyo.png";
constexpr int64_t DAY = 24 * 60 * 60;

// The numbers an event record stores in event_type. They differ from EventListKind (live is 1 here
// and 5 there), so buildEntries translates them instead of casting.
enum EventType : int32_t { EVENT_LIVE = 1, EVENT_TOWER = 2, EVENT_ADVENT = 3 };

const MasterTables& tables()
{
    return ConstData::getInstance()->tables();
}

int64_t timeOf(const std::string& text)
{
    return Pemo::getTimeFromExcelDatetimeString(text);
}

// A stage without a record on the account counts as not cleared, the same as one whose clear count
// is 0.
bool isCleared(int32_t stageId)
{
    const ResponseStageInfoList* record = AccountData::getInstance()->getResponseStageInfoFromStageID(stageId);
    return record && record->clear_count > 0;
}

/// Cleared alone, or in the co-op twin that the high-rate tables pair it with.
bool isClearedWithTwin(int32_t stageId)
{
    // The id may stand on either side of a pair, so both columns are compared. The loop does not
    // stop at a match: if several rows name the stage, the last one decides.
    const HiRateMultiInfo* twin = nullptr;
    for (const HiRateMultiInfo& row : tables().hiRateMultiStages)
        if (row.stage_id == stageId || row.multi_stage_id == stageId)
            twin = &row;
    // A stage without a pair stands on its own record alone.
    if (!twin)
        return isCleared(stageId);
    return isCleared(twin->stage_id) || isCleared(twin->multi_stage_id);
}

// An unlock_stage_id of 0 means no condition. Otherwise the required stage may have been cleared
// in either half of its pair, which is looser than the rule in isMultiUnlocked.
bool isHiRateUnlocked(const StageInfo& stage)
{
    return stage.unlock_stage_id == 0 || isClearedWithTwin(stage.unlock_stage_id);
}

// Takes null and answers false for it, so a caller may pass the result of stageOf directly and
// dereference the stage once this has returned true. Only a clear of the required stage itself
// counts; a pair is not looked up.
bool isMultiUnlocked(const StageInfo* stage)
{
    return stage && (stage->unlock_stage_id == 0 || isCleared(stage->unlock_stage_id));
}

// Sunday comes first because tm_wday counts from Sunday as 0; isOpenOn and getEndOfSuccession
// index the result with that number. The order here must therefore stay as it is.
std::array<bool, 7> weekdays(const HiRateStageInfo& row)
{
    return {row.is_sun != 0, row.is_mon != 0, row.is_tue != 0, row.is_wed != 0,
            row.is_thu != 0, row.is_fir != 0, row.is_sat != 0};
}

bool isOpenOn(const HiRateStageInfo& row, int64_t now)
{
    const int32_t weekday = engine::Clock::toLocal(now).tm_wday;
    // The range check comes before the lookup, since indexing the array outside 0 to 6 would be
    // undefined. Such a weekday counts as closed.
    return weekday >= 0 && weekday < 7 && weekdays(row)[weekday];
}

const StageInfo* stageOf(int32_t stageId)
{
    return ConstData::getInstance()->getStageInfoFromStageID(stageId);
}

/// A high-rate stage that is listed now: it exists, is open today and unlocked.
const StageInfo* openHiRateStage(const HiRateStageInfo& row, int64_t now)
{
    const StageInfo* stage = stageOf(row.stage_id);
    return stage && isOpenOn(row, now) && isHiRateUnlocked(*stage) ? stage : nullptr;
}

// Gives an empty name for an item that the master data lacks, so the price still shows its
// numbers.
std::string itemName(int32_t itemId)
{
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(itemId);
    return item ? item->name : std::string();
}

std::string miniIcon(int32_t itemId)
{
    return ConstData::getInstance()->getMiniIconPath(ITEM_TYPE, itemId);
}

// The icon stays empty, which is how FeeInfo marks a price in stamina. The amount needed comes
// from the stage itself, not from the schedule's row.
EventListbox::FeeInfo staminaFee(const StageInfo& stage)
{
    return {.iconFile = "",
            .label = messageText(MESSAGE_STAMINA),
            .needText = std::to_string(stage.stamina),
            .ownText = EventListbox::cappedCount(AccountData::getInstance()->getStamina())};
}

/// A price in items, or in stamina when the row names stamina for its label.
EventListbox::FeeInfo itemFee(int32_t itemId, int32_t cost, const StageInfo& stage)
{
    const bool isStamina = itemId == HiRateStageInfo::StaminaItemId;
    return {.iconFile = miniIcon(itemId),
            .label = isStamina ? messageText(MESSAGE_STAMINA) : itemName(itemId),
            .needText = std::to_string(isStamina ? stage.stamina : cost),
            .ownText = EventListbox::cappedCount(AccountData::getInstance()->getItemHaveNum(itemId))};
}

// Looks the stages up in the data object of the event's own type. An unknown type or a data object
// that does not exist gives an empty list, which isCompleted takes as not completed.
std::vector<const StageInfo*> eventStages(const EventDetailInfo& event)
{
    switch (event.event_type) {
    case EVENT_TOWER:
        if (TowerEventData* tower = TowerEventData::getInstance())
            return tower->getStageInfoFromEventID(event.event_id);
        return {};
    case EVENT_ADVENT:
        if (AdventEventData* advent = AdventEventData::getInstance())
            return advent->getStageInfoFromEventID(event.event_id);
        return {};
    case EVENT_LIVE:
        if (LiveEventData* live = LiveEventData::getInstance())
            return live->getStageInfoFromEventID(event.event_id);
        return {};
    default: return {};
    }
}

bool isCompleted(const EventDetailInfo& event)
{
    const std::vector<const StageInfo*> stages = eventStages(event);
    // The empty check is needed because 0 cleared of 0 stages would otherwise pass as completed.
    // std::ssize keeps the comparison signed.
    return !stages.empty() && AccountData::getInstance()->calcClearCountFromStageInfoList(stages) == std::ssize(stages);
}

// Compares the cleared rows of one schedule with all its rows, including those closed today or
// still locked: with 5 rows of which 3 are open and cleared, the answer is false. A schedule
// without rows gives true, but buildEntries drops such a schedule because it has no open stage.
template <class Rows>
bool allCleared(const Rows& rows, int32_t scheduleId)
{
    int32_t count = 0, cleared = 0;
    for (const auto& row : rows) {
        if (row.schedule_id != scheduleId)
            continue;
        ++count;
        cleared += isCleared(row.stage_id) ? 1 : 0;
    }
    return cleared == count;
}

// Fills what both schedule tables have in common; it is a template because it relies only on the
// two record types using the same field names. Play style, clear state and price are left at their
// defaults for buildEntries to set.
template <class Schedule>
EventListbox::EventBanners::EventData scheduleEntry(const Schedule& schedule, int32_t kind)
{
    EventListbox::EventBanners::EventData entry;
    entry.kind = kind;
    entry.startTime = timeOf(schedule.start_date);
    // Both ends start out equal. Only high-rate entries get an earlier or later endOfSuccession
    // afterwards, worked out from their weekdays.
    entry.endTime = entry.endOfSuccession = timeOf(schedule.end_date);
    entry.bannerFile = schedule.event_banner_filename;
    entry.subTitle = schedule.subtitle;
    entry.mainTitle = schedule.maintitle;
    entry.targetId = schedule.schedule_id;
    entry.recordId = schedule.id;
    entry.decorateStart = timeOf(schedule.decorate_start_datetime);
    entry.decorateEnd = timeOf(schedule.decorate_end_datetime);
    entry.decorationFile = schedule.decoration_filename;
    return entry;
}

}  // namespace

EventListbox::LatestInfo EventListbox::_latestInfo;

// The event id is left as it was, since it has no meaning while sent is false.
void EventListbox::LatestInfo::cleanup()
{
    tickets.clear();
    sent = false;
}

void EventListbox::LatestInfo::setSent(int32_t eventId)
{
    sent = true;
    sentEventId = eventId;
}

// The answer's ticket count lives in the one shared userData, which knows nothing of the event
// asked for. The id noted by setSent supplies that link, so this must run before the next setSent
// replaces it. Clearing the flag first makes a second call do nothing.
void EventListbox::LatestInfo::capture()
{
    if (!sent)
        return;
    sent = false;
    const LiveEventData* live = LiveEventData::getInstance();
    tickets.emplace_back(sentEventId, live ? live->userData.live_ticket : 0);
}

int32_t EventListbox::LatestInfo::getTicketCount(int32_t eventId) const
{
    // Searches from the newest record back, so that a later count for the same event wins over an
    // earlier one. An event without a record gives 0, which looks the same as holding no tickets.
    for (auto it = tickets.rbegin(); it != tickets.rend(); ++it)
        if (it->first == eventId)
            return it->second;
    return 0;
}

// Limits the text only: 1500 becomes "999" and 42 stays "42". Comparisons of what the player holds
// with a price must use the real count, as getStageItemDataListByEventData does.
std::string EventListbox::cappedCount(int32_t count)
{
    return std::to_string(std::min(count, MOST_SHOWN));
}

// Lists events first, then high-rate schedules, then multi schedules, each in table order. Every
// candidate is filled in, passed through the availability check, and priced only if it stays.
std::vector<EventListbox::EventBanners::EventData> EventListbox::buildEntries(int64_t now)
{
    const AccountData& account = *AccountData::getInstance();
    std::vector<EventBanners::EventData> entries;
    const auto keep = [&](EventBanners::EventData entry) {
        if (isAvailableEventDataForBanner(entry, now))
            entries.push_back(std::move(entry));
    };
    for (const EventDetailInfo& event : tables().events) {
        EventBanners::EventData entry;
        switch (event.event_type) {
        case EVENT_LIVE: entry.kind = EventListKind_Live; break;
        case EVENT_TOWER: entry.kind = EventListKind_Tower; break;
        case EVENT_ADVENT: entry.kind = EventListKind_Advent; break;
        // This continue belongs to the loop over the events, so an event of an unknown type is
        // skipped altogether.
        default: continue;
        }
        entry.startTime = timeOf(event.event_start_datetime);
        // The end is that of the result publication period, so an event stays listed until its
        // results are no longer published.
        entry.endTime = entry.endOfSuccession = timeOf(event.event_result_publication_period);
        entry.bannerFile = event.event_result_banner_filename;
        entry.subTitle = event.event_subname;
        entry.mainTitle = event.event_name;
        entry.targetId = event.event_id;
        entry.recordId = event.id;
        entry.playStyle = event.multiplayable != 0 ? EventListPlayStyle_SoloOrMulti : EventListPlayStyle_Solo;
        if (account.getNewFlagFromEventID(event.event_id))
            entry.clearState = EventListClearState_New;
        // Tested after the new flag on purpose: an entry that is both new and completed shows as
        // cleared. The two schedule loops below keep the same order.
        if (isCompleted(event))
            entry.clearState = EventListClearState_Cleared;
        entry.decorateStart = timeOf(event.decorate_start_datetime);
        entry.decorateEnd = timeOf(event.decorate_end_datetime);
        entry.decorationFile = event.decoration_filename;
        keep(std::move(entry));
    }
    for (const HiRateStageScheduleInfo& schedule : tables().hiRateSchedules) {
        EventBanners::EventData entry = scheduleEntry(schedule, EventListKind_HiRate);
        entry.playStyle = schedule.multiplayable != 0 ? EventListPlayStyle_SoloOrMulti : EventListPlayStyle_Solo;
        if (account.getNewFlagFromHirateID(schedule.schedule_id))
            entry.clearState = EventListClearState_New;
        if (allCleared(tables().hiRateStages, schedule.schedule_id))
            entry.clearState = EventListClearState_Cleared;
        keep(std::move(entry));
    }
    for (const MultiPlayStageSchedule& schedule : tables().multiSchedules) {
        EventBanners::EventData entry = scheduleEntry(schedule, EventListKind_Multi);
        entry.playStyle = EventListPlayStyle_Multi;
        if (account.getNewFlagFromMultiID(schedule.schedule_id))
            entry.clearState = EventListClearState_New;
        if (allCleared(tables().multiStages, schedule.schedule_id))
            entry.clearState = EventListClearState_Cleared;
        keep(std::move(entry));
    }
    // Pricing comes after the filter because it looks for the first open stage of a schedule, and
    // the filter has just established, for the same time, that there is one.
    for (EventBanners::EventData& entry : entries)
        setupFeeInfoAndRewriteEndOfSuccession(entry, now);
    return entries;
}

bool EventListbox::isAvailableEventDataForBanner(const EventBanners::EventData& entry, int64_t now)
{
    // Both bounds are inclusive: an entry is still listed in the second equal to its endTime.
    if (now < entry.startTime || now > entry.endTime)
        return false;
    switch (entry.kind) {
    case EventListKind_HiRate:
        // A schedule is worth a banner only if at least one of its stages can be listed now. This
        // uses the same test as getStageItemDataListByEventData, so a high-rate banner does not
        // open onto an empty list at that time. If the two tests drift apart, that no longer
        // holds.
        return std::ranges::any_of(tables().hiRateStages, [&](const HiRateStageInfo& row) {
            return row.schedule_id == entry.targetId && openHiRateStage(row, now);
        });
    case EventListKind_Multi:
        return std::ranges::any_of(tables().multiStages, [&](const MultiPlayStageInfo& row) {
            return row.schedule_id == entry.targetId && isMultiUnlocked(stageOf(row.stage_id));
        });
    case EventListKind_Advent:
    case EventListKind_Tower:
    case EventListKind_Live: return true;
    default: return false;
    }
}

// A banner has room for one price, so the first listed stage in table order supplies it, even if
// later stages cost something else. Advent and tower entries keep an empty price.
void EventListbox::setupFeeInfoAndRewriteEndOfSuccession(EventBanners::EventData& entry, int64_t now)
{
    switch (entry.kind) {
    case EventListKind_Multi:
        for (const MultiPlayStageInfo& row : tables().multiStages) {
            const StageInfo* stage = stageOf(row.stage_id);
            // The unlock check also rules out a null stage, which makes the dereference for the
            // stamina price below valid.
            if (row.schedule_id != entry.targetId || !isMultiUnlocked(stage))
                continue;
            entry.fee = row.cost != 0
                            ? FeeInfo{.iconFile = miniIcon(row.m_item_id),
                                      .label = itemName(row.m_item_id),
                                      .needText = std::to_string(row.cost),
                                      .ownText = cappedCount(AccountData::getInstance()->getItemHaveNum(row.m_item_id))}
                            : staminaFee(*stage);
            return;
        }
        return;
    case EventListKind_Live:
        // Only the icon and the tickets held are set; the label and the amount needed stay empty.
        // The count is whatever _latestInfo holds when the entries are built, so entries built
        // before the answers arrive show 0.
        entry.fee = {.iconFile = TICKET_ICON, .ownText = cappedCount(_latestInfo.getTicketCount(entry.targetId))};
        return;
    case EventListKind_HiRate:
        for (const HiRateStageInfo& row : tables().hiRateStages) {
            const StageInfo* stage = row.schedule_id == entry.targetId ? openHiRateStage(row, now) : nullptr;
            if (!stage)
                continue;
            // The weekdays of this one row stand for the whole schedule's run of open days.
            const std::array<bool, 7> days = weekdays(row);
            entry.endOfSuccession =
                getEndOfSuccession(now, entry.endTime, days[0], days[1], days[2], days[3], days[4], days[5], days[6]);
            entry.fee = row.cost != 0 ? itemFee(row.m_item_id, row.cost, *stage) : staminaFee(*stage);
            return;
        }
        return;
    default: return;
    }
}

// Finds when the current run of open days ends. With now on a Wednesday (3) and Wednesday and
// Thursday open but Friday closed, offsets 0 and 1 are skipped and offset 2 gives Friday midnight
// less 60 seconds, Thursday 23:59. The caller passes a row that is open today, so the loop does
// not stop at offset 0.
int64_t EventListbox::getEndOfSuccession(int64_t now, int64_t end, bool sun, bool mon, bool tue, bool wed, bool thu,
                                         bool fri, bool sat)
{
    const std::array<bool, 7> open{sun, mon, tue, wed, thu, fri, sat};
    std::tm today = engine::Clock::toLocal(now);
    const int32_t weekday = today.tm_wday;
    for (int32_t offset = 0; offset < 7; ++offset) {
        if (open[(weekday + offset) % 7])
            continue;
        // 23:59 of the last open day: midnight of the first closed day, less a minute.
        today.tm_hour = today.tm_min = today.tm_sec = 0;
        // The day may run past the end of the month, such as 31 + 2 = 33, and fromLocal has to
        // carry it over into the next one.
        today.tm_mday += offset;
        // A negative value marks daylight saving as unknown. The flag copied from now could be
        // wrong for a day on the other side of a clock change and shift the result by an hour.
        today.tm_isdst = -1;
        return engine::Clock::fromLocal(today) - 60;
    }
    // Reached only when all seven weekdays are open: the run then lasts until the schedule itself
    // ends.
    return end;
}

// Replaces the content of stages with the stages listed now, in table order; sorting is left to
// sortStageItems. Kinds other than high-rate and multi leave the list empty.
void EventListbox::getStageItemDataListByEventData(const EventBanners::EventData& entry,
                                                   std::vector<StageItems::StageItemData>& stages, int64_t now)
{
    stages.clear();
    const AccountData& account = *AccountData::getInstance();
    const auto add = [&](const StageInfo& stage, int32_t itemId, int32_t cost, bool isHiRate) {
        // The members not named keep their defaults, so the item starts without a row: hasRow is
        // false and rowIndex is -1.
        StageItems::StageItemData item{.stageId = stage.stage_id, .stageName = stage.name, .level = stage.level};
        // A cost of 0 means that the stage is paid for in stamina, not that it is free.
        if (cost != 0) {
            item.fee = isHiRate ? itemFee(itemId, cost, stage)
                                : FeeInfo{.iconFile = miniIcon(itemId),
                                          .label = itemName(itemId),
                                          .needText = std::to_string(cost),
                                          .ownText = cappedCount(account.getItemHaveNum(itemId))};
            item.needColor =
                account.getItemHaveNum(itemId) < cost ? Pemo::Colors::getColorDeficit() : Pemo::Colors::getColorWhite();
        } else {
            item.fee = staminaFee(stage);
            item.needColor =
                account.getStamina() < stage.stamina ? Pemo::Colors::getColorDeficit() : Pemo::Colors::getColorWhite();
        }
        // A stage without saved parameters counts as new, like one whose parameters still say so.
        // The cleared check follows and overrides the mark, and a clear of the paired stage is
        // enough for it.
        StageSaveParam* saved = AccountData::getInstance()->getStageSaveParamFromStageID(stage.stage_id);
        if (!saved || saved->isNew())
            item.clearState = EventListClearState_New;
        if (isClearedWithTwin(stage.stage_id))
            item.clearState = EventListClearState_Cleared;
        stages.push_back(std::move(item));
    };
    if (entry.kind == EventListKind_HiRate) {
        for (const HiRateStageInfo& row : tables().hiRateStages)
            if (row.schedule_id == entry.targetId)
                if (const StageInfo* stage = openHiRateStage(row, now))
                    add(*stage, row.m_item_id, row.cost, true);
    } else if (entry.kind == EventListKind_Multi) {
        for (const MultiPlayStageInfo& row : tables().multiStages)
            if (row.schedule_id == entry.targetId)
                if (const StageInfo* stage = stageOf(row.stage_id); isMultiUnlocked(stage))
                    add(*stage, row.m_item_id, row.cost, false);
    }
}

// The id decides between equal levels because std::ranges::sort does not keep the order of equal
// elements. Levels 40, 50, 50 with ids 1, 9, 3 come out as ids 3, 9, 1.
void EventListbox::sortStageItems(std::vector<StageItems::StageItemData>& stages)
{
    std::ranges::sort(stages, [](const StageItems::StageItemData& a, const StageItems::StageItemData& b) {
        return a.level != b.level ? a.level > b.level : a.stageId < b.stageId;
    });
}

// Queues the requests without sending them here; the ticket counts fill in as the chain runs.
// Entries built earlier keep their old counts, so the list has to be built after the chain to show
// the new ones.
bool EventListbox::addLiveUserDataRequests(ui::RequestChain& chain)
{
    const int64_t now = HttpContext::getInstance()->getServerTime();
    std::vector<int32_t> liveEvents;
    for (const EventBanners::EventData& entry : buildEntries(now))
        if (entry.kind == EventListKind_Live)
            liveEvents.push_back(entry.targetId);
    // Returns before the cleanup, so without a live event the counts already filed are left alone.
    if (liveEvents.empty())
        return false;

    _latestInfo.cleanup();
    // The last listed is asked first; the k-th listed uses slot k mod 2, so that the first one ends on slot 1.
    chain.alternateSlots(static_cast<int32_t>(liveEvents.size() % 2));
    // For listed events 7, 8 and 9 the requests go out as 9, 8, 7. The count for 9 is filed when
    // the request for 8 starts, and the count for 8 when the one for 7 starts.
    for (auto event = liveEvents.rbegin(); event != liveEvents.rend(); ++event) {
        // The request for the first listed event has no successor to file its count, so its own
        // readAnswer must do it. The flag and the event id are captured by value because these
        // locals are gone when the chain runs.
        const bool last = event + 1 == liveEvents.rend();
        chain
            .then([id = *event](ServerAPICall* call, ui::RequestChain& links, engine::HttpClient::Completion answer) {
                // The order matters: the previous answer is filed under its own event first, then
                // this event is noted, and only then is the request sent. In the first link
                // nothing is due and capture does nothing.
                _latestInfo.capture();
                _latestInfo.setSent(id);
                PostDataKVS_getLiveUserData record;
                record.event_id = id;
                call->request(record, std::move(answer), links.nextSlot());
            })
            .readAnswer([last](engine::HttpResponse* response) {
                // Without a response, userData still holds an earlier count, and dropping the
                // request keeps that from being filed under this event. The chain then ends, so
                // this event and those not yet asked report 0.
                if (!response)
                    _latestInfo.drop();
                else if (last)
                    _latestInfo.capture();
            })
            .stopWithoutAnswer();
    }
    return true;
}
