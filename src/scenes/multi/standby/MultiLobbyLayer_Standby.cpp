/*
 * Runs the waiting room before a cooperative battle: the own team, the other places, a countdown,
 * and the ways out or into the stage. Properties arriving as session events fill `_places` and
 * `_shownNumbers`, while the update watches the connection and the clock. The host assigns the
 * numbers and broadcasts them with its time; guests draw what they receive. Play leads through the
 * host's questions to the lot request and then the begin request, after which an event makes the
 * guests send their own. `_isUpdating`, `_watchDisconnection` and `_outOfRoomShown` keep one
 * ending from being announced twice.
 */
#include "scenes/multi/standby/MultiLobbyLayer_Standby.h"

#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/RoomRequests.h"
#include "rooms/Room.h"
#include "scenes/stage/setup/DialogPlayStageConfirm.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "shell/app/GameApp.h"
#include "shell/logic/GameLogic.h"
#include "shell/platform/AppsFlyer.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/sound/SoundUtils.h"
#include "shell/text/SystemMessage.h"
#include "ui/Ui.h"
#include "ui/chrome/MenuNode.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {

constexpr Rgb GREY{100, 100, 100};
constexpr Rgb RED{255, 64, 64};
constexpr float DOT_SECONDS = 1;
constexpr int32_t MOST_DOTS = 3;
constexpr const char* HOST_MARK = "menu/14_multi/ui_14_multi/14_HOSTStamp.png";

// Falls back for a missing intent as well as for a missing key, so the scene can also be entered
// without parameters.
int32_t intentInteger(const Intent* intent, const char* key, int32_t fallback)
{
    if (!intent)
        return fallback;
    const auto found = intent->find(key);
    return found == intent->end() ? fallback : found->second.asInt();
}

// Precondition for all callers: the session object exists, since the pointer is dereferenced
// unchecked.
NetworkLogic& session()
{
    return *NetworkLogic::getInstance();
}

}  // namespace

MultiLobbyLayer_Standby::MultiLobbyLayer_Standby() = default;
MultiLobbyLayer_Standby::~MultiLobbyLayer_Standby() = default;

std::pair<std::string, std::string> MultiLobbyLayer_Standby::timeTexts(float secondsLeft)
{
    const auto whole = static_cast<int32_t>(std::floor(secondsLeft + 0.5f));
    return {std::to_string(whole / 60), fmt::format("{:02}", whole % 60)};
}

bool MultiLobbyLayer_Standby::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _root = ui::Element(LayoutCache::createNodeAndTimeline(CSB_FILE_NAME));
    if (!_root)
        return false;
    addChild(_root);
    _root->setPosition({0, 0});
    // `_isHost` is not settled yet at this point, so the session is asked directly.
    if (auto* background = _root.optional("//bg").as<Sprite>(); background && !NetworkLogic::getIsMasterClient())
        background->setPicture("menu/00_common/ui_00_common/00_bg_s02.png");
    _ownReadyMark = _root["OwnTeamInformation/pq_OKStamp"];
    _ownReadyMark.hide();
    _root["OwnTeamInformation/pq_UserName"].setText(AccountData::getInstance()->getUserData().name);

    _stageId = intentInteger(intent, "multi_stage_id", DEFAULT_STAGE_ID);
    // The mode and event id found here later decide which kind of lot and begin request is sent.
    GameLogic::getGameModeFromStageID(_stageId, &_gameMode, &_eventId);
    // The room number is padded to five digits: 42 is shown as "00042".
    if (const rooms::Room* room = session().getCurrentRoomPtr(); room && room->properties.contains("RN"))
        _root["StageInformation/pq_PartyNum"].setText(fmt::format("{:05}", rooms::intOr(room->properties, "RN")));

    // Settles `_isHost`, on which the stage information and the buttons below depend.
    initPhotonParameters();
    initPlayerTeamData();
    _chrome = ui::placeChrome(this, _root,
                              {.lock = &_touchManager,
                               .menuBackground = true,
                               .statusBackground = true,
                               .windowHolderZ = 1,
                               .dialogHolderZ = 1,
                               .back = [this] { backButtonFunc(); },
                               .title = MESSAGE_TITLE});
    // Every switch of the menu leaves the room first.
    if (_chrome.menu) {
        _chrome.menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID scene, auto&&...) { setupLeaveRoomDialog(scene); });
    }
    _confirm = ui::addQuestion({this, 1}, &_touchManager, {});
    _notice = ui::addMessage({this, 11}, &_touchManager, {});
    _playConfirm = DialogPlayStageConfirm::create();
    addChild(_playConfirm, 1);
    _playConfirm->setTouchManager(&_touchManager);
    _playConfirm->setup();

    for (int32_t i = 0; i < PLACES; ++i) {
        LobbyOtherPlayerStatus& status = _places[static_cast<size_t>(i)];
        status.index = i;
        // The layout counts its places from 01 and the array from 0, so `_places[0]` belongs to
        // "pq_PlayerList01".
        status.root = _root[fmt::format("pq_PlayerList{:02}", i + 1)];
        const ui::Element placeRoot(status.root);
        const ui::Element information = placeRoot["pq_PlayerInformation"];
        for (int32_t k = 0; k < 4; ++k) {
            // The icons are made once for each place; later records only redraw or hide them.
            auto* icon = CharaIconNode::create();
            icon->initSetup();
            information[fmt::format("pq_CharaIcon{:02}", k + 1)].addChild(icon);
            status.icons[static_cast<size_t>(k)] = icon;
        }
        status.recruitText = placeRoot["pq_WantedMember"];
        status.userName = information["pq_UserName"];
        status.totalLuck = information["pq_TotalLuck"];
        status.numberSprite = placeRoot["pq_PlayerNum_sprite"];
        status.readyMark = information["pq_OKStamp"];
        status.frame = information["bg_Frame"];
        status.luckLabel = information["text_Luck"];
        placeRoot.optional("pq_PlayerNum").hide();
        // Each place starts out empty. Players already in the room are filled in once the enter
        // transition has finished.
        switchDrawOtherPlayerRecruitStatus(status, true);
    }
    initRoomTimeLeft();
    initStageInfo();
    initButtons();
    // Listening starts after the places have their nodes, because the event handler writes
    // straight into them.
    initPhotonEventListener();
    addCallbackToNetworkLogic();
    setParentOfConnectingLayout(this, 1);

    _root.optional("OwnTeamInformation/pq_PlayerNum").hide();
    // The host gives itself the first slot, so it is 1P. Guests wait for the host's list instead.
    if (_isHost) {
        _shownNumbers[0] = session().getLocalPlayerNr();
        updateDrawPlayerNumber();
        if (auto* mark = _ownReadyMark.as<Sprite>(); mark && mark->setPicture(HOST_MARK))
            _ownReadyMark.show();
    }
    // Everybody's record goes out as "UD", for the others' places.
    session().updatePlayerPropUserData(0, nullptr);
    // The update starts only after the transition, so neither the clock nor the room checks act
    // while the scene is still coming in.
    setOnEnterTransitionFinished([this] {
        _isUpdating = true;
        scheduleUpdate();
        _fillPlacesAtEntry();
    });
    return true;
}

