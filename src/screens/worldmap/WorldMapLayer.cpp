/*
 * Builds the world map screen and handles its difficulty buttons, back key and flag selection.
 * initWithIntent() loads the saved choices and assembles the layout, map, dancer, chrome and
 * carousel in an order where later parts use nodes found by earlier ones. Input does not change
 * scenes directly: it leaves a request in the step machine, which the main flow takes up. The
 * selection helpers read the touchpad's value as an index into the current flags, and _leave()
 * stores the saved set before the scene changes.
 */
#include "screens/worldmap/WorldMapLayer.h"

#include "base/app/GameApp.h"
#include "base/logic/ContentsOpen.h"
#include "base/sound/SoundIndex.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "chrome/StatusBarNode.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/StageRecords.h"
#include "engine/layout/LayoutPreload.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/drama/CharaGekiLayer.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/WorldMapIntent.h"
#include "shell/maps/MapLeader.h"
#include "shell/scene/Leave.h"
#include "ui/chrome/ChromePreload.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 40000;
constexpr int32_t ARROW_Z = 20;
constexpr int32_t RECEIVER_Z = 100;
constexpr int32_t STEPS_ON_VIEW = 5;
constexpr float STILL_TOLERANCE = 10;
constexpr float FLAG_ROOT_SCALE = 0.9f;
constexpr float CHARA_SCALE = 0.65f;
const Vec2 MAP_HOLDER_OFFSET{152, -18};
const Vec2 CHARA_OFFSET{0, -8};

/// Moves a node into another parent, keeping its place relative to an anchor node of its old parent.
void moveInto(Node* node, Node* parent, Vec2 anchor)
{
    if (!node || !parent)
        return;
    // Removing the node from its old parent may drop the last reference to it, so this one keeps
    // it alive until the new parent holds it.
    const Ref<Node> keep(node);
    // A node at (300, 200) with an anchor at (250, 180) lands at (50, 20) in the new parent. Read
    // before the removal, while the position still refers to the old parent.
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
    // The dialogs' layouts come before the menu's here.
    std::vector<std::string> files = UtilDialogManager::precreateCsbFilename();
    std::ranges::copy(MenuNode::precreateCsbFilename(), std::back_inserter(files));
    return files;
}

void WorldMapLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
    // A layout is preloaded only when loadData() reports success for it.
    for (const char* file : {CSB_FLAG, CSB_CHARA_ICON, CSB_WORLD_MAP, CSB_MAP_BG, CSB_TV, CSB_LOCATOR})
        if (LayoutCache::loadData(file, 1))
            engine::preloadLayout(file);
    ui::preloadChrome();
}

bool WorldMapLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    _back.sound().leave([this] { _steps.request(Step::GoHome); });
    // Read before the layout is set up, because the difficulty buttons show the saved choice.
    _saved.readUp(KEY_SAVED);
    _saved.setDirty();
    scheduleUpdate();
    NodeUtils::addEventListenerTouchOneByOne(this);
    NodeUtils::addEventListenerKeyboard(this);

    // The root comes first, since the following steps look up their nodes in it. The difficulty
    // step also finds the scroll view, and the arrow step the arrows, that the touchpad needs
    // further down.
    _placeRoot();
    _setUpDifficulty();
    _placeFlagRoot();
    _placeArrows();

    // The map has to precede the dancer, who is hung on the locator holder created there.
    _buildMap();
    _buildChara();
    // Runs once the map and the dancer are in the tree, and before the chrome and the touch cover
    // are added to it.
    _beat.addNodesByRoot(this, ui::RHYTHM_ANIMATION, true);
    _buildChrome();
    _addTouchproof();

    _setUpTouchpad();
    _buildFlags();
    _followOpening();
    _fitTouchpadToView();

    TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    _isAreaClear = WorldMapIntent::readFrom(intent).areaClear.value_or(false);
    return true;
}

// The map's layout, centred on the visible area.
void WorldMapLayer::_placeRoot()
{
    _root = LayoutCache::createNodeAndTimeline(CSB_WORLD_MAP);
    _root.setPosition(ui::designOrigin());
    addChild(_root);
}

