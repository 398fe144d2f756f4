/*
 * Gives the loaded account user id 4242, four units and a current team made of them, so that start
 * can set up a stage; the fixed seed makes the random draws repeat.
 */
#include "StartedBattle.h"

#include "data/account/records/UserData.h"
#include "engine/services/Random.h"

StartedBattle::StartedBattle()
{
    engine::Random::shared().seed(5);
    storage.emplace();
    std::vector<UnitData> units;
    for (const int32_t id : {101, 102, 103, 104}) {
        UnitData unit;
        unit.m_unit_id = id;
        unit.unit_level = 10;
        unit.skill_level = 1;
        unit.leader_skill_level = 1;
        units.push_back(unit);
    }
    account->setUnitData(units);
    account->getUserData().id = 4242;
    TeamData team;
    team.team_no = 1;
    team.unit_no = {101, 102, 103, 104};
    account->setTeamData({team});
    account->setCurrentTeam(1);
}
