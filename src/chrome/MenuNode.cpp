/*
 * Builds the menu bar of a screen and then drives it from frame to frame. setup() first makes the
 * status bar and the bar layout, then hangs the window, buttons and balloon on them. When the
 * screen's transition has finished, the bar takes the music's tempo and opens the invitation
 * offer, if the screen and the tutorials allow it. The offer counts down in update() on static
 * values that outlive the bar, so time left on one screen carries over to the next. A touch on its
 * icon goes through joinRoom() to a joiner made by the seams, whose callbacks switch the scene.
 */
#include "chrome/MenuNode.h"
#include "shell/guide/TutorialOutGame.h"

#include "base/app/GameApp.h"
#include "base/app/GameAppEvent.h"
#include "base/platform/NativeBridge.h"
#include "chrome/ChromeSeams.h"
#include "chrome/MenuScenes.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "session/NetworkLogic.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/guide/GuideSeams.h"
#include "shell/intents/MultiStandbyIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/Ui.h"
#include "ui/chrome/BackButton.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/widgets/NumberBalloonParts.h"

#include <set>

using namespace engine;

namespace {

constexpr int32_t DEFAULT_BPM = 128;
constexpr int32_t BEATS_IN_BAR = 4;
constexpr double RHYTHM_FRAMES = 59;  // a beat's pulse, as the layouts draw it
constexpr float BUTTON_ZOOM = 0.03f;
constexpr float URL_SCHEME_DELAY = 0.01f;
constexpr int32_t ICON_LONG_PRESS_Z = 100;
constexpr Vec2 DEFAULT_INVITE_POSITION{654, 1069};
constexpr const char* ANIMATION_OPEN = "open";
constexpr const char* ANIMATION_CLOSE = "close";
constexpr const char* ANIMATION_APPEAR = "AppearAnim";
constexpr const char* ANIMATION_LOOP = "RoopAnim";

float inviteTimeLimit()
{
    // Without the master record the limit is 0, so an offer started with it ends at the next
    // countdown step.
    const MGameBasicInfo* constants = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
    return constants ? static_cast<float>(constants->multi_invite_draw_time_limit) : 0;
}

void dispatchButtonTapped()
{
    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
}

}  // namespace

MenuNode* MenuNode::create()
{
    auto* menu = engine::create<MenuNode>();
    // This tempo holds until _onTransitionFinished() reads the music's own, and stays if the music
    // reports none.
    if (menu)
        menu->_beat.setBpm(DEFAULT_BPM, BEATS_IN_BAR);
    return menu;
}

MenuNode::~MenuNode()
{
    // The layout's schedule calls _stepRhythm() through a plain `this`, so it has to end with the
    // bar even if something else still holds the layout.
    if (_layout)
        _layout->unschedule(UPDATE_SCHEDULE_KEY);
    // Lifts the stop that _onInvitedRoomJoined() set, which would otherwise stay on for that
    // scene. An ID of 0 means that no join got that far.
    if (NetworkLogic* session = NetworkLogic::getInstance(); session && _joiningSceneId != 0)
        session->setStopIncomingCommand(_joiningSceneId, false);
}

void MenuNode::setTouchManager(TouchManager* lock)
{
    // Has to come before setup(), because _addWindow() hands the lock to the window only once.
    _buttons.setTouchManager(lock);
}

bool MenuNode::_isInviteOffered(eSceneID scene)
{
    // Scene IDs that offer no invitation. A scene not listed here does offer them, so a new screen
    // that must not be interrupted needs an entry.
    static const std::set<int32_t> withoutInvitations = {0,     1,     2,     3,     4,     10000, 10014, 10015,
                                                         10016, 10020, 20000, 30001, 30002, 40001, 40002, 40003};
    return !withoutInvitations.contains(scene);
}

bool MenuNode::_areInviteTutorialsDone()
{
    return TutorialOutGame::isFirstTimeTutorialAllEnded() &&
           TutorialOutGame::getTutorialIndividualPlayed(TutorialOutGame::TUTORIAL_MULTI_ROOM_LIST);
}

