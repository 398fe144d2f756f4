/*
 * Builds the stage set-up dialog and fills it for one stage at a time. The chrome and the team
 * pager are built once; then `setupStage` or its HiRate, Advent or Live counterpart sets the mode
 * and ids and fills in name, bosses, stars and play button from the master data, and `openDialog`
 * shows the result. Turning the pager runs `updateMenuByChangeTeam`, which makes the shown team
 * the account's current one. While the dialog is open, `update` recolours the cost and keeps the
 * layout's rhythm animation on the beat of the music.
 */
#include "parts/setup/DialogSetup.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/friend/DialogFriendOrganization.h"

#include "base/app/GameApp.h"
#include "battle/engine/controller/StageSettingData.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/setup/StageDetailBoothParts.h"
#include "parts/team/TeamLuckNode.h"
#include "parts/team/TeamSelectParts.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/objects/ItemIconSmallNode.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_STAMINA_COST = 40326;
constexpr int32_t MENU_BPM = 128;
constexpr int32_t BEATS_PER_BAR = 4;
constexpr int32_t RHYTHM_DIVISOR = 59;  // frames of one beat loop in the layouts
constexpr int32_t PAGER_DROP = 2;
constexpr const char* TITLE_STAGE = "ステージ詳細";
constexpr const char* TITLE_LIVE_STAGE = "ライブステージ詳細";
constexpr const char* DIFFICULTY_HARD = "ハード";
constexpr const char* DIFFICULTY_NORMAL = "ノーマル";
constexpr int32_t HARD = 2;

// Takes null, so callers can pass a text or node that the layout may not have.
void hideAndPause(Node* node)
{
    if (!node)
        return;
    node->setVisible(false);
    node->pause();
}

}  // namespace

DialogSetup::DialogSetup()
{
    // A starting tempo, kept until `openDialog` finds music with a tempo of its own.
    _tempo.setBpm(MENU_BPM, BEATS_PER_BAR);
}

DialogSetup::~DialogSetup() = default;

bool DialogSetup::init()
{
    return DialogBase::init();
}

void DialogSetup::setTouchManager(TouchManager* lock)
{
    DialogBase::setTouchManager(lock);
}

void DialogSetup::_lockButtons()
{
    touchButtonBegan();
}

void DialogSetup::_unlockButtons()
{
    touchButtonEnd();
}

void DialogSetup::setup(int32_t teamIndex, bool playable)
{
    setupFrame(teamIndex, playable);
    setupChrome();
    setupTeams();
}

void DialogSetup::setupFrame(int32_t teamIndex, bool playable)
{
    _playable = playable;
    _firstTeamIndex = teamIndex;
    _layout = ui::load(CSB_FILE_NAME, this);
    // Without a layout nothing else is built; `setupChrome` and `setupTeams` test `_layout` for
    // the same reason.
    if (!_layout)
        return;
    _layout.setPosition({0, 0});
    // A host that the owner set beforehand is kept; the layout's own node is the fallback.
    // `initButtons` and `setupChrome` use these hosts, so they are settled first.
    if (!menuWindowHost) {
        menuWindowHost = _layout["pq_Menuwindow"];
        _layout["pq_Menuwindow"].setZOrder(1);
    }
    if (!dialogHost)
        dialogHost = _layout["pq_DialogNode"];
    _layout["pq_DialogNode"].setZOrder(1);

    _teamNameText = _layout.find<Text>("TeamNeme/pq_TeamName");
    _costText = _layout.find<Text>("pq_PlayButton/pq_value");
    _stageNameText = _layout.find<Text>("EnemyWindow/pq_SkillName_0");
    _difficultyText = _layout.find<Text>("EnemyWindow/pq_Difficulty");
    _timeline = _layout.getTimeline();

    const ui::Element enemyWindow = _layout["EnemyWindow"];
    for (int32_t i = 0; i < BOSS_BOOTHS; ++i) {
        // The layout's placeholder only lends its position: it is removed and a booth takes its
        // place. Names count from 1, so `_booths[0]` replaces `pq_ebooth01`. Where there is no
        // placeholder the entry stays null, and `_setupBosses` skips it.
        const ui::Element placeholder = enemyWindow.optional(fmt::format("pq_ebooth{:02}", i + 1));
        if (!placeholder)
            continue;
        const Vec2 at = placeholder->getPosition();
        placeholder.remove();
        auto* booth = engine::create<StageDetailBoothParts>();
        booth->setPosition(at);
        enemyWindow.addChild(booth);
        booth->initSetup();
        _booths[i] = booth;
    }

    initButtons(playable);

    // The stars are numbered without gaps, and the first missing number ends the search: with
    // star01, star02 and star04, two are found. Star n is therefore `_stars[n - 1]`.
    for (int32_t n = 1;; ++n) {
        Node* star = _layout->getChildByName(fmt::format("star{:02}", n));
        if (!star)
            break;
        _stars.push_back(star);
    }

    onBackKey([this] { closeDialog(false); }, {.ownVisibility = true});

    setVisible(false);
    pause();
    _costTimer = 0;
    _costRefreshOn = false;
}