void MultiLobbyLayer_Standby::initPhotonParameters()
{
    // Outside a room `_hostNumber` and `_isHost` keep their initial values.
    if (!NetworkLogic::getIsServerConnected() || !NetworkLogic::getIsInRoom())
        return;
    session()._getRoomProperty("SH", _hostNumber);
    // With "SH" at 1, the device whose local number is 1 is the host and number 2 is a guest.
    _isHost = session().getLocalPlayerNr() == _hostNumber;
}

void MultiLobbyLayer_Standby::initPlayerTeamData()
{
    AccountData& account = *AccountData::getInstance();
    const ui::Element own = _root["OwnTeamInformation"];
    own.optional("pq_PlayerNum").hide();
    own.optional("pq_PlayerNum_sprite").show();
    _teamName = own.find<Text>("pq_TeamName");
    _teamNumber = own.find<Text>("pq_TeamNumber");
    _teamLuck = own.find<Text>("pq_TotalLuck");
    const TeamData* team = account.getTeamDataPtr(account.getCurrentTeamNo());
    if (!team)
        return;
    if (_teamName)
        _teamName->setString(team->team_name);
    if (_teamNumber)
        _teamNumber->setString(std::to_string(team->team_no));
    if (_teamLuck)
        _teamLuck->setString(
            std::to_string(GameLogic::calcTotalLuckFromTeamNo(team->team_no, false, nullptr, false, nullptr)));
    for (int32_t k = 0; k < 4; ++k) {
        const ui::Element holder = own.optional(fmt::format("pq_CharaIcon{:02}", k + 1));
        // A slot without a unit or without a node in the layout stays blank, and the slots after
        // it are still drawn.
        const UnitData* unit = account.getUnitDataFromUBID(team->unit_no[static_cast<size_t>(k)]);
        if (!holder || !unit)
            continue;
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        icon->setupIconOnly(unit->m_unit_id);
        icon->setupParamaterOnly(std::to_string(unit->unit_level), true);
        icon->setupNewIconOnly(false);
        holder.addChild(icon);
        _ownIcons[static_cast<size_t>(k)] = icon;
    }
}

void MultiLobbyLayer_Standby::initStageInfo()
{
    // For id 0 or an unknown stage the texts of the layout stay as they are.
    if (_stageId == 0)
        return;
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    if (!stage)
        return;
    _root["StageInformation/pq_StageName"].setText(stage->name);
    // The cost is written for the host alone, because `initButtons` hides the play button from
    // guests.
    if (_isHost)
        _root.optional("//pq_PlayButton/pq_value").setText(std::to_string(stage->stamina));
}

