#pragma once

#include "base/sound/BpmTime.h"
#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/controller/IBoard.h"
#include "battle/engine/controller/IBoardHost.h"
#include "battle/engine/controller/IngameSetting.h"
#include "battle/engine/controller/StageTypes.h"
#include "battle/engine/records/ActionQueueData.h"
#include "battle/engine/records/DamageRecords.h"
#include "battle/engine/records/StageRecordData.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/eGameMode.h"
#include "engine/events/Listeners.h"
#include "engine/services/Value.h"

#include <functional>

class CScriptManager;
class DropListManager;
class PostDataKVS_Interface;
class ServerAPICall;
class ServerApiCallQueue;
class TurnDataManager;
struct HelperUserData;
struct ItemDataDetailUnka;
struct StageDropGroupInfo;
struct StageInfo;
struct StageSettingData;
namespace json {
class Document;
class Value;
}  // namespace json
namespace MultiPlay {
struct _PlayerData;
}

/// What became of a skill that was aimed at a team.
struct ApplyBuffResult {
    struct Target {
        StageUnitData* unit = nullptr;
        int32_t percent = 0;  ///< 100 takes it in full, 0 is immune, anything between is guarded
    };

    bool isPerUnit = false;
    const SkillDataBase* skill = nullptr;
    StageTeamData* team = nullptr;
    std::vector<Target> targets;
    engine::Ref<StageSkillBuffData> buff;  ///< only when a new one was made
};

/// The rules of one battle, without any drawing. `StageSettingData` makes it and the scene drives it; see
/// docs/battle-rules.md. Each section below has a source file of its own. Any unit, team, skill or action may be null.
class StageController : public IBoardHost {
public:
    using AbilityCondition = std::function<bool(const AbilityDataBase&, const StageUnitData*)>;
    using BuffWeight = std::function<double(const StageSkillBuffData&)>;
    using DataSets = std::vector<std::unique_ptr<StageUserDataSet>>;

    StageController();
    ~StageController() override;

    // Set-up and queries

    virtual bool init();
    virtual void loadSettingJson();
    /// Starts or resumes the battle. False when its chart has nothing to play.
    virtual bool setupParameter(const StageSettingData* setting);
    /// Starts reading the charts that a battle of the stage loads, for its set-up to take (`ChartReadAhead`).
    static void readChartsAhead(int32_t stageId);
    bool setupStageData(bool resumed);
    void onStageEvent(engine::CustomEvent& event);

    const IngameSetting& getSetting() const { return _setting; }
    /// Percent of the damage, by attacking and defending attribute, 0 to 4.
    int32_t getAttributeBonus(int32_t attack, int32_t defence) const { return _inner.attributeBonus[attack][defence]; }
    const std::vector<IngameComboPraise>& getComboPraiseList() const { return _inner.comboPraise; }
    const std::vector<eSkillCategory>& getSkillWaitList() const { return _inner.waitingSkills; }
    TurnDataManager& getTurnDataManager() const { return *_chart; }
    CScriptManager& getScriptManager() const { return *_script; }
    DropListManager& getDropListManager() const { return *_drops; }
    ServerAPICall* getServerAPICall() const { return _call.get(); }
    ServerApiCallQueue* getServerApiCallQueue() const { return _queue; }
    /// A nonce of 0 asks for a fresh one.
    bool pushAPIQueue(std::unique_ptr<PostDataKVS_Interface> record, const std::function<bool()>& completion,
                      engine::Node* node, int64_t nonce = 0);

    int64_t getBeginNonce() const { return _beginNonce; }
    int32_t getStageID() const { return _stageId; }
    const StageInfo* getStageInfo() const { return _stage; }
    virtual eGameMode getGameMode() const { return _gameMode; }
    virtual eGameConnectType getConnectType() const { return _connectType; }
    virtual int32_t getEventID() const { return _eventId; }
    void setEventID(int32_t id) { _eventId = id; }
    int32_t getBackSceneID() const { return _backSceneId; }
    const engine::ValueMap& getBackIntent() const { return _backIntent; }
    void setBackSceneID(int32_t id) { _backSceneId = id; }
    bool isDebugPlay() const { return _isDebugPlay; }
    bool isResumed() const { return _isResumed; }
    virtual bool isTutorialZero() const { return false; }
    virtual bool isMultiPlayMode() const { return getConnectType() == eGameConnectType::Multi; }
    /// Cooperative, and still in the room.
    virtual bool isMultiPlayConnecting() const;
    int32_t getFusumaNo() const;
    int32_t getGateNo() const;

