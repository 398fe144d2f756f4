/*
 * Runs the ranked battle scene: the season panels, the player's standing, three opponents and the
 * way into the battle set-up. Entry has two stages: requestInitConnection picks the mode and fills
 * the shared EndContentsData, then initWithIntent builds the panels from it. orderByFans ranks the
 * opponent list into _order, renew copies the list into _opponents, and the cards and battle
 * buttons reach an opponent through that order. While the set-up opened from a card is in front,
 * the scene's own nodes are hidden and paused until _onSetupClose brings them back. Season windows
 * follow the entrance, steered by the last season joined.
 */
#include "screens/ranked/EndContentsLayer_Battle.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "data/events/EndContentsData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/actions/Actions.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/EventRequests.h"
#include "parts/team/TeamSelectParts.h"
#include "screens/ranked/DialogEndContentsBattleHistory.h"
#include "screens/ranked/DialogEndContentsBattleNowSeason.h"
#include "screens/ranked/DialogEndContentsBattleRanking.h"
#include "screens/ranked/DialogEndContentsBattleResult.h"
#include "screens/ranked/DialogEndContentsBattleReward.h"
#include "screens/ranked/DialogEndContentsBattleSetup.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/widgets/titles/BattleRankIconNode.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200021;
constexpr int32_t MESSAGE_RUNNING = 200022;
constexpr int32_t MESSAGE_OVER = 200023;
constexpr int32_t MESSAGE_NEXT_BEGINS = 200024;
constexpr int32_t MESSAGE_NO_NEXT = 200025;
constexpr int32_t MESSAGE_NO_STREAK = 200026;
constexpr int32_t MESSAGE_ONE_WIN = 200027;
constexpr int32_t MESSAGE_STREAK = 200028;
constexpr int32_t MESSAGE_HIGHER = 200029;
constexpr int32_t MESSAGE_LOWER = 200030;
constexpr int32_t MESSAGE_POINTS = 200031;
constexpr int32_t MESSAGE_FULL_IN = 200032;
constexpr int32_t MESSAGE_HELP = 200020;
constexpr int32_t MESSAGE_RECOMMENDED_TEAM = 40003;
constexpr int32_t SHOWN_MOST = 99999;
// The order array of orderByFans has three entries and the battle buttons read entry i - 1, so a
// higher count here needs a longer array there.
constexpr int32_t OPPONENT_SLOTS = 3;
constexpr int32_t TEAM_SLOTS = 4;
constexpr int32_t POP_Z = 2;
constexpr int32_t CALL_Z = 1;
constexpr float SETUP_OPEN_DELAY = 0.2f;
constexpr float SEASON_WINDOW_DELAY = 0.2f;
constexpr int32_t PREVIOUS_SCENE_ORGANIZATION = SCENE_CHARA_ORGANIZATION;
// The opponent refresh uses the first slot and the join request the second, so the two do not
// share one when they overlap.
constexpr int32_t FIRST_SLOT = 0;
constexpr int32_t SECOND_SLOT = 1;

// Caps fans and rankings at five digits for the panels: 123456 reads 99999, and 500 stays 500.
int32_t shown(int32_t value)
{
    return std::min(value, SHOWN_MOST);
}

/// "2026/01/05 05:00:00" without its seconds.
std::string withoutSeconds(const std::string& text)
{
    // A text of three characters or fewer gives an empty string; without the test, size() - 3
    // would wrap round on a shorter one.
    return text.size() > 3 ? text.substr(0, text.size() - 3) : std::string();
}

// The season look-ups go through this one clock, the server's time, so that their comparisons
// agree with each other.
int64_t now()
{
    return HttpContext::getInstance()->getServerTime();
}

/// A class's badge drawn into a node of the layout that holds the badge's own nodes; the icon lives beside it.
void drawBadge(Node* owner, Node* target, int32_t classId)
{
    // Each call creates a new icon under the owner, so it suits panels drawn once, as setNowInfo's
    // are on entry. The opponent cards keep one icon and set it up again instead.
    auto* badge = BattleRankIconNode::create();
    owner->addChild(badge);
    badge->setup(classId, target);
}

