/*
 * Builds a battle's on-screen layer and drives it frame by frame. Set-up first binds the
 * controller, launchers and music, then creates the nodes from that data, and last caches child
 * nodes by path for later lookups. Once the entering transition is over, listeners feed touches,
 * app state changes and stage events in. The frame loop then passes the permissions of the waiting
 * presentation steps to the controller, moves the progress on and updates whatever that progress
 * allows. Music block transitions arrive separately through a locked queue of callbacks. The layer
 * owns the board and lends it to the controller, so tear-down has to take it back.
 */
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/visualizer/VisualizerNode.h"

#include "base/app/GameApp.h"
#include "base/app/GameAppEvent.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "chrome/StatusBarNode.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "data/saves/OptionSetting.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTarget.h"
#include "engine/services/Random.h"
#include "engine/text/Label.h"
#include "net/call/ServerAPICall.h"
#include "net/call/ServerApiCallQueue.h"
#include "screens/battle/board/BuffIcon.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/UIComboCount.h"
#include "ui/Ui.h"
#include "ui/nodes/SpriteLabel.h"

using engine::Node;

namespace {

constexpr int32_t LAYER_TAG = 10000;
constexpr int32_t UPDATE_PRIORITY = -1;
constexpr int32_t RESIDENT_CACHE = 10000;
constexpr int32_t SHORT_LIVED_CACHE = 1234;

// z orders under the root
constexpr int32_t Z_BOMB_LAYER = 2400;
constexpr int32_t Z_PLAYER_LAYER = 1800;
constexpr int32_t Z_PLAYER_GAUGE_LAYER = 40001;
constexpr int32_t Z_FEVER_LAYER = 3300;
constexpr int32_t Z_MENU_LAYER = 90000;
constexpr int32_t Z_SPEED_LINE = 500;
constexpr int32_t Z_ATTRIBUTE_CHART = 1700;
constexpr int32_t ZUI_BASE = 50100;
constexpr int32_t Z_STATUS_BAR = 50101;
constexpr int32_t Z_SCORE = 50102;
constexpr int32_t Z_PAUSE_BUTTON = 50103;
constexpr int32_t Z_DROP = 50105;
constexpr int32_t Z_SKIP_BUTTON = 50110;
// Above the HUD, whose orders end at 50110, but below the menu layer at 90000, so a menu stays
// visible while the screen is faded out.
constexpr int32_t Z_FRONT_FADE = 51000;
constexpr int32_t Z_SELECT_LINE = 2500;
constexpr float SELECT_COUNT_FONT_SIZE = 26;
constexpr engine::Rgba SELECT_COUNT_OUTLINE{38, 32, 82, 255};
constexpr int32_t SELECT_COUNT_OUTLINE_SIZE = 3;

// In seconds, about one frame at 60 frames a second.
constexpr float PAUSE_BUTTON_POLL = 0.016f;
constexpr const char* PAUSE_BUTTON_TIMER = "pause_button_update";

}  // namespace

// A step that holds no actions counts as done at once, since `all_of` is true for an empty list.
// The entries are dereferenced unchecked, so a null action must not be stored.
bool StageLayer_Game::ProductQueueData::areActionsDone() const
{
    return std::ranges::all_of(actions, [](const engine::Ref<engine::Action>& action) { return action->isDone(); });
}

// May be called more than once: the list and the node are emptied here, so the call from the
// destructor after an explicit close finds nothing left to do.
void StageLayer_Game::MenuWork::close()
{
    // Each pair carries the order that the node had before it was raised, which puts it back below
    // the menu background.
    for (auto& [raisedNode, zOrder] : raised)
        raisedNode->setLocalZOrder(zOrder);
    raised.clear();
    if (node)
        node->removeFromParent();
    node = nullptr;
}

void StageLayer_Game::InnerData::loadData(const StageController* controller)
{
    // Without a controller the tables are loaded for stage ID 0.
    BattleSceneTables::loadData(controller ? controller->getStageID() : 0);
}

// Only the tables and the board exist from here on; the controller and the nodes stay null until
// `setup` succeeds.
StageLayer_Game::StageLayer_Game() : _inner(std::make_unique<InnerData>()), _board(std::make_unique<StageBoard>()) {}

