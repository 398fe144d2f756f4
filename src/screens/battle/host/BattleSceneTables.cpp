/*
 * Reads the tables behind one stage's battle and answers lookups in them. The templates turn a
 * table into a list, a map or groups by key. `loadData` fills the members, and the getters hand
 * out pointers and spans into these, so loading again invalidates what a caller still holds.
 * `readStageMusicNames` touches no member and can run before `loadData`.
 */
#include "screens/battle/host/BattleSceneTables.h"

#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"

#include <algorithm>

namespace {

template <class Record>
std::vector<Record> readList(const char* table)
{
    std::vector<Record> records;
    LoadJsonToVector(table, "dat", records);
    return records;
}

/// The last record of a key wins.
template <class Record>
std::map<int32_t, Record> readMap(const char* table, int32_t Record::*key)
{
    std::map<int32_t, Record> records;
    for (const Record& record : readList<Record>(table))
        records[record.*key] = record;
    return records;
}

template <class Record>
std::map<int32_t, std::vector<Record>> readGroups(const char* table, int32_t Record::*key)
{
    std::map<int32_t, std::vector<Record>> groups;
    // The first record of a key creates its group, and later ones join it in list order: keys 7,
    // 3, 7 give one record under 3 and two under 7.
    for (const Record& record : readList<Record>(table))
        groups[record.*key].push_back(record);
    return groups;
}

// The result points into the map, so the map must outlive it.
template <class Value>
const Value* entryAt(const std::map<int32_t, Value>& map, int32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// Key 0 stands in for a missing one, and an empty value for a missing key 0.
template <class Value>
Value entryOrDefault(const std::map<int32_t, Value>& map, int32_t key)
{
    // Only a missing key falls back to 0; a key that is present is taken even if its value is
    // empty. The value is returned as a copy because `_selectStageEntries` passes temporary maps.
    const Value* found = entryAt(map, map.contains(key) ? key : 0);
    return found ? *found : Value{};
}

template <class Record>
std::span<const Record> groupAt(const std::map<int32_t, std::vector<Record>>& groups, int32_t key)
{
    const std::vector<Record>* group = entryAt(groups, key);
    return group ? *group : std::span<const Record>{};
}

}  // namespace

void RensenDirectionInfo::loadData()
{
    _directions = readList<IngameRensenDirection>("ingame_rensen_direction");
    _details = readMap("ingame_rensen_direction_detail", &IngameRensenDirectionDetail::rensen_direction_id);
}

const IngameRensenDirectionDetail* RensenDirectionInfo::getDetail(int32_t gameMode, int32_t stageId) const
{
    // An exact stage wins wherever it stands in the list. With rows for stage 0 (direction 3) and
    // stage 20 (direction 5), stage 20 gets 5 and stage 21 gets 3. Without either row, detail 0 is
    // looked up.
    int32_t forAnyStage = 0;
    for (const IngameRensenDirection& direction : _directions) {
        if (direction.game_mode != gameMode)
            continue;
        if (direction.stage_id == stageId)
            return entryAt(_details, direction.rensen_direction_id);
        if (direction.stage_id == 0)
            forAnyStage = direction.rensen_direction_id;
    }
    return entryAt(_details, forAnyStage);
}

void BattleSceneTables::loadData(int32_t stageId)
{
    _damagePositions = readGroups("ingame_damage_pos", &DamagePosition::type);
    _damageBgs = readMap("ingame_damage_bg", &IngameDamageBg::digit);
    _stageBgms = readGroups("stage_bgm", &StageBgmInfo::bgm_group_id);
    _rensen.loadData();
    _chargeIcons = readList<SkillChargeIconInfo>("skill_charge_icon");
    // Rows with the same id keep their order, so `getChargeIconInfo`, which takes the first match,
    // finds the earliest of them.
    std::ranges::stable_sort(_chargeIcons, {}, &SkillChargeIconInfo::charge_id);
    _selectStageEntries(stageId);
}

std::vector<std::string> BattleSceneTables::readStageMusicNames(int32_t stageId)
{
    std::vector<std::string> names;
    const ConstData* master = ConstData::getInstance();
    const StageInfo* stage = master ? master->getStageInfoFromStageID(stageId) : nullptr;
    if (!stage)
        return names;
    for (const StageBgmInfo& music : readList<StageBgmInfo>("stage_bgm")) {
        if (music.bgm_group_id == stage->bgm_group_id)
            names.push_back(music.acb_name);
    }
    return names;
}

// The stage's relation row gives the keys of the other two tables, so it is read first. Each
// lookup falls back to key 0 by itself. If the background has no row 0 either, its group stays -1
// and `getBgInfoPtr` returns null.
void BattleSceneTables::_selectStageEntries(int32_t stageId)
{
    const auto relation = entryOrDefault(readMap("ingame_stage_relate", &IngameStageRelate::stage_id), stageId);
    _finishIdioms =
        entryOrDefault(readGroups("ingame_finish_idiom", &FinishIdiomInfo::idiom_group), relation.idiom_group);
    _background = entryOrDefault(readMap("ingame_bg", &IngameBG::bg_group), relation.bg_group);
}

std::span<const DamagePosition> BattleSceneTables::getDamagePositions(int32_t type) const
{
    return groupAt(_damagePositions, type);
}

std::span<const StageBgmInfo> BattleSceneTables::getStageBgms(int32_t groupId) const
{
    return groupAt(_stageBgms, groupId);
}

const IngameDamageBg* BattleSceneTables::getDamageBg(int32_t digits) const
{
    return entryAt(_damageBgs, digits);
}

const SkillChargeIconInfo* BattleSceneTables::getChargeIconInfo(int32_t chargeId) const
{
    const auto found = std::ranges::find(_chargeIcons, chargeId, &SkillChargeIconInfo::charge_id);
    return found == _chargeIcons.end() ? nullptr : &*found;
}

int32_t BattleSceneTables::getBuffIconNo(const SkillDataBase* skill, double value) const
{
    if (!skill)
        return 0;
    const SkillChargeIconInfo* charge = skill->charge_id != 0 ? getChargeIconInfo(skill->charge_id) : nullptr;
    if (!charge)
        return skill->skill_icon;
    // Zero counts as a raise: with icons 12 (up) and 13 (down), a value of 0 gives 12 and -5 gives
    // 13.
    return value >= 0 ? charge->up : charge->down;
}

std::string getCSBName_SkillBase(const std::string& name)
{
    return name.empty() ? name : name + ".csb";
}
