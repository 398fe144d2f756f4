#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/app/GameApp.h"
#include "base/app/GameAppEvent.h"
#include "base/logic/GameLogic.h"
#include "base/platform/AppsFlyer.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "battle/engine/controller/StageSettingData.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/RoomRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/luck/DialogMultiStandbyLuckupItemChoice.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/setup/DialogStageDetail.h"
#include "rooms/Room.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/stamps/UIStampWindow.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {

constexpr Rgb GREY{100, 100, 100};
constexpr Rgb RED{255, 64, 64};
constexpr float DOT_SECONDS = 1;
constexpr int32_t MOST_DOTS = 3;
constexpr const char* HOST_MARK = "menu/14_multi/ui_14_multi/14_HOSTStamp.png";
/// What the character detail asks for when its player wants to strengthen the dancer.
constexpr int32_t DETAIL_TO_STRENGTHEN = 3;

int32_t intentInteger(const Intent* intent, const char* key, int32_t fallback)
{
    if (!intent)
        return fallback;
    const auto found = intent->find(key);
    return found == intent->end() ? fallback : found->second.asInt();
}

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
    _rootTimeline = _root.getTimeline();
    if (auto* background = _root.optional("//bg").as<Sprite>(); background && !NetworkLogic::getIsMasterClient())
        background->setPicture("menu/00_common/ui_00_common/00_bg_s02.png");
    initStampList();
    _ownReadyMark = _root["OwnTeamInformation/pq_OKStamp"];
    _ownReadyMark.hide();
    _root["OwnTeamInformation/pq_UserName"].setText(AccountData::getInstance()->getUserData().name);

    _stageId = intentInteger(intent, "multi_stage_id", DEFAULT_STAGE_ID);
    GameLogic::getGameModeFromStageID(_stageId, &_gameMode, &_eventId);
    if (const rooms::Room* room = session().getCurrentRoomPtr(); room && room->properties.contains("RN"))
        _root["StageInformation/pq_PartyNum"].setText(fmt::format("{:05}", rooms::intOr(room->properties, "RN")));

    initPhotonParameters();
    initPlayerTeamData();
    initPlayerTeamScrollView();
    initPlayerTeamCharaIcon();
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
    // The scene's back rules close the question, in their order.
    _confirm->leaveBackKeyToHost();
    _notice = ui::addMessage({this, 11}, &_touchManager, {});
    _playConfirm = ui::addDialog<DialogPlayStageConfirm>({this, 1}, &_touchManager);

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
    setOnEnterTransitionFinished([this] {
        _isUpdating = true;
        scheduleUpdate();
        _fillPlacesAtEntry();
    });
    return true;
}

void MultiLobbyLayer_Standby::initSetupOtherPlayerStatus(LobbyOtherPlayerStatus& status, const ui::Element& node,
                                                         int32_t i)
{
    if (!node)
        return;
    status.root = node;
    const ui::Element placeRoot(status.root);
    const ui::Element information = placeRoot["pq_PlayerInformation"];
    for (int32_t k = 0; k < 4; ++k) {
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        if (_gameMode == eGameMode::Advent)
            icon->setupEffectiveIconOnly(EffectiveIconEnable_Advent);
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
    status.timeline = placeRoot.getTimeline();
    if (const ui::Element holder = information.optional("Stamp_node")) {
        const ui::Element stamp(LayoutCache::createNodeAndTimeline(STAMP_FILE_NAME));
        if (stamp) {
            holder.addChild(stamp);
            status.stampTimeline = stamp.getTimeline();
            status.stampSprite = stamp.find<Sprite>("root/pq_sprite");
            if (status.stampSprite)
                status.stampSprite->setVisible(false);
        }
    }
    information.optional("pq_Stamp").hide();
    if (const ui::Element holder = information.optional("pq_ItemIcon")) {
        const auto& items = ConstData::getInstance()->tables().items;
        status.itemIcon = ItemIconNode::create();
        status.itemIcon->setup(ServerObjectType_Item, items.empty() ? 0 : items.front().item_id);
        status.itemIcon->setEnableItemIconDraw(false);
        status.itemIcon->setEnableOptionNodeDraw(false);
        holder.addChild(status.itemIcon);
    }
    for (size_t k = 0; k < status.icons.size(); ++k) {
        status.icons[k]->setVisible(false);
        _addIconPress(status.icons[k], [this, i, k](TouchPhase phase) {
            _onCharaIconTouched(phase, static_cast<int32_t>(k) + i * 10, false);
        });
    }
    placeRoot.optional("pq_PlayerNum").hide();
    status.index = i;
    switchDrawOtherPlayerRecruitStatus(status, true);
}

void MultiLobbyLayer_Standby::initPhotonParameters()
{
    if (!NetworkLogic::getIsServerConnected() || !NetworkLogic::getIsInRoom())
        return;
    session()._getRoomProperty("SH", _hostNumber);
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
    const int32_t index = account.getTeamIndexFromTeamNo(team->team_no);
    _teamIndex = index < 0 ? 0 : index;
}

void MultiLobbyLayer_Standby::initPlayerTeamScrollView()
{
    _teamScroll = _root["OwnTeamInformation"].find<ScrollView>("pq_ScrollView");
    if (!_teamScroll)
        return;
    const Size view = _teamScroll->getContentSize();
    _teamScroll->setDirection(ScrollView::Direction::Horizontal);
    _teamScroll->setInnerSize({view.width * 2, view.height});
    _teamScroll->setInnerPosition({0, 0});
    _teamScroll->setBounceEnabled(false);
    _teamScroll->setInertiaEnabled(false);
    _teamScroll->setSwallowTouches(false);
    _teamScroll->setBarEnabled(false);
}

void MultiLobbyLayer_Standby::_onTeamSwipe(const Touch& touch)
{
    // A swipe across the team turns its page, as the buttons do.
    if (!_teamScroll || !_teamScroll->isTouchEnabled() || isTeamSliding())
        return;
    if (!Rect({}, _teamScroll->getContentSize()).contains(_teamScroll->toLocal(touch.startLocation)))
        return;
    const float moved = touch.location.x - touch.startLocation.x;
    if (moved > SWIPE_POINTS)
        changeTeamPreviewPage();
    else if (moved < -SWIPE_POINTS)
        changeTeamNextPage();
}

void MultiLobbyLayer_Standby::initPlayerTeamCharaIcon()
{
    if (!_teamScroll)
        return;
    const Size view = _teamScroll->getContentSize();
    for (size_t page = 0; page < _teamIcons.size(); ++page) {
        for (size_t place = 0; place < 4; ++place) {
            const Vec2 at{58.35f + static_cast<float>(place) * ((view.width - 386.8f - 20) / 3 + 96.7f) +
                              static_cast<float>(page) * view.width,
                          view.height * 0.5f};
            if (Node* frame = LayoutCache::createNode(EMPTY_FRAME_FILE_NAME)) {
                frame->setScale(0.93f);
                frame->setPosition(at);
                _teamScroll->addChild(frame, -1);
            }
            auto* icon = CharaIconNode::create();
            icon->initSetup();
            icon->setScale(0.93f);
            icon->setPosition(at);
            icon->setVisible(false);
            _teamScroll->addChild(icon);
            _addIconPress(icon, [this, icon](TouchPhase phase) { _onCharaIconTouched(phase, icon->getTag(), true); });
            _teamIcons[page][place] = icon;
        }
    }
    setupTeamCharaIcon(_teamIndex, 0);
}

void MultiLobbyLayer_Standby::_addIconPress(CharaIconNode* icon, std::function<void(TouchPhase)> onTouch)
{
    // The whole icon takes the press, which lets a drag of the team go on to the list under it.
    auto* hit = Widget::create();
    hit->setContentSize({100, 100});
    hit->setAnchorPoint({0.5f, 0.5f});
    hit->setTouchEnabled(true);
    hit->setSwallowTouches(false);
    hit->setOnTouch([onTouch = std::move(onTouch)](Widget*, TouchPhase phase) { onTouch(phase); });
    icon->addChild(hit, 10);
}

void MultiLobbyLayer_Standby::setupTeamCharaIcon(int32_t teamIndex, int32_t page)
{
    AccountData& account = *AccountData::getInstance();
    const auto& teams = account.getTeams();
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(teams.size()))
        return;
    const TeamData& team = teams[static_cast<size_t>(teamIndex)];
    for (size_t k = 0; k < 4; ++k) {
        CharaIconNode* icon = _teamIcons[static_cast<size_t>(page)][k];
        const UnitData* unit = account.getUnitDataFromUBID(team.unit_no[k]);
        if (!icon)
            continue;
        if (!unit) {
            icon->setVisible(false);
            continue;
        }
        icon->setTag(static_cast<int32_t>(k));
        icon->setupIconOnly(unit->m_unit_id);
        icon->setupParamaterOnly(std::to_string(unit->unit_level), true);
        icon->setupNewIconOnly(false);
        icon->setVisible(true);
        if (_gameMode == eGameMode::Advent)
            icon->setupEffectiveIconOnly(EffectiveIconEnable_Advent);
    }
}

