// How sets, groups and inspirations read themselves.
#include "battle/engine/chart/reader/CTurnParser.h"
#include "battle/engine/chart/reader/ChartXml.h"
#include "battle/engine/chart/records/CInspSetInfo.h"

#include <algorithm>

using namespace chart::xml;
using engine::Vec2;

namespace {

// Older charts repeat the traced inspiration's kinds where newer ones leave them out.
constexpr int32_t FIRST_VERSION_WITH_OWN_TRACE_FLAGS = 1000;

// A group may have any of these names, and `parse` reads them all alike.
constexpr std::string_view GROUP_ELEMENTS[] = {"group",       "noise_group",      "request_group",
                                               "skill_group", "boss_skill_group", "enemy_skill_group"};

constexpr NamedValue TYPE_NAMES[] = {
    named("", eInspirationType::None),         named("NONE", eInspirationType::None),
    named("NORMAL", eInspirationType::Normal), named("BIG", eInspirationType::Big),
    named("RANDOM", eInspirationType::Random),
};

// Several names share a value: the HARD and COUNT families all read as Normal, and SOUL_BIG as
// Soul.
constexpr NamedValue NOISE_TYPES[] = {
    named("NORMAL", eNoiseType::Normal),
    named("PERFECT", eNoiseType::Perfect),
    named("NOISE_MOTHER", eNoiseType::Mother),
    named("NOISE_COLOR", eNoiseType::Color),
    named("NOISE_BIG", eNoiseType::Big),
    named("NOISE_RHYTHM", eNoiseType::Rhythm),
    named("SOUL", eNoiseType::Soul),
    named("SOUL_PLATINUM", eNoiseType::Platinum),
    named("SOUL_MOTHER", eNoiseType::SoulMother),
    named("HARD", eNoiseType::Normal),
    named("COUNT", eNoiseType::Normal),
    named("HARD_BIG", eNoiseType::Normal),
    named("COUNT_BIG", eNoiseType::Normal),
    named("SOUL_BIG", eNoiseType::Soul),
};

// Extra names beside those `colorBitsOf` reads. `_parseColor` joins both results, so WHITE and
// PURPLE each end as the Red bit.
constexpr NamedValue COLOR_ALIASES[] = {
    named("WHITE", flagOf(eColorIndex::Red)),
    named("PURPLE", flagOf(eColorIndex::Red)),
    named("ALL", ColorFlags::All),
};

/// Leaves the value, which a traced inspiration has copied, when the attribute is absent.
template <class Enum>
void readEnum(const Element* element, const char* attribute, std::span<const NamedValue> names, Enum unknown,
              Enum& value)
{
    if (const auto read = enumOf(element, attribute, names, static_cast<int32_t>(unknown)))
        value = static_cast<Enum>(*read);
}

// Offsets are read as whole numbers, and a missing axis is 0.
Vec2 offsetOf(const Element* element)
{
    return {static_cast<float>(intOf(element, "ofsx").value_or(0)),
            static_cast<float>(intOf(element, "ofsy").value_or(0))};
}

// Turns a list of type names into one bit per type. Repeated names change nothing, unknown ones
// are skipped, and a list with no known name gives 0.
uint32_t typeFlagsOf(std::string_view text)
{
    uint32_t flags = 0;
    for (const std::string_view name : splitNames(text))
        for (int32_t type = 0; type < INSPIRATION_TYPE_COUNT; ++type)
            if (name == CInspHeaderInfo::TYPEFLG_NAME_ARY[type])
                flags |= flagOf(static_cast<eInspirationType>(type));
    return flags;
}

}  // namespace

// Reads the set's own fields, then its groups in file order. The parser is only passed down, for
// the inspirations need the chart's data version.
bool CInspSetInfo::parse(const CTurnParser& parser, const Element* element)
{
    init();
    if (!isNamed(element, "set"))
        return false;
    _set.name = nameOf(element, "name");
    _set.delta = floatOf(element, "delta").value_or(0);
    _set.groupDispLimit = intOf(element, "group_limit").value_or(DEFAULT_GROUP_DISP_LIMIT);
    _set.noiseAutoDelete = isSet(element, "noise_auto_delete", true);
    // Both waits fall back to the defaults of the freshly reset record rather than to 0.
    _set.noiseAutoDeleteWait = intOf(element, "noise_auto_delete_wait").value_or(_set.noiseAutoDeleteWait);
    _set.hurryNextSet = isSet(element, "hurry_next_set");
    _set.hurryNextSetWait = intOf(element, "hurry_next_set_wait").value_or(_set.hurryNextSetWait);
    for (const Element* child : childrenOf(element))
        if (auto group = _newGroupInfo(); group->parse(parser, child))
            _groups.push_back(std::move(group));
    return true;
}

// Reads one group and the inspirations in it. It returns false for an element that is not listed
// in `GROUP_ELEMENTS`, and the set then drops the record.
bool CInspGroupInfo::parse(const CTurnParser& parser, const Element* element)
{
    init();
    if (std::ranges::none_of(GROUP_ELEMENTS, [&](std::string_view name) { return isNamed(element, name); }))
        return false;
    _group.name = nameOf(element, "name");
    _group.offset = withRates(element, "ofsx_rate", "ofsy_rate", offsetOf(element));
    _group.minimumAsGroup = intOf(element, "minimum_as_group").value_or(0);
    _group.interval = intOf(element, "interval").value_or(0);
    // The number is taken as the flag word itself, not as yes or no: `sub="48"` is 0x30, which
    // sets Sub and TopColor together. The two attributes below add their bits to it.
    _group.flags = static_cast<uint32_t>(intOf(element, "sub").value_or(0));
    if (intOf(element, "explosion_wait") == 1)
        _group.flags |= GroupFlags::ExplosionWait;
    if (isSet(element, "comment_out"))
        _group.flags |= GroupFlags::CommentOut;
    // Must follow the last change to the flags. `calcGroupFlgsOnPlay` later works this copy out
    // anew, once the group before it is known.
    _flagsOnPlay = _group.flags;
    // An inspiration joins the group only after it has read itself, so while one is being read the
    // group holds just those before it.
    for (const Element* child : childrenOf(element))
        if (auto inspiration = _newInspHeaderInfo(); inspiration->parse(parser, child, this))
            _inspirations.push_back(std::move(inspiration));
    return true;
}

