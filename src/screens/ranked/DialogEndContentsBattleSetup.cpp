/*
 * Prepares a ranked battle: the player picks a team against a chosen opponent and presses Play.
 * setup builds the screen once, setupStage fills it for one opponent, and openDialog shows it.
 * Play then runs a chain of requests and dialogs: the accessory limit, the battle points, a
 * confirm or a recovery paid in disks, and last the begin request, whose answer leads to the
 * stage. _append holds the one dialog open in that chain, _busy marks several of the requests, and
 * the Play button stays off until the chain ends or is given up.
 */
#include "screens/ranked/DialogEndContentsBattleSetup.h"

#include "base/app/GameApp.h"
#include "base/platform/AppsFlyer.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "battle/engine/controller/StageSettingData.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/events/EndContentsData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/EventRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/setup/AccessoryLimitQuestion.h"
#include "parts/setup/DialogBattleStageDetail.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/setup/DialogSetup.h"
#include "parts/setup/StageDetailBoothParts.h"
#include "parts/shop/DialogShop.h"
#include "parts/shop/dialogs/DialogPurchaseParamConfirm.h"
#include "parts/shop/dialogs/DialogPurchaseParamResult.h"
#include "parts/shop/dialogs/DialogShortageConfirm.h"
#include "parts/team/TeamSelectParts.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/widgets/titles/BattleRankIconNode.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200006;
constexpr int32_t MESSAGE_RECOVER_TITLE = 200007;
constexpr int32_t MESSAGE_RECOVER_TEXT = 200008;
constexpr int32_t MESSAGE_RECOVER_DECIDE = 200009;
constexpr int32_t MESSAGE_RECOVER_CANCEL = 200010;
constexpr int32_t MESSAGE_RECOVER_PARAMETER = 200011;
constexpr int32_t MESSAGE_RECOVERED_TITLE = 200012;
constexpr int32_t MESSAGE_RECOVERED_TEXT = 200013;
constexpr int32_t MESSAGE_RECOVERED_BUTTON = 200014;
constexpr int32_t MESSAGE_RECOVERED_PARAMETER = 200015;
constexpr int32_t MESSAGE_SHORT_TITLE = 200016;
constexpr int32_t MESSAGE_SHORT_TEXT = 200017;
constexpr int32_t MESSAGE_SHORT_DECIDE = 200018;
constexpr int32_t MESSAGE_SHORT_CANCEL = 200019;
constexpr int32_t MESSAGE_CONFIRM_TITLE = 40320;
constexpr int32_t MESSAGE_CONFIRM_TEXT = 40321;
constexpr int32_t MESSAGE_CONFIRM_DECIDE = 40322;
constexpr int32_t MESSAGE_CONFIRM_CANCEL = 40323;
// Used until openDialog finds music that has a tempo of its own.
constexpr int32_t MENU_BPM = 128;
constexpr int32_t BEATS_PER_BAR = 4;
constexpr int32_t RHYTHM_DIVISOR = 59;
// A cap for the label only; _opponentFan keeps the full number.
constexpr int32_t SHOWN_MOST = 99999;
// Has to agree with PLAY_COST_TEXT, the same cost as the Play button shows it.
constexpr int32_t PLAY_COST = 1;
// A request sent from the callback of another goes into the other slot: in a recovery the points
// go in the first, the user data in the second and the new points in the first again.
constexpr int32_t FIRST_SLOT = 0;
constexpr int32_t SECOND_SLOT = 1;
constexpr const char* PLAY_COST_TEXT = "1";

const MGameBasicInfo* constants()
{
    // May be null, so those who use it test it before they read a price.
    return ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
}

int32_t disksHeld()
{
    return static_cast<int32_t>(AccountData::getInstance()->getRealMoney());
}

}  // namespace

DialogEndContentsBattleSetup::DialogEndContentsBattleSetup()
{
    // The back steps are tried from the top, the front window first: the shop, the dialog of the
    // play chain, the dancer's details, and last this dialog itself. Each step returns whether it
    // had something to close.
    _tempo.setBpm(MENU_BPM, BEATS_PER_BAR);
    // The shop, and its birth-date step, stand in front of everything else here.
    _back.closeWith([this] { return _shop && _shop->closeSomething(); })
        .thenSound()
        .closeWith([this] {
            // This step plays the sound itself and turns Play on again, since _onPlay switched it
            // off when the chain began.
            if (!_append)
                return false;
            SoundUtils::playSe(SE_SYS_CANSEL);
            closeAppendDialog();
            _setPlayTouch(true);
            return true;
        })
        .closeWith([this] { return _charaDetail && _charaDetail->isVisible() && _charaDetail->closeSomething(); })
        .leave([this] { closeDialog(false); });
}