void MenuNode::setup()
{
    // The order of the steps matters: _loadBar() and _findBarParts() depend on _isHome, the window
    // may hang on _layout, and initMenuButtons() hooks up the home button that _findBarParts() has
    // found.
    _addStatusBar();
    setName(BackButton::getSearchRootName());

    const eSceneID scene = MenuScenes::getShownSceneID();
    _isHome = scene == SCENE_HOME;
    _loadBar();

    _rhythmTimelines.clear();
    _inviteAllowed = _isInviteOffered(scene);
    _findBarParts();
    _addWindow();
    _setUpMenuButton();
    if (_isHome)
        ui::Element{_layout}["menu_bg"].hide();

    // Comes before the transition ends, so that _onTransitionFinished() already sees the new time
    // limit when it decides whether the icon's appearance plays.
    if (_inviteAllowed && _areInviteTutorialsDone())
        _takeLinkInvitation();
    initMenuButtons();

    listenTo(GameAppEvent, [this](CustomEvent& event) {
        if (const auto* change = event.get<Value>())
            _onApplicationEvent(change->asString());
    });
    setOnEnterTransitionFinished([this] { _onTransitionFinished(); });

    // Read only here, so a screen that wants no long press has to clear the flag before setup().
    if (isIconLongPress)
        _addIconLongPress();
    scheduleUpdate();
}

// The status bar, in the safe area's top right corner.
void MenuNode::_addStatusBar()
{
    statusBarNode = StatusBarNode::create();
    if (statusBarNode) {
        const Size safe = GameApp::getSafeAdjustSize();
        statusBarNode->setPosition(safe.width, safe.height);
        addChild(statusBarNode);
    }
}

// The bar, held open at home and closed elsewhere.
void MenuNode::_loadBar()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (_layout) {
        _layout->setPosition(0, 0);
        addChild(_layout);
        _barTimeline = LayoutCache::getTimelineFromNode(_layout);
        if (Timeline* timeline = _barTimeline)
            timeline->pauseAtEnd(_isHome ? ANIMATION_OPEN : ANIMATION_CLOSE);
    }
}

// The bar's background, and away from home the home button.
void MenuNode::_findBarParts()
{
    ui::Element layout(_layout);
    backgroundNode = layout["menu_background01"];
    layout["menu_background02"].removeAllChildren();
    if (!_isHome) {
        _homeButton = layout.find<Widget>(NODE_NAME_BUTTON_HOME);
        _homeButtonFunc = [this] { moveToHome(); };
    }
}

// The menu window, on the screen's window parent or else on the bar; the bar closes as the window does.
void MenuNode::_addWindow()
{
    auto* window = engine::create<MenuWindowNode>();
    _window = window;
    window->setup(nullptr, _buttons.getTouchManager(), _isHome, guarded(this, [this] {
                      if (Timeline* timeline = _barTimeline)
                          timeline->play(ANIMATION_CLOSE);
                  }));
    if (windowParentNode)
        windowParentNode->addChild(window);
    else if (_layout)
        _layout->addChild(window);
}

// The menu button beats with the rhythm, and its balloon counts what the window has new.
void MenuNode::_setUpMenuButton()
{
    Node* menuButton = ui::Element(_layout).find("pq_menu_button");
    if (!menuButton)
        return;
    if (Timeline* timeline = LayoutCache::getTimelineFromNode(menuButton))
        _rhythmTimelines.emplace_back(timeline);
    if (Node* balloon = menuButton->find("menu_button/pq_MenuNumberBalloon")) {
        _menuBalloon = NumberBalloonParts::create();
        _menuBalloon->initSetup(balloon, 0);
        // The count is read once, as the bar is built; the bar does not refresh it afterwards.
        _menuBalloon->setBalloonText(MenuWindowNode::getMenuWindowIconBadgeText());
    }
}

// An invitation that came in through a link, taken once.
void MenuNode::_takeLinkInvitation()
{
    const std::string parameter = NativeBridge::getUrlSchemeParameter();
    // The static parameter remembers the last link taken. The next screen that finds the same
    // parameter skips it, so moving between screens does not refill the time limit.
    if (!parameter.empty() && parameter != multiInviteLINEParameter) {
        multiInviteLINEParameter = parameter;
        mulitiInviteDrawTimeLimit = inviteTimeLimit();
        isMulitiInviteLINE = true;
    }
}

void MenuNode::_addIconLongPress()
{
    _iconLongPress = IconLongPressEventReceiver::create();  // made with the default sender name
    if (_iconLongPress) {
        // A screen that names no window parent has the receiver on the bar itself.
        Node* host = windowParentNode ? windowParentNode : _layout;
        if (host)
            host->addChild(_iconLongPress, ICON_LONG_PRESS_Z);
    }
}

