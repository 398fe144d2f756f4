#pragma once

#include "battle/engine/records/DamageRecords.h"
#include "battle/engine/records/StageSkillData.h"

#include <string>

struct AccessoryData;
struct UnitData;
struct UnitDataBase;

/// Whose side a data set, a team or a unit is on. The other players of a room follow the enemy.
namespace TeamIndex {
inline constexpr int32_t Player = 0;
inline constexpr int32_t Enemy = 1;
inline constexpr int32_t FirstGuest = 2;
inline constexpr int32_t Allies[] = {Player, FirstGuest, FirstGuest + 1, FirstGuest + 2};
}  // namespace TeamIndex

inline constexpr int32_t UNITS_PER_TEAM = 4;

/// One fighter. Its data set owns it and the records that it points at.
class StageUnitData {
public:
    /// What abilities, luck items and events add.
    struct Bonus {
        double hp = 0;
        double attack = 0;
        double heal = 0;
        double luck = 0;
        double initialSkillPoint = 0;
        double skillPointMax = 0;
    };

    /// The player who lent the unit; all empty for the player's own.
    struct Helper {
        int32_t auid = 0;
        int32_t isGhost = 0;
        std::string shard;
        std::string userName;
        int32_t userLevel = 0;
        bool isFriend = false;
    };

    virtual ~StageUnitData() = default;
    virtual bool init();
    virtual void resetBonusParam() { bonus = {}; }

    virtual double getHP() const;
    virtual double getAttack() const;
    virtual double getHeal() const;
    virtual double getLuck() const;
    /// In whole stars.
    virtual double getRarity() const;
    virtual double getDefence() const;
    virtual double getSkillPointMax() const;
    virtual double getSkillPointRate() const;
    virtual int32_t getAttribute() const;
    virtual int32_t getUBID() const;
    /// The id of the character's first form.
    virtual int32_t getOriginalUBID() const;
    virtual const UnitDataBase* getUnitBase() const;
    virtual const SkillDataBase* getSkillBase() const { return skill; }
    virtual const AbilityDataBase* getAbilityBase() const;
    virtual int32_t getVoiceID() const;
    virtual int32_t getSkillLevel() const;
    virtual int32_t getSkillLevelMax() const;
    virtual int32_t getAbilityLevel() const;
    virtual int32_t getAbilityLevelMax() const;
    virtual bool isSkillPointFull() const { return skill && skillPoint >= getSkillPointMax(); }
    virtual bool isDummyUnit() const { return helper.isGhost != 0; }
    virtual bool isHelperUnit() const { return helper.auid != 0 || isDummyUnit(); }
    virtual bool isFriendUnit() const { return isHelperUnit() && helper.isFriend; }

    /// False when a use is reserved already.
    bool setSkillReservation();
    bool isSkillReserved() const { return _isSkillReserved; }
    /// Both empty the gauge, and are false without a reservation.
    bool executeSkillReservation(double coolTimeSeconds);
    bool cancelSkillReservation() { return executeSkillReservation(0); }
    /// A dancer of another player of the room, whose own game plays it.
    bool isGuestUnit() const { return teamIndex >= TeamIndex::FirstGuest; }
    void clearCoolTime() { coolTime = coolTimeTotal = 0; }
    void updateCoolTime(float dt);

    int32_t teamIndex = TeamIndex::Player;
    int32_t position = 0;  ///< 0 is the leader
    Helper helper;
    UnitData* unitData = nullptr;  ///< null for the enemy
    const SkillDataBase* skill = nullptr;
    std::vector<AccessoryData*> accessories;
    Bonus bonus;
    double skillPoint = 0;
    double coolTime = 0;  ///< seconds left
    double coolTimeTotal = 0;
    int32_t lotteryValue = 0;     ///< its draw for this turn's chances
    SDamageResult pendingAttack;  ///< built up by this turn's chains
    float pendingDamageAtFeverStart = 0;
    BuffList buffs;  ///< those of its team that reach it
    bool buffsChanged = false;
    bool isOnStage = false;

private:
    bool _isSkillReserved = false;
};

/// The enemy, whose numbers are given outright.
class StageBossUnitData : public StageUnitData {
public:
    static constexpr int32_t DEFAULT_ATTRIBUTE = 3;

    bool init() override;
    double getHP() const override { return hp; }
    double getAttack() const override { return attack; }
    double getHeal() const override { return heal; }
    double getDefence() const override { return defence; }
    int32_t getAttribute() const override { return attribute; }
    const UnitDataBase* getUnitBase() const override { return unitBase; }

    const UnitDataBase* unitBase = nullptr;
    int32_t attribute = DEFAULT_ATTRIBUTE;
    double hp = 0;
    double attack = 0;
    double defence = 0;
    double heal = 0;
};
