/*
 * Runs the world map: a carousel of area flags, a map that pans and zooms to the chosen one, a TV
 * with the area's picture and a walking character. initWithIntent builds the node tree, then
 * update drives the main flow, the TV and the character as step machines, each with its own step
 * number and timer. They work together through shared members such as _isOpened, _isBusy and
 * _isLocatorArrived. The back and difficulty buttons only leave a request, which the main flow
 * takes up when it rests at step 11.
 */
#include "scenes/stage/worldmap/WorldMapLayer.h"

#include "battle/scene/chara/CharaSprite.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/StageRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "scenes/home/menu/MenuNode.h"
#include "scenes/home/menu/StatusBarNode.h"
#include "scenes/stage/drama/CharaGekiLayer.h"
#include "scenes/stage/localmap/LocalMapLayer.h"
#include "shell/app/GameApp.h"
#include "shell/guide/ContentsOpen.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/sound/SoundIndex.h"
#include "shell/sound/SoundUtils.h"
#include "shell/text/SystemMessage.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 40000;
constexpr int32_t DIFFICULTY_DRAMA = 610;
constexpr int32_t MENU_WINDOW_Z = 100;
constexpr int32_t DIALOG_Z = 101;
constexpr int32_t ARROW_Z = 20;
constexpr int32_t RECEIVER_Z = 100;
// The width of the scroll view is split into this many steps of the touchpad: a view 1000 wide
// gives steps of 200.
constexpr int32_t STEPS_ON_VIEW = 5;
constexpr float STILL_TOLERANCE = 10;
constexpr float FLAG_ROOT_SCALE = 0.9f;
constexpr float CHARA_SCALE = 0.65f;
// Turns seconds into frames, because the speeds of pan, zoom and locator are given per frame. A dt
// of 1/30 s counts as 2 frames.
constexpr float FRAME_RATE = 60;
// Seconds. Besides delaying _converge, it serves as the pause before the stamp, the difficulty
// drama and the character's entry.
constexpr float CONVERGE_AFTER = 0.5f;
constexpr float IDLE_BEFORE_ZOOM = 2;
constexpr float ZOOMED_OUT = 0.5f;
const Vec2 MAP_HOLDER_OFFSET{152, -18};
const Vec2 CHARA_OFFSET{0, -8};
const Vec2 PAN_SHIFT{1141, -782};
// Distance per frame at 60 frames a second: the fast speed far from the goal, the slow one near
// it.
constexpr float LOCATOR_FAST = 20;
constexpr float LOCATOR_SLOW = 5;

/// Moves a node into another parent, keeping its place relative to an anchor node of its old parent.
void moveInto(Node* node, Node* parent, Vec2 anchor)
{
    // A part that the layout does not have is passed over, so the rest of the map is still built.
    if (!node || !parent)
        return;
    // Keeps the node alive between the two parents, since removing it drops the old parent's hold
    // on it.
    const Ref<Node> keep(node);
    // Taken before the node is moved. A node at (300, 200) with the anchor at (100, 50) lands at
    // (200, 150) in its new parent.
    const Vec2 position = node->getPosition() - anchor;
    node->removeFromParent(false);
    parent->addChild(node);
    node->setPosition(position);
    node->setScale(1);
}

}  // namespace

WorldMapLayer::WorldMapLayer() = default;
WorldMapLayer::~WorldMapLayer() = default;

std::vector<std::string> WorldMapLayer::precreateCsbFilename()
{
    std::vector<std::string> files = UtilDialogManager::precreateCsbFilename();
    for (const std::string& file : MenuNode::precreateCsbFilename())
        files.push_back(file);
    return files;
}

void WorldMapLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
    for (const char* file : {CSB_FLAG, CSB_CHARA_ICON, CSB_WORLD_MAP, CSB_MAP_BG, CSB_TV, CSB_LOCATOR})
        LayoutCache::loadData(file, 1);
}

