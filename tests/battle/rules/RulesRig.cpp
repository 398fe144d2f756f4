/*
 * Sets up a small battle for the rule tests with known tuning, attributes and, on request, skills.
 * The constructor puts its own files in front of the search path before it makes the controller,
 * and the destructor restores the path. setPlayers and setEnemy then fill the two sides, and
 * addBuff comes after them because it reaches only the units already in the team.
 */
#include "RulesRig.h"

#include "data/account/records/UnitData.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"

namespace {

constexpr const char* TUNING = R"([{"skillname_show_time": 2, "skill_pause_time": 1.7, "shooter_speed": 1000,
    "chain_rate_1": 0.01, "chain_rate_2": 0.01, "combo_bonus_limit": 2.5, "combo_coefficient": 2.0,
    "damage_coefficient": 10, "damage_coefficient_fever": 5, "fever_gauge_per_insp": 100, "fever_gauge_per_noise": 50,
    "skill_gauge_per_insp": 30, "skill_gauge_per_noise": 10, "rainbow_rate": 0.5, "ability_vs_noise_damage": 1}])";

// A row is the attacker's attribute and the letters are the target's, in percent: row 1 against r
// gives 150, so a blue hit of 30400 on red becomes 45600.
constexpr const char* ATTRIBUTES = R"([{"idx": 1, "b": 100, "g": 100, "r": 150, "y": 50},
    {"idx": 2, "b": 150, "g": 100, "r": 100, "y": 100}, {"idx": 3, "b": 50, "g": 150, "r": 100, "y": 100},
    {"idx": 4, "b": 100, "g": 100, "r": 100, "y": 100}])";

}  // namespace

RulesRig::RulesRig(std::vector<std::string> skillRows, std::vector<std::string> skillLevelRows)
    : _searchPaths(engine::Files::getSearchPaths())
{
    std::vector<std::string> paths = _searchPaths;
    // Placed in front so that the files written here are found before others of the same name.
    paths.insert(paths.begin(), _folder.path().string());
    engine::Files::setSearchPaths(paths);
    engine::Files::write(_folder.path() / "dat/ingame_setting.json", TUNING);
    engine::Files::write(_folder.path() / "dat/ingame_attribute_bonus.json", ATTRIBUTES);
    engine::Random::shared().seed(11);
    if (!skillRows.empty()) {
        master.patch("skill", skillRows).patch("skill_level", skillLevelRows).load();
        restart();
    }
    storage.emplace();
    controller = engine::make<StageController>();
    controller->init();
    controller->allocPlayerDataSet()->allocTeamData();
    controller->allocEnemyDataSet()->allocTeamData();
}

RulesRig::~RulesRig()
{
    // Released by hand while the rig's other members and its search path are still in place.
    controller = nullptr;
    engine::Files::setSearchPaths(_searchPaths);
}

std::vector<StageUnitData*> RulesRig::setPlayers(const std::vector<Unit>& units, int32_t hp)
{
    StageUserDataSet& set = *controller->getUserDataSet(TeamIndex::Player);
    StageTeamData& team = *set.getTeamData();
    team.units.clear();
    std::vector<StageUnitData*> made;
    for (const Unit& wanted : units) {
        // The unit's record keeps the address of this element, so _unitBases must not move its
        // elements when it grows. Ids follow its size: the first unit is 1, and a second
        // setPlayers call counts on from there.
        UnitDataBase& base = _unitBases.emplace_back();
        base.unit_id = static_cast<int32_t>(_unitBases.size());
        base.attribute = wanted.attribute;
        base.rarity = wanted.rarity;
        UnitData record;
        record.unitBase = &base;
        record.attack = static_cast<int32_t>(wanted.attack);
        record.heal = static_cast<int32_t>(wanted.heal);
        record.defence = static_cast<int32_t>(wanted.defence);
        StageUnitData* unit = set.allocStageUnitData(static_cast<int32_t>(made.size()));
        unit->teamIndex = TeamIndex::Player;
        unit->unitData = set.addUnitCopy(record);
        team.units.push_back(unit);
        made.push_back(unit);
    }
    team.hp = team.maxHp = hp;
    return made;
}

StageBossUnitData* RulesRig::setEnemy(const Unit& unit, int32_t hp)
{
    StageUserDataSet& set = *controller->getUserDataSet(TeamIndex::Enemy);
    StageTeamData& team = *set.getTeamData();
    // The cast is unchecked and relies on the enemy's set making boss units. Unlike a player's
    // unit, the boss carries its values itself, and the rarity asked for is not used.
    auto* boss = static_cast<StageBossUnitData*>(set.allocStageUnitData(0));
    boss->teamIndex = TeamIndex::Enemy;
    boss->attribute = unit.attribute;
    boss->attack = unit.attack;
    boss->heal = unit.heal;
    boss->defence = unit.defence;
    team.units = {boss};
    team.side = TeamIndex::Enemy;
    team.hp = team.maxHp = hp;
    return boss;
}

StageSkillBuffData* RulesRig::addBuff(StageTeamData* team, int32_t skillId, int32_t level)
{
    StageSkillData* use = engine::create<StageSkillData>(nullptr, skill(skillId), level, false);
    StageSkillBuffData* buff = StageSkillBuffData::create(use, false);
    team->buffs.emplace_back(buff);
    // The team and its units share one buff object, so a change such as barrierUsed shows in both
    // lists, and taking the buff away means clearing both.
    for (StageUnitData* unit : team->units)
        unit->buffs.emplace_back(buff);
    return buff;
}