DialogEndContentsBattleSetup::~DialogEndContentsBattleSetup() = default;

void DialogEndContentsBattleSetup::setup(ServerAPICall* call, int32_t teamIndex)
{
    _layout = ui::load(CSB_FILE, this);
    // Without a layout nothing else is built, and _call and _pager are not set either.
    if (!_layout)
        return;
    _layout.setPosition({0, 0});
    _call = call;
    setServerAPICall(call);
    // An owner may have set the two hosts beforehand; only a missing one is taken from this
    // layout.
    if (!menuWindowHost) {
        menuWindowHost = _layout["pq_Menuwindow"];
        _layout["pq_Menuwindow"].setZOrder(1);
    }
    if (!dialogHost)
        dialogHost = _layout["pq_DialogNode"];
    _timeline = _layout.getTimeline();

    // The pager and the booths come first, because setupStage later writes the opponent into both.
    _initTeamSelect(teamIndex);
    initStageEnemyBooth();
    initButtons();
    AccountData::getInstance()->resetSelectHelperUser();
    _teamName = _layout["TeamNeme/pq_TeamName"];
    _teamNumber = _layout["TeamNeme/pq_TeamNumber"];

    onBackKey([this] { backButtonFunc(); }, {.sound = SE_NONE, .ownVisibility = true});
    setVisible(false);

    // Needs dialogHost, which is settled above.
    _dialogs = UtilDialogManager::createOn(dialogHost, getTouchManager());
    ui::ChromeOptions options = DialogSetup::chromeOverScreen(getTouchManager(), _dialogs, menuWindowHost);
    options.backStack = &_back;
    options.title = MESSAGE_TITLE;
    const ui::Chrome chrome = ui::placeChrome(this, nullptr, _layout, options);
    _menu = chrome.menu;
    _titleBand = chrome.title;
    ui::Element(dialogHost).setZOrder(1);
    // Called by hand now that the name and number labels are known, so that the first team shows
    // without waiting for a change in the pager.
    updateMenuByChangeTeam();
    auto* detail = ui::addDialog<DialogCharaDetail>(dialogHost, getTouchManager());
    _charaDetail = detail;
    // Each dancer shown loses its new mark.
    detail->_onUnitShown = [](int32_t unitId) { CharaIconNode::setIsCharaNewIcon(unitId); };
    // The dialog rests, hidden, until openDialog resumes it.
    pause();
}

void DialogEndContentsBattleSetup::_initTeamSelect(int32_t teamIndex)
{
    _pager = make<TeamSelectParts>();
    _pager->setTouchManager(getTouchManager());
    // The callbacks are in place before initSetup, so the pager has them from its first team on.
    _pager->teamChangedCallback = [this] { updateMenuByChangeTeam(); };
    _pager->unitLongPressCallback = [this](int32_t unitId, int32_t) {
        if (!_charaDetail)
            return;
        // The details page through the whole team, so they get the full list and the place of the
        // pressed dancer in it. A unit that is not in the list opens the first page.
        const auto at = std::ranges::find(_teamUnits, unitId);
        const auto index = at == _teamUnits.end() ? 0 : static_cast<int32_t>(at - _teamUnits.begin());
        _charaDetail->setArgByUnitBaseIdList(_call, _teamUnits, _teamUnitFlags, index, false);
        _charaDetail->openDialog();
    };
    _pager->initSetup(_layout["pq_TeamInOrganization"], teamIndex);
    _pager->setEffectiveIconType(EffectiveIconEnable_Battle);
}

void DialogEndContentsBattleSetup::updateMenuByChangeTeam()
{
    if (!_pager)
        return;
    AccountData& account = *AccountData::getInstance();
    const int32_t index = _pager->getCurrentTeamIndex();
    const std::vector<TeamData>& teams = account.getTeams();
    // The two lists run in parallel and are always refilled together; the long press hands both to
    // the dancer's details.
    _teamUnits.clear();
    _teamUnitFlags.clear();
    // An index outside the teams leaves both lists empty and the old name standing.
    if (index >= 0 && index < static_cast<int32_t>(teams.size())) {
        const TeamData& team = teams[static_cast<size_t>(index)];
        _teamName.setText(team.team_name);
        // Empty places hold 0 and are left out, so a team of 11, 0, 12 gives the list 11, 12 and
        // the details have no blank page.
        for (const int32_t unit : team.unit_no)
            if (unit != 0) {
                _teamUnits.push_back(unit);
                _teamUnitFlags.push_back(true);
            }
    }
    // The pager counts teams from 0, while the label and setCurrentTeam count from 1: index 2 is
    // team 3.
    _teamNumber.setText(fmt::format("{}", index + 1));
    account.setCurrentTeam(index + 1);
}