bool WorldMapLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    // Read before the buttons are set up, because _showDifficulty chooses the visible one by the
    // saved _isHard.
    _saved.readUp(KEY_SAVED);
    _saved.setDirty();
    scheduleUpdate();
    NodeUtils::addEventListenerTouchOneByOne(this);
    NodeUtils::addEventListenerKeyboard(this);
    _buttons.setTouchManager(&_touchManager);

    _root = LayoutCache::createNodeAndTimeline(CSB_WORLD_MAP);
    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    // Centres the design area in the visible one: 1400 visible against 1280 designed gives an
    // offset of 60.
    _root.setPosition({(visible.width - design.width) / 2, (visible.height - design.height) / 2});
    addChild(_root);

    const bool difficultyOpened = ContentsOpen::isOpenedStageDifficultyChange();
    // If the difficulty change is already open, the button rests in its final look. Otherwise it
    // waits at the start of the animation that step 15 of the main flow plays.
    if (Timeline* button = _root["//pq_DifficiltyButton"].getTimeline())
        difficultyOpened ? button->pauseAtEnd("OpenEffects") : button->pauseAtStart("OpenEffects");
    if (Timeline* flash = _root["//OpenEf"].getTimeline())
        difficultyOpened ? flash->pauseAtEnd("Flash") : flash->pauseAtStart("Flash");

    _scrollView = _root.find<ScrollView>("pq_FlagNode/pq_ScrollView");
    _showDifficulty();
    // Each button shows the difficulty in use, so a tap on the normal one asks for hard, and the
    // other way round.
    if (auto* normal = _root.find<Widget>("//NormalButton/Button"))
        _buttons.wire(normal, [this] { _onDifficultyTapped(true); }, {SE_NONE, Grow::Parent});
    if (auto* hard = _root.find<Widget>("//HardButton/Button"))
        _buttons.wire(hard, [this] { _onDifficultyTapped(false); }, {SE_NONE, Grow::Parent});

    _flagRoot = Node::create();
    _flagRoot->setLocalZOrder(1);
    _flagRoot.setPosition({design.width * 0.5f, 0});
    _flagRoot.setScale(FLAG_ROOT_SCALE);
    _root["//RootOfFlag"].addChild(_flagRoot);
    _backArrow = _root["//pq_BackButton"];
    _nextArrow = _root["//pq_NextButton"];
    auto* left = _backArrow.find<Widget>("L_Button/pq_Button");
    auto* right = _nextArrow.find<Widget>("R_Button/pq_Button");
    if (left)
        left->setLocalZOrder(ARROW_Z);
    if (right)
        right->setLocalZOrder(ARROW_Z);

    // The map goes first, because _buildChara hangs the character in the _locatorHolder made
    // there.
    _buildMap();
    _buildChara();
    _beat.addNodesByRoot(this, ui::RHYTHM_ANIMATION, true);
    _buildChrome();

    _touchproof = Pemo::Touchproof::create();
    _touchproof->setup();
    addChild(_touchproof, 1000);
    // Stays active from here until the main flow lifts it, in step 5 or, for the difficulty drama,
    // in step 17.
    _touchproof->activate();

    _touchpad.setUiParts(_scrollView, left, right);
    // Asked through a callback, so the touchpad gets the present state of the lock and not the one
    // at setup.
    _touchpad.blocked = [this] { return _isSelectorLocked(); };
    if (_scrollView)
        _scrollView->setBarEnabled(false);
    _buildFlags();

    // Used twice: the call just below parks the opening animations on their first frame, and the
    // end of the scene's transition sends Opened.
    _opening.addCallback([this](Pemo::OpeningManager::CallbackType::Enum type) {
        if (type == Pemo::OpeningManager::CallbackType::Initialized) {
            for (const char* path : {"pq_MapBGNode/Node", "//pq_WorldMap", "//pq_CloudFNode"}) {
                if (Timeline* timeline = _root.optional(path).getTimeline())
                    timeline->pauseAt(0);
            }
        } else if (type == Pemo::OpeningManager::CallbackType::Opened) {
            if (_titleBand)
                _titleBand->playAnim();
            // Step 1 of the main flow, step 2 of the TV and the opening animations in update all
            // wait for this.
            _isOpened = true;
        }
    });
    _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Initialized);
    setOnEnterTransitionFinished([this] { _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Opened); });

    if (_scrollView) {
        _touchpad.stepSize = _scrollView->getContentSize().width / STEPS_ON_VIEW;
        // With the inner size equal to the view, the scroll view has no distance to scroll by
        // itself; the selection is read from _touchpad.
        _scrollView->setInnerSize(_scrollView->getContentSize());
    }
    _touchpad.tapRadius = STILL_TOLERANCE;
    _touchpad.loop = false;
    _backArrow.hide();
    _nextArrow.hide();

    TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    _isAreaClear = intentValue(intent, KEY_AREA_CLEAR, false);
    return true;
}

