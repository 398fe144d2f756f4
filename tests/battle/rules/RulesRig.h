#pragma once

#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "support/LoadedAccount.h"

#include <deque>

/// A controller with hand-made sides over the sample tables, its tuning and attribute table replaced, and skills of
/// the test's own. Nothing of a chart is loaded: the turn promises no targets.
class RulesRig : public support::LoadedAccount {
public:
    /// What one unit of a side has.
    struct Unit {
        int32_t attribute = 1;
        double attack = 0;
        double heal = 0;
        double defence = 0;
        int32_t rarity = 40;
    };

    /// "chain_rate_1" and "chain_rate_2" are 0.01, "combo_coefficient" 2.0, "damage_coefficient" 10, fever's 5,
    /// "rainbow_rate" 0.5; blue deals 150 percent to red and 50 to yellow.
    explicit RulesRig(std::vector<std::string> skillRows = {}, std::vector<std::string> skillLevelRows = {});
    ~RulesRig();

    /// Gives the player's side these units, from position 0, and that much HP.
    std::vector<StageUnitData*> setPlayers(const std::vector<Unit>& units, int32_t hp = 1000);
    StageBossUnitData* setEnemy(const Unit& unit, int32_t hp = 1000);
    /// A buff of the skill, from no one, on the team and all its units.
    StageSkillBuffData* addBuff(StageTeamData* team, int32_t skillId, int32_t level = 1);
    const SkillDataBase* skill(int32_t skillId) { return master->getSkillBase(skillId); }

    engine::Ref<StageController> controller;
    SingletonSlot<SuspendDataManager> storage;

private:
    support::TemporaryFolder _folder;
    std::vector<std::string> _searchPaths;
    std::deque<UnitDataBase> _unitBases;
};

/// A cooperative battle whose connection to the room the test decides.
class RoomController : public StageController {
public:
    eGameConnectType getConnectType() const override { return eGameConnectType::Multi; }
    bool isMultiPlayConnecting() const override { return connected; }

    bool connected = true;
};
