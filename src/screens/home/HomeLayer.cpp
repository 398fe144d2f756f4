/*
 * Builds the home screen from one layout and keeps it moving frame by frame. Entry first decides
 * whether the day has turned, then builds the background, menu, disc and navigator, and after that
 * begins the pop-ups. The disc, navigator and menu report back through callbacks, which lead to a
 * scene switch, a dialog, a drama or the news. Buttons, dialogs, disc and navigator share one
 * touch manager. The beat animations stand still until the entry transition ends and the music's
 * tempo is read; from then on each frame places them by the music's position.
 */
#include "screens/home/HomeLayer.h"

#include "shell/intents/AccessoryIntent.h"

#include "base/app/GameApp.h"
#include "base/app/GameAppEvent.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/net/OpenUrl.h"
#include "net/call/ServerAPICall.h"
#include "parts/bingo/DialogBingo.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/news/NewsDialogNode.h"
#include "parts/title/DateChange.h"
#include "screens/home/HomeDisc.h"
#include "screens/home/HomeGuide.h"
#include "screens/home/HomeNavigator.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/intents/WorldMapIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/ChromePreload.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/mascot/MascotChara.h"
#include "ui/touch/ScreenTouches.h"
#include "ui/widgets/NumberBalloonParts.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_TAG = 1234;
/// Over the menu bar and the dialogs of the layout.
constexpr int32_t NEWS_Z = 900;
/// The loading overlay and the connection error dialog, over the news: a request of the news must be answerable.
constexpr int32_t CALL_Z = NEWS_Z + 1;
// Taken off the y of the design area's centre when the disc is placed.
constexpr float DISC_DROP = 100;
// A third of the authored speed, so one loop of a dotted line lasts three times as long.
constexpr float DOTTED_LINE_SPEED = 0.333334f;
// Stands in until the music's tempo is read, and afterwards whenever the music reports no tempo
// above zero.
constexpr int32_t DEFAULT_BPM = 128;
/// A loop of a "rhythm" animation spans a beat for every 59 frames it has.
constexpr int32_t FRAMES_PER_BEAT_LOOP = 59;
// When this animation ends, the comment's timeline is paused, which lets the beat take it over.
constexpr const char* COMMENT_POP_IN = "animation0";

constexpr int32_t MESSAGE_ACCESSORY_FULL_TITLE = 30017;
constexpr int32_t MESSAGE_ACCESSORY_FULL_TEXT = 30018;
constexpr int32_t MESSAGE_ACCESSORY_FULL_DECIDE = 30019;
constexpr int32_t MESSAGE_ACCESSORY_FULL_CANCEL = 30020;
constexpr int32_t MESSAGE_DAY_CHANGED_TITLE = 30021;
constexpr int32_t MESSAGE_DAY_CHANGED_TEXT = 30022;
constexpr int32_t MESSAGE_DAY_CHANGED_BUTTON = 30023;
constexpr int32_t MESSAGE_GOTO_TITLE_TITLE = 80015;
constexpr int32_t MESSAGE_GOTO_TITLE_TEXT = 80016;
constexpr int32_t MESSAGE_GOTO_TITLE_DECIDE = 80017;
constexpr int32_t MESSAGE_GOTO_TITLE_CANCEL = 80018;

/// The frame of a "rhythm" animation that the music's time calls for, from its first frame.
int32_t beatFrame(const BpmTime& tempo, double seconds, const FrameRange& range)
{
    const int32_t length = range.end - range.start;
    // An animation shorter than 59 frames still counts as one beat, which keeps the division below
    // valid. Integer division rounds down: 118 frames make two beats, 100 make one.
    const int32_t beats = std::max(1, length / FRAMES_PER_BEAT_LOOP);
    // Only the fraction of the current loop matters. With 118 frames over two beats, beat 6.4
    // gives x = 3.2, so the result is 0.2 * 118, cut down to frame 23.
    const double x = tempo.secToBeat(seconds) / beats;
    return static_cast<int32_t>((x - std::trunc(x)) * length);
}

}  // namespace

HomeLayer::HomeLayer()
{
    // Gives the tempo a usable value from the start; _readTempo replaces it with the music's own.
    _tempo.setBpm(DEFAULT_BPM, 4);
}

HomeLayer::~HomeLayer() = default;

std::vector<std::string> HomeLayer::precreateCsbFilename()
{
    return withChromeLayouts({CSB_FILE_NAME},
                             {HomeDisc::precreateCsbFilename(), HomeNavigator::precreateCsbFilename()});
}

void HomeLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
    ui::preloadChrome();
    HomeDisc::preloadFile();
    // The first frame builds the menu's bingo dialog.
    DialogBingo::preloadFile();
}

bool HomeLayer::initWithIntent(const Intent* intent, Object* setting)
{
    // Nothing of the screen is built when the base refuses the intent.
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    // Arriving from the title never counts as a day change, and the date check is not even called
    // then. A player still in the first-time tutorial is not sent back by it either. The flag has
    // to be settled here, because the invitation, the foreground listener and the back key all
    // depend on it.
    _dayChanged = CustomSceneManager::getInstance()->getPrevSceneID() != SCENE_TITLE && checkLoginDateChange() > 0 &&
                  home::isFirstTimeTutorialEnded();

    _layout = ui::load(CSB_FILE_NAME, this);
    ui::placeAtDesignOrigin(_layout);
    // Kept because the news node is a child of this layer, not of the layout, and needs the same
    // offset to line up with it. Without a layout the offset is zero.
    _layoutOffset = _layout ? _layout->getPosition() : Vec2();
    _layoutTimeline = _layout.getTimeline();
    _dialogNode = _layout["pq_DialogNode"];

    // The order matters: the menu has to exist before the navigator, which hands it the mascot.
    // Both take _dialogNode, so that is looked up first.
    _buildBackground();
    _buildMenu();

    _comment = _layout["pq_CharaComment"];
    _commentFrame = _comment["frame_anim/frame"];
    _commentTimeline = _comment.getTimeline();
    // Pausing at the end of the pop-in is the signal for _rideTheBeat, which leaves this timeline
    // alone while it is playing.
    if (_commentTimeline)
        _commentTimeline->setOnEnd(COMMENT_POP_IN, guarded(this, [this] { _commentTimeline->pause(); }));
    _comment.hide();

    _buildDisc();
    _buildNavigator();
    initButton();
    if (!_dayChanged && home::isFirstTimeTutorialEnded() &&
        home::isIndividualTutorialPlayed(TutorialOutGame::TUTORIAL_MULTI_ROOM_LIST))
        _decideInviteOnEntry();

    // The news node may be null, so the callbacks that open the news check it again when they run.
    if (_newsNode) {
        _newsNode->setPosition(_layoutOffset);
        addChild(_newsNode, NEWS_Z);
    }
    // The menu's bingo dialog, which waits closed, comes in the next frame (or when it is first opened), so that the
    // entry's frame does not build it too.
    _bingoDialogPending = _menu != nullptr;
    setName(LAYER_NAME);
    // Runs after the builders, since they are what fills the list. Entries are weak and may be
    // empty, hence the check.
    for (const auto& timeline : _loopTimelines) {
        if (timeline)
            timeline->playFrom(0, true);
    }

    _startPopUps();
    if (!_dayChanged && home::isFirstTimeTutorialEnded() &&
        home::isIndividualTutorialPlayed(TutorialOutGame::TUTORIAL_MULTI_ROOM_LIST))
        listenTo(GameAppEvent, [this](CustomEvent& event) {
            // The event's payload is tested before it is read, so events carrying something else,
            // or another text, are ignored.
            if (const auto* change = event.get<Value>(); change && change->asString() == enterForeground)
                _onForeground();
        });

    getServerAPICall()->setParentNode(this, CALL_Z);
    if (_dayChanged)
        _showDayChange();

    // Until this runs _bpmReady is false, so update does not touch the beat animations during the
    // transition.
    setOnEnterTransitionFinished([this] {
        _readTempo();
        // The bar waits out of sight until the screen has come in, and then stays.
        _layout["pq_MenuNode"].show();
    });
    scheduleUpdate();
    return true;
}

void HomeLayer::_buildBackground()
{
    const ui::Element background = _layout["pq_HomeBGNode"];
    // Lets a touch on the backdrop carry on to the other listeners instead of ending there.
    if (auto* touchable = background.find<Widget>("background"))
        touchable->setSwallowTouches(false);
    // Held twice on purpose: in the beat list to follow the music, and as a member so that the
    // disc can copy its frame after a jump.
    _haloTimeline = background["HaloNode"].getTimeline();
    _beatTimelines.emplace_back(_haloTimeline);
    _loopTimelines.emplace_back(background.getTimeline());
    // The lines are numbered from 01 without gaps, and the first missing number ends the search.
    // With 01, 02 and 04 in the layout, 04 would not be found.
    for (int32_t n = 1;; ++n) {
        const ui::Element line = background.optional(formatText("dotted_line_%02d", n));
        if (!line)
            break;
        // A line without a timeline is passed over but does not end the count.
        if (Timeline* timeline = line.getTimeline()) {
            timeline->setSpeed(DOTTED_LINE_SPEED);
            _loopTimelines.emplace_back(timeline);
        }
    }
    for (int32_t n = 1;; ++n) {
        const ui::Element star = background.optional(formatText("star_light%02d", n));
        if (!star)
            break;
        // May add an empty entry when the star has no timeline; the loop that starts the list
        // skips it.
        _loopTimelines.emplace_back(star.getTimeline());
    }
}