// One layout serves both roles. The host keeps the play button and returns early; a guest switches
// between ready and cancel, each press hiding one and showing the other.
void MultiLobbyLayer_Standby::initButtons()
{
    _buttons.setTouchManager(&_touchManager);
    _readyButton = _root.optional("//pq_ReadyButton");
    _cancelButton = _root.optional("//pq_CancelButton");
    ui::Element play = _root.optional("//pq_PlayButton");
    if (_isHost) {
        _readyButton.hide();
        _cancelButton.hide();
        // Wired without a sound, because the handler plays it after the team check: a refused
        // press stays silent.
        _buttons.wire(play.optional("Button"), [this] { _onPlayPressed(); }, {.sound = SE_NONE, .grow = Grow::Parent});
        return;
    }
    play.hide();
    _cancelButton.hide();
    _buttons.wire(_readyButton.optional("Button"),
                  [this] {
                      // A team without a leader cannot play.
                      if (!isChoiceTeamStandbyValid())
                          return;
                      SoundUtils::playSe(SE_SYS_OK);
                      // Tells the others, while the own stamp and buttons are switched right here
                      // without waiting for an answer.
                      session().setLocalPlayerMatchingReady(true);
                      setOwnReadyStatus(true);
                      _readyButton.hide();
                      _cancelButton.show();
                  },
                  {.sound = SE_NONE, .grow = Grow::Parent});
    _buttons.wire(_cancelButton.optional("Button"),
                  [this] {
                      session().setLocalPlayerMatchingReady(false);
                      setOwnReadyStatus(false);
                      _readyButton.show();
                      _cancelButton.hide();
                  },
                  {.sound = SE_SYS_CANSEL, .grow = Grow::Parent});
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerHostIcon(LobbyOtherPlayerStatus& status)
{
    // The host's place uses its ready stamp for the host mark. If the picture cannot be set, the
    // stamp's visibility is left alone.
    if (auto* mark = status.readyMark.as<Sprite>(); mark && mark->setPicture(HOST_MARK))
        status.readyMark.show();
}

void MultiLobbyLayer_Standby::setOwnReadyStatus(bool ready)
{
    // The host's own stamp carries the host mark, which a change of readiness must not hide.
    if (_isHost)
        return;
    _ownReadyMark.setVisible(ready);
    _ownReady = ready;
}

// The other places

void MultiLobbyLayer_Standby::switchDrawOtherPlayerRecruitStatus(LobbyOtherPlayerStatus& status, bool recruiting)
{
    // Emptying a place also resets its number, readiness and dots, on which the lookups and the
    // start checks rely. Filling it only lifts the grey and hides the recruiting text; the caller
    // draws the player.
    const ui::Element placeRoot(status.root);
    placeRoot.optional("//bg_All").setColor(recruiting ? GREY : Rgb{255, 255, 255});
    if (recruiting) {
        for (CharaIconNode* icon : status.icons)
            icon->setVisible(false);
        for (const ui::Element* node : {&status.numberSprite, &status.userName, &status.readyMark, &status.frame,
                                        &status.luckLabel, &status.totalLuck})
            node->hide();
        status.recruitText.show();
        status.dots = 0;
        status.dotTimer = 0;
        status.playerNumber = 0;
        status.ready = false;
        status.recruitText.setText(messageText(MESSAGE_RECRUITING));
    } else {
        status.recruitText.hide();
    }
    status.recruiting = recruiting;
}

void MultiLobbyLayer_Standby::setupLobbyOtherPlayerStateUserDataFromPhotonHash(LobbyOtherPlayerStatus& status,
                                                                               const rooms::Table& table)
{
    // An update may carry other properties only. Without "UD" the place stays as it is, so a mere
    // change of readiness does not fill an empty one.
    if (!table.contains("UD"))
        return;
    status.record.fromHash(rooms::tableOr(table, "UD"));
    switchDrawOtherPlayerRecruitStatus(status, false);
    for (size_t k = 0; k < status.icons.size(); ++k) {
        const MultiPlay::_UnitData& unit = status.record.mUnits[k];
        CharaIconNode* icon = status.icons[k];
        // An id below 1 means an empty team slot. Its icon is hidden rather than removed, so that
        // a later record can bring it back.
        if (unit.unit.m_unit_id < 1) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        icon->setupIconOnly(unit.unit.m_unit_id);
        icon->setupParamaterOnly(unit.unit.unit_level >= 1 ? std::to_string(unit.unit.unit_level) : "", true);
        icon->setupNewIconOnly(false);
    }
    status.frame.show();
    status.luckLabel.show();
    status.totalLuck.show();
    // A negative total is shown as 0.
    status.totalLuck.setText(std::to_string(std::max(status.record.mTotalLuck, 0)));
    status.userName.show();
    status.userName.setText(status.record.mUserName);
    // The callers replace this by the number the session gave them, so the record's own number
    // does not decide whose place it is.
    status.playerNumber = status.record.mPlayerNr;
}

void MultiLobbyLayer_Standby::setupLobbyOtherPlayerStateStandbyFromPhotonHash(LobbyOtherPlayerStatus& status,
                                                                              const rooms::Table& table)
{
    // Readiness can come from two keys, and "M" wins when both are present. "R" has to exceed
    // PLAYER_CONNECT_STATUS_ENTERED + 1, so that value itself is still unready and the next one is
    // ready; "M" is ready for any byte but 0. With neither key the former state stays.
    const bool hasR = table.contains("R");
    const bool hasM = table.contains("M");
    if (!hasR && !hasM)
        return;
    bool ready = hasR && rooms::intOr(table, "R") > PLAYER_CONNECT_STATUS_ENTERED + 1;
    if (hasM)
        ready = rooms::byteOr(table, "M") != 0;
    status.ready = ready;
    status.readyMark.setVisible(ready);
}

MultiLobbyLayer_Standby::LobbyOtherPlayerStatus*
MultiLobbyLayer_Standby::findPlayerNrMatchOtherPlayerDrawData(int32_t playerNumber)
{
    for (LobbyOtherPlayerStatus& status : _places) {
        // An empty place never matches, whatever number is searched for.
        if (!status.recruiting && status.playerNumber == playerNumber)
            return &status;
    }
    return nullptr;
}

MultiLobbyLayer_Standby::LobbyOtherPlayerStatus* MultiLobbyLayer_Standby::findRecruitingOtherPlayerDrawData()
{
    // The lowest free place wins: when the first one becomes empty, the next arrival goes there
    // and nobody else moves.
    for (LobbyOtherPlayerStatus& status : _places) {
        if (status.recruiting)
            return &status;
    }
    return nullptr;
}

// Puts the number into the first free slot, marked by -1: player 4 turns {1, -1, 3, -1} into {1,
// 4, 3, -1}. Returns false when all slots are taken. Duplicates are not looked for here, so
// callers check first.
bool MultiLobbyLayer_Standby::setDrawPlayerNumber(int32_t number)
{
    for (int32_t& slot : _shownNumbers) {
        if (slot == -1) {
            slot = number;
            return true;
        }
    }
    return false;
}

// Frees the slot without closing the gap: removing 2 from {1, 2, 3, -1} leaves {1, -1, 3, -1}, and
// player 3 remains 3P.
bool MultiLobbyLayer_Standby::deleteDrawPlayerNumber(int32_t number)
{
    for (int32_t& slot : _shownNumbers) {
        if (slot == number) {
            slot = -1;
            return true;
        }
    }
    return false;
}

void MultiLobbyLayer_Standby::setUIPlayerNumber(const ui::Element& sprite, int32_t number)
{
    if (!sprite)
        return;
    // -1 stands for no number and hides the sprite; 2 loads the picture ending in "14_2P.png".
    if (number == -1) {
        sprite.hide();
        return;
    }
    sprite.show();
    if (auto* picture = sprite.as<Sprite>())
        picture->setPicture(fmt::format("menu/14_multi/ui_14_multi/14_{}P.png", number));
}

void MultiLobbyLayer_Standby::updateDrawPlayerNumber()
{
    // The label is the slot's position, not the session's player number: with {1, 5, -1, -1}
    // player 5 is shown as 2P. The test for `number > 0` keeps -1 from matching a free slot.
    const auto positionOf = [this](int32_t number) {
        for (size_t i = 0; i < _shownNumbers.size(); ++i) {
            if (_shownNumbers[i] == number && number > 0)
                return static_cast<int32_t>(i) + 1;
        }
        return -1;
    };
    setUIPlayerNumber(_root.optional("OwnTeamInformation/pq_PlayerNum_sprite"),
                      positionOf(session().getLocalPlayerNr()));
    for (LobbyOtherPlayerStatus& status : _places)
        setUIPlayerNumber(status.numberSprite, status.recruiting ? -1 : positionOf(status.playerNumber));
}

void MultiLobbyLayer_Standby::updateOtherPlayerRecruitText(float dt)
{
    for (LobbyOtherPlayerStatus& status : _places) {
        if (!status.recruiting)
            continue;
        status.dotTimer += dt;
        if (status.dotTimer < DOT_SECONDS)
            continue;
        // The surplus is dropped, so even a long frame adds one dot at most.
        status.dotTimer = 0;
        // The dots run 0, 1, 2, 3 and back to 0, so a full round takes four steps of DOT_SECONDS.
        status.dots = status.dots >= MOST_DOTS ? 0 : status.dots + 1;
        std::string text = messageText(MESSAGE_RECRUITING);
        for (int32_t n = 0; n < status.dots; ++n)
            text += messageText(MESSAGE_DOT);
        status.recruitText.setText(text);
    }
}

void MultiLobbyLayer_Standby::initPhotonEventListener()
{
    listenTo(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, [this](CustomEvent& event) {
        const auto* data = event.get<PhotonCustomEventData>();
        if (!data || !data->data)
            return;
        const rooms::Table& table = *data->data;
        switch (data->code) {
        case PHOTON_EVENT_CODE_PLAYER_PROPERTIES: {
            // A player already shown is updated in place. An unknown one takes a free place only
            // if "UD" came along, as there would be nothing to draw otherwise; when no place is
            // free the event is dropped.
            LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(data->playerNr);
            if (!status && table.contains("UD"))
                status = findRecruitingOtherPlayerDrawData();
            if (!status)
                return;
            setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, table);
            setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, table);
            // A place takes the number of the player whose properties carried it.
            status->playerNumber = data->playerNr;
            // Has to follow the readiness step, which may just have hidden the stamp that the host
            // mark uses.
            if (data->playerNr == _hostNumber)
                drawParamOtherPlayerHostIcon(*status);
            // Only the host hands out slots. The search comes first because properties of the same
            // player can arrive repeatedly.
            if (_isHost && std::ranges::find(_shownNumbers, data->playerNr) == _shownNumbers.end())
                setDrawPlayerNumber(data->playerNr);
            updateDrawPlayerNumber();
            return;
        }
        case PHOTON_EVENT_CODE_ROOM_PROPERTIES:
            // The host's time overrides the local one; between broadcasts a guest counts down by
            // itself.
            if (table.contains("TL"))
                _timeLeft = static_cast<float>(rooms::intOr(table, "TL"));
            if (table.contains("PN")) {
                const rooms::Table numbers = rooms::tableOr(table, "PN");
                // The list is replaced, not merged: an index missing from the table becomes -1 and
                // thereby free.
                for (int32_t i = 0; i < 4; ++i)
                    _shownNumbers[static_cast<size_t>(i)] = rooms::intOr(numbers, rooms::Value(i), -1);
                updateDrawPlayerNumber();
            }
            return;
        case PHOTON_EVENT_CODE_BEGIN_STAGE: {
            // Only the host begins a room's battle, and only while it is starting: a begin cached from an earlier
            // battle of a room that opened again is not this one.
            uint8_t status = PHOTON_ROOM_STATUS_MATCHING;
            session()._getRoomProperty("R", status);
            if (data->playerNr != _hostNumber || status != PHOTON_ROOM_STATUS_STARTING)
                return;
            // Taken over before the guest's own begin request, which has to name the same battle
            // session.
            _sessionId = rooms::textOr(table, rooms::Value(1));
            if (!_isHost)
                _callServerAPI_beginStage();
            return;
        }
        case PHOTON_EVENT_CODE_CONNECTING_ON:
            // Once the break-up notice is up, a late signal must not switch the loading display
            // on.
            if (data->playerNr != _hostNumber || _breakUpShown)
                return;
            // Besides the loading display, this flag holds back the end of the countdown in
            // `displayRoomDisperseTimeDialog`.
            _hostConnecting = true;
            getServerAPICall()->setLoading("MultiLobbyLayer_Standby", true);
            return;
        case PHOTON_EVENT_CODE_CONNECTING_OFF:
            if (data->playerNr != _hostNumber)
                return;
            _hostConnecting = false;
            getServerAPICall()->setLoading("MultiLobbyLayer_Standby", false);
            return;
        default: return;
        }
    });
}

