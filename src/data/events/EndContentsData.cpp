/*
 * Loads the ranked battle's tables, looks rows up in them and works out how many battle points the
 * player has at a given time. Points are not counted up by a timer.
 * UpdateBattlePointRecoverBeginTime turns the last reported points into the moment when they will
 * be full, and the other battle point methods derive their results from that moment. It therefore
 * has to be called after each change to the battle point data, and after loadData, which sets the
 * limit and the recovery speed.
 */
#include "data/events/EndContentsData.h"

#include "base/app/ServerClock.h"
#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/TableSearch.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"

EndContentsData* EndContentsData::getInstance()
{
    return RunningInstance<EndContentsData>::get();
}

bool EndContentsData::loadData(const std::string& directory)
{
    // The chain stops at the first failure, so tables before it may already be filled while the
    // values derived below keep their old state.
    const bool isComplete = loadRequiredTable("m_battle_class", directory, _classes) &&
                            loadRequiredTable("m_battle_reward", directory, _rewards) &&
                            loadRequiredTable("m_battle_ranking_achieve", directory, _rankingAchieves) &&
                            loadRequiredTable("m_battle_class_achieve", directory, _classAchieves) &&
                            loadRequiredTable("m_battle_fan_achieve", directory, _fanAchieves) &&
                            loadRequiredTable("m_battle_schedule", directory, _seasons) &&
                            loadRequiredTable("m_battle_stage", directory, _stages) &&
                            loadRequiredTable("m_battle_effective_unit", directory, _effectiveUnits);
    if (!isComplete)
        return false;

    _highestClassId = 0;
    for (const EndContentsClassData& rank : _classes)
        _highestClassId = std::max(_highestClassId, rank.class_id);
    // Without this row, the limit and the recovery time keep their previous values, which are 0 at
    // first; getBattlePointAt then returns 0.
    if (const MGameBasicInfo* constants = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId)) {
        // The table gives minutes. Widening before the multiplication keeps the product from
        // overflowing 32 bits.
        _secondsPerPoint = int64_t{constants->battle_point_recover} * 60;
        _pointLimit = constants->battle_point_limit_num;
    }
    return true;
}

const EndContentsClassData* EndContentsData::getClassFromClsssID(int32_t classId) const
{
    return table::find(_classes, &EndContentsClassData::class_id, classId);
}

// Tests only the lower bounds, so row order decides between classes that both fit. If the first
// row needs 5000 fans and rank 100, a player with 6000 fans gets it at rank 80, but at rank 101
// falls through to a later row.
const EndContentsClassData* EndContentsData::getClassFromFunAndRank(int32_t fan, int32_t rank) const
{
    return table::findIf(_classes, [&](const EndContentsClassData& row) {
        return fan >= row.required_fan_lower && (row.required_rank_lower < 1 || row.required_rank_lower >= rank);
    });
}

std::vector<const EndContentsRewardData*> EndContentsData::getRewardFromGroupID(int32_t group) const
{
    return table::select(_rewards, &EndContentsRewardData::reward_group, group);
}

std::vector<const EndContentsRankingAchieveData*>
EndContentsData::getRankingAchieveListFromAchieveGroupID(int32_t group) const
{
    return table::select(_rankingAchieves, &EndContentsRankingAchieveData::battle_ranking_reward_group, group);
}

std::vector<const EndContentsClassAchieveData*>
EndContentsData::getClassAchieveListFromAchieveGroupID(int32_t group) const
{
    return table::select(_classAchieves, &EndContentsClassAchieveData::battle_class_achieve_group, group);
}

std::vector<const EndContentsFanAchieveData*> EndContentsData::getFanAchieveList() const
{
    return table::selectIf(_fanAchieves, [](const EndContentsFanAchieveData&) { return true; });
}

const EndContentsFanAchieveData* EndContentsData::getFanAchieveFromRewardID(int32_t id) const
{
    return table::find(_fanAchieves, &EndContentsFanAchieveData::id, id);
}

const EndContentsScheduleData* EndContentsData::getEndContentsSchedule(int32_t id) const
{
    return table::find(_seasons, &EndContentsScheduleData::id, id);
}

const EndContentsScheduleData* EndContentsData::getCurrentEndContentsSchedule(int64_t time) const
{
    return table::findIf(_seasons, [&](const EndContentsScheduleData& season) {
        return season.startTime <= time && time <= season.endTime;
    });
}

