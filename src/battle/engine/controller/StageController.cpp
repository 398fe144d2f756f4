/*
 * Sets up one battle from its start request, answers questions about its stage and mode, and keeps
 * its tallies. `init` loads the rule tables and links the script manager to the chart and to this
 * controller. `setupParameter` copies the request, tries to resume a snapshot, makes the data sets
 * of both sides and lets `setupStageData` load the charts and enter a part; the teams are filled
 * after that. During play the `addRecord_` methods feed a record of the whole battle and, inside
 * it, one of the current turn.
 */
#include "battle/engine/controller/StageController.h"

#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/ChartReadAhead.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/script/CScriptManager.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/events/EventDispatcher.h"
#include "net/call/ServerAPICall.h"
#include "net/call/ServerApiCallQueue.h"
#include "net/requests/PostDataKVS.h"
#include "session/NetworkLogic.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr const char* TABLE_FOLDER = "dat";
// The percentage that leaves damage unchanged. It stands for every pair of attributes that the
// table does not set.
constexpr int32_t ALL_ATTRIBUTES = 100;

/// What each game mode allows, by mode.
constexpr ModeParam MODE_PARAMS[] = {
    // pause, continue, score, total turn limit, encore, speed clear, treasure drops
    {true, true, false, false, false, true, true},     // normal
    {true, true, false, false, false, true, true},     // high-rate
    {false, true, false, false, false, true, true},    // plain
    {true, true, false, false, false, true, true},     // descent
    {true, true, false, false, false, true, false},    // tower
    {true, true, true, false, true, false, false},     // live
    {true, false, false, false, false, false, false},  // ranked battle
    {false, false, false, false, false, false, false}  // opening tutorial
};

/// A row of "ingame_attribute_bonus": what attribute `idx` deals to each of the four.
struct AttributeBonusRow {
    int32_t idx = 0, b = 0, g = 0, r = 0, y = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, idx, b, g, r, y); }
};

// A row of "ingame_skill_wait": one `eSkillCategory`, held as its number.
struct SkillWaitRow {
    int32_t effect_type = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, effect_type); }
};

}  // namespace

StageController::StageController()
    : _drops(std::make_unique<DropListManager>()), _chart(std::make_unique<TurnDataManager>()),
      _script(std::make_unique<CScriptManager>()), _call(std::make_unique<ServerAPICall>())
{
    // The table has no initial values of its own, so it must be filled before anything can ask for
    // a bonus, even if the settings are not loaded yet.
    for (auto& row : _inner.attributeBonus)
        row.fill(ALL_ATTRIBUTES);
    _bpm.setBpm(128);
    _queue = engine::create<ServerApiCallQueue>(_call.get());
}

StageController::~StageController()
{
    // The queue was made with a plain pointer to `_call`, so this reference to it is dropped while
    // `_call` still exists.
    _queue = nullptr;
    _dataSets.clear();
    _stageEvents.reset();
    // The script manager was handed pointers to the chart and to this controller, so it is ended
    // while both are still there.
    _script->term();
}

bool StageController::init()
{
    progress.current = StageProgress::Start;
    _feverLevel = FeverLevel::Normal;
    _song.frameTime = 0;
    _song.elapsed = 0;
    _feverPoint = 0;
    loadSettingJson();
    // A second `init` keeps the first subscription, so one event is not handled twice. The handler
    // captures `this`; the destructor resets the subscription for that reason.
    if (!_stageEvents)
        _stageEvents = engine::events().subscribe(
            StageEvent::EVENT_NAME, [this](engine::CustomEvent& event) { onStageEvent(event); }, 1);
    _script->init();
    _script->setTurnDataManager(_chart.get());
    _script->setStageController(this);
    return true;
}

void StageController::onStageEvent(engine::CustomEvent& event)
{
    // An event that carries no stage data gives null and is ignored, as is data of a kind other
    // than `SetBgmLevel`.
    const auto* data = event.get<StageEventData>();
    if (data && data->kind == StageEventData::Kind::SetBgmLevel)
        SoundUtils::changeStageBgmMusicLevel(data->level, data->applyNow);
}