void MultiLobbyLayer_Standby::changeTeamNextPage()
{
    const auto count = static_cast<int32_t>(AccountData::getInstance()->getTeams().size());
    if (count == 0)
        return;
    const int32_t old = _teamIndex;
    _teamIndex = old + 1 >= count ? 0 : old + 1;
    setupTeamCharaIcon(old, 0);
    setupTeamCharaIcon(_teamIndex, 1);
    setTeamScrollViewChangeStandby(true);
    updateTeamDrawValue(true);
}

void MultiLobbyLayer_Standby::changeTeamPreviewPage()
{
    const auto count = static_cast<int32_t>(AccountData::getInstance()->getTeams().size());
    if (count == 0)
        return;
    const int32_t old = _teamIndex;
    _teamIndex = old - 1 < 0 ? count - 1 : old - 1;
    setupTeamCharaIcon(old, 1);
    setupTeamCharaIcon(_teamIndex, 0);
    setTeamScrollViewChangeStandby(false);
    updateTeamDrawValue(true);
}

void MultiLobbyLayer_Standby::setTeamScrollViewChangeStandby(bool forward)
{
    if (!_teamScroll)
        return;
    const float width = _teamScroll->getContentSize().width;
    const float y = _teamScroll->getInnerPosition().y;
    _slideStart = {forward ? 0 : -width, y};
    _slideEnd = {forward ? -width : 0, y};
    _teamScroll->setInnerPosition(_slideStart);
    _slideProgress = 0;
}

void MultiLobbyLayer_Standby::updateMoveTeamScrollView(float dt)
{
    if (!_teamScroll || _slideProgress >= 1)
        return;
    _slideProgress += dt / TEAM_SLIDE_SECONDS;
    if (_slideProgress >= 1) {
        _slideProgress = 1;
        _teamScroll->setInnerPosition(_slideEnd);
        return;
    }
    _teamScroll->setInnerPosition(_slideStart + (_slideEnd - _slideStart) * _slideProgress);
}

void MultiLobbyLayer_Standby::updateSwitchOwnUiFixing()
{
    if (_isHost)
        return;
    for (const ui::Element* button : {&_nextButton, &_previousButton}) {
        if (auto* widget = button->as<Widget>())
            widget->setEnabled(!_ownReady);
        if (*button && (*button)->getParent())
            (*button)->getParent()->setColor(_ownReady ? GREY : Rgb{255, 255, 255});
    }
    if (_ownItemIcon)
        _ownItemIcon->switchIconGrayOut(_ownReady);
    if (_teamScroll)
        _teamScroll->setTouchEnabled(!_ownReady);
}

// Long presses on the characters