void DialogEndContentsBattleSetup::initStageEnemyBooth()
{
    _booths.fill(nullptr);
    const ui::Element window = _layout["EnemyWindow"];
    for (int32_t i = 0; i < ENEMY_SLOTS; ++i) {
        // Slots count from 0 and the names in the layout from 01, so slot 0 looks for pq_ebooth01.
        const ui::Element placeholder = window.optional(fmt::format("pq_ebooth{:02}", i + 1));
        // The slot then stays null in _booths, which setupStageEnemyBooth allows for.
        if (!placeholder)
            continue;
        // The placeholder only marks that the layout has this slot. A real booth takes over, and
        // its position is set for each opponent.
        placeholder.remove();
        auto* booth = engine::create<StageDetailBoothParts>();
        window.addChild(booth);
        booth->initSetup();
        _booths[static_cast<size_t>(i)] = booth;
    }
}

void DialogEndContentsBattleSetup::initButtons()
{
    // The buttons are silent because _leaveTo and _beginStage play sounds of their own.
    const ButtonOptions pressed{.sound = SE_NONE, .grow = Grow::Parent, .releasesLast = true};
    // Kept, as _setPlayTouch switches this button off and on during the play chain.
    _playButton = _buttons.wire(_layout["pq_PlayButton/Button"], [this] { _onPlay(); },
                                {.sound = SE_NONE, .grow = Grow::None, .releasesLast = true});
    _buttons.wire(
        _layout["pq_HenseiButton/Button"], [this] { _leaveTo(SCENE_CHARA_ORGANIZATION, false); }, pressed);
    _layout["pq_HenseiButton/Button"].show();
    _buttons.wire(
        _layout["pq_StrengthenButton/Button"], [this] { _leaveTo(SCENE_CHARA_STRENGTHEN, true); }, pressed);
    _layout["pq_StrengthenButton/Button"].show();
    _buttons.wire(
        _layout["pq_TipsButton/Button"], [this] { _openStageDetail(); }, pressed);
}

// One opponent

void DialogEndContentsBattleSetup::setupStage(const ResponseEndContentsUserData& opponent, int32_t seasonId,
                                              int32_t stageId, int32_t opponentIndex)
{
    // Needs setup to have run. The opponent's values are copied because the begin request and the
    // way back use them long after this call.
    _seasonId = seasonId;
    _stageId = stageId;
    _opponentClass = opponent.classId;
    _opponentFan = opponent.fan;
    _opponentName = opponent.user_name;
    _opponentNo = opponent.no;
    _opponentIndex = opponentIndex;
    // A title that the table lacks shows no name.
    const PlayerTitleInfo* title = ConstData::getInstance()->getPlayerTitle(opponent.title);
    _opponentTitle = title ? title->title : std::string();

    // Picks the enemies that the next call draws, so the two cannot change places.
    setupStageEnemyUbidAndRecommendTeam(opponent);
    setupStageEnemyBooth();
    _layout["pq_PlayButton/pq_value"].setText(PLAY_COST_TEXT);
    if (const ui::Element rank = _layout.optional("playerdata/rank")) {
        // The badge draws into the layout's own badge nodes.
        if (!_rankIcon) {
            _rankIcon = BattleRankIconNode::create();
            addChild(_rankIcon);
        }
        _rankIcon->setup(_opponentClass, rank);
    }
    // 123456 fans are shown as 99999.
    _layout.optional("playerdata/fame/num").setText(std::min(_opponentFan, SHOWN_MOST));

    // Done for the first opponent only: an empty holder takes over the position, scale and
    // rotation of the layout's icon, which is then removed. Later opponents find the holder ready.
    if (!_titleHolder) {
        const ui::Element trophy = _layout.optional("playerdata/trophy");
        if (const ui::Element icon = trophy.optional("icon")) {
            _titleHolder = trophy.add<Node>();
            _titleHolder->setPosition(icon->getPosition());
            _titleHolder->setScale(icon->getScale());
            _titleHolder->setRotation(icon->getRotation());
            icon.remove();
        }
    }
    if (_titleHolder) {
        // Clears the icon of the opponent before, which would otherwise stay under the new one.
        _titleHolder.removeAllChildren();
        auto* icon = _titleHolder.add<ItemIconSmallNode>();
        icon->setup(ServerObjectType_Title, opponent.title);
    }
    _layout.optional("playerdata/trophy/text").setText(_opponentTitle);
    _layout.optional("playerdata/name").setText(_opponentName);
}