// A tuning table that is empty or fails to load leaves the current settings in place. The other
// three tables are cleared or reset first, so nothing of an earlier load stays in them.
void StageController::loadSettingJson()
{
    if (JsonSerializeRoot<IngameSetting> settings; settings.loadFile("ingame_setting", TABLE_FOLDER)) {
        if (!settings.entry.empty())
            _setting = settings.entry.front();
    }

    _inner.comboPraise.clear();
    if (JsonSerializeRoot<IngameComboPraise> praises; praises.loadFile("ingame_combo_praise", TABLE_FOLDER))
        _inner.comboPraise = std::move(praises.entry);
    // The list has to be in order of level, whatever the order of the table. Rows of equal level
    // keep their table order.
    std::ranges::stable_sort(_inner.comboPraise, {}, &IngameComboPraise::lv);

    for (auto& row : _inner.attributeBonus)
        row.fill(ALL_ATTRIBUTES);
    if (JsonSerializeRoot<AttributeBonusRow> bonuses; bonuses.loadFile("ingame_attribute_bonus", TABLE_FOLDER)) {
        for (const AttributeBonusRow& row : bonuses.entry) {
            // The row's `idx` is used as an array index, so a value outside 0 to 4 has to be
            // skipped.
            if (row.idx < 0 || row.idx >= ATTRIBUTE_COUNT)
                continue;
            // The row is the attacker and the column the defender. With `idx` 2 and `b` 150,
            // attribute 2 deals 150 percent to attribute 1. Column 0 has no key in the table and
            // stays at 100.
            _inner.attributeBonus[row.idx] = {ALL_ATTRIBUTES, row.b, row.g, row.r, row.y};
        }
    }

    _inner.waitingSkills.clear();
    if (JsonSerializeRoot<SkillWaitRow> waits; waits.loadFile("ingame_skill_wait", TABLE_FOLDER))
        for (const SkillWaitRow& row : waits.entry)
            _inner.waitingSkills.push_back(static_cast<eSkillCategory>(row.effect_type));
}

// The request is copied before the snapshot is touched, because resuming, creating and loading all
// work on this controller's fields. False for a null request or a chart without parts.
bool StageController::setupParameter(const StageSettingData* setting)
{
    if (!setting)
        return false;
    _beginNonce = setting->mBeginNonce;
    _stageId = setting->mStageID;
    _gameMode = setting->mGameMode;
    _connectType = setting->mConnectType;
    _eventId = setting->mEventID;
    _backSceneId = setting->mBackSceneID;
    _backIntent = setting->mBackIntent;
    _isDebugPlay = setting->mIsDebugPlay;
    _drops->setupFromResponseJson(setting->mBeginResponse);

    SuspendDataManager* storage = SuspendDataManager::getInstance();
    // If any of these conditions fails, the battle starts afresh instead of being refused.
    const bool resumes = setting->mIsResume && storage && storage->isExistData() && storage->resumeData(this);

    // Sets of an earlier set-up go first. The player's is then made before the enemy's, which is
    // the order that `getUserDataSets` promises.
    eraseUserDataSet();
    allocPlayerDataSet();
    allocEnemyDataSet();

    if (resumes) {
        if (!setupStageData(true))
            return false;
        restoreTeamsFromSuspendData();
        return true;
    }
    if (!setupStageData(false))
        return false;
    setupPlayerTeam(setting->mLuckItemID, true);
    // Only a fresh battle makes a new snapshot, and only after its team is complete. It is stored
    // only if making it succeeded; a failure here does not stop the battle.
    if (storage && storage->createData(this))
        storage->saveStorageData();
    return true;
}

// The stage record must be found before `_loadStageData`, which takes the chart names from it.
// Without tables it is null, the drop groups are empty and the chart is named after the stage's
// id.
bool StageController::setupStageData(bool resumed)
{
    _isResumed = resumed;
    if (resumed)
        restoreRecordDataFromSuspendData();
    const ConstData* tables = ConstData::getInstance();
    _stage = tables ? tables->getStageInfoFromStageID(_stageId) : nullptr;
    _chart->setStageInfoClass(_stage);
    _dropGroups = tables ? tables->getStageDropGroupFromStageID(_stageId) : std::vector<const StageDropGroupInfo*>{};
    _loadStageData(_stageId);
    _overrideEnemyAction();
    _chart->setDropListManager(_drops.get());
    // The start trigger belongs to the beginning of a battle, so resuming does not fire it again.
    if (!resumed)
        _script->onTrigger(SCRIPT_TRIGGER_STAGE_START, _stageId);
    // The full gauge comes from the chart, so it can only be read once the chart is loaded.
    _feverPointMax = _chart->getFeverCount();
    // Nothing can be played without a part; the scene must not start.
    if (_chart->getPartCount() < 1)
        return false;
    setStagePart(_part, resumed);
    if (resumed)
        restoreTurnDataFromSuspendData();
    else if (_chart->isExistFirstStrikeCurrent())
        _chart->changeBossActionTurn(1, 1);
    return true;
}