// Picks the latest season that is already over, whatever the table's order. A season ending at
// 1000 is still the current one at 1000 and counts as previous from 1001.
const EndContentsScheduleData* EndContentsData::getPreviousEndContentsSchedule(int64_t time) const
{
    const EndContentsScheduleData* latest = nullptr;
    for (const EndContentsScheduleData& season : _seasons) {
        if (season.endTime < time && (!latest || season.endTime > latest->endTime))
            latest = &season;
    }
    return latest;
}

// A season that starts exactly at the given time is returned here and by
// getCurrentEndContentsSchedule as well.
const EndContentsScheduleData* EndContentsData::getNextEndContentsSchedule(int64_t time) const
{
    const EndContentsScheduleData* earliest = nullptr;
    for (const EndContentsScheduleData& season : _seasons) {
        if (season.startTime >= time && (!earliest || season.startTime < earliest->startTime))
            earliest = &season;
    }
    return earliest;
}

const EndContentsStageData* EndContentsData::getEndContentsStage(int32_t stageGroup, int32_t groupId) const
{
    return table::findIf(_stages, [&](const EndContentsStageData& row) {
        return row.stage_group == stageGroup && row.group_id == groupId;
    });
}

std::vector<const StageInfo*> EndContentsData::getStageInfoListAll() const
{
    return ConstData::getInstance()->getStageInfoListOf(
        table::selectIf(_stages, [](const EndContentsStageData&) { return true; }));
}

const StageInfo* EndContentsData::getStageInfoFromStageID(int32_t stageId) const
{
    if (!table::find(_stages, &EndContentsStageData::stage_id, stageId))
        return nullptr;
    return ConstData::getInstance()->getStageInfoFromStageID(stageId);
}

std::vector<const EndContentsEffectiveUnitData*> EndContentsData::getEndContentsEffectiveUnitList(int32_t group) const
{
    return table::select(_effectiveUnits, &EndContentsEffectiveUnitData::effective_group, group);
}

// Searches the rows of all groups, not just the current season's effective_group, and returns the
// first match. A null unit gives null.
const EndContentsEffectiveUnitData* EndContentsData::getBonusUnitFromUnitBase(const UnitDataBase* unit) const
{
    return table::findIf(_effectiveUnits, [&](const EndContentsEffectiveUnitData& bonus) {
        return unit && unit->isFormOf(bonus.unit_id);
    });
}

const EndContentsEffectiveUnitData* EndContentsData::getBonusUnitFromUBID(int32_t unitId) const
{
    return getBonusUnitFromUnitBase(ConstData::getInstance()->getUnitBase(unitId));
}

// The index is a position in the list, not the opponent's no. The pointer holds only until the
// list is refilled or resized.
ResponseEndContentsUserData* EndContentsData::getEnemyUserDataPtr(int32_t index)
{
    return index >= 0 && index < std::ssize(_opponents) ? &_opponents[index] : nullptr;
}

int64_t EndContentsData::UpdateBattlePointRecoverBeginTime()
{
    const int64_t missing = int64_t{_pointLimit} - _battlePoints.battle_point;
    // With a limit of 5, 2 points left and 30 minutes a point, the points are full 3 * 1800 = 5400
    // seconds after recover_time.
    _pointsFullTime = ConstData::serverTimeToUnixTime(_battlePoints.recover_time) + _secondsPerPoint * missing;
    return _pointsFullTime;
}

int32_t EndContentsData::CalculateCurrentBattlePointRecoverTime() const
{
    return getBattlePointRecoverTimeAt(ServerClock::current()->now());
}

int32_t EndContentsData::CalculateCurrentBattlePoint() const
{
    return getBattlePointAt(ServerClock::current()->now());
}

// Gives 0 once the full time has passed. Until that time is first worked out it is 0, so the
// points count as full.
int32_t EndContentsData::getBattlePointRecoverTimeAt(int64_t time) const
{
    return static_cast<int32_t>(std::clamp<int64_t>(_pointsFullTime - time, 0, INT32_MAX));
}

int32_t EndContentsData::getBattlePointAt(int64_t time) const
{
    // Guards the division below while no recovery speed is loaded.
    if (_secondsPerPoint <= 0)
        return 0;
    // Rounds up, because a point that is still recovering counts as missing. With a limit of 5 and
    // 1800 seconds a point, 3601 seconds left means 3 missing and 2 held; at 3600 it is 2 missing
    // and 3 held.
    const int64_t missing = (getBattlePointRecoverTimeAt(time) + _secondsPerPoint - 1) / _secondsPerPoint;
    return static_cast<int32_t>(std::max<int64_t>(_pointLimit - missing, 0));
}
