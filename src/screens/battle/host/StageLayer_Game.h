#pragma once

#include "base/sound/SoundIndex.h"
#include "battle/engine/chart/ChartTypes.h"
#include "battle/engine/controller/StageTypes.h"
#include "engine/base/Geometry.h"
#include "engine/events/Listeners.h"
#include "engine/scene/Scene.h"
#include "screens/battle/crowd/BgmEqualizerManager.h"
#include "screens/battle/host/BattleSceneTables.h"
#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct ApplyBuffResult;
class AudienceDrawLayer;
class BuffIcon;
class EnemyCharaSprite;
class FeverGaugeNode;
class HPGaugeNodeAccessor;
class PhraseLightNode;
class PlayerBoothNode;
class PostDataKVS_Interface;
class StageBoard;
class StageCharaSpriteBase;
class StageSkillBuffData;
struct StageSkillEntryData;
class StageTeamData;
class UIComboCount;
class VisualizerNode;
class ServerAPICall;
class ServerApiCallQueue;
class StageController;
class StageUnitData;
class InspirationNode;
class TurnDataAccessor;
namespace engine {
class Label;
class RenderTarget;
class Sprite;
class Timeline;
}  // namespace engine
struct SkillDataBase;
struct st_enemy_action;
// Of the action queue and of damage
class BurstNodeBase;
class DamageCountNode;
class HPGaugeNodeAccessor;
struct ActionQueueData;
struct SDamageResult;
enum class eBurstLevel : int32_t;

/// The menus that can stand over a battle.
enum class eStageMenuType : int32_t { None, Pause, Continue, Retire, Disconnect = 5 };

/// The battle on screen: it takes the touches, runs the frame loop and moves the battle through its progress, showing
/// each step of it through the presentation queue. The host scene, `StageLayer`, makes it (or a variant for the game
/// mode) and hands it the controller. Its sources are split by concern: `StageLayer_Game.cpp` set-up and the frame,
/// `_Progress` the progress, `_Product` the presentation queue, `_Menus` pause and menus, `_Server` the requests.
class StageLayer_Game : public engine::Layer {
public:
    /// Permission words of presentation steps: what of the frame may go on while a step heads its channel.
    enum Permission : int32_t {
        PermitVisualizers = 0x4,
        PermitIdle = 0x400004,
        PermitBoothSkills = 0xC00000,
        PermitChartNoVisualizers = 0xF00400,
        PermitChart = 0xF00404,
        PermitAll = -1,
    };

    /// The kinds of presentation step, by the handler that runs them.
    enum ProductType : int32_t {
        ProductEnemySkillOnEnter = 1,
        ProductEnemySkill,
        ProductEnemySkillOnExit,
        ProductPlayerSkillOnEnter,
        ProductEnemyOnEnter,
        ProductEnemyOnExit,
        ProductPlayerOnEnter,
        ProductPlayerOnExit,
        ProductBattleVS,
        ProductStageOnEnter,
        ProductStageOnExit,
        ProductStageInterlude,
        ProductStageClear,
        ProductLose,
        ProductGameover,
        ProductContinue,
        ProductORVBattleTurn,
        ProductPlayerTurn,
        ProductEnemyTurn,
        ProductInspirationTurn,
        ProductEnemyExitSpeech,
        ProductFrontFadeIn,
        ProductFeverTurn,
        ProductPlayerSkillRunning,
        ProductEnemyFinishCutin,
        ProductEnemyFinishSlash,
        ProductTypeCount = ProductEnemyFinishSlash,
    };

    /// The channels of the queue, served in this order.
    enum Channel : int32_t { ChannelSkillEntry, ChannelSkillRun, ChannelStage };

    /// One presentation step. A handler keeps its progress in `step` and answers true when it is over.
    class ProductQueueData : public engine::Object {
    public:
        using Handler = std::function<bool(ProductQueueData*)>;

        int32_t type = 0;
        int32_t permission = 0;
        bool done = false;
        int32_t allowedStep = 0;  ///< of an enemy skill: the furthest step that it may enter
        int32_t step = 0;
        float waitUntil = 0;  ///< of an enemy skill: the elapsed time before which it does nothing
        float elapsed = 0;
        Handler handler;
        std::vector<engine::Ref<engine::Action>> actions;
        std::unordered_map<std::string, engine::Ref<engine::Node>> nodes;  ///< "wait", "speech", "node"
        std::map<std::string, std::string> texts;                          ///< "shout_str"
        int32_t value = 0;  ///< the part, a damage sum, or in its lowest byte an enemy skill's cut-in flag
        StageUnitData* unit = nullptr;
        const SkillDataBase* skill = nullptr;

        /// Whether every action that the step waits for has ended.
        bool areActionsDone() const;

        /// The step of the handler's own machine, an enum class of ProductSteps.h.
        template <class Step>
        Step stepAs() const
        {
            return static_cast<Step>(step);
        }
        template <class Step>
        void go(Step next)
        {
            step = static_cast<int32_t>(next);
        }
        /// Lets an enemy skill enter its steps up to this one.
        template <class Step>
        void allowUpTo(Step last)
        {
            allowedStep = static_cast<int32_t>(last);
        }
    };

    /// A menu on the stack, and the nodes that it raised above the menu background.
    class MenuWork : public engine::Object {
    public:
        ~MenuWork() override { close(); }
        /// Takes its node off the screen and lowers what it raised. The release of the work may come later.
        void close();

        eStageMenuType type = eStageMenuType::None;
        engine::Ref<engine::Node> node;
        std::vector<std::pair<engine::Ref<engine::Node>, int32_t>> raised;  ///< with their previous z order
    };