// The class follows from fans and ranking together and is looked up afresh on each call. It is
// null when the table has no match, so callers test it.
const EndContentsClassData* playerClass(EndContentsData& ranked)
{
    const EndContentsPlayerData& player = ranked.getPlayerUserData();
    return ranked.getClassFromFunAndRank(player.fan, player.ranking);
}

}  // namespace

EndContentsLayer_Battle::EndContentsLayer_Battle() = default;
EndContentsLayer_Battle::~EndContentsLayer_Battle() = default;

// Entry

void EndContentsLayer_Battle::preloadFile()
{
    UtilDialogManager::preloadFile();
}

// Queues the entry requests and starts them as one chain. In a running season the order matters:
// the user data gives the class, the class gives the stage, and the stage selects the opponents.
bool EndContentsLayer_Battle::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    const EndContentsScheduleData* running = ranked.getCurrentEndContentsSchedule(now());
    // No running season counts as between seasons even when no earlier season exists, so later
    // look-ups of the previous one still test for null.
    _mode = running ? MODE_RUNNING : MODE_BETWEEN;
    const bool fromResult = CustomSceneManager::getInstance()->getPrevSceneID() == SCENE_RESULT;
    const bool fromOrganization = CustomSceneManager::getInstance()->getPrevSceneID() == PREVIOUS_SCENE_ORGANIZATION;
    // The predicate decides whether the step runs: this request is made on the way back from the
    // result scene and skipped on other entries.
    _entry.then<PostDataKVS_getFreqUsedUserData>([fromResult] { return fromResult; });
    if (_mode == MODE_RUNNING) {
        _entry.then<PostDataKVS_battleGetUserData>()
            .then([this](ServerAPICall* call, ui::RequestChain& chain, ui::RequestChain::Completion answer) {
                EndContentsData& data = *EndContentsData::getInstance();
                // The class depends on the fans and ranking that the user-data answer has just
                // stored, so the stage cannot be looked up before this step. A missing season,
                // class or stage leaves both ids as they were, and the chain goes on to the
                // points.
                const EndContentsScheduleData* season = data.getCurrentEndContentsSchedule(now());
                const EndContentsClassData* rank = playerClass(data);
                if (season && rank) {
                    if (const EndContentsStageData* stage =
                            data.getEndContentsStage(season->stage_group, rank->class_group_id)) {
                        _opponentStageId = stage->stage_id;
                        _seasonId = season->id;
                    }
                }
                call->request(PostDataKVS_battleGetPoint(), std::move(answer), chain.nextSlot());
            })
            .then<PostDataKVS_battleGetRecord>()
            .readAnswer([](HttpResponse* response) {
                // Only an answer that came is kept: a failure must not write zeros over the saved best record.
                if (response)
                    PlayerBestRecordSaveData::of(EndContentsData::getInstance()->getBestRecord()).save();
            })
            .then<PostDataKVS_battleGetFunBonusLog>()
            .then(
                [this](ServerAPICall* call, ui::RequestChain& chain, ui::RequestChain::Completion answer) {
                    // Clearing and asking belong to one step, which is skipped on the way back
                    // from team organization. The list then keeps its order, and an opponent index
                    // carried by the intent still names the same opponent.
                    EndContentsData::getInstance()->getEnemyUserDataList().clear();
                    PostDataKVS_battleGetOpponent opponents;
                    opponents.m_stage_id = _opponentStageId;
                    call->request(opponents, std::move(answer), chain.nextSlot());
                },
                [fromOrganization] { return !fromOrganization; });
    } else if (const EndContentsScheduleData* previous = ranked.getPreviousEndContentsSchedule(now())) {
        // Copied out, so that the step, which runs later, does not lean on the schedule pointer.
        const int32_t previousId = previous->id;
        _entry
            .then([previousId](ServerAPICall* call, ui::RequestChain& chain, ui::RequestChain::Completion answer) {
                PostDataKVS_battleJoinBattle join;
                join.battle_id = previousId;
                call->request(join, std::move(answer), chain.nextSlot());
            })
            .readAnswer([](HttpResponse*) {
                EndContentsData& data = *EndContentsData::getInstance();
                PlayerBestRecordSaveData saved;
                // A saved best record wins; without one, the season's own record stands in for it.
                data.getBestRecord() = saved.load() ? saved.toRecord() : data.getCurrentRecord();
                const ResponseEndContentsRecord& current = data.getCurrentRecord();
                // The user-data request belongs to a running season. Between seasons the standing
                // is taken from the record instead, because playerClass and setNowInfo read it
                // from the player data.
                data.getPlayerUserData() = {current.fan, current.ranking, current.win_streak};
            })
            .then<PostDataKVS_battleGetFunBonusLog>();
    }
    return _entry.alternateSlots().start(this, call, completion);
}