// Takes the map's layout apart and hangs the pieces in a tree made for moving: _mapHolder holds
// _rootOnTheMap, which _runMapPan scales, and that holds _mapContent, which it moves. "Bg" goes
// directly into _rootOnTheMap, so it zooms with the map but does not pan.
void WorldMapLayer::_buildMap()
{
    const ui::Element bg = LayoutCache::createNodeAndTimeline(CSB_MAP_BG);
    _mapBg = bg;
    _root["pq_MapBGNode"].addChild(bg);
    const ui::Element worldMap = bg["//pq_WorldMap"];
    _mapHolder = Node::create();
    worldMap.addChild(_mapHolder);
    // This point is the pivot of the zoom, since _rootOnTheMap sits at the holder's origin and is
    // scaled about it.
    _mapHolder.setPosition(worldMap->getContentSize().toVec2() / 2 + MAP_HOLDER_OFFSET);
    worldMap.setPosition({0, 0});
    _rootOnTheMap = Node::create();
    _rootOnTheMap->setName("rootOnTheMap");
    _mapHolder.addChild(_rootOnTheMap);
    _mapContent = Node::create();
    _rootOnTheMap.addChild(_mapContent, 1);

    // Has to be read before the moves, because "Map" is itself moved and ends at (0, 0). The other
    // pieces keep their distance to it.
    const Vec2 anchor = worldMap["Map"] ? worldMap["Map"]->getPosition() : Vec2();
    moveInto(worldMap["Bg"], _rootOnTheMap, anchor);
    if (Node* bgNode = _rootOnTheMap.optional("Bg"))
        bgNode->setLocalZOrder(0);
    for (const char* name : {"Waves", "MoveWaves", "Boat", "Map"})
        moveInto(worldMap[name], _mapContent, anchor);
    moveInto(bg["//pq_CloudFNode"], _mapContent, anchor);

    _tv = LayoutCache::createNodeAndTimeline(CSB_TV);
    _root["//pq_TVNode"].addChild(_tv);
    _tvTimeline = _tv.getTimeline();
    _tv.hide();
    _areaImage = _tv["//pq_AreaImage"];

    _locatorHolder = Node::create();
    // Being inside _mapContent, the locator and the character pan with the map. The order of 10
    // puts them above the pieces moved in before.
    _mapContent.addChild(_locatorHolder, 10);
    Node* screen = Node::create();
    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    // Undoes the offset given to _root, so the origin of this node is the corner of the visible
    // area: +60 there is met by -60 here.
    screen->setPosition({(design.width - visible.width) / 2, (design.height - visible.height) / 2});
    _root.addChild(screen);
    _overlay = Node::create();
    screen->addChild(_overlay);
    _locator = LayoutCache::createNodeAndTimeline(CSB_LOCATOR);
    if (Timeline* timeline = _locator.getTimeline()) {
        timeline->playFrom(0, true);
        const ui::Element locator = _locator;
        // Goes over to the endless loop when "appear" ends. The callback holds its own copy of the
        // element and does not need the layer.
        timeline->setOnEnd("appear", [locator] { locator.loop("roop"); });
    }
    _locatorHolder.addChild(_locator);
}

void WorldMapLayer::_buildChara()
{
    const int32_t unitId = LocalMapLayer::leaderUnitId();
    Node* holder = Node::create();
    holder->setScale(CHARA_SCALE);
    holder->setPosition(CHARA_OFFSET);
    _locatorHolder.addChild(holder);
    // Without a leader unit the holder stays empty; _runCharaStep tests _chara before it uses it.
    if (unitId == 0)
        return;
    _chara = CharaSprite::create();
    _chara->setup(unitId, CSB_MAP_CHARA);
    holder->addChild(_chara);
    _charaTimeline = ui::Element(_chara).optional("Node").getTimeline();
    // Tries the direct child first and falls back to a wider search, as the node may lie deeper in
    // the layout.
    if (!_charaTimeline)
        _charaTimeline = ui::Element(_chara).optional("//Node").getTimeline();
}