void DialogEndContentsBattleSetup::setupStageEnemyUbidAndRecommendTeam(const ResponseEndContentsUserData& opponent)
{
    // The opponent's first unit goes last: units a, b, c are listed as b, c, a when there are
    // slots enough. If the others already fill the slots, the first is left out.
    std::vector<const ResponseEndContentsUnitData*> listed;
    for (size_t i = 1; i < opponent.unit_data.size() && listed.size() < ENEMY_SLOTS; ++i)
        listed.push_back(&opponent.unit_data[i]);
    if (!opponent.unit_data.empty() && listed.size() < ENEMY_SLOTS)
        listed.push_back(&opponent.unit_data.front());

    // Clears the opponent before, so that slots this one does not fill read as empty.
    _enemies.fill({});
    _enemyAttribute = 0;
    std::vector<int32_t> attributes;
    size_t next = 0;
    for (const ResponseEndContentsUnitData* unit : listed) {
        const UnitDataBase* base = ConstData::getInstance()->getUnitBase(unit->unitId);
        // A unit that the table lacks is skipped without using up a slot. The known ones therefore
        // stand at the front of _enemies with no gap, which setupStageEnemyBooth relies on.
        if (!base)
            continue;
        // The first known unit in the list sets the attribute by which the pager marks compatible
        // dancers; with none known it stays 0.
        if (attributes.empty())
            _enemyAttribute = base->attribute;
        attributes.push_back(base->attribute);
        _enemies[next++] = {base->unit_id, unit->level};
    }
    // The pager gets every attribute for its recommended team, but only the first one for the
    // marks.
    if (_pager) {
        _pager->setRecommendTeamIndex(attributes);
        _pager->setEmableCharaCompatibleDraw(true, _enemyAttribute);
    }
}

void DialogEndContentsBattleSetup::setupStageEnemyBooth()
{
    // All are hidden first, as this opponent may have fewer units than the last.
    for (StageDetailBoothParts* booth : _booths)
        if (booth)
            booth->setVisible(false);
    int32_t count = 0;
    // The filled slots are the first ones, so their number is also the end of the loop below.
    for (const EnemyUnit& enemy : _enemies)
        count += enemy.unitId > 0 ? 1 : 0;
    for (int32_t i = 0; i < count; ++i) {
        StageDetailBoothParts* booth = _booths[static_cast<size_t>(i)];
        if (!booth)
            continue;
        booth->setChara(_enemies[static_cast<size_t>(i)].unitId, i + 1);
        // Spreads the booths evenly about x = 0. Three stand at -1, 0 and 1 times the spacing, two
        // at -0.5 and 0.5.
        booth->setPosition(static_cast<float>(i) * BOOTH_SPACING - static_cast<float>(count - 1) * BOOTH_SPACING * 0.5f,
                           BOOTH_Y);
        booth->setVisible(true);
    }
    // With a stage that the table lacks, the pager keeps the level it had.
    if (const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId); stage && _pager) {
        _pager->requiredLevel = stage->level;
        _pager->updateCharaInfoParameter();
    }
}

// Leaving and details

void DialogEndContentsBattleSetup::_leaveTo(eSceneID scene, bool strengthen)
{
    // The team and the opponent travel along in the intent, so that the ranked screen can come
    // back to the same choice.
    const int32_t focused = _pager ? _pager->getCurrentTeamIndex() : 0;
    Intent intent = SetupReturnIntent{.teamIndex = focused, .opponentIndex = _opponentIndex}.toIntent();
    // Strengthening also has to be told which scene to go back to; this is written into the same
    // intent, beside the return data.
    if (strengthen)
        CharaStrengthenIntent{.backScene = SCENE_END_CONTENTS_BATTLE, .focusTeamIndex = focused}.writeTo(intent);
    touchButtonEnd();
    ui::leave(scene, &intent);
    // From here on the screen is on its way out: no more updates, and its listeners go, so a
    // further key or touch cannot start a second change of scene.
    unscheduleUpdate();
    events().removeAll(this);
    SoundUtils::playSe(SE_SYS_OK);
}