StageLayer_Game::~StageLayer_Game()
{
    // The callback captures this layer and may be called from another thread, so it is taken away
    // before the members that it uses are destroyed.
    SoundUtils::setBgmBlockTransitionCallback({});
    _menus.clear();
    _productQueue.clear();
    _nodePtrs.clear();
    // The call belongs to the controller and can outlive the layer. Its parent is cleared only if
    // it is still this layer, so that a parent set by someone else in the meantime is kept.
    if (_serverCall && _serverCall->getParentNode() == this)
        _serverCall->setParentNode(nullptr, 0);
    // Null when `setup` refused its controller or was never run.
    if (_controller) {
        _controller->getTurnDataManager().setEventCallback({});
        // Another layer may have given the controller its own board by now; only a pointer to the
        // board that dies with this layer is withdrawn.
        if (_controller->getBoard() == _board.get())
            _controller->setBoard(nullptr);
    }
}

// Set-up

bool StageLayer_Game::setup(StageController* controller, const Intent* intent, engine::Object*)
{
    // Refused before anything is built, because the later steps use the controller without
    // checking it.
    if (!controller)
        return false;
    setTag(LAYER_TAG);
    _designRect = GameApp::getDesignRect();

    _root = engine::make<Node>();
    // With the root at the design area's origin, its children are placed relative to that area:
    // half its width and height is the middle of the screen.
    _root->setPosition(_designRect.origin);
    addChild(_root);
    // Pairs the address of each member with its z order, so that one loop both fills the member
    // and adds the node. The root owns the layers; the members are plain pointers.
    for (auto [layer, zOrder] : {std::pair{&_layerBomb, Z_BOMB_LAYER},
                                 {&_layerPlayer, Z_PLAYER_LAYER},
                                 {&_layerPlayerGauge, Z_PLAYER_GAUGE_LAYER},
                                 {&_layerFever, Z_FEVER_LAYER},
                                 {&_layerMenu, Z_MENU_LAYER}}) {
        *layer = engine::make<Node>();
        _root->addChild(*layer, zOrder);
    }

    // The order matters from here. The tables come first because the game data looks up the
    // stage's music in them, the graphics need the controller and the launchers, and the pointer
    // table can only find nodes that already exist. The forced refresh comes last, to fill in the
    // finished display.
    _inner->loadData(controller);
    setupGameData(controller, intent);
    setupGraphicsData();
    _setupNodePtrs();
    updateUINode(0, true);

    setOnExit([this] { _board->clear(); });
    return true;
}

void StageLayer_Game::setupGameData(StageController* controller, const Intent*)
{
    _controller = controller;
    // Lent as a raw pointer; the layer keeps the ownership and the destructor withdraws it.
    controller->setBoard(_board.get());

    _launchers.clear();
    _launchers.reserve(UNITS_PER_TEAM);
    // Empty positions are skipped and the index counts launchers, not positions: with units at
    // positions 0 and 2, the launchers get the indices 0 and 1.
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position)
        if (StageUnitData* unit = controller->getUnitData(TeamIndex::Player, position))
            _launchers.push_back({.index = static_cast<int32_t>(_launchers.size()), .unit = unit});
    for (int32_t team : {TeamIndex::Player, TeamIndex::Enemy})
        if (StageTeamData* data = controller->getTeamData(team))
            data->buffsChanged = true;

    // The tallies are the controller's: a fresh one starts from nothing, and a resumed one keeps what it restored.

    std::string music;
    // `music` stays empty if the stage is unknown or its group has no entries. Otherwise one entry
    // is drawn at random: with three names the index is 0, 1 or 2.
    if (const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(controller->getStageID())) {
        const std::span<const StageBgmInfo> names = _inner->getStageBgms(stage->bgm_group_id);
        if (!names.empty()) {
            music = names[engine::Random::shared().below(static_cast<uint32_t>(names.size()))].acb_name;
        }
    }
    // Without music of its own the stage still needs the block notices that keep its turns.
    if (!SoundUtils::loadStageBgmPack(music))
        SoundUtils::loadStageBgmPack(SoundUtils::SILENT_STAGE_BGM_PACK);
    // Captures the layer, so it must be removed before the layer goes; both the start of the exit
    // transition and the destructor do that.
    SoundUtils::setBgmBlockTransitionCallback(
        [this](int32_t previous, int32_t entered) { runBgmTransitionCallback(previous, entered); });

    for (const LauncherParam& launcher : _launchers)
        if (const UnitDataBase* base = launcher.unit->getUnitBase())
            SoundUtils::loadVoicePackFromVoiceID(false, base->voice_id, false);

    // Read after the pack has been loaded, since the tempo is asked of the stage music's player.
    const int32_t bpm = SoundUtils::getBgmBpm(SoundUtils::getBgmPlayer(BGM_STG, false));
    controller->setBgmParam(bpm);
    if (_visualizer)
        _visualizer->setBpm(bpm);
    // Gets the name drawn above, which is empty for a stage without music of its own.
    _inner->equalizer.loadFromFilename(music);
}