// Builds the scene from what the entry requests left. The cards must exist before renew fills
// them, and renew must come before _addSetup: a return may open an opponent at once, and
// openBattleSetup takes it from the _opponents that renew copies.
bool EndContentsLayer_Battle::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _ranked = EndContentsData::getInstance();
    _layout = ui::load(CSB_FILE, this);
    _placeChrome();
    initButtons();

    _followBattlePoints();
    _loadPlayerSeasonSaveData();
    _showSeason();
    _buildOpponentMenus();
    renew();

    _addSetup(intent);

    getServerAPICall()->setParentNode(this, 0);
    // The cover lies over the scene from here until _onEntered is done with the lesson or the
    // short delay, so that the buttons beneath do not answer too early.
    _entranceCover = NodeUtils::createTouchLayout();
    addChild(_entranceCover);
    setOnEnterTransitionFinished([this] { _onEntered(); });
    _addResultDialogs();
    scheduleUpdate();
    return true;
}

// The chrome, and a back key that waits for the server and the menu window, closes the setup, then the help, and
// leaves last.
void EndContentsLayer_Battle::_placeChrome()
{
    _chrome = ui::placeChrome(this, _layout,
                              {.lock = &_lock,
                               .callZ = CALL_Z,
                               .menuBackground = true,
                               .rhythm = true,
                               .dialogHolderZ = ui::DIALOG_Z,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE});
    _back.ignoreWhile([this] { return getServerAPICall()->isConnecting(); })
        .ignoreWhile([this] { return _chrome.menu && _chrome.menu->isDrawMenuWindow(); })
        .closeWith([this] {
            // False hands the press on to the help and then to leaving. A visible set-up keeps the
            // press even while it is busy, so the key does nothing then, rather than leaving the
            // scene underneath it.
            if (!_setup || !_setup->isVisible())
                return false;
            if (!_setup->isBusy())
                _setup->backButtonFunc();
            return true;
        })
        .close(&_help)
        .leave([this] {
            unscheduleUpdate();
            ui::leaveBack();
            SoundUtils::playSe(SE_SYS_CANSEL);
        });
}

// The battle points, shown against the game's limit.
void EndContentsLayer_Battle::_followBattlePoints()
{
    // A missing record leaves the limit as it was, and the points are still shown.
    if (const MGameBasicInfo* constants = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId))
        _pointLimit = constants->battle_point_limit_num;
    _pointText = _layout.optional("root2/open/bp/num");
    _recoverText = _layout.optional("root2/open/bp/time");
    _updateBattlePointMenu();
}

// The season shown: the running one, or between seasons the one that ended.
void EndContentsLayer_Battle::_showSeason()
{
    const EndContentsScheduleData* running = _ranked->getCurrentEndContentsSchedule(now());
    const EndContentsScheduleData* next = _ranked->getNextEndContentsSchedule(now());
    const EndContentsScheduleData* shownSeason =
        _mode == MODE_BETWEEN ? _ranked->getPreviousEndContentsSchedule(now()) : running;
    setNowInfo(shownSeason);
    setMode(_mode, shownSeason, next);
}