void DialogEndContentsBattleSetup::_openStageDetail()
{
    std::array<int32_t, ENEMY_SLOTS> ids{};
    // Slots without an enemy are passed on as 0.
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = _enemies[i].unitId;
    ui::addDialog<DialogBattleStageDetail>(ui::Element(dialogHost), nullptr, ids);
}

// Play

void DialogEndContentsBattleSetup::_setPlayTouch(bool on)
{
    // Switched off by _onPlay. A way out of the chain that stays on this screen has to switch it
    // on again, or the player could not try once more.
    if (_playButton)
        _playButton->setTouchEnabled(on);
}

void DialogEndContentsBattleSetup::_onPlay()
{
    // No new start while a request is running or its error is still on show.
    if (!_call || _call->isConnecting() || _call->isShowingErrorDialog())
        return;
    // Off before anything else happens, so a second tap cannot start a second chain.
    _setPlayTouch(false);
    // Remembered for _beginStage, which runs only after requests and dialogs.
    _chosenTeamIndex = _pager ? _pager->getCurrentTeamIndex() : 0;
    AccountData& account = *AccountData::getInstance();
    account.setCurrentTeam(account.getTeamNoFromTeamIndex(_chosenTeamIndex));
    // The question takes over from here; one of its callbacks turns Play on again.
    if (_checkAccessoryLimit())
        return;
    checkBattlePointByConnection();
}

bool DialogEndContentsBattleSetup::_checkAccessoryLimit()
{
    if (!AccountData::getInstance()->isAccessoryUpperLimitFull())
        return false;
    // Made once and opened again on later tries, unlike the other dialogs of the chain, which are
    // made anew each time. Its callbacks clear _append and turn Play on.
    if (!_accessoryLimitConfirm) {
        _accessoryLimitConfirm = addAccessoryLimitQuestion(
            dialogHost, &_appendLock, [this] { _append = nullptr; }, [this] { _setPlayTouch(true); });
    }
    _append = _accessoryLimitConfirm.get();
    _accessoryLimitConfirm->openDialog();
    return true;
}

void DialogEndContentsBattleSetup::checkBattlePointByConnection()
{
    if (!_call)
        return;
    // Asks for the points first, so that the choice rests on the server's count. Enough points
    // lead to the confirm; too few lead to the recovery, or to the shop when the disks do not
    // cover it either.
    _call->request(PostDataKVS_battleGetPoint(),
                   guarded(this,
                           [this](HttpClient*, HttpResponse* response) {
                               if (!response) {
                                   _setPlayTouch(true);
                                   return;
                               }
                               // Read from the ranked data and not from the response, which serves
                               // here only to show that the request went through.
                               const int32_t points = EndContentsData::getInstance()->getBattlePointData().battle_point;
                               if (points >= PLAY_COST) {
                                   openPlayConfirmDialog(PLAY_COST, points, [this](bool play) {
                                       if (play)
                                           _beginStage(true);
                                       else
                                           _setPlayTouch(true);
                                   });
                                   return;
                               }
                               const MGameBasicInfo* basic = constants();
                               // Without the constants there is no price to offer, so the chain
                               // ends and Play comes back.
                               if (!basic) {
                                   _setPlayTouch(true);
                                   return;
                               }
                               const int32_t cost = basic->battle_point_recover_disks;
                               // Holding exactly the price is enough: at a price of 50, 49 disks
                               // lead to the shortage dialog and 50 to the recovery.
                               if (disksHeld() < cost)
                                   openShortDiamondDialog(cost, disksHeld());
                               else
                                   openSelectRecoverBattlePointDialog(disksHeld(), cost, points,
                                                                      basic->battle_point_limit_num);
                           }),
                   FIRST_SLOT);
}

void DialogEndContentsBattleSetup::_append_(DialogBase* dialog)
{
    // There is room for one dialog only, so each opener calls closeAppendDialog before it builds
    // its own.
    _append = dialog;
    dialog->openDialog();
}

void DialogEndContentsBattleSetup::openPlayConfirmDialog(int32_t cost, int32_t held, std::function<void(bool)> then)
{
    // Takes down a dialog left from an earlier step, as _append can name just one.
    closeAppendDialog();
    auto* confirm = ui::addDialog<DialogPlayStageConfirm>(
        ui::DialogPlace::onceSetUp(dialogHost), &_appendLock, ui::setUpWith([&](DialogPlayStageConfirm& made) {
            made.setup();
            made.setDialogText(messageText(MESSAGE_CONFIRM_TITLE), messageText(MESSAGE_CONFIRM_TEXT),
                               messageText(MESSAGE_CONFIRM_DECIDE), messageText(MESSAGE_CONFIRM_CANCEL));
            made.setDrawValue(cost, held, DialogPlayStageConfirm::CONSUME_BATTLE_POINT, true);
            // Captures then by value, because the press comes after this method has returned.
            // _append is cleared before then runs, so the next step does not close this dialog a
            // second time.
            made.setDecidedFunc([this, then] {
                _append = nullptr;
                then(true);
            });
            made.setCanceledFunc([this, then] {
                _append = nullptr;
                then(false);
            });
        }));
    _append_(confirm);
}