void MultiLobbyLayer_Standby::_onCharaIconTouched(TouchPhase phase, int32_t tag, bool isOwn)
{
    if (phase == TouchPhase::Began) {
        if (!isOwn) {
            const auto place = static_cast<size_t>(tag / 10);
            if (place >= _places.size() || _places[place].recruiting)
                return;
            _pressedOtherTag = tag;
        } else {
            _pressedMember = tag;
        }
        _pressIsOwn = isOwn;
        _pressTimer = 0;
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        _pressTimer = -1;
}

void MultiLobbyLayer_Standby::updateLongTouchCharaIcon(float dt)
{
    if (_pressTimer < 0)
        return;
    if (_pressTimer + dt < LONG_PRESS_SECONDS) {
        _pressTimer += dt;
        return;
    }
    _pressTimer = -1;
    _openCharaDetail();
}

void MultiLobbyLayer_Standby::_openCharaDetail()
{
    if (!_charaDetail) {
        _charaDetail = ui::addDialog<DialogCharaDetail>(_root["pq_DialogNode"], &_touchManager);
    }
    AccountData& account = *AccountData::getInstance();
    if (_pressIsOwn) {
        const auto& teams = account.getTeams();
        if (_teamIndex >= static_cast<int32_t>(teams.size()))
            return;
        // The press counts among the members that are there, so that a gap in the team shows the one pressed.
        std::vector<int32_t> units;
        int32_t start = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int32_t id = teams[static_cast<size_t>(_teamIndex)].unit_no[k];
            if (!account.getUnitDataFromUBID(id))
                continue;
            if (static_cast<int32_t>(k) == _pressedMember)
                start = static_cast<int32_t>(units.size());
            units.push_back(id);
        }
        if (units.empty())
            return;
        _charaDetail->setArgByUnitIdList(getServerAPICall(), units, std::vector<bool>(units.size(), true), start, true);
        _charaDetail->_onSceneChangeRequest = [this] {
            // Only the way to strengthening leaves the room from here, with what the dialog asks of it.
            if (!_charaDetail || _charaDetail->_resultKind != DETAIL_TO_STRENGTHEN || _charaDetail->isSomethingBusy())
                return;
            Intent intent = _charaDetail->_resultIntent;
            intent["strengthen_back_scene_id"] = Value(static_cast<int32_t>(SCENE_MULTI_ROOM_LIST));
            intent["multi_stage_id"] = Value(_stageId);
            _charaDetail->closeSomething();
            _nextIntent = intent;
            setupLeaveRoomDialog(SCENE_CHARA_STRENGTHEN);
        };
    } else {
        const LobbyOtherPlayerStatus& place = _places[static_cast<size_t>(_pressedOtherTag / 10)];
        const int32_t first = _pressedOtherTag % 10;
        std::vector<UnitData> units;
        std::vector<AccessoryData> accessories;
        for (int32_t n = 0; n < 4; ++n) {
            const auto k = static_cast<size_t>((first + n) % 4);
            const MultiPlay::_UnitData& packed = place.record.mUnits[k];
            if (packed.unit.m_unit_id <= 0)
                continue;
            UnitData unit = packed.unit;
            EquippedAccessories rebuilt{};
            AccessorySlots ids{}, levels{};
            for (size_t a = 0; a < packed.accessories.size() && a < ids.size(); ++a) {
                ids[a] = packed.accessories[a].m_accessory_id;
                levels[a] = packed.accessories[a].accessory_level;
            }
            unit.equipment_item = {};
            GameLogic::calcUnitData(&unit, false, false);
            GameLogic::calcOtherUserAccessoryData(rebuilt, ids, levels, &unit,
                                                  place.index * 10 + static_cast<int32_t>(n) + 1);
            for (const AccessoryData& accessory : rebuilt) {
                if (accessory.m_accessory_id > 0)
                    accessories.push_back(accessory);
            }
            units.push_back(unit);
        }
        if (units.empty())
            return;
        _charaDetail->setArgByUnitDataListWithAccessory(getServerAPICall(), units,
                                                        std::vector<bool>(units.size(), false), &accessories, 0, true);
        _charaDetail->_onSceneChangeRequest = nullptr;
    }
    _charaDetail->openDialog();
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
    for (int32_t battle = 1; battle <= 4; ++battle) {
        for (const BossActionBase* action : master.getBossActionBase(_stageId)) {
            if (action->battle_no != battle)
                continue;
            if (const UnitDataBase* boss = master.getUnitBase(action->ub_id))
                attributes.push_back(boss->attribute);
        }
    }
    const ui::Element enemies = _root.optional("StageInformation/EnemyAttribute");
    const size_t shown = std::min<size_t>(attributes.size(), 4);
    for (size_t i = 0; i < shown; ++i) {
        const ui::Element icon = enemies.optional(fmt::format("pq_AttributeIcon{:02}", i + 1));
        if (auto* sprite = icon.as<Sprite>();
            sprite &&
            sprite->setPicture(fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", attributes[i])))
            icon.show();
    }
    for (size_t i = 1; i < shown; ++i)
        enemies.optional(fmt::format("pq_Arrow{:02}", i)).show();
    if (_isHost)
        _root.optional("//pq_PlayButton/pq_value").setText(std::to_string(stage->stamina));
}

void MultiLobbyLayer_Standby::initButtons()
{
    _buttons.setTouchManager(&_touchManager);
    const ui::Element own = _root["OwnTeamInformation"];
    _nextButton = own.optional("pq_NextButton/R_Button/pq_Button");
    _previousButton = own.optional("pq_BackButton/L_Button/pq_Button");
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
    if (_isHost) {
        _readyButton.hide();
        _cancelButton.hide();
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
    Timeline* timeline = status.timeline;
    if (!timeline || !status.readyMark)
        return;
    if (auto* mark = status.readyMark.as<Sprite>(); mark && mark->setPicture(HOST_MARK)) {
        status.readyMark.show();
        timeline->pauseAtEnd("animation_00");
    }
}

void MultiLobbyLayer_Standby::setOwnHostIconEnable()
{
    if (auto* mark = _ownReadyMark.as<Sprite>(); mark && mark->setPicture(HOST_MARK)) {
        _ownReadyMark.show();
        if (Timeline* timeline = _rootTimeline)
            timeline->pauseAtEnd("animation_00");
    }
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerReady(LobbyOtherPlayerStatus& status, bool ready)
{
    Timeline* timeline = status.timeline;
    if (!timeline)
        return;
    status.readyMark.setVisible(ready);
    if (ready) {
        timeline->stop();
        timeline->play("animation_00");
    }
}

void MultiLobbyLayer_Standby::setOwnReadyStatus(bool ready)
{
    if (_isHost || !_rootTimeline)
        return;
    _ownReadyMark.setVisible(ready);
    if (ready) {
        if (Timeline* timeline = _rootTimeline)
            timeline->play("animation_00");
    }
    _ownReady = ready;
    updateSwitchOwnUiFixing();
}

// The other places

void MultiLobbyLayer_Standby::switchDrawOtherPlayerRecruitStatus(LobbyOtherPlayerStatus& status, bool recruiting)
{
    const ui::Element placeRoot(status.root);
    placeRoot.optional("//bg_All").setColor(recruiting ? GREY : Rgb{255, 255, 255});
    if (recruiting) {
        for (CharaIconNode* icon : status.icons)
            icon->setVisible(false);
        if (status.itemIcon)
            status.itemIcon->setVisible(false);
        if (status.stampSprite)
            status.stampSprite->setVisible(false);
        placeRoot.optional("pq_PlayerNum").hide();
        status.itemInUse = 0;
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
        if (status.itemIcon)
            status.itemIcon->setVisible(true);
        status.recruitText.hide();
    }
    status.recruiting = recruiting;
}

void MultiLobbyLayer_Standby::setupLobbyOtherPlayerStateUserDataFromPhotonHash(LobbyOtherPlayerStatus& status,
                                                                               const rooms::Table& table)
{
    if (!table.contains("UD"))
        return;
    status.record.fromHash(rooms::tableOr(table, "UD"));
    switchDrawOtherPlayerRecruitStatus(status, false);
    drawParamOtherPlayerChara(status);
    drawParamOtherPlayerTotalLuck(status, status.record.mTotalLuck);
    drawParamOtherPlayerUseItemId(status, status.record.mItemId);
    drawParamOtherPlayerUserName(status, status.record.mUserName);
    status.playerNumber = status.record.mPlayerNr;
    // Every player's charm counts for every team.
    if (status.record.mItemId != status.itemInUse) {
        status.itemInUse = status.record.mItemId;
        updateTeamDrawValue(true);
    }
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerChara(LobbyOtherPlayerStatus& status)
{
    for (size_t k = 0; k < status.icons.size(); ++k) {
        const MultiPlay::_UnitData& unit = status.record.mUnits[k];
        CharaIconNode* icon = status.icons[k];
        // A hidden icon takes no press either.
        if (unit.unit.m_unit_id < 1) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        icon->setupIconOnly(unit.unit.m_unit_id);
        icon->setupParamaterOnly(unit.unit.unit_level >= 1 ? std::to_string(unit.unit.unit_level) : "", true);
        icon->setupNewIconOnly(false);
        if (_gameMode == eGameMode::Advent)
            icon->setupEffectiveIconOnly(EffectiveIconEnable_Advent);
    }
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerTotalLuck(LobbyOtherPlayerStatus& status, int32_t luck)
{
    status.frame.show();
    status.luckLabel.show();
    status.totalLuck.show();
    status.totalLuck.setText(std::to_string(std::max(luck, 0)));
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerUserName(LobbyOtherPlayerStatus& status, const std::string& name)
{
    status.userName.show();
    status.userName.setText(name);
}

bool MultiLobbyLayer_Standby::isExistPlayerNrOnDrawPlayerNumberArray(int32_t number) const
{
    return std::ranges::find(_shownNumbers, number) != _shownNumbers.end();
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerUseItemId(LobbyOtherPlayerStatus& status, int32_t itemId)
{
    if (!status.itemIcon)
        return;
    const bool known = ConstData::getInstance()->getItemDetailUnkaFromItemID(itemId) != nullptr;
    if (known)
        status.itemIcon->setupIconOnly(ServerObjectType_Item, itemId);
    status.itemIcon->setEnableItemIconDraw(known);
}

void MultiLobbyLayer_Standby::setupLobbyOtherPlayerStateStandbyFromPhotonHash(LobbyOtherPlayerStatus& status,
                                                                              const rooms::Table& table)
{
    const bool hasR = table.contains("R");
    const bool hasM = table.contains("M");
    if (!hasR && !hasM)
        return;
    // A player's connect status travels as a byte, as the session writes it.
    bool ready = hasR && rooms::byteOr(table, "R") > PLAYER_CONNECT_STATUS_ENTERED + 1;
    if (hasM)
        ready = rooms::byteOr(table, "M") != 0;
    status.ready = ready;
    drawParamOtherPlayerReady(status, ready);
}

MultiLobbyLayer_Standby::LobbyOtherPlayerStatus*
MultiLobbyLayer_Standby::findPlayerNrMatchOtherPlayerDrawData(int32_t playerNumber)
{
    for (LobbyOtherPlayerStatus& status : _places) {
        if (!status.recruiting && status.playerNumber == playerNumber)
            return &status;
    }
    return nullptr;
}

MultiLobbyLayer_Standby::LobbyOtherPlayerStatus* MultiLobbyLayer_Standby::findRecruitingOtherPlayerDrawData()
{
    for (LobbyOtherPlayerStatus& status : _places) {
        if (status.recruiting)
            return &status;
    }
    return nullptr;
}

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
        status.dotTimer = 0;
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
            LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(data->playerNr);
            if (!status && table.contains("UD"))
                status = findRecruitingOtherPlayerDrawData();
            if (!status)
                return;
            setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, table);
            setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, table);
            // A place takes the number of the player whose properties carried it.
            status->playerNumber = data->playerNr;
            if (data->playerNr == _hostNumber)
                drawParamOtherPlayerHostIcon(*status);
            if (_isHost && !isExistPlayerNrOnDrawPlayerNumberArray(data->playerNr))
                setDrawPlayerNumber(data->playerNr);
            updateDrawPlayerNumber();
            updateRoomTotalLuck();
            return;
        }
        case PHOTON_EVENT_CODE_STAMP: {
            const int32_t stampId = rooms::intOr(table, rooms::Value::byte(1));
            if (LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(data->playerNr);
                status && stampId > 0)
                drawParamOtherPlayerStamp(*status, stampId);
            return;
        }
        case PHOTON_EVENT_CODE_ROOM_PROPERTIES:
            if (table.contains("TL"))
                _timeLeft = static_cast<float>(rooms::intOr(table, "TL"));
            if (table.contains("PN")) {
                const rooms::Table numbers = rooms::tableOr(table, "PN");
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
            _sessionId = rooms::textOr(table, rooms::Value(1));
            if (!_isHost)
                _callServerAPI_beginStage();
            return;
        }
        case PHOTON_EVENT_CODE_CONNECTING_ON:
            if (data->playerNr != _hostNumber || _breakUpShown)
                return;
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
    if (!_isHost) {
        if (const rooms::Player* host = room->player(_hostNumber);
            host && !findPlayerNrMatchOtherPlayerDrawData(_hostNumber)) {
            if (LobbyOtherPlayerStatus* status = findRecruitingOtherPlayerDrawData()) {
                setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, host->properties);
                setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, host->properties);
                status->playerNumber = _hostNumber;
                if (!status->recruiting)
                    drawParamOtherPlayerHostIcon(*status);
            }
        }
    }
    for (const auto& [number, player] : room->players) {
        // A room opened again for the next battle may have told of a player already.
        if (number == _hostNumber || number == local || player.isInactive ||
            findPlayerNrMatchOtherPlayerDrawData(number))
            continue;
        if (LobbyOtherPlayerStatus* status = findRecruitingOtherPlayerDrawData()) {
            setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, player.properties);
            setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, player.properties);
            status->playerNumber = number;
        }
    }
    if (_isHost) {
        for (const LobbyOtherPlayerStatus& status : _places) {
            if (status.playerNumber > 0 && !isExistPlayerNrOnDrawPlayerNumberArray(status.playerNumber))
                setDrawPlayerNumber(status.playerNumber);
        }
    }
    updateDrawPlayerNumber();
    // A start is under way: this room is not to be entered now.
    if (room->properties.contains("R") && rooms::byteOr(room->properties, "R") == PHOTON_ROOM_STATUS_STARTING)
        session().disconnect();
    updateRoomTotalLuck();
}

