/*
 * Builds the enemy side of a battle from another player's stored record. setupParameter copies
 * that record into _opponent before the base class runs; from then on _opponent decides the action
 * list, and setupEnemyTeam turns the character for the current stage part into a single boss. A
 * resumed battle takes the record from the held snapshot instead, and afterwards puts the saved HP
 * over the freshly built team.
 */
#include "battle/engine/variants/StageControllerBattle.h"

#include "base/logic/GameLogic.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/events/EndContentsData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"

namespace {

/// Who is fought when the opponent has no characters at all.
constexpr int32_t RANDOM_UNIT_LOW = 1, RANDOM_UNIT_HIGH = 100;
constexpr int32_t RANDOM_LEVEL_LOW = 30, RANDOM_LEVEL_HIGH = 80;
constexpr int32_t DEFAULT_TITLE = 1;
constexpr int32_t STAND_IN_UNIT = 1;
constexpr int32_t DEFENCE_PER_MILLE = 1000;

// Null both when there is no manager and when it holds no snapshot. The manager keeps ownership,
// so the pointer is for use at once and not for storing.
const StageSaveData* heldSnapshot()
{
    const SuspendDataManager* storage = SuspendDataManager::getInstance();
    return storage ? storage->getData() : nullptr;
}

}  // namespace

bool StageControllerBattle::setupParameter(const StageSettingData* setting)
{
    if (setting) {
        EndContentsData* ranked = EndContentsData::getInstance();
        // A lookup that finds nobody leaves _opponent as it was.
        if (const ResponseEndContentsUserData* opponent =
                ranked ? ranked->getEnemyUserDataPtr(setting->mEnemyUserIndex) : nullptr)
            _opponent = *opponent;
        // The enemy's actions follow the opponent's characters, and are chosen before the teams are rebuilt: the
        // opponent of a resumed battle must be known by then.
        const StageSaveData* snapshot = heldSnapshot();
        if (setting->mIsResume && snapshot && snapshot->getUserDataSetFromTeamIndex(TeamIndex::Enemy))
            _opponent = snapshot->rankedOpponent;
    }
    return StageController::setupParameter(setting);
}

const ResponseEndContentsUnitData* StageControllerBattle::_getOpponentUnit(int32_t part) const
{
    const auto& units = _opponent.unit_data;
    if (units.empty())
        return nullptr;
    // Part 0 takes index 1, since the leader sits at index 0 and is kept for the end. With four
    // characters, parts 0, 1 and 2 give indexes 1, 2 and 3; part 3 fails the bound and falls back
    // to the leader, as does a negative part.
    const bool follower = part >= 0 && static_cast<size_t>(part) + 1 < units.size();
    return follower ? &units[static_cast<size_t>(part) + 1] : &units.front();
}

void StageControllerBattle::_overrideEnemyAction()
{
    const ConstData* master = ConstData::getInstance();
    const auto& units = _opponent.unit_data;
    if (!master || units.empty())
        return;
    std::vector<int32_t> actions;
    const auto add = [&](const ResponseEndContentsUnitData& unit) {
        if (const UnitDataBase* base = master->getUnitBase(unit.unitId))
            actions.push_back(base->boss_action_id);
    };
    for (size_t index = 1; index < units.size(); ++index)
        add(units[index]);
    // The leader's action goes in last, matching the order in which _getOpponentUnit hands out the
    // characters.
    add(units.front());
    if (!actions.empty())
        getTurnDataManager().setActionIdList(actions);
}

void StageControllerBattle::setupEnemyTeam()
{
    StageUserDataSet* set = getUserDataSet(TeamIndex::Enemy);
    if (!set)
        set = allocEnemyDataSet();
    if (!set)
        return;
    StageTeamData* team = set->allocTeamData();
    team->init();
    team->side = TeamIndex::Enemy;

    UnitData scratch;
    scratch.init();
    if (const ResponseEndContentsUnitData* opponent = _getOpponentUnit(getStagePart())) {
        scratch.m_unit_id = opponent->unitId;
        scratch.unit_level = opponent->level;
        GameLogic::calcUnitData(&scratch, false, false);
        // Written after calcUnitData, so that the opponent's recorded stats replace the ones
        // worked out from id and level.
        scratch.hp = opponent->hp;
        scratch.attack = opponent->atk;
        scratch.heal = opponent->heal;
        scratch.luck = opponent->luck;
    } else {
        engine::Random& random = engine::Random::shared();
        scratch.m_unit_id = random.integer(RANDOM_UNIT_LOW, RANDOM_UNIT_HIGH);
        scratch.unit_level = random.integer(RANDOM_LEVEL_LOW, RANDOM_LEVEL_HIGH);
        GameLogic::calcUnitData(&scratch, false, false);
        // A drawn id that the tables lack would field an enemy without HP, beaten before it appears.
        if (scratch.hp <= 0) {
            scratch.m_unit_id = STAND_IN_UNIT;
            GameLogic::calcUnitData(&scratch, false, false);
        }
    }

    // The cast is unchecked: it relies on the enemy set handing out boss units for slot 0.
    auto* enemy = static_cast<StageBossUnitData*>(set->allocStageUnitData(0));
    enemy->init();
    enemy->teamIndex = TeamIndex::Enemy;
    const ConstData* master = ConstData::getInstance();
    enemy->unitBase = scratch.unitBase ? scratch.unitBase : (master ? master->getUnitBase(STAND_IN_UNIT) : nullptr);
    if (enemy->unitBase)
        enemy->attribute = enemy->unitBase->attribute;
    enemy->attack = scratch.attack;
    enemy->heal = scratch.heal;
    // A luck of 50 with a heal of 300 gives 50 * 300 / 1000 = 15.
    enemy->defence = scratch.luck * scratch.heal / DEFENCE_PER_MILLE;

    team->userName = _opponent.user_name;
    const PlayerTitleInfo* title = master ? master->getPlayerTitle(_opponent.title) : nullptr;
    if (!title && master)
        title = master->getPlayerTitle(DEFAULT_TITLE);
    team->setTitle(title);
    team->hp = team->maxHp = scratch.hp;
    team->units.push_back(enemy);
}

void StageControllerBattle::setupEnemyTeamFromSuspendData()
{
    const StageSaveData* snapshot = heldSnapshot();
    const suspend::_UserDataSet* saved = snapshot ? snapshot->getUserDataSetFromTeamIndex(TeamIndex::Enemy) : nullptr;
    if (!saved)
        return;
    // Has to precede setupEnemyTeam, which reads the characters, name and title from _opponent.
    // That call also fills the HP to the maximum, so the saved value can only be put in
    // afterwards; maxHp keeps the full amount.
    _opponent = snapshot->rankedOpponent;
    setupEnemyTeam();
    // The buffs follow once every team is back, since their users may be on either side.
    if (StageTeamData* team = getEnemyTeam())
        team->hp = saved->mHP;
}