void EndContentsLayer_Battle::_buildOpponentMenus()
{
    for (int32_t i = 1; i <= OPPONENT_SLOTS; ++i) {
        const ui::Element node = _layout.optional(fmt::format("root2/open/Opponent{:02}", i));
        if (!node)
            continue;
        auto menu = std::make_unique<OpponentMenu>();
        menu->initialize(node);
        _menus.push_back(std::move(menu));
    }
    // Sets the order now, so that the renew which follows in initWithIntent can fill the cards by
    // it.
    _updateOpponentOrder();
}

// The battle's setup, on the team the intent names, opened at once on the opponent that a return asks for.
void EndContentsLayer_Battle::_addSetup(const Intent* intent)
{
    const SetupReturnIntent way = SetupReturnIntent::readFrom(intent);
    // This index counts in the fetched list, not in the places on screen, and -1 stands for no
    // opponent asked for.
    const int32_t opponentIndex = way.opponentIndex.value_or(-1);
    // Team numbers count from 1 and indices from 0: with team 3 current and no team in the intent,
    // the set-up starts on index 2.
    const int32_t teamIndex = way.teamIndex.value_or(AccountData::getInstance()->getCurrentTeamNo() - 1);
    // Its setup builds its chrome on these hosts; it joins the stage details only once it is wired.
    _setup = ui::addDialog<DialogEndContentsBattleSetup>(
        ui::DialogPlace::onceSetUp(_layout["pq_StageDetails"]), &_lock,
        ui::setUpWith([this, teamIndex](DialogEndContentsBattleSetup& made) {
            made.menuWindowHost = _layout.optional("pq_MultiInvite");
            made.dialogHost = _layout.optional("pq_DialogNode");
            made.setup(getServerAPICall(), teamIndex);
            made.setClosedCallback([this] {
                if (_chrome.title)
                    _chrome.title->playAnim();
                getServerAPICall()->setParentNode(this, 0);
            });
            // The scene's nodes come back as the close begins, so they are in place behind the
            // set-up while it goes. The title's animation and the return of the server call to
            // this scene wait until it has closed.
            made.setCloseBeginCallback([this] { _onSetupClose(); });
            if (TeamSelectParts* pager = made.getTeamPager()) {
                pager->recommendScrollEndCallback = [this] {
                    if (DialogResult* notice = _chrome.dialogs->showMessage(messageText(MESSAGE_RECOMMENDED_TEAM)))
                        notice->setEnabledCloseButton(false);
                };
            }
        }));
    if (opponentIndex >= 0)
        openBattleSetup(opponentIndex);
}

// The reward and the season's result dialogs.
void EndContentsLayer_Battle::_addResultDialogs()
{
    if (!_reward) {
        // Added before its setup, which places it at the design origin inside its parent.
        _reward = ui::addDialog<DialogEndContentsBattleReward>(_layout, nullptr);
    }
    // Set up once the season's final record has come.
    _seasonResult = ui::addDialog<DialogEndContentsBattleResult>(_layout, nullptr, ui::setUpLater);
}

void EndContentsLayer_Battle::_onEntered()
{
    if (_chrome.title)
        _chrome.title->playAnim();
    // Both ways in end here: after a short delay when the lesson was already played, else when the
    // lesson ends or cannot start. The cover goes first, since the season windows need touches.
    // Between seasons no such window opens.
    const auto opened = [this] {
        _entranceCover.remove();
        _entranceCover = nullptr;
        const EndContentsScheduleData* running = _ranked->getCurrentEndContentsSchedule(now());
        if (_mode == MODE_RUNNING && running)
            _openSeasonResultWindow(running->id);
    };
    if (TutorialOutGame::getTutorialIndividualPlayed(TutorialOutGame::TUTORIAL_RANKED_BATTLE)) {
        runAction(act::sequence({act::delay(SEASON_WINDOW_DELAY), act::call(opened)}));
        return;
    }
    // A lesson that cannot start (the first-time tutorial has not ended) ends at once.
    if (!TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_RANKED_BATTLE, {}, opened))
        opened();
}

// What the panels show