    ModeParam getModeParam() const;
    /// The mode allows it and the player can pay.
    virtual bool canContinue() const { return getModeParam().canContinue && checkEnoughAssertToContinue(); }
    bool checkEnoughAssertToContinue() const;
    virtual bool checkPauseIsEnabledMode() const { return getModeParam().pause; }
    virtual bool checkScoreIsEnabledMode() const { return getModeParam().score; }
    virtual bool checkLimitTotalTurnIsEnabledMode() const { return getModeParam().limitTotalTurn; }
    virtual bool checkEncoreChallangeIsEnabledMode() const { return getModeParam().encore; }
    virtual bool checkSpeedClearIsEnabledMode() const;
    virtual bool checkDropTreasureIsEnabledMode() const { return getModeParam().dropTreasure; }
    virtual bool checkDirectionSkipIsEnableMode() const { return !isMultiPlayConnecting(); }
    /// Answers whether it changed.
    bool setDirectionSkipMode(bool skips);
    bool isDirectionSkipEnabled() const { return _skipsDirections; }

    StageProgressState progress;
    virtual bool isResultClear() const { return progress.result == eStageResult::Cleared; }

    /// What the scene has put on the board, while it shows the battle; null before and after.
    const IBoard* getBoard() const { return _board; }
    void setBoard(const IBoard* board) { _board = board; }
    uint32_t genInspirationID() override { return ++_inspirationCount; }
    uint32_t genObjectID() { return ++_objectCount; }
    double getShooterSpeed() const override { return _setting.shooter_speed; }

    /// Plays an effect at most once between two calls of `clearSeList`.
    void playSeInGame(const std::string& cue);
    bool isPlayedSe(const std::string& cue) const;
    void clearSeList() { _playedSe.clear(); }

    // Tallies

    const StageRecordData& getRecord() const { return _record; }
    int32_t getComboCount(bool withFever) const;
    int32_t getComboCountInFever() const;
    void addComboCount(int32_t count, bool inFever);
    void resetComboCount() { _combo = _feverCombo = 0; }
    /// The score of the actions alone; `calcTotalScore` adds that of the bosses.
    int64_t getScore() const { return _score; }
    int64_t calcTotalScore() const;
    int32_t getChip() const { return _chips; }
    void addChip(int32_t chips) { _chips += chips; }

    /// A turn's sums stop at the ends of their range, as each blow does.
    void addRecord_AttackDamage(int32_t damage)
    {
        _record.turn.attackDamage = truncateToInt(static_cast<double>(_record.turn.attackDamage) + damage);
    }
    void addRecord_HarmDamage(int32_t damage)
    {
        _record.turn.harmDamage = truncateToInt(static_cast<double>(_record.turn.harmDamage) + damage);
    }
    void addRecord_MaxChain(int32_t chain);
    void addRecord_MaxCombo(int32_t combo);
    void addRecord_Score(int32_t score, bool isBossScore);
    void addRecord_Continue(int32_t count);
    void addRecord_Burst(const ActionQueueData* action);
    void addRecord_NoiseTouch(int32_t touches, int32_t damage);
    void addRecord_Fever(int32_t count) { _record.fevers += count; }
    void addRecord_TreasureDrop(bool inTurn, bool isRare, int32_t count);
    void addRecord_Skill(const SkillDataBase* skill);

    // Music

    virtual void setBgmParam(int64_t bpm);
    /// Call it first in every frame. It may change `dt`, so that the frame ends on the music's block boundary.
    virtual void updateDeltaTime(float& dt);
    static int32_t soundBlockIndexToBeatCount(int32_t block);