namespace {

// Several stages can share a chart through `file_no`: stage 12 with `file_no` 7 uses "stage7.xml",
// and without a record "stage12.xml".
std::string stageChartName(const StageInfo* stage, int32_t stageId)
{
    return fmt::format("stage{}.xml", stage ? stage->file_no : stageId);
}

// Both names must be given; a file name without a turn name counts as no fever chart.
bool hasFeverChart(const StageInfo* stage)
{
    return stage && !stage->fever_file_name.empty() && !stage->fever_turn_name.empty();
}

}  // namespace

// Needs no controller, so it can run before the battle is made. It shares its name helpers with
// `_loadStageData`, and the two lists must stay in step for the charts read ahead to be the ones
// loaded.
void StageController::readChartsAhead(int32_t stageId)
{
    const ConstData* tables = ConstData::getInstance();
    const StageInfo* stage = tables ? tables->getStageInfoFromStageID(stageId) : nullptr;
    std::vector<std::string> names{TurnDataManager::SKILL_CHART, TurnDataManager::BOSS_SKILL_CHART,
                                   TurnDataManager::HEART_CHART, stageChartName(stage, stageId)};
    if (hasFeverChart(stage))
        names.push_back(stage->fever_file_name);
    ChartReadAhead::start(std::move(names));
}

bool StageController::_loadStageData(int32_t stageId)
{
    _chart->init();
    _chart->setScriptManager(_script.get());
    _chart->loadXml(TurnDataManager::SKILL_CHART);
    if (hasFeverChart(_stage))
        _chart->loadFeverXml(_stage->fever_file_name);
    _chart->loadBossSkillXml();
    _chart->loadHeartXml();
    // The stage's own chart comes last, and `setStage` is reached only if it loaded.
    if (!_chart->loadXml(stageChartName(_stage, stageId)))
        return false;
    _chart->setStage(stageId);
    return true;
}

bool StageController::isMultiPlayConnecting() const
{
    return isMultiPlayMode() && NetworkLogic::getIsInRoom();
}

// The stage's own number wins. 0 there means that the enemy's attribute decides, so a stage with 0
// and an enemy of attribute 3 gives 3. Without a stage it is 1, and without an enemy 0.
int32_t StageController::getFusumaNo() const
{
    if (!_stage)
        return 1;
    if (_stage->fusuma_no != 0)
        return _stage->fusuma_no;
    const StageUnitData* enemy = getEnemyUnit();
    return enemy ? enemy->getAttribute() : 0;
}

int32_t StageController::getGateNo() const
{
    return _stage ? _stage->gate_no : 0;
}

// The mode's number is the row in `MODE_PARAMS`, so the rows must keep the order of `eGameMode`. A
// number outside the table gets a default `ModeParam`.
ModeParam StageController::getModeParam() const
{
    const auto mode = static_cast<int32_t>(_gameMode);
    if (mode < 0 || mode >= static_cast<int32_t>(std::size(MODE_PARAMS)))
        return {};
    return MODE_PARAMS[mode];
}

// Without a price for the stage, or without an account, the answer is false, so `canContinue`
// refuses as well.
bool StageController::checkEnoughAssertToContinue() const
{
    const ConstData* tables = ConstData::getInstance();
    const StageContinueInfo* price = tables ? tables->getContinueInfoFromStageID(_stageId) : nullptr;
    AccountData* account = AccountData::getInstance();
    if (!price || !account)
        return false;
    return !account->checkAssetShortage(static_cast<eServerObjectType>(price->obj_type), price->param00,
                                        price->param01);
}

// A part without a drop group reports turn -1 and so has no speed clear, even in a mode that
// allows it; 0 turns it off too.
bool StageController::checkSpeedClearIsEnabledMode() const
{
    return getModeParam().speedClear && getCurrentSpeedClearTurn() > 0;
}

// While the player is connected to a room the setting can be turned neither on nor off. False
// therefore means either refused or already so.
bool StageController::setDirectionSkipMode(bool skips)
{
    if (!checkDirectionSkipIsEnableMode() || skips == _skipsDirections)
        return false;
    _skipsDirections = skips;
    return true;
}

int32_t StageController::getStagePartAll() const
{
    return _chart->getPartCount();
}

bool StageController::isDirectionBossStart(int32_t part) const
{
    return _chart->getBossDirectionType(part, eBossDirectionType::Start) == 1;
}

bool StageController::isDirectionBossLight(int32_t part) const
{
    return _chart->getBossDirectionType(part, eBossDirectionType::Light) == 1;
}

bool StageController::isDirectionBossFinish(int32_t part) const
{
    return _chart->getBossDirectionType(part, eBossDirectionType::Finish) == 1;
}

// The part is the position in the list; a part beyond it has no group.
const StageDropGroupInfo* StageController::_getDropGroup(int32_t part) const
{
    if (part < 0 || part >= static_cast<int32_t>(_dropGroups.size()))
        return nullptr;
    return _dropGroups[part];
}