// Parts that depend on the mode, or whose layout fails to load, leave their member null. The
// pointer table skips such parents, so a mode without score or drops needs no special case there.
void StageLayer_Game::setupGraphicsData()
{
    engine::spriteFrames().loadSheet("stage/inspiration.plist");
    engine::spriteFrames().loadSheet("menu/00_common/ui_00_common.plist");
    // Kept by a reference and not added to the root here. The anchor is the middle of its lower
    // edge, so the text grows evenly to both sides and upwards from its position.
    _selectCountLabel = engine::Label::create("0", "", SELECT_COUNT_FONT_SIZE);
    _selectCountLabel->setAnchorPoint({0.5f, 0});
    // It stands on the chain's own targets, which share its colour: an outline keeps it readable there.
    _selectCountLabel->enableOutline(SELECT_COUNT_OUTLINE, SELECT_COUNT_OUTLINE_SIZE);
    _setupVisualizer();
    _setupBG(true, true);
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_controller->getStageID());
    // The gate is loaded only for a stage with a gate number. If the stage is unknown, has number
    // 0 or its gate cannot be loaded, the closed front curtain takes its place.
    _isGateStage = stage && stage->gate_no != 0 && _loadGateNode();
    if (!_isGateStage)
        createNode_FrontFusuma("closed", false);
    createNode_MiddleFusuma("opened", false);
    _loadUINode();
    _setupAudience();
    _createNode_UIBase();

    if (_controller->checkDropTreasureIsEnabledMode())
        _createNode_UIDrop();
    _setupPhraseLight();
    if (_controller->checkScoreIsEnabledMode())
        _createNode_Score();
    _createNode_Gauges();

    if (auto* bar = StatusBarNode::create()) {
        bar->setTouchDisabledAll();
        bar->scheduleUpdate();  // its clock and stamina go on during the battle
        _root->addChild(bar, Z_STATUS_BAR);
    }

    if (_controller->checkPauseIsEnabledMode())
        _createNode_PauseButton();
    if (_controller->checkDirectionSkipIsEnableMode())
        _createNode_SkipButton();
    _setupEnemySprite();
    _setupPlayerBooths();
    _setHPGaugeIcon(true);
    _setHPGaugeIcon(false);
    _selectLine = engine::DrawNode::create();
    _root->addChild(_selectLine, Z_SELECT_LINE, "selectline");

    // Starts fully opaque, so the battle stays covered until the fade is lifted.
    _frontFade = NodeUtils::createFadeLayout(engine::colors::black, 255);
    _root->addChild(_frontFade, Z_FRONT_FADE);
}

void StageLayer_Game::_createNode_Score()
{
    LayoutCache::loadData("stage/ui_05_stage_ui_score.csb", SHORT_LIVED_CACHE);
    _scoreNode = LayoutCache::createNodeAndTimeline("stage/ui_05_stage_ui_score.csb");
    if (!_scoreNode)
        return;
    // Holds the layout on its first frame until something plays it.
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(_scoreNode))
        timeline->pauseAt(0);
    _root->addChild(_scoreNode, Z_SCORE);
}