    /// A unit of the player's that launches attacks. Touch tracing fills in the rest.
    struct LauncherParam {
        int32_t index = 0;
        StageUnitData* unit = nullptr;
        engine::Rect collision;  ///< the booth, in design coordinates
        engine::Vec2 charaPosition;
        engine::Vec2 lightPosition;
        engine::Node* booth = nullptr;          // owned by the player layer
        engine::Node* chara = nullptr;          // owned by the player layer
        engine::Ref<engine::Node> phraseLight;  ///< the light over the dancer now, if any

        /// Ready to fire: charged, cooled down and not reserved yet.
        bool canUseSkill() const;
        float getSkillPointPercent() const;
        /// Whether a point of the screen lies on the booth's touch area, "//pq_collision".
        bool containsPointBooth(const engine::Vec2& screenPoint) const;
        /// The booth's touch area in world space, less the offset; empty without booth.
        engine::Rect getCollisionRect(const engine::Vec2& offset) const;
    };

    /// The trace of the one finger that may draw a chain.
    struct TouchParam {
        enum State : int32_t { Idle, Began, Tracing, PendingNoise, Selecting };

        int32_t state = Idle;
        std::vector<engine::Vec2> tracePoints;  ///< since the last frame's test, in layer coordinates, oldest first
        engine::Vec2 position;
        std::vector<uint32_t> selectedIds;  ///< in selection order
        int32_t selectedCount = 0;          ///< keeps targets that left the selection while the finger was down
        int32_t chainColor = -1;            ///< an `eColorIndex`, -1 while nothing is selected
        uint32_t controlId = 0;             ///< the action id given to the chain; 0 after a noise

        bool isSelected(uint32_t id) const { return std::ranges::find(selectedIds, id) != selectedIds.end(); }
    };

    /// The tables of the scene's look, and the nodes that live as long as the battle.
    class InnerData : public BattleSceneTables {
    public:
        void loadData(const StageController* controller);
        BgmEqualizerManager equalizer;           ///< the curves of the chosen music
        PhraseLightNode* phraseLight = nullptr;  // owned by the root

        /// Registers a heal number at its spot and answers how many of those that still run were there before it.
        int32_t pushCountNodeMap(engine::Node* node, const engine::Vec2& spot);

        std::map<float, std::vector<engine::Ref<engine::Node>>> countNodes;  ///< by spot
        std::optional<engine::Vec2> lastNetworkHit;  ///< where the last hit of another player landed
    };

    StageLayer_Game();
    ~StageLayer_Game() override;

    // Set-up and the frame

    virtual bool setup(StageController* controller, const Intent* intent, engine::Object* setting);
    virtual void setupGameData(StageController* controller, const Intent* intent);
    virtual void setupGraphicsData();
    virtual void setupEventListener();
    void update(float dt) override;
    virtual void updateGame(float dt);
    virtual uint32_t getUpdateFlags() const;
    /// There is no debug display: the text builders are never reached.
    virtual void updateDebugDrawNode() {}
    virtual std::string _updateDebugDrawNodeText() { return {}; }
    virtual std::string _updateDebugDrawNodeText_UnitSkillGauge() { return {}; }
    virtual std::string _updateDebugDrawNodeText_UnitBuff() { return {}; }
    void onEnterTransitionFinished() override;
    void onExitTransitionStarted() override;

    StageController* getController() const { return _controller.get(); }
    StageBoard& getBoard() const { return *_board; }
    engine::Node* getRootNode() const { return _root; }
    int32_t genObjectID();
    void onStageEvent(engine::CustomEvent& event);
    /// Forgets the effects of the last frame: each sounds at most once a frame.
    void _clearSeList();
    void pushBgmTransitionCallback(std::function<bool(int32_t, int32_t)> callback);
    void clearBgmTransitionCallback();
    /// What the sound kit calls at each block transition of the stage music; any thread.
    void runBgmTransitionCallback(int32_t previous, int32_t entered);

    // Stage progress

    virtual void setNextStageProgress(StageProgress progress);
    virtual bool isStageProgressEnded() const;
    /// Moves on from the current progress once it has ended and nothing is being presented.
    virtual void stepStageProgress(StageProgress current);
    /// The progress that follows the current one, if any; a variant adds its own steps here.
    virtual std::optional<StageProgress> nextStageProgress(StageProgress current);
    virtual void updateStageProgress();
    virtual bool onStageProgressSetting() { return true; }
    virtual bool onStageProgressBossExit();
    virtual bool onStageProgressFinished() { return true; }
    virtual void updateWinProcess(float dt);
    virtual void updateLoseProcess(float dt);
    virtual void updateFinishedProcess(float dt);
    virtual void _onChangeTurn(eStageTurn current, eStageTurn previous);
    StageProgress getStageProgress() const;
    eSceneID getNextSceneID() const { return _nextSceneId; }

    // Presentation queue

    ProductQueueData* createDirectionQueue(int32_t type);
    ProductQueueData* createDirectionQueueWithPermission(int32_t type, int32_t permission);
    ProductQueueData* pushDirectionQueue(ProductQueueData* step, int32_t channel);
    void updateDirectionQueue(float dt);
    int32_t pushDirectionPlayerSkill(StageUnitData* unit, const SkillDataBase* skill);
    bool pushDirectionEnemySkill(const std::vector<const st_enemy_action*>& actions);
    bool setDirectionSkipMode(bool skips);
    void setDirectionSkipButtonVisible(bool visible);
    bool isDirectionSkipEnabled() const;
    bool isDirectionQueueEmpty() const;