int32_t StageController::getCurrentSpeedClearTurn() const
{
    const StageDropGroupInfo* group = _getDropGroup(_part);
    return group ? group->speed_clear_turn : -1;
}

// The record is taken over in either case: without a queue it is destroyed on return and the
// answer is false.
bool StageController::pushAPIQueue(std::unique_ptr<PostDataKVS_Interface> record,
                                   const std::function<bool()>& completion, engine::Node* node, int64_t nonce)
{
    return _queue && _queue->pushQueue(std::move(record), completion, node, nonce);
}

void StageController::playSeInGame(const std::string& cue)
{
    if (isPlayedSe(cue))
        return;
    SoundUtils::playSe(cue, 0);
    _playedSe.push_back(cue);
}

bool StageController::isPlayedSe(const std::string& cue) const
{
    return std::ranges::find(_playedSe, cue) != _playedSe.end();
}

// Stores nothing when the snapshot could not be updated.
void StageController::saveStorageData()
{
    SuspendDataManager* storage = SuspendDataManager::getInstance();
    if (storage && storage->updateData(this))
        storage->saveStorageData();
}

// Tallies

int32_t StageController::getComboCount(bool withFever) const
{
    // The limit applies only to the number handed out; the counters themselves go on counting.
    return std::min(_combo + (withFever ? _feverCombo : 0), ActionQueueData::COUNT_LIMIT);
}

int32_t StageController::getComboCountInFever() const
{
    return std::min(_feverCombo, ActionQueueData::COUNT_LIMIT);
}

// The record takes the sum of both counters, whichever of them grew. With 10 normal and 5 fever
// combos, 3 more in fever make it 18.
void StageController::addComboCount(int32_t count, bool inFever)
{
    (inFever ? _feverCombo : _combo) += count;
    addRecord_MaxCombo(_combo + _feverCombo);
}

// The bosses' part is worked out anew at each call from the turns spent in each part; nothing is
// stored.
int64_t StageController::calcTotalScore() const
{
    int64_t total = _score;
    for (int32_t part = 0; part < static_cast<int32_t>(_turnCounts.size()); ++part)
        total += calcScoreFromBoss(part, _turnCounts[part]);
    return total;
}

void StageController::addRecord_MaxChain(int32_t chain)
{
    _record.maxChain = std::max(_record.maxChain, chain);
}

void StageController::addRecord_MaxCombo(int32_t combo)
{
    _record.maxCombo = std::max(_record.maxCombo, combo);
}

// A boss score goes into the turn's record only. `calcTotalScore` adds the bosses itself, so
// putting it into `_score` too would count it twice.
void StageController::addRecord_Score(int32_t score, bool isBossScore)
{
    _record.turn.score += score;
    if (!isBossScore)
        _score += score;
}

void StageController::addRecord_Continue(int32_t count)
{
    _record.continues += count;
    _record.turn.continues += count;
}

// One action feeds both the battle's totals and the turn's. The turn keeps inspirations broken in
// fever apart from the others, and counts the pink ones again as hearts.
void StageController::addRecord_Burst(const ActionQueueData* action)
{
    if (!action)
        return;
    const int32_t bursts = action->getBurstCount();
    _record.totalBursts += bursts;
    _record.maxBurst = std::max(_record.maxBurst, bursts);
    _record.inspirationBursts += action->getBurstCount_Inspiration();
    _record.noiseBursts += action->getBurstCount_Noise();
    (action->inFever ? _record.turn.inspirationBurstsFever : _record.turn.inspirationBurstsNormal) +=
        action->getBurstCount_Inspiration();
    _record.turn.hearts += action->getBurstCount_Inspiration(eColorIndex::Pink, false);
    addRecord_MaxChain(action->getChainCount());
}

// The damage is the sum for all the touches and is not multiplied: 2 touches with 30 damage add
// 30. It also enters the turn's harm damage here, so a caller must not add it there again.
void StageController::addRecord_NoiseTouch(int32_t touches, int32_t damage)
{
    _record.noiseTouches += touches;
    _record.noiseDamage += damage;
    _record.turn.noiseDamage += damage;
    addRecord_HarmDamage(damage);
}

// Slot 1 counts rare drops and slot 0 the others. A drop outside a turn counts for the battle
// only.
void StageController::addRecord_TreasureDrop(bool inTurn, bool isRare, int32_t count)
{
    _record.treasureDrops[isRare ? 1 : 0] += count;
    if (inTurn)
        _record.turn.treasureDrops += count;
}

void StageController::addRecord_Skill(const SkillDataBase* skill)
{
    if (!skill)
        return;
    ++_record.skillUses[skill->skill_id];
    ++_record.turn.skillUses[skill->skill_id];
}