void StageLayer_Game::_createNode_PauseButton()
{
    Node* pause = LayoutCache::createNode("stage/ui_05_stage_ui_pause_button.csb");
    if (!pause)
        return;
    _root->addChild(pause, Z_PAUSE_BUTTON);
    if (auto* button = NodeUtils::findChild<engine::Widget>(pause, "//pq_pause")) {
        _pauseButton = button;
        // The button's holder carries its icon too, which hides and shows with it.
        Node* holder = button->getParent();
        // Holder and button are both hidden here and must both be shown again by the timer below,
        // as either one hidden would hide the button.
        holder->setVisible(false);
        button->setVisible(false);
        button->setTouchEnabled(true);
        button->setSwallowTouches(true);
        NodeUtils::addClickEventListener(
            button,
            [this] {
                _onPauseButtonAction();
                return true;
            },
            SE_NONE);
        // In a room the battle goes on for the others; the button appears once the room is gone.
        pause->schedule(PAUSE_BUTTON_TIMER, PAUSE_BUTTON_POLL, [this, pause, holder] {
            // Asked again at every tick while the room is connected. In a battle without a room
            // the first tick already shows the button and ends the timer.
            if (_controller->isMultiPlayConnecting())
                return;
            holder->setVisible(true);
            _pauseButton->setVisible(true);
            pause->unschedule(PAUSE_BUTTON_TIMER);
        });
    }
}

void StageLayer_Game::_createNode_SkipButton()
{
    Node* skip = LayoutCache::createNode("stage/tobira/ui_05_btn_skip.csb");
    if (!skip)
        return;
    // Created hidden; a tap on it switches the skip mode on and does not toggle it.
    skip->setVisible(false);
    _root->addChild(skip, Z_SKIP_BUTTON);
    _skipButton = skip;
    if (auto* button = NodeUtils::findChild<engine::Widget>(skip, "root/btn")) {
        button->setSwallowTouches(true);
        NodeUtils::addClickEventListenerCommonDesignButton(
            button,
            [this] {
                setDirectionSkipMode(true);
                return true;
            },
            SE_SYS_OK);
    }
}

void StageLayer_Game::_createNode_UIBase()
{
    _uiBase = LayoutCache::createNode("stage/ui_05_stage_ui_base.csb");
    if (_uiBase)
        _root->addChild(_uiBase, ZUI_BASE);
}

void StageLayer_Game::_createNode_UIDrop()
{
    _dropNode = LayoutCache::createNode("stage/ui_05_stage_ui_drop.csb");
    if (!_dropNode)
        return;
    for (const char* path : {"drop/pq_num", "drop2/pq_num"})
        if (auto* label = NodeUtils::findChild<SpriteLabel>(_dropNode, path))
            label->initGryphInGameTreasureBox();
    _root->addChild(_dropNode, Z_DROP);
}

void StageLayer_Game::_loadUINode()
{
    // The chart is created once. A further call only applies the display option again, so this can
    // also be used after the option has changed. Without options the chart is hidden.
    if (!_attributeChart) {
        _attributeChart = LayoutCache::createNode("stage/ui_05_stage_ui_zokuseizu.csb");
        if (!_attributeChart)
            return;
        _root->addChild(_attributeChart, Z_ATTRIBUTE_CHART);
    }
    const OptionSetting* options = OptionSetting::getInstance();
    _attributeChart->setVisible(options && options->getParam().mElementShow != 0);
}

// The table holds plain pointers and does not keep the nodes alive. After a gauge, booth or
// counter has been replaced it must be built again, which is why it is emptied first.
void StageLayer_Game::_setupNodePtrs()
{
    _nodePtrs.clear();
    _addNodePtr(_scoreNode, "score/pq_num");
    for (const char* path : {"drop/pq_num", "drop2/pq_num", "drop/icon", "drop2/icon"})
        _addNodePtr(_dropNode, path);
    for (const char* path : {"root/bar", "root/bar/bg", "root/bar/hp/bg", "//pq_hp_num", "//slider_back",
                             "//slider_front", "//pq_buff_icon", "//pq_offset", "//leader_icon"})
        _addNodePtr(_playerGauge, path);
    for (const char* path :
         {"root/bar", "root/bar/hp/bg", "//slider_back", "//slider_front", "//pq_buff_icon", "//pq_offset"})
        _addNodePtr(_enemyGauge, path);
    for (const LauncherParam& launcher : _launchers)
        _addNodePtr(launcher.booth, "//pq_gauge");
}

