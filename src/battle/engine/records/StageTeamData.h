#pragma once

#include "battle/engine/records/StageUnitData.h"

#include <functional>

struct PlayerTitleInfo;

/// The units of one side, which share their hit points and buffs.
class StageTeamData {
public:
    virtual ~StageTeamData() = default;
    /// Lets go of the units, the buffs, the leader skill and the pending damage.
    virtual bool init();

    virtual int32_t getTotalHP() const;
    virtual double getTotalHeal() const { return _sum(&StageUnitData::getHeal); }
    virtual double getTotalLuck() const { return _sum(&StageUnitData::getLuck); }
    virtual double getTotalRarity() const { return _sum(&StageUnitData::getRarity); }
    virtual double getTotalDefence() const { return _sum(&StageUnitData::getDefence); }
    virtual const std::string& getTitleName() const { return titleName; }
    virtual int32_t getTitleIcon() const { return titleIcon; }
    virtual const std::string& getUserName() const { return userName; }
    /// The name in at most that many characters, the last of them an ellipsis when it was cut.
    virtual std::string getOmitUserName(int32_t length) const;
    /// -1 for a team that attributes make no difference to.
    virtual int32_t getDefenceAttribute() const { return -1; }

    int32_t getHPPercent() const;
    StageUnitData* getUnitFromPosition(int32_t position) const;
    int32_t getLeaderSkillLevel() const;
    double getLeaderSkillValue() const;
    /// Null changes nothing.
    void setTitle(const PlayerTitleInfo* title);

    /// These take buffs off the team and its units, and answer whether there were any.
    bool removeBuffIf(const std::function<bool(const StageSkillBuffData&)>& matches);
    bool removeBuffAll();
    bool removeBuffFromOverlayID(int32_t id);
    bool removeBuffFromChargeID(int32_t id);
    bool removeBuffFromCategories(const std::vector<eSkillCategory>& categories);
    template <std::same_as<eSkillCategory>... Categories>
    bool removeBuffFromCategories(Categories... categories)
    {
        return removeBuffFromCategories(std::vector<eSkillCategory>{categories...});
    }

    std::vector<StageUnitData*> units;  ///< by position; owned by the data set
    BuffList buffs;                     ///< oldest first
    const AbilityDataBase* leaderSkill = nullptr;
    bool buffsChanged = false;
    int32_t teamSetNo = 0;
    int32_t side = TeamIndex::Player;  ///< guests are on the player's
    int32_t hp = 0;
    int32_t maxHp = 0;
    std::string titleName;
    int32_t titleIcon = 0;
    std::string userName;
    double pendingDamage = 0;  ///< decided but not yet taken off; below 0 it heals

private:
    double _sum(double (StageUnitData::*parameter)() const) const;
};

class StageBossTeamData : public StageTeamData {
public:
    int32_t getDefenceAttribute() const override { return units.empty() ? -1 : units.front()->getAttribute(); }
};