void HomeLayer::_buildDisc()
{
    _disc = HomeDisc::create();
    _layout["pq_DiscNode"].addChild(_disc);
    // Keeps the slot at the front of the disc, which getFocusedPosition hands out.
    _disc->frontCharaChangedFunc = [this](int32_t slot) { _focusedPosition = slot; };
    _disc->frontCharaLongPressFunc = [this](int32_t slot) { onDiscLongPress(slot); };
    _disc->charaTappedFunc = [this](int32_t slot) { onDiscTapped(slot); };
    _disc->adjustCompleteFunc = [this](int32_t slot) { onDiscAdjustComplete(slot); };
    _disc->autoRotateStartFunc = [this] { onDiscAutoRotateStart(); };
    // Once the jump is over, the character in focus starts its rhythm animation at the halo's
    // current frame, so the two move together.
    _disc->jumpEndFunc = [this] {
        if (_haloTimeline)
            _disc->setRhythmAnimationFrameAndStartToNowFocusChara(_haloTimeline->getCurrentFrame());
    };
    _disc->setTouchManager(&_touchManager);
    const Size design = GameApp::getDesignSize();
    _disc->setPosition({design.width / 2, design.height / 2 - DISC_DROP});
    // Comes last, when the callbacks, the touch manager and the position are already in place.
    _disc->setup();
}

void HomeLayer::_buildNavigator()
{
    _mascot = MascotChara::create();
    _mascot->setup(MascotChara::STATUS_TROUBLE_2, true);
    _mascot->setRenderEnabled(true);

    // This unlock is marked as announced right here, as soon as it is due, without a direction of
    // its own. The flag is read again below, so on that same visit the navigator is already set up
    // without the tutorial rows.
    if (!home::isContentOpened(ContentsOpen::OPEN_HOME_NAVIGATOR) &&
        home::isContentDue(ContentsOpen::OPEN_HOME_NAVIGATOR))
        home::markContentOpened(ContentsOpen::OPEN_HOME_NAVIGATOR);
    const bool tutorialRows = !home::isContentOpened(ContentsOpen::OPEN_HOME_NAVIGATOR);

    _navigatorParent = _layout["pq_HomeNavigatorNode"];
    _navigator = HomeNavigator::create();
    _navigator->setTouchManager(&_touchManager);
    _navigator->setMascot(_mascot);
    _navigator->setup(tutorialRows);
    _navigatorParent.addChild(_navigator);
    _beatTimelines.emplace_back(ui::Element(_navigator)["//Node"].getTimeline());
    // The navigator is built in full and only hidden, so the rest of the screen can use it without
    // a special case for the tutorial.
    if (!home::isFirstTimeTutorialEnded())
        _navigator->setVisible(false);

    _navigator->openNewsListFunc = [this] {
        if (_newsNode)
            _newsNode->openNewsList({});
    };
    _navigator->openNewsDetailFunc = [this](int32_t newsId) {
        if (_newsNode)
            _newsNode->openNewsDetail(newsId, {});
    };
    // These three jumps go through the accessory check: with a full box the confirmation opens and
    // no switch happens unless the player decides on it.
    _navigator->toEventSceneFunc = [this] { _jumpUnlessAccessoriesFull(SCENE_EVENT); };
    _navigator->toWorldMapSceneFunc = [this] { _jumpUnlessAccessoriesFull(SCENE_WORLD_MAP); };
    _navigator->toEndContentsSceneFunc = [this] { _jumpUnlessAccessoriesFull(SCENE_END_CONTENTS_BATTLE); };
    _navigator->openUrlFunc = [](const std::string& url) { engine::openUrl(url); };
    _navigator->playScenarioFunc = [this](int32_t id) { _playScenario(id, {}); };
    _navigator->setDialogParent(_dialogNode);
    if (_menu)
        _menu->perFrameNode = _mascot;
}

