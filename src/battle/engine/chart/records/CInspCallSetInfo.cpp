/*
 * Lets a turn use a set through its call, whether or not the call has been linked to one. Values
 * of the call itself are read and written by key, and questions about the set are passed on to it.
 * Sub calls are left out of the chain count and of most inspiration counts.
 */
#include "battle/engine/chart/records/CInspCallSetInfo.h"

// Links the set directly, so no lookup by name is needed. A null set leaves the call unchanged.
bool CInspCallSetInfo::initBySet(CInspSetInfo* set, int32_t delay, uint32_t flags)
{
    if (!set)
        return false;
    _call = {set->getSet().name, set, flags, delay};
    return true;
}

int32_t CInspCallSetInfo::getValue(eCallSetValue key, int32_t fallback) const
{
    switch (key) {
    case eCallSetValue::Delay: return _call.delay;
    case eCallSetValue::Sub: return isCallSubSet();
    }
    return fallback;
}

bool CInspCallSetInfo::setValue(eCallSetValue key, int32_t value)
{
    switch (key) {
    case eCallSetValue::Delay: _call.delay = value; return true;
    case eCallSetValue::Sub:
        _call.flags = value ? _call.flags | st_call_set::SUB_FLAG : _call.flags & ~st_call_set::SUB_FLAG;
        return true;
    }
    return false;
}

CInspGroupInfo* CInspCallSetInfo::getTargetGroupInfo(int32_t index) const
{
    return _call.set ? _call.set->getInspGroupInfo(index) : nullptr;
}

int32_t CInspCallSetInfo::getTargetChainCount() const
{
    return _call.set && !isCallSubSet() ? _call.set->getChainableGroupCount() : 0;
}

float CInspCallSetInfo::getInspirationCount(eInspCountType type, bool countPerfect) const
{
    // Counting by class is the one case in which a sub call still counts.
    if (!_call.set || (isCallSubSet() && type != eInspCountType::ByClass))
        return 0;
    return _call.set->getInspirationCount(type, countPerfect);
}

// Gives the header's getters something to read before linking, so they need no null check.
const st_insp_set& CInspCallSetInfo::_target() const
{
    static const st_insp_set UNLINKED{.groupDispLimit = DEFAULT_GROUP_DISP_LIMIT,
                                      .noiseAutoDelete = false,
                                      .noiseAutoDeleteWait = 0,
                                      .hurryNextSetWait = 0};
    return _call.set ? _call.set->getSet() : UNLINKED;
}
