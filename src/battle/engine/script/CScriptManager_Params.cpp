#include "battle/engine/script/CScriptManager.h"

// TODO(StageController): read and change its teams in each of these. Without a controller they do nothing.

int32_t CScriptManager::getCurrentSkillGaugePercent(int32_t) const
{
    return 0;
}

bool CScriptManager::setCurrentSkillGaugePercent(int32_t, int32_t)
{
    return false;
}

void CScriptManager::setEnemyParam(eScriptSetParamId, int32_t) {}
void CScriptManager::setPlayerParam(int32_t, eScriptSetParamId, int32_t) {}
void CScriptManager::backupPlayerParamForTurnLoop() {}
void CScriptManager::restorePlayerParamForTurnLoop() {}
void CScriptManager::backupEnemyParamForTurnLoop() {}
void CScriptManager::restoreEnemyParamForTurnLoop() {}
