#pragma once

#include "battle/engine/boss/CBossAction.h"
#include "battle/engine/chart/CComboInfo.h"
#include "battle/engine/chart/player/CColorDealer.h"
#include "battle/engine/chart/player/CTurnPlayer.h"
#include "battle/engine/chart/reader/ITurnReceiver.h"
#include "battle/engine/chart/records/CInspPartInfo.h"

#include <functional>

class CScriptManager;
class DropListManager;
struct StageHeartInfo;
struct StageInfo;
namespace tinyxml2 {
class XMLDocument;
}

/// Whether a turn change also moves the boss on to its next actions.
enum class eProcBossAction : int32_t { Step, Leave };

/// Plays a stage's charts in time with the music: chooses parts, turns and sets, deals colours, raises hearts and
/// skill groups, and reports what happens on the board through one callback.
///
/// Chart time is in quarter beats at the chart's base tempo, whatever the tempo of the music.
class TurnDataManager : public ITurnReceiver, public IPlayerSignalReceiver {
public:
    /// The charts that every battle reads besides its stage's own.
    static constexpr const char* SKILL_CHART = "skill.xml";
    static constexpr const char* BOSS_SKILL_CHART = "boss_skill_pattern.xml";
    static constexpr const char* HEART_CHART = "heart_pattern.xml";

    /// The handler may report on targets and start groups, but must not change part or remove the targets.
    using EventCallback = std::function<bool(InspirationDataEvent, void*)>;

    TurnDataManager();
    TurnDataManager(const TurnDataManager&) = delete;
    TurnDataManager& operator=(const TurnDataManager&) = delete;

    // Set-up and loading (TurnDataManager_Load.cpp)

    /// Forgets the charts and the state of play, and loads the combo table. The stage's master record, its heart
    /// records, the drop list and the music's tempo stay.
    void init();
    /// Adds a stage chart to those loaded, or "default.xml" in place of one that cannot be parsed. False when that
    /// leaves no parts, except that the stand-in always counts as success: ask `getPartCount` too.
    bool loadXml(const std::string& name);
    bool loadFeverXml(const std::string& name);
    bool loadBossSkillXml();
    bool loadHeartXml();
    /// Reads a document as the kind of chart that was loaded last; a stage chart at first.
    bool xml2data(const tinyxml2::XMLDocument& document);

    void setStage(int32_t stageId);
    int32_t getStageId() const { return _chart.stageId; }
    bool setStageInfoClass(const StageInfo* stage);
    void setDropListManager(DropListManager* drops) { _drops = drops; }
    void setScriptManager(CScriptManager* script) { _script = script; }
    void setEventCallback(const EventCallback& callback) { _eventCallback = callback; }

    const st_stage_info& getStageInfo() const { return _chart.info; }
    int32_t getPartCount() const { return chart::countOf(_chart.stage.parts); }
    const CInspPartInfo* getPartInfo(int32_t index) const { return chart::recordAt(_chart.stage.parts, index); }

    // The clock

    void setMusicBpm(int32_t bpm);
    /// Plays on to a point of the music; with `skip` it only notes the point.
    void setTime(float seconds, float quarterBeats, bool skip);
    void updateTime(float chartDelta, float milliseconds);
    /// A scale below 0 freezes the chart.
    void setTimeScale(float scale) { _clock.timeScale = scale; }
    /// How much of the turn is left, in quarter beats of the music. Sets that take longer are passed over.
    void setTurnRemainDelta(float quarterBeats);
    int32_t getTempo() const { return _clock.tempo; }
    void setTouchPosition(const engine::Vec2& position) { _player.setTouchPosition(position); }
    void updateExplosionFlag(bool exploding) { _isExploding = exploding; }
    bool isWaitExplosion() const override { return _isExploding; }

    // Parts, turns and sets

    /// Changes to the index-th part of that kind and removes all targets. False when there are no parts.
    bool changePart(int32_t index, ePartType kind);
    /// Call before `changeNextTurn` at the start of a player turn: draws that turn's hearts.
    void prepareChangeTurn();
    bool changeNextTurn(eProcBossAction action);
    /// Jumps to a turn; the next `changeNextTurn` then stays on it.
    bool changeTurn(int32_t turnIndex, int32_t bossPattern, int32_t bossTurn, int32_t heartTurn);
    bool isNeedChangeTurn() const { return !_play.externalTurnChange; }
    bool changeNextSet() override;