void MultiLobbyLayer_Standby::_fillPlacesAtEntry()
{
    const rooms::Room* room = session().getCurrentRoomPtr();
    if (!room)
        return;
    const int32_t local = session().getLocalPlayerNr();
    // A guest draws the host before anybody else, which gives it the lowest free place; the loop
    // below then skips it.
    if (!_isHost) {
        if (const rooms::Player* host = room->player(_hostNumber)) {
            if (LobbyOtherPlayerStatus* status = findRecruitingOtherPlayerDrawData()) {
                setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, host->properties);
                setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, host->properties);
                status->playerNumber = _hostNumber;
                drawParamOtherPlayerHostIcon(*status);
            }
        }
    }
    for (const auto& [number, player] : room->players) {
        // The local player has a panel of its own, and inactive players get no place.
        if (number == _hostNumber || number == local || player.isInactive)
            continue;
        if (LobbyOtherPlayerStatus* status = findRecruitingOtherPlayerDrawData()) {
            setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, player.properties);
            setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, player.properties);
            status->playerNumber = number;
        }
    }
    // The host gives slots to the players it found here, in the order of their places. Those
    // numbered already keep theirs.
    if (_isHost) {
        for (const LobbyOtherPlayerStatus& status : _places) {
            if (status.playerNumber > 0 && std::ranges::find(_shownNumbers, status.playerNumber) == _shownNumbers.end())
                setDrawPlayerNumber(status.playerNumber);
        }
    }
    updateDrawPlayerNumber();
    // A start is under way: this room is not to be entered now.
    if (room->properties.contains("R") && rooms::byteOr(room->properties, "R") == PHOTON_ROOM_STATUS_STARTING)
        session().disconnect();
}

