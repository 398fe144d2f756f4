/*
 * Decides which stages are cleared, selectable or new, and keeps the local map state of stages and
 * areas. Clears come from _stageRecords, while _stageParams and _areaParams hold the flags for
 * what has been opened or shown. updateMapSaveDataFromResponse extends the local state from the
 * clears, so the records must be in place before it runs. Changes stay in memory until
 * saveMapSaveData. The lookups return pointers into these vectors, which stop being valid when the
 * vector grows.
 */
#include "data/account/AccountData.h"

#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"
#include "data/saves/SavedJson.h"

namespace {

constexpr const char* mapKey = "mapdata";

StageSaveParam openedStage(int32_t stageId)
{
    StageSaveParam param;
    param.initForDefaultOpenSetting(stageId);
    return param;
}

// The member pointer names the id field, which lets one body serve stages and areas. An id below 1
// is refused with false. A known entry is replaced whole, flags included, unlike the merge
// methods, which only add lock bits.
template <class Param>
bool overwriteOrAppend(std::vector<Param>& params, int32_t Param::*id, const Param& param)
{
    if (param.*id < 1)
        return false;
    if (Param* known = table::findToChange(params, id, param.*id))
        *known = param;
    else
        params.push_back(param);
    return true;
}

}  // namespace

const ResponseStageInfoList* AccountData::getResponseStageInfoFromStageID(int32_t stageId) const
{
    return table::find(_stageRecords, &ResponseStageInfoList::m_stage_id, stageId);
}

std::vector<const ResponseStageInfoList*> AccountData::getResponseStageInfoFromStageInfoList(const Stages& stages) const
{
    std::vector<int32_t> ids;
    for (const StageInfo* stage : stages)
        ids.push_back(stage->stage_id);
    return getResponseStageInfoFromStageIDList(ids);
}

std::vector<const ResponseStageInfoList*>
AccountData::getResponseStageInfoFromStageIDList(const std::vector<int32_t>& ids) const
{
    // Ids without a record are left out, so positions need not match the input: for ids 3, 5 and 8
    // with no record for 5, the result has two entries.
    std::vector<const ResponseStageInfoList*> records;
    for (const int32_t id : ids) {
        if (const ResponseStageInfoList* record = getResponseStageInfoFromStageID(id))
            records.push_back(record);
    }
    return records;
}

bool AccountData::isStageCleared(int32_t stageId) const
{
    const ResponseStageInfoList* record = getResponseStageInfoFromStageID(stageId);
    // Having a record is not enough, since its clear_count may still be 0.
    return record && record->clear_count > 0;
}

bool AccountData::checkSelectableStageFromStageID(int32_t stageId) const
{
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stageId);
    // An unlock_stage_id of 0 means that no other stage has to be cleared first. A stage that
    // ConstData does not know can't be selected.
    return stage && (stage->unlock_stage_id == 0 || isStageCleared(stage->unlock_stage_id));
}

int32_t AccountData::calcClearCountFromStageInfoList(const Stages& stages) const
{
    const auto isCleared = [&](const StageInfo* stage) { return isStageCleared(stage->stage_id); };
    return static_cast<int32_t>(std::ranges::count_if(stages, isCleared));
}

int32_t AccountData::calcNewCountFromStageInfoList(const Stages& stages)
{
    return static_cast<int32_t>(std::ranges::count_if(stages, [&](const StageInfo* stage) {
        const StageSaveParam* param = getStageSaveParamFromStageID(stage->stage_id);
        // A stage with a local entry answers by its own flag. One without counts as new as soon as
        // the stage that unlocks it is cleared, so the count is right even before
        // updateMapSaveDataFromResponse has made the entry.
        return param ? param->isNew() : isStageCleared(stage->unlock_stage_id);
    }));
}

StageSaveParam* AccountData::getStageSaveParamFromStageID(int32_t stageId)
{
    // Negative ids give null without a search.
    return stageId < 0 ? nullptr : table::findToChange(_stageParams, &StageSaveParam::stage_id, stageId);
}

AreaSaveParam* AccountData::getAreaSaveParamFromAreaID(int32_t areaId)
{
    return areaId < 0 ? nullptr : table::findToChange(_areaParams, &AreaSaveParam::id, areaId);
}

std::vector<StageSaveParam*> AccountData::getStageSaveParamFromStageInfoList(const Stages& stages)
{
    std::vector<StageSaveParam*> params;
    for (const StageInfo* stage : stages) {
        if (StageSaveParam* param = getStageSaveParamFromStageID(stage->stage_id))
            params.push_back(param);
    }
    return params;
}

int32_t AccountData::getUnlockedMaxAreaID(int32_t difficulty) const
{
    // Stays 0 when no area can be shown at this difficulty. With areas 1, 2 and 4, of which 4 is
    // hidden, the result is 2.
    int32_t highest = 0;
    for (const AreaSaveParam& area : _areaParams) {
        if (area.canShow(difficulty))
            highest = std::max(highest, area.id);
    }
    return highest;
}

void AccountData::callFuncToStageSaveParam(const std::function<void(StageSaveParam&)>& function,
                                           const std::vector<int32_t>& stageIds)
{
    for (const int32_t id : stageIds) {
        // Unknown stages are skipped, not created. The test of the function matters because
        // calling an empty std::function throws.
        if (StageSaveParam* param = getStageSaveParamFromStageID(id); param && function)
            function(*param);
    }
}