void WorldMapLayer::_buildChrome()
{
    // Made before the menu, which is handed this dialog manager. Its order of 101 puts the dialogs
    // above the menu window at 100.
    _utilDialog = UtilDialogManager::createOn(_root["pq_DialogNode"], &_touchManager);
    if (Node* dialogs = _root.optional("pq_DialogNode"))
        dialogs->setLocalZOrder(DIALOG_Z);

    _menu = MenuNode::create();
    if (_menu) {
        // The menu gets its touch manager, dialogs and window parent before setup is called on it.
        _menu->setTouchManager(&_touchManager);
        _menu->setUtilDialog(_utilDialog);
        _menu->windowParentNode = _root["pq_Menuwindow"];
        if (Node* window = _root.optional("pq_Menuwindow"))
            window->setLocalZOrder(MENU_WINDOW_Z);
        _menu->setupMultiInviteIcon(_root["pq_Menuwindow"]);
        _menu->setup();
        if (_menu->statusBarNode) {
            if (Node* background = static_cast<Node*>(_menu->statusBarNode)->tryFind("//status_bg_01"))
                background->setVisible(true);
        }
        _root["pq_MenuNode"].addChild(_menu);
    }

    _backButton = BackButton::create();
    _backButton->setup();
    _backButton->setTouchManager(&_touchManager);
    _backButton->setTouchFunc([this] { backButtonFunc(); });
    _root["pq_BackButtonNode"].addChild(_backButton);

    _titleBand = TitleBand::create();
    _titleBand->setup();
    const Size safe = GameApp::getSafeAdjustSize();
    _titleBand->setPosition(safe.width, safe.height);
    _titleBand->setTitleText(messageText(MESSAGE_TITLE));
    _root["pq_TitleBandNode"].addChild(_titleBand);

    addChild(IconLongPressEventReceiver::create(), RECEIVER_Z);
    getServerAPICall()->setParentNode(this, 0);
}

// Input

void WorldMapLayer::onTouchEnded(const Touch&)
{
    _touchManager.touchButtonEnd(nullptr);
}

void WorldMapLayer::onKeyReleased(KeyEvent& event)
{
    // The back key is ignored while a drama plays, so it cannot leave the map underneath.
    if (event.key != Key::Back || _isDramaRunning || CharaGekiLayer::isCharagekiPlay)
        return;
    event.stopPropagation();
    backButtonFunc();
}

void WorldMapLayer::backButtonFunc()
{
    SoundUtils::playSe(SE_SYS_CANSEL);
    // Only notes the wish; step 11 carries it out. It replaces a difficulty request that is still
    // waiting.
    _request = REQUEST_BACK;
}

void WorldMapLayer::_showDifficulty()
{
    _root["//NormalButton"].setVisible(!_saved._parameters._isHard);
    _root["//HardButton"].setVisible(_saved._parameters._isHard);
}

void WorldMapLayer::_onDifficultyTapped(bool toHard)
{
    // A tap is dropped while another request waits, so the saved difficulty is not switched again
    // before the main flow has dealt with the last change.
    if (_request != REQUEST_NONE)
        return;
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    _saved._parameters._isHard = toHard;
    _saved.setDirty();
    _showDifficulty();
    _request = REQUEST_DIFFICULTY;
    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
}

// The selector

int32_t WorldMapLayer::_selectedDatumIndex() const
{
    return _touchpad.getSelectedValue(true);
}

const WorldMapLayer::FlagResources::Datum* WorldMapLayer::_selectedDatum() const
{
    const int32_t index = _selectedDatumIndex();
    // With an empty list any index is out of range, so the result is null. The pointer leads into
    // _currentFlags and holds only until that list is changed, which is why the callers fetch it
    // anew each frame.
    if (index < 0 || index >= static_cast<int32_t>(_currentFlags._datum.size()))
        return nullptr;
    return &_currentFlags._datum[static_cast<size_t>(index)];
}

bool WorldMapLayer::_convergedOn(int32_t index) const
{
    return _touchpad.getSelectedValue(true) == index;
}

// Meant to be called every frame from a waiting step. It does nothing in the step's first half
// second or when the flag is already selected; after that it steers the touchpad to the index.
void WorldMapLayer::_converge(int32_t index)
{
    if (!_convergedOn(index) && _stepTime > CONVERGE_AFTER)
        _touchpad.setConvergeBySelectedValue(index, 0);
}

void WorldMapLayer::_leave(eSceneID scene, const Intent* intent)
{
    // Saved before the scene is replaced, so what was marked as seen or entered on this visit is
    // written out.
    _saved.writeDown();
    CustomSceneManager* scenes = GameApp::getSceneManager();
    scenes->setTransitionMode(TRANSITION_FADE);
    scenes->toReplaceScene(scene, intent);
}

// Per frame