void MultiLobbyLayer_Standby::leaveRoomEventAction(int32_t playerNumber, bool)
{
    if (playerNumber == session().getLocalPlayerNr())
        return;
    LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(playerNumber);
    if (!status)
        return;
    if (!_isHost && playerNumber == _hostNumber)
        setupDisconnectDialog();
    switchDrawOtherPlayerRecruitStatus(*status, true);
    if (_isHost)
        deleteDrawPlayerNumber(playerNumber);
    updateDrawPlayerNumber();
    updateTeamDrawValue(true);
}

// The time

void MultiLobbyLayer_Standby::initRoomTimeLeft()
{
    _minutes = _root["StageInformation/Time/pq_Min"];
    _seconds = _root["StageInformation/Time/pq_Sec"];
    if (!_timeRed)
        _timeColor = _minutes->getColor();
    const MGameBasicInfo* basics = ConstData::getInstance()->getMGameBasicInfo(1);
    _timeLeft = static_cast<float>(basics ? basics->multi_room_standby_time_limit : 300);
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
    if (_timeExpired)
        return displayRoomDisperseTimeDialog();
    _timeLeft = std::max(_timeLeft - dt, 0.f);
    _showTime();
    const auto [minutes, seconds] = timeTexts(_timeLeft);
    if (minutes != "0")
        return;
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
    if (!NetworkLogic::getIsInRoom()) {
        if (!_outOfRoomShown)
            return _showOutOfRoom();
    } else if (!_isHost) {
        const rooms::Player* host = session().getPlayerPtr(_hostNumber);
        if (!host || host->isInactive)
            return _showHostGone();
    }
    updateRoomTimeLeft(dt);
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
    const bool shown = _playNode.optional("pq_PlayButton").isVisible() || _readyButton.isVisible();
    if (!shown)
        return;
    const FrameRange range = timeline->getAnimation("rhythm");
    // One run of the pulse for every so many beats of the menu's music.
    Pemo::rideTheBeat(timeline, static_cast<float>(std::max(1, range.length() / 59)));
}