    const BpmTime& getBpmTime() const { return _bpm; }
    double getSecPerBar() const { return _bpm.secondsPerBar; }
    double getSecPerBeat() const { return _bpm.secondsPerBeat; }
    double getSecPerQuarterBeat() const { return _bpm.secondsPerQuarterBeat; }
    double getTempoRatio() const override { return _song.tempoRatio; }
    double getElapsedTime() const override { return _song.elapsed; }
    /// Of the last frame in which the battle clock ran.
    double getDeltaTime() const { return _song.frameTime; }
    double getCurrentBar() const { return _song.bar; }
    double getCurrentBeat() const override { return _song.beat; }
    double getCurrentQuarterBeat() const { return _song.quarterBeat; }
    int32_t getSoundBlockIndex() const { return _song.block; }
    double getBlockChangeTime() const { return _song.blockChangeTime; }
    double getBlockStartBeat() const { return _song.blockStartBeat; }
    double getBlockEndBeat() const { return _song.blockEndBeat; }
    int32_t getBarPerOneTurn() const;
    double _calcSecPerOneTurn() const { return getSecPerBar() * getBarPerOneTurn(); }
    double _calcSecPerFeverTurn() const;

    /// Levels run from 1, calm, to 4. The current one is that less what noise touches have cost.
    int32_t getBGMLevel() const { return _music.level; }
    int32_t getCurrentBGMLevel() const { return _music.current; }
    void setBGMLevel(int32_t level);
    void setAutoBGMLevel(bool isAutomatic) { _music.isAutomatic = isAutomatic; }
    int32_t calcBGMLevel(int32_t pendingDamage) const;
    void updateCurrentBGMLevel(int32_t pendingDamage);
    void addNoiseTouchLevelDrop() { ++_music.noiseDrop; }
    /// 0, the muffled level, when `ignore` is set.
    int32_t calcBGMLevelNoiseTouch(bool ignore) const;
    void updateCurrentBGMLevelNoiseTouch(bool ignore) { _music.current = calcBGMLevelNoiseTouch(ignore); }

    // Turns and parts

    eStageTurn getCurrentTurn() const { return _turn.current; }
    eStageTurn getPrevTurn() const { return _turn.previous; }
    eStageTurn getNextTurn() const { return _turn.next; }
    void setNextTurn(eStageTurn phase) { _turn.next = phase; }
    /// Asks for the next phase once the current one is over; `_changeTurn` enters it.
    virtual bool _stepNextTurn();
    bool _changeTurn();

    TurnClock turnClock;
    void updateTurnRemainTime(bool fever, bool reset);
    void _updateTurnTime(float dt);
    /// Of the current part.
    int32_t getCurrentTurnCount() const;
    int32_t& getCurrentTurnCountRef();
    int32_t getTotalTurnCount() const;
    const std::vector<int32_t>& getTurnCounts() const { return _turnCounts; }

    /// What the chart promises for this turn.
    double getTurnInspirationCount() const { return _targets.inspirations; }
    double getTurnNoiseCount() const { return _targets.noises; }
    double getFeverNoiseCount() const { return _targets.feverNoises; }
    int32_t getChainRequirement() const { return _targets.chainRequirement; }
    int32_t getChainCountWithoutSubset() const { return _targets.chainCountWithoutSubset; }

    int32_t getStagePart() const { return _part; }
    virtual int32_t getStagePartAll() const;
    virtual bool isLastBattle() const { return _part >= getStagePartAll() - 1; }
    void setStagePart(int32_t part, bool resumed);
    void stepStagePart();
    bool checkTransitionNextPart() const;
    virtual bool isDirectionBossStart(int32_t part) const;
    virtual bool isDirectionBossLight(int32_t part) const;
    virtual bool isDirectionBossFinish(int32_t part) const;
    /// The last turn in which the part can be won for the bonus, or -1.
    virtual int32_t getCurrentSpeedClearTurn() const;
    virtual int32_t getCurrentEncoreChallangeTurn() const { return -1; }
    bool isSpeedClearSuccessed() const;
    bool isEncoreChallangeSuccessed() const;
    bool isEnemyFirstStrike() const;
    void updateBossActionCondition();
    void recalcBossAction();
    void updateUnitLotteryValue();

    FeverLevel getFeverLevel() const { return _feverLevel; }
    bool checkIsFever() const { return _feverLevel == FeverLevel::Fever; }
    void setFeverLevel(FeverLevel level);

    bool isScriptPauseInspirationOn() const;
    bool isScriptActive() const;
    bool isScriptEnd() const;
    void updateScriptTime(float dt);
    void updateExplosionFlag(bool exploding);

    // Teams

