// Weak stand-ins for the formulas, skills, turn records and snapshot store, whose own sources define the real ones and
// so replace these at link time. Delete this file once those sources are in the tree.

#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/SavedUnit.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>

#define ORVN_PENDING __attribute__((weak))

ORVN_PENDING float StageController::__damageWorkToValue(const SDamageWork& work)
{
    // Only the rate part is floored at 0; fix is added afterwards and can still take the result
    // below it. A base of 40 at rate 150 with fix 5 gives 65.
    return static_cast<float>(std::max(0.0, work.rate * work.base / 100) + work.fix);
}

ORVN_PENDING double StageController::getFeverPointPercent() const
{
    // A fraction from 0 to 1, not a percentage: 30 of 120 points give 0.25. Without a maximum it
    // is 0, which also avoids the division.
    return _feverPointMax > 0 ? std::min(1.0, _feverPoint / _feverPointMax) : 0;
}

ORVN_PENDING bool StageController::setFeverPoint(double points)
{
    const double before = _feverPoint;
    _feverPoint = std::max(0.0, points);
    // Compares after the floor at 0, so taking points from an empty gauge reports no change. The
    // upper limit is applied in getFeverPointPercent, not here.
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
    // Callers have to expect null; deserializeBuffDataToTeam then restores nothing.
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

ORVN_PENDING double StageController::calcComboDamageBonus(int32_t combo, int32_t /*feverCombo*/) const
{
    double bonus = 1;
    const double noises = getTurnNoiseCount();
    if (combo > 1 && noises > 0 && _setting.combo_coefficient > 0)
        bonus = 1 + combo / noises * (_setting.combo_coefficient - 1);
    return std::ceil(std::min(bonus, _setting.combo_bonus_limit) * 100) / 100;
}

ORVN_PENDING int32_t StageController::calcPraiseLevel(int32_t combo, std::string* path) const
{
    const double noises = getTurnNoiseCount();
    if (noises <= 0)
        return 0;
    const int32_t percent = truncateToInt(combo * 100 / noises);
    int32_t level = 0;
    // Stops at the first row that asks for more, so the rows must be sorted by rising cnt. A combo
    // of 15 with 20 noises is 75 percent; with rows at 50, 70 and 90 the level is that of the row
    // at 70.
    for (const IngameComboPraise& praise : _inner.comboPraise) {
        if (percent < praise.cnt)
            break;
        level = praise.lv;
        // A row without a path leaves the one from a lower row in place, and if no row reached has
        // one, the caller's string stays untouched.
        if (path && !praise.path.empty())
            *path = praise.path;
    }
    return level;
}