    // Presentation handlers, by product type. Stage directions, turn and skill directions and the enemy's effects
    // fill them in; until then each ends at once.
    virtual bool onProductEnemySkillOnEnter(ProductQueueData* step);
    virtual bool onProductEnemySkill(ProductQueueData* step);
    virtual bool onProductEnemySkillOnExit(ProductQueueData* step);
    virtual bool onProductPlayerSkillOnEnter(ProductQueueData* step);
    virtual bool onProductEnemyOnEnter(ProductQueueData* step);
    virtual bool onProductEnemyOnExit(ProductQueueData* step);
    virtual bool onProductPlayerOnEnter(ProductQueueData* step);
    virtual bool onProductPlayerOnExit(ProductQueueData* step);
    virtual bool onProductBattleVS(ProductQueueData* step);
    virtual bool onProductStageOnEnter(ProductQueueData* step);
    virtual bool onProductStageOnExit(ProductQueueData* step);
    virtual bool onProductStageInterlude(ProductQueueData* step);
    virtual bool onProductStageClear(ProductQueueData* step);
    virtual bool onProductLose(ProductQueueData* step);
    virtual bool onProductGameover(ProductQueueData* step);
    virtual bool onProductORVBattleTurn(ProductQueueData* step);
    virtual bool onProductContinue(ProductQueueData* step);
    virtual bool onProductPlayerTurn(ProductQueueData* step);
    virtual bool onProductEnemyTurn(ProductQueueData* step);
    virtual bool onProductInspirationTurn(ProductQueueData* step);
    virtual bool onProductEnemyExitSpeech(ProductQueueData* step);
    virtual bool onProductFrontFadeIn(ProductQueueData* step);
    virtual bool onProductFeverTurn(ProductQueueData* step);
    virtual bool onProductPlayerSkillRunning(ProductQueueData* step);
    virtual bool onProductEnemyFinishCutin(ProductQueueData* step);
    virtual bool onProductEnemyFinishSlash(ProductQueueData* step);

    // Pause, resume and menus

    bool _pause(const std::string& name, bool pauseSound, bool pauseActions, bool pauseSchedules, int32_t actionTag);
    bool _unpause(const std::string& name);
    bool _isPause(const std::string& name) const { return _pauses.contains(name); }
    bool _isGamePause() const { return _isPause(PAUSE_ALL); }
    bool _isSkillPause() const { return _isPause(PAUSE_SKILL); }
    void _gamePause(bool on);
    void _skillPause(bool on);
    void showMenuBG();
    void closeMenuBG(bool force);
    bool isMenuRunning() const { return !_menus.empty(); }
    eStageMenuType getTopMenuType() const;
    void showMenu(eStageMenuType type);
    void closeMenu(bool popOne, bool resume);
    bool showPauseMenu(eStageMenuType type);
    virtual void _onPauseButtonAction();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    /// The overlay that holds the battle: after the background, until a tap, or counting down to the play.
    enum class ResumeMode : int32_t { Off, HeldByBackground, CountingDown };
    void setResumeMode(bool background, int32_t seconds);
    void updateResumeMode(float dt);
    ResumeMode getResumeMode() const { return _resume.mode; }

    // Server calls and the way out

