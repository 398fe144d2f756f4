/*
 * Answers questions about a group by going through its inspirations, and works out how the group
 * behaves in play. The written flags stay as they are, while a second copy holds those that apply
 * once the group before it is known. Counts and colour questions mostly use the traced status, but
 * the check for possible types uses only an inspiration's own flags.
 */
#include "battle/engine/chart/records/CInspGroupInfo.h"

#include "battle/engine/chart/player/CColorDealer.h"
#include "battle/engine/chart/records/CInspTurnInfo.h"

#include <algorithm>

void CInspGroupInfo::init()
{
    term();
    _group = {};
    _flagsOnPlay = 0;
    _topColor = eColorIndex::None;
    _prevAppearRand = {};
    _mark = Mark::None;
}

// Each inspiration is made anew and copied with this group as its owner, so the two groups share
// none. The top colour and the random offset belong to play and start afresh. `other` must be a
// different group, since `init` empties this one first.
void CInspGroupInfo::copy(const CInspGroupInfo& other)
{
    init();
    _group = other._group;
    _flagsOnPlay = other._flagsOnPlay;
    _mark = other._mark;
    for (const auto& inspiration : other._inspirations)
        _inspirations.emplace_back(_newInspHeaderInfo())->copy(*inspiration, this);
}

int32_t CInspGroupInfo::_countOfClass(bool (CInspHeaderInfo::*isOfClass)(eTraceStatus) const) const
{
    return static_cast<int32_t>(std::ranges::count_if(
        _inspirations, [&](const auto& inspiration) { return (*inspiration.*isOfClass)(eTraceStatus::Traced); }));
}

int32_t CInspGroupInfo::getNoiseCountInGroup() const
{
    return _countOfClass(&CInspHeaderInfo::isNoise);
}

int32_t CInspGroupInfo::getInspirationCountInGroup() const
{
    return _countOfClass(&CInspHeaderInfo::isInspiration);
}

// A group that is commented out holds no treasure, though the other counts here do not look at
// that flag.
int32_t CInspGroupInfo::getTreasureCount() const
{
    return isCommentOut() ? 0 : _countOfClass(&CInspHeaderInfo::isTreasure);
}

float CInspGroupInfo::getInspirationCount(eInspCountType type, bool countPerfect) const
{
    float count = 0;
    for (const auto& inspiration : _inspirations)
        count += inspiration->getInspirationCount(type, countPerfect);
    return count;
}

// Without a turn both types count. With one, a type counts only if its percentage is above 0, so
// if both are 0 the mask is empty and the answer is false.
bool CInspGroupInfo::isExistInspirationType(const CInspTurnInfo* turn) const
{
    uint32_t mask = 0;
    for (const eInspirationType type : {eInspirationType::Normal, eInspirationType::Big})
        if (!turn || turn->getTypePercent(static_cast<int32_t>(type)) > 0)
            mask |= flagOf(type);
    return std::ranges::any_of(_inspirations, [mask](const auto& inspiration) {
        return (inspiration->getInspirationFlgs(eTraceStatus::Own) & mask) != 0;
    });
}

// Call it from the first group of a set to the last, because it reads the flags on play of the
// group before. It starts from the written flags each time, so it can be repeated.
void CInspGroupInfo::calcGroupFlgsOnPlay(const CInspGroupInfo* previous)
{
    _flagsOnPlay = _group.flags;
    // A sub group also has nothing to follow if the group before is empty and is not a sub group
    // in play itself.
    const bool followsNothing =
        !previous || (isSubGroup(false) && !previous->isSubGroup(true) && previous->_inspirations.empty());
    // Other flags survive: 0x31 becomes 0x01, which still waits for the explosion.
    if (followsNothing)
        _flagsOnPlay &= ~(GroupFlags::Sub | GroupFlags::TopColor | GroupFlags::PrevAppearRandom);
}

bool CInspGroupInfo::_hasFlags(uint32_t flags, bool onPlay) const
{
    // Every requested bit must be set, so TopColor without Sub does not count as using the top
    // colour.
    return ((onPlay ? _flagsOnPlay : _group.flags) & flags) == flags;
}

// Switching a mark off does nothing if the group carries the other one.
void CInspGroupInfo::_setMark(Mark mark, bool on)
{
    if (on)
        _mark = mark;
    else if (_mark == mark)
        _mark = Mark::None;
}

uint32_t CInspGroupInfo::getColorFlagsForColorDeal() const
{
    uint32_t flags = 0;
    for (const auto& inspiration : _inspirations)
        flags |= inspiration->getColorDealFlag(eTraceStatus::Traced);
    return flags;
}

// Clears the unit's counts before counting by deal type. The first inspiration also decides
// `topType`, which an empty group leaves as it was.
void CInspGroupInfo::countForColorDeal(CColorDealUnit* unit, uint32_t mask) const
{
    unit->counts = {};
    for (const auto& inspiration : _inspirations) {
        const eColorDealType type = inspiration->getColorDealType(eTraceStatus::Traced, mask);
        ++unit->counts[static_cast<size_t>(type)];
        if (inspiration == _inspirations.front())
            unit->topType = type;
    }
}