// The difficulty button, shown open once the difficulties are, and its two choices.
void WorldMapLayer::_setUpDifficulty()
{
    // Both timelines are parked rather than played: at their last frame when the choice is open,
    // at their first when it is not.
    const bool difficultyOpened = ContentsOpen::isOpenedStageDifficultyChange();
    if (Timeline* button = _root["//pq_DifficiltyButton"].getTimeline())
        difficultyOpened ? button->pauseAtEnd("OpenEffects") : button->pauseAtStart("OpenEffects");
    if (Timeline* flash = _root["//OpenEf"].getTimeline())
        difficultyOpened ? flash->pauseAtEnd("Flash") : flash->pauseAtStart("Flash");

    _scrollView = _root.find<ScrollView>("pq_FlagNode/pq_ScrollView");
    _showDifficulty();
    // Both wait while a request is pending: a touch then neither presses nor switches.
    const ButtonOptions options{
        .sound = SE_NONE, .grow = Grow::Parent, .ignoredWhile = [this] { return _steps.requested().has_value(); }};
    // Each button stands for the list now shown, so tapping the normal one asks for the hard list
    // and the other way round. _showDifficulty() keeps exactly one of the two visible.
    if (auto* normal = _root.find<Widget>("//NormalButton/Button"))
        _buttons.wire(
            normal, [this] { _onDifficultyTapped(true); }, options);
    if (auto* hard = _root.find<Widget>("//HardButton/Button"))
        _buttons.wire(
            hard, [this] { _onDifficultyTapped(false); }, options);
}

void WorldMapLayer::_placeFlagRoot()
{
    _flagRoot = Node::create();
    _flagRoot->setLocalZOrder(1);
    // Centred across the design width: with a width of 1000 the flags' origin is at x = 500.
    _flagRoot.setPosition({GameApp::getDesignSize().width * 0.5f, 0});
    _flagRoot.setScale(FLAG_ROOT_SCALE);
    _root["//RootOfFlag"].addChild(_flagRoot);
}

// The carousel's arrows, above the flags.
void WorldMapLayer::_placeArrows()
{
    _backArrow = _root["//pq_BackButton"];
    _nextArrow = _root["//pq_NextButton"];
    if (auto* left = _backArrow.find<Widget>("L_Button/pq_Button"))
        left->setLocalZOrder(ARROW_Z);
    if (auto* right = _nextArrow.find<Widget>("R_Button/pq_Button"))
        right->setLocalZOrder(ARROW_Z);
}

// A shield over the screen, raised until the entry steps lower it.
void WorldMapLayer::_addTouchproof()
{
    _touchproof = Pemo::Touchproof::create();
    _touchproof->setup();
    // The z order of 1000 puts the shield above the long press receiver, which sits at RECEIVER_Z,
    // 100.
    addChild(_touchproof, 1000);
    _touchproof->activate();
}

// The carousel's touchpad, on the flags' scroll view and the two arrows.
void WorldMapLayer::_setUpTouchpad()
{
    // Needs the scroll view from _setUpDifficulty() and the arrows from _placeArrows(); called
    // earlier, it would hand over empty parts.
    _touchpad.setUiParts(_scrollView, _backArrow.find<Widget>("L_Button/pq_Button"),
                         _nextArrow.find<Widget>("R_Button/pq_Button"));
    // Passed as a callback, so the lock is judged whenever the touchpad asks and not fixed at
    // setup.
    _touchpad.blocked = [this] { return _isSelectorLocked(); };
    if (_scrollView)
        _scrollView->setBarEnabled(false);
}

// The map's background, map and clouds hold at their first frame until the screen has opened; then the title band
// plays.
void WorldMapLayer::_followOpening()
{
    // Registered before Initialized is sent below; otherwise the timelines would not be held at
    // their first frame.
    _opening.addCallback([this](Pemo::OpeningManager::CallbackType::Enum type) {
        if (type == Pemo::OpeningManager::CallbackType::Initialized) {
            for (const char* path : {"pq_MapBGNode/Node", "//pq_WorldMap", "//pq_CloudFNode"}) {
                if (Timeline* timeline = _root.optional(path).getTimeline())
                    timeline->pauseAt(0);
            }
        } else if (type == Pemo::OpeningManager::CallbackType::Opened) {
            // The band comes from _buildChrome(), which asks for no title on entrance, so its
            // animation starts here instead.
            if (_titleBand)
                _titleBand->playAnim();
            _isOpened = true;
        }
    });
    _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Initialized);
    setOnEnterTransitionFinished([this] { _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Opened); });
}