void AccountData::setFlagOpenedToStageSaveParam(const std::vector<int32_t>& stageIds)
{
    callFuncToStageSaveParam([](StageSaveParam& param) { param.setFlagOpened(true); }, stageIds);
}

void AccountData::setFlagClearEffectEndToStageSaveParam(const std::vector<int32_t>& stageIds)
{
    callFuncToStageSaveParam([](StageSaveParam& param) { param.setFlagClearEffectEnd(true); }, stageIds);
}

void AccountData::setFlagLastPlayedToStageSaveParam(int32_t stageId, bool on)
{
    if (StageSaveParam* param = getStageSaveParamFromStageID(stageId))
        param->setFlagLastPlayed(on);
}

void AccountData::setFlagClearEffectEndToAreaSaveParam(int32_t areaId, int32_t difficulty)
{
    if (AreaSaveParam* param = getAreaSaveParamFromAreaID(areaId))
        param->setFlagClearEffectEnd(true, difficulty);
}

void AccountData::setFlagLiveStartCharagekiPlayedToStageSaveParam(int32_t stageId, bool played)
{
    StageSaveParam* param = getStageSaveParamFromStageID(stageId);
    // Only setting the flag creates a missing entry; clearing it on an unknown stage adds nothing.
    // The pointer is taken from the element after the vector has grown, so it is valid below.
    if (!param && played)
        param = &_stageParams.emplace_back(openedStage(stageId));
    if (param)
        param->setFlagLiveStartCharagekiPlayed(played);
}

void AccountData::addStageIdStageOpenEffectExecutedList(int32_t stageId)
{
    // Keeps ids that the master tables lack out of the saved map.
    if (!ConstData::getInstance()->getStageInfoFromStageID(stageId))
        return;
    if (StageSaveParam* param = getStageSaveParamFromStageID(stageId))
        param->setFlagOpened(true);
    else
        _stageParams.push_back(openedStage(stageId));
}

bool AccountData::addStageSaveParam(const StageSaveParam& param)
{
    return overwriteOrAppend(_stageParams, &StageSaveParam::stage_id, param);
}

bool AccountData::addAreaSaveParam(const AreaSaveParam& param)
{
    return overwriteOrAppend(_areaParams, &AreaSaveParam::id, param);
}

void AccountData::mergeStageRecord(const std::vector<StageSaveParam>& params)
{
    for (const StageSaveParam& param : params) {
        if (StageSaveParam* known = getStageSaveParamFromStageID(param.stage_id))
            known->lockFlag |= param.lockFlag;
        else
            _stageParams.push_back(param);
    }
}

void AccountData::mergeAreaRecord(const std::vector<AreaSaveParam>& params)
{
    for (const AreaSaveParam& param : params) {
        // An area has a row of lock flags, which are combined pairwise and written back in place.
        // The transform ends with the shorter of the two rows.
        if (AreaSaveParam* known = getAreaSaveParamFromAreaID(param.id))
            std::ranges::transform(known->lockFlag, param.lockFlag, known->lockFlag.begin(), std::bit_or());
        else
            _areaParams.push_back(param);
    }
}

void AccountData::updateMapSaveDataFromCurrentStatus()
{
    // _showAreaOf may append to _areaParams but never to _stageParams, so this loop's iterators
    // stay valid.
    for (const StageSaveParam& param : _stageParams) {
        if (const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(param.stage_id))
            _showAreaOf(*stage);
    }
}

void AccountData::updateMapSaveDataFromResponse()
{
    for (const StageInfo& stage : ConstData::getInstance()->tables().stages) {
        // Unlike in checkSelectableStageFromStageID, an unlock id of 0 gets no exemption here, so
        // such stages enter the map by other ways, such as _openDefaultStages.
        if (!isStageCleared(stage.unlock_stage_id))
            continue;
        // Only missing entries are set up as new, so a stage already known keeps its flags when
        // this runs again after a later answer.
        if (!getStageSaveParamFromStageID(stage.stage_id))
            _stageParams.emplace_back().initForNewStageSetting(stage.stage_id);
        _showAreaOf(stage);
    }
}

void AccountData::saveMapSaveData()
{
    saveJson(mapKey, [&](json::Archive& ar) { ar.fields("stage, area", {_stageParams, _areaParams}); });
}

bool AccountData::loadMapSaveData()
{
    return loadSavedJson(mapKey, [&](json::Archive& ar) { ar.fields("stage, area", {_stageParams, _areaParams}); });
}

void AccountData::_openDefaultStages()
{
    std::vector<StageDefaultOpenInfo> rows;
    LoadJsonToVector("stage_default_open", "dat", rows);
    for (const StageDefaultOpenInfo& row : rows)
        mergeStageRecord({openedStage(row.stage_id)});
    // Comes after the loop because it finds the areas to show by walking the stage entries just
    // merged.
    updateMapSaveDataFromCurrentStatus();
}

void AccountData::_showAreaOf(const StageInfo& stage)
{
    AreaSaveParam* area = getAreaSaveParamFromAreaID(stage.area_id);
    if (!area) {
        // The first stage shown in an area creates the area's entry. Visibility is then set for
        // that stage's difficulty, whether the entry is new or not.
        area = &_areaParams.emplace_back();
        area->initForNewStageSetting(stage.area_id);
    }
    area->setFlagVisible(true, stage.difficult);
}