// Stamps

const char* MultiLobbyLayer_Standby::stampListFileName(size_t stamps)
{
    if (stamps < 6)
        return "stamp/stamp_list_s.csb";
    if (stamps < 11)
        return "stamp/stamp_list_m.csb";
    return "stamp/stamp_list_l.csb";
}

void MultiLobbyLayer_Standby::initStampList()
{
    const std::vector<int32_t>* defaults = ConstData::getInstance()->getStampDefaultList(STAMP_GROUP);
    const std::vector<int32_t> stamps = defaults ? *defaults : std::vector<int32_t>();
    _stampList = ui::Element(LayoutCache::createNode(stampListFileName(stamps.size())));
    if (_stampList) {
        _stampWindow = engine::create<UIStampWindow>();
        _stampWindow->setEditTarget(_stampList);
        _stampWindow->setup(stamps);
        _stampList.addChild(_stampWindow);
        _root["pq_Menuwindow"].addChild(_stampList);
        _stampList.hide();
    }
    const ui::Element own = _root["OwnTeamInformation"];
    const ui::Element place = own.optional("pq_Stamp");
    const ui::Element stamp(LayoutCache::createNodeAndTimeline(STAMP_FILE_NAME));
    if (!stamp)
        return;
    own.addChild(stamp);
    if (place)
        stamp->setPosition(place->getPosition());
    stamp->setScale(1);
    place.hide();
    _ownStampTimeline = stamp.getTimeline();
    _ownStampSprite = stamp.find<Sprite>("root/pq_sprite");
    if (_ownStampSprite)
        _ownStampSprite->setVisible(false);
}

void MultiLobbyLayer_Standby::initButtonStampList()
{
    if (!_stampList)
        return;
    if (auto* fade = _stampList.optional("fade").as<Widget>()) {
        fade->setTouchEnabled(true);
        fade->setOnTouch([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                _stampList.hide();
        });
    }
    const std::vector<int32_t>& shown = _stampWindow ? _stampWindow->getShownIds() : std::vector<int32_t>();
    for (size_t i = 1;; ++i) {
        const ui::Element slot = _stampList.optional(fmt::format("root/pq_root_{:02}", i));
        if (!slot)
            break;
        if (i > shown.size())
            continue;
        const int32_t stampId = shown[i - 1];
        const ui::Element button = slot.optional("pq_button");
        if (button)
            button->setTag(stampId);
        _buttons.wire(button,
                      [this, stampId] {
                          SoundUtils::playSe(SE_SYS_STAMP);
                          _stampList.hide();
                          session().sendStampEvent(stampId, 1);
                          setDrawOwnStamp(stampId);
                      },
                      {.sound = SE_NONE});
    }
}

