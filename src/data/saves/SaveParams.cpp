/*
 * Fills the flag words of fresh stage and area records, and packs the number of stars played into
 * three neighbouring bits.
 */
#include "data/saves/SaveParams.h"

namespace {

constexpr int32_t starCount = 3;

}  // namespace

void StageSaveParam::initForNewStageSetting(int32_t stageId)
{
    stage_id = stageId;
    lockFlag = Visible;
}

void StageSaveParam::initForDefaultOpenSetting(int32_t stageId)
{
    stage_id = stageId;
    lockFlag = Visible | Opened;
}

int32_t StageSaveParam::getMissionStarPlayedCount() const
{
    int32_t count = 0;
    for (int32_t star = 0; star < starCount; ++star)
        count += any(lockFlag, FirstStarPlayed << star);
    return count;
}

void StageSaveParam::setMissionStarPlayedCount(int32_t count)
{
    // Stars from the count upwards are cleared, so the number can also fall: 2 sets 0x80 and 0x100
    // and clears 0x200.
    for (int32_t star = 0; star < starCount; ++star)
        set(lockFlag, FirstStarPlayed << star, star < count);
}

void AreaSaveParam::initForNewStageSetting(int32_t areaId)
{
    init();
    id = areaId;
}
