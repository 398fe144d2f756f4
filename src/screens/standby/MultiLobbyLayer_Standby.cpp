// The waiting room's entry: its layout, chrome, stage and buttons, and the frame's update. Its other sections, each
// in a file beside this one: the own team, the details, the other places, the room's events, the time, the stamps, the
// luck, leaving and the start.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/app/GameAppEvent.h"
#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/setup/DialogStageDetail.h"
#include "rooms/Room.h"
#include "session/NetworkLogic.h"
#include "shell/intents/MultiStandbyIntent.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;

MultiLobbyLayer_Standby::MultiLobbyLayer_Standby() = default;
MultiLobbyLayer_Standby::~MultiLobbyLayer_Standby() = default;

NetworkLogic& MultiLobbyLayer_Standby::session()
{
    return *NetworkLogic::getInstance();
}

// Builds the room in a fixed order: layout first, then the stage id and the host role, then the
// sections that read them. A failed base init or a missing layout ends it with false before any
// child is added here. The per-frame work does not start here but once the entry transition has
// finished.
bool MultiLobbyLayer_Standby::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _root = ui::Element(LayoutCache::createNodeAndTimeline(CSB_FILE_NAME));
    if (!_root)
        return false;
    addChild(_root);
    _root->setPosition({0, 0});
    _rootTimeline = _root.getTimeline();
    // The picture depends on getIsMasterClient() and not on _isHost, which initPhotonParameters()
    // has yet to set at this point. A layout without the sprite is left as it is.
    if (auto* background = _root.optional("//bg").as<Sprite>(); background && !NetworkLogic::getIsMasterClient())
        background->setPicture("menu/00_common/ui_00_common/00_bg_s02.png");
    initStampList();
    _ownReadyMark = _root["OwnTeamInformation/pq_OKStamp"];
    _ownReadyMark.hide();
    _root["OwnTeamInformation/pq_UserName"].setText(AccountData::getInstance()->getUserData().name);

    // Without a stage in the intent the room falls back to 30001. The id must be settled before
    // initStageInfo() below and before the tips window is opened with it.
    _stageId = MultiStandbyIntent::readFrom(intent).stageId.value_or(DEFAULT_STAGE_ID);
    GameLogic::getGameModeFromStageID(_stageId, &_gameMode, &_eventId);
    // The number is padded to five digits, so 42 is shown as 00042. Without a room or the
    // property, the layout's own text stays.
    if (const rooms::Room* room = session().getCurrentRoomPtr(); room && room->properties.contains("RN"))
        _root["StageInformation/pq_PartyNum"].setText(fmt::format("{:05}", rooms::intOr(room->properties, "RN")));

    // Has to run before initStageInfo(), initButtons() and the host's branch below, since all
    // three choose by _isHost. Run later, it would give the host a guest's buttons.
    initPhotonParameters();
    initPlayerTeamData();
    initPlayerTeamScrollView();
    initPlayerTeamCharaIcon();
    _chrome = ui::placeChrome(this, _root,
                              {.lock = &_touchManager,
                               .menuBackground = true,
                               .windowHolderZ = 1,
                               .dialogHolderZ = 1,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE});
    _setupBack();
    // Every switch of the menu leaves the room first.
    if (_chrome.menu) {
        _chrome.menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID scene, auto&&...) { setupLeaveRoomDialog(scene); });
    }
    _confirm = ui::addQuestion({this, 1}, &_touchManager, {});
    // The scene's back rules close the question, in their order.
    _confirm->leaveBackKeyToHost();
    // Placed at 11, against the 1 of the two confirmations, so that a notice lies over a question
    // that is still open.
    _notice = ui::addMessage({this, 11}, &_touchManager, {});
    _playConfirm = ui::addDialog<DialogPlayStageConfirm>({this, 1}, &_touchManager);

    // The layout counts its places from 01 and the array from 0, so _places[0] belongs to
    // pq_PlayerList01 and _places[2] to pq_PlayerList03.
    for (int32_t i = 0; i < PLACES; ++i)
        initSetupOtherPlayerStatus(_places[static_cast<size_t>(i)],
                                   _root.optional(fmt::format("pq_PlayerList{:02}", i + 1)), i);
    initRoomTimeLeft();
    initPlayerItemIcon();
    initStageInfo();
    updateTeamDrawValue(false);
    initButtons();
    initButtonStampList();
    initRoomTotalLuckDraw();
    initPhotonEventListener();
    addCallbackToNetworkLogic();
    setParentOfConnectingLayout(this, 1);

    _root.optional("OwnTeamInformation/pq_PlayerNum").hide();
    if (_isHost) {
        setOwnHostIconEnable();
        _shownNumbers[0] = session().getLocalPlayerNr();
        updateDrawPlayerNumber();
        // Only the host keeps the room's clock, and the time away counts.
        listenTo(GameAppEvent, [this](CustomEvent& event) {
            if (const auto* change = event.get<Value>())
                _onApplicationEvent(change->asString());
        });
    }
    // The layer takes what no button does; the back key goes through the scene's back rules.
    NodeUtils::addEventListenerTouchOneByOne(this);
    // Until the transition ends _isUpdating stays false, so update() can neither count the time
    // nor raise a notice over a scene that is still coming in. The places are filled at the same
    // moment.
    setOnEnterTransitionFinished([this] {
        _isUpdating = true;
        scheduleUpdate();
        _fillPlacesAtEntry();
    });
    return true;
}