void StageLayer_Game::_addNodePtr(Node* parent, const std::string& path)
{
    if (!parent)
        return;
    // A path that is not found is not stored, so a later lookup answers null for it. The parent is
    // part of the key because the two gauges share paths such as "root/bar".
    if (Node* child = parent->tryFind(path))
        _nodePtrs[parent][path] = child;
}

Node* StageLayer_Game::_getNodePtr(Node* parent, const std::string& path) const
{
    // Uses `find` and not `[]`, which would add an empty entry for every unknown parent.
    const auto byParent = _nodePtrs.find(parent);
    if (byParent == _nodePtrs.end())
        return nullptr;
    const auto found = byParent->second.find(path);
    return found == byParent->second.end() ? nullptr : found->second;
}

int32_t StageLayer_Game::genObjectID()
{
    return static_cast<int32_t>(_controller->genObjectID());
}

bool StageLayer_Game::checkOptionShowEffect() const
{
    const OptionSetting* options = OptionSetting::getInstance();
    // Without options the effects are shown; mode 0 means that nothing is cut.
    return !options || options->getParam().mEffectCutMode == 0;
}

// Listeners and the frame

void StageLayer_Game::onEnterTransitionFinished()
{
    Layer::onEnterTransitionFinished();
    // Frames and touches start only here, so the battle does not run while the scene is still
    // moving in.
    setupEventListener();
}

void StageLayer_Game::onExitTransitionStarted()
{
    // From here on block transitions no longer reach a layer that is leaving. The destructor
    // repeats this for a layer that is destroyed without an exit transition.
    SoundUtils::setBgmBlockTransitionCallback({});
    Layer::onExitTransitionStarted();
}

void StageLayer_Game::setupEventListener()
{
    scheduleUpdate(UPDATE_PRIORITY);
    engine::TouchListener* touches = listenToTouches(true);
    touches->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touches->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touches->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    touches->onCancelled = [](const engine::Touch&) {};
    // The back key does the same as the pause button and is likewise left out in modes without
    // pause.
    if (_controller->checkPauseIsEnabledMode())
        NodeUtils::addEventListenerBackKey(
            this,
            [this] {
                _onPauseButtonAction();
                return true;
            },
            SE_NONE);
    listenTo(GameAppEvent, [this](engine::CustomEvent& event) {
        const auto* change = event.get<engine::Value>();
        if (!change)
            return;
        if (change->asString() == enterBackground)
            applicationDidEnterBackground();
        else if (change->asString() == enterForeground)
            applicationWillEnterForeground();
    });
    StageEvent::createStageEventListener(this, [this](engine::CustomEvent& event) { onStageEvent(event); });
}

void StageLayer_Game::onStageEvent(engine::CustomEvent& event)
{
    const auto* data = event.get<StageEventData>();
    if (!data)
        return;
    switch (data->kind) {
    case StageEventData::Kind::SetBgmLevel: return _onChangeBgmLevel(data->level);
    case StageEventData::Kind::ChangeTurn: return _onChangeTurn(data->current, data->previous);
    case StageEventData::Kind::SaveTurnInfo: return callServerAPI_saveTurnInfo({}, true, false);
    }
}

void StageLayer_Game::_onChangeBgmLevel(int32_t level)
{
    setVisualizer();
    // Made at the first level change with effects switched on, then kept and reused. While it is
    // missing, the level has no speed lines to adjust.
    if (checkOptionShowEffect() && !_speedLine) {
        LayoutCache::loadData("stage/ui_05_speedline.csb", RESIDENT_CACHE);
        _speedLine = LayoutCache::createNodeAndTimeline("stage/ui_05_speedline.csb");
        if (_speedLine) {
            _speedLine->setPosition({_designRect.size.width / 2, _designRect.size.height / 2});
            if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(_speedLine))
                timeline->play("loop", true);
            _root->addChild(_speedLine, Z_SPEED_LINE);
        }
    }
    if (!_speedLine)
        return;
    _speedLine->setVisible(level > 1);
    if (level > 1)
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(_speedLine))
            timeline->setSpeed(static_cast<float>(level - 1) * 0.5f + 1);
}