void MenuNode::initMenuButtons()
{
    ui::Element layout(_layout);
    if (auto* menuButton = layout.find<Widget>(NODE_NAME_BUTTON_MENU)) {
        // Cancelled and Ended both call touchButtonEnd(), so a press begun in the group is closed
        // however it finishes; Ended closes it before it acts.
        menuButton->setOnTouch([this](Widget* sender, TouchPhase phase) {
            switch (phase) {
            case TouchPhase::Began: return _buttons.touchButtonBegan(sender);
            case TouchPhase::Moved: return;
            case TouchPhase::Cancelled: return _buttons.touchButtonEnd();
            case TouchPhase::Ended:
                _buttons.touchButtonEnd();
                if (_window)
                    _window->open();
                // Counterpart of the callback given to the window in _addWindow(), which plays the
                // closing animation.
                if (Timeline* timeline = _barTimeline)
                    timeline->play(ANIMATION_OPEN);
                return dispatchButtonTapped();
            }
        });
        // Only a Button can zoom; another kind of widget at this path still gets the touch
        // handler.
        if (auto* button = dynamic_cast<Button*>(menuButton)) {
            button->setPressZoomEnabled(true);
            button->setZoomScale(BUTTON_ZOOM);
        }
        _buttons.add(menuButton);
    }
    if (_isHome || !_homeButton)
        return;
    _homeButton->setOnTouch([this](Widget* sender, TouchPhase phase) {
        switch (phase) {
        case TouchPhase::Began: return _buttons.touchButtonBegan(sender);
        case TouchPhase::Moved: return;
        case TouchPhase::Cancelled: return _buttons.touchButtonEnd();
        case TouchPhase::Ended: _buttons.touchButtonEnd(); return execCB_HomeButtonTouched();
        }
    });
    if (auto* button = dynamic_cast<Button*>(_homeButton)) {
        button->setPressZoomEnabled(true);
        button->setZoomScale(BUTTON_ZOOM);
    }
    _buttons.add(_homeButton);
}

void MenuNode::_onApplicationEvent(const std::string& change)
{
    if (change != enterForeground || !_inviteIcon || !_inviteAllowed || !_areInviteTutorialsDone())
        return;
    // Two quick returns to the foreground leave one pending check: the earlier one is stopped by
    // its tag before the next is queued.
    stopActionByTag(INVITE_CHECK_ACTION_TAG);
    runAction(act::tagged(INVITE_CHECK_ACTION_TAG, act::after(URL_SCHEME_DELAY, [this] { _checkUrlScheme(); })));
}

void MenuNode::_checkUrlScheme()
{
    const std::string parameter = NativeBridge::getUrlSchemeParameter();
    if (parameter.empty())
        return;
    // No comparison with the last parameter here, unlike in _takeLinkInvitation(): the same link
    // starts the offer again with its full time.
    multiInviteLINEParameter = parameter;
    mulitiInviteDrawTimeLimit = inviteTimeLimit();
    isMulitiInviteLINE = true;
    _inviteActive = true;
    if (_inviteIcon)
        _inviteIcon->setVisible(true);
    if (Timeline* timeline = _inviteTimeline)
        timeline->play(ANIMATION_APPEAR);
}

void MenuNode::_onTransitionFinished()
{
    const int32_t bpm = SoundUtils::getBgmBpm(SoundUtils::getLastedBgmPlayer(true));
    // A tempo of 0 or less keeps the one set before, so the beat is never computed from it.
    if (bpm > 0)
        _beat.setBpm(bpm, BEATS_IN_BAR);
    playRhythmAnimation();
    _tempoKnown = true;
    if (_window)
        _window->beginRotationAnimation();
    if (!_inviteAllowed || !_areInviteTutorialsDone())
        return;
    // Set even when no time is left, because updateInviteIcon() looks at the random invitations
    // only while this is true. With a limit of 0 and a dt of 0.016 the limit falls to -0.016 and
    // the offer goes inactive, but that same frame still checks the list and can start it anew.
    _inviteActive = true;
    if (Timeline* timeline = _inviteTimeline; timeline && mulitiInviteDrawTimeLimit > 0)
        timeline->play(ANIMATION_APPEAR);
}

void MenuNode::playRhythmAnimation()
{
    // A second call must not schedule the step again. Without a layout the flag stays false, so a
    // later call can still start it.
    if (_rhythmStarted || !_layout)
        return;
    _rhythmStarted = true;
    _layout->schedule(UPDATE_SCHEDULE_KEY, [this](float) { _stepRhythm(); });
}