void DialogEndContentsBattleSetup::_beginStage(bool withButton)
{
    // The parameter says whether Play comes back after a begin that worked: it does after the
    // confirm, and does not after a recovery. After a failed begin it comes back in both cases.
    if (!_call)
        return;
    _busy = true;
    SoundUtils::playSe(SE_SYS_STG_DECIDE);
    // One nonce for the whole battle: it goes out with the request and on to the stage's settings,
    // which ties the two together.
    const int64_t nonce = HttpContext::getInstance()->makeNonceValue();
    EndContentsData& ranked = *EndContentsData::getInstance();
    // With no opponents loaded there is nobody to fight, so the chain ends before a request is
    // sent.
    if (ranked.getEnemyUserDataList().empty()) {
        _busy = false;
        _setPlayTouch(true);
        return;
    }
    AccountData& account = *AccountData::getInstance();
    PostDataKVS_battleBeginStage begin;
    begin.m_stage_id = _stageId;
    // The index remembered by _onPlay is turned into the team number that the server knows.
    begin.team_no = account.getTeamNoFromTeamIndex(_chosenTeamIndex);
    begin.help_pos = 0;
    begin.opponent_no = _opponentNo;
    _call->setParentNode(dialogHost, 1);
    _call->setPostData(&begin);
    // Set before send, so the answer finds it.
    _call->setCallback(guarded(this,
                               [this, nonce, withButton](HttpClient*, HttpResponse* response) {
                                   _busy = false;
                                   // Only a begin that the server took is reported.
                                   if (response) {
                                       AppsFlyer::sendBeginStage(_stageId, static_cast<int32_t>(eGameMode::EndContents),
                                                                 false);
                                       // Carries to the stage what it cannot ask this screen for
                                       // any more: the season, the opponent's place in the list,
                                       // the team, and the scene to come back to.
                                       Ref<StageSettingData> setting = StageSettingData::create();
                                       setting->mStageID = _stageId;
                                       setting->mGameMode = eGameMode::EndContents;
                                       setting->mBackSceneID = SCENE_END_CONTENTS_BATTLE;
                                       setting->mEventID = _seasonId;
                                       setting->mEnemyUserIndex = _opponentIndex;
                                       setting->mTeamNo = AccountData::getInstance()->getCurrentTeamNo();
                                       setting->mBeginNonce = nonce;
                                       // The server's answer goes to the stage as it came, and
                                       // only if it holds that part.
                                       if (_call->getResponseData().contains("response"))
                                           setting->mBeginResponse = _call->getResponseData().get("response");
                                       setting->genStageController();
                                       ui::leaveWithoutFade(SCENE_STAGE, nullptr, setting.get());
                                   }
                                   // A failed begin leaves the dialog open for another try.
                                   if (withButton || !response)
                                       _setPlayTouch(true);
                               }),
                       FIRST_SLOT);
    // Sends the data and the callback set on _call above.
    _call->send(FIRST_SLOT, nonce);
}

// Battle points

void DialogEndContentsBattleSetup::openSelectRecoverBattlePointDialog(int32_t held, int32_t cost, int32_t points,
                                                                      int32_t limit)
{
    // Reached when the points are short but the disks suffice.
    closeAppendDialog();
    auto* dialog = ui::addDialog<DialogPurchaseParamConfirm>(
        ui::DialogPlace::onceSetUp(dialogHost), &_appendLock, ui::setUpWith([&](DialogPurchaseParamConfirm& made) {
            made.setup();
            made.setDialogText(messageText(MESSAGE_RECOVER_TITLE), formatMessage(MESSAGE_RECOVER_TEXT, cost),
                               messageText(MESSAGE_RECOVER_DECIDE), messageText(MESSAGE_RECOVER_CANCEL));
            // Shows what the recovery adds: with 0 points and a limit of 5 that is 5.
            made.setAddParamaterText(messageText(MESSAGE_RECOVER_PARAMETER), limit - points, limit, false);
            made.setShortageParamaterText(held, cost, DialogPurchaseParamConfirm::TYPE_DISK, true);
            // _append is not cleared here, because recoverBattlePoint does that first thing.
            made.setDecidedFunc([this] { recoverBattlePoint(); });
            made.setCanceledFunc([this] {
                _append = nullptr;
                _setPlayTouch(true);
            });
        }));
    _append_(dialog);
}