void HomeLayer::_buildMenu()
{
    const ui::Element holder = _layout["pq_MenuNode"];
    holder.hide();
    // The call object moves onto the screen once the pop-ups have begun.
    const ui::Chrome chrome = ui::placeChrome(this, nullptr, _layout,
                                              {.lock = &_touchManager,
                                               .place = false,
                                               .holders = {.dialogs = _dialogNode, .invite = holder},
                                               .statusBackground = false});
    _utilDialog = chrome.dialogs;
    _menu = chrome.menu;
    // Without a menu the three button parents stay null, and later uses of _menu check for it.
    if (!_menu)
        return;

    // The buttons' own presses become the steps that the home screen runs in its own time.
    const auto adapt = [](const MenuWindowNode::PressedFunc& pressed) -> PrepareStep {
        // An empty press stays an empty step, so the switch functions can tell that there is
        // nothing to prepare and go on by themselves.
        if (!pressed)
            return {};
        // Bridges the two callback forms: a null intent becomes an empty one, and an empty go step
        // is tolerated because menuPopUpSwitch passes one.
        return [pressed](const GoStep& go) {
            pressed([go](Intent* intent) {
                if (go)
                    go(intent ? *intent : Intent());
            });
        };
    };
    const auto goOf = [](const MenuWindowNode::SwitchFunc& switchTo) -> GoStep {
        // The menu's switch takes a pointer it may write through, while the step receives a const
        // intent, so it works on a copy.
        return [switchTo](const Intent& intent) {
            Intent copy = intent;
            if (switchTo)
                switchTo(&copy);
        };
    };
    _menu->setOverrideSceneSwitchStaticButtonPressedCallback(
        [this, adapt, goOf](eSceneID target, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc go) {
            menuStaticSwitch(target, adapt(pressed), goOf(go));
        });
    _menu->setOverrideSceneSwitchPopUpButtonPressedCallback(
        [this, adapt, goOf](eSceneID target, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc go) {
            menuPopUpSwitch(target, adapt(pressed), goOf(go));
        });
    const auto parentOf = [](Node* button) { return button ? button->getParent() : nullptr; };
    _eventButtonParent = parentOf(_menu->getEventButtonNode());
    _bingoButtonParent = parentOf(_menu->getBingoButtonNode());
    _battleButtonParent = parentOf(_menu->getBattleButtonNode());
}

void HomeLayer::initButton()
{
    if (!_layout)
        return;
    if (Node* mail = _layout.optional("mail_button/pq_mail_button")) {
        _buttons.wire(mail,
                      [this] {
                          // Presses are ignored until the opening tutorial is over. That is why
                          // the button is wired without a sound and the sound is played by hand,
                          // after this check.
                          if (!home::isOpeningTutorialEnded())
                              return;
                          SoundUtils::playSe(SE_SYS_OK);
                          _stopMascot();
                          _switchScene(SCENE_MAIL);
                      },
                      {SE_NONE});
    }
    if (Node* host = _layout.optional("mail_button/pq_mail_balloon")) {
        _mailBalloon = NumberBalloonParts::create();
        _mailBalloon->initSetup(host, AccountData::getInstance()->getUnreadMailCountForMenuWindowBadge());
    }
    if (Node* news = _layout.optional("news_button/pq_news_button")) {
        _buttons.wire(news,
                      [this] {
                          if (_newsNode)
                              _newsNode->openNewsList({});
                      },
                      {SE_NONE});
    }
    if (Node* host = _layout.optional("news_button/pq_news_balloon")) {
        _newsBalloon = NumberBalloonParts::create();
        // Starts at zero, unlike the mail balloon, which takes its unread count at once.
        _newsBalloon->initSetup(host, 0);
    }
    ui::listenToTouches(this, &_touchManager,
                        {.firstFinger = true, .whileUnlocked = true, .release = ui::Release::WhileHeld});
    // The steps of the back key are tried in the order they are added. Busy states swallow the
    // press, then something open in the character detail closes, then the menu's window, and only
    // a press that none of them took asks about the title.
    enableKeys();
    // The way out of the home screen is the title, once the player says so.
    _back
        .ignoreWhile([this] {
            ServerAPICall* call = getServerAPICall();
            return call->isConnecting() || call->isShowingErrorDialog() || _dayChanged || _directionRunning ||
                   _dramaRunning || !home::isFirstTimeTutorialEnded();
        })
        .closeWith([this] { return _charaDetail && _charaDetail->closeSomething(); })
        .ignoreWhile([this] { return _menu && !_menu->isUnderControl(); })
        .closeWith([this] {
            // Returning false passes the press on to the next step; true means it has been used
            // up.
            if (!_menu || !_menu->isOpenedMenuWindowButtonLayer())
                return false;
            _menu->closeMenuWindowButtonLayer();
            return true;
        })
        .leave([this] { showDialogGotoTitle(); });
}