void MultiLobbyLayer_Standby::leaveRoomEventAction(int32_t playerNumber, bool)
{
    if (playerNumber == session().getLocalPlayerNr())
        return;
    LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(playerNumber);
    if (!status)
        return;
    // For a guest the room ends with its host. The place is still emptied behind the notice.
    if (!_isHost && playerNumber == _hostNumber)
        setupDisconnectDialog();
    switchDrawOtherPlayerRecruitStatus(*status, true);
    // Guests keep their old list until the host's next broadcast brings the freed slot.
    if (_isHost)
        deleteDrawPlayerNumber(playerNumber);
    updateDrawPlayerNumber();
}

// The time

void MultiLobbyLayer_Standby::initRoomTimeLeft()
{
    _minutes = _root["StageInformation/Time/pq_Min"];
    _seconds = _root["StageInformation/Time/pq_Sec"];
    // On a restart during the last minute `_timeRed` is still set, so the normal colour stored
    // earlier is not taken anew.
    if (!_timeRed)
        _timeColor = _minutes->getColor();
    const MGameBasicInfo* basics = ConstData::getInstance()->getMGameBasicInfo(1);
    // Without the master record the room lasts 300 seconds, shown as 5 and 00.
    _timeLeft = static_cast<float>(basics ? basics->multi_room_standby_time_limit : 300);
    // Starting at the full time delays the first broadcast until the whole second changes: with
    // 300 it goes out at 299.
    _lastBroadcast = static_cast<int32_t>(_timeLeft);
    _timeRed = false;
    _showTime();
}

void MultiLobbyLayer_Standby::_showTime()
{
    const auto [minutes, seconds] = timeTexts(_timeLeft);
    _minutes.setText(minutes);
    _seconds.setText(seconds);
}

void MultiLobbyLayer_Standby::updateRoomTimeLeft(float dt)
{
    // The break-up can be refused for the moment, so an expired clock asks again in each update
    // until it is accepted.
    if (_timeExpired)
        return displayRoomDisperseTimeDialog();
    _timeLeft = std::max(_timeLeft - dt, 0.f);
    _showTime();
    const auto [minutes, seconds] = timeTexts(_timeLeft);
    // Works on the rounded texts: the warning begins below 59.5 seconds, when the minutes become
    // "0", and the time is up below 0.5.
    if (minutes != "0")
        return;
    // Done once, as every further pass would add another endless pulse to the node.
    if (!_timeRed) {
        _timeRed = true;
        for (const ui::Element* text : {&_minutes, &_seconds})
            text->setColor(RED);
        const ui::Element time = _root["StageInformation/Time"];
        time.optional("text").setColor(RED);
        time->runAction(act::forever(act::sequence({act::scaleTo(0.5f, 1.0f), act::scaleTo(0.5f, 1.1f)})));
    }
    if (seconds == "00") {
        _timeExpired = true;
        displayRoomDisperseTimeDialog();
    }
}

void MultiLobbyLayer_Standby::updateRoomHostBroadcast()
{
    if (!_isHost)
        return;
    // Rounding up limits this to one broadcast per whole second: 12.9 and 12.1 both count as 13,
    // and 12.0 gives 12. The slots travel along, so changes of numbering reach the guests the same
    // way.
    const auto whole = static_cast<int32_t>(std::ceil(_timeLeft));
    if (whole == _lastBroadcast)
        return;
    _lastBroadcast = whole;
    session().sendRoomEventMatchingBroadcast(whole, _shownNumbers);
}

void MultiLobbyLayer_Standby::update(float dt)
{
    if (!_isUpdating)
        return;
    // The loss of the room is tested before the host, whose absence matters to guests only. Both
    // notices clear `_isUpdating` and so are not opened again by the next update.
    if (!NetworkLogic::getIsInRoom()) {
        if (!_outOfRoomShown)
            return _showOutOfRoom();
    } else if (!_isHost) {
        const rooms::Player* host = session().getPlayerPtr(_hostNumber);
        if (!host || host->isInactive)
            return _showHostGone();
    }
    updateRoomTimeLeft(dt);
    // The clock may just have ended the room; a host must not broadcast after that.
    if (!_isUpdating)
        return;
    updateOtherPlayerRecruitText(dt);
    updateRoomHostBroadcast();
}

// Leaving

void MultiLobbyLayer_Standby::_showNotice(int32_t text, int32_t button, std::function<void()> action)
{
    // One dialog serves all these endings, so a later notice replaces the text and action of an
    // earlier one.
    _notice->setString("", messageText(text), messageText(button));
    _notice->setDecidedFunc(std::move(action));
    _notice->openDialog();
}

