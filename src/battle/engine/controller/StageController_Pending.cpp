// Weak stand-ins for the formulas, skills, turn records and snapshot store, whose own sources define the real ones and
// so replace these at link time. Delete this file once those sources are in the tree.

#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/SavedUnit.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "engine/services/Random.h"

#include <algorithm>

#define ORVN_PENDING __attribute__((weak))

ORVN_PENDING float StageController::__damageWorkToValue(const SDamageWork& work)
{
    return static_cast<float>(std::max(0.0, work.rate * work.base / 100) + work.fix);
}

ORVN_PENDING double StageController::getFeverPointPercent() const
{
    return _feverPointMax > 0 ? std::min(1.0, _feverPoint / _feverPointMax) : 0;
}

ORVN_PENDING bool StageController::setFeverPoint(double points)
{
    const double before = _feverPoint;
    _feverPoint = std::max(0.0, points);
    return _feverPoint != before;
}

ORVN_PENDING int32_t StageController::getLotteryValue()
{
    return engine::Random::shared().integer(0, 100);
}

ORVN_PENDING SDamageWork StageController::getAbilityTotalValueFromUnitDefault(const StageUnitData*,
                                                                              eAbilityCategory) const
{
    return {};
}

ORVN_PENDING void StageController::deserializeBuffDataToTeam(StageTeamData*) {}

ORVN_PENDING int32_t StageController::calcScoreFromOneAction(const ActionQueueData*) const
{
    return 0;
}

ORVN_PENDING int32_t StageController::calcScoreFromBoss(int32_t, int32_t) const
{
    return 0;
}

ORVN_PENDING IBoardHost::RadiusBonus StageController::getBurstRadiusBonus() const
{
    return {};
}

ORVN_PENDING void StageController::_saveTurnInfo_setTurn(json::Archive&) const {}
ORVN_PENDING void StageController::_saveTurnInfo_setTurnBase(json::Archive&) const {}
ORVN_PENDING void StageController::_saveTurnInfo_setTurnContribute(json::Archive&) const {}
ORVN_PENDING void StageController::_saveTurnInfo_setAttack(json::Archive&, const AttackRecordData*) const {}

ORVN_PENDING SuspendDataManager* SuspendDataManager::getInstance()
{
    return nullptr;
}

ORVN_PENDING bool SuspendDataManager::saveStorageData()
{
    return false;
}

ORVN_PENDING bool SuspendDataManager::createData(const StageController*)
{
    return false;
}

ORVN_PENDING bool SuspendDataManager::updateData(const StageController*)
{
    return false;
}

ORVN_PENDING bool SuspendDataManager::resumeData(StageController*)
{
    return false;
}

ORVN_PENDING void suspend::_UnitData::toUnitData(UnitData&) const {}
ORVN_PENDING void suspend::_AccessoryData::toAccessoryData(AccessoryData&) const {}

ORVN_PENDING void StageController::setSkillPointAsPercent(int32_t, double) const {}

ORVN_PENDING float StageController::calcPlayerAttackPointFromOneAction(SDamageResult* result, StageUnitData*,
                                                                       const ActionQueueData*) const
{
    if (result)
        *result = {};
    return 0;
}

ORVN_PENDING double StageController::addComboBonus(SDamageResult*, int32_t, int32_t) const
{
    return 1;
}

ORVN_PENDING float StageController::calcEnemyHpDamage(SDamageResult*, SDamagePreCalcWork*, AttackRecordData*)
{
    return 0;
}

ORVN_PENDING float StageController::calcFeverGaugeGainFromOneAction(const StageUnitData*, const ActionQueueData*) const
{
    return 0;
}

ORVN_PENDING double StageController::addSkillPointFromOneAction(StageUnitData*, const ActionQueueData*) const
{
    return 0;
}

ORVN_PENDING int32_t StageController::calcPlayerHpRecoverFromOneAction(const ActionQueueData*) const
{
    return 0;
}

ORVN_PENDING int32_t StageController::calcPlayerHpDamageFromActiveSkill(const StageUnitData*, const SkillDataBase*,
                                                                        int32_t)
{
    return 0;
}