    bool pushAPIQueue(std::unique_ptr<PostDataKVS_Interface> record, const std::function<bool()>& completion,
                      bool attach, int64_t nonce = 0);
    virtual void callServerAPI_saveTurnInfo(const std::function<bool()>& completion, bool withCurrentTurn, bool force);
    virtual void callServerAPI_endStage();
    virtual void callServerAPI_giveUp();
    virtual void callServerAPI_continue(const std::function<bool()>& completion);
    virtual void _callServerAPI_endStage(const std::function<bool()>& completion);
    virtual void _callServerAPI_stageGiveUp(const std::function<bool()>& completion);
    virtual void _callServerAPI_stageContinue(const std::function<bool()>& completion);
    virtual bool toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting);
    Intent makeReplaceSceneParam() const;
    void setServerAPICall(ServerAPICall* call, ServerApiCallQueue* queue);
    /// What the continue menu runs when the continue request is over.
    bool onContinueReturn();
    /// Whether the server's "continue_turn" lies among the turns that this side knows; each is raised to 1 first.
    static bool isContinueAccepted(int32_t asked, int32_t recorded, int32_t current, int32_t confirmed);

    // Touch tracing (`StageLayer_Game_Touch.cpp`): the finger's chain, the booths' skills and the targets on the board
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    /// The chart's events; always true.
    bool onInspirationEvent(InspirationDataEvent event, void* payload);
    InspirationNode* createInspirationNodeFromAccessor(TurnDataAccessor& accessor);
    engine::Node* _inspirationHolder();
    InspirationNode* getInspirationNodeFromID(uint32_t id) const;
    std::vector<InspirationNode*> getInspirationNodeFromIDs(const std::vector<uint32_t>& ids) const;
    void _renderInspiration();
    /// Every target that is alive goes, unbroken.
    void removeAllInspiration();
    TouchParam& getTouchParam() { return _touch; }
    void touchParamInit(TouchParam* touch);
    void touchParamSetPendingNoise(TouchParam* touch);
    void touchParamAddSelectTarget(TouchParam* touch, InspirationNode* node);
    /// After skills changed colours: the first pink or poison target's, else the last one's.
    void touchParamCalcSelectColor(TouchParam* touch);
    void touchParamCancelAll();
    void updateTouchParam();
    /// The targets that the trace of this frame passed over, farthest from the finger first; once per segment.
    void makeInspirationTouchList(TouchParam* touch, std::vector<InspirationNode*>& list) const;
    void touchTestToInspiration(TouchParam* touch, bool noiseImmune);
    /// 0 ignore, 1 select, 2 a noise.
    int32_t touchTestToInspirationSub(const TouchParam* touch, const InspirationNode* node) const;
    void _updateSelectCount(int32_t index);
    void _playSelectSe(eSE_INDEX se, int32_t count, int32_t color);
    bool checkCanUseSkill(const LauncherParam* launcher) const;
    bool checkOptionShowEffect() const;
    engine::Label* getSelectCountLabel() const { return _selectCountLabel.get(); }

    // Action queue and explosions (`StageLayer_Game_Action.cpp`): a released chain becomes an action whose targets
    // burst one by one, whose blasts break further targets, and which is settled once its last burst has died down
    void createActionQueue_FromTouchParam(TouchParam* touch, bool inFever, bool immediate);
    /// A chain that is still held bursts at once, and the finger starts afresh.
    void createActionQueue_BurstSelectTarget(bool inFever);
    ActionQueueData* getActionQueueFromID(uint32_t id) const;
    /// Only one that is still in the scene.
    BurstNodeBase* getExplosionNodeFromID(uint32_t id) const;
    const std::list<engine::Ref<ActionQueueData>>& getActionQueue() const { return _actionQueue; }
    void actionAddBurstCount(ActionQueueData* action, const engine::Vec2& position, eInspirationType type,
                             int32_t combo, eColorIndex color);
    /// A broken treasure target gives up its drop; the action may be null.
    void onInspirationBreaked(ActionQueueData* action, InspirationNode* node);
    virtual void onBurstCountAction(ActionQueueData* action);
    /// Settles at most one finished action a frame.
    void updateActionQueue();
    void updateExplosionTime();
    void updateInspirationTime();
    void _createBurstNode(ActionQueueData* action, const InspirationNode* node, eBurstLevel level, bool chained);
    void __createBurstNodeSub(ActionQueueData* action, const engine::Vec2& position, eBurstLevel level, bool chained,
                              float start, float delay);
    void _createShooterBurstNode(ActionQueueData* action, const engine::Vec2& position, eInspirationType type,
                                 float start, float delay);
    void _playBurstSe(eBurstLevel level, int32_t burstCount);
    void _playInspirationDamageSe(eInspirationType type, bool broken);
    /// At most once a frame for each cue.
    void _playSeInGame(const std::string& cue);
    void _playSeInGame(eSE_INDEX se);
    /// The chain's size, or in fever the share of the turn's targets burst so far, in percent.
    int32_t calcChainPopupNumber(const ActionQueueData& action) const;
    /// The share of the turn's targets that fever actions burst, in percent, at most 100.
    static int32_t calcFeverChainPercent(int32_t burstInFever, double inspirationsInTurn);
    void showChainPopup(const ActionQueueData* action);
    void showComboPopup(const ActionQueueData* action);
    void resetComboCount();
    void addScore(int32_t score, bool isBossScore);
    void _createKirakiraNode(const ActionQueueData* action, const InspirationNode* node);
    void _createComboPowerEffect(const ActionQueueData* action, const InspirationNode* node);
    void _createAccumulatePowerEffect(const InspirationNode* node, bool inFever);
    void __createAccumulatePowerEffectSub(const engine::Vec2& from, const engine::Vec2& to, eColorIndex color);
    /// `kind` 1 is a rare drop; `inTurn` counts it into the turn's record.
    void addTreasureProduction(const engine::Vec2& position, int32_t kind, bool scatter, bool inTurn);
    virtual void addChipProductFromBoss(int32_t chips);
    /// Whether a drop counter of that kind (1 rare) has changed since the last call.
    bool takeDropCounterChange(int32_t kind);
    /// How many chips fly for a drop of that many.
    static int32_t countFlyingChips(int32_t chips);

    // Damage, heal and HP (`StageLayer_Game_Damage.cpp`): each blow or heal shows its number, makes the gauge react and
    // books the amount as pending; `updateDamage` takes it off the team's hit points once a frame
    void updateEffect();
    /// Playing, with less than a quarter of the team's hit points left.
    bool isPlayerInPinch() const;
    void updateDamage();
    /// A negative damage heals; `rate` is the attribute's percentage.
    void createAction_EnemyHpDamage(int32_t damage, int32_t rate, const engine::Vec2& position, eColorIndex color);
    void createAction_EnemyHpRecover(int32_t amount, const engine::Vec2& position);
    void createAction_PlayerHpDamage(int32_t damage, const engine::Vec2& position, eColorIndex color, bool rise);
    void createAction_PlayerHpRecover(int32_t amount, const engine::Vec2& position, bool evenIfDown, bool stack);
    /// The number that flies from a character to the enemy; the combo bonus is added to the result. Answers the
    /// number's action, done once the damage has landed, or null when no number could be made.
    engine::Action* createAction_EnemyHpDamageFromPlayerTurn(SDamageResult* result, const engine::Vec2& from,
                                                             float flyTime, int32_t slot, int32_t kind);
    void createAction_EnemyHpDamageFromPlayerSkill(SDamageResult* result, const engine::Vec2& from, float flyTime);
    /// None once the stage is cleared or lost.
    DamageCountNode* createDamageCountNode(bool player, int32_t value, bool damage, bool effective) const;
    engine::Node* createDamageCountBgNode(int32_t damage, int32_t rate, float seconds) const;
    void updateSumDamageNode(LauncherParam& launcher);
    void hideSumCountNode();
    /// How wide a number over the booth whose dancer stands at that x may be drawn.
    float boothNumberWidth(float x) const;
    engine::Vec2 getDamagePositionPlayerHpFixed() const;
    engine::Vec2 getDamagePositionEnemyHpFixed() const;
    engine::Vec2 getDamagePositionEnemyHpFromPlayerAttack(int32_t slot, int32_t kind) const;
    engine::Vec2 getDamagePositionEnemyHpFromNetworkPlayer();
    void _updateEnemyDamageEffect(bool quiet);
    void _resetEnemyDamageEffect();
    int32_t getEnemyDamageEffectFlag() const { return _enemyDamageEffectFlag; }
    void _createNode_EnemyBoothDamageEffect(engine::Node* node, bool explode, const std::string& particle, float delay,
                                            int32_t bit);
    engine::Node* _createParticle_SpeakerSmoke(const std::string& particle) const;
    void _createNode_SpeakerExplotion(engine::Node* parent, int32_t z, const engine::Vec2& start, int32_t count,
                                      float scale, float distance, float interval);
    /// What the launchers' pending attacks will take off the enemy this turn.
    virtual int32_t calcPendingAttackDamage() const;
    // A cooperative battle tells the room; a battle of one has no one to tell.
    virtual void _sendPlayerHPEvent(int32_t /*hp*/) {}
    virtual void _sendEnemyHPEvent(int32_t /*delta*/, eColorIndex /*color*/, bool /*accumulates*/) {}
    virtual void _setEnemyDamageAccum(bool /*accumulates*/) {}

    // Skills and buffs (`StageLayer_Game_Skill.cpp`): the queue of skill uses, what each does, the buffs' clocks,
    // icons and looping effects
    /// Queues a use and reserves the skill on the unit; false without either.
    bool pushSkillQueue(StageUnitData* unit, const SkillDataBase* skill, int32_t level);
    virtual bool pushSkillQueue_UsePlayer(StageUnitData* unit);
    void updateSkillQueue();
    virtual void onSkillAction_UsePlayer(StageUnitData* unit);
    /// The enemy leader uses it, at level 1.
    virtual void onSkillAction_UseEnemy(const SkillDataBase* skill);
    /// Starts the unit's cool time, then runs the skill and its chain of extra skills.
    void _onSkillAction(const SkillDataBase* skill, int32_t level, StageUnitData* unit);
    virtual void _onSkillActionSub(const SkillDataBase* skill, int32_t level, StageUnitData* unit);
    /// The skill's mark on each unit that it reached, and a guard's where it came through weakened or not at all.
    void _showSkillTargets(const SkillDataBase* skill, const ApplyBuffResult& aim);
    /// The bomb is an action of its own, whose one burst node is the bomber: what it breaks is settled with it.
    void _launchBomb(const SkillDataBase* skill, int32_t level, StageUnitData* unit, const ApplyBuffResult& aim);
    /// The player's team takes a skill's damage, with its motion and voice.
    void _hurtPlayerTeam(int32_t damage);
    void _recoverBySkill(const SkillDataBase* skill, StageUnitData* unit, bool ownSide);
    void _recolourInspirations(const SkillDataBase* skill);
    void _drainFever(const SkillDataBase* skill, StageUnitData* unit, int32_t unitLevel);
    void _strikeBySkill(const SkillDataBase* skill, StageUnitData* unit, bool ownSide);
    void _chargePendingAttacks(const SkillDataBase* skill, StageUnitData* unit, int32_t unitLevel);
    /// Cool times and buff clocks; `dt` is the battle clock's step.
    void updateSkillTime(float dt);
    /// Answers whether a buff of the team ended.
    bool _updateSkillDuration(float dt, int32_t teamIndex);
    /// The damage over time of the whole seconds that a buff crossed.
    virtual void onSkillAction_durationTiming(StageSkillBuffData* buff, int32_t ticks, int32_t teamIndex);
    /// Counts a turn on every buff that lasts for turns.
    void updateSkillTurn(int32_t unused);
    void _clearSkillCoolTime();
    void _clearSkillDuration(bool playerSide);
    /// The player's bombs go at the end of the turn in which they were set.
    void removeBombBuffs();
    void recalcSkillParameter();
    void onAbilityActionFromTurn(bool feverTurn);
    void updateLeaderSkillIcon();
    virtual void _showLeaderSkillPopup(bool shows);
    void updateBuffIcon();
    void _updateBuffIconTeam(engine::Node* root, std::vector<engine::Ref<BuffIcon>>& icons,
                             std::vector<engine::Ref<StageSkillBuffData>>& buffs);
    void _updateBuffIconField(engine::Node* root);
    void _updateBuffIconDuration();
    void updateInspirationBuffTable();
    void apllyBuffIconToInspiration(InspirationNode* node);
    void updateInspirationBuffIcon();
    void _updateTeamBuffEffect(StageTeamData* team);
    void _updateUnitBuffEffect(StageUnitData* unit);
    engine::Node* _getTeamBuffEffectRootNode(StageTeamData* team);
    engine::Node* _getUnitBuffEffectRootNode(StageUnitData* unit);
    /// The outline of a unit that a buff helps, and the mark of one that a buff hinders.
    void _updateUnitCommonBuffEffect(StageUnitData* unit);
    const std::map<int32_t, std::vector<int32_t>>& getInspirationBuffTable() const { return _inspirationBuffIcons; }

    // Characters on stage (`StageLayer_Game_Chara.cpp`): booths, dancers, the enemy's sprite, motions and voices
    /// The booths and dancers of the launchers, in the player layer.
    void _setupPlayerBooths();
    /// A launcher's dancer for the player's units, the enemy's sprite for its leader's side, else none.
    StageCharaSpriteBase* getCharaSprite(const StageUnitData* unit) const;
    EnemyCharaSprite* getEnemySprite() const { return _enemySprite.get(); }
    bool checkPlayMotionReturn_PlayerEnter(const StageUnitData* unit) const;
    bool checkPlayMotionReturn_PlayerExit(const StageUnitData* unit) const;
    bool playMotion_PlayerEnter(StageUnitData* unit);
    bool playMotion_PlayerExit(StageUnitData* unit);
    bool playMotion_PlayerAny(StageUnitData* unit, float delay, const std::string& motion);
    bool playMotion_PlayerJump(StageUnitData* unit, float delay);
    void playMotion_PlayerDamage(int32_t damage, bool noise);
    void updateUnitSpriteTime(float dt);
    engine::Vec2 _getUnitRootPosition(const StageUnitData* unit) const;
    engine::Vec2 _getUnitEffectRootPosition(const StageUnitData* unit) const;
    engine::Vec2 _getPhraseLightRootPosition(const StageUnitData* unit) const;
    engine::Vec2 _calcPlayerUnitEntryPosition(int32_t count, int32_t number);
    engine::Vec2 _calcEnemyUnitEntryPosition();
    void _setupEnemySprite();
    /// Empties the enemy's effect nodes, for the next enemy.
    void _clearEnemySpriteEffects();
    void updateCharaSpriteFrameFromUBID(engine::Node* node, uint32_t ubid, const std::string& path,
                                        const std::string& frame, bool centersFace);
    void _playVoice_playerDamage();
    void _playVoice_playerAttack(int32_t chain);
    void _playVoice_playerLose();
    void _playVoice_fever(bool plays);

    // Crowd, phrase light and equaliser (`StageLayer_Game_Crowd.cpp`)
    void _setupAudience();
    void _setupPhraseLight();
    void updateAudience(float dt);
    /// The crowd cheers (1) or follows the fight (0).
    void setAudienceAction(int32_t action);
    void resetAudience();
    /// The bars over the booths, by each launcher's part of the song.
    void updateRemixLightTime();
    /// None with `none` set, or without its layout. The caller places and adds it.
    engine::Node* createPhraseLightNode(engine::Rgb color, bool none) const;
    void setPhraseLightAction(engine::Node* node, const std::string& name, bool removeAtEnd);
    bool removePhraseLight(engine::Node* node);
    void removeAllPhraseLight();

    // Stage directions, visualisers and backgrounds (`StageLayer_Game_Direction.cpp`; turns and skills in `_Turn`, the
    // enemy and the fever in `_Enemy`)
    void _setupVisualizer();
    void _setupBG(bool rebuild, bool fadeIn);
    void _setupEdge(eColorIndex color, bool rebuild);
    /// The picture behind the battle, for the fever and the music level.
    void setVisualizer();
    bool updateVisualizerTime(float dt);
    void _onChangeBgmLevel(int32_t level);
    void setFeverLevel(FeverLevel level);
    /// 0 starts the pinch effect, 1 ends it.
    void pinchProduct(int32_t mode);
    void updateEnemyNotice(bool show);
    virtual void onPinchStatusChange(bool /*pinch*/) {}
    virtual engine::Vec2 getOtherPlayerSkillCutinPosition(int32_t /*index*/) const { return {}; }
    virtual void _playVoiceLose();

    virtual engine::Node* __createNode_BattleVS();
    /// The VS banner with both sides, the counters and the mission filled in.
    virtual engine::Node* _createNode_BattleVS();
    virtual engine::Node* _createNode_Win();
    virtual engine::Node* _createNode_Lose();
    virtual engine::Node* _createNode_Gameover();
    virtual engine::Node* _createNode_FeverFront();
    virtual engine::Node* _createNode_FeverBack();
    virtual engine::Node* _createNode_Go();
    virtual engine::Node* _createNode_Rensen();
    virtual engine::Node* _createNode_RensenCutin();
    virtual engine::Node* _createNode_MVP() { return nullptr; }
    /// The player's HP gauge, for the caller to add.
    virtual engine::Node* _createNode_PlayerHPGauge();

    engine::Node* createNode_FrontFusuma(const std::string& animation, bool loop);
    engine::Node* createNode_MiddleFusuma(const std::string& animation, bool loop);
    engine::Node* getNode_FrontFusuma() const;
    engine::Node* getNode_MiddleFusuma() const;
    engine::Node* _createNode_FusumaSub(const char* format, int32_t zOrder, const char* name,
                                        const std::string& animation, bool loop);
    /// Puts the stage's curtain into every "pq_sub_fusuma" of the node and follows its "fusuma_" events.
    bool _setSubFusumaNode(engine::Node* node, const std::string& animation);
    void setMainFusumaAction(const std::string& animation);
    /// The stage's gate, resting on its first frame; null for a stage without one.
    engine::Node* _loadGateNode();
    void setBattleVSCutinData(engine::Node* node, int32_t ubid, const std::string& title, int32_t titleIcon,
                              const std::string& userName);
    void _setTurnCountNode(engine::Node* node, int32_t add);
    void _setPartCountNode(engine::Node* node);
    void _setSpeedClearMissionNode(engine::Node* node, int32_t turn);
    void _createTurnPlate();
    /// The window of a won speed or encore mission, playing; the caller adds it. Null when there is none.
    engine::Node* createMissionClearCompleteWindow();

    /// These answer how long the cut-in stays, in seconds.
    float showSkillCutin(int32_t ubid, const SkillDataBase* skill, int32_t level, const std::string& text, bool player);
    float showPlayerSkillCutin(int32_t ubid, const SkillDataBase* skill, int32_t level, const std::string& text);
    float showEnemySkillCutin(int32_t ubid, const SkillDataBase* skill, const std::string& text);
    /// The small cut-in of a guest's skill, where the layer has a place for that guest.
    void showOtherPlayerSkillCutin(const SkillDataBase* skill, int32_t level, const StageUnitData* unit);
    void removeSkillCutin(bool player);
    /// The completion is never called.
    void _playSpotLightMotion(const std::string& name, const std::function<void()>& completion = {});
    engine::Sprite* _createFadeSprite(const std::string& name, engine::Rgb color, uint8_t opacity);
    engine::Sprite* setFadeSprite(const std::string& name, engine::Rgb color, uint8_t opacity, int32_t zOrder,
                                  float seconds);
    void removeFadeSprite(const std::string& name, float seconds);
    /// The enemy's fall: its defeat banner, then the win banner a bar and a shake later.
    void _showEnemyDefeat(ProductQueueData* step);
    /// The defeat banner, hidden, with its sounds and shakes; once it is in, the enemy falls and drops its treasure.
    engine::Node* _makeEnemyDefeat(bool finish, bool last, bool speedClear);
    void _onEnemyDefeatIn(engine::Timeline* timeline, bool speedClear, bool finish, bool last, int32_t leaderVoice);
    /// The win banner, hidden; the step goes on once it has played, or at once if it has nothing to play.
    engine::Node* _makeWinBanner(ProductQueueData* step);
    /// In a room: whether a guest that is there has not reached the battle yet.
    bool _isWaitingForGuests();

    // HUD (`StageLayer_Game_Hud.cpp`): gauges, rolling numbers and their refresh

    /// A number on the display that rolls from one value to another.
    class NodeCounter : public engine::Object {
    public:
        engine::Ref<engine::Node> node;
        float duration = 0;
        float remaining = 0;
        int64_t from = 0;
        int64_t to = 0;
        int64_t current = 0;
        bool separators = false;

        /// Moves the roll on and shows it; false once it has ended.
        bool advance(float dt);
        /// In decimal, with a "," before each group of three digits when asked.
        static std::string format(int64_t value, bool separators);
    };

    virtual void _createNode_UIBase();
    virtual void _createNode_UIDrop();
    virtual std::unique_ptr<HPGaugeNodeAccessor> createHPGaugeNodeAccessor(int32_t teamIndex);
    /// The two HP gauges with their accessors, the fever gauge and the combo counter.
    void _createNode_Gauges();
    void _createNode_Score();
    /// The pause button, which shows once the battle is no longer in a room.
    void _createNode_PauseButton();
    void _createNode_SkipButton();
    virtual void updateUINode(float dt, bool force);
    void _updateCounters(bool force);
    void _updateLauncher(const LauncherParam& launcher, bool fever);
    void _showSkillGaugeState(const LauncherParam& launcher, int32_t state, int32_t shown);
    /// A roll that is under way goes on from the number that it shows.
    void addCounter(engine::Node* node, int64_t from, int64_t to, float duration, bool separators);
    void _updateCounterNode(float dt);
    void setHPGaugeSpeed(double scale);
    void _loadUINode();
    void _setHPGaugeIcon(bool player);
    void _setHPGaugeElementIcon();
    engine::Label* _createLabel(const std::string& text, int32_t size) const;
    engine::Label* _createFGLabel(const std::string& text, int32_t size) const;
    /// Key 0 the player's, 1 the enemy's.
    HPGaugeNodeAccessor* getHPGaugeNodeAccessor(int32_t key) const;
    UIComboCount* getComboCount() const { return _comboCount; }

    // The node pointer table

    virtual void _setupNodePtrs();
    void _addNodePtr(engine::Node* parent, const std::string& path);
    engine::Node* _getNodePtr(engine::Node* parent, const std::string& path) const;