void WorldMapLayer::update(float dt)
{
    // First, so the steps below work with this frame's selection.
    _touchpad.update(dt);
    if (_isOpened && !_isMapAppeared) {
        _isMapAppeared = true;
        for (const char* path : {"pq_MapBGNode/Node", "//pq_WorldMap"}) {
            if (Timeline* timeline = _root.optional(path).getTimeline())
                timeline->play("appear", false);
        }
        if (Timeline* clouds = _root.optional("//pq_CloudFNode").getTimeline())
            clouds->play(ui::OPENING_ANIMATION, true);
        // Step 2 of the character waits for this number.
        _charaRequest = 3;
        if (_isAreaClear)
            SoundUtils::playVoice("vc_src_area_clear", VOICE_ID_MASCOT);
    }
    _runMainStep(dt);
    _runListStep(dt);
    _drawCarousel();
    // The TV and the pan follow the selected flag, so they stand still until the list has one.
    if (!_currentFlags._datum.empty()) {
        _runTvStep(dt);
        _runMapPan(dt);
    }
    _runCharaStep(dt);
    _beat.update(dt);
    // Reading and clearing in one go plays the sound once, however many flags asked for it in this
    // frame.
    if (std::exchange(_newAreaSound, false))
        SoundUtils::playSe(SE_SYS_NEWAREA);
    if (std::exchange(_stampSound, false))
        SoundUtils::playSe(SE_SYS_AREASTAMP);
}