void MenuNode::_stepRhythm()
{
    // A screen may start the rhythm before its transition ends; the parts then hold still until
    // the music's tempo has been looked up.
    if (!_tempoKnown)
        return;
    // The position comes from the music player, in milliseconds, and not from summed frame times,
    // so the pulse cannot drift away from the music.
    const double seconds = static_cast<double>(SoundUtils::getBgmTime(SoundUtils::getLastedBgmPlayer(true))) / 1000.0;
    const double beats = _beat.secToBeat(seconds);
    // The fraction of the beat picks the frame: at beat 12.5 it is 0.5 * 59 = 29.5, cut to frame
    // 29. Each new beat starts again at frame 0.
    const auto frame = static_cast<int32_t>((beats - std::floor(beats)) * RHYTHM_FRAMES);
    if (_window)
        _window->setRhythmFrameIndex(frame);
    for (Timeline* timeline : _rhythmTimelines) {
        // The list holds weak pointers, so a timeline that is gone reads as null.
        if (timeline)
            timeline->pauseAt(frame);
    }
}

void MenuNode::update(float dt)
{
    if (statusBarNode)
        statusBarNode->update(dt);
    updateInviteIcon(dt);
}

// The invitation

void MenuNode::setupMultiInviteIcon(Node* parent)
{
    if (!parent)
        return;
    _inviteHolder = Node::create();
    _inviteHolder->setAnchorPoint({0.5f, 0.5f});
    // The status bar exists only after setup(); without it the icon goes to the default position.
    _inviteHolder->setPosition(statusBarNode ? statusBarNode->getMultiInvitePosition() : DEFAULT_INVITE_POSITION);
    parent->addChild(_inviteHolder);

    _inviteIcon = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME_MULTI_INVITE);
    if (!_inviteIcon)
        return;
    // Stays hidden until an offer is active: updateInviteIcon() or _checkUrlScheme() shows it.
    _inviteIcon->setVisible(false);
    _inviteHolder->addChild(_inviteIcon);
    _inviteTimeline = LayoutCache::getTimelineFromNode(_inviteIcon);
    if (Timeline* timeline = _inviteTimeline) {
        // The appearance plays once and then hands over to the loop. The handler belongs to the
        // timeline it plays, so it holds it weakly; a strong reference would keep the timeline
        // alive through itself.
        timeline->setOnEnd(ANIMATION_APPEAR, [timeline = Weak<Timeline>(timeline)] {
            if (Timeline* looping = timeline)
                looping->play(ANIMATION_LOOP, true);
        });
    }
    if (auto* button = _inviteIcon->find<Widget>("pq_button")) {
        // The icon lives in a screen's layout, which may outlast the bar.
        button->setOnTouch([self = Weak<MenuNode>(this)](TouchPhase phase) {
            if (MenuNode* menu = self; menu && phase == TouchPhase::Ended)
                menu->inviteIconTouched();
        });
        _buttons.add(button);
    }
}

void MenuNode::updateInviteIcon(float dt)
{
    if (!_inviteActive || !_inviteIcon)
        return;
    // The seam is tested before the call because calling an empty std::function throws; unset
    // counts as no drama. A drama hides the icon, but the time below goes on running.
    _inviteIcon->setVisible(!(guideSeams().isDramaPlaying && guideSeams().isDramaPlaying()));
    mulitiInviteDrawTimeLimit -= dt;
    // There is no return after the offer ends, so that a new random invitation can reopen it in
    // the same frame.
    if (mulitiInviteDrawTimeLimit < 0) {
        _inviteActive = false;
        _inviteIcon->setVisible(false);
    }
    const auto& invitations = AccountData::getInstance()->getRandomInviteList();
    if (invitations.empty())
        return;
    const int32_t id = invitations.front().manage_id;
    // Only the front of the list counts, and only if its ID is neither 0 nor the one offered last.
    // Once invitation 7 has been offered, the static ID is 7 and later frames return here;
    // otherwise the limit would be refilled on every frame and the offer would not end.
    if (id == 0 || id == multiInviteNormalManageId)
        return;
    _inviteIcon->setVisible(true);
    // Only an offer that has run out appears anew. One still on show keeps its animation and just
    // gets fresh time below.
    if (mulitiInviteDrawTimeLimit <= 0) {
        if (Timeline* timeline = _inviteTimeline)
            timeline->play(ANIMATION_APPEAR);
        _inviteActive = true;
    }
    mulitiInviteDrawTimeLimit = inviteTimeLimit();
    multiInviteNormalManageId = id;
    // Link and random invitations share one icon and one time limit, and this flag tells which of
    // them came last.
    isMulitiInviteLINE = false;
}

