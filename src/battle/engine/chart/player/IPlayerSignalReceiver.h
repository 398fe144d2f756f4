#pragma once

#include "battle/engine/chart/ChartTypes.h"

#include <vector>

class CInspTurnInfo;
class TurnDataAccessor;
struct _TurnGroupEmitter;
struct st_cmd_skill;

enum class ePlayEndType : int32_t { Finished };

/// What `CTurnPlayer` asks of, and reports to, whoever chooses the sets that it plays.
class IPlayerSignalReceiver {
public:
    virtual ~IPlayerSignalReceiver() = default;

    virtual void onRemoveEmitter(_TurnGroupEmitter*) {}
    virtual bool onPlayEnd(ePlayEndType type) = 0;

    virtual void addAppearNotice(TurnDataAccessor* accessor) = 0;
    virtual void removeFromAppearNoticeAry(TurnDataAccessor* accessor) = 0;
    /// Announces targets that have appeared. True when none is left waiting.
    virtual bool calcAppearNotice() = 0;
    virtual bool callEventFunc(InspirationDataEvent event, void* payload) = 0;
    /// Starts the group that a target's command names, and answers its number of targets.
    virtual int32_t callEnemySkill(const st_cmd_skill* skill, TurnDataAccessor* caller) = 0;

    /// True while a change to fever is due, including the call that makes the change.
    virtual bool calcSwitchFever() = 0;
    /// True while the boss acts, when no group may start.
    virtual bool calcBossSkillWait() = 0;
    virtual bool calcBossSkillRestore() = 0;
    virtual bool changeNextSet() = 0;

    virtual int32_t getCurrentCallSetIndex() const = 0;
    virtual CInspTurnInfo* getCurrentTurnInfo() const { return nullptr; }
    virtual bool isWaitExplosion() const = 0;
    virtual bool isWaitFeverChange() const = 0;
    virtual int32_t getGroupDispLimit() const = 0;
    virtual void setGroupDispLimit(int32_t limit) = 0;
    virtual bool getColorPercent(std::vector<int32_t>* weights) const = 0;
    virtual bool getTypePercent(std::vector<int32_t>* weights) const = 0;

    virtual bool onRegistEmitter(_TurnGroupEmitter*, bool /*main*/) { return true; }
    virtual void onAppearRandFix(TurnDataAccessor* accessor, float x, float y) = 0;
};