    CInspPartInfo* getCurrentPartInfo() const { return _play.part; }
    CInspTurnInfo* getCurrentTurnInfo() const override;
    int32_t getCurrentPartIndex() const { return _play.partIndex; }
    /// -1 until the part's first turn starts.
    int32_t getCurrentTurnIndex() const { return _play.turnIndex; }
    int32_t getCurrentCallSetIndex() const override { return _play.callSetIndex; }
    int32_t getTurnCountInCurrentPart() const { return _play.part ? _play.part->getInspTurnCount() : 0; }
    int32_t getCurrentChainRequirement() const { return _getChainValue(eTurnValueKey::ChainRequirement); }
    int32_t getChainCountWithoutSubsetInCurrentTurn() const
    {
        return _getChainValue(eTurnValueKey::ChainCountWithoutSubset);
    }
    float getCurrentTurnInspirationCount(eInspCountType type, float time, bool countPerfect) const;
    bool getColorPercent(std::vector<int32_t>* weights) const override;
    bool getTypePercent(std::vector<int32_t>* weights) const override;
    int32_t getGroupDispLimit() const override { return _play.groupDispLimit; }
    void setGroupDispLimit(int32_t limit) override { _play.groupDispLimit = limit; }

    // What a snapshot keeps

    int32_t getCurrentTurnIndexForSave() const { return _play.turnIndex; }
    int32_t getCurrentPartLoopCountForSave() const { return _play.loopCount; }
    void restoreCurrentTurnIndexFromSave(int32_t turnIndex, int32_t loopCount);
    int32_t getCurrentHeartTurn() const { return _hearts.turn; }
    const std::vector<int32_t>& getHeartPattern() const { return _hearts.pattern; }
    void restoreHeartInfo(int32_t heartTurn, const std::vector<int32_t>& pattern);
    const std::vector<std::string>& getCalledBossSkillNames() const { return _play.calledBossSkills; }

    // Fever

    /// Clears the board; fever begins once it is empty.
    void setChangeToFeverFlgOn() { _play.feverSwitch = FeverSwitch::Enter; }
    /// Fever ends with the start of the next turn.
    void setRestoreFromFeverFlgOn() { _play.feverSwitch = FeverSwitch::Leave; }
    /// The emitters' pause flag; nothing reads it.
    void setEmitterPauseFlgOn() { _emitterPaused = true; }
    void setEmitterPauseFlgOff() { _emitterPaused = false; }
    /// Kept for the interface; a chart of this kind restores from fever as it plays and keeps no battle time.
    void restoreFromFever() {}
    float getBattleTime() const { return 0; }
    bool isWaitFeverChange() const override { return _play.feverSwitch == FeverSwitch::Enter; }
    bool isWaitFeverRestore() const { return _play.feverSwitch == FeverSwitch::Leave; }
    bool isFever() const { return _play.fever; }
    bool calcSwitchFever() override;
    void changeToFever();
    bool changeFeverTurn();
    /// The size of the fever gauge.
    int32_t getFeverCount() const;
    /// As a factor: 1.5 for 150 percent.
    float getFeverSpeedPercent() const;

    // The boss

    /// While it is on, no group starts and hearts wait; afterwards the set starts over.
    void setBossSkillWaitFlag(bool on) { _play.bossPhase = on; }
    bool calcBossSkillWait() override;
    bool calcBossSkillRestore() override;
    void setBossActionReferenceInfo(const CBossActionReferenceInfo* info);
    const CBossActionReferenceInfo* getBossActionReferenceInfoPtr() const { return &_bossReference; }
    CBossAction& getBossAction() { return _boss; }
    const CBossAction& getBossAction() const { return _boss; }

    // Short forms of what CBossAction does

    void setActionIdList(const std::vector<int32_t>& ids) { _boss.setBossActionById(ids); }
    int32_t getBattleCount() const { return _boss.getBattleCount(); }
    int32_t getBossHp() const { return _boss.getCurrentBossHp(); }
    int32_t getBossAttack() const { return _boss.getCurrentBossAttack(); }
    int32_t getBossDefence() const { return _boss.getCurrentBossDefence(); }
    int32_t getUBID() const { return _boss.getCurrentUBID(); }
    int32_t getBossAttribute() const { return _boss.getCurrentBossAttribute(); }
    int32_t getBossTotalHp() const { return _boss.getBossTotalHp(); }
    int32_t getBossScoreRate(int32_t index) const { return _boss.getBossScoreRate(index); }
    int32_t getEventTurn() const { return _boss.getCurrentBossEventTurn(); }
    /// These three are null in place of an empty text.
    const char* getBossName() const { return _boss.getCurrentBossNamePtr(); }
    const char* getBossTitleName() const { return _boss.getCurrentBossTitlePtr(); }
    const char* getEventText() const { return _boss.getCurrentBossEventText(); }
    int32_t getBossDirectionType(int32_t index, eBossDirectionType type) const
    {
        return _boss.getBossDirectionType(index, type);
    }
    /// Whether any of the stage's bosses has that presentation switched on.
    bool isExistBossDirectionOn(eBossDirectionType type) const;

