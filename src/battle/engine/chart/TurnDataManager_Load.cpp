/*
 * Reads chart documents into four separate groups of records: stage, fever, boss skill and heart.
 * A load method first sets _chart.mode, then _readFile obtains the document and passes it to a
 * parser bound to this manager. The mode decides which records receive what is given to the add
 * methods, and which flags it carries. When the document ends, stage and fever parts are linked to
 * the sets of their own chart.
 */
#include "battle/engine/chart/TurnDataManager.h"

#include "battle/engine/chart/ChartReadAhead.h"
#include "battle/engine/chart/reader/CTurnParser.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "engine/services/Files.h"

#include <tinyxml2.h>

namespace {

constexpr const char* DEFAULT_CHART = "default.xml";

}  // namespace

TurnDataManager::TurnDataManager()
{
    _player.init(this);
    _player.setInspArea(0, 0, CTurnParser::getInspAreaW(), CTurnParser::getInspAreaH());
}

void TurnDataManager::init()
{
    removeAllEmitterAndAccessor();
    _player.init(this);
    _colorDealer.term();
    _chart = {};
    _clock = {};
    _play = {};
    _hearts = {};
    _eventCallback = nullptr;
    _isExploding = false;
    _script = nullptr;
    _bossReference = {};
    _boss.init(this);
    _comboInfo.init();
}

void TurnDataManager::setStage(int32_t stageId)
{
    _chart.stageId = stageId;
    _boss.setStage(stageId);
}

bool TurnDataManager::setStageInfoClass(const StageInfo* stage)
{
    if (!stage)
        return false;
    _stage = stage;
    const ConstData* master = ConstData::getInstance();
    _heartRecords = master ? master->getStageHeartInfoVec(stage->heart_id) : decltype(_heartRecords){};
    // Without a record and at turn 0, the next heart turn asked for is 1, unless a restore comes
    // first.
    _hearts.record = nullptr;
    _hearts.turn = 0;
    return true;
}

bool TurnDataManager::loadXml(const std::string& name)
{
    _chart.mode = ParseMode::Stage;
    // The default chart steps in only for a file that cannot be read or parsed. A chart that
    // parses but leaves no parts gives false instead.
    return _readFile(name) ? getPartCount() > 0 : _readFile(DEFAULT_CHART);
}

bool TurnDataManager::loadFeverXml(const std::string& name)
{
    _startOver(ParseMode::Fever);
    _chart.feverSpeedPercent = st_stage_info{}.feverSpeedPercent;
    return !name.empty() && _readFile(name) && !_chart.fever.parts.empty();
}

bool TurnDataManager::loadBossSkillXml()
{
    _startOver(ParseMode::BossSkill);
    return _readFile(BOSS_SKILL_CHART) && !_chart.bossSkill.groups.empty();
}

bool TurnDataManager::loadHeartXml()
{
    _startOver(ParseMode::Heart);
    // The set belonged to the records just emptied, so the pointer must not outlive them.
    _hearts.set = nullptr;
    return _readFile(HEART_CHART) && !_chart.heart.sets.empty();
}

void TurnDataManager::_startOver(ParseMode mode)
{
    // Whatever is playing may point into the records that go.
    removeAllEmitterAndAccessor();
    _player.term();
    _play.turn = nullptr;
    // The mode has to change before the next line, which empties whichever records the mode
    // selects.
    _chart.mode = mode;
    _recordsBeingRead() = {};
}

// True means that a document was parsed, not that it held usable records; the load methods look at
// their lists for that. A document read ahead spares the file access.
bool TurnDataManager::_readFile(const std::string& name)
{
    if (const std::unique_ptr<tinyxml2::XMLDocument> readAhead = ChartReadAhead::take(name)) {
        xml2data(*readAhead);
        return true;
    }
    const std::string text = engine::Files::readText(ChartReadAhead::FOLDER + name);
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return false;
    xml2data(document);
    return true;
}

bool TurnDataManager::xml2data(const tinyxml2::XMLDocument& document)
{
    CTurnParser parser;
    return parser.init(this) && parser.xml2data(document, &_chart.info);
}

TurnDataManager::Records& TurnDataManager::_recordsBeingRead()
{
    switch (_chart.mode) {
    case ParseMode::Fever: return _chart.fever;
    case ParseMode::BossSkill: return _chart.bossSkill;
    case ParseMode::Heart: return _chart.heart;
    default: return _chart.stage;
    }
}

void TurnDataManager::onEndParse(eParseType type)
{
    // Linking waits for the whole document, so that a part can refer to a set that comes after it.
    if (type != eParseType::DocumentEnd)
        return;
    for (const Records* records : {&_chart.stage, &_chart.fever})
        for (const auto& part : records->parts)
            part->linkCallSet(records->sets);
}

// A fever chart hands over just its speed here, so that the stage's own info is not replaced. Boss
// skill and heart charts change nothing.
void TurnDataManager::setStageInfo(const st_stage_info& info)
{
    if (_chart.mode == ParseMode::Stage)
        _chart.info = info;
    else if (_chart.mode == ParseMode::Fever)
        _chart.feverSpeedPercent = info.feverSpeedPercent;
}

void TurnDataManager::addInspPart(std::unique_ptr<CInspPartInfo> part)
{
    // Boss skill and heart charts keep no parts; a part given in those modes is destroyed on
    // return.
    if (_chart.mode != ParseMode::Stage && _chart.mode != ParseMode::Fever)
        return;
    part->setFeverFlgToTurn(_chart.mode == ParseMode::Fever);
    _recordsBeingRead().parts.push_back(std::move(part));
}

void TurnDataManager::addInspSet(std::unique_ptr<CInspSetInfo> set)
{
    // Boss skills are looked up directly by group name, so their sets are dropped.
    if (_chart.mode == ParseMode::BossSkill)
        return;
    set->setHeartTypeGroupFlag(_chart.mode == ParseMode::Heart);
    _recordsBeingRead().sets.push_back(std::move(set));
}

void TurnDataManager::addInspGroup(std::unique_ptr<CInspGroupInfo> group)
{
    group->setBossSkillFlag(_chart.mode == ParseMode::BossSkill);
    group->setHeartTypeFlag(_chart.mode == ParseMode::Heart);
    _recordsBeingRead().groups.push_back(std::move(group));
}