void DialogSetup::setupTeams()
{
    setupChrome();
    // An existing pager ends the call here. Besides saving work, this keeps the shift below from
    // being applied again, which would move the pager further down with each stage.
    if (!_layout || _pager)
        return;
    Node* pagerRoot = _layout["pq_TeamInOrganization"];
    if (pagerRoot)
        pagerRoot->setPosition(pagerRoot->getPosition() - Vec2(0, PAGER_DROP));
    _pager = make<TeamSelectParts>();
    _pager->setTouchManager(getTouchManager());
    _pager->showHelper = true;
    _pager->teamChangedCallback = [this] { updateMenuByChangeTeam(); };
    _pager->unitTapCallback = [this](int32_t, int32_t slot) { _openCharaDetail(slot); };
    _pager->unitLongPressCallback = [this](int32_t, int32_t slot) { _openCharaDetail(slot); };
    _pager->initSetup(pagerRoot, _firstTeamIndex);
    setupLuckNode();
}

void DialogSetup::setupLuckNode()
{
    const ui::Element holder = _layout.optional("pq_DescentLuckNode");
    if (!holder)
        return;
    // `setupTeams` makes the node with whatever mode is set at that moment. A later call finds it
    // there and only hands it the new mode, so its button isn't added to `_buttons` twice.
    if (_luckNode) {
        _luckNode->setGameMode(_mode, true);
        return;
    }
    if (!_pager)
        return;
    _luckNode = make<TeamLuckNode>();
    // The pager counts teams from 0 and the luck node from 1, so the first team is passed as 1;
    // `updateMenuByChangeTeam` adds the same 1.
    _luckNode->init(_mode, _pager->getCurrentTeamIndex() + 1, 0);
    _luckNode->setTouchManager(getTouchManager());
    _luckNode->setItemButton(dialogHost);
    holder.addChild(_luckNode);
    _buttons.add(_luckNode->getItemIconButtonNode());
}

void DialogSetup::_wirePlayButton(Node* button)
{
    // The ordinary, event key and live ticket buttons all come through here, so they all start
    // play by `_onPlay`.
    _buttons.wire(button, [this] { _onPlay(); }, {.sound = SE_NONE, .grow = Grow::None, .releasesLast = true});
}

ui::ChromeOptions DialogSetup::chromeOverScreen(TouchManager* lock, UtilDialogManager* dialogs, Node* window)
{
    return {.lock = lock,
            .place = false,
            .dialogs = dialogs,
            .holders = {.window = window},
            .invite = false,
            .menuBackground = true,
            .iconLongPress = false,
            .rhythm = true,
            .backKey = false,
            .titleOnEntrance = false};
}