    const st_boss_msg* getPrologueMessageInfo() const { return _boss.getMessageInfo(eBossMessageType::Prologue); }
    const st_boss_msg* getLoseMessageInfo() const { return _boss.getMessageInfo(eBossMessageType::Lose); }
    const st_boss_msg* getCardMessageInfo() const { return _boss.getMessageInfo(eBossMessageType::CardLines); }
    const st_boss_msg* getCardInfo() const { return _boss.getMessageInfo(eBossMessageType::Card); }
    int32_t getCurrentBossMessageId() const { return _boss.getCurrentBossMessageId(); }
    bool changeBossMessage(int32_t id) { return _boss.changeBossMessage(id); }

    int32_t getCurrentEnemyActionCount() const { return _boss.getCurrentTurnBossActionCount(); }
    st_enemy_action* getCurrentEnemyAction(int32_t n) { return _boss.getCurrentEnemyAction(n); }
    bool isExistFirstStrikeCurrent() const { return _boss.isExistFirstStrikeCurrent(); }
    bool isExistFirstStrike(int32_t index) const { return _boss.isExistFirstStrike(index); }
    int32_t getCurrentBossActionTurnNo() const { return _boss.getCurrentTurnNo(); }
    int32_t getCurrentBossBattleMsgTurnNo() const { return _boss.getCurrentBattleMsgTurnNo(); }
    void changeBossActionTurn(int32_t turn, int32_t messageTurn) { _boss.changeTurn(turn, messageTurn); }
    void restoreCurrentBossActionTurnNoFromSave(int32_t turn, int32_t messageTurn)
    {
        _boss.restoreTurn(turn, messageTurn);
    }
    void recalcBossAction() { _boss.recalcBossAction(); }
    void prepareBossRandom() { _boss.prepareBossRandom(); }
    const std::vector<int32_t>& getBossRandomVec() const { return _boss.getBossRandomVec(); }
    void restoreBossRandom(const std::vector<int32_t>& values) { _boss.restoreBossRandom(values); }

    // Targets (TurnDataManager_Targets.cpp). The calls answer how many targets they started.

    /// `kind` is 1 for a skill restored from a snapshot.
    int32_t callBossSkillByName(const char* name, int32_t kind);
    int32_t callSkill(const char* name);
    int32_t callEnemySkill(const st_cmd_skill* skill, TurnDataAccessor* caller) override;
    /// Starts the n-th heart of the heart turn.
    int32_t callHeart(int32_t n);
    /// The colour that a target gets in place of the one it drew: its group's dealt or top colour, if it has one.
    eColorIndex onColorFix(TurnDataAccessor* accessor, eColorIndex color) override;
    void removeAllEmitterAndAccessor();

    int32_t countSelectedInspiration(eColorIndex color) const { return _player.countSelectedInspiration(color); }
    int32_t countExplodingInspiration(eColorIndex color) const { return _player.countExplodingInspiration(color); }
    int32_t getTakenInspirationCount(eColorIndex color) const { return _player.getTakenInspirationCount(color); }
    const CTurnPlayer& getPlayer() const { return _player; }

private:
    enum class ParseMode { Stage, Fever, BossSkill, Heart };
    enum class FeverSwitch { None, Enter, Leave };

    struct Records {
        chart::Owned<CInspPartInfo> parts;
        chart::Owned<CInspSetInfo> sets;
        chart::Owned<CInspGroupInfo> groups;
    };

    struct Charts {
        int32_t stageId = 0;
        ParseMode mode = ParseMode::Stage;
        st_stage_info info;
        int32_t feverSpeedPercent = st_stage_info{}.feverSpeedPercent;
        Records stage, fever, bossSkill, heart;
    };

    struct Clock {
        float lastSeconds = 0;
        float lastQuarterBeats = 0;
        float timeScale = 1;
        int32_t tempo = 100;  // percent; carries over from turn to turn and from part to part
        float allowance = 0;  // chart time left in the turn
    };

