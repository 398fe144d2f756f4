/*
 * Finds stages, areas, drops and bosses in the master tables and follows the links between them. A
 * cleared stage leads to the stages whose unlock_stage_id names it, and from there to their areas.
 * A dropped object leads first to the drop groups that contain it, then to the stages that use one
 * of those groups. The area list and the stage list built this way are sorted and then passed to
 * removeRepeats.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

namespace {

// std::unique drops just adjacent equals, so the input must be sorted: 3, 5, 3 would keep both 3s,
// while 3, 3, 5 becomes 3, 5. The erase then cuts off the leftover tail.
template <class Element>
void removeRepeats(std::vector<Element>& sorted)
{
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace

const StageInfo* ConstData::getStageInfoFromStageID(int32_t stageId) const
{
    return table::find(_tables->stages, &StageInfo::stage_id, stageId);
}

const AreaInfo* ConstData::getAreaInfoFromAreaID(int32_t areaId) const
{
    return table::find(_tables->areas, &AreaInfo::area_id, areaId);
}

std::vector<const AreaInfo*>
ConstData::getAreaInfoListFromStageInfoList(const std::vector<const StageInfo*>& stages) const
{
    std::vector<const AreaInfo*> areas;
    // Entries must not be null. A stage whose area has no record adds nothing to the list.
    for (const StageInfo* stage : stages) {
        if (const AreaInfo* area = getAreaInfoFromAreaID(stage->area_id))
            areas.push_back(area);
    }
    // Stages of one area yield the same pointer several times. Sorting by area_id brings these
    // together, so comparing pointers is enough to drop the repeats.
    table::sortBy(areas, &AreaInfo::area_id);
    removeRepeats(areas);
    return areas;
}

std::vector<const StageInfo*> ConstData::getStageInfoListFromAreaIDAndDifficulty(int32_t areaId,
                                                                                 int32_t difficulty) const
{
    return table::selectIf(_tables->stages, [&](const StageInfo& stage) {
        // Difficulty 0 takes every stage of the area instead of filtering.
        return stage.area_id == areaId && (difficulty == 0 || stage.difficult == difficulty);
    });
}

std::vector<const StageInfo*> ConstData::getOpenStageInfoListFromClearStageID(int32_t stageId) const
{
    // An id without a stage record gives an empty list, even when some unlock_stage_id holds that
    // same value.
    if (!getStageInfoFromStageID(stageId))
        return {};
    return table::select(_tables->stages, &StageInfo::unlock_stage_id, stageId);
}

std::vector<const AreaInfo*> ConstData::getOpenAreaInfoListFromClearStageID(int32_t stageId) const
{
    return getAreaInfoListFromStageInfoList(getOpenStageInfoListFromClearStageID(stageId));
}

const StageContinueInfo* ConstData::getContinueInfoFromStageID(int32_t stageId) const
{
    return table::findSorted(_tables->stageContinues, &StageContinueInfo::stage_id, stageId);
}

const StageMissionInfo* ConstData::getStageMissionInfoFromMissionID(int32_t id) const
{
    return table::find(_tables->stageMissions, &StageMissionInfo::id, id);
}

std::vector<const StageHeartInfo*> ConstData::getStageHeartInfoVec(int32_t heartId) const
{
    return table::select(_tables->stageHearts, &StageHeartInfo::heart_id, heartId);
}

const std::vector<StageClearReward>* ConstData::getStageClearRewardFromStageID(int32_t stageId) const
{
    return table::findGroup(_tables->stageClearRewards, stageId);
}

std::vector<const StageDropGroupInfo*> ConstData::getStageDropGroupFromStageID(int32_t stageId) const
{
    return table::select(_tables->stageDropGroups, &StageDropGroupInfo::stage_id, stageId);
}

std::vector<int32_t> ConstData::getDropGroupListFromDropObject(int32_t dropType, int32_t objectId) const
{
    const auto isWanted = [&](const StageDropInfo& drop) {
        return drop.drop_type == dropType && drop.param00 == objectId;
    };
    std::vector<int32_t> groups;
    // One matching drop is enough to list the group. The ids come in the order of the index, so a
    // caller that needs them sorted must sort them.
    for (const auto& [group, drops] : _tables->drops) {
        if (table::findIf(drops, isWanted))
            groups.push_back(group);
    }
    return groups;
}

std::vector<int32_t> ConstData::getStageListFromDropObject(int32_t dropType, int32_t objectId) const
{
    std::vector<int32_t> groups = getDropGroupListFromDropObject(dropType, objectId);
    // The binary search in holdsIt needs ascending order, which the lookup above does not promise.
    std::sort(groups.begin(), groups.end());
    const auto holdsIt = [&](int32_t group) { return std::binary_search(groups.begin(), groups.end(), group); };

    std::vector<int32_t> stageIds;
    for (const StageDropGroupInfo& drops : _tables->stageDropGroups) {
        // A row adds its stage once, even when two or three of its groups hold the object.
        if (holdsIt(drops.clear_drop) || holdsIt(drops.noise_drop) || holdsIt(drops.speed_drop))
            stageIds.push_back(drops.stage_id);
    }
    // Luck drops are named on the stage record itself, so they need a second pass. If stage 12 is
    // found in both passes, it stands in the list twice until the repeats are removed below.
    for (const StageInfo& stage : _tables->stages) {
        if (holdsIt(stage.luck_drop))
            stageIds.push_back(stage.stage_id);
    }
    std::sort(stageIds.begin(), stageIds.end());
    removeRepeats(stageIds);
    return stageIds;
}

std::vector<int32_t> ConstData::getStageListFromDropItemID(int32_t itemId) const
{
    return getStageListFromDropObject(ServerObjectType_Item, itemId);
}

std::vector<const BossActionBase*> ConstData::getBossActionBase(int32_t stageId) const
{
    // A stage can have several boss rows, while getBossActionBaseById picks a single one by its
    // own id.
    return table::select(_tables->bosses, &BossActionBase::stage_id, stageId);
}

const BossActionBase* ConstData::getBossActionBaseById(int32_t id) const
{
    return table::find(_tables->bosses, &BossActionBase::boss_action_base_id, id);
}

const BossMessageBase* ConstData::getBossMessageBaseById(int32_t msgId) const
{
    return table::find(_tables->bossMessages, &BossMessageBase::boss_msg_id, msgId);
}