// Runs on from step to step until one has to wait, so one frame can pass through several. Steps 1
// to 4 open the map and look for shows, 5 to 9 settle on the focused flag, and 11 is the rest
// state. The shows take 12 to 19 for the new difficulty, 20 to 28 for an unlock and 30 to 38 for a
// stamp, and all come back to step 4. Steps 40 to 43 leave the scene.
void WorldMapLayer::_runMainStep(float dt)
{
    _stepTime += dt;
    for (;;) {
        const int32_t step = _step;
        switch (step) {
        case 1:
            _isBusy = true;
            if (!_isOpened)
                return;
            _go(_step, _stepTime, 2);
            return;
        case 2:
            // A test for a timer above zero, here and in later steps, makes the step wait for
            // another frame after it was entered.
            if (_stepTime <= 0)
                return;
            _go(_step, _stepTime, 3);
            break;
        case 3:
            getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
            for (const FlagResources::Datum& datum : _nextFlags._datum) {
                // One pending flag stands for all the areas with such a drama, so each kind of
                // show runs at most once for a built list, while every area is marked as done.
                if (datum._hasUnlockDrama) {
                    _saved.doneUnlockDrama(datum._identifier);
                    _unlockPending = true;
                }
                if (datum._hasGoodjobDrama) {
                    _saved.doneGoodjobDrama(datum._identifier);
                    _goodjobPending = true;
                }
            }
            _go(_step, _stepTime, 4);
            break;
        case 4:
            // Shares out the shows in a fixed order: stamp, new difficulty, unlock. Each pending
            // flag is cleared as it is read, so with a stamp and an unlock waiting the path is 4,
            // 30 to 38, 4, 20 to 28, 4 and then 5.
            if (std::exchange(_goodjobPending, false)) {
                _go(_step, _stepTime, 30);
                break;
            }
            if (ContentsOpen::isOpenStageDifficultyChange()) {
                // Set before the show begins, because step 18 comes back to step 4, where the
                // question is asked again.
                ContentsOpen::setOpenFlagStageDifficultyChange();
                _go(_step, _stepTime, 12);
                break;
            }
            if (std::exchange(_unlockPending, false)) {
                _go(_step, _stepTime, 20);
                break;
            }
            _go(_step, _stepTime, 5);
            break;
        case 5:
            _touchproof->deactivate();
            _go(_step, _stepTime, 6);
            break;
        case 6:
            _touchproof->deactivate();
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 7);
            break;
        case 7:
            // Holds until the requested list is the applied one and no change is under way; the
            // indexes used next belong to that list. Steps 14, 22 and 32 wait in the same way.
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 8);
            break;
        case 8:
            _converge(_currentFlags._focusIndex);
            if (!_convergedOn(_currentFlags._focusIndex))
                return;
            _go(_step, _stepTime, 9);
            break;
        case 9:
            // The right flag may be selected while the carousel is still gliding, so the flow also
            // waits for it to stop.
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 11);
            break;
        case 11:
            // Back is looked at before the difficulty. A new difficulty goes to step 3, which
            // builds the list again and checks it for shows.
            if (_request == REQUEST_BACK) {
                _request = REQUEST_NONE;
                _go(_step, _stepTime, 42);
                break;
            }
            if (_request == REQUEST_DIFFICULTY) {
                _request = REQUEST_NONE;
                _go(_step, _stepTime, 3);
                break;
            }
            // Until this is cleared, _runMapPan holds the map at full scale and leaves the pan and
            // the locator where they are.
            _isBusy = false;
            return;
        case 12:
        case 13:
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 14);
            break;
        case 14:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 15);
            break;
        case 15:
            // Step 16 waits for the button's animation alone; the flash beside it may run longer.
            _difficultySequence.play(_root["//pq_DifficiltyButton"], "OpenEffects");
            _root["//OpenEf"].play("Flash");
            _go(_step, _stepTime, 16);
            break;
        case 16:
            if (!_difficultySequence.isEndSequence())
                return;
            _go(_step, _stepTime, 17);
            break;
        case 17:
            if (_stepTime <= CONVERGE_AFTER)
                return;
            _touchproof->deactivate();
            _drama = CharaGekiLayer::playOn(this, DIFFICULTY_DRAMA, [this] { _isDramaRunning = false; });
            // If no drama could be made, this stays false and step 18 does not wait for an end
            // that would not come.
            _isDramaRunning = _drama != nullptr;
            _go(_step, _stepTime, 18);
            break;
        case 18:
            // The difficulty may be switched during the drama. The main flow is not at step 11
            // then, so the list is built and requested here.
            if (_requestedListType != _listTypeShown()) {
                getFragResources(_nextFlags, _listTypeShown(), _saved, _listTypeShown());
                _requestedListType = _listTypeShown();
            }
            if (_appliedListType == LIST_HARD && !_isListChanging)
                _currentFlags._playAppear = true;
            if (_isDramaRunning)
                return;
            _drama = nullptr;
            _touchproof->activate();
            _go(_step, _stepTime, 19);
            _go(_step, _stepTime, 4);
            break;
        case 20:
        case 21:
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 22);
            break;
        case 22:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 23);
            break;
        case 23:
            _converge(_currentFlags._unlockIndex);
            if (!_convergedOn(_currentFlags._unlockIndex))
                return;
            _go(_step, _stepTime, 24);
            break;
        case 24:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 25);
            break;
        case 25:
            if (_stepTime <= 0)
                return;
            _currentFlags._playAppear = true;
            _go(_step, _stepTime, 26);
            break;
        case 26:
            // The extra frame lets the request from step 25 take effect before _isFlagAnimPlaying
            // is read. Step 36 does the same for the stamp.
            if (_stepTime <= 0 || _isFlagAnimPlaying)
                return;
            _go(_step, _stepTime, 27);
            break;
        case 27:
            // Takes the carousel back from the unlocked flag before step 4 looks for the next
            // show.
            _converge(_currentFlags._unlockReturnIndex);
            if (!_convergedOn(_currentFlags._unlockReturnIndex))
                return;
            _go(_step, _stepTime, 28);
            break;
        case 28:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 4);
            break;
        case 30:
        case 31:
            _requestedListType = _listTypeShown();
            _go(_step, _stepTime, 32);
            break;
        case 32:
            if (_stepTime <= 0 || _isListChanging || _requestedListType != _appliedListType)
                return;
            _go(_step, _stepTime, 33);
            break;
        case 33:
            _converge(_currentFlags._goodjobIndex);
            if (!_convergedOn(_currentFlags._goodjobIndex))
                return;
            _go(_step, _stepTime, 34);
            break;
        case 34:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 35);
            break;
        case 35:
            // Gives the player half a second on the flag before the stamp falls.
            if (_stepTime <= CONVERGE_AFTER)
                return;
            _currentFlags._playStamp = true;
            _go(_step, _stepTime, 36);
            break;
        case 36:
            if (_stepTime <= 0 || _isFlagAnimPlaying)
                return;
            _go(_step, _stepTime, 37);
            break;
        case 37:
            _converge(_currentFlags._goodjobReturnIndex);
            if (!_convergedOn(_currentFlags._goodjobReturnIndex))
                return;
            _go(_step, _stepTime, 38);
            break;
        case 38:
            if (_stepTime <= 0 || _touchpad.isScrolling())
                return;
            _go(_step, _stepTime, 4);
            break;
        case 40: {
            _saved.doneEntered(_tappedFlag);
            Intent intent;
            // Area ids start at 1 and map numbers at 0, so area 1 opens map 0.
            intent.emplace(LocalMapLayer::KEY_MAP_NUM, Value(_tappedFlag.areaId - 1));
            intent.emplace(LocalMapLayer::KEY_DIFFICULTY, Value(_tappedFlag.listType));
            // Set before leaving, so any further update lands in step 43, which keeps touches
            // covered and has no way out.
            _go(_step, _stepTime, 43);
            _leave(SCENE_LOCAL_MAP, &intent);
            return;
        }
        case 42:
            _touchManager.touchButtonBegin(nullptr);
            MenuNode::setBackSceneMenuButtonPosition();
            _go(_step, _stepTime, 43);
            _leave(SCENE_HOME, nullptr);
            return;
        case 43: _touchproof->activate(); return;
        // A number without a case starts the flow at step 1; the TV and the character begin again
        // in the same way.
        default: _go(_step, _stepTime, 1); break;
        }
        // A step that breaks without moving on ends the frame here; otherwise the loop would
        // repeat it forever.
        if (_step == step)
            return;
    }
}