// Outside a room the defaults stay: _hostNumber is -1 and _isHost false, so the layer is set up as
// a guest's. Inside one, the player whose number equals the room's "SH" is the host: with "SH" at
// 2, local player 2 is.
void MultiLobbyLayer_Standby::initPhotonParameters()
{
    if (!NetworkLogic::getIsServerConnected() || !NetworkLogic::getIsInRoom())
        return;
    session()._getRoomProperty("SH", _hostNumber);
    _isHost = session().getLocalPlayerNr() == _hostNumber;
}

void MultiLobbyLayer_Standby::initStageInfo()
{
    if (_stageId == 0)
        return;
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    if (!stage)
        return;
    _root["StageInformation/pq_StageName"].setText(stage->name);
    _root.optional("StageInformation/pq_ClassName").hide();
    const ConstData& master = *ConstData::getInstance();
    std::vector<int32_t> attributes;
    // Going through the whole list once for each battle puts the attributes in battle order,
    // whatever the order of the records. Records of battles 2, 1, 1 give both bosses of battle 1
    // first, then that of battle 2. Battles outside 1 to 4 are not shown.
    for (int32_t battle = 1; battle <= 4; ++battle) {
        for (const BossActionBase* action : master.getBossActionBase(_stageId)) {
            if (action->battle_no != battle)
                continue;
            // A boss without a unit record is skipped, and the later ones move up, so no empty
            // icon is left between them.
            if (const UnitDataBase* boss = master.getUnitBase(action->ub_id))
                attributes.push_back(boss->attribute);
        }
    }
    const ui::Element enemies = _root.optional("StageInformation/EnemyAttribute");
    // The row has four icons at most: with five attributes the fifth is dropped.
    const size_t shown = std::min<size_t>(attributes.size(), 4);
    for (size_t i = 0; i < shown; ++i) {
        const ui::Element icon = enemies.optional(fmt::format("pq_AttributeIcon{:02}", i + 1));
        // The icon appears only once its picture has been set, so a failed load does not reveal
        // whatever the layout held.
        if (auto* sprite = icon.as<Sprite>();
            sprite &&
            sprite->setPicture(fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", attributes[i])))
            icon.show();
    }
    // Arrows stand between icons, hence one fewer: three attributes show arrows 01 and 02, while
    // one or none shows no arrow.
    for (size_t i = 1; i < shown; ++i)
        enemies.optional(fmt::format("pq_Arrow{:02}", i)).show();
    if (_isHost)
        _root.optional("//pq_PlayButton/pq_value").setText(std::to_string(stage->stamina));
}

void MultiLobbyLayer_Standby::initButtons()
{
    const ui::Element own = _root["OwnTeamInformation"];
    _nextButton = own.optional("pq_NextButton/R_Button/pq_Button");
    _previousButton = own.optional("pq_BackButton/L_Button/pq_Button");
    // A press during a slide is dropped without a sound. That is why the sound is played here,
    // after the check, and both buttons are wired with SE_NONE.
    const auto turnPage = [this](bool next) {
        if (isTeamSliding())
            return;
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        next ? changeTeamNextPage() : changeTeamPreviewPage();
    };
    _buttons.wire(_nextButton, [turnPage] { turnPage(true); }, {.sound = SE_NONE});
    _buttons.wire(_previousButton, [turnPage] { turnPage(false); }, {.sound = SE_NONE});
    for (const char* pageButton : {"pq_NextButton", "pq_BackButton"}) {
        if (const ui::Element holder = own.optional(pageButton))
            _beatNodes.addNodesByRoot(holder, "rhythm", true);
    }
    _buttons.wire(_root.optional("pq_StampSetUpButton/Button"),
                  [this] {
                      if (!_stampList || _stampList.isVisible())
                          return;
                      SoundUtils::playSe(SE_SYS_KIRIKAE);
                      _stampList.show();
                  },
                  {.sound = SE_NONE});
    _buttons.wire(_root.optional("pq_TipsButton/Button"), [this] { _openTips(); }, {.sound = SE_SYS_KIRIKAE});
    _recordingButton = _root.optional("StageInformation/pq_RecordingButton");
    // Grey means off, which matches _recording at its start; each press by the host flips the flag
    // and the tint together.
    _recordingButton.setColor(GREY);
    if (!_isHost) {
        _recordingButton.hide();
    } else {
        _buttons.wire(_recordingButton,
                      [this] {
                          _recording = !_recording;
                          _recordingButton.setColor(_recording ? Rgb{255, 255, 255} : GREY);
                      },
                      {.sound = SE_SYS_KIRIKAE});
    }
    _readyButton = _root.optional("//pq_ReadyButton");
    _cancelButton = _root.optional("//pq_CancelButton");
    _playNode = _root.optional("PlayNode");
    _playTimeline = _playNode.getTimeline();
    if (Timeline* timeline = _playTimeline; timeline && timeline->hasAnimation("rhythm"))
        timeline->play("rhythm", true);
    ui::Element play = _root.optional("//pq_PlayButton");
    // The host's branch returns early, so the ready and cancel handlers below are wired for guests
    // only.
    if (_isHost) {
        _readyButton.hide();
        _cancelButton.hide();
        _buttons.wire(play.optional("Button"), [this] { _onPlayPressed(); }, {.sound = SE_NONE, .grow = Grow::Parent});
        return;
    }
    play.hide();
    // Ready and cancel take turns: exactly one is meant to be visible for a guest, and each
    // handler swaps them after passing the new state to the session and to the own mark.
    _cancelButton.hide();
    _buttons.wire(_readyButton.optional("Button"),
                  [this] {
                      // A team without a leader cannot play.
                      if (!isChoiceTeamStandbyValid())
                          return;
                      SoundUtils::playSe(SE_SYS_OK);
                      session().setLocalPlayerMatchingReady(true);
                      setOwnReadyStatus(true);
                      _readyButton.hide();
                      _cancelButton.show();
                  },
                  {.sound = SE_NONE, .grow = Grow::Parent});
    // Taking the ready state back has no condition that could refuse it, so its sound can be wired
    // to the button instead of being played inside the handler.
    _buttons.wire(_cancelButton.optional("Button"),
                  [this] {
                      session().setLocalPlayerMatchingReady(false);
                      setOwnReadyStatus(false);
                      _readyButton.show();
                      _cancelButton.hide();
                  },
                  {.sound = SE_SYS_CANSEL, .grow = Grow::Parent});
}

void MultiLobbyLayer_Standby::update(float dt)
{
    if (!_isUpdating)
        return;
    // The room is checked before anything is updated. Once _outOfRoomShown is set, the frame goes
    // on without asking for the notice again, and the host is looked up only while the player is
    // in a room.
    if (!NetworkLogic::getIsInRoom()) {
        if (!_outOfRoomShown)
            return _showOutOfRoom();
    } else if (!_isHost) {
        // A host who is still listed but inactive counts as gone, just like one who is no longer
        // listed.
        const rooms::Player* host = session().getPlayerPtr(_hostNumber);
        if (!host || host->isInactive)
            return _showHostGone();
    }
    updateRoomTimeLeft(dt);
    // Asked again because the time step can end the updating; the rest of the frame must then be
    // left out.
    if (!_isUpdating)
        return;
    updateOtherPlayerRecruitText(dt);
    updateLongTouchCharaIcon(dt);
    updateRoomHostBroadcast();
    updateMoveTeamScrollView(dt);
    updateRoomTotalLuckDraw(dt);
    _updateButton();
    _beatNodes.update(dt);
}

void MultiLobbyLayer_Standby::_updateButton()
{
    Timeline* timeline = _playTimeline;
    if (!timeline || !timeline->hasAnimation("rhythm"))
        return;
    // A guest who is ready sees the cancel button instead, so neither of these is visible and the
    // pulse is not driven.
    const bool shown = _playNode.optional("pq_PlayButton").isVisible() || _readyButton.isVisible();
    if (!shown)
        return;
    const FrameRange range = timeline->getAnimation("rhythm");
    // One run of the pulse for every so many beats of the menu's music.
    Pemo::rideTheBeat(timeline, static_cast<float>(std::max(1, range.length() / 59)));
}

void MultiLobbyLayer_Standby::_openTips()
{
    // A second press replaces the open window instead of stacking another on it. The weak
    // reference is empty once the window has closed itself, so nothing is removed twice.
    if (DialogStageDetail* shown = _stageDetail.get())
        shown->removeFromParent();
    _stageDetail = ui::addDialog<DialogStageDetail>(_root["pq_DialogNode"], nullptr, _stageId, false);
}

// The layer claims a touch only while the touch manager reports none in progress.
bool MultiLobbyLayer_Standby::onTouchBegan(const Touch&)
{
    return !_touchManager.getIsTouch();
}