void DialogEndContentsBattleSetup::recoverBattlePoint()
{
    // Runs three requests one after the other: the recovery, the user data, and the points in
    // checkCurrentBattlePoint. Its callers in this file have used _call already, so it must be
    // set.
    _busy = true;
    _append = nullptr;
    _call->request(PostDataKVS_battleRecoverPoint(),
                   guarded(this,
                           [this](HttpClient*, HttpResponse* response) {
                               _busy = false;
                               // A refused recovery ends here: no notice, and no battle.
                               if (!response) {
                                   _setPlayTouch(true);
                                   return;
                               }
                               // Raised again for the second request, as the line above has let go
                               // of the first.
                               _busy = true;
                               _call->request(PostDataKVS_getUserData(),
                                              guarded(this,
                                                      [this](HttpClient*, HttpResponse*) {
                                                          _busy = false;
                                                          // Goes on whatever this answer was, since the
                                                          // recovery itself has already been accepted.
                                                          checkCurrentBattlePoint();
                                                      }),
                                              SECOND_SLOT);
                           }),
                   FIRST_SLOT);
}

void DialogEndContentsBattleSetup::checkCurrentBattlePoint()
{
    // The last request of the recovery. The notice then shows the number that the ranked data
    // works out for this moment.
    _busy = true;
    _call->request(PostDataKVS_battleGetPoint(),
                   guarded(this,
                           [this](HttpClient*, HttpResponse*) {
                               _busy = false;
                               openNoticeRecoverBattlePointDialog(
                                   EndContentsData::getInstance()->CalculateCurrentBattlePoint());
                           }),
                   FIRST_SLOT);
}

void DialogEndContentsBattleSetup::openNoticeRecoverBattlePointDialog(int32_t points)
{
    closeAppendDialog();
    auto* dialog = ui::addDialog<DialogPurchaseParamResult>(
        ui::DialogPlace::onceSetUp(dialogHost), &_appendLock, ui::setUpWith([&](DialogPurchaseParamResult& made) {
            made.setup();
            made.setDialogText(messageText(MESSAGE_RECOVERED_TITLE), messageText(MESSAGE_RECOVERED_TEXT),
                               messageText(MESSAGE_RECOVERED_BUTTON));
            made.setResultParamaterText(formatMessage(MESSAGE_RECOVERED_PARAMETER, points), points, false);
            // Goes straight to the battle without the play confirm, as the player has just paid
            // for it. Backing out instead closes the notice, and the back step turns Play on.
            made.setDecidedFunc([this] {
                _append = nullptr;
                _beginStage(false);
            });
        }));
    _append_(dialog);
}

void DialogEndContentsBattleSetup::openShortDiamondDialog(int32_t cost, int32_t held)
{
    closeAppendDialog();
    auto* dialog = ui::addDialog<DialogShortageConfirm>(
        ui::DialogPlace::onceSetUp(dialogHost), nullptr, ui::setUpWith([&](DialogShortageConfirm& made) {
            made.setup();
            made.setDialogText(messageText(MESSAGE_SHORT_TITLE), messageText(MESSAGE_SHORT_TEXT),
                               messageText(MESSAGE_SHORT_DECIDE), messageText(MESSAGE_SHORT_CANCEL));
            made.setDrawValue(cost, held, DialogShortageConfirm::TYPE_DISK, true);
            // Play stays off on the way into the shop; the shop's closedFunc decides what comes
            // next.
            made.setDecidedFunc([this] {
                _append = nullptr;
                openShopDialog();
            });
            made.setCanceledFunc([this] {
                _append = nullptr;
                _setPlayTouch(true);
            });
        }));
    _append_(dialog);
}

