/*
 * Answers questions about descent events by scanning the tables that loadData fills. The lookups
 * hand out pointers to rows held in those tables, so filling a table again invalidates what was
 * returned before. Several questions come in two forms, one taking an event id and one that passes
 * on currentEventId. No method here sets that public field, so the caller has to set it before
 * using the second form. ConstData turns stage and unit ids into full records and must exist when
 * those lookups run.
 */
#include "data/events/AdventEventData.h"

#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/TableSearch.h"
#include "data/master/records/UnitRecords.h"

AdventEventData* AdventEventData::getInstance()
{
    return RunningInstance<AdventEventData>::get();
}

bool AdventEventData::loadData(const std::string& directory)
{
    // The results of the loads are dropped: lookups on a table that stayed empty find nothing.
    LoadJsonToVector("m_even_advent_stage_info", directory, _stages);
    LoadJsonToVector("m_even_advent_unit_param_bonus", directory, _unitBonuses);
    LoadJsonToVector("m_even_advent_subjugate_point_reward", directory, _rewards);
    LoadJsonToVector("m_event_advent_detail", directory, _details);
    LoadJsonToVector("m_advent_multi_info", directory, _multiStages);
    return true;
}

// Replaces the earlier bonus list and points. The answer carries no event id, and currentEventId
// stays as it was.
void AdventEventData::setUserData(const ResponseAdventEventJoinUserState& state)
{
    bonusUpParams = state.bonus_up_param;
    currentEventPoint = state.get_subjugate_point;
}

// Returns the first bonus row, in table order, that isFormOf accepts, rather than comparing ids
// directly. A null unit matches no row, so the result is null.
const AdventUnitParamBonusInfo* AdventEventData::getBonusUnitFromUnitBase(const UnitDataBase* unit,
                                                                          int32_t eventId) const
{
    for (const AdventUnitParamBonusInfo* bonus : getBonusUnitFromEventID(eventId)) {
        if (unit && unit->isFormOf(bonus->unit_id))
            return bonus;
    }
    return nullptr;
}

const AdventUnitParamBonusInfo* AdventEventData::getBonusUnitFromUBID(int32_t unitId, int32_t eventId) const
{
    return getBonusUnitFromUnitBase(ConstData::getInstance()->getUnitBase(unitId), eventId);
}

// With currentEventId at 12, the ids 0 and -1 both select the rows of event 12. The two lookups
// above rely on this, as they pass their event id on unchanged.
std::vector<const AdventUnitParamBonusInfo*> AdventEventData::getBonusUnitFromEventID(int32_t eventId) const
{
    return table::select(_unitBonuses, &AdventUnitParamBonusInfo::event_id, eventId < 1 ? currentEventId : eventId);
}

std::vector<const AdventUnitParamBonusInfo*> AdventEventData::getBonusUnitFromCurrentEventID() const
{
    return getBonusUnitFromEventID(currentEventId);
}

// Unlike the bonus lookup, this takes the id literally: 0 selects rows whose event id is 0, not
// those of the current event.
std::vector<const AdventAchieveRewardInfo*> AdventEventData::getRewardInfoListFromEventID(int32_t eventId) const
{
    return table::sortedBy(table::select(_rewards, &AdventAchieveRewardInfo::event_id, eventId),
                           &AdventAchieveRewardInfo::need_point);
}

std::vector<const AdventAchieveRewardInfo*> AdventEventData::getRewardInfoListFromCurrentEventID() const
{
    return getRewardInfoListFromEventID(currentEventId);
}

// Both keys have to match, so a reward id that belongs to another event gives null.
const AdventAchieveRewardInfo* AdventEventData::getRewardInfoFromRewardID(int32_t rewardId) const
{
    return table::findIf(_rewards, [&](const AdventAchieveRewardInfo& reward) {
        return reward.event_id == currentEventId && reward.id == rewardId;
    });
}

const AdventStageInfo* AdventEventData::getAdventStageInfoFromStageID(int32_t stageId) const
{
    return table::find(_stages, &AdventStageInfo::stage_id, stageId);
}

std::vector<const AdventStageInfo*> AdventEventData::getAdventStageInfoFromEventID(int32_t eventId) const
{
    return table::select(_stages, &AdventStageInfo::event_id, eventId);
}

// Joins two tables: the event's own rows supply the stage ids, and ConstData supplies the stage
// records for them.
std::vector<const StageInfo*> AdventEventData::getStageInfoFromEventID(int32_t eventId) const
{
    return ConstData::getInstance()->getStageInfoListOf(getAdventStageInfoFromEventID(eventId));
}

std::vector<const StageInfo*> AdventEventData::getStageInfoFromCurrentEventID() const
{
    return getStageInfoFromEventID(currentEventId);
}

const EventDetailInfo* AdventEventData::getEventDetailInfoFromCurrentEventID() const
{
    return ConstData::getInstance()->getEventDetailFromEventID(currentEventId);
}

const AdventEventDetail* AdventEventData::getAdventEventDetailFromEventID(int32_t eventId) const
{
    return table::find(_details, &AdventEventDetail::event_id, eventId);
}

const AdventEventDetail* AdventEventData::getAdventEventDetailFromCurrentEventID() const
{
    return getAdventEventDetailFromEventID(currentEventId);
}

std::string AdventEventData::getHomeBalloonTextFromEventID(int32_t eventId) const
{
    const AdventEventDetail* detail = getAdventEventDetailFromEventID(eventId);
    return detail ? detail->home_balloon_text : std::string();
}

// With event id 0 the first row for the stage wins, whichever event it belongs to. A negative id
// is no wildcard here, in contrast to the bonus lookups.
const AdventEventMultiInfo* AdventEventData::getAdventMultiInfoFromStageID(int32_t stageId, int32_t eventId) const
{
    return table::findIf(_multiStages, [&](const AdventEventMultiInfo& pair) {
        return pair.event_stage_id == stageId && (eventId == 0 || pair.event_id == eventId);
    });
}

const AdventEventMultiInfo* AdventEventData::getAdventMultiInfoFromMultiStageID(int32_t multiStageId,
                                                                                int32_t eventId) const
{
    return table::findIf(_multiStages, [&](const AdventEventMultiInfo& pair) {
        return pair.multi_stage_id == multiStageId && (eventId == 0 || pair.event_id == eventId);
    });
}

int32_t AdventEventData::getCurrentEventMultiStageId(int32_t stageId) const
{
    const AdventEventMultiInfo* pair = _findCurrentMultiInfo(stageId);
    return pair ? pair->multi_stage_id : 0;
}

bool AdventEventData::existsMultiCurrentEvent(int32_t stageId) const
{
    return _findCurrentMultiInfo(stageId) != nullptr;
}

// Compares the event id strictly instead of calling getAdventMultiInfoFromStageID: while
// currentEventId is still 0, that method would accept a row of any event.
const AdventEventMultiInfo* AdventEventData::_findCurrentMultiInfo(int32_t stageId) const
{
    return table::findIf(_multiStages, [&](const AdventEventMultiInfo& pair) {
        return pair.event_stage_id == stageId && pair.event_id == currentEventId;
    });
}