void MultiLobbyLayer_Standby::_playStamp(Sprite* sprite, Timeline* timeline, int32_t stampId)
{
    if (!sprite)
        return;
    sprite->setPicture(fmt::format("stamp/png/stamp_{:04}.png", stampId));
    sprite->setVisible(true);
    if (timeline) {
        timeline->stop();
        timeline->playFrom(STAMP_FROM_FRAME, false);
    }
}

void MultiLobbyLayer_Standby::setDrawOwnStamp(int32_t stampId)
{
    if (stampId > 0)
        _playStamp(_ownStampSprite, _ownStampTimeline, stampId);
}

void MultiLobbyLayer_Standby::drawParamOtherPlayerStamp(LobbyOtherPlayerStatus& status, int32_t stampId)
{
    SoundUtils::playSe(SE_SYS_STAMP);
    _playStamp(status.stampSprite, status.stampTimeline, stampId);
}

void MultiLobbyLayer_Standby::_onApplicationEvent(const std::string& change)
{
    if (change == enterBackground) {
        _backgroundAt = static_cast<int32_t>(HttpContext::getInstance()->getServerTime());
        _inBackground = true;
    } else if (change == enterForeground && _inBackground) {
        const auto away = static_cast<int32_t>(HttpContext::getInstance()->getServerTime()) - _backgroundAt;
        _timeLeft = std::max(_timeLeft - static_cast<float>(std::max(away, 0)), 0.f);
        _inBackground = false;
    }
}

void MultiLobbyLayer_Standby::_openTips()
{
    if (DialogStageDetail* shown = _stageDetail.get())
        shown->removeFromParent();
    auto* detail = DialogStageDetail::create();
    _stageDetail = detail;
    _root["pq_DialogNode"].addChild(detail);
    detail->setup(_stageId, false);
}

// The luck

void MultiLobbyLayer_Standby::initPlayerItemIcon()
{
    _luckItemId = 0;
    UserPreferences::getInstance()->setIntegerForKey(CHOSEN_ITEM_KEY, 0);
    UserPreferences::getInstance()->flush();
    const ui::Element holder = _root["OwnTeamInformation"].optional("pq_ItemIcon");
    if (!holder)
        return;
    const auto& items = ConstData::getInstance()->tables().items;
    _ownItemIcon = ItemIconNode::create();
    _ownItemIcon->setup(ServerObjectType_Item, items.empty() ? 0 : items.front().item_id);
    _ownItemIcon->setEnableItemIconDraw(false);
    _ownItemIcon->setEnableOptionNodeDraw(false);
    holder.addChild(_ownItemIcon);
    _ownItemIcon->setupIconButtonTouchEventListener([this](TouchPhase phase) {
        if (phase == TouchPhase::Ended && (_isHost || !_ownReady) && !_touchManager.getIsTouch())
            _openLuckChoice();
    });
    // Everybody's record goes out as "UD", for the others' places.
    updateTeamDrawValue(true);
}

void MultiLobbyLayer_Standby::_openLuckChoice()
{
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    if (!_luckChoice) {
        _luckChoice = DialogMultiStandbyLuckupItemChoice::create();
        _luckChoice->setTouchManager(&_touchManager);
        _luckChoice->setup();
        _root["pq_DialogNode"].addChild(_luckChoice);
        _luckChoice->closeFunc = [this] { _luckChoice->closeDialog(false); };
        _luckChoice->decidedFunc = [this](int32_t itemId) {
            _luckChoice->closeDialog(false);
            _luckItemId = itemId;
            if (_ownItemIcon) {
                if (itemId >= 1)
                    _ownItemIcon->setupIconOnly(ServerObjectType_Item, itemId);
                _ownItemIcon->setEnableItemIconDraw(itemId >= 1);
            }
            updateTeamDrawValue(true);
            UserPreferences::getInstance()->setIntegerForKey(CHOSEN_ITEM_KEY, itemId);
            UserPreferences::getInstance()->flush();
        };
        _luckChoice->highlightFunc = [this](int32_t itemId) {
            int32_t total = 0;
            int32_t gain = 0;
            calcRoomTotalLuck(itemId, total, gain);
            _luckChoice->updateLuckNum(total, gain);
        };
    }
    int32_t total = 0;
    int32_t gain = 0;
    calcRoomTotalLuck(_luckItemId, total, gain);
    const auto& teams = AccountData::getInstance()->getTeams();
    const int32_t teamNo =
        _teamIndex < static_cast<int32_t>(teams.size()) ? teams[static_cast<size_t>(_teamIndex)].team_no : 1;
    _luckChoice->openDialog(teamNo, total, gain, _luckItemId);
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_LUCK_ITEM);
}

std::vector<int32_t> MultiLobbyLayer_Standby::_luckItemsInForce(int32_t ownItemId) const
{
    std::vector<int32_t> items;
    if (ownItemId != 0)
        items.push_back(ownItemId);
    for (const LobbyOtherPlayerStatus& status : _places) {
        if (!status.recruiting && status.itemInUse != 0)
            items.push_back(status.itemInUse);
    }
    return items;
}

int32_t MultiLobbyLayer_Standby::_boostedLuck(UnitData unit, const std::vector<int32_t>& items) const
{
    const ConstData& master = *ConstData::getInstance();
    for (const int32_t itemId : items) {
        if (const ItemDataDetailUnka* item = master.getItemDetailUnkaFromItemID(itemId))
            GameLogic::calcUnitDataAddUnkaParameter(&unit, item);
    }
    GameLogic::calcUnitDataAddEventBonus(&unit, _stageId);
    return unit.luck;
}

void MultiLobbyLayer_Standby::updateTeamDrawValue(bool publish)
{
    if (!_teamName || !_teamNumber)
        return;
    AccountData& account = *AccountData::getInstance();
    const auto& teams = account.getTeams();
    if (_teamIndex < 0 || _teamIndex >= static_cast<int32_t>(teams.size()))
        return;
    const TeamData& team = teams[static_cast<size_t>(_teamIndex)];
    _teamName->setString(team.team_name);
    _teamNumber->setString(std::to_string(team.team_no));
    const std::vector<int32_t> items = _luckItemsInForce(_luckItemId);
    int32_t sum = 0;
    for (const int32_t id : team.unit_no) {
        const UnitData* found = account.getUnitDataFromUBID(id);
        if (!found)
            continue;
        UnitData unit = *found;
        if (GameLogic::calcUnitData(&unit, false, true))
            sum += _boostedLuck(unit, items);
    }
    if (_teamLuck)
        _teamLuck->setString(std::to_string(sum));
    account.setCurrentTeam(team.team_no);
    if (publish)
        session().updatePlayerPropUserData(_luckItemId, &items);
    updateRoomTotalLuck();
}