    /// Starts afresh with every part.
    struct Play {
        CInspPartInfo* part = nullptr;
        CInspTurnInfo* turn = nullptr;
        int32_t partIndex = 0;
        int32_t turnIndex = 0;
        int32_t callSetIndex = 0;
        int32_t turnIndexBeforeFever = -1;
        int32_t loopCount = 0;
        int32_t groupDispLimit = DEFAULT_GROUP_DISP_LIMIT;
        int32_t nextColorDealUnit = 0;
        bool externalTurnChange = false;
        bool fever = false;
        FeverSwitch feverSwitch = FeverSwitch::None;
        bool bossPhase = false;
        bool bossWaitLatched = false;
        std::vector<std::string> calledBossSkills;
    };

    struct Hearts {
        const StageHeartInfo* record = nullptr;
        CInspSetInfo* set = nullptr;
        std::vector<int32_t> pattern;  // heart indices, -1 for none
        int32_t raised = 0;
        float timer = 0;  // milliseconds to the next heart; it stands while below 0
        int32_t turn = 0;
        bool patternRestored = false;
        bool stopped = false;
    };

    void onStartParse(eParseType) override {}
    void onEndParse(eParseType type) override;
    void setStageInfo(const st_stage_info& info) override;
    void addInspPart(std::unique_ptr<CInspPartInfo> part) override;
    void addInspSet(std::unique_ptr<CInspSetInfo> set) override;
    void addInspGroup(std::unique_ptr<CInspGroupInfo> group) override;
    bool treatCircleAsStraightAry() const override { return true; }
    bool treatBezierAsStraightAry() const override { return true; }
    bool treatSplineAsStraightAry() const override { return true; }

    bool onPlayEnd(ePlayEndType) override { return true; }
    void addAppearNotice(TurnDataAccessor* accessor) override;
    void removeFromAppearNoticeAry(TurnDataAccessor* accessor) override;
    bool calcAppearNotice() override;
    bool callEventFunc(InspirationDataEvent event, void* payload) override;
    bool onRegistEmitter(_TurnGroupEmitter* emitter, bool main) override;
    void onAppearRandFix(TurnDataAccessor* accessor, float x, float y) override;

    Records& _recordsBeingRead();
    void _startOver(ParseMode mode);
    bool _readFile(const std::string& name);

    float _sec2Delta(float seconds) const;
    bool _changeTurnSub(int32_t turnIndex, bool resetAllowance, eProcBossAction action);
    bool _startFirstCallSet();
    void _applyTempoChange();
    int32_t _getTreasureLimit() const;
    int32_t _getNextTurnIdx(float time, bool feverMode) const;
    void _onPartLooped();
    bool _changeNextSetSubOnFeverOld(float rate);
    bool _isFeverTurnPlaying() const { return _play.turn && _play.turn->isFeverTurn(); }
    int32_t _getChainValue(eTurnValueKey key) const;

    const chart::Owned<CInspGroupInfo>& _skillGroups() const;
    int32_t _startGroup(CInspGroupInfo* group, eEmitterKind kind, TurnDataAccessor* source = nullptr, float delay = 0);
    void _announce(TurnDataAccessor* accessor);
    /// Gives a target with an inspiration the route time of that inspiration.
    static void _fixInspirationRoute(TurnDataAccessor* accessor);
    void _handOnTopColor(const CInspGroupInfo* top, eColorIndex color);

    // Hearts (TurnDataManager_Hearts.cpp)
    void _updateHeart(float milliseconds);
    void _onHeartTurnChanged(int32_t heartTurn);
    void _changeNextHeartTurn();
    void _prepareHeartPattern();

    Charts _chart;
    Clock _clock;
    Play _play;
    Hearts _hearts;
    CTurnPlayer _player;
    CColorDealer _colorDealer;
    CComboInfo _comboInfo;
    CBossAction _boss;
    CBossActionReferenceInfo _bossReference;
    std::vector<TurnDataAccessor*> _appearNotices;  // targets that have appeared but are not announced yet
    EventCallback _eventCallback;
    bool _isExploding = false;
    bool _emitterPaused = false;
    int32_t _musicBpm = 128;

    const StageInfo* _stage = nullptr;
    std::vector<const StageHeartInfo*> _heartRecords;
    DropListManager* _drops = nullptr;
    CScriptManager* _script = nullptr;
};