void DialogSetup::initButtons(bool playable)
{
    // Made before the chrome, because `setupChrome` passes `_dialogs` on.
    _dialogs = UtilDialogManager::createOn(dialogHost, getTouchManager());
    const ButtonOptions pressed{.sound = SE_NONE, .grow = Grow::Parent, .releasesLast = true};
    // The HiRate key and Live ticket buttons are wired when their own layouts are made. `_mode`
    // starts as Normal, so at a first set-up `playable` alone decides.
    if (playable && _mode != eGameMode::HiRate && _mode != eGameMode::Live)
        _wirePlayButton(_layout["pq_PlayButton/Button"]);
    _layout["pq_PlayButton/Button"].show();
    _buttons.wire(
        _layout["pq_StrengthenButton/Button"], [this] { _leaveTo(SCENE_CHARA_STRENGTHEN, true); }, pressed);
    _layout["pq_StrengthenButton/Button"].show();
    _buttons.wire(
        _layout["pq_HenseiButton/Button"], [this] { _leaveTo(SCENE_CHARA_ORGANIZATION, false); }, pressed);
    _layout["pq_HenseiButton/Button"].show();
    _buttons.wire(
        _layout["pq_FriendButton/Button"], [this] { _openHelperDialogWithCheck(); }, pressed);
    _layout["pq_FriendButton/Button"].show();
    _buttons.wire(_layout["pq_TipsButton/Button"], [this] { _openStageDetail(); },
                  {.sound = SE_NONE, .grow = Grow::None, .releasesLast = true});

    _teamNumberText = _layout.find<Text>("//TeamNeme/pq_TeamNumber");
}

void DialogSetup::setupChrome()
{
    // The flag is set by the test itself, but only once there is a layout: the left side is
    // checked first, so a call that comes too early doesn't use up the one build.
    if (!_layout || std::exchange(_hasChrome, true))
        return;
    ui::ChromeOptions options = chromeOverScreen(getTouchManager(), _dialogs, menuWindowHost);
    options.back = [this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        closeDialog(false);
    };
    options.titleText = _mode == eGameMode::Live ? TITLE_LIVE_STAGE : TITLE_STAGE;
    const ui::Chrome chrome = ui::placeChrome(this, nullptr, _layout, options);
    _menu = chrome.menu;
    _statusBar = _menu ? _menu->statusBarNode : nullptr;
    _titleBand = chrome.title;
}

// The stages

void DialogSetup::_setupHelper()
{
    // All four stage entries reach this through `_setStageTexts`, so a helper chosen for one stage
    // is never carried over to the next. The choice is cleared in the account as well as in the
    // friend dialog, if that still exists.
    AccountData& account = *AccountData::getInstance();
    account.setHelperUserData({});
    account.resetSelectHelperUser();
    if (_pager)
        _pager->setTeamPartsNodeReposition(_pager->getCurrentTeamIndex());
    if (_friendDialog)
        _friendDialog->resetHelperInfo();
}

void DialogSetup::_setupBosses()
{
    const ConstData& master = *ConstData::getInstance();
    _bossUnitIds.fill(0);
    for (const BossActionBase* boss : master.getBossActionBase(_stageId)) {
        // `battle_no` counts from 1 and becomes an index into a fixed array, so values outside 1
        // to 4 are dropped here. If two bosses share a number, the later one takes the slot.
        if (boss->battle_no < 1 || boss->battle_no > BOSS_BOOTHS)
            continue;
        const UnitDataBase* unit = master.getUnitBase(boss->ub_id);
        if (!unit)
            continue;
        _bossUnitIds[boss->battle_no - 1] = boss->ub_id;
        if (boss->battle_no == 1)
            _enemyAttribute = unit->attribute;
    }
    // Empty slots are closed up: ids {5, 0, 7, 0} show as 5 and 7 in the first two booths. A live
    // stage stops after the first slot and so shows at most one boss.
    std::vector<int32_t> shown;
    for (const int32_t id : _bossUnitIds) {
        if (id > 0)
            shown.push_back(id);
        if (_mode == eGameMode::Live)
            break;
    }
    // The stage before may have had more bosses, so all booths are hidden before the needed ones
    // are shown.
    for (StageDetailBoothParts* booth : _booths) {
        if (booth)
            booth->setVisible(false);
    }
    const float count = static_cast<float>(shown.size());
    for (size_t j = 0; j < shown.size() && j < _booths.size(); ++j) {
        StageDetailBoothParts* booth = _booths[j];
        if (!booth)
            continue;
        booth->setChara(shown[j], static_cast<int32_t>(j) + 1);
        // Centres the row on x = 0. With three bosses the booths stand at -133.33, 0 and 133.33,
        // with two at about -66.67 and 66.67, and a single one stands at 0.
        booth->setPosition(static_cast<float>(j) * BOOTH_SPACING - (count - 1) * BOOTH_SPACING * 0.5f, BOOTH_Y);
        booth->setVisible(true);
    }
}