void MultiLobbyLayer_Standby::updateRoomTotalLuck()
{
    int32_t total = 0;
    if (const rooms::Room* room = session().getCurrentRoomPtr()) {
        for (const auto& [number, player] : room->players) {
            if (!player.properties.contains("UD"))
                continue;
            MultiPlay::_PlayerData record;
            record.fromHash(rooms::tableOr(player.properties, "UD"));
            total += record.mTotalLuck;
        }
    }
    _roomTotalLuck = total;
    if (!_luckCount || !_luckSure || !_luckBar)
        return;
    _luckCount->setString(std::to_string(total));
    _luckSure->setString(fmt::format("*{}", getAbsolutelyDropNum(total)));
    _luckBar->setPercent(luckProgressPercent(total));
    startRoomTotalLuckDraw();
}

float MultiLobbyLayer_Standby::luckProgressPercent(int32_t roomTotalLuck)
{
    return static_cast<float>(roomTotalLuck % LUCK_PER_SURE_DROP) / LUCK_PER_SURE_DROP * 100;
}

void MultiLobbyLayer_Standby::calcRoomTotalLuck(int32_t itemId, int32_t& total, int32_t& gain)
{
    AccountData& account = *AccountData::getInstance();
    const std::vector<int32_t> items = _luckItemsInForce(itemId > 0 ? itemId : 0);
    int32_t base = 0;
    total = 0;
    const auto& teams = account.getTeams();
    if (_teamIndex >= 0 && _teamIndex < static_cast<int32_t>(teams.size())) {
        for (const int32_t id : teams[static_cast<size_t>(_teamIndex)].unit_no) {
            const UnitData* found = account.getUnitDataFromUBID(id);
            if (!found)
                continue;
            UnitData unit = *found;
            if (!GameLogic::calcUnitData(&unit, false, true))
                continue;
            base += unit.luck;
            total += _boostedLuck(unit, items);
        }
    }
    if (const rooms::Room* room = session().getCurrentRoomPtr()) {
        const int32_t local = session().getLocalPlayerNr();
        int32_t slotBase = 0;
        for (const auto& [number, player] : room->players) {
            if (number == local || !player.properties.contains("UD"))
                continue;
            ++slotBase;
            MultiPlay::_PlayerData record;
            record.fromHash(rooms::tableOr(player.properties, "UD"));
            for (size_t k = 0; k < record.mUnits.size(); ++k) {
                const MultiPlay::_UnitData& packed = record.mUnits[k];
                if (packed.unit.m_unit_id <= 0)
                    continue;
                UnitData unit = packed.unit;
                unit.equipment_item = {};
                if (!GameLogic::calcUnitData(&unit, false, false))
                    continue;
                EquippedAccessories rebuilt{};
                AccessorySlots ids{}, levels{};
                for (size_t a = 0; a < packed.accessories.size() && a < ids.size(); ++a) {
                    ids[a] = packed.accessories[a].m_accessory_id;
                    levels[a] = packed.accessories[a].accessory_level;
                }
                GameLogic::calcOtherUserAccessoryData(rebuilt, ids, levels, &unit,
                                                      slotBase * 10 + static_cast<int32_t>(k) + 1);
                base += unit.luck;
                total += _boostedLuck(unit, items);
            }
        }
    }
    gain = total - base;
}

void MultiLobbyLayer_Standby::initRoomTotalLuckDraw()
{
    const ui::Element holder = _root.optional("pq_TotalLuck");
    if (!holder)
        return;
    _luckPopup = ui::Element(LayoutCache::createNodeAndTimeline(TOTAL_LUCK_FILE_NAME));
    if (!_luckPopup)
        return;
    holder.addChild(_luckPopup);
    _luckPopupTimeline = _luckPopup.getTimeline();
    _luckBar = _luckPopup.find<LoadingBar>("TotalLuckNode/pq_LuckBar/pq_LuckProgressBar");
    _luckSure = _luckPopup.find<Text>("TotalLuckNode/ConfirmNode/pq_ConfirmNum");
    _luckCount = _luckPopup.find<Text>("TotalLuckNode/pq_LuckCountText");
    if (Timeline* timeline = _luckPopupTimeline) {
        timeline->setOnEnd("in", [this] { _luckState = LUCK_SHOWN; });
        timeline->setOnEnd("out", [this] {
            _luckState = LUCK_HIDDEN;
            _luckPopup.hide();
        });
    }
    _luckPopup.hide();
    _luckState = LUCK_HIDDEN;
}

void MultiLobbyLayer_Standby::startRoomTotalLuckDraw()
{
    Timeline* timeline = _luckPopupTimeline;
    if (!_luckPopup || !timeline)
        return;
    if (_luckState == LUCK_HIDDEN || _luckState == LUCK_SINKING) {
        _luckPopup.show();
        timeline->play("in");
        _luckState = LUCK_RISING;
    } else {
        _luckHold = 0;
    }
}

void MultiLobbyLayer_Standby::updateRoomTotalLuckDraw(float dt)
{
    if (_luckState != LUCK_SHOWN)
        return;
    _luckHold += dt;
    if (_luckHold < LUCK_POPUP_SECONDS)
        return;
    _luckState = LUCK_SINKING;
    _luckHold = 0;
    if (Timeline* timeline = _luckPopupTimeline)
        timeline->play("out");
}

// Leaving

void MultiLobbyLayer_Standby::_showNotice(int32_t text, int32_t button, std::function<void()> action)
{
    _notice->setString("", messageText(text), messageText(button));
    _notice->setDecidedFunc(std::move(action));
    _notice->openDialog();
}

