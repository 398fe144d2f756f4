/*
 * Works out levels, experience and awakening steps from the master tables and the account's
 * characters. Experience costs are looked up one level at a time, and a cost of 0 means that there
 * is no further level, which is what ends the level-up loops. Awakening is counted along a chain
 * of forms linked by `evolution_ubid`, each with its own run of steps starting at 0. Most
 * functions only compute; `addExp` and `addNewUnit` change the account.
 */
#include "base/logic/GameLogic.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

namespace {

const ConstData& master()
{
    return *ConstData::getInstance();
}

UnitData* ownedUnit(int32_t unitId)
{
    return AccountData::getInstance()->getUnitDataFromUBID(unitId);
}

// The member pointer selects the column, so the four player lookups share one null check and give
// 0 for a level without a record.
int32_t ofPlayerLevel(int32_t level, int32_t PlayerExperienceInfo::*field)
{
    const PlayerExperienceInfo* record = master().getPlayerExp(level);
    return record ? record->*field : 0;
}

int32_t experienceGivenBy(int32_t itemId)
{
    const ItemDataBase* item = master().getItemBase(itemId);
    // `param00` is read as experience only for items of this effect type; other items give 0,
    // which callers must not divide by.
    return item && item->effect_type == ItemDataBase::UnitExperience ? item->param00 : 0;
}

}  // namespace

int32_t GameLogic::playerGetTotalExperience(int32_t level)
{
    return ofPlayerLevel(level, &PlayerExperienceInfo::total_exp);
}

int32_t GameLogic::playerGetNextExperience(int32_t level)
{
    return ofPlayerLevel(level, &PlayerExperienceInfo::next_exp);
}

int32_t GameLogic::playerGetMaxStamina(int32_t level)
{
    return ofPlayerLevel(level, &PlayerExperienceInfo::stamina_max);
}

int32_t GameLogic::playerGetMaxCost(int32_t level)
{
    return ofPlayerLevel(level, &PlayerExperienceInfo::team_total);
}

void GameLogic::playerLevelupTest(int32_t& level, int32_t& exp)
{
    // The test for a positive need ends the loop at a level without a cost, where `exp >= need`
    // would otherwise hold forever. With costs of 100 and 150, level 1 and 300 experience become
    // level 3 and 50.
    for (int32_t need; (need = playerGetNextExperience(level)) > 0 && exp >= need; ++level)
        exp -= need;
}

int32_t GameLogic::getNextExperience(int32_t unitId, int32_t level)
{
    const UnitDataBase* base = master().getUnitBase(unitId);
    // At the cap the answer is 0 even if the table has a record for that level.
    if (!base || level >= base->getMaxLv())
        return 0;
    const UnitExperienceInfo* record = master().getUnitExperienceInfo(base->exp_type, level);
    return record ? record->next_exp : 0;
}

bool GameLogic::isCanLevelup(const UnitData* unit, int32_t gained, int32_t* remainder, int32_t level, int32_t held)
{
    const int32_t need = unit ? getNextExperience(unit->m_unit_id, level < 1 ? unit->unit_level : level) : 0;
    const bool isEnough = need > 0 && gained + held >= need;
    // The remainder is what is left after one level only: with a need of 100, 70 gained and 50
    // held leave 20. When it is not enough the remainder is 0 and not the unspent sum, so a caller
    // that needs the sum has to keep it.
    _give(remainder, isEnough ? gained + held - need : 0);
    return isEnough;
}

bool GameLogic::isCanLevelup(int32_t unitId, int32_t gained, int32_t* remainder, int32_t level, int32_t held)
{
    return isCanLevelup(ownedUnit(unitId), gained, remainder, level, held);
}

int32_t GameLogic::getLevelupNumberOfTime(const UnitData* unit, int32_t gained, int32_t* remainder)
{
    if (!unit)
        return 0;
    int32_t count = 0;
    // The experience already held goes into `left`, which is why the loop passes 0 as held. A
    // character at level 5 with 30, gaining 200 against costs of 100 and 120, goes from 230 to 130
    // to 10 and rises two levels.
    int32_t left = unit->unit_exp + gained;
    // `left` is updated only after a successful step, so the 0 that a failed test writes to `rest`
    // never reaches the caller.
    for (int32_t rest; isCanLevelup(unit, left, &rest, unit->unit_level + count, 0); ++count)
        left = rest;
    _give(remainder, left);
    return count;
}

int32_t GameLogic::getLevelupNumberOfTime(int32_t unitId, int32_t gained, int32_t* remainder)
{
    return getLevelupNumberOfTime(ownedUnit(unitId), gained, remainder);
}

bool GameLogic::addExp(int32_t unitId, int32_t gained)
{
    UnitData* unit = ownedUnit(unitId);
    if (!unit)
        return false;
    // `unit_exp` is both input and output here. That works because the callee reads it before
    // writing the remainder, and the level is raised only after the count is complete.
    unit->unit_level += getLevelupNumberOfTime(unit, gained, &unit->unit_exp);
    calcUnitData(unit, false, false);
    return true;
}

int32_t GameLogic::getMaxLevel(const UnitDataBase* base)
{
    return base ? base->getMaxLv() : 0;
}

int32_t GameLogic::getMaxLevel(int32_t unitId)
{
    return getMaxLevel(master().getUnitBase(unitId));
}

