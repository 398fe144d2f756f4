/*
 * Turns the account's missions into the three lists that the mission screen shows, joining each
 * unreceived mission with its name and series from the master tables. A source keeps only a kind
 * and an index, and getMissionData() follows them back to the account's own record, so flags set
 * there show at once in isReceivable(). The lists themselves change only when
 * prepareToAccessToMissionData() runs again, which has to follow every marking of a reward as
 * received. The same code adds up the rewards of a list, picks the scene that a mission's
 * challenge leads to, and keeps the pool of reusable nodes.
 */
#include "base/logic/ContentsOpen.h"
#include "chrome/MenuScenes.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "screens/mission/MissionLayer.h"
#include "ui/pemo/rewards/Rewards.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Source = MissionLayer::MissionDataSources::MissionDataSource;

// This pair of overloads lets lookUp() compare group ids whether a table holds them as numbers or
// as text.
int32_t number(int32_t value)
{
    return value;
}

int32_t number(const std::string& text)
{
    // Text that does not begin with a number gives 0, so two such ids would compare as equal.
    return std::atoi(text.c_str());
}

/// Walks the whole of both tables, so that the last match wins.
template <class Detail, class Group, class DetailId, class GroupId>
void lookUp(int32_t missionId, std::string& name, int32_t& seriesId, const std::vector<Detail>& details,
            int32_t Detail::*id, std::string Detail::*detailName, DetailId Detail::*detailGroup,
            const std::vector<Group>& groups, GroupId Group::*groupId)
{
    // A mission that no detail names leaves name and seriesId as the caller passed them. When a
    // detail matches but its group is not in the second table, the name is set and seriesId still
    // stays as it was.
    for (const Detail& detail : details) {
        if (detail.*id != missionId)
            continue;
        name = detail.*detailName;
        for (const Group& group : groups) {
            if (number(group.*groupId) == number(detail.*detailGroup))
                seriesId = number(group.*groupId);
        }
    }
}

const MasterTables& tables()
{
    return ConstData::getInstance()->tables();
}

// A kind outside the four falls to Daily, so a caller that may hold a bad kind has to check it
// first, as getMissionData() does.
eMissionKind accountKind(int32_t kind)
{
    switch (kind) {
    case MissionLayer::KIND_MASTER: return eMissionKind::Master;
    case MissionLayer::KIND_EVENT_DAILY: return eMissionKind::EventDaily;
    case MissionLayer::KIND_EVENT_MASTER: return eMissionKind::EventMaster;
    default: return eMissionKind::Daily;
    }
}

// Adds to the list without clearing it, which lets the event list take two kinds in turn. The
// function passed as look has to belong to the same kind, since the mission id is searched for
// only in that function's tables.
void append(MissionLayer::MissionDataSources::List& list, int32_t kind, void (*look)(int32_t, std::string&, int32_t&))
{
    const std::vector<MissionData>& missions = AccountData::getInstance()->getMissionList(accountKind(kind)).missions;
    for (size_t index = 0; index < missions.size(); ++index) {
        const MissionData& mission = missions[index];
        if (mission.isRewardReceived())
            continue;
        // The index is the place in the account's full list, not in the filtered one. If the first
        // of two missions is already received, the second becomes the first source here but keeps
        // index 1, and getMissionData() depends on that.
        Source source{.missionId = mission.mission_id,
                      .part = mission.part,
                      .whole = mission.whole,
                      .kind = kind,
                      .index = static_cast<int32_t>(index)};
        look(mission.mission_id, source.name, source.seriesId);
        list.push_back(std::move(source));
    }
}

// A source whose mission can no longer be found sorts as order 0.
int32_t displayOrder(const Source& source)
{
    const MissionData* mission = source.getMissionData();
    return mission ? mission->display_order : 0;
}

void sortList(MissionLayer::MissionDataSources::List& list)
{
    // Missions with a reward to collect come first, whatever their order: a receivable one with
    // display order 9 stands before an unfinished one with 2. The sort is not stable, so missions
    // equal in both respects may stand in either order.
    std::ranges::sort(list, [](const Source& first, const Source& second) {
        if (first.isReceivable() != second.isReceivable())
            return first.isReceivable();
        return displayOrder(first) < displayOrder(second);
    });
}

}  // namespace

void getMissionInfoFromDailyMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId)
{
    lookUp(missionId, name, seriesId, tables().dailyMissionDetails, &DailyMissionDetailInfo::mission_id,
           &DailyMissionDetailInfo::mission_name, &DailyMissionDetailInfo::mission_group_id, tables().dailyMissions,
           &DailyMissionInfo::m_daily_mission_group_id);
}

void getMissionInfoFromMasterMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId)
{
    lookUp(missionId, name, seriesId, tables().masterMissionDetails, &MasterMissionDetailInfo::mst_mission_id,
           &MasterMissionDetailInfo::mst_mission_name, &MasterMissionDetailInfo::mst_mission_series_id,
           tables().masterMissions, &MasterMissionInfo::mission_series_id);
}

void getMissionInfoFromEventDailyMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId)
{
    lookUp(missionId, name, seriesId, tables().eventDailyMissionDetails,
           &EventDailyMissionDetailInfo::event_daily_mission_id, &EventDailyMissionDetailInfo::event_daily_mission_name,
           &EventDailyMissionDetailInfo::event_daily_mission_group_id, tables().eventDailyMissions,
           &EventDailyMissionInfo::event_daily_mission_group_id);
}

void getMissionInfoFromEventMasterMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId)
{
    lookUp(missionId, name, seriesId, tables().eventMasterMissionDetails,
           &EventMasterMissionDetailInfo::event_mst_mission_id, &EventMasterMissionDetailInfo::event_mst_mission_name,
           &EventMasterMissionDetailInfo::event_mst_mission_series_id, tables().eventMasterMissions,
           &EventMasterMissionInfo::event_mst_mission_series_id);
}

// Gives SCENE_NONE for an unknown destination, for content that is not opened yet and for a
// missing screen, so the caller needs a fallback of its own. Destination 2, for example, gives
// SCENE_EVENT only while content 0 is open.
eSceneID getMissionChallengeScene(int32_t destination)
{
    const auto opened = [](int32_t content) {
        return ContentsOpen::isOpenedContents(static_cast<ContentsOpen::eOPEN_TYPE>(content));
    };
    eSceneID scene = SCENE_NONE;
    switch (destination) {
    case 1: scene = SCENE_WORLD_MAP; break;
    case 2: scene = opened(0) ? SCENE_EVENT : SCENE_NONE; break;
    case 3: scene = opened(1) ? SCENE_EVENT : SCENE_NONE; break;
    case 4: scene = opened(2) ? SCENE_END_CONTENTS_BATTLE : SCENE_NONE; break;
    case 5: scene = SCENE_GACHA; break;
    case 6: scene = SCENE_CHARA_STRENGTHEN; break;
    case 7: scene = SCENE_ACCESSORY; break;
    default: break;
    }
    // A screen that the game does not have yet leads nowhere, until it comes.
    return scene != SCENE_NONE && MenuScenes::isMissing(scene) ? SCENE_NONE : scene;
}

// The pointer leads into the account's own vector, so writing through it changes the account's
// record. It must not be kept across anything that refills or resizes that vector.
MissionData* MissionLayer::MissionDataSources::MissionDataSource::getMissionData() const
{
    // Without this check accountKind() would turn an unknown kind into Daily, and the index would
    // pick an unrelated mission.
    if (kind < KIND_DAILY || kind > KIND_EVENT_MASTER)
        return nullptr;
    std::vector<MissionData>& missions = AccountData::getInstance()->getMissionList(accountKind(kind)).missions;
    if (index < 0 || static_cast<size_t>(index) >= missions.size())
        return nullptr;
    return &missions[static_cast<size_t>(index)];
}

bool MissionLayer::MissionDataSources::MissionDataSource::isReceivable() const
{
    const MissionData* mission = getMissionData();
    return mission && mission->isClear() && !mission->isRewardReceived();
}

// Builds all three lists anew from the account data. Pointers to sources and row numbers taken
// before this call no longer hold, but the list objects stay where they are, so a pointer to a
// whole list remains good.
void MissionLayer::MissionDataSources::prepareToAccessToMissionData()
{
    daily.clear();
    append(daily, KIND_DAILY, getMissionInfoFromDailyMissionInfo);
    master.clear();
    append(master, KIND_MASTER, getMissionInfoFromMasterMissionInfo);
    event.clear();
    // Both event kinds share one list and are sorted together below; the kind kept in each source
    // still tells which request and which account list it belongs to.
    append(event, KIND_EVENT_DAILY, getMissionInfoFromEventDailyMissionInfo);
    append(event, KIND_EVENT_MASTER, getMissionInfoFromEventMasterMissionInfo);
    for (List* list : {&daily, &master, &event})
        sortList(*list);
}

int32_t MissionLayer::MissionDataSources::getReceivableCount(const List& list)
{
    return static_cast<int32_t>(std::ranges::count_if(list, &MissionDataSource::isReceivable));
}

// Adds up what the receivable missions of a list bring, merging rewards that stack: 100 and 50 of
// the same stackable reward become one entry of 150. It has to run before the missions are marked
// as received, because from then on they are skipped.
std::vector<MissionRewardData> MissionLayer::MissionDataSources::gatherRewards(const List& list)
{
    std::vector<MissionRewardData> gathered;
    for (const MissionDataSource& source : list) {
        if (!source.isReceivable())
            continue;
        // isReceivable() is true only when the mission was found, so the pointer needs no check of
        // its own here.
        for (const MissionRewardData& reward : source.getMissionData()->rewards) {
            bool stacked = false;
            for (MissionRewardData& held : gathered) {
                if (Pemo::isStackableReward(held, reward)) {
                    held.num += reward.num;
                    stacked = true;
                }
            }
            if (!stacked)
                gathered.push_back(reward);
        }
    }
    // Sorting waits until the merging is done because the weight depends on the amount, which is
    // final only now. Lower weights come first.
    std::ranges::sort(gathered, {}, [](const MissionRewardData& reward) {
        return Pemo::getRewardWeightForSort(reward.objectType, reward.objectId, reward.num);
    });
    return gathered;
}

// Gives a node back for reuse. A node that was never added is not found and is ignored.
void MissionLayer::PooledItems::push(engine::Node* node)
{
    const auto found = std::ranges::find(_seen, node);
    if (found != _seen.end())
        _free.push_back(static_cast<int32_t>(found - _seen.begin()));
}

// Hands out the node that was given back last, or null when none is free.
engine::Node* MissionLayer::PooledItems::pop()
{
    if (_free.empty())
        return nullptr;
    const int32_t index = _free.back();
    _free.pop_back();
    return _seen[static_cast<size_t>(index)];
}

// Makes a new node known to the pool while it stays in use: the push puts its index on the free
// list and the pop takes it off again. Only a later push() offers it for reuse.
void MissionLayer::PooledItems::add(engine::Node* node)
{
    _seen.push_back(node);
    push(node);
    pop();
}