void MultiLobbyLayer_Standby::_showOutOfRoom()
{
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
    getServerAPICall()->request(PostDataKVS_leaveRoom(), nullptr);
}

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
    if (getServerAPICall()->isConnecting())
        return;
    getServerAPICall()->request(std::move(record), [this](HttpClient*, HttpResponse* response) {
        if (response && getServerAPICall()->isCompleted())
            toReplaceBackScene();
    });
}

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
    _backSceneId = sceneId;
    const int32_t first = _isHost ? MESSAGE_HOST_LEAVE : MESSAGE_GUEST_LEAVE;
    const int32_t title = _isHost ? MESSAGE_HOST_LEAVE_TITLE : MESSAGE_GUEST_LEAVE_TITLE;
    _confirm->setDialogText(messageText(title), messageText(first), messageText(first + 1), messageText(first + 2));
    _confirm->setDecidedFunc([this] { _leaveAction(); });
    _confirm->setCanceledFunc([this] {
        if (_chrome.menu && _chrome.menu->isDrawMenuWindow())
            _chrome.menu->closeMenuWindow();
    });
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
}

void MultiLobbyLayer_Standby::backButtonFunc()
{
    if (_charaDetail && _charaDetail->isVisible()) {
        _charaDetail->closeDialog(false);
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    if (_luckChoice && _luckChoice->isVisible()) {
        _luckChoice->closeDialog(false);
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    if (_playConfirm && _playConfirm->isVisible()) {
        _playConfirm->closeDialog(false);
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    if (_stampList && _stampList.isVisible()) {
        _stampList.hide();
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
    _confirm->setCanceledFunc(nullptr);
}

void MultiLobbyLayer_Standby::toReplaceBackScene()
{
    if (NetworkLogic::getIsConnecting())
        return;
    _watchDisconnection = false;
    session().disconnect();
    _isUpdating = false;
    Intent next = _nextIntent;
    next["multi_stage_id"] = Value(_stageId);
    GameApp::getSceneManager()->setTransitionMode(TRANSITION_FADE);
    GameApp::getSceneManager()->toReplaceScene(static_cast<eSceneID>(_backSceneId), &next);
}

void MultiLobbyLayer_Standby::displayRoomDisperseTimeDialog()
{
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
    _isUpdating = false;
    _watchDisconnection = false;
    _outOfRoomShown = true;
    _showNotice(MESSAGE_BROKE_UP, MESSAGE_BROKE_UP_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    _sendLeaveCommand();
}

void MultiLobbyLayer_Standby::disconnectReturn()
{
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
    return team && account.getUnitDataFromUBID(team->unit_no[0]) != nullptr;
}

void MultiLobbyLayer_Standby::_onPlayPressed()
{
    if (!isChoiceTeamStandbyValid())
        return;
    SoundUtils::playSe(SE_SYS_OK);
    if (drawDialogGuestShortage() || drawDialogUnreadyGuestExist())
        return;
    confirmPlay();
}

bool MultiLobbyLayer_Standby::drawDialogGuestShortage()
{
    if (std::ranges::none_of(_places, [](const LobbyOtherPlayerStatus& status) { return status.recruiting; }))
        return false;
    _confirm->setDialogText(messageText(MESSAGE_START_TITLE), messageText(MESSAGE_SHORTAGE),
                            messageText(MESSAGE_SHORTAGE + 1), messageText(MESSAGE_SHORTAGE + 2));
    _confirm->setDecidedFunc([this] {
        if (!drawDialogUnreadyGuestExist())
            confirmPlay();
    });
    _confirm->setCanceledFunc(nullptr);
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
    return true;
}

bool MultiLobbyLayer_Standby::drawDialogUnreadyGuestExist()
{
    if (std::ranges::none_of(_places,
                             [](const LobbyOtherPlayerStatus& status) { return !status.recruiting && !status.ready; }))
        return false;
    _confirm->setDialogText(messageText(MESSAGE_START_TITLE), messageText(MESSAGE_UNREADY),
                            messageText(MESSAGE_UNREADY + 1), messageText(MESSAGE_UNREADY + 2));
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
    session().setRoomStatus(PHOTON_ROOM_STATUS_STARTING, false, {});
    session().sendConnectingEnableEvent(true);
    MultiDataManager::initRoomData();
    MultiDataManager::setSessionID(_sessionId);
    std::vector<int32_t> guests;
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr()) {
        for (const MultiPlay::_PlayerData& player : room->mPlayers) {
            if (player.mPlayerNr != session().getLocalPlayerNr())
                guests.push_back(player.mAUID);
        }
    }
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
    if (const std::string session = getServerAPICall()->getResponseData().get("session_id"); !session.empty())
        _sessionId = session;
    _callServerAPI_beginStage();
}

void MultiLobbyLayer_Standby::_callServerAPI_beginStage()
{
    if (getServerAPICall()->isConnecting())
        return;
    AccountData::getInstance()->resetSelectHelperUser();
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
            record->host_user_id = room->mPlayers.front().mUserId;
            record->host_shard_id = room->mPlayers.front().mShardId;
        }
    }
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
    if (_isHost)
        session().sendBeginStageEvent(_sessionId);
    _beginResponse = getServerAPICall()->getResponseData().get("response");
    SoundUtils::playSe(SE_SYS_STG_DECIDE);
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
    setting->mIsRecording = _recording;
    _isUpdating = false;
    _watchDisconnection = false;
    setting->genStageController();
    GameApp::getSceneManager()->toReplaceScene(SCENE_STAGE, nullptr, setting.get());
}

void MultiLobbyLayer_Standby::playConnectionErrorAction()
{
    if (!_isHost)
        return;
    session().sendConnectingEnableEvent(false);
    session().setRoomStatus(PHOTON_ROOM_STATUS_MATCHING, true, {});
    // What the host writes into the room does not come back to it: its own clock starts again here, and its next
    // broadcast carries the full time to the guests.
    if (_timeRed) {
        const ui::Element time = _root["StageInformation/Time"];
        time->stopAllActions();
        time->setScale(1);
        for (const ui::Element* text : {&_minutes, &_seconds})
            text->setColor(_timeColor);
        time.optional("text").setColor(_timeColor);
    }
    initRoomTimeLeft();
    _timeExpired = false;
}

bool MultiLobbyLayer_Standby::onTouchBegan(const Touch&)
{
    return !_touchManager.getIsTouch();
}

void MultiLobbyLayer_Standby::onTouchEnded(const Touch& touch)
{
    _onTeamSwipe(touch);
}
