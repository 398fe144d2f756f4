/*
 * Works out what kind of target a record is, how it counts and which colours it takes, and turns
 * its commands into a timed route. A record may follow an earlier one of its group through
 * traceId: with Traced status, a getter reads either the record at the end of that chain or the
 * first value set along it. resetTraceInspiration builds the link, and the group given to it, or
 * to init or copy, is where the chain is looked up.
 */
#include "battle/engine/chart/records/CInspHeaderInfo.h"

#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/chart/player/TurnDataAccessor.h"
#include "battle/engine/chart/records/CInspGroupInfo.h"

#include <bit>
#include <utility>

namespace {

// A noise type without a case here, None among them, gives nullopt, which lets
// convertInspirationType fall back on the written type.
std::optional<eInspirationType> typeOfNoise(eNoiseType noiseType)
{
    switch (noiseType) {
    case eNoiseType::Normal:
    case eNoiseType::Color: return eInspirationType::NoiseNormal;
    case eNoiseType::Perfect: return eInspirationType::NoisePerfect;
    case eNoiseType::Mother: return eInspirationType::NoiseMother;
    case eNoiseType::Big: return eInspirationType::NoiseBig;
    case eNoiseType::Rhythm: return eInspirationType::NoiseRhythm;
    case eNoiseType::Soul: return eInspirationType::SoulNormal;
    case eNoiseType::Platinum: return eInspirationType::NoiseTreasure;
    case eNoiseType::SoulMother: return eInspirationType::SoulMother;
    default: return std::nullopt;
    }
}

// A result of 0 means the count type has no flag class of its own; getInspirationCount then asks
// isInspiration instead.
uint32_t maskOf(eInspCountType type)
{
    switch (type) {
    case eInspCountType::Inspiration: return TypeFlags::Inspiration;
    case eInspCountType::NoiseAndSoul: return TypeFlags::Noise | TypeFlags::Soul;
    case eInspCountType::Noise: return TypeFlags::Noise;
    case eInspCountType::Soul: return TypeFlags::Soul;
    default: return 0;
    }
}

// A default value counts as not set, so a following record cannot use its own 0 or None to
// override what it took from its origin.
template <class Value>
void keepIfSet(Value& target, Value own)
{
    if (own != Value{})
        target = own;
}

}  // namespace

// The position of a name is its eInspirationType value, since both lookups cast between index and
// enum. Keep the order in step with the enum and fill every slot: a missing entry would be a null
// pointer, which getInspTypeFromName cannot compare.
const std::array<const char*, INSPIRATION_TYPE_COUNT> CInspHeaderInfo::TYPEFLG_NAME_ARY = {
    "",
    "NORMAL",
    "BIG",
    "NOISE_NORMAL",
    "NOISE_PERFECT",
    "NOISE_MOTHER",
    "NOISE_TREASURE",
    "NOISE_BIG",
    "NOISE_RHYTHM",
    "SOUL_NORMAL",
    "SOUL_MOTHER",
    "SOUL_TREASURE",
    "SHOOTER_UP",
    "SHOOTER_RU",
    "SHOOTER_RIGHT",
    "SHOOTER_RD",
    "SHOOTER_DOWN",
    "SHOOTER_LD",
    "SHOOTER_LEFT",
    "SHOOTER_LU",
};

// The noise type wins over the written type: Normal with Mother gives NoiseMother. Without a noise
// type the written type stands if checkTypeIsInspiration accepts it, and otherwise becomes
// NoiseNormal. Random is tested first, so no noise type can override it.
eInspirationType CInspHeaderInfo::convertInspirationType(eInspirationType type, eNoiseType noiseType)
{
    if (type == eInspirationType::Random || (type == eInspirationType::None && noiseType == eNoiseType::None))
        return eInspirationType::Random;
    return typeOfNoise(noiseType).value_or(checkTypeIsInspiration(type) ? type : eInspirationType::NoiseNormal);
}

eInspirationType CInspHeaderInfo::getInspTypeFromName(const char* name)
{
    for (int32_t type = 0; name && type < INSPIRATION_TYPE_COUNT; ++type)
        if (std::string_view(name) == TYPEFLG_NAME_ARY[type])
            return static_cast<eInspirationType>(type);
    return eInspirationType::None;
}

const char* CInspHeaderInfo::getInspTypeName(eInspirationType type)
{
    const auto index = static_cast<int32_t>(type);
    return chart::hasIndex(TYPEFLG_NAME_ARY, index) ? TYPEFLG_NAME_ARY[index] : nullptr;
}

void CInspHeaderInfo::init(CInspGroupInfo* group)
{
    term();
    _lastPosition = {};
    _group = group;
    _header = {};
}