// The TV

void WorldMapLayer::_runTvStep(float dt)
{
    // The TV shows noise while the locator travels, brings in the picture of the area it reaches,
    // and takes it out again when another area is selected. Like the main flow, it may pass
    // several steps in one frame.
    _tvStepTime += dt;
    const FlagResources::Datum* selected = _selectedDatum();
    // Without a selection this is -1, which fails the range test in step 7 and so leaves the noise
    // on.
    const int32_t selectedArea = selected ? selected->_areaIndex : -1;
    for (;;) {
        const int32_t step = _tvStep;
        switch (step) {
        case 1:
            _tvShownAreaIndex = -1;
            _go(_tvStep, _tvStepTime, 2);
            break;
        case 2:
            if (!_isOpened)
                return;
            _go(_tvStep, _tvStepTime, 4);
            break;
        case 4:
            _tv.play("appear", [this] { _tvAnimEnded = true; });
            _tv.show();
            _go(_tvStep, _tvStepTime, 5);
            break;
        case 5:
            if (!_tvAnimEnded)
                return;
            // Cleared once used, so the next animation's end is not mistaken for this one.
            _tvAnimEnded = false;
            _go(_tvStep, _tvStepTime, 6);
            break;
        case 3:
        case 6:
            _tv.loop("SnowNoise_roop");
            _go(_tvStep, _tvStepTime, 7);
            break;
        case 7: {
            // A selection that changes while the locator is on its way does not touch the picture;
            // only the area chosen on arrival counts.
            if (!_isLocatorArrived)
                return;
            const std::vector<AreaInfo>& areas = ConstData::getInstance()->tables().areas;
            const std::string picture = selectedArea >= 0 && selectedArea < static_cast<int32_t>(areas.size())
                                            ? areas[static_cast<size_t>(selectedArea)].filename_shown_in_tv
                                            : std::string();
            if (picture.empty())
                return;  // the noise goes on
            _tvShownAreaIndex = selectedArea;
            _areaImage.setPicture(picture);
            SoundUtils::playSe(SE_SYS_AREA_SELE);
            _go(_tvStep, _tvStepTime, 8);
            break;
        }
        case 8:
            _tv.play("Map_appear", [this] { _tvAnimEnded = true; });
            _go(_tvStep, _tvStepTime, 9);
            break;
        case 9:
            _tvAnimEnded = false;  // the picture shows while it comes in
            _go(_tvStep, _tvStepTime, 10);
            break;
        case 10:
            // Compares areas and not flags, so the picture stays when a new list selects the same
            // area.
            if (selectedArea == _tvShownAreaIndex)
                return;
            _go(_tvStep, _tvStepTime, 11);
            break;
        case 11:
            _tv.play("Map_disappear", [this] { _tvAnimEnded = true; });
            _go(_tvStep, _tvStepTime, 12);
            break;
        case 12:
            _tvAnimEnded = false;
            _go(_tvStep, _tvStepTime, 6);
            break;
        default: _go(_tvStep, _tvStepTime, 1); break;
        }
        if (_tvStep == step)
            return;
    }
}

// The walking dancer

