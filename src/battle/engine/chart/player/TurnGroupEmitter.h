#pragma once

#include "battle/engine/chart/records/CInspGroupInfo.h"

class CColorDealUnit;
class InspirationDataAccessor;

/// The chain value of a target that no chain broke, and of a group that no single chain broke.
inline constexpr int32_t NO_CHAIN = -2;

/// One play of a group, from its start until its last target is gone.
struct _InspirationGroupEmitter {
    static constexpr int32_t CHAIN_UNKNOWN = -1;

    virtual ~_InspirationGroupEmitter() = default;

    /// Notes the chain value that one more target ended with.
    void checkFullChain(int32_t value)
    {
        chainValue = chainValue == CHAIN_UNKNOWN || chainValue == value ? value : NO_CHAIN;
    }
    void setChainPos(engine::Vec2 position) { chainPosition = position; }

    int32_t liveCount = 0;  ///< this and the next two are counted anew in every update
    int32_t liveCountWithoutNoise = 0;
    int32_t endedCount = 0;
    int32_t spawnedCount = 0;
    float age = 0;
    float delay = 0;  ///< until its targets are spawned
    const st_insp_group* groupRecord = nullptr;
    InspirationDataAccessor* source = nullptr;  ///< the target that called it as a skill; kept until the emitter ends
    engine::Vec2 chainPosition;
    float wait = 0;  ///< until it starts, while it is the waiting emitter
    int32_t noiseCount = 0;
    bool spawned = false;
    int32_t chainValue = CHAIN_UNKNOWN;
};

struct _TurnGroupEmitter : _InspirationGroupEmitter {
    _TurnGroupEmitter() = default;
    _TurnGroupEmitter(CInspGroupInfo& played, eEmitterKind startedBy) : kind(startedBy), group(&played)
    {
        groupRecord = &played.getGroup();
        noiseCount = played.getNoiseCountInGroup();
    }

    void init() { *this = {}; }
    bool hasSpawnedAll() const { return spawnedCount >= group->getInspHeaderCount(); }
    /// Boss skills and hearts play beside the set and never hold it up.
    bool isBesideSet() const { return group->isBossSkill() || group->isHeartType(); }

    bool isSub = false;                             ///< started by a filler call set
    const CColorDealUnit* colorDealUnit = nullptr;  ///< owned by the dealer, and valid for the current turn only
    eEmitterKind kind = eEmitterKind::Set;
    CInspGroupInfo* group = nullptr;
};