uint32_t StageLayer_Game::getUpdateFlags() const
{
    // Starts from what the progress allows and lets the first step of each channel narrow it;
    // steps waiting behind the first have no say. With two channels busy, a bit must be permitted
    // by both: `PermitChart` and `PermitVisualizers` together leave at most 0x4. `PermitAll` is
    // -1, all bits set, and narrows nothing. `Presenting` is added after each mask, so it is set
    // whenever a channel is not empty.
    uint32_t flags = getStageProgress() == StageProgress::Playing ? UpdateFlags::Playing : UpdateFlags::Idle;
    for (const auto& [channel, steps] : _productQueue)
        if (!steps.empty())
            flags = (flags & static_cast<uint32_t>(steps.front()->permission)) | UpdateFlags::Presenting;
    return flags;
}

void StageLayer_Game::update(float dt)
{
    if (!isRunning())
        return;
    _clearSeList();
    // Has to run before the pause test: it counts the resume overlay down, which would stand still
    // if a paused battle returned first.
    updateResumeMode(dt);
    if (_isGamePause())
        return;
    // Set before the clock moves, so that the controller advances with this frame's permissions.
    _controller->progress.updateFlags = getUpdateFlags();
    _controller->updateDeltaTime(dt);
    stepStageProgress(getStageProgress());
    updateStageProgress();
    updateGame(dt);
    updateDebugDrawNode();
    _renderInspiration();
}

void StageLayer_Game::updateGame(float dt)
{
    _controller->updateStampTime(dt);
    // Read once, so a progress change made during the updates below takes effect in the next
    // frame.
    const StageProgress progress = getStageProgress();
    if (progress == StageProgress::Start)
        return;
    if (progress == StageProgress::Finished)
        return updateFinishedProcess(dt);
    // From `Setting` to `EnemyEnter`, both included, the fight itself rests: no skills, actions,
    // damage or win and lose checks. The visualiser, the counters, the HUD and the presentation
    // queue below still run, so the entrances can play.
    if (progress < StageProgress::Setting || progress > StageProgress::EnemyEnter) {
        updateEffect();
        updateUnitSpriteTime(dt);
        updateTouchParam();
        updateSkillQueue();
        // Uses the controller's own time step and not the frame's `dt`, so skills follow the
        // battle clock.
        updateSkillTime(static_cast<float>(_controller->getDeltaTime()));
        updateBuffIcon();
        updateLeaderSkillIcon();
        // Worked out again because the updates above may have changed the queue since the start of
        // the frame, and the script time should see the current permissions.
        _controller->progress.updateFlags = getUpdateFlags();
        _controller->updateScriptTime(dt);
        updateExplosionTime();
        updateInspirationTime();
        updateAudience(dt);
        updateActionQueue();
        if (_comboCount)
            _comboCount->update(dt);
        // Booked damage is taken off before the win and lose checks, which therefore see this
        // frame's hit points.
        updateDamage();
        updateWinProcess(dt);
        updateLoseProcess(dt);
    }
    updateVisualizerTime(dt);
    updateRemixLightTime();
    _updateCounterNode(dt);
    updateUINode(dt, false);
    // Comes last, so a step queued by the updates above is already served in the same frame.
    updateDirectionQueue(dt);
}

// Music block transitions

void StageLayer_Game::_clearSeList()
{
    _controller->clearSeList();
}

void StageLayer_Game::pushBgmTransitionCallback(std::function<bool(int32_t, int32_t)> callback)
{
    // The lock is needed because the sound side may run the callbacks from another thread while
    // the list is being changed.
    const std::lock_guard lock(_bgmCallbackMutex);
    _bgmCallbacks.push_back(std::move(callback));
}

void StageLayer_Game::clearBgmTransitionCallback()
{
    const std::lock_guard lock(_bgmCallbackMutex);
    _bgmCallbacks.clear();
}

// Each transition goes to the oldest callback alone. It stays at the front until it answers true,
// and the next one is first asked at the following transition. With A and B queued, if A answers
// false and then true, B gets the third transition.
void StageLayer_Game::runBgmTransitionCallback(int32_t previous, int32_t entered)
{
    const std::lock_guard lock(_bgmCallbackMutex);
    if (_bgmCallbacks.empty())
        return;
    // Runs with the mutex held, and a `std::mutex` cannot be locked twice by one thread: a
    // callback must not add or clear callbacks itself.
    if (_bgmCallbacks.front()(previous, entered))
        _bgmCallbacks.pop_front();
}