void WorldMapLayer::_runCharaStep(float dt)
{
    // Has no loop, unlike the main flow and the TV, so the character moves on by at most one step
    // a frame.
    _charaStepTime += dt;
    switch (_charaStep) {
    case 1:
        if (_chara)
            _chara->setVisible(false);
        _go(_charaStep, _charaStepTime, 2);
        return;
    case 2:
        if (_charaRequest == 3)
            _go(_charaStep, _charaStepTime, 3);
        return;
    case 3:
        if (_stepTime <= CONVERGE_AFTER)
            return;
        if (_chara) {
            _chara->setVisible(true);
            // The sequence is what step 4 asks for the end of "in"; playAnime plays the same name
            // on the sprite. The two have to be started together.
            _charaSequence.resetSequenceTimeline(_charaTimeline, "in");
            _chara->playAnime("in", false, 1);
        }
        SoundUtils::playSe(SE_SYS_AMAP_OPEN);
        _go(_charaStep, _charaStepTime, 4);
        return;
    case 4:
        if (!_charaSequence.isEndSequence())
            return;
        _go(_charaStep, _charaStepTime, 5);
        return;
    case 5:
        if (_chara) {
            _charaSequence.resetSequenceTimeline(_charaTimeline, "wait");
            _chara->playAnime("wait", true, 1);
        }
        _go(_charaStep, _charaStepTime, 6);
        return;
    // The "wait" animation loops, so nothing is left to do.
    case 6: return;
    default: _go(_charaStep, _charaStepTime, 1); return;
    }
}

// Pan, zoom and locator

void WorldMapLayer::_runMapPan(float dt)
{
    const FlagResources::Datum* selected = _selectedDatum();
    if (!selected)
        return;
    // The map moves so that the flag comes to the pivot of the zoom. A flag at (-1000, 700) gives
    // (141, -82); the locator's goal is the opposite, (-141, 82), and the two add up to (0, 0).
    const Vec2 content = selected->_position + PAN_SHIFT;
    // The first selection is taken at once, so the map does not slide in from its starting place.
    if (!_isFocused) {
        _mapContent.setPosition(content);
        _locatorHolder.setPosition(Vec2() - content);
        _isFocused = true;
    }
    const float frames = dt * FRAME_RATE;
    float scale = _rootOnTheMap ? _rootOnTheMap->getScale() : 1;
    const int32_t index = _selectedDatumIndex();
    if (_isBusy) {
        _idleTime = 0;
        scale = 1;
    } else {
        // Counts only while the selection stays the same; choosing another flag brings the map
        // back to full scale.
        _idleTime = index == _lastSelected ? _idleTime + dt : 0;
        if (_idleTime <= IDLE_BEFORE_ZOOM) {
            // Closes a tenth of the gap per frame, 0.5 to 0.55, and jumps to 1 when no more than
            // 0.1 is left.
            scale = 1 - scale > 0.1f ? scale + 0.1f * (1 - scale) * frames : 1;
        } else {
            // The zoom out gathers speed over three seconds. At 3.5 s of rest k is 0.5, so a tenth
            // of the gap to ZOOMED_OUT is closed per frame: 1 becomes 0.95.
            const float k = std::clamp((_idleTime - IDLE_BEFORE_ZOOM) / 3, 0.0f, 1.0f);
            scale += (ZOOMED_OUT - scale) * k / 5 * frames;
        }
    }
    _lastSelected = index;
    _rootOnTheMap.setScale(scale);
    if (_isBusy)
        return;

    // The limit of 1 keeps a long frame from overshooting: from 10 frames on, the map lands
    // exactly on its goal.
    const float a = std::clamp(0.1f * frames, 0.0f, 1.0f);
    const Vec2 now = _mapContent->getPosition();
    _mapContent.setPosition(now + (content - now) * a);

    const Vec2 goal = Vec2() - content;
    const Vec2 at = _locatorHolder->getPosition();
    const Vec2 way = goal - at;
    const float distance = std::hypot(way.x, way.y);
    const float fast = LOCATOR_FAST * frames;
    const float slow = LOCATOR_SLOW * frames;
    // From a distance of 50, at one frame per update, the locator goes to 30, 10 and 5 and then
    // onto the goal. The division is reached only with a distance above zero.
    if (distance > fast) {
        _locatorHolder.setPosition(at + way * (fast / distance));
        _isLocatorArrived = false;
    } else if (distance > slow) {
        _locatorHolder.setPosition(at + way * (slow / distance));
        _isLocatorArrived = false;
    } else {
        _locatorHolder.setPosition(goal);
        // Lets step 7 of the TV bring in the picture.
        _isLocatorArrived = true;
    }
    if (_overlay && _locatorHolder) {
        // Measures how long one unit of the holder is in the world, which takes in the scale of
        // every parent. The overlay hangs outside the map, so it is given this scale and the
        // holder's place to stay on the locator during pan and zoom.
        const Vec2 unit = _locatorHolder->toWorld({1, 0}) - _locatorHolder->toWorld({0, 0});
        _overlay.setScale(std::hypot(unit.x, unit.y));
        _overlay.setPosition(_overlay.getParent()->toLocal(_locatorHolder->getWorldPosition()));
    }
}
