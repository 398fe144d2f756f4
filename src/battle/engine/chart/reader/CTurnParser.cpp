/*
 * Walks a chart document and passes what it finds to the receiver given to `init`, without keeping
 * any record itself. `xml2data` announces the start, picks the reader by the root's name and, for
 * saved data, goes through the info, group, set and play sections in that order. Records parse
 * themselves, and those that succeed are moved to the receiver, which then owns them.
 */
#include "battle/engine/chart/reader/CTurnParser.h"

#include "battle/engine/chart/reader/ChartXml.h"
#include "battle/engine/chart/records/CInspPartInfo.h"

#include <algorithm>

using namespace chart::xml;

namespace {

// Bounds for the stage's speed: 5 percent is raised to 10, and 900 is cut to 500.
constexpr int32_t SLOWEST_PERCENT = 10;
constexpr int32_t FASTEST_PERCENT = 500;

}  // namespace

// The pointer is borrowed, so the receiver must stay alive until `term` or another `init`. After a
// null one, `xml2data` refuses to read.
bool CTurnParser::init(ITurnReceiver* receiver)
{
    _receiver = receiver;
    return receiver != nullptr;
}

int32_t CTurnParser::getIntValue(const Element* element, const char* name, int32_t fallback)
{
    return intOf(element, name).value_or(fallback);
}

float CTurnParser::getFloatValue(const Element* element, const char* name, float fallback)
{
    return floatOf(element, name).value_or(fallback);
}

bool CTurnParser::xml2data(const tinyxml2::XMLDocument& document, st_stage_info* stageInfo)
{
    if (!_receiver)
        return false;
    // Emptied before anything is read, so that a rejected document does not leave the values of an
    // earlier chart.
    if (stageInfo)
        *stageInfo = {};
    _receiver->onStartParse(eParseType::DocumentStart);
    const Element* root = document.FirstChildElement();
    if (!root)
        return false;
    // Read ahead of the sections, because groups and sets are handed this parser and can ask it
    // for the version.
    _dataVersion = getIntValue(root, "data_version", 0);
    const bool accepted =
        isNamed(root, "root_data") ? parseSaveData(root, stageInfo) : isNamed(root, "root_copy") && parseCopyData(root);
    _receiver->onEndParse(eParseType::DocumentEnd);
    return accepted;
}

// The order is fixed here and does not follow the document: a play section written first is still
// read last. Of several info sections the first one counts, while the other kinds may repeat.
bool CTurnParser::parseSaveData(const Element* root, st_stage_info* stageInfo)
{
    if (const Element* section = root->FirstChildElement("info_section"))
        parseInfoSection(section, stageInfo);
    for (const Element* section : childrenOf(root, "group_section"))
        parseGroupSection(section);
    for (const Element* section : childrenOf(root, "set_section"))
        parseSetSection(section);
    for (const Element* section : childrenOf(root, "play_section"))
        parsePlaySection(section);
    return true;
}

void CTurnParser::parseInfoSection(const Element* section, st_stage_info* stageInfo)
{
    // This may be null; the readers then answer their fallbacks, and the receiver still gets a
    // full set of defaults.
    const Element* element = section->FirstChildElement("stage_info");
    st_stage_info info;
    info.playerHp = getIntValue(element, "player_hp", info.playerHp);
    info.speedPercent =
        std::clamp(getIntValue(element, "speed_percent", info.speedPercent), SLOWEST_PERCENT, FASTEST_PERCENT);
    // Zero and negative values count as absent, so the default stays. Unlike the normal speed,
    // this one has no upper bound.
    if (const int32_t percent = getIntValue(element, "fever_speed_percent", 0); percent > 0)
        info.feverSpeedPercent = percent;
    info.baseBpm = getIntValue(element, "base_bpm", info.baseBpm);
    if (stageInfo)
        *stageInfo = info;
    _receiver->setStageInfo(info);
}

void CTurnParser::parseGroupSection(const Element* section)
{
    // The tag is not checked here: `parse` decides, and a record that refuses its element is freed
    // at the end of the pass.
    for (const Element* element : childrenOf(section))
        if (auto group = std::make_unique<CInspGroupInfo>(); group->parse(*this, element))
            _receiver->addInspGroup(std::move(group));
}

void CTurnParser::parseSetSection(const Element* section)
{
    for (const Element* element : childrenOf(section))
        if (auto set = std::make_unique<CInspSetInfo>(); set->parse(*this, element))
            _receiver->addInspSet(std::move(set));
}

void CTurnParser::parsePlaySection(const Element* section)
{
    // The two calls bracket the parts of one section, so the receiver can tell where each section
    // begins and ends, even an empty one.
    _receiver->onStartParse(eParseType::PlaySection);
    for (const Element* element : childrenOf(section))
        if (auto part = std::make_unique<CInspPartInfo>(); part->parse(element))
            _receiver->addInspPart(std::move(part));
    _receiver->onEndParse(eParseType::PlaySection);
}
