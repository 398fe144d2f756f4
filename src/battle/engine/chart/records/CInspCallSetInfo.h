#pragma once

#include "battle/engine/chart/records/CInspSetInfo.h"

enum class eCallSetValue : int32_t { Delay, Sub };

struct st_call_set {
    static constexpr uint32_t SUB_FLAG = 0x1;

    std::string name;
    CInspSetInfo* set = nullptr;  ///< null while no set has the name
    uint32_t flags = 0;
    int32_t delay = 0;
};

/// A turn's call of a set by name. Main calls play in order; sub calls fill the rest of the turn at random.
/// A call that names no set plays as an empty one.
class CInspCallSetInfo : public ChartRecord {
public:
    void init() { _call = {}; }
    void term() { init(); }
    virtual void copy(const CInspCallSetInfo& other) { _call = other._call; }
    bool parse(const tinyxml2::XMLElement* element);
    bool initBySet(CInspSetInfo* set, int32_t delay, uint32_t flags);
    void link(const chart::Owned<CInspSetInfo>& sets) { _call.set = chart::findSet(sets, _call.name); }

    int32_t getValue(eCallSetValue key, int32_t fallback = 0) const;
    bool setValue(eCallSetValue key, int32_t value);
    bool isCallSubSet() const { return _call.flags & st_call_set::SUB_FLAG; }

    const std::string& getTargetName() const { return _call.name; }
    CInspSetInfo* getTargetSet() const { return _call.set; }
    float getTargetSetDelta() const { return _target().delta; }
    int32_t getTargetGroupDispLimit() const { return _target().groupDispLimit; }
    uint32_t getTargetFlgs() const { return _target().flags; }
    bool isTargetNoiseAutoDeleteOn() const { return _target().noiseAutoDelete; }
    int32_t getTargetNoiseAutoDeleteWait() const { return _target().noiseAutoDeleteWait; }
    bool isTargetHurryNextSetOn() const { return _target().hurryNextSet; }
    int32_t getTargetHurryNextSetWait() const { return _target().hurryNextSetWait; }
    CInspGroupInfo* getTargetGroupInfo(int32_t index) const;
    int32_t getTargetGroupCount() const { return _call.set ? _call.set->getInspGroupCount() : 0; }
    virtual int32_t getTreasureCount() const { return _call.set ? _call.set->getTreasureCount() : 0; }

    /// Fillers add nothing to a turn's totals.
    int32_t getTargetChainCount() const;
    float getInspirationCount(eInspCountType type, bool countPerfect) const;

private:
    const st_insp_set& _target() const;

    st_call_set _call;
};
