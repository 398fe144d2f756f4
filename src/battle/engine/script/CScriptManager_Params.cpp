/*
 * Reads and changes the battle's figures for scripts, by way of the stage controller; without one,
 * nothing changes. Enemy values go to the boss unit and its team, player values to the UnitData
 * record behind each unit. The backup functions copy these values into the manager and the restore
 * functions write them to whatever units the controller then holds, so a backup has to come first.
 */
#include "battle/engine/controller/StageController.h"
#include "battle/engine/script/CScriptManager.h"
#include "data/account/records/UnitData.h"

namespace {

StageBossUnitData* bossOf(const StageController* controller)
{
    // Null also when the enemy unit is not a boss, in which case the enemy functions below do
    // nothing.
    return controller ? dynamic_cast<StageBossUnitData*>(controller->getEnemyUnit()) : nullptr;
}

}  // namespace

int32_t CScriptManager::getCurrentSkillGaugePercent(int32_t unitIndex) const
{
    const StageUnitData* unit = _controller ? _controller->getUnitData(TeamIndex::Player, unitIndex) : nullptr;
    if (!unit)
        return 0;
    const double most = unit->getSkillPointMax();
    // The fraction is cut off: 1 point of 3 gives 33. A unit whose maximum is 0 counts as empty.
    return most == 0 ? 0 : truncateToInt(unit->skillPoint * 100 / most);
}

bool CScriptManager::setCurrentSkillGaugePercent(int32_t unitIndex, int32_t percent)
{
    if (!_controller)
        return false;
    _controller->setSkillPointAsPercent(unitIndex, percent);
    return true;
}

void CScriptManager::setEnemyParam(eScriptSetParamId id, int32_t value)
{
    StageBossUnitData* boss = bossOf(_controller);
    if (!boss)
        return;
    switch (id) {
    case eScriptSetParamId::Hp:
        // Health belongs to the team, not to the boss unit, and the new value is both the maximum
        // and the current health.
        if (StageTeamData* team = _controller->getEnemyTeam())
            team->hp = team->maxHp = value;
        break;
    case eScriptSetParamId::Attack: boss->attack = value; break;
    case eScriptSetParamId::Defence: boss->defence = value; break;
    case eScriptSetParamId::Heal: boss->heal = value; break;
    default: break;
    }
}

void CScriptManager::setPlayerParam(int32_t unitIndex, eScriptSetParamId id, int32_t value)
{
    StageTeamData* team = _controller ? _controller->getPlayerTeam() : nullptr;
    if (!team || value < 0 || unitIndex < 0 || unitIndex > static_cast<int32_t>(team->units.size()))
        return;
    const StageUnitData* unit = _controller->getUnitData(TeamIndex::Player, unitIndex);
    UnitData* record = unit ? unit->unitData : nullptr;
    if (!record)
        return;
    switch (id) {
    case eScriptSetParamId::Hp: record->hp = value; break;
    case eScriptSetParamId::Attack: record->attack = value; break;
    case eScriptSetParamId::Defence: record->defence = value; break;
    case eScriptSetParamId::Heal: record->heal = value; break;
    // The value is not used here, but it still has to pass the check for negatives above, and the
    // unit needs a record.
    case eScriptSetParamId::NoLeaderSkill: team->leaderSkill = nullptr; break;
    default: break;
    }
}

void CScriptManager::backupPlayerParamForTurnLoop()
{
    // Stops at the first position without a unit or record, so the entries from there on keep what
    // an earlier backup left.
    for (int32_t position = 0; _controller && position < static_cast<int32_t>(_playerBackup.size()); ++position) {
        const StageUnitData* unit = _controller->getUnitData(TeamIndex::Player, position);
        if (!unit || !unit->unitData)
            return;
        const UnitData& record = *unit->unitData;
        _playerBackup[position] = {record.hp, record.attack, record.defence, record.heal};
    }
}

void CScriptManager::restorePlayerParamForTurnLoop()
{
    for (int32_t position = 0; _controller && position < static_cast<int32_t>(_playerBackup.size()); ++position) {
        const StageUnitData* unit = _controller->getUnitData(TeamIndex::Player, position);
        if (!unit || !unit->unitData)
            return;
        UnitData& record = *unit->unitData;
        // Before any backup these are the zeros of a fresh Params.
        const Params& saved = _playerBackup[position];
        record.hp = saved.hp;
        record.attack = saved.attack;
        record.defence = saved.defence;
        record.heal = saved.heal;
    }
}

void CScriptManager::backupEnemyParamForTurnLoop()
{
    const StageBossUnitData* boss = bossOf(_controller);
    const StageTeamData* team = boss ? _controller->getEnemyTeam() : nullptr;
    if (!team)
        return;
    // The maximum is kept, not the current health, and the boss's values lose their fraction: 12.7
    // comes back as 12.
    _enemyBackup = {team->maxHp, truncateToInt(boss->attack), truncateToInt(boss->defence), truncateToInt(boss->heal)};
}

void CScriptManager::restoreEnemyParamForTurnLoop()
{
    StageBossUnitData* boss = bossOf(_controller);
    StageTeamData* team = boss ? _controller->getEnemyTeam() : nullptr;
    if (!team)
        return;
    // The team's current health is left as it stands.
    team->maxHp = _enemyBackup.hp;
    boss->attack = _enemyBackup.attack;
    boss->defence = _enemyBackup.defence;
    boss->heal = _enemyBackup.heal;
}
