// How parts, turns and what turns hold read themselves.
#include "battle/engine/chart/reader/ChartXml.h"
#include "battle/engine/chart/records/CInspPartInfo.h"

using namespace chart::xml;

namespace {

// A name's position is the index of its weight in the turn's `colorWeights`, so reordering this
// list would move weights to other colours.
constexpr const char* COLOR_PER_OUTPUT_NAME[] = {"rainbow_per", "blue_per",   "green_per",
                                                 "red_per",     "yellow_per", "pink_per"};

// A name's position is its index in `typeWeights`. Slot 0 has no attribute of its own, and the
// loop that uses the table starts at 1.
constexpr const char* TYPE_PER_OUTPUT_NAME[INSPIRATION_TYPE_COUNT] = {
    "",
    "tp_normal",
    "tp_big",
    "tp_noise_normal",
    "tp_noise_perfect",
    "tp_noise_mother",
    "tp_noise_platinum",
    "tp_noise_big",
    "tp_noise_rhythm",
    "tp_soul_normal",
    "tp_soul_mother",
    "tp_soul_platinum",
    "tp_shooter_up",
    "tp_shooter_ru",
    "tp_shooter_right",
    "tp_shooter_rd",
    "tp_shooter_down",
    "tp_shooter_ld",
    "tp_shooter_left",
    "tp_shooter_lu",
};

}  // namespace

// Reads the part's own fields, then offers each child element to a fresh turn. A turn that refuses
// its element is dropped, so other children such as `boss_data` may stand among the turns, and the
// turns keep the order of the file.
bool CInspPartInfo::parse(const Element* element)
{
    init();
    if (!_parsePart(element, &_part))
        return false;
    for (const Element* child : childrenOf(element))
        if (auto turn = _newTurnInfo(); turn->parse(child))
            _turns.push_back(std::move(turn));
    return true;
}

// Fills only the struct it is given. The two boss elements are optional, and without one its
// fields stay as they were. The fallbacks count only once the element exists: a `boss_param` with
// just `boss_hp="800"` gives 800 hp, 100 attack, 100 defence and action 0.
bool CInspPartInfo::_parsePart(const Element* element, st_insp_part* part) const
{
    if (!isNamed(element, "part"))
        return false;
    part->name = nameOf(element, "name");
    part->groupDispLimit = intOf(element, "group_limit").value_or(DEFAULT_GROUP_DISP_LIMIT);
    part->useBossData = isSet(element, "use_boss_data");
    if (const Element* boss = element->FirstChildElement("boss_data")) {
        part->ubid = intOf(boss, "ubid").value_or(1);
        part->bossAttribute = intOf(boss, "boss_attribute").value_or(-1);
        part->bossName = nameOf(boss, "boss_name");
        part->titleName = nameOf(boss, "title_name");
    }
    if (const Element* boss = element->FirstChildElement("boss_param")) {
        part->bossHp = intOf(boss, "boss_hp").value_or(5000);
        part->bossAttack = intOf(boss, "boss_attack").value_or(100);
        part->bossDefence = intOf(boss, "boss_defence").value_or(100);
        part->bossActionId = intOf(boss, "boss_action_id").value_or(0);
    }
    return true;
}

// False means the element is no turn, which the part uses to skip it; the record has been reset by
// then.
bool CInspTurnInfo::parse(const Element* element)
{
    init();
    if (!isNamed(element, "turn"))
        return false;
    _turn.name = nameOf(element, "name");
    for (size_t color = 0; color < std::size(COLOR_PER_OUTPUT_NAME); ++color)
        _turn.colorWeights[color] = intOf(element, COLOR_PER_OUTPUT_NAME[color]).value_or(DEFAULT_CHART_WEIGHT);
    for (size_t type = 1; type < std::size(TYPE_PER_OUTPUT_NAME); ++type)
        _turn.typeWeights[type] = intOf(element, TYPE_PER_OUTPUT_NAME[type]).value_or(DEFAULT_CHART_WEIGHT);
    _turn.chainRequirement = intOf(element, "chain_requirement").value_or(0);
    _turn.randomSub = isSet(element, "random_sub");
    _turn.randomRate = intOf(element, "random_rate").value_or(DEFAULT_CHART_WEIGHT);
    _turn.loop = isSet(element, "loop", true);
    _turn.colorDeal = isSet(element, "is_color_deal");
    // Without the attribute the flags keep what `init` left.
    if (const char* colors = element->Attribute("color_deal_flgs"))
        _turn.colorDealFlags = colorBitsOf(colors);
    _turn.tempoChange = intOf(element, "tempo_change").value_or(0);
    setValue(eTurnValueKey::TreasureMax, intOf(element, "treasure").value_or(0));

    for (const Element* child : childrenOf(element))
        if (auto callSet = std::make_unique<CInspCallSetInfo>(); callSet->parse(child))
            _callSets.push_back(std::move(callSet));
    return true;
}

// Keeps only the name of the set. The pointer stays null until `link` looks the name up, which
// needs the sets to be read.
bool CInspCallSetInfo::parse(const Element* element)
{
    init();
    if (!isNamed(element, "call_set"))
        return false;
    _call.name = nameOf(element, "name");
    // An absent attribute compares as less than 0, so the call is then a main one. Any positive
    // number sets the same single flag.
    setValue(eCallSetValue::Sub, intOf(element, "sub") > 0);
    _call.delay = intOf(element, "delay").value_or(0);
    return true;
}

bool CInspEnemyActionInfo::parse(const Element* element)
{
    init();
    if (!isNamed(element, "enemy_action"))
        return false;
    // The fallbacks are the values that `init` has just restored: id 2001 and level 1.
    _action.id = intOf(element, "id").value_or(_action.id);
    _action.level = intOf(element, "level").value_or(_action.level);
    // `shout` comes first, and `text` counts only if no shout has been stored.
    for (const char* attribute : {"shout", "text"})
        if (const char* text = element->Attribute(attribute); text && _action.text.empty())
            setShoutStr(text);
    return true;
}