void MenuNode::inviteIconTouched()
{
    if (_inviteIcon)
        _inviteIcon->setVisible(false);
    _inviteActive = false;
    // A screen's own handler takes over fully, and the time limit then stays as it is.
    if (multiInviteFunc)
        return multiInviteFunc();
    joinRoom();
    // Cleared only after joinRoom(), because the seam's isInvitationWaiting asks for time left;
    // with 0 set first, the join would be refused.
    mulitiInviteDrawTimeLimit = 0;
}

void MenuNode::joinRoom()
{
    SceneBaseLayer* layer = CustomSceneManager::getInstance()->getCurrentScenePtr();
    if (!layer)
        return;
    const ChromeSeams& seams = chromeSeams();
    if (!seams.isInvitationWaiting || !seams.isInvitationWaiting())
        return;
    // Dialogs go next to the screen's shared dialogs where those have a parent, else onto the
    // scene layer.
    Node* dialogParent = _dialogs && _dialogs->getParent() ? _dialogs->getParent() : layer;
    // Called without a test of its own, so whoever sets isInvitationWaiting has to set
    // createInvitationJoin and startInvitationJoin too.
    Ref<Object> joiner = seams.createInvitationJoin(
        layer, layer->getServerAPICall(), dialogParent, _buttons.getTouchManager(),
        [this](int32_t stageId, int32_t roomNo) { _onInvitedRoomJoined(stageId, roomNo); },
        [this](int32_t choice) { _onInvitedRoomChoice(choice); });
    if (!joiner)
        return;
    // Kept in the member before the start, since the local reference ends with this function while
    // the join may report back later. A new join replaces the one before.
    _joiner = std::move(joiner);
    seams.startInvitationJoin(_joiner);
}

void MenuNode::_onInvitedRoomJoined(int32_t stageId, int32_t roomNo)
{
    setTouchAction(true);
    if (SceneBaseLayer* layer = CustomSceneManager::getInstance()->getCurrentScenePtr())
        layer->unscheduleUpdate();
    // Nothing sets this back: from here on isUnderControl() is false until the bar goes away with
    // its scene.
    _underControl = false;
    // Stored because the destructor has to lift the stop for this same scene, and another may be
    // current by then.
    _joiningSceneId = CustomSceneManager::getInstance()->getCurrentSceneID();
    // Nothing of the room reaches a screen that is going away.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->setStopIncomingCommand(_joiningSceneId, true);
    const Intent intent = MultiStandbyIntent{.stageId = stageId, .roomNumber = roomNo}.toIntent();
    MenuScenes::replaceScene(SCENE_MULTI_STANDBY, &intent);
}

void MenuNode::_onInvitedRoomChoice(int32_t choice)
{
    constexpr int32_t REDUCE_ACCESSORIES = 2;
    // Reason 2 leads to the accessory screen; with any other the player stays on the current one.
    if (choice != REDUCE_ACCESSORIES)
        return;
    if (SceneBaseLayer* layer = CustomSceneManager::getInstance()->getCurrentScenePtr())
        layer->unscheduleUpdate();
    MenuScenes::replaceScene(SCENE_ACCESSORY, nullptr);
}

// Going home

void MenuNode::execCB_HomeButtonTouched()
{
    // Empty on the home screen, where _findBarParts() sets no action, so a call there does not
    // even play the sound.
    if (!_homeButtonFunc)
        return;
    SoundUtils::playSe(SE_SYS_OK);
    _homeButtonFunc();
}

void MenuNode::moveToHome()
{
    // Tested before anything is stopped: without a switch to follow, the screen has to keep
    // running.
    if (MenuScenes::isMissing(SCENE_HOME))
        return;
    if (perFrameNode)
        perFrameNode->unscheduleUpdate();
    dispatchButtonTapped();
    // With an override the bar does not switch by itself. The override receives the switch as a
    // callback and decides when to run it and with which intent; perFrameNode has already stopped
    // by then.
    if (_override) {
        _override(SCENE_HOME, {}, [](Intent* intent) { MenuScenes::replaceScene(SCENE_HOME, intent); });
        return;
    }
    MenuScenes::replaceScene(SCENE_HOME, nullptr);
}