void DialogEndContentsBattleSetup::openShopDialog()
{
    auto* shop = ui::addDialog<DialogShop>(dialogHost, &_appendLock, &_appendLock, _call);
    // Kept for the first back step, which lets the shop close its own windows before anything
    // behind it.
    _shop = shop;
    shop->closedFunc = guarded(this, [this] {
        // The purchase may have changed the disks, so the user data is fetched before they are
        // compared with the price. If they still fall short, or the request fails, Play comes back
        // and nothing is spent.
        _busy = true;
        _call->request(PostDataKVS_getUserData(),
                       guarded(this,
                               [this](HttpClient*, HttpResponse* response) {
                                   _busy = false;
                                   const MGameBasicInfo* basic = constants();
                                   // Enough disks now: the recovery goes at once, with no confirm.
                                   if (response && basic && disksHeld() >= basic->battle_point_recover_disks)
                                       recoverBattlePoint();
                                   else
                                       _setPlayTouch(true);
                               }),
                       SECOND_SLOT);
    });
    shop->openDialog();
}

// Opening and closing

void DialogEndContentsBattleSetup::openDialog()
{
    // Starts from a known state: hidden, paused and with no action running or dialog left over.
    // The immediate form plays no sound and calls no closing callbacks.
    closeDialog(true);
    setVisible(true);
    resume();
    touchButtonBegan();
    // Set at each opening, so that the call's own windows appear on this dialog's host.
    if (_call)
        _call->setParentNode(dialogHost, 1);
    if (_titleBand)
        _titleBand->playAnim();
    openBeginFunc();
    touchButtonEnd();
    openedFunc();
    _setPlayTouch(true);
    // Takes the tempo of the music now playing for the Play button's pulse. With no player, or a
    // tempo of 0, the earlier one stays.
    if (SoundPlayer* player = SoundUtils::getLastedBgmPlayer(true)) {
        if (const int32_t bpm = SoundUtils::getBgmBpm(player); bpm > 0)
            _tempo.setBpm(bpm, BEATS_PER_BAR);
    }
    _isOpen = true;
    // closeDialog stops the layout's actions, the timeline among them, so it is started again
    // unless it is still running there.
    if (_layout && _timeline && !Timeline::of(_layout))
        _layout->runAction(_timeline.get());
    _layout.play();
    // Drives the Play button's pulse, until closeDialog or _leaveTo stops it.
    scheduleUpdate();
}

void DialogEndContentsBattleSetup::closeDialog(bool immediately)
{
    // Two ways to close. The immediate one hides the dialog here, so the visible part below is
    // skipped along with its sound and callbacks. The other stops an animation still running and
    // then closes in full.
    if (immediately || (_layout && !_layout->getActions().empty())) {
        if (_layout)
            _layout->stopAllActions();
        if (immediately) {
            setVisible(false);
            pause();
        }
        setTouchAction(false);
    }
    if (isVisible()) {
        SoundUtils::playSe(SE_SYS_CANSEL);
        touchButtonBegan();
        // The owner hears of the closing twice: before the dialog is hidden, and again once it is
        // hidden and paused.
        closeBeginFunc();
        setVisible(false);
        pause();
        touchButtonEnd();
        closedFunc();
        _isOpen = false;
        unscheduleUpdate();
    }
    // Runs on both ways, so no dialog of the play chain outlives this one on the screen.
    closeAppendDialog();
}

void DialogEndContentsBattleSetup::closeAppendDialog()
{
    // May be called with nothing open. It does not turn Play on, which is left to the caller.
    if (_append)
        _append->closeDialog(false);
    _append = nullptr;
}

void DialogEndContentsBattleSetup::update(float)
{
    // The time step is not used: the pulse is placed by the music's clock, so slow frames cannot
    // make it drift.
    _updateButton();
}

void DialogEndContentsBattleSetup::_updateButton()
{
    // A layout without the rhythm animation just has no pulse.
    if (!_timeline || !_timeline->hasAnimation(ui::RHYTHM_ANIMATION))
        return;
    const FrameRange range = _timeline->getAnimation(ui::RHYTHM_ANIMATION);
    const int32_t length = range.end - range.start;
    // The music's time comes in milliseconds.
    const double seconds = static_cast<double>(SoundUtils::getBgmTime(SoundUtils::getLastedBgmPlayer(true))) / 1000.0;
    // A longer animation spans more beats. One of 118 frames gives 118 / 59 = 2, so it runs once
    // in two beats; anything shorter than 59 frames would give 0 and is raised to 1, which avoids
    // dividing by zero.
    const double beats = _tempo.secToBeat(seconds) / std::max(1, length / RHYTHM_DIVISOR);
    // The fraction is the place within the current pass. With 118 frames, beat 3 gives 3 / 2 = 1.5
    // and so frame 59 after the start. The fraction stays below 1, so the end frame is not passed.
    _timeline->pauseAt(range.start + static_cast<int32_t>((beats - std::floor(beats)) * length));
}