void HomeLayer::onKeyReleased(KeyEvent& event)
{
    if (event.key == Key::Back)
        _back.press();
}

void HomeLayer::showDialogGotoTitle()
{
    // A second press while the question is open closes it again instead of opening it anew.
    if (_gotoTitleDialog && _gotoTitleDialog->isVisible()) {
        SoundUtils::playSe(SE_SYS_CANSEL);
        _gotoTitleDialog->closeDialog(false);
        return;
    }
    // Built on first use and reopened afterwards, so its texts are read just once.
    if (!_gotoTitleDialog) {
        _gotoTitleDialog = ui::addQuestion(_dialogNode, &_touchManager,
                                           {messageText(MESSAGE_GOTO_TITLE_TITLE),
                                            messageText(MESSAGE_GOTO_TITLE_TEXT),
                                            messageText(MESSAGE_GOTO_TITLE_DECIDE),
                                            messageText(MESSAGE_GOTO_TITLE_CANCEL),
                                            [this] {
                                                _stopMascot();
                                                // Stops the per-frame work before the restart, so no
                                                // further update is requested for a screen that is
                                                // going away.
                                                unscheduleUpdate();
                                                GameApp::resetApplication();
                                            },
                                            {}});
    }
    _gotoTitleDialog->openDialog();
}

void HomeLayer::menuStaticSwitch(eSceneID, const PrepareStep& prepare, const GoStep& go)
{
    _stopMascot();
    engine::events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
    // A prepare step receives the switch and decides when it runs. Without one, the switch runs at
    // once with an empty intent.
    if (prepare)
        prepare(go);
    else if (go)
        go({});
}

void HomeLayer::menuPopUpSwitch(eSceneID target, const PrepareStep& prepare, const GoStep& go)
{
    // Input is shut off and the speech and navigator are put away before the team starts to fly,
    // so that nothing else is begun during the animation.
    _discLocked = true;
    _touchManager.touchButtonBegin();
    removeClickBlocker();
    _comment.hide();
    if (_navigator)
        _navigator->setVisible(false);
    // The step gets an empty go on purpose: it may do its preparation, but a switch from here
    // would cut the animation short. The real switch follows in the callback below.
    if (prepare)
        prepare({});
    transitionAnimationStartAndEndCallbackExecute([this, target, go] {
        _stopMascot();
        engine::events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
        Intent intent;
        // Only the world map gets something written into its intent; other targets receive it
        // empty.
        if (target == SCENE_WORLD_MAP)
            WorldMapIntent{.area = true}.writeTo(intent);
        if (go)
            go(intent);
    });
}

bool HomeLayer::assetLimitOverCheck()
{
    const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(1);
    const auto owned = static_cast<int32_t>(AccountData::getInstance()->getAccessories().size());
    // A box exactly at its limit counts as full: with a maximum of 300, owning 300 stops the
    // player and 299 does not. If the master record is missing, nothing is held back.
    if (!basic || owned < basic->max_accessories)
        return false;
    showDialogAssetLimitOverDialog(messageText(MESSAGE_ACCESSORY_FULL_TITLE), messageText(MESSAGE_ACCESSORY_FULL_TEXT),
                                   messageText(MESSAGE_ACCESSORY_FULL_DECIDE),
                                   messageText(MESSAGE_ACCESSORY_FULL_CANCEL), [this] {
                                       // Deciding leads to the accessory screen in its sale mode,
                                       // where room can be made; the planned jump is dropped, not
                                       // resumed.
                                       Intent intent = AccessoryIntent{.mode = AccessoryIntent::MODE_SALE}.toIntent();
                                       _switchScene(SCENE_ACCESSORY, &intent);
                                   });
    return true;
}