    virtual StageUserDataSet* getUserDataSet(int32_t teamIndex) const;
    virtual StageUserDataSet* getUserDataSetFromPlayerNr(int32_t playerNr) const;
    virtual StageUserDataSet* getUserDataSetFromRoomIndex(int32_t roomIndex) const;
    virtual StageTeamData* getTeamData(int32_t teamIndex) const;
    virtual StageUnitData* getUnitData(int32_t teamIndex, int32_t position) const;
    StageTeamData* getPlayerTeam() const { return getTeamData(TeamIndex::Player); }
    StageTeamData* getEnemyTeam() const { return getTeamData(TeamIndex::Enemy); }
    StageUnitData* getEnemyUnit() const { return getUnitData(TeamIndex::Enemy, 0); }
    /// The player's, the enemy's, then the guests'.
    const DataSets& getUserDataSets() const { return _dataSets; }

    virtual StageUserDataSet* allocPlayerDataSet() { return _allocDataSet(TeamIndex::Player); }
    virtual StageUserDataSet* allocEnemyDataSet() { return _allocDataSet(TeamIndex::Enemy); }
    virtual StageUserDataSet* allocGuestDataSet(int32_t n) { return _allocDataSet(TeamIndex::FirstGuest + n); }
    void eraseUserDataSet() { _dataSets.clear(); }
    virtual void setupPlayerTeam(int32_t luckItemId, bool fullSetup);
    virtual void setupEnemyTeam();
    /// For when a player has left the room, and taken a luck item along.
    void recalcPlayerTeamParameter();

    virtual bool isRoomHost() const;
    virtual bool checkIsMVP(int32_t playerNr) const;
    virtual bool isOnlineUser(const StageUserDataSet* set) const;
    void updateStampTime(float dt);

    // Snapshots

    /// Brings the held snapshot up to date, and stores it.
    void saveStorageData();
    int32_t getCurrentStepTurn() const;
    int32_t getCurrentStepBossAction() const;
    int32_t getCurrentStepBossBattleMsg() const;
    void restoreRecordDataFromSuspendData();
    void restoreTurnDataFromSuspendData();
    void restoreFromSuspendDataForLoop();
    /// These two leave out the buffs, whose users may be on either side: `restoreTeamsFromSuspendData` does it all.
    virtual void setupEnemyTeamFromSuspendData();
    virtual void setupPlayerTeamFromSuspendData();
    virtual void deserializeBuffDataToTeam(StageTeamData* team);
    void restoreTeamsFromSuspendData();

    // Damage. The roundings are part of the rules: the server sees these numbers.

    static float __damageWorkToValue(const SDamageWork& work);
    static float _damageWorkToAttackPoint(const SDamageWork& work) { return __damageWorkToValue(work); }
    static float _calcDamageResultA(float attack, float defence);
    static float _calcDamageResultB(SDamageWork* work);
    static float _calcDamageResultC(const SDamageWork* work);
    double calcBurstDamageBonus(int32_t burstCount, int32_t chain, eGameMode mode, bool inFever) const;
    double calcComboDamageBonus(int32_t combo, int32_t feverCombo) const;
    double calcFeverDamageBonus(FeverLevel) const { return 1.0; }
    /// Answers the factor that it applied.
    double addComboBonus(SDamageResult* result, int32_t combo, int32_t feverCombo) const;
    /// The percentage that one attribute deals to another.
    int32_t checkCriticalDamage(int32_t attackAttribute, int32_t defenceAttribute) const;
    void addAttributeAdvantage(SDamageResult* result) const;