void EndContentsLayer_Battle::setMode(int32_t mode, const EndContentsScheduleData* shownSeason,
                                      const EndContentsScheduleData* next)
{
    // Without a season nothing is touched, neither the panels nor _mode.
    if (!shownSeason)
        return;
    _layout.optional("root2/title").setVisible(mode == MODE_RUNNING);
    std::string title;
    if (mode == MODE_RUNNING) {
        _layout.optional("root2/close").hide();
        _layout.optional("root2/open").show();
        title = shownSeason->season_title + messageText(MESSAGE_RUNNING);
    } else {
        // The opponent cards, the battle points and the streak lie under this node, so hiding it
        // takes them away together between seasons.
        _layout.optional("root2/open").hide();
        _layout.optional("root2/close").show();
        title = shownSeason->season_title + messageText(MESSAGE_OVER);
        _layout.optional("root2/close/text01")
            .setText(next ? next->start_date_time + messageText(MESSAGE_NEXT_BEGINS) : messageText(MESSAGE_NO_NEXT));
    }
    _layout.optional("root/title").setText(title);
    _mode = mode;
}

void EndContentsLayer_Battle::setNowInfo(const EndContentsScheduleData* shownSeason)
{
    // Season and class are both needed; if either is missing the whole panel stays as it was,
    // rather than half filled.
    const EndContentsClassData* rank = playerClass(*_ranked);
    if (!shownSeason || !rank)
        return;
    const EndContentsPlayerData& player = _ranked->getPlayerUserData();
    _layout.optional("root/date/start").setText(withoutSeconds(shownSeason->start_date_time));
    _layout.optional("root/date/end").setText(withoutSeconds(shownSeason->end_date_time));
    if (const ui::Element holder = _layout.optional("root/rank"))
        drawBadge(this, holder, rank->class_id);
    _layout.optional("root/fame/num").setText(shown(player.fan));
    _layout.optional("root/number/num").setText(shown(player.ranking));

    // A next class that the table lacks hides both: there is nothing to aim for, nor a top reached.
    const EndContentsClassData* next = rank->class_id > 1 ? _ranked->getClassFromClsssID(rank->class_id - 1) : nullptr;
    // Class ids fall towards the top, and 1 is the highest. From class 4 the panel shows class 3
    // as the goal, with the fans and rank it asks for; in class 1 there is no goal and the
    // congratulation shows instead.
    _layout.optional("root/next").setVisible(next != nullptr);
    _layout.optional("root/congra").setVisible(rank->class_id <= 1);
    if (next) {
        if (const ui::Element holder = _layout.optional("root/next/rank"))
            drawBadge(this, holder, next->class_id);
        _layout.optional("root/next/fame/num").setText(next->required_fan_lower);
        // A required rank of 0 means that the class sets no rank, so the row is hidden rather than
        // showing a zero.
        _layout.optional("root/next/number").setVisible(next->required_rank_lower > 0);
        if (next->required_rank_lower > 0)
            _layout.optional("root/next/number/num").setText(next->required_rank_lower);
    }

    // No win and one win have texts of their own; from two on, the count goes into the message.
    std::string streak;
    if (player.win_streak == 0)
        streak = messageText(MESSAGE_NO_STREAK);
    else if (player.win_streak == 1)
        streak = messageText(MESSAGE_ONE_WIN);
    else
        streak = formatMessage(MESSAGE_STREAK, player.win_streak);
    _layout.optional("root2/open/text/text01").setText(streak);
}

// Runs on each update, so the points and the countdown move on between server answers. Either text
// may be missing from the layout.
void EndContentsLayer_Battle::_updateBattlePointMenu()
{
    if (_pointText)
        _pointText.setText(formatMessage(MESSAGE_POINTS, _ranked->CalculateCurrentBattlePoint(), _pointLimit));
    if (_recoverText) {
        // For 3725 seconds the text gets 1 hour (3725 / 3600), 2 minutes (62 % 60) and 5 seconds
        // (3725 % 60).
        const int32_t t = _ranked->CalculateCurrentBattlePointRecoverTime();
        _recoverText.setText(formatMessage(MESSAGE_FULL_IN, t / 3600 % 24, t / 60 % 60, t % 60));
    }
}

// Opponents