void HomeLayer::showDialogAssetLimitOverDialog(const std::string& title, const std::string& text,
                                               const std::string& decideLabel, const std::string& cancelLabel,
                                               Continuation onDecided)
{
    // The dialog is shared by all callers, so one that is still open is closed before it gets new
    // texts.
    if (_assetLimitDialog && _assetLimitDialog->isVisible())
        _assetLimitDialog->closeDialog(true);
    if (!_assetLimitDialog) {
        _assetLimitDialog = ui::addDialog<DialogConfirm>(_dialogNode, &_touchManager);
        // Cancelling does nothing further, and the home simply stays.
        _assetLimitDialog->setCanceledFunc([] {});
    }
    // Set on every call, because the reused dialog would otherwise run the previous caller's
    // continuation. An empty continuation leaves mascot and updates running.
    _assetLimitDialog->setDecidedFunc([this, onDecided = std::move(onDecided)] {
        if (!onDecided)
            return;  // the home goes on
        _stopMascot();
        unscheduleUpdate();
        onDecided();
    });
    _assetLimitDialog->setDialogText(title, text, decideLabel, cancelLabel);
    _assetLimitDialog->openDialog();
}

void HomeLayer::_showDayChange()
{
    // Offers a single button, which restarts the game; there is no way to decline.
    _dayChangeDialog = ui::addMessage(_dialogNode, &_touchManager,
                                      {messageText(MESSAGE_DAY_CHANGED_TITLE), messageText(MESSAGE_DAY_CHANGED_TEXT),
                                       messageText(MESSAGE_DAY_CHANGED_BUTTON), [this] {
                                           _stopMascot();
                                           GameApp::resetApplication();
                                       }});
    _dayChangeDialog->openDialog();
}

void HomeLayer::_readTempo()
{
    const int32_t bpm = SoundUtils::getBgmBpm(SoundUtils::getLastedBgmPlayer(true));
    // A tempo of zero or below would be useless for counting beats, so the default of 128 takes
    // its place.
    _tempo.setBpm(bpm > 0 ? bpm : DEFAULT_BPM, 4);
    _bpmReady = true;
}

void HomeLayer::update(float dt)
{
    // The exchange clears the flag as it reads it, so the dialog is built here in one frame only,
    // the first update after entry.
    if (std::exchange(_bingoDialogPending, false) && _menu)
        _menu->createBingoDialog();
    if (_disc) {
        _disc->updateState(dt);
        _leaveTheDiscToGuides();
    }
    if (_navigator)
        _navigator->updateTime(dt);
    updateInviteDraw(dt);
    // Checked each frame, since updates begin before the transition has ended.
    if (_bpmReady)
        _rideTheBeat();
}

void HomeLayer::_rideTheBeat()
{
    // The time comes in milliseconds; casting before the division keeps the fraction, so 1500
    // becomes 1.5 and not 1. One reading serves every timeline, which keeps them in step with each
    // other.
    const double seconds = static_cast<double>(SoundUtils::getBgmTime(SoundUtils::getLastedBgmPlayer(true))) / 1000;
    for (const auto& timeline : _beatTimelines) {
        // The timeline is set to a frame instead of being played, so it cannot drift from the
        // music, even after a slow frame.
        if (timeline)
            timeline->pauseAt(beatFrame(_tempo, seconds, timeline->getAnimation(ui::RHYTHM_ANIMATION)));
    }
    // While the pop-in is playing it must not be overwritten; its end callback pauses the timeline
    // and so opens this branch.
    if (_commentTimeline && !_commentTimeline->isPlaying()) {
        const FrameRange rhythm = _commentTimeline->getAnimation(ui::RHYTHM_ANIMATION);
        // The rhythm lies somewhere inside the comment's timeline, so its start is added: with a
        // start of 60, beat frame 20 becomes frame 80.
        _commentTimeline->pauseAt(rhythm.start + beatFrame(_tempo, seconds, rhythm));
    }
}

// Ends the mascot's per-frame updates ahead of a scene switch or a restart; the node itself stays
// where it is.
void HomeLayer::_stopMascot()
{
    if (_mascot)
        _mascot->unscheduleUpdate();
}

void HomeLayer::_switchScene(eSceneID scene, const Intent* intent)
{
    _stopMascot();
    ui::leave(scene, intent);
}

void HomeLayer::_jumpUnlessAccessoriesFull(eSceneID scene)
{
    if (!assetLimitOverCheck())
        _switchScene(scene);
}

void HomeLayer::_showNavigator(bool shown)
{
    if (!_navigator)
        return;
    _navigator->setVisible(shown);
    // Each time the navigator is shown again its description timing starts over; hiding it leaves
    // the timing as it is.
    if (shown)
        _navigator->resetDescriptionTime();
}