void DialogSetup::_setStageTexts()
{
    // Needs `_mode` and `_stageId` to be set already. The bosses come before the pager part below,
    // which uses the `_enemyAttribute` found there.
    _setupHelper();
    _setupBosses();
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    if (stage && _stageNameText)
        _stageNameText->setString(stage->name);
    if (_pager) {
        _pager->setEmableCharaCompatibleDraw(true, _enemyAttribute);
        if (stage)
            _pager->requiredLevel = stage->level;
        _pager->updateCharaInfoParameter();
    }
}

void DialogSetup::changeMissionStarClearState(bool on, int32_t starNumber)
{
    // Stars count from 1; a number that the layout has no star for is ignored.
    if (starNumber < 1 || starNumber > static_cast<int32_t>(_stars.size()))
        return;
    const ui::Element star = _stars[starNumber - 1];
    star.optional("pq_star_on").setVisible(on);
    star.optional("pq_star_off").setVisible(!on);
}

void DialogSetup::_setMissionStars()
{
    const ResponseStageInfoList* record = AccountData::getInstance()->getResponseStageInfoFromStageID(_stageId);
    // Counts the cleared missions without keeping which ones they were, and lights that many stars
    // from the left. With star1 = 0, star2 = 1 and star3 = 1 the count is 2, so stars 1 and 2
    // light up and 3 stays dark. Without a record all stay dark.
    int32_t lit = 0;
    if (record) {
        for (const int32_t star : {record->star1, record->star2, record->star3})
            lit += star != 0 ? 1 : 0;
    }
    for (int32_t k = 1; k <= static_cast<int32_t>(_stars.size()); ++k) {
        // An Advent or HiRate stage may have hidden and paused the stars, so both are undone here.
        _stars[k - 1]->setVisible(true);
        _stars[k - 1]->resume();
        changeMissionStarClearState(k <= lit, k);
    }
}

void DialogSetup::_hideMissionStars()
{
    for (Node* star : _stars)
        hideAndPause(star);
}

void DialogSetup::setupStage(int32_t, int32_t stageNumber, int32_t stageId)
{
    setupTeams();
    // The mode and ids are set before `_setStageTexts`, which reads them; the other three entries
    // keep the same order.
    _mode = eGameMode::Normal;
    _stageNumber = stageNumber;
    _stageId = stageId;
    _setStageTexts();
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stageId);
    if (stage) {
        if (_costText)
            _costText->setString(fmt::format("{}", stage->stamina));
        if (_difficultyText) {
            _difficultyText->setString(stage->difficult == HARD ? DIFFICULTY_HARD : DIFFICULTY_NORMAL);
            _difficultyText->setVisible(true);
        }
    }
    _setMissionStars();
    _layout["pq_PlayButton/pq_StaminaText"].setMessage(MESSAGE_STAMINA_COST);
    // Lets `update` go on checking the stamina while the dialog is open, as the amount held can
    // change meanwhile.
    _costRefreshOn = true;
}

void DialogSetup::setupStageHiRate(int32_t stageId)
{
    setupTeams();
    _mode = eGameMode::HiRate;
    _stageId = stageId;
    _setStageTexts();
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stageId);
    if (stage && _costText)
        _costText->setString(fmt::format("{}", stage->stamina));
    hideAndPause(_difficultyText);
    _setMissionStars();
    _hideMissionStars();
    _setupHiRatePlayButton();
}