    float calcPlayerAttackPointFromOneAction(SDamageResult* result, StageUnitData* unit,
                                             const ActionQueueData* action) const;
    float calcPlayerAttackPointFromActiveSkill(SDamageResult* result, StageUnitData* unit,
                                               const SkillDataBase* skill) const;
    /// Uses up barriers unless it is a forecast with `preCalc`. A record is filled and added to the turn's.
    float calcEnemyHpDamage(SDamageResult* result, SDamagePreCalcWork* preCalc, AttackRecordData* record);
    int32_t calcPlayerHpDamageFromNoiseTouch() const;
    int32_t calcPlayerHpDamageFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill, int32_t hits);
    /// A skill that must not kill leaves one hit point.
    static float adjustSkillDamage(float damage, const StageTeamData* team, const SkillDataBase* skill);

    // Heals, score, fever and bursts

    int32_t calcPlayerHpRecoverFromOneAction(const ActionQueueData* action) const;
    int32_t calcPlayerHpRecoverFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill) const;
    int32_t calcEnemyHpRecoverFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill) const;
    int32_t calcPlayerHpRecoverFromTurnChange(bool isFeverTurn) const;

    virtual int32_t calcScoreFromOneAction(const ActionQueueData* action) const;
    virtual int32_t calcScoreFromBoss() const { return calcScoreFromBoss(_part, getCurrentTurnCount()); }
    virtual int32_t calcScoreFromBoss(int32_t part, int32_t turns) const;
    virtual double calcScoreAssessment() const { return 1.0; }
    int32_t calcChipFromBoss(int32_t part) const;
    /// `path` may be null; it receives the picture of the praise, if that has one.
    int32_t calcPraiseLevel(int32_t combo, std::string* path) const;

    double getFeverPoint() const { return _feverPoint; }
    double getFeverPointMax() const { return _feverPointMax; }
    /// This and the next count from 0 to 1.
    double getFeverPointPercent() const;
    bool setFeverPointAsPercent(double fraction) { return setFeverPoint(fraction * _feverPointMax); }
    /// The setters answer whether the points changed.
    bool setFeverPoint(double points);
    bool addFeverPoint(double points) { return setFeverPoint(_feverPoint + points); }
    float calcFeverGaugeGainFromOneAction(const StageUnitData* unit, const ActionQueueData* action) const;
    float calcFeverGaugeDamageFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill,
                                              int32_t level) const;

    static eBurstLevel calcBurstLevel(int32_t burstCount, eInspirationType type);
    /// 1 when the hit stops the explosion.
    static int32_t calcBurstHpDamageFromInspirationHit(eBurstLevel level, eInspirationType type);
    int32_t calcNoiseHpDamageFromBurstHit(eBurstLevel level, eInspirationType type) const;
    /// The percentage by which the team's abilities keep such a noise from swelling.
    int32_t calcNoiseActionMitigationRate(eInspirationType type) const;
    void calcBurstRadiusRate_FromAbilityBuff(SDamageWork* work) const;
    RadiusBonus getBurstRadiusBonus() const override;

    // Abilities. A total has the rate abilities in its rate and the others in its base.

    SDamageWork getAbilityTotalValueFromUnitWithCondition(const StageUnitData* unit, eAbilityCategory category,
                                                          const AbilityCondition& condition) const;
    SDamageWork getAbilityTotalValueFromTeamWithCondition(const StageTeamData* team, eAbilityCategory category,
                                                          const AbilityCondition& condition) const;
    SDamageWork getAbilityTotalValueFromUnitDefault(const StageUnitData* unit, eAbilityCategory category) const;
    SDamageWork getAbilityTotalValueFromTeamDefault(const StageTeamData* team, eAbilityCategory category) const;
    bool _abilityConditionCheck(const AbilityDataBase& ability, const StageUnitData* unit, bool onPlayerTurn = false,
                                bool onFeverTurn = false) const;
    bool checkLeaderSkillActive() const;

    /// From 0 to 100, both included.
    static int32_t getLotteryValue();
    static bool checkIsLotteryWin(int32_t value, double threshold) { return threshold >= 100 || value < threshold; }
    static bool checkIsLotteryWin(int32_t value, const SDamageWork& threshold);

    // Skills and buffs

    static bool checkSkillConditionTargetToUnit(const SkillDataBase* skill);
    /// The percentage with which the skill reaches the target.
    static int32_t skillConditionCheckToUnit(const StageUnitData* user, const SkillDataBase* skill,
                                             const StageUnitData* target);
    /// Whether the category hinders the other side instead of helping its own.
    static bool isInverseSummaryTeamAbility(eAbilityCategory category);
    /// The abilities that weaken the skill, and those that may void it; `None` when there are none such.
    static eAbilityCategory checkSkillPreventionCheckToTeam(const SkillDataBase* skill);
    eAbilityCategory checkSkillInvalidateCheckToTeam(const SkillDataBase* skill, int32_t level) const;
    double skillPreventionCheckToTeam(const SkillDataBase* skill, const StageTeamData* team) const;
    double skillInvalidateCheckToTeam(const SkillDataBase* skill, int32_t level, const StageTeamData* team) const;
    /// Without `apply` it only finds the targets.
    ApplyBuffResult applyBuffToTeam(StageUnitData* user, const SkillDataBase* skill, int32_t level, bool apply);
    bool checkIsSkillWait(const SkillDataBase* skill) const;
    void calcAccumPowerFromActiveSkill(const StageUnitData* user, const SkillDataBase* skill, int32_t level,
                                       StageUnitData* target) const;

    static double getSkillBuffTotalValueFromUnitWithCondition(const StageUnitData* unit, eSkillCategory category,
                                                              const BuffWeight& weight = {});
    static double getSkillBuffTotalValueFromTeamWithCondition(const StageTeamData* team, eSkillCategory category,
                                                              const BuffWeight& weight = {});
    static double getSkillBuffTotalValueFromUnitDefault(const StageUnitData* unit, eSkillCategory category);
    static int32_t countSkillBuffFromUnit(const StageUnitData* unit, eSkillCategory category, int32_t limit);
    static int32_t countSkillBuffFromTeam(const StageTeamData* team, eSkillCategory category, int32_t limit);
    static StageSkillBuffData* getBuffFromTeamAndChargeID(const StageTeamData* team, int32_t chargeId);
    static void addBuffEnduranceBarrierCountToTeam(StageTeamData* team, double amount);

    static bool checkCanSkillGaugeGain(const StageUnitData* unit);
    /// These three answer the gain with its bonuses, even where the gauge has no room for it.
    double addSkillPoint(StageUnitData* unit, double points) const;
    double addSkillPointFromOneAction(StageUnitData* unit, const ActionQueueData* action) const;
    double addSkillPointFromActiveSkill(const StageUnitData* user, const SkillDataBase* skill, int32_t level,
                                        StageUnitData* target) const;
    void setSkillPointAsPercent(int32_t position, double percent) const;

    // Skills on the board, and contribution

    /// Answers whether the node changed.
    bool applySkillToInspiration(const SkillDataBase* skill, IBoardTarget* node) const;
    /// `size` is the target's combo count.
    static eInspirationType changeTypeNoiseToSoulFromSkill(const SkillDataBase* skill, eInspirationType type,
                                                           int32_t size);
    static eInspirationType changeTypeNoiseToInspirationFromSkill(const SkillDataBase* skill, eInspirationType type,
                                                                  int32_t size);
    /// The skills that targets are to undergo as they appear, or null.
    const SkillDataBase* getActiveBuffColorIndexChange() const;
    const SkillDataBase* getActiveBuffInspirationTypeChange() const;
    /// The points that using the skill at this moment earns in a cooperative battle.
    int32_t calcSkillContribution(const SkillDataBase* skill) const;

    // Turn records. `nonce` is that of the begin-stage request.

    TurnLog turnLog;
    std::string makeTurnRecord(int64_t nonce) const;
    /// Tags the elements that have no tag, or with `force` all of them. What is no record stays as it is.
    std::string updateTurnRecordHash(const std::string& record, int64_t nonce, bool force) const;
    bool updateTurnRecordHash(json::Document& record, int64_t nonce, bool force) const;
    /// Covers every member but "hash".
    std::string _saveTurnInfo_makeHash(const json::Value& object, int64_t nonce) const;

