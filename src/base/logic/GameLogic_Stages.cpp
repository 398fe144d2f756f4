/*
 * Finds out which game mode a stage belongs to, what it costs to enter, and how its single and
 * multiplayer ids map to each other. The answers come from the master data and the event
 * singletons, asked in a fixed order in which the first match wins. The id conversions fall back
 * to the id they were given, while the cost and mode lookups report failure through their result.
 */
#include "base/logic/GameLogic.h"

#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"

namespace {

// Yields no cost if a record the mode depends on is missing, which is different from a cost of 0.
std::optional<AssetObjectData> findCost(eGameMode mode, int32_t stageId)
{
    const ConstData& master = *ConstData::getInstance();
    const StageInfo* stage = master.getStageInfoFromStageID(stageId);
    const AssetObjectData stamina{ServerObjectType_Stamina, 0, stage ? stage->stamina : 0};

    if (mode == eGameMode::HiRate) {
        const HiRateStageInfo* hiRate = master.getHiRateStageInfo(stageId);
        if (!hiRate)
            return std::nullopt;
        // A hi-rate stage paid in stamina takes the amount from the common stage record, not from
        // its own cost field.
        const bool costsStamina = hiRate->m_item_id == HiRateStageInfo::StaminaItemId;
        return costsStamina ? stamina : AssetObjectData{ServerObjectType_Item, hiRate->m_item_id, hiRate->cost};
    }
    if (mode == eGameMode::Live) {
        const LiveTicketInfo* ticket = LiveEventData::getInstance()->getTicketInfoFromStageID(stageId);
        const LiveEventInfo* event = LiveEventData::getInstance()->getEventInfoFromStageID(stageId);
        if (!ticket || !event)
            return std::nullopt;
        // The ticket says which item is used, the event how many.
        return AssetObjectData{ServerObjectType_JoinProof, ticket->item_id, event->tickets_num};
    }
    return stage ? std::optional(stamina) : std::nullopt;
}

/// The mode of a known stage, with its event or schedule.
std::pair<eGameMode, int32_t> findMode(int32_t stageId)
{
    const ConstData& master = *ConstData::getInstance();
    if (const HiRateStageInfo* hiRate = master.getHiRateStageInfoFromStageID(stageId))
        return {eGameMode::HiRate, hiRate->schedule_id};
    // A multiplayer id is traced back to its single stage to find the schedule, which is 0 if that
    // stage has no hi-rate record.
    if (const HiRateMultiInfo* multi = master.getHiRateMultiInfoFromMultiStageID(stageId, 0)) {
        const HiRateStageInfo* hiRate = master.getHiRateStageInfoFromStageID(multi->stage_id);
        return {eGameMode::HiRate, hiRate ? hiRate->schedule_id : 0};
    }
    if (const LiveEventInfo* live = LiveEventData::getInstance()->getEventInfoFromStageID(stageId))
        return {eGameMode::Live, live->event_id};
    if (const AdventStageInfo* advent = AdventEventData::getInstance()->getAdventStageInfoFromStageID(stageId))
        return {eGameMode::Advent, advent->event_id};
    if (const AdventEventMultiInfo* multi =
            AdventEventData::getInstance()->getAdventMultiInfoFromMultiStageID(stageId, 0))
        return {eGameMode::Advent, multi->event_id};
    // Neither of these two modes has an event or schedule, so the id is 0.
    return {EndContentsData::getInstance()->getStageInfoFromStageID(stageId) ? eGameMode::EndContents
                                                                             : eGameMode::Normal,
            0};
}

}  // namespace

// Writes cost only on success; on false the caller's value is unchanged.
bool GameLogic::getStageCost(eGameMode mode, int32_t stageId, AssetObjectData* cost)
{
    const std::optional<AssetObjectData> found = findCost(mode, stageId);
    if (found)
        _give(cost, *found);
    return found.has_value();
}

// Sets both outputs even for an unknown stage, to Normal and 0, so only the result tells that
// apart from a normal stage.
bool GameLogic::getGameModeFromStageID(int32_t stageId, eGameMode* mode, int32_t* id)
{
    const bool isKnown = ConstData::getInstance()->getStageInfoFromStageID(stageId) != nullptr;
    const auto [foundMode, foundId] = isKnown ? findMode(stageId) : std::pair(eGameMode::Normal, 0);
    _give(mode, foundMode);
    _give(id, foundId);
    return isKnown;
}

// A stage without a multiplayer counterpart comes back unchanged, so the result alone does not
// show whether one exists.
int32_t GameLogic::stageID2MultiStageID(int32_t stageId, int32_t filter)
{
    if (const HiRateMultiInfo* hiRate = ConstData::getInstance()->getHiRateMultiInfoFromStageID(stageId, filter))
        return hiRate->multi_stage_id;
    const AdventEventMultiInfo* advent = AdventEventData::getInstance()->getAdventMultiInfoFromStageID(stageId, filter);
    return advent ? advent->multi_stage_id : stageId;
}

int32_t GameLogic::multiStageID2StageID(int32_t multiStageId, int32_t filter)
{
    if (const HiRateMultiInfo* hiRate =
            ConstData::getInstance()->getHiRateMultiInfoFromMultiStageID(multiStageId, filter))
        return hiRate->stage_id;
    const AdventEventMultiInfo* advent =
        AdventEventData::getInstance()->getAdventMultiInfoFromMultiStageID(multiStageId, filter);
    return advent ? advent->event_stage_id : multiStageId;
}