void DialogSetup::setupStageAdvent(int32_t eventId, int32_t stageId)
{
    setupTeams();
    _mode = eGameMode::Advent;
    _eventId = eventId;
    _stageId = stageId;
    _setStageTexts();
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stageId);
    if (stage && _costText)
        _costText->setString(fmt::format("{}", stage->stamina));
    hideAndPause(_difficultyText);
    _hideMissionStars();
    if (_pager)
        _pager->setEffectiveIconType(EffectiveIconEnable_Advent);
    // `setupTeams` may have made the luck node before `_mode` became Advent, so this second call
    // gives it the right mode.
    setupLuckNode();
    _costRefreshOn = true;
}

void DialogSetup::setupStageLive(int32_t eventId, int32_t stageNumber, int32_t stageId, std::function<bool()> inSession)
{
    setupTeams();
    _mode = eGameMode::Live;
    _eventId = eventId;
    _stageNumber = stageNumber;
    _stageId = stageId;
    _liveInSession = std::move(inSession);
    _setStageTexts();
    hideAndPause(_difficultyText);
    _setMissionStars();
    if (_pager)
        _pager->setEffectiveIconType(EffectiveIconEnable_Live);
    _setupLivePlayButton();
    // Forced, so the ticket price has its colour at once, whatever the timer and `_costRefreshOn`
    // say.
    _updateAsset(0, true);
}

void DialogSetup::_setupHiRatePlayButton()
{
    const HiRateStageInfo* hiRate = ConstData::getInstance()->getHiRateStageInfoFromStageID(_stageId);
    const ui::Element play = _layout.optional("pq_PlayButton");
    const ui::Element holder = _layout.optional("pq_LivePlayButtonNode");
    if (!hiRate || !play || !holder)
        return;
    // A HiRate stage is paid for either with stamina, through the ordinary play button, or with an
    // item, through the event key button. One is shown and the other hidden in both cases, since
    // the stage before may have used the other.
    if (hiRate->m_item_id == HiRateStageInfo::StaminaItemId) {
        play.show();
        play->resume();
        hideAndPause(holder);
        if (const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId))
            play["pq_value"].setText(fmt::format("{}", stage->stamina));
        play.optional("pq_StaminaText").setMessage(MESSAGE_STAMINA_COST);
        _costRefreshOn = true;
        return;
    }
    hideAndPause(play);
    // The key layout is made and wired once and then reused; later stages change its cost and
    // icon. The reference is weak, so if the node has gone it reads as null and a new one is made.
    if (!_eventKeyLayout) {
        Node* keyLayout = LayoutCache::createNode(EVENT_KEY_CSB);
        if (keyLayout) {
            holder.addChild(keyLayout);
            _eventKeyLayout = keyLayout;
            _wirePlayButton(ui::Element(keyLayout)["EventPlayButton/Button"]);
        }
    }
    holder.show();
    holder->resume();
    const ui::Element keyLayout(_eventKeyLayout.get());
    keyLayout["EventPlayButton/pq_NeedNum"].setText(fmt::format("{}", hiRate->cost));
    const std::string icon = ConstData::getInstance()->getMiniIconPath(ServerObjectType_Item, hiRate->m_item_id);
    const ui::Element needIcon = keyLayout["//EventPlayButton/pq_NeedIcon"];
    needIcon.setVisible(!icon.empty());
    if (!icon.empty())
        needIcon.setPicture(icon);
    // The item count is not checked on a timer as stamina is: the regular refresh goes off and one
    // forced call colours the cost.
    _costRefreshOn = false;
    _updateAsset(0, true);
}

void DialogSetup::_setupLivePlayButton()
{
    const ui::Element play = _layout.optional("pq_PlayButton");
    if (!play)
        return;
    hideAndPause(play);
    // A new stage gets a new ticket button; the one of the stage before goes.
    if (_liveTicketLayout)
        _liveTicketLayout->removeFromParent();
    Node* ticketLayout = LayoutCache::createNode(LIVE_TICKET_CSB);
    if (!ticketLayout)
        return;
    const ui::Element holder = _layout["pq_LivePlayButtonNode"];
    holder.addChild(ticketLayout);
    holder.show();
    holder->resume();
    _liveTicketLayout = ticketLayout;
    _wirePlayButton(ui::Element(ticketLayout)["LivePlayButton/Button"]);
    const LiveEventData* live = LiveEventData::getInstance();
    const LiveEventInfo* event = live ? live->getEventInfoFromStageID(_stageId) : nullptr;
    // If no event is found for the stage the price shows 0, the same cost that `_updateAsset` then
    // compares with.
    ui::Element(ticketLayout)["LivePlayButton/pq_PayNum"].setText(fmt::format("{}", event ? event->tickets_num : 0));
}