protected:
    static constexpr const char* PAUSE_ALL = "all";
    static constexpr const char* PAUSE_SKILL = "skill";

    struct PauseRecord {
        std::vector<const void*> targets;
        std::vector<engine::Ref<engine::Node>> nodes;
        bool sound = false;
    };

    struct ResumeState {
        ResumeMode mode = ResumeMode::Off;
        float time = 0;
        int32_t shownSecond = 0;
        bool touched = false;
        engine::Ref<engine::Node> overlay;
    };

    engine::Node* _createMenu(eStageMenuType type);
    void _setMenuZOrderTarget(eStageMenuType type, MenuWork* work);
    ProductQueueData::Handler _bindProduct(int32_t type);
    void _pushProduct(int32_t type, int32_t permission, bool withPart = false, int32_t value = 0);
    void _removeBoard();
    void _startEndWait();
    bool _updateEndWait();
    eSceneID _getBackSceneID() const;
    /// Forgets the snapshot of this battle: it cannot be resumed any more.
    static void _dropSnapshot();

    engine::Ref<StageController> _controller;
    std::unique_ptr<InnerData> _inner;
    std::unique_ptr<StageBoard> _board;  // handed to the controller while the layer shows the battle
    engine::Rect _designRect;

    // Nodes under the root, owned by it.
    engine::Node* _root = nullptr;
    engine::Node* _layerBomb = nullptr;
    engine::Node* _layerPlayer = nullptr;
    engine::Node* _layerPlayerGauge = nullptr;
    engine::Node* _layerFever = nullptr;
    engine::Node* _layerMenu = nullptr;
    engine::Node* _uiBase = nullptr;
    engine::Node* _scoreNode = nullptr;
    engine::Node* _dropNode = nullptr;
    engine::Node* _attributeChart = nullptr;
    engine::Node* _pauseButton = nullptr;
    engine::Node* _skipButton = nullptr;
    engine::Node* _speedLine = nullptr;
    engine::Node* _frontFade = nullptr;
    engine::Node* _matchingWait = nullptr;

    std::vector<LauncherParam> _launchers;
    TouchParam _touch;
    engine::Ref<engine::Label> _selectCountLabel;        // shown over the finger while a chain grows
    engine::Node* _selectLine = nullptr;                 // owned by the root
    engine::RenderTarget* _inspirationTarget = nullptr;  // owned by the layer
    engine::Sprite* _inspirationPicture = nullptr;       // these three owned by the root
    engine::Sprite* _inspirationShadow = nullptr;
    engine::Node* _inspirationPanel = nullptr;
    bool _isInspirationOrderDirty = false;
    std::map<int32_t, std::list<engine::Ref<ProductQueueData>>> _productQueue;
    std::map<engine::Node*, std::map<std::string, engine::Node*>> _nodePtrs;

    std::list<std::function<bool(int32_t, int32_t)>> _bgmCallbacks;
    std::mutex _bgmCallbackMutex;

    std::map<std::string, PauseRecord> _pauses;
    std::vector<engine::Ref<MenuWork>> _menus;
    engine::Ref<engine::Node> _menuBG;
    int32_t _menuBGCount = 0;
    bool _isPauseMenu = false;
    ResumeState _resume;

    ServerAPICall* _serverCall = nullptr;  // the controller's
    engine::Ref<ServerApiCallQueue> _callQueue;
    bool _isLoseDirection = false;
    bool _isContinueMenuShown = false;
    bool _isContinueConnecting = false;
    eSceneID _nextSceneId = SCENE_RESULT;

    // Each concern below keeps its state in its own block, filled by the file that implements it.

    // State of the action queue and explosions (StageLayer_Game_Action.cpp)
    struct DropChanges {
        bool normal = false;
        bool rare = false;
    };
    void _hitTargets(BurstNodeBase& burst);
    void _settleAction(ActionQueueData& action);
    void _markDropChanged(bool rare);
    std::list<engine::Ref<ActionQueueData>> _actionQueue;  // in the order they were made
    int32_t _burstSeCount = 0;                             // bursts heard since the queue was last empty
    DropChanges _dropsChanged;

    // State of damage, heal and HP (StageLayer_Game_Damage.cpp)
    engine::Vec2 _boardPoint(float x, float y) const;
    /// The gauge's animation for the blow, or nothing without its gauge.
    engine::Action* _gaugeAction(int32_t key, eColorIndex color, bool heal) const;
    std::map<int32_t, engine::Ref<DamageCountNode>> _sumDamageNodes;  // by launcher index
    int32_t _enemyDamageEffectFlag = 0;                               // the smokes shown, as in the enemy's sprite

    // State of skills and buffs (StageLayer_Game_Skill.cpp)
    std::list<engine::Ref<StageSkillEntryData>> _skillQueue;
    engine::Node* _buffIconLayout = nullptr;  // these four owned by the root
    engine::Node* _buffIconRootPlayer = nullptr;
    engine::Node* _buffIconRootEnemy = nullptr;
    engine::Node* _buffIconRootField = nullptr;
    std::vector<engine::Ref<BuffIcon>> _buffIconsField;
    std::vector<engine::Ref<BuffIcon>> _buffIconsPlayer;
    std::vector<engine::Ref<BuffIcon>> _buffIconsEnemy;
    /// By colour, the sorted icons of the attack buffs of the player's units of that colour; 0 holds them all.
    std::map<int32_t, std::vector<int32_t>> _inspirationBuffIcons;
    std::map<int32_t, engine::Node*> _teamBuffEffectRoots;                      // by side; owned by the root
    std::map<std::pair<int32_t, int32_t>, engine::Node*> _unitBuffEffectRoots;  // by side and slot; owned by the root

    // State of the characters on stage (StageLayer_Game_Chara.cpp)
    engine::Ref<EnemyCharaSprite> _enemySprite;
    engine::Vec2 _enemyRootPosition;
    /// The stage's plan, where the booths and the enemy stand.
    engine::Ref<engine::Node> _stagePlan;

    // State of the crowd, phrase light and equaliser (StageLayer_Game_Crowd.cpp)
    AudienceDrawLayer* _audience = nullptr;  // owned by the root

    // State of the stage directions, visualisers and backgrounds (StageLayer_Game_Direction.cpp)
    VisualizerNode* _visualizer = nullptr;  // owned by the root
    bool _isGateStage = false;

    // State of the HUD (StageLayer_Game_Hud.cpp)
    std::vector<engine::Ref<NodeCounter>> _counters;
    int64_t _shownScore = 0;
    int32_t _shownNormalDrops = 0;
    int32_t _shownRareDrops = 0;
    engine::Vec2 _playerHpAnchor;          // the player gauge's middle, on the board
    engine::Node* _playerGauge = nullptr;  // these four owned by their layers
    engine::Node* _enemyGauge = nullptr;
    FeverGaugeNode* _feverGauge = nullptr;
    UIComboCount* _comboCount = nullptr;
    std::map<int32_t, std::unique_ptr<HPGaugeNodeAccessor>> _hpGauges;
    /// By launcher: 0 not ready, 1 ready, 2 reserved, 3 charged but not usable now.
    std::vector<int32_t> _skillGaugeStates;

    // State of the opening tutorial's battle (StageLayer_GameTutorialZero)
};