// init runs first because it empties the commands and resets the header, which are then filled
// from the other record. The group comes from the caller, so a copied traceId is looked up among
// the new group's records.
void CInspHeaderInfo::copy(const CInspHeaderInfo& other, CInspGroupInfo* group)
{
    init(group);
    _lastPosition = other._lastPosition;
    _header = other._header;
    for (const auto& command : other._commands)
        _copyCommand(*command);
}

void CInspHeaderInfo::_copyCommand(const CInspCommandInfo& command)
{
    _commands.emplace_back(std::make_unique<CInspCommandInfo>())->copy(command, this);
}

// Replaces the whole header with the origin's, except for the type and colour flags, and records
// the link. A negative index, one past the last record, or one that is not before this record
// fails and leaves the header as it was.
bool CInspHeaderInfo::_trace(int32_t index, bool traceColor)
{
    // Only earlier inspirations can be traced, so a line of traces always ends.
    for (int32_t i = 0; _group && i <= index && i < _group->getInspHeaderCount(); ++i) {
        const CInspHeaderInfo* origin = _group->getInspHeaderInfo(i);
        // Meeting this record before the index is reached means the index points at itself or a
        // later record, which could close a loop and make _source recurse for ever.
        if (origin == this)
            break;
        if (i < index)
            continue;
        const st_insp_header own = std::exchange(_header, origin->_header);
        _header.traceId = index;
        _header.typeFlags = own.typeFlags;
        _header.colorFlags = traceColor ? ColorFlags::FromTraceParent : own.colorFlags;
        // The origin's Random only says that its kind lies in its flags, and those were not taken
        // over, so the type goes back to the one it was written with.
        if (_header.type == eInspirationType::Random)
            _header.type = _header.writtenType;
        return true;
    }
    return false;
}

bool CInspHeaderInfo::resetTraceInspiration(CInspGroupInfo* group, int32_t index, bool traceColor)
{
    // Saved before _trace overwrites the header; the lines after the call restore from this copy.
    const st_insp_header own = _header;
    _group = group;
    if (!_trace(index, traceColor))
        return false;
    _header.delay = own.delay;
    _header.offset = own.offset;
    _header.rotationCenter = own.rotationCenter;
    _header.rotation = own.rotation;
    // From here on a value survives only if this record set it: an own durability of 5 stays 5,
    // while 0 leaves the origin's 3 in place.
    keepIfSet(_header.type, own.type);
    keepIfSet(_header.noiseType, own.noiseType);
    keepIfSet(_header.durability, own.durability);
    keepIfSet(_header.subType, own.subType);
    keepIfSet(_header.subNoiseType, own.subNoiseType);
    keepIfSet(_header.subDurability, own.subDurability);
    return true;
}

const CInspHeaderInfo* CInspHeaderInfo::getTraceOrigin() const
{
    return _group ? _group->getInspHeaderInfo(_header.traceId) : nullptr;
}

// Follows the chain to its end, so with A tracing B and B tracing C the answer is C. The first
// record without an origin ends the recursion, as does any status other than Traced.
const CInspHeaderInfo& CInspHeaderInfo::_source(eTraceStatus status) const
{
    const CInspHeaderInfo* origin = status == eTraceStatus::Traced ? getTraceOrigin() : nullptr;
    return origin ? origin->_source(status) : *this;
}

// Unlike _source, this stops at the first record on the chain where the field differs from its
// default. If none sets it, the default of the last record is returned.
template <class Value>
Value CInspHeaderInfo::_ownOrTraced(Value st_insp_header::*field, eTraceStatus status) const
{
    const CInspHeaderInfo* origin = status == eTraceStatus::Traced ? getTraceOrigin() : nullptr;
    return origin && _header.*field == Value{} ? origin->_ownOrTraced(field, status) : _header.*field;
}

int32_t CInspHeaderInfo::getCommandCount(eTraceStatus status) const
{
    return chart::countOf(_source(status)._commands);
}

const CInspCommandInfo* CInspHeaderInfo::getCommandInfo(int32_t index, eTraceStatus status) const
{
    return chart::recordAt(_source(status)._commands, index);
}

eInspirationType CInspHeaderInfo::getInspirationType(eTraceStatus status) const
{
    // The two fields are resolved separately, so the type may come from this record and the noise
    // type from one further along the chain.
    return convertInspirationType(_ownOrTraced(&st_insp_header::type, status),
                                  _ownOrTraced(&st_insp_header::noiseType, status));
}

uint32_t CInspHeaderInfo::getInspirationFlgs(eTraceStatus status) const
{
    return _ownOrTraced(&st_insp_header::typeFlags, status);
}