void MultiLobbyLayer_Standby::_showOutOfRoom()
{
    // The flags change before anything is shown, so that neither the next update nor
    // `disconnectReturn` adds a second notice.
    _outOfRoomShown = true;
    _isUpdating = false;
    _watchDisconnection = false;
    if (!_isHost) {
        // A guest hears it as a failure of the connection, and leaves the server's room once it has answered.
        auto* error = DialogCommError::create();
        _root.addChild(error);
        error->setCancelCloseFunc([this] {
            _backSceneId = SCENE_MULTI_ROOM_LIST;
            _callServerAPI_leaveRoom();
        });
        error->setup(ERROR_OUT_OF_ROOM, "");
        return;
    }
    _showNotice(MESSAGE_LOST, MESSAGE_LOST_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    // Sent without a callback: the host's way back depends on the button, not on the answer.
    getServerAPICall()->request(PostDataKVS_leaveRoom(), nullptr);
}

// The way back waits for the server here: the button sends the release, and the scene changes only
// after a completed answer.
void MultiLobbyLayer_Standby::_showHostGone()
{
    _isUpdating = false;
    _showNotice(MESSAGE_BROKE_UP, MESSAGE_LOST_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        _callServerAPI_releaseRoom();
    });
}

void MultiLobbyLayer_Standby::_callServerAPI_leaveRoom()
{
    _sendAndGoBack(PostDataKVS_leaveRoom());
}

void MultiLobbyLayer_Standby::_callServerAPI_releaseRoom()
{
    _sendAndGoBack(PostDataKVS_releaseRoom());
}

void MultiLobbyLayer_Standby::_sendAndGoBack(PostDataKVS_Interface&& record)
{
    // A press during another request is dropped. After a failed answer the scene stays, and the
    // player can try again from there.
    if (getServerAPICall()->isConnecting())
        return;
    getServerAPICall()->request(std::move(record), [this](HttpClient*, HttpResponse* response) {
        if (response && getServerAPICall()->isCompleted())
            toReplaceBackScene();
    });
}

// Only informs the server, while `_leaveAction` also changes the scene once the answer is in. The
// host releases the whole room, a guest just leaves it.
void MultiLobbyLayer_Standby::_sendLeaveCommand()
{
    if (_isHost)
        getServerAPICall()->request(PostDataKVS_releaseRoom(), nullptr);
    else
        getServerAPICall()->request(PostDataKVS_leaveRoom(), nullptr);
}

void MultiLobbyLayer_Standby::_leaveAction()
{
    if (_isHost)
        _callServerAPI_releaseRoom();
    else
        _callServerAPI_leaveRoom();
}

void MultiLobbyLayer_Standby::setupLeaveRoomDialog(int32_t sceneId)
{
    // Remembered until the server has answered, when `toReplaceBackScene` reads it.
    _backSceneId = sceneId;
    // The three texts have consecutive ids, so their order in the message table matters.
    const int32_t first = _isHost ? MESSAGE_HOST_LEAVE : MESSAGE_GUEST_LEAVE;
    _confirm->setDialogText("", messageText(first), messageText(first + 1), messageText(first + 2));
    _confirm->setDecidedFunc([this] { _leaveAction(); });
    // The question may have come from a switch in the menu, whose window would otherwise stay open
    // after a refusal.
    _confirm->setCanceledFunc([this] {
        if (_chrome.menu && _chrome.menu->isDrawMenuWindow())
            _chrome.menu->closeMenuWindow();
    });
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
}