// A step of the touchpad is a fifth of the view's width; the arrows stay hidden until the flags are in.
void WorldMapLayer::_fitTouchpadToView()
{
    if (_scrollView) {
        // A view 1000 wide gives a step of 200, so five flags fit across it.
        _touchpad.stepSize = _scrollView->getContentSize().width / STEPS_ON_VIEW;
        // With the inner size equal to the view, the scroll view has no distance of its own to
        // scroll; the touchpad supplies the movement.
        _scrollView->setInnerSize(_scrollView->getContentSize());
    }
    _touchpad.tapRadius = STILL_TOLERANCE;
    _touchpad.loop = false;
    // Hidden here at the end of the setup, although the touchpad already holds their buttons.
    _backArrow.hide();
    _nextArrow.hide();
}

void WorldMapLayer::_buildMap()
{
    const ui::Element bg = LayoutCache::createNodeAndTimeline(CSB_MAP_BG);
    _mapBg = bg;
    _root["pq_MapBGNode"].addChild(bg);
    const ui::Element worldMap = bg["//pq_WorldMap"];
    // The picture is rebuilt as a chain of nodes: the holder sets the centre, the root on the map
    // lies inside it, and the content node carries the parts that belong with the map and the
    // locator.
    _mapHolder = Node::create();
    worldMap.addChild(_mapHolder);
    // For a map node of 1000 by 600 the holder sits at (652, 282): half the size plus the offset
    // (152, -18).
    _mapHolder.setPosition(worldMap->getContentSize().toVec2() / 2 + MAP_HOLDER_OFFSET);
    worldMap.setPosition({0, 0});
    _rootOnTheMap = Node::create();
    _rootOnTheMap->setName("rootOnTheMap");
    _mapHolder.addChild(_rootOnTheMap);
    _mapContent = Node::create();
    _rootOnTheMap.addChild(_mapContent, 1);

    // Read before the moves, because "Map" is itself moved below. It ends at (0, 0) in its new
    // parent and its former siblings keep their distance from it. Without a "Map" the anchor is
    // zero and positions carry over unchanged.
    const Vec2 anchor = worldMap["Map"] ? worldMap["Map"]->getPosition() : Vec2();
    moveInto(worldMap["Bg"], _rootOnTheMap, anchor);
    // The background stays at z 0, beneath the content node, which was added at z 1.
    if (Node* bgNode = _rootOnTheMap.optional("Bg"))
        bgNode->setLocalZOrder(0);
    for (const char* name : {"Waves", "MoveWaves", "Boat", "Map"})
        moveInto(worldMap[name], _mapContent, anchor);
    moveInto(bg["//pq_CloudFNode"], _mapContent, anchor);

    _tv = LayoutCache::createNodeAndTimeline(CSB_TV);
    _root["//pq_TVNode"].addChild(_tv);
    _tvTimeline = _tv.getTimeline();
    // Starts hidden; the TV has its own steps, which wait for the opening.
    _tv.hide();
    _areaImage = _tv["//pq_AreaImage"];

    _locatorHolder = Node::create();
    // Added to the map content, so the locator and the dancer move along with the map; z 10 lifts
    // them over the parts at lower z.
    _mapContent.addChild(_locatorHolder, 10);
    Node* screen = Node::create();
    // Undoes the shift that _placeRoot() gave the root: with an origin of (20, 10) the two add up
    // to zero, so the overlay uses the layer's own coordinates.
    screen->setPosition(-ui::designOrigin());
    _root.addChild(screen);
    _overlay = Node::create();
    screen->addChild(_overlay);
    _locator = LayoutCache::createNodeAndTimeline(CSB_LOCATOR);
    if (Timeline* timeline = _locator.getTimeline()) {
        timeline->playFrom(0, true);
        // The callback keeps its own copy of the element and so does not reach back through this
        // layer. When "appear" ends, it goes over to the looping animation.
        const ui::Element locator = _locator;
        timeline->setOnEnd("appear", [locator] { locator.loop("roop"); });
    }
    _locatorHolder.addChild(_locator);
}