protected:
    struct Phases {
        eStageTurn current = eStageTurn::Start;
        eStageTurn previous = eStageTurn::Start;
        eStageTurn next = eStageTurn::Start;
    };

    virtual bool _loadStageData(int32_t stageId);
    virtual void _overrideEnemyAction() {}
    /// Moves the chart's clock to the song's; with `skip`, without playing what lies between.
    void _syncChartTime(bool skip);
    bool _isTurnTimeUp() const { return turnClock.remaining <= getSecPerBeat(); }
    bool _isFeverGaugeFull() const { return _feverPoint >= _feverPointMax; }

    virtual void _setupOwnPlayerData(int32_t luckItemId, bool fullSetup);
    virtual void _setupOtherPlayerData(StageUserDataSet* set, const MultiPlay::_PlayerData& player);
    virtual void _setupPlayerTeamFromSuspendData();
    virtual void _setupPlayerTeamFromSuspendDataMulti();
    virtual void _adjustTeamUnitStatusBonus(StageUserDataSet* set);
    virtual const ItemDataDetailUnka* _getUseItemDetail(const StageUserDataSet* set) const;
    virtual void _setupTeamParameter(StageUserDataSet* set, bool atStart);
    /// Puts a unit with a copy of the record at that position of the set's team.
    static StageUnitData* _addUnit(StageUserDataSet& set, int32_t position, const UnitData& record);
    /// Gives the unit, as bonuses, what `raised` has over its own record.
    static void _addParameterBonus(StageUnitData& unit, const UnitData& raised);
    /// Empties the enemy's team and puts a blank boss into it.
    StageBossUnitData& _resetEnemyTeam();

    virtual void _saveTurnInfo_setTurn(json::Archive& object) const;
    virtual void _saveTurnInfo_setTurnBase(json::Archive& object) const;
    virtual void _saveTurnInfo_setTurnContribute(json::Archive& object) const;
    virtual void _saveTurnInfo_setAttack(json::Archive& object, const AttackRecordData* record) const;

    Phases _turn;