void DialogSetup::setEventListValues(int32_t bannersSelectedValue, int32_t itemsSelectedValue, bool isMulti,
                                     int32_t searchIn)
{
    _bannersSelectedValue = bannersSelectedValue;
    _itemsSelectedValue = itemsSelectedValue;
    _isMulti = isMulti;
    _searchIn = searchIn;
}

// What the team shows

void DialogSetup::updateMenuByChangeTeam()
{
    if (!_pager)
        return;
    AccountData& account = *AccountData::getInstance();
    const int32_t index = _pager->getCurrentTeamIndex();
    const std::vector<TeamData>& teams = account.getTeams();
    // An index outside the list leaves the old name standing instead of reading past the end.
    if (_teamNameText && index >= 0 && index < static_cast<int32_t>(teams.size()))
        _teamNameText->setString(teams[index].team_name);
    const int32_t teamNo = account.getTeamNoFromTeamIndex(index);
    if (_teamNumberText)
        _teamNumberText->setString(fmt::format("{}", teamNo));
    // Three ways of counting meet here: `index` starts at 0, the luck node takes `index + 1`, and
    // `teamNo` is whatever number the account gives for that index.
    if (_luckNode)
        _luckNode->setTeamIndex(index + 1, true);
    account.setCurrentTeam(teamNo);
}

void DialogSetup::_updateAsset(float dt, bool force)
{
    if (!_costRefreshOn && !force)
        return;
    // Counts down to the next check, so the look-ups run about twice a second and not on every
    // frame. `force` passes over both the switch and the timer.
    _costTimer -= dt;
    if (_costTimer > 0 && !force)
        return;
    const ConstData& master = *ConstData::getInstance();
    const StageInfo* stage = master.getStageInfoFromStageID(_stageId);
    // Leaves the timer run out, so the next frame tries again.
    if (!stage)
        return;
    AccountData& account = *AccountData::getInstance();
    // Stamina is the default and also covers a HiRate stage paid with it. The branches below
    // replace cost, holding and text together, so that the colour goes on the button in use. A
    // missing layout gives a null text, which is skipped.
    int32_t cost = stage->stamina;
    int32_t holding = account.getStamina();
    Text* text = _costText;
    if (_mode == eGameMode::HiRate) {
        const HiRateStageInfo* hiRate = master.getHiRateStageInfoFromStageID(_stageId);
        if (hiRate && hiRate->m_item_id != HiRateStageInfo::StaminaItemId) {
            cost = hiRate->cost;
            holding = account.getItemHaveNum(hiRate->m_item_id);
            text = _eventKeyLayout ? _eventKeyLayout->tryFind<Text>("EventPlayButton/pq_NeedNum") : nullptr;
        }
    } else if (_mode == eGameMode::Live) {
        const LiveEventData* live = LiveEventData::getInstance();
        const LiveEventInfo* event = live ? live->getEventInfoFromStageID(_stageId) : nullptr;
        cost = event ? event->tickets_num : 0;
        holding = live ? live->userData.live_ticket : 0;
        text = _liveTicketLayout ? _liveTicketLayout->tryFind<Text>("LivePlayButton/pq_PayNum") : nullptr;
    }
    // Holding exactly the cost is enough: for a cost of 10, holding 10 stays white and 9 turns
    // red.
    if (text)
        text->setTextColor(holding < cost ? colors::red : colors::white);
    _costTimer = COST_REFRESH_SECONDS;
}