// Passing on to the window

void MenuNode::closeMenuWindow()
{
    if (_window)
        _window->close();
}

bool MenuNode::isUnderControl() const
{
    if (!_underControl)
        return false;
    // The window has a say too, while a bar without a window answers from its own flag alone.
    return !_window || _window->isUnderControl();
}

void MenuNode::closeMenuWindowButtonLayer()
{
    if (_window)
        _window->closeButtonLayer();
}

void MenuNode::openBingoDialog()
{
    if (_window)
        _window->openBingoDialog();
}

void MenuNode::createBingoDialog()
{
    if (_window)
        _window->createBingoDialog();
}

Widget* MenuNode::getEventButtonNode() const
{
    return _window ? _window->getButton(MenuWindowNode::POPUP_BUTTON_EVENT) : nullptr;
}

Widget* MenuNode::getBingoButtonNode() const
{
    return _window ? _window->getButton(MenuWindowNode::STATIC_BUTTON_BINGO) : nullptr;
}

Widget* MenuNode::getBattleButtonNode() const
{
    return _window ? _window->getButton(MenuWindowNode::POPUP_BUTTON_BATTLE) : nullptr;
}

void MenuNode::playEventUnlockAnimation(std::function<void()> onEnd)
{
    // The window takes over onEnd; without a window the callback does not run.
    if (_window)
        _window->playUnlockAnimation(MenuWindowNode::POPUP_BUTTON_EVENT, std::move(onEnd));
}

void MenuNode::playBingoUnlockAnimation(std::function<void()> onEnd)
{
    if (_window)
        _window->playUnlockAnimation(MenuWindowNode::STATIC_BUTTON_BINGO, std::move(onEnd));
}

void MenuNode::playBattleUnlockAnimation(std::function<void()> onEnd)
{
    if (_window)
        _window->playUnlockAnimation(MenuWindowNode::POPUP_BUTTON_BATTLE, std::move(onEnd));
}

void MenuNode::setOverrideSceneSwitchButtonPressedCallback(const OverrideFunc& override)
{
    // Kept here as well because the home button belongs to the bar and not to the window. The
    // setter called last decides what moveToHome() uses.
    _override = override;
    if (_window)
        _window->setOverrideSceneSwitchButtonPressedCallback(override);
}

void MenuNode::setOverrideSceneSwitchStaticButtonPressedCallback(const OverrideFunc& override)
{
    _override = override;
    if (_window)
        _window->setOverrideSceneSwitchStaticButtonPressedCallback(override);
}

void MenuNode::setOverrideSceneSwitchPopUpButtonPressedCallback(const OverrideFunc& override)
{
    // Leaves _override alone, so the home button keeps the behaviour it had.
    if (_window)
        _window->setOverrideSceneSwitchPopUpButtonPressedCallback(override);
}

void MenuNode::setBackSceneMenuButtonPosition()
{
    const CustomSceneManager* scenes = CustomSceneManager::getInstance();
    // The index follows the scene that the back key leads to, not the current one: with
    // SCENE_LOCAL_MAP behind the current screen it becomes 1.
    switch (scenes->getBackSceneID(scenes->getCurrentSceneID())) {
    case SCENE_HOME:
    case SCENE_IROIRO: tapButtonIdx = 0; return;
    case SCENE_WORLD_MAP:
    case SCENE_LOCAL_MAP: tapButtonIdx = 1; return;
    case SCENE_RESERVED_10007:
    case SCENE_CHARA_ORGANIZATION:
    case SCENE_RESERVED_10010:
    case SCENE_CHARA_STRENGTHEN: tapButtonIdx = 2; return;
    case SCENE_GACHA_RESULT: tapButtonIdx = 3; return;
    // Other scenes leave the static index as it was, so the button chosen before stays chosen.
    default: return;
    }
}

void MenuNode::enableIconLongPress(bool enabled)
{
    // Works through visibility, so the receiver stays in the tree and can be switched on again. It
    // does nothing if setup() made no receiver.
    if (_iconLongPress)
        _iconLongPress->setVisible(enabled);
}

void MenuNode::setTouchAction(bool touching)
{
    if (TouchManager* lock = _buttons.getTouchManager())
        lock->setIsTouch(touching);
}
