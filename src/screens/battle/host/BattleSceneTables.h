#pragma once

#include "screens/battle/host/BattleSceneRecords.h"

#include <map>
#include <span>
#include <string>
#include <vector>

struct SkillDataBase;

/// The music and sounds between the consecutive battles (rensen) of a stage.
class RensenDirectionInfo {
public:
    void loadData();
    /// Null when the stage's direction has no detail record.
    const IngameRensenDirectionDetail* getDetail(int32_t gameMode, int32_t stageId) const;

private:
    std::vector<IngameRensenDirection> _directions;
    std::map<int32_t, IngameRensenDirectionDetail> _details;
};

/// The tables that decide how one stage's battle looks and sounds. One that cannot be read is empty.
class BattleSceneTables {
public:
    void loadData(int32_t stageId);
    /// The names of the music packs that a stage's battle chooses from, read anew: for a worker that gets the battle
    /// ready before its tables are loaded.
    static std::vector<std::string> readStageMusicNames(int32_t stageId);

    /// The lists are in file order, and empty for an unknown key.
    std::span<const DamagePosition> getDamagePositions(int32_t type) const;
    std::span<const StageBgmInfo> getStageBgms(int32_t groupId) const;
    std::span<const FinishIdiomInfo> getFinishIdioms() const { return _finishIdioms; }
    const RensenDirectionInfo& getRensenDirectionInfo() const { return _rensen; }

    /// These are null when there is no such record.
    const IngameDamageBg* getDamageBg(int32_t digits) const;
    const SkillChargeIconInfo* getChargeIconInfo(int32_t chargeId) const;
    const IngameBG* getBgInfoPtr() const { return _background.bg_group < 0 ? nullptr : &_background; }

    /// A charged skill's icon depends on the sign of its value. 0 without a skill.
    int32_t getBuffIconNo(const SkillDataBase* skill, double value) const;

private:
    void _selectStageEntries(int32_t stageId);

    std::map<int32_t, std::vector<DamagePosition>> _damagePositions;
    std::map<int32_t, IngameDamageBg> _damageBgs;
    std::map<int32_t, std::vector<StageBgmInfo>> _stageBgms;
    RensenDirectionInfo _rensen;
    std::vector<SkillChargeIconInfo> _chargeIcons;
    std::vector<FinishIdiomInfo> _finishIdioms;
    IngameBG _background;
};

/// The layout file of a skill's effect; empty for a skill that names none.
std::string getCSBName_SkillBase(const std::string& name);
