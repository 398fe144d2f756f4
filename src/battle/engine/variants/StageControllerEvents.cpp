/*
 * Adds event bonuses to the ordinary stage rules: one controller raises the stats of bonus
 * characters on top of the base class's adjustment, the other multiplies the base class's scores
 * by a rate summed over the player's team. Both look the bonuses up in the event's data and fall
 * back to the plain rules when it is absent.
 */
#include "battle/engine/variants/StageControllerEvents.h"

#include "base/logic/GameLogic.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "data/events/AdventEventData.h"
#include "data/events/LiveEventData.h"

#include <cmath>

void StageControllerAdvent::_adjustTeamUnitStatusBonus(StageUserDataSet* set)
{
    StageController::_adjustTeamUnitStatusBonus(set);
    const AdventEventData* advent = AdventEventData::getInstance();
    if (!set || !advent)
        return;
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
        StageUnitData* unit = set->getUnitData(position);
        if (!unit || !unit->unitData)
            continue;
        const AdventUnitParamBonusInfo* bonus = advent->getBonusUnitFromUBID(unit->getUBID(), 0);
        if (!bonus)
            continue;
        // The bonus is worked out on a copy and only the difference is added, so unitData stays
        // unraised and earlier bonuses are kept. An HP of 1000 raised to 1200 adds 200.
        UnitData raised = *unit->unitData;
        GameLogic::calcUnitDataAddAdventUnitBonus(&raised, bonus);
        unit->bonus.hp += raised.hp - unit->unitData->hp;
        unit->bonus.attack += raised.attack - unit->unitData->attack;
        unit->bonus.heal += raised.heal - unit->unitData->heal;
        unit->bonus.luck += raised.luck - unit->unitData->luck;
    }
}

float StageControllerLive::calcScoreBonusRate() const
{
    const StageUserDataSet* set = getUserDataSet(TeamIndex::Player);
    const LiveEventData* live = LiveEventData::getInstance();
    if (!set)
        return 1;
    // Percentages add up and do not multiply: bonuses of 20 and 30 give a rate of 1.5, and a score
    // of 101 then becomes 151 after truncation.
    int32_t percent = 0;
    for (const auto& unit : set->getUnitCopies()) {
        const LiveUnitScoreBonusInfo* bonus = live && unit ? live->getBonusUnitFromUBID(unit->m_unit_id) : nullptr;
        percent += bonus ? bonus->score_val : 0;
    }
    return 1 + static_cast<float>(percent) / 100;
}

int32_t StageControllerLive::_withBonus(int32_t score) const
{
    return truncateToInt(static_cast<float>(score) * calcScoreBonusRate());
}

int32_t StageControllerLive::calcScoreFromOneAction(const ActionQueueData* action) const
{
    return _withBonus(StageController::calcScoreFromOneAction(action));
}

int32_t StageControllerLive::calcScoreFromBoss(int32_t part, int32_t turns) const
{
    return _withBonus(StageController::calcScoreFromBoss(part, turns));
}

int32_t StageControllerLive::getCurrentEncoreChallangeTurn() const
{
    return getTurnDataManager().getEventTurn();
}