// Tracing comes first because it copies another inspiration, and what follows then overwrites the
// copy. Type, durability and colour can keep copied values, whereas delay, offset and rotation go
// back to 0 when they are not written. Types must be read before the colour, whose mask depends on
// the noise type.
bool CInspHeaderInfo::parse(const CTurnParser& parser, const Element* element, CInspGroupInfo* group)
{
    init(group);
    if (!isNamed(element, "inspiration"))
        return false;
    const bool traced = _trace(intOf(element, "trace_id").value_or(-1), true);
    _header.delay = floatOf(element, "delay").value_or(0);
    _header.offset = offsetOf(element);
    _parseTypes(parser, element);
    _parseDurability(element);
    _header.rotationCenter = {floatOf(element, "rotx").value_or(0), floatOf(element, "roty").value_or(0)};
    // Charts give degrees and the record keeps radians: 90 becomes about 1.571.
    _header.rotation = floatOf(element, "rot_deg").value_or(0) * chart::PI_F / 180;
    // The attribute can only switch this on; any other value leaves a copied setting alone.
    if (intOf(element, "speed_trace") == 1)
        _header.speedTrace = true;
    _parseColor(element);
    // A traced inspiration does not read speed, lifetime or commands from its own element.
    if (!traced)
        _parseRoute(parser, element);
    return true;
}

// Works out which types the inspiration may become. The answer ends up in `typeFlags`, while
// `type` itself is always left as Random and the type before that is kept in `writtenType`.
void CInspHeaderInfo::_parseTypes(const CTurnParser& parser, const Element* element)
{
    readEnum(element, "type", TYPE_NAMES, eInspirationType::Normal, _header.type);
    readEnum(element, "noise_type", NOISE_TYPES, eNoiseType::None, _header.noiseType);
    readEnum(element, "type_sub", TYPE_NAMES, eInspirationType::Normal, _header.subType);
    readEnum(element, "noise_type_sub", NOISE_TYPES, eNoiseType::None, _header.subNoiseType);

    const eInspirationType resolved = convertInspirationType(_header.type, _header.noiseType);
    // A definite type gives exactly one bit. Only a random one looks at the list of names, and
    // without that list the flags stay as they were.
    if (resolved != eInspirationType::Random)
        _header.typeFlags = flagOf(resolved);
    else if (const char* names = element->Attribute("type_flgs"))
        _header.typeFlags = typeFlagsOf(names);
    _header.writtenType = _header.type;
    _header.type = eInspirationType::Random;

    const CInspHeaderInfo* origin = getTraceOrigin();
    // Needs the final flags, so it comes last. In a chart of version 999, flags equal to the
    // origin's count as not written and become 0; from version 1000 on, equal flags are kept.
    if (origin && parser.getDataVersion() < FIRST_VERSION_WITH_OWN_TRACE_FLAGS &&
        _header.typeFlags == origin->_header.typeFlags)
        _header.typeFlags = 0;
}

// A durability of 0 gives way to `noise_count`: 0 with a count of 3 gives 3. With neither, an
// inspiration of its own gets 1, while a traced one may keep 0.
void CInspHeaderInfo::_parseDurability(const Element* element)
{
    _header.durability = intOf(element, "durability").value_or(_header.durability);
    if (_header.durability == 0)
        _header.durability = intOf(element, "noise_count").value_or(0);
    if (!getTraceOrigin())
        _header.durability = std::max(_header.durability, 1);
    // The sub durability is at least 1 even for a traced inspiration.
    _header.subDurability = std::max(intOf(element, "durability_sub").value_or(_header.subDurability), 1);
}

// A number is taken as the bits themselves, so 0 clears the colours, as an empty attribute does.
// Names that yield no permitted bit leave the colours unchanged, as does a missing attribute.
void CInspHeaderInfo::_parseColor(const Element* element)
{
    const char* text = element->Attribute("color");
    if (!text)
        return;
    // An inspiration with a noise type may only have the bits in `Attributes`; one without may
    // have any.
    const uint32_t allowed = _header.noiseType == eNoiseType::None ? ~0u : ColorFlags::Attributes;
    if (const auto number = intOf(element, "color"); number || !*text)
        _header.colorFlags = static_cast<uint32_t>(number.value_or(0)) & allowed;
    else if (const uint32_t bits = (colorBitsOf(text) | bitsOf(text, COLOR_ALIASES)) & allowed)
        _header.colorFlags = bits;
}

// Reads how the inspiration moves. Speed falls back to the value already in the header, lifetime
// to 0, and children that are not commands are skipped.
void CInspHeaderInfo::_parseRoute(const CTurnParser& parser, const Element* element)
{
    _header.speed = floatOf(element, "speed").value_or(_header.speed);
    _header.lifetime = intOf(element, "lifetime").value_or(0);
    for (const Element* child : childrenOf(element))
        if (auto command = std::make_unique<CInspCommandInfo>(); command->parse(parser, child, this))
            _commands.push_back(std::move(command));
}
