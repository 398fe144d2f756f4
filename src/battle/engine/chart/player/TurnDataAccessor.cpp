/*
 * Settles what a chart target turns out to be. `fixInspirationType` takes the kind from the
 * record, draws one by the turn's weights where the record leaves it open, and replaces a treasure
 * that the turn does not back. The result lands in `_fixed`, which the getters read. A drawn kind
 * also stays in `_randomResult` for followers to copy, so a leader has to be fixed before them.
 */
#include "battle/engine/chart/player/TurnDataAccessor.h"

#include "battle/engine/chart/CComboInfo.h"
#include "battle/engine/chart/TargetKinds.h"

using enum eInspirationType;

void TurnDataAccessor::init()
{
    InspirationDataAccessor::init();
    _inspiration = nullptr;
    _fixed = {};
    _randomResult = None;
}

bool TurnDataAccessor::fixInspirationType(CInspTurnInfo* turn)
{
    if (!_inspiration)
        return false;
    eInspirationType type = _inspiration->getInspirationType(eTraceStatus::Own);
    if (type == None || type == Random)
        type = _fixRandomType(_inspiration->getInspirationFlgs(eTraceStatus::Own));

    // Tested after the draw, so a drawn treasure also uses up one of the turn's records. Without a
    // turn it counts as false.
    if (checkTypeIsTreasure(type)) {
        const st_treasure_info* treasure = turn ? turn->takeTreasureInfo() : nullptr;
        if (!treasure || !treasure->real) {
            _fixAsFalseTreasure();
            return true;
        }
    }
    _fix(type, _inspiration->getDurability(eTraceStatus::Own));
    return true;
}

void TurnDataAccessor::_fix(eInspirationType type, int32_t durability)
{
    _fixed = {type, durability, CComboInfo::getComboValue(type, durability)};
}

void TurnDataAccessor::_fixAsFalseTreasure()
{
    const st_insp_header& header = _inspiration->getHeader();
    _fix(CInspHeaderInfo::convertInspirationType(header.subType, header.subNoiseType), header.subDurability);
    // No second draw happens here: Random becomes NoiseNormal, and a kind of weight 0 goes through
    // the fallback.
    if (_fixed.type == Random)
        _fixed.type = NoiseNormal;
    if (_weightOf(_fixed.type) == 0)
        _fixed.type = _getRandomResultTypeOnError(flagOf(_fixed.type));
}

eInspirationType TurnDataAccessor::_fixRandomType(uint32_t flags)
{
    // A follower draws for itself only if its flags are set and differ from its leader's. With
    // flags 0 or the same flags it copies the leader's drawn kind, or gets Normal if the leader
    // drew none.
    const bool hasParentsFlags =
        _traceParent && flags == _traceParent->_inspiration->getInspirationFlgs(eTraceStatus::Own);
    if (!_inspiration->getTraceOrigin() || (flags != 0 && !hasParentsFlags))
        _randomResult = _drawType(flags);
    else
        _randomResult = _traceParent && _traceParent->_randomResult != None ? _traceParent->_randomResult : Normal;
    return _randomResult;
}

eInspirationType TurnDataAccessor::_drawType(uint32_t flags) const
{
    std::array<int32_t, INSPIRATION_TYPE_COUNT> weights{};
    for (int32_t type = 0; type < INSPIRATION_TYPE_COUNT; ++type)
        if (flags & flagOf(static_cast<eInspirationType>(type)))
            weights[type] = getTypePercent(type);
    const auto drawn = chart::drawWeighted(weights);
    return drawn ? static_cast<eInspirationType>(*drawn) : _getRandomResultTypeOnError(flags);
}

// Noise is tried before soul: with both flagged, NoiseNormal at weight 0 and SoulNormal at 5, the
// answer is SoulNormal. Normal is the last resort, whatever its weight.
eInspirationType TurnDataAccessor::_getRandomResultTypeOnError(uint32_t flags) const
{
    if ((flags & TypeFlags::Noise) && _weightOf(NoiseNormal) > 0)
        return NoiseNormal;
    if ((flags & TypeFlags::Soul) && _weightOf(SoulNormal) > 0)
        return SoulNormal;
    return Normal;
}

bool TurnDataAccessor::countsAsInspiration() const
{
    if (_fixed.type != None && _fixed.type != Random)
        return checkTypeIsInspiration(_fixed.type);
    // Still undecided: flags of 0 leave the kind open for a target that traces nobody, while a
    // follower without flags is not counted.
    const uint32_t flags = _inspiration->getInspirationFlgs(eTraceStatus::Own);
    return (flags & TypeFlags::Inspiration) || (flags == 0 && !_inspiration->getTraceOrigin());
}
