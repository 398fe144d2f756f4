/*
 * Turns the state of the stage controller into the result number, with a clear overriding the
 * recorded progress.
 */
#include "parts/result/ResultSettingData.h"

#include "battle/engine/controller/StageController.h"

int32_t ResultSettingData::getResult() const
{
    if (!mController)
        return 0;
    if (mController->isResultClear())
        return static_cast<int32_t>(eStageResult::Cleared);
    return static_cast<int32_t>(mController->progress.result);
}