void MultiLobbyLayer_Standby::backButtonFunc()
{
    // One press undoes one step: an open play confirmation closes first, then an open question,
    // and only with neither showing is leaving proposed.
    if (_playConfirm && _playConfirm->isVisible()) {
        _playConfirm->closeDialog(false);
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    if (!_confirm)
        return _leaveAction();
    if (_confirm->isVisible()) {
        _confirm->closeDialog(false);
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    setupLeaveRoomDialog(SCENE_MULTI_ROOM_LIST);
}

void MultiLobbyLayer_Standby::toReplaceBackScene()
{
    if (NetworkLogic::getIsConnecting())
        return;
    // Cleared before disconnecting, so that `disconnectReturn` does not report the intended end as
    // a lost connection.
    _watchDisconnection = false;
    session().disconnect();
    _isUpdating = false;
    Intent next;
    // Passes the stage on under the key that this scene itself reads on entry.
    next["multi_stage_id"] = Value(_stageId);
    GameApp::getSceneManager()->setTransitionMode(TRANSITION_FADE);
    GameApp::getSceneManager()->toReplaceScene(static_cast<eSceneID>(_backSceneId), &next);
}

void MultiLobbyLayer_Standby::displayRoomDisperseTimeDialog()
{
    // The clock must not break up a battle that is about to begin, so the end is put off while a
    // request runs or the host has signalled its start.
    if (_breakUpShown || getServerAPICall()->isConnecting() || _hostConnecting)
        return;
    _breakUpShown = true;
    _root["StageInformation/Time"]->stopAllActions();
    // The room ends here: the session's loss that follows is no news.
    _watchDisconnection = false;
    _outOfRoomShown = true;
    session().disconnect();
    setupDisconnectDialog();
}

void MultiLobbyLayer_Standby::setupDisconnectDialog()
{
    // The flags are set here as well, because a guest whose host has left arrives without passing
    // `displayRoomDisperseTimeDialog`.
    _isUpdating = false;
    _watchDisconnection = false;
    _outOfRoomShown = true;
    _showNotice(MESSAGE_BROKE_UP, MESSAGE_BROKE_UP_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    // The server hears of it at once; the button of the notice only changes the scene.
    _sendLeaveCommand();
}

void MultiLobbyLayer_Standby::disconnectReturn()
{
    // Deliberate exits clear `_watchDisconnection` beforehand. A guest whose begin request failed
    // leaves it set, so that this notice explains the disconnection.
    if (NetworkLogic::getIsConnecting() || !_watchDisconnection)
        return;
    _outOfRoomShown = true;
    _isUpdating = false;
    _showNotice(MESSAGE_LOST, MESSAGE_LOST_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    _sendLeaveCommand();
}

// The start

bool MultiLobbyLayer_Standby::isChoiceTeamStandbyValid() const
{
    AccountData& account = *AccountData::getInstance();
    const TeamData* team = account.getTeamDataPtr(account.getCurrentTeamNo());
    // Looks at slot 0 alone, the leader's; the other slots may be empty.
    return team && account.getUnitDataFromUBID(team->unit_no[0]) != nullptr;
}

void MultiLobbyLayer_Standby::_onPlayPressed()
{
    if (!isChoiceTeamStandbyValid())
        return;
    SoundUtils::playSe(SE_SYS_OK);
    // Stops at the first question that opens. The shortage question goes on to the unready check
    // itself when it is accepted.
    if (drawDialogGuestShortage() || drawDialogUnreadyGuestExist())
        return;
    confirmPlay();
}

bool MultiLobbyLayer_Standby::drawDialogGuestShortage()
{
    // A single free place is enough to ask. True means that a question is open and the caller must
    // not continue.
    if (std::ranges::none_of(_places, [](const LobbyOtherPlayerStatus& status) { return status.recruiting; }))
        return false;
    _confirm->setDialogText("", messageText(MESSAGE_SHORTAGE), messageText(MESSAGE_SHORTAGE + 1),
                            messageText(MESSAGE_SHORTAGE + 2));
    // With one free place and one unready guest the host thus answers two questions before the
    // confirmation.
    _confirm->setDecidedFunc([this] {
        if (!drawDialogUnreadyGuestExist())
            confirmPlay();
    });
    // The dialog is shared with the leaving question, whose cancel action must not remain in it.
    _confirm->setCanceledFunc(nullptr);
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
    return true;
}

bool MultiLobbyLayer_Standby::drawDialogUnreadyGuestExist()
{
    // Free places do not count as unready; the shortage question has dealt with them.
    if (std::ranges::none_of(_places,
                             [](const LobbyOtherPlayerStatus& status) { return !status.recruiting && !status.ready; }))
        return false;
    _confirm->setDialogText("", messageText(MESSAGE_UNREADY), messageText(MESSAGE_UNREADY + 1),
                            messageText(MESSAGE_UNREADY + 2));
    _confirm->setDecidedFunc([this] {
        if (_isHost)
            confirmPlay();
    });
    _confirm->setCanceledFunc(nullptr);
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
    return true;
}

void MultiLobbyLayer_Standby::confirmPlay()
{
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    _playConfirm->setDialogText(messageText(MESSAGE_PLAY_CONFIRM), messageText(MESSAGE_PLAY_CONFIRM + 1),
                                messageText(MESSAGE_PLAY_CONFIRM + 2), messageText(MESSAGE_PLAY_CONFIRM + 3));
    _playConfirm->setDecidedFunc([this] { _callServerAPI_multiAdvanceLot(); });
    // An unknown stage is shown with a cost of 0.
    _playConfirm->setDrawValue(stage ? stage->stamina : 0, AccountData::getInstance()->getStamina(),
                               DialogPlayStageConfirm::CONSUME_STAMINA, true);
    // Nothing else of the scene answers while the question opens.
    _touchManager.touchButtonBegin();
    _playConfirm->openDialog();
}

void MultiLobbyLayer_Standby::_callServerAPI_multiAdvanceLot()
{
    if (getServerAPICall()->isConnecting())
        return;
    // Both signals go out before the request: guests accept a begin only while the room is
    // starting, and the connecting event puts up their loading display.
    // `playConnectionErrorAction` takes both back.
    session().setRoomStatus(PHOTON_ROOM_STATUS_STARTING, false, {});
    session().sendConnectingEnableEvent(true);
    MultiDataManager::initRoomData();
    MultiDataManager::setSessionID(_sessionId);
    std::vector<int32_t> guests;
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr()) {
        for (const MultiPlay::_PlayerData& player : room->mPlayers) {
            // The host itself is left out, as the request lists guests only.
            if (player.mPlayerNr != session().getLocalPlayerNr())
                guests.push_back(player.mAUID);
        }
    }
    // Held by the base type, so the common fields are filled in one place and each mode adds just
    // its schedule or event id.
    std::unique_ptr<PostDataKVS_multiAdvanceLot> record;
    if (_gameMode == eGameMode::HiRate) {
        auto hiRate = std::make_unique<PostDataKVS_highlyEffectiveMultiAdvanceLot>();
        hiRate->schedule_id = _eventId;
        record = std::move(hiRate);
    } else if (_gameMode == eGameMode::Advent) {
        auto advent = std::make_unique<PostDataKVS_eventAdventMultiAdvanceLot>();
        advent->event_id = _eventId;
        record = std::move(advent);
    } else {
        record = std::make_unique<PostDataKVS_multiAdvanceLot>();
    }
    record->m_stage_id = _stageId;
    record->room_id = session().getRoomName();
    record->guest_ids = guests;
    getServerAPICall()->request(*record,
                                [this](HttpClient*, HttpResponse* response) { onMultiAdvanceLotReturn(response); });
}

void MultiLobbyLayer_Standby::onMultiAdvanceLotReturn(HttpResponse* response)
{
    if (!response || !getServerAPICall()->isCompleted())
        return playConnectionErrorAction();
    // An answer without an id keeps the one already held.
    if (const std::string session = getServerAPICall()->getResponseData().get("session_id"); !session.empty())
        _sessionId = session;
    _callServerAPI_beginStage();
}

// The host comes here after its lot, a guest on the host's begin event. The call is dropped while
// another request is running.
void MultiLobbyLayer_Standby::_callServerAPI_beginStage()
{
    if (getServerAPICall()->isConnecting())
        return;
    AccountData::getInstance()->resetSelectHelperUser();
    // A guest has not been through the lot step, so the room's record is filled here too; the host
    // takes it afresh.
    MultiDataManager::initRoomData();
    MultiDataManager::setSessionID(_sessionId);
    const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr();
    if (!room)
        return;
    std::unique_ptr<PostDataKVS_multiBeginStage> record;
    if (_gameMode == eGameMode::HiRate) {
        auto hiRate = std::make_unique<PostDataKVS_highlyEffectiveMultiBeginStage>();
        hiRate->schedule_id = _eventId;
        record = std::move(hiRate);
    } else if (_gameMode == eGameMode::Advent) {
        auto advent = std::make_unique<PostDataKVS_eventAdventMultiBeginStage>();
        advent->event_id = _eventId;
        record = std::move(advent);
    } else {
        record = std::make_unique<PostDataKVS_multiBeginStage>();
    }
    const bool isHost = room->isHostPlayer();
    record->is_host = isHost ? 1 : 0;
    record->room_id = room->mRoomData.mRoomName;
    record->session_id = _sessionId;
    record->m_stage_id = room->mRoomData.mStageNo;
    // The three lists grow in one pass, so the same index means the same player in each. With
    // three players the host also sends three team numbers and the two items of the others, while
    // a guest sends its own team number and item alone.
    for (const MultiPlay::_PlayerData& player : room->mPlayers) {
        record->u_user_list.push_back(player.mUserId);
        record->shard_list.push_back(player.mShardId);
        record->auid_list.push_back(player.mAUID);
        if (player.mPlayerNr == room->mUserData.mPlayerNr)
            record->item_id = player.mItemId;
        else if (isHost)
            record->member_use_item_list.push_back(player.mItemId);
        if (isHost)
            record->team_id.push_back(player.mTeamNo);
    }
    if (!isHost) {
        record->team_id = {room->mUserData.mTeamNo};
        if (!room->mPlayers.empty()) {
            // Relies on the host standing first in `mPlayers`.
            record->host_user_id = room->mPlayers.front().mUserId;
            record->host_shard_id = room->mPlayers.front().mShardId;
        }
    }
    // Kept in a member because the stage's setting needs the very value this request was sent
    // with.
    _beginNonce = HttpContext::getInstance()->makeNonceValue();
    getServerAPICall()->setPostData(record.get());
    getServerAPICall()->setCallback([this](HttpClient*, HttpResponse* response) { onBeginStageReturn(response); }, 1);
    getServerAPICall()->send(1, _beginNonce);
}

void MultiLobbyLayer_Standby::onBeginStageReturn(HttpResponse* response)
{
    if (!response || !getServerAPICall()->isCompleted()) {
        if (_isHost)
            return playConnectionErrorAction();
        // A guest whose own begin failed does not keep the overlay for ever, and the host's battle does not wait for
        // it: it leaves, and the loss of the connection says so.
        _hostConnecting = false;
        getServerAPICall()->setLoading("MultiLobbyLayer_Standby", false);
        session().disconnect();
        return;
    }
    AppsFlyer::sendBeginStage(_stageId, static_cast<int32_t>(_gameMode), true);
    session().setPlayerConnectStatus(PLAYER_CONNECT_STATUS_STAGE_BEGUN);
    // Sent only after the host's own begin has succeeded, so a failure does not draw the guests
    // into a battle.
    if (_isHost)
        session().sendBeginStageEvent(_sessionId);
    // Taken out now, before the next request goes through the same call object.
    _beginResponse = getServerAPICall()->getResponseData().get("response");
    SoundUtils::playSe(SE_SYS_STG_DECIDE);
    // The outcome of this request is not examined: the stage starts either way.
    getServerAPICall()->request(PostDataKVS_getFreqUsedUserData(),
                                [this](HttpClient*, HttpResponse*) { _onFreqUsedUserDataReturn(); });
}

void MultiLobbyLayer_Standby::_onFreqUsedUserDataReturn()
{
    const Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = _stageId;
    setting->mGameMode = _gameMode;
    setting->mEventID = _eventId;
    setting->mConnectType = eGameConnectType::Multi;
    setting->mBeginResponse = _beginResponse;
    setting->mBackSceneID = SCENE_MULTI_ROOM_LIST;
    setting->mBeginNonce = _beginNonce;
    // Both are cleared before the scene changes, so no notice of a lost room opens during the
    // change.
    _isUpdating = false;
    _watchDisconnection = false;
    setting->genStageController();
    GameApp::getSceneManager()->toReplaceScene(SCENE_STAGE, nullptr, setting.get());
}

void MultiLobbyLayer_Standby::playConnectionErrorAction()
{
    if (!_isHost)
        return;
    // Undoes the two signals of the lot request: the guests' loading display ends and the room
    // takes players again.
    session().sendConnectingEnableEvent(false);
    session().setRoomStatus(PHOTON_ROOM_STATUS_MATCHING, true, {});
    // What the host writes into the room does not come back to it: its own clock starts again here, and its next
    // broadcast carries the full time to the guests.
    if (_timeRed) {
        const ui::Element time = _root["StageInformation/Time"];
        time->stopAllActions();
        // Stopping the pulse can leave the node at any scale between 1.0 and 1.1.
        time->setScale(1);
        for (const ui::Element* text : {&_minutes, &_seconds})
            text->setColor(_timeColor);
        time.optional("text").setColor(_timeColor);
    }
    initRoomTimeLeft();
    // Without this the next update would go straight to the break-up despite the fresh time.
    _timeExpired = false;
}

bool MultiLobbyLayer_Standby::onTouchBegan(const Touch&)
{
    return !_touchManager.getIsTouch();
}