void DialogSetup::_updateButton()
{
    // `_rhythmOn` holds from opening to closing; a layout without the rhythm animation is left as
    // it is.
    if (!_rhythmOn || !_timeline || !_timeline->hasAnimation(ui::RHYTHM_ANIMATION))
        return;
    const FrameRange range = _timeline->getAnimation(ui::RHYTHM_ANIMATION);
    const int32_t length = range.end - range.start;
    const SoundPlayer* player = SoundUtils::getLastedBgmPlayer(true);
    // The music's time is in milliseconds, and the tempo wants seconds.
    const double seconds = static_cast<double>(SoundUtils::getBgmTime(player)) / 1000.0;
    const double beat = _tempo.secToBeat(seconds);
    // At least 1, because a loop shorter than 59 frames would give 0 and the next line divides by
    // it.
    const int32_t beatsPerLoop = std::max(length / RHYTHM_DIVISOR, 1);
    const double loops = beat / beatsPerLoop;
    // The frame is worked out anew from the music's position instead of being stepped, so late
    // frames don't add up to a drift. With 118 frames a loop lasts 2 beats; at beat 3.2 that is
    // 1.6 loops, and the fraction 0.6 puts the animation 70 frames after its start.
    _timeline->pauseAt(range.start + static_cast<int32_t>((loops - std::floor(loops)) * length));
}

void DialogSetup::update(float dt)
{
    _updateAsset(dt, false);
    _updateButton();
}

// Opening and closing

void DialogSetup::openDialog()
{
    setupTeams();
    // Clears away what the last showing left running. A forced close hides the dialog before it
    // reaches the callbacks, so the owner isn't told of a closing here.
    closeDialog(true);
    setVisible(true);
    resume();
    _status = STATUS_OPENING;
    // Buttons stay locked while the opening callback and animations are set going, and are freed
    // once the status says opened.
    _lockButtons();
    if (_titleBand)
        _titleBand->playAnim();
    openBeginFunc();
    if (SoundPlayer* player = SoundUtils::getLastedBgmPlayer(true)) {
        // Without a usable tempo from the music, the one set before stays.
        if (const int32_t bpm = SoundUtils::getBgmBpm(player); bpm > 0)
            _tempo.setBpm(bpm, BEATS_PER_BAR);
    }
    _rhythmOn = true;
    // Closing can stop the layout's actions, the timeline among them, so it is run again unless
    // the layout still has one.
    if (_layout && _timeline && !Timeline::of(_layout))
        _layout->runAction(_timeline.get());
    _layout.play();
    scheduleUpdate();
    _status = STATUS_OPENED;
    _unlockButtons();
    openedFunc();
    if (openHelperOnOpen) {
        // The request counts for one opening. It is cleared before the helper dialog opens, so the
        // next opening doesn't repeat it.
        openHelperOnOpen = false;
        _openHelperDialogWithCheck();
    }
}

// Closes one layer per call: first a visible child dialog, then whatever the character detail
// still has open, and the set-up itself only when neither is left. A back press thus takes the
// player back one step, and even a forced call stops at an open child.
void DialogSetup::closeDialog(bool force)
{
    if (DialogBase* child = _openChild.get(); child && child->isVisible()) {
        child->closeDialog(false);
        _unlockButtons();
        _openChild = nullptr;
        return;
    }
    if (_charaDetail && _charaDetail->closeSomething())
        return;
    // Running actions are stopped in either case, but an unforced call then goes on to the full
    // closing below.
    if (force || (_layout && _layout->getActions().size() > 0)) {
        if (_layout)
            _layout->stopAllActions();
        // Hiding here makes the visibility test below return, so a forced close runs no closing
        // callbacks and leaves `_status` as it was.
        if (force) {
            setVisible(false);
            pause();
        }
        setTouchAction(false);
    }
    // A dialog already hidden ends here, so a second close doesn't run the callbacks again.
    if (!isVisible())
        return;
    _status = STATUS_CLOSING;
    closeBeginFunc();
    setVisible(false);
    pause();
    _unlockButtons();
    _status = STATUS_CLOSED;
    closedFunc();
    _rhythmOn = false;
    unscheduleUpdate();
}