std::array<int32_t, 3> EndContentsLayer_Battle::orderByFans(const std::vector<ResponseEndContentsUserData>& opponents)
{
    // Positions are sorted, not the records, so the result can index the list as it stands. Fans
    // of 500, 900 and 900 give 1, 2, 0: the most fans first, and equal ones in list order because
    // the sort is stable.
    std::vector<int32_t> indices(opponents.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int32_t>(i);
    std::ranges::stable_sort(indices, std::greater{}, [&](int32_t i) { return opponents[static_cast<size_t>(i)].fan; });
    // A short list leaves the later entries at their defaults. With two opponents the third entry
    // stays 2, which renew does not reach and openBattleSetup rejects, as both check the list's
    // size.
    std::array<int32_t, 3> order{0, 1, 2};
    for (size_t n = 0; n < order.size() && n < indices.size(); ++n)
        order[n] = indices[n];
    return order;
}

// An order fits just the list it was made from. A new list needs this before renew, which would
// otherwise index it with old positions, perhaps past its end.
void EndContentsLayer_Battle::_updateOpponentOrder()
{
    _order = orderByFans(_ranked->getEnemyUserDataList());
}

// Cards beyond the end of the list are hidden. The battle buttons open from the copy made here,
// not from the shared list. Between seasons the early return leaves _opponents empty, and
// openBattleSetup then refuses any index.
void EndContentsLayer_Battle::renew()
{
    if (_mode != MODE_RUNNING)
        return;
    _opponents = _ranked->getEnemyUserDataList();
    for (size_t n = 0; n < _menus.size(); ++n) {
        if (n < _opponents.size())
            _menus[n]->update(&_opponents[static_cast<size_t>(_order[n])], true);
        else
            _menus[n]->update(nullptr, false);
    }
}

// _opponentRequest is 0 when idle, 1 while the server is asked and 2 once it has answered. A
// second press during 1 sends nothing. The answer merely sets 2 and leaves the rebuilding to
// update.
void EndContentsLayer_Battle::_beginUpdateOpponent()
{
    if (_opponentRequest == 1)
        return;
    for (const auto& menu : _menus)
        menu->update(nullptr, false);
    PostDataKVS_battleGetOpponent opponents;
    opponents.m_stage_id = _opponentStageId;
    _opponentRequest = 1;
    getServerAPICall()->request(opponents, guarded(this, [this](HttpClient*, HttpResponse*) { _opponentRequest = 2; }),
                                FIRST_SLOT);
}

void EndContentsLayer_Battle::update(float)
{
    _updateBattlePointMenu();
    // The order is made anew before the cards are filled by it, then the state returns to idle. If
    // openBattleSetup has stopped the updates meanwhile, the answer waits here until they run
    // again.
    if (_opponentRequest == 2) {
        _updateOpponentOrder();
        renew();
        _opponentRequest = 0;
    }
    if (_ranking && _ranking->isVisible())
        _ranking->renew();
}

void EndContentsLayer_Battle::OpponentMenu::initialize(Node* holder)
{
    if (!holder)
        return;
    node = holder;
    fan = node.optional("root/fame/num");
    name = node.optional("root/name");
    pop = node.optional("root/pop");
    popText = node.optional("root/pop/text");
    if (const ui::Element place = node.optional("root/rank")) {
        rank = BattleRankIconNode::create();
        // The place in the layout is handed over once, here; update later passes null for it and
        // gives the class alone. Class 1 is a starting value until then.
        rank->setup(1, place);
        node.addChild(rank);
    }
    for (int32_t n = 1; n <= TEAM_SLOTS; ++n)
        if (const ui::Element icon = node.optional(fmt::format("root/icon{:02}", n))) {
            // Fills the holder until the first update that shows an opponent, which empties each
            // holder before adding its own icon.
            icon.add<CharaIconNode>();
            icons.push_back(icon);
        }
}

void EndContentsLayer_Battle::OpponentMenu::update(const ResponseEndContentsUserData* opponent, bool show)
{
    // A missing opponent hides the card and returns before the fields are touched, so the earlier
    // texts stay behind it unseen.
    node.setVisible(opponent && show);
    if (!opponent || !show)
        return;
    if (rank)
        rank->setup(opponent->classId, nullptr);
    fan.setText(shown(opponent->fan));
    name.setText(opponent->user_name);

    const EndContentsClassData* mine = playerClass(*EndContentsData::getInstance());
    // A smaller class id is a higher class. For a player in class 3, an opponent in class 2 gives
    // 1, the "higher" text, and one in class 5 gives 2, the "lower" text. An equal or unknown
    // class gives 0 and hides the bubble.
    int32_t relation = 0;
    if (mine && mine->class_id < opponent->classId)
        relation = 2;
    else if (mine && opponent->classId < mine->class_id)
        relation = 1;
    pop.setVisible(relation != 0);
    if (relation != 0)
        popText.setText(messageText(relation == 1 ? MESSAGE_HIGHER : MESSAGE_LOWER));

    for (size_t n = 0; n < icons.size(); ++n) {
        // Emptied even when the opponent has no dancer for this place, so that a smaller team does
        // not keep icons from the one shown before.
        icons[n].removeAllChildren();
        if (n >= opponent->unit_data.size())
            continue;
        const ResponseEndContentsUnitData& unit = opponent->unit_data[n];
        auto* icon = icons[n].add<CharaIconNode>();
        icon->setup(unit.unitId, nullptr);
        icon->setupParamaterOnly(fmt::format("{}", unit.level), true);
        icon->setOptionVisible(true);
        icon->setShadowVisible(true);
    }
}

// Buttons

void EndContentsLayer_Battle::initButtons()
{
    const ButtonOptions common{.sound = SE_SYS_OK, .grow = Grow::Parent};
    _buttons.wire(
        _layout.optional("root/Button_reward"), [this] { _openRewards(); }, common);
    _buttons.wire(
        _layout.optional("root/Button_ranking"), [this] { _openRanking(); }, common);
    _buttons.wire(
        _layout.optional("root/Button_history"), [this] { _openHistory(); }, common);
    _buttons.wire(
        _layout.optional("root/Button_help"), [this] { _openHelp(); }, common);
    _buttons.wire(
        _layout.optional("root2/open/Button_update"),
        [this] {
            _beginUpdateOpponent();
            renew();
        },
        common);
    // The place is captured but the opponent is looked up in _order at the press, so after a
    // refresh the same button opens whoever stands there now.
    for (int32_t i = 1; i <= OPPONENT_SLOTS; ++i) {
        const ui::Element opponent = _layout.optional(fmt::format("root2/open/Opponent{:02}", i));
        _buttons.wire(
            opponent.optional("root/Button_battle"), [this, i] { openBattleSetup(_order[i - 1]); }, common);
        // Raised so that it draws over siblings with a lower order.
        opponent.optional("root/pop").setZOrder(POP_Z);
    }
}

void EndContentsLayer_Battle::_openRewards()
{
    if (!_reward) {
        // Added before its setup, which places it at the design origin inside its parent.
        _reward = ui::addDialog<DialogEndContentsBattleReward>(_layout, nullptr);
    }
    _reward->openDialog();
}

void EndContentsLayer_Battle::_openRanking()
{
    // Kept after the first press, so later ones reopen the same dialog with the season id it was
    // made with. That id is 0 when no season was found.
    if (_ranking) {
        _ranking->open();
        return;
    }
    const EndContentsScheduleData* season = _mode == MODE_BETWEEN ? _ranked->getPreviousEndContentsSchedule(now())
                                                                  : _ranked->getCurrentEndContentsSchedule(now());
    _ranking =
        ui::addDialog<DialogEndContentsBattleRanking>(_layout, nullptr, getServerAPICall(), season ? season->id : 0);
}

void EndContentsLayer_Battle::_openHistory()
{
    // Made anew on each press and told whether the season is over.
    ui::addDialog<DialogEndContentsBattleHistory>(_layout, nullptr, _mode == MODE_BETWEEN);
}

void EndContentsLayer_Battle::_openHelp()
{
    // Made on first use and kept, while the page is loaded again at each opening.
    if (!_help) {
        _help = ui::addDialog<DialogWebView>({this, ui::DIALOG_Z}, &_lock);
        _help->setTitleText(messageText(MESSAGE_HELP));
    }
    _help->loadURL(URL_HELP_BATTLE);
    _help->openDialog();
}

// The set-up

void EndContentsLayer_Battle::openBattleSetup(int32_t index)
{
    // The index may come from an intent or from a default entry of _order, so it is checked
    // against the copied list before use.
    if (index < 0 || index >= static_cast<int32_t>(_opponents.size()) || !_setup)
        return;
    _setup->setupStage(_opponents[static_cast<size_t>(index)], _seasonId, _opponentStageId, index);
    // The opponent is handed over first and the opening follows after the delay, so the set-up has
    // its content when it appears.
    _setup->runAction(act::sequence({act::delay(SETUP_OPEN_DELAY), act::call([this] { _setup->openDialog(); })}));
    _hiddenWhileSetup.clear();
    for (Node* node :
         {_chrome.title ? static_cast<Node*>(_chrome.title) : nullptr, _layout.optional("pq_BackButtonNode").get(),
          _layout.optional("bgPanel").get(), _layout.optional("root").get(), _layout.optional("root2").get()}) {
        // A node that the layout lacks is left out. Those hidden are remembered, because
        // _onSetupClose restores exactly this list.
        if (!node)
            continue;
        node->setVisible(false);
        node->pause();
        _hiddenWhileSetup.push_back(node);
    }
    _isUpdating = false;
    unscheduleUpdate();
}

// Undoes what openBattleSetup did: updates start again, and the remembered nodes resume and show.
// Emptying the list means that a second call has no nodes to restore.
void EndContentsLayer_Battle::_onSetupClose()
{
    scheduleUpdate();
    _isUpdating = true;
    for (Node* node : _hiddenWhileSetup) {
        node->resume();
        node->setVisible(true);
    }
    _hiddenWhileSetup.clear();
}

// Season windows

void EndContentsLayer_Battle::_openSeasonResultWindow(int32_t seasonId)
{
    // The result shows just to a player whose last joined season is the one that ended. With 7
    // joined, 7 ended and 8 running, the result of 7 comes first and then the start of 8. With 5
    // joined, the start of 8 comes at once.
    const EndContentsScheduleData* previous = _ranked->getPreviousEndContentsSchedule(now());
    if (!previous || _lastJoinedSeasonId != previous->id)
        return _openSeasonStartWindow(seasonId);
    PostDataKVS_battleJoinBattle join;
    join.battle_id = previous->id;
    // The answer tells last season's final record; this season's stays what it was.
    const ResponseEndContentsRecord current = _ranked->getCurrentRecord();
    getServerAPICall()->request(join,
                                guarded(this,
                                        [this, seasonId, current](HttpClient*, HttpResponse*) {
                                            _ranked->getCurrentRecord() = current;
                                            // Closing the result leads on to the start window. If
                                            // the dialog is gone, the start window opens directly,
                                            // so the running season is still recorded as joined.
                                            if (DialogEndContentsBattleResult* result = _seasonResult.get()) {
                                                result->setup();
                                                result->setExitCallback(
                                                    [this, seasonId] { _openSeasonStartWindow(seasonId); });
                                                return;
                                            }
                                            _openSeasonStartWindow(seasonId);
                                        }),
                                SECOND_SLOT);
}

void EndContentsLayer_Battle::_openSeasonStartWindow(int32_t seasonId)
{
    // Reached on later entries in the same season too, where it ends here and opens nothing.
    if (seasonId == _lastJoinedSeasonId)
        return;
    ui::addDialog<DialogEndContentsBattleNowSeason>(_layout, nullptr);
    // Recorded and saved as soon as the window is added, not when it closes, so the next entry
    // finds this season already joined. The same id is what later calls for its result once it has
    // ended.
    _lastJoinedSeasonId = seasonId;
    _savePlayerSeasonSaveData();
}