bool CInspHeaderInfo::isInspiration(eTraceStatus status) const
{
    // No flags at all means a plain inspiration, the same reading that getInspirationCount gives
    // them.
    const uint32_t flags = getInspirationFlgs(status);
    return flags == 0 || (flags & TypeFlags::Inspiration);
}

float CInspHeaderInfo::getInspirationCount(eInspCountType type, bool countPerfect) const
{
    uint32_t flags = getInspirationFlgs(eTraceStatus::Traced);
    if (flags == 0)
        flags = flagOf(eInspirationType::Normal);
    // The comparison is for equality, so only a target that is certain to be a perfect noise drops
    // out; a random one with further flags still counts.
    if (!countPerfect && flags == flagOf(eInspirationType::NoisePerfect))
        return 0;
    const uint32_t mask = maskOf(type);
    if (mask == 0)
        return isInspiration(eTraceStatus::Traced) ? 1 : 0;
    if (!(flags & mask))
        return 0;
    // Flags wholly inside the mask count 1. If one flag lies inside and another outside, the
    // target could turn out either way and counts 0.5.
    return flags & ~mask ? 0.5f : 1;
}

bool CInspHeaderInfo::isColorDealTypeColorless(eTraceStatus status) const
{
    const CInspHeaderInfo& source = _source(status);
    // A treasure is judged by the kind it may be disguised as. With both sub values None the
    // conversion gives Random, so such a treasure is colourless.
    if (source.isTreasure(status))
        return convertInspirationType(source._header.subType, source._header.subNoiseType) != eInspirationType::Normal;
    return !source.isInspiration(status);
}

uint32_t CInspHeaderInfo::getColorDealFlag(eTraceStatus status) const
{
    if (isColorDealTypeColorless(status))
        return 0;
    // Bits outside All are dropped before the test, so a header with only such bits is open to
    // every colour, like one with none. That leaves 0 to mean colourless.
    const uint32_t flags = _source(status)._header.colorFlags & ColorFlags::All;
    return flags ? flags : ColorFlags::All;
}

eColorDealType CInspHeaderInfo::getColorDealType(eTraceStatus status, uint32_t mask) const
{
    const uint32_t flags = getColorDealFlag(status);
    if (flags == 0)
        return eColorDealType::Colorless;
    if (!(flags & mask))
        return eColorDealType::Outside;
    // The mask decides only whether the target is Outside and does not narrow the flags: 0b110
    // with mask 0b010 is still Several. A lone 0b100 has two trailing zeros and becomes colour
    // index 2.
    return std::has_single_bit(flags) ? static_cast<eColorDealType>(std::countr_zero(flags)) : eColorDealType::Several;
}

// Uses this record's own commands and speed without following a trace, so call it on the record
// that holds the route. Slots match command indexes, and a command without an action keeps its
// empty slot.
float CInspHeaderInfo::fixInspirationRoute(TurnDataAccessor* accessor) const
{
    auto route = std::make_shared<InspirationRoute>(_commands.size());
    float speed = _header.speed;
    float time = 0;
    for (size_t i = 0; i < _commands.size(); ++i) {
        // Taken before the action of the same command, so a new speed already applies to that
        // command's move and lasts until the next change.
        if (const auto* change = _commands[i]->getSetInspiration())
            speed = change->speed.value_or(speed);
        const st_insp_action* action = _commands[i]->getAction();
        if (!action)
            continue;
        // The action is copied into the route first and changed there, which leaves the chart's
        // command untouched for the next target.
        time += _fixActionRoute(accessor, (*route)[i] = *action, speed);
        if (action->type == eInspirationActionType::Disappear)
            break;
    }
    accessor->motion.route = std::move(route);
    return time;
}

float CInspHeaderInfo::_fixActionRoute(TurnDataAccessor* accessor, st_insp_action& action, float speed)
{
    using enum eInspirationActionType;
    switch (action.type) {
    case Appear: action.moves.resize(1); return 0;
    case Disappear:
    case Wait: return static_cast<float>(action.wait);
    case ToTouch:
        action.moves = {{.length = CInspCommandInfo::TO_TOUCH_LENGTH}};
        return CInspCommandInfo::TO_TOUCH_LENGTH / speed;
    case Straight:
        // The spreads must be drawn before the lengths are summed below, so that the time fits the
        // moves really made. At speed 50, lengths of 60 and 40 take 2.
        for (un_insp_move& move : action.moves)
            move = un_insp_move::along(move.offset + move.drawSpread());
        accessor->motion.aimed = true;
        [[fallthrough]];
    case CircleSegments:
    case BezierSegments:
    case SplineSegments: {
        float length = 0;
        for (const un_insp_move& move : action.moves)
            length += move.length;
        return length / speed;
    }
    default: return 0;
    }
}