private:
    static constexpr int32_t ATTRIBUTE_COUNT = 5;

    /// The tables of the rules.
    struct InnerData {
        std::array<std::array<int32_t, ATTRIBUTE_COUNT>, ATTRIBUTE_COUNT> attributeBonus;
        std::vector<IngameComboPraise> comboPraise;  // by level
        std::vector<eSkillCategory> waitingSkills;
    };

    struct Song {
        double tempoRatio = 1;
        int32_t block = 0;
        double blockChangeTime = 0;
        double blockStartBeat = 0;
        double blockEndBeat = 0;
        double frameTime = 0;
        double elapsed = 0;
        double bar = 0;
        double beat = 0;
        double quarterBeat = 0;
    };

    struct MusicLevel {
        bool isAutomatic = true;
        int32_t level = 1;
        int32_t current = 1;
        int32_t noiseDrop = 0;
    };

    struct TurnTargets {
        double inspirations = 0;
        double noises = 0;
        double feverNoises = 0;
        int32_t chainRequirement = 20;
        int32_t chainCountWithoutSubset = 40;
    };

    const StageDropGroupInfo* _getDropGroup(int32_t part) const;
    void _onBlockChanged(int32_t previous, int32_t entered, double playedOfBlock, float& dt);
    void _beginPlayerTurn();
    void _countTurnTargets();
    void _enterFever();

    StageUserDataSet* _allocDataSet(int32_t teamIndex);
    StageTeamData& _resetPlayerTeam();
    StageUnitData* _setStageUnitData(int32_t position, const UnitData* record, const HelperUserData* helper);
    static AccessoryData* _addAccessory(StageUserDataSet& set, StageUnitData& unit, const AccessoryData& accessory);
    /// Gives every player of the room a data set, in the room's order, fills those of the guests, and hands each to
    /// `seated` once it is set up.
    void _seatRoomPlayers(const std::function<void(StageUserDataSet& set)>& seated = {});
    void _finishTeam(StageUserDataSet* set, bool atStart);
    SDamageWork _addMaxHPRate_FromAbilityBuff(const SDamageWork& work, const StageUnitData* unit) const;
    float _addSkillCostBonus_FromAbilityBuff(const StageUnitData* unit) const;
    float _addInitialiSkillPoint_FromAbilityBuff(const StageUnitData* unit) const;

    double _skillValue(const SkillDataBase& skill, int32_t level) const;
    StageSkillBuffData* _makeBuff(StageUnitData* user, const SkillDataBase* skill, int32_t level) const;
    bool _chargeExistingBuff(const ApplyBuffResult& aim, StageSkillData* use) const;
    static void _attachBuff(StageTeamData& team, const ApplyBuffResult& aim, StageSkillBuffData* buff);
    /// Weights a buff by how far its skill reaches the unit.
    static BuffWeight _reachOf(const StageUnitData* unit);
    /// The totals that bear on a team: its own, or for an inverse category its opponent's.
    SDamageWork _getAbilityTotalActingOn(const StageTeamData* team, eAbilityCategory category) const;
    /// The value of the amount with the totals of the player's team added.
    float _withTeamAbilities(double amount, eAbilityCategory category) const;
    /// Adds each of the player's leader abilities of the category, times `sign`, to the rate or the fix.
    void _addLeaderAbilities(SDamageWork& work, eAbilityCategory category, double sign) const;
    static bool __abilityConditionJudgeValue(int32_t judge, int32_t value, int32_t check);
    bool __abilityConditionCheckFromUnitOrTeam(const AbilityDataBase& ability, const StageUnitData* unit,
                                               int32_t (*property)(const StageUnitData&)) const;

    void _addPointRate_FromActiveSkill(SDamageWork* work, const StageUnitData* unit, const SkillDataBase* skill,
                                       int32_t level, int32_t teamIndex) const;
    float _calcPowerRateA(const StageUnitData* unit) const;
    float _calcAttackRateA(float damage, const StageUnitData* attacker) const;
    static float _calcDefenceRateA(const StageTeamData* team, bool ignoreGuard);
    SDamageWork _calcDamageRateB(float damage, const StageUnitData* attacker, const SkillDataBase* skill,
                                 StageTeamData* defenders, SDamagePreCalcWork* preCalc, SDamageWork* cutOut);
    bool _isEvaded(const StageUnitData* attacker, const StageTeamData* defenders) const;
    static double _takeBarrier(double damage, const StageUnitData* attacker, StageTeamData* defenders,
                               SDamagePreCalcWork* preCalc);
    static void _addDefenceRateC_FromSkillBuff(SDamageWork& work, int32_t attribute, const StageTeamData* team);
    void _addNoiseDamageRate_FromAbilityBuff(SDamageWork& work) const;

    float _calcHeartPower(const StageUnitData* unit, const StageTeamData* team) const;
    static void _addHeartRate_FromSkillBuff(SDamageWork& work, const StageUnitData* unit, const StageTeamData* team);
    void _addHeartRate_FromAbilityBuff(SDamageWork& work, const StageUnitData* unit) const;
    int32_t _calcHpRecoverFromActiveSkill(const StageTeamData* team, const StageUnitData* unit,
                                          const SkillDataBase* skill) const;
    void _addHealSkillRate_FromAbilityBuff(SDamageWork& work, const StageTeamData* team) const;
    void _addTurnHpRecover_FromAbilityBuff(SDamageWork& work, bool isFeverTurn) const;
    float _addScore_FromAbilityBuff(double score) const { return _withTeamAbilities(score, eAbilityCategory::Score); }
    float _addChip_FromAbilityBuff(double chips) const { return _withTeamAbilities(chips, eAbilityCategory::Chip); }
    float _calcFeverGaugeGain_FromAbilityBuff(double gain) const;
    float _calcFeverGaugeDamage_FromAbilityBuff(double drain) const;
    int32_t _addNoiseHpDamage_FromAbilityBuff(int32_t damage, eInspirationType type) const;
    static double _calcNoiseActionMitigationRate_FromAbilityBuff(const AbilityDataBase& ability, double value,
                                                                 eInspirationType type);
    /// What a number of broken targets earns of an amount that is paid for breaking all of the turn's.
    static double _shareOfTurn(int32_t burstCount, double amount, double targetsInTurn);
    void calcSkillPointRate_FromAbilityBuff(SDamageWork& work, const StageUnitData& unit) const;
    static bool _changeTypeNoiseToAnyFromSkill(const SkillDataBase* skill, eInspirationType type, int32_t size);

    InnerData _inner;
    IngameSetting _setting;
    engine::Subscription _stageEvents;
    const IBoard* _board = nullptr;  // the scene's

    int64_t _beginNonce = 0;
    int32_t _stageId = 0;
    int32_t _eventId = 0;
    int32_t _backSceneId = 0;
    engine::ValueMap _backIntent;
    eGameMode _gameMode = eGameMode::Normal;
    eGameConnectType _connectType = eGameConnectType::Single;
    bool _isResumed = false;
    bool _isDebugPlay = false;
    bool _skipsDirections = false;
    const StageInfo* _stage = nullptr;
    std::vector<const StageDropGroupInfo*> _dropGroups;  // by part

    BpmTime _bpm;
    Song _song;
    MusicLevel _music;
    std::vector<std::string> _playedSe;

    int32_t _part = 0;
    std::vector<int32_t> _turnCounts;  // by part
    TurnTargets _targets;
    FeverLevel _feverLevel = FeverLevel::Normal;
    double _feverPoint = 0;
    double _feverPointMax = 0;
    int32_t _combo = 0;
    int32_t _feverCombo = 0;
    int64_t _score = 0;
    int32_t _chips = 0;
    StageRecordData _record;
    uint32_t _inspirationCount = 0;
    uint32_t _objectCount = 0;

    DataSets _dataSets;
    std::unique_ptr<DropListManager> _drops;
    std::unique_ptr<TurnDataManager> _chart;
    std::unique_ptr<CScriptManager> _script;
    std::unique_ptr<ServerAPICall> _call;
    engine::Ref<ServerApiCallQueue> _queue;
};