void GameLogic::getUnitMaxLevelLeftNum(const UnitData* unit, int32_t* levels, int32_t* exp)
{
    if (!unit || !unit->getUnitBase())
        return;
    const int32_t cap = getMaxLevel(unit->m_unit_id);
    int32_t need = 0;
    // Adds up the costs from the current level to the one below the cap. At level 8 of 10 with
    // costs of 100 and 120 and 30 held, 2 levels and 190 experience are missing.
    for (int32_t level = unit->unit_level; level < cap; ++level)
        need += getNextExperience(unit->m_unit_id, level);
    _give(levels, cap - unit->unit_level);
    _give(exp, std::max(0, need - unit->unit_exp));
}

int32_t GameLogic::getUnitNextLevelHaveExp(const UnitData* unit)
{
    if (!unit)
        return 0;
    int32_t left = unit->unit_exp;
    for (int32_t level = 1; level < unit->unit_level; ++level) {
        const int32_t need = getNextExperience(unit->m_unit_id, level);
        if (need == 0 || need > left)
            break;
        left -= need;
    }
    return left;
}

int32_t GameLogic::getNextlevelNeedItemNum(const UnitData* unit, int32_t itemId)
{
    const int32_t each = experienceGivenBy(itemId);
    if (!unit || each <= 0)
        return 0;
    const int32_t missing = getNextExperience(unit->m_unit_id, unit->unit_level) - unit->unit_exp;
    // Rounds up: 250 missing at 100 each gives 2 plus 1 for the rest, while 200 gives exactly 2.
    return missing / each + (missing % each > 0);
}

bool GameLogic::isHaveUnitLevelupExpItem()
{
    return std::ranges::any_of(AccountData::getInstance()->getItemCounts(), [](const auto& entry) {
        const ItemDataBase* item = master().getItemBase(entry.first);
        return item && item->effect_type == ItemDataBase::UnitExperience;
    });
}

int32_t GameLogic::calcTotalUnitLevel()
{
    int32_t total = 0;
    for (const UnitData& unit : AccountData::getInstance()->getUnits())
        total += unit.unit_level;
    return total;
}

bool GameLogic::addNewUnit(int32_t unitId)
{
    UnitData unit{.m_unit_id = unitId, .unit_level = 1, .skill_level = 1, .leader_skill_level = 1};
    // Rejects a character that is already owned, and computes the new one on a local copy, so a
    // failure leaves the account unchanged.
    if (ownedUnit(unitId) || !calcUnitData(&unit, false, false))
        return false;
    AccountData::getInstance()->getUnits().push_back(unit);
    return true;
}

int32_t GameLogic::getUnitCurrentMaxAwakeCount(int32_t unitId)
{
    const UnitDataBase* base = master().getUnitBase(unitId);
    int32_t count = 0;
    // Steps are probed from 0 upwards, so the count ends at the first gap in the numbering.
    while (base && master().getUnitAwakenInfo(base, count))
        ++count;
    return count;
}

int32_t GameLogic::getUnitGenealogyMaxAwakeCount(int32_t unitId)
{
    const UnitDataBase* base = master().getUnitBase(unitId);
    if (!base)
        return 0;
    int32_t steps = 0;
    for (const UnitDataBase* form :
         table::select(master().tables().units, &UnitDataBase::base_m_unit_id, base->base_m_unit_id))
        steps += getUnitCurrentMaxAwakeCount(form->unit_id);
    // Step 0 of the first form is the starting state and takes no awakening. Forms with 4 and 3
    // steps therefore allow 6.
    return steps - 1;
}

int32_t GameLogic::getUnitGenealogyCurrentAwakeCount(int32_t unitId, int32_t phase)
{
    if (!master().getUnitBase(unitId))
        return 0;
    const std::vector<UnitDataBase>& units = master().tables().units;
    int32_t count = phase;
    // Walks back to the first form and adds the full step count of each one passed. Phase 2 of a
    // second form whose predecessor has 4 steps gives 6. The evolution links must not form a
    // circle, or the loop would not end.
    while (const UnitDataBase* earlier = table::find(units, &UnitDataBase::evolution_ubid, unitId)) {
        unitId = earlier->unit_id;
        count += getUnitCurrentMaxAwakeCount(unitId);
    }
    return count;
}

int32_t GameLogic::getUnitGenealogyCurrentAwakeCount(const UnitData* unit)
{
    return unit ? getUnitGenealogyCurrentAwakeCount(unit->m_unit_id, unit->phase) : 0;
}

int32_t GameLogic::getUnitGenealogyCurrentAwakeCount(int32_t ownedUnitId)
{
    return getUnitGenealogyCurrentAwakeCount(ownedUnit(ownedUnitId));
}

const UnitAwakenInfo* GameLogic::getUnitNextAwakeInfo(int32_t unitId)
{
    const UnitDataBase* base = master().getUnitBase(unitId);
    const UnitData* unit = ownedUnit(unitId);
    if (!base || !unit)
        return nullptr;
    // The next step of the same form comes first, and only when there is none does step 0 of the
    // evolved form follow. Null therefore means that the chain is finished, or that the character
    // is unknown or not owned.
    if (const UnitAwakenInfo* next = master().getUnitAwakenInfo(base, unit->phase + 1))
        return next;
    const UnitDataBase* evolved = master().getUnitBase(base->evolution_ubid);
    return evolved ? master().getUnitAwakenInfo(evolved, 0) : nullptr;
}

bool GameLogic::canEvolve(const UnitData* unit)
{
    const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr;
    // The level has to equal `evolutionLevel` exactly; a higher one is refused as well.
    return base && base->evolution_ubid > 0 && unit->unit_level == unit->evolutionLevel;
}