void WorldMapLayer::_buildChara()
{
    const int32_t unitId = MapLeader::unitId();
    Node* holder = Node::create();
    holder->setScale(CHARA_SCALE);
    holder->setPosition(CHARA_OFFSET);
    _locatorHolder.addChild(holder);
    // Unit id 0 means there is no leading dancer: the holder stays empty and _chara and its
    // timeline stay null, which users of getChara() must expect.
    if (unitId == 0)
        return;
    _chara = CharaSprite::create();
    _chara->setup(unitId, CSB_MAP_CHARA);
    holder->addChild(_chara);
    // Tries the direct child first and then the wider path. Both lookups are optional, so the
    // timeline can still be null afterwards.
    _charaTimeline = ui::Element(_chara).optional("Node").getTimeline();
    if (!_charaTimeline)
        _charaTimeline = ui::Element(_chara).optional("//Node").getTimeline();
    _charaFrameEvent = _chara->getFrameEventCallFunc();
}

void WorldMapLayer::_buildChrome()
{
    // The dialogs and buttons share this layer's touch manager and back stack. The chrome is told
    // not to handle the back key, because onKeyReleased() does so with its own conditions.
    const ui::Chrome chrome = ui::placeChrome(this, _root,
                                              {.lock = &_touchManager,
                                               .placed = _root,
                                               .dialogsUseCall = false,
                                               .holders = {.invite = _root["pq_Menuwindow"]},
                                               .inviteFirst = true,
                                               .windowHolderZ = ui::MENU_WINDOW_Z,
                                               .dialogHolderZ = ui::DIALOG_Z,
                                               .backStack = &_back,
                                               .backKey = false,
                                               .title = MESSAGE_TITLE,
                                               .titleOnEntrance = false});
    _utilDialog = chrome.dialogs;
    _menu = chrome.menu;
    _backButton = chrome.back;
    _titleBand = chrome.title;
    addChild(IconLongPressEventReceiver::create(), RECEIVER_Z);
}

// Input

void WorldMapLayer::onTouchEnded(const Touch&)
{
    _touchManager.touchButtonEnd(nullptr);
}

void WorldMapLayer::onKeyReleased(KeyEvent& event)
{
    // While a drama runs the key is left alone and not stopped, so it can still reach other
    // listeners. Two flags are tested: this screen's own and the drama layer's shared one.
    if (event.key != Key::Back || _isDramaRunning || CharaGekiLayer::isCharagekiPlay)
        return;
    event.stopPropagation();
    backButtonFunc();
}

void WorldMapLayer::_showDifficulty()
{
    _root["//NormalButton"].setVisible(!_saved._parameters._isHard);
    _root["//HardButton"].setVisible(_saved._parameters._isHard);
}

void WorldMapLayer::_onDifficultyTapped(bool toHard)
{
    // A second tap while a request is pending must not flip the choice again, or the saved
    // difficulty and the list about to be read could disagree.
    if (_steps.requested())
        return;
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    // Changed before the buttons are redrawn and the list is requested, since both depend on it.
    _saved._parameters._isHard = toHard;
    _saved.setDirty();
    _showDifficulty();
    _steps.request(Step::ReadFlags);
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
    // Covers a selection outside the list: with three flags, -1 and 3 both give null, and an empty
    // list gives null for each index. Callers must test for it, and must not keep the pointer once
    // the list is replaced.
    if (index < 0 || index >= static_cast<int32_t>(_currentFlags._datum.size()))
        return nullptr;
    return &_currentFlags._datum[static_cast<size_t>(index)];
}

bool WorldMapLayer::_convergedOn(int32_t index) const
{
    return _touchpad.getSelectedValue(true) == index;
}

void WorldMapLayer::_converge(int32_t index)
{
    // Can be called each frame: it does nothing when the selector is already on the index or until
    // the step has lasted more than CONVERGE_AFTER, half a second.
    if (!_convergedOn(index) && _steps.time() > CONVERGE_AFTER)
        _touchpad.setConvergeBySelectedValue(index, 0);
}

void WorldMapLayer::_leave(eSceneID scene, const Intent* intent)
{
    // Written first, so that the difficulty and other changes of this visit are stored before the
    // scene change begins.
    _saved.writeDown();
    ui::leave(scene, intent);
}
