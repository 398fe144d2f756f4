/*
 * Builds the screen where the player edits teams, and holds back what would leave the current team
 * until an unsaved edit is settled. The edited teams sit in AccountData, while the team node keeps
 * a temporary copy of the current team as last saved; saving refreshes that copy, discarding
 * writes it back. Paging, strengthening, menu switches, room joining and leaving go through
 * SceneTransitionCallAPI_SetTeam as a continuation, which runs at once when nothing was edited and
 * otherwise after the player's answer. The way back is worked out from the intent the scene was
 * opened with, which is kept in sceneIntent.
 */
#include "screens/organization/CharaOrganizationLayer.h"

#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "engine/events/EventDispatcher.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/TutorialRequests.h"
#include "net/requests/UnitRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "parts/swap/DialogSwapChara.h"
#include "parts/team/TeamSelectParts.h"
#include "screens/organization/TeamOrganizationNode.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>

using namespace engine;

namespace {

bool tutorialEnded()
{
    return TutorialOutGame::isFirstTimeTutorialAllEnded();
}

}  // namespace

CharaOrganizationLayer::CharaOrganizationLayer() = default;
CharaOrganizationLayer::~CharaOrganizationLayer() = default;

// Answers false, without starting a request or using the completion, once the lesson is over or
// when the progress request says it has nothing to send.
bool CharaOrganizationLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    if (tutorialEnded() || !PostDataKVS_setTutorialProgress::checkIsNeedConnection())
        return false;
    return _entry.thenOwnSend<PostDataKVS_setTutorialProgress>().start(this, call, completion);
}

void CharaOrganizationLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
    TeamOrganizationNode::preloadFile();
}

std::vector<std::string> CharaOrganizationLayer::precreateCsbFilename()
{
    return withChromeLayouts({CSB_FILE_NAME}, {TeamOrganizationNode::precreateCsbFilename()});
}

// The order of the steps matters: the layout must exist before the dialogs are hung on it, and
// buildTeamNode must run before placeChrome and wireDetailPresses, which both use
// teamOrganizationNode without a check. A null intent is allowed here and leaves sceneIntent as it
// was.
bool CharaOrganizationLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    const int32_t teamIndex = readReturnPlace(intent);
    if (intent)
        sceneIntent = *intent;
    setName(LAYER_NAME);

    layoutRoot = ui::load(CSB_FILE_NAME, this).get();
    if (!layoutRoot)
        return false;

    // The shared dialogs come first: the strip's sort label follows the sort dialog from the start.
    UtilDialogManager* dialogs =
        UtilDialogManager::createOn(ui::Element(layoutRoot)["pq_DialogNode"], &touchManager, getServerAPICall());
    buildTeamNode(dialogs, teamIndex);
    placeChrome(dialogs);
    wireDetailPresses();
    buildBackStack();
    NodeUtils::addEventListenerTouchOneByOne(this);
    TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_ORGANIZATION);
    return true;
}

/// Where the screen goes back to, from the intent; answers the team that it opens on.
int32_t CharaOrganizationLayer::readReturnPlace(const Intent* intent)
{
    const SetupReturnIntent way = SetupReturnIntent::readFrom(intent);
    backToStageId = way.stageId.value_or(0);
    // Opponent 0 is a real choice, so -1 stands for none; for the stage and the back scene 0 means
    // none.
    backToOpponentIdx = way.opponentIndex.value_or(-1);
    backToSceneId = way.backScene.value_or(0);
    backToAdventEventTop = way.toAdventTop.value_or(false);
    backToLiveSetup = way.toLiveSetup.value_or(false);
    backToEventListSetup = way.toEventListSetup.value_or(false);
    bannersSelectedValue = way.eventListBanners.value_or(0);
    itemsSelectedValue = way.eventListItems.value_or(0);
    searchIn = way.searchIn.value_or(0);
    // Team numbers count from 1 and indexes from 0, so current team number 3 opens index 2. A
    // number of 0 would give -1, which buildTeamNode raises to 0.
    return way.teamIndex.value_or(AccountData::getInstance()->getCurrentTeamNo() - 1);
}

void CharaOrganizationLayer::buildTeamNode(UtilDialogManager* dialogs, int32_t teamIndex)
{
    teamOrganizationNode = TeamOrganizationNode::create();
    teamOrganizationNode->setTouchManager(&touchManager);
    teamOrganizationNode->setDialogSortCharacterPointer(dialogs->getDialogSortCharacter<DialogSortCharacter>());
    teamOrganizationNode->setup(std::max(0, teamIndex));
    ui::Element(layoutRoot)["pq_OrgNode"].get()->addChild(teamOrganizationNode);
    teamOrganizationNode->setVisible(true);

    TeamSelectParts* pager = teamOrganizationNode->getTeamSelectParts();
    // The scroll waits in the continuation because saving and restoring both work on
    // getCurrentTeamIndex(); paging first could make them act on a different team than the edited
    // one.
    pager->nextButtonCallback = [this, pager] {
        SceneTransitionCallAPI_SetTeam([pager] { pager->execTeamNextScroll(); });
    };
    pager->prevButtonCallback = [this, pager] {
        SceneTransitionCallAPI_SetTeam([pager] { pager->execTeamPrevScroll(); });
    };
    teamOrganizationNode->strengthenButtonFunc = [this] {
        SceneTransitionCallAPI_SetTeam([this] {
            // Starts from a copy of sceneIntent, so the values for this screen's own way back
            // travel along. The team index is read once the edit is settled and is written twice:
            // as the focus of the strengthen screen and as the team to open on return.
            Intent next = sceneIntent;
            const int32_t team = teamOrganizationNode->getCurrentTeamIndex();
            CharaStrengthenIntent{.backScene = SCENE_CHARA_ORGANIZATION, .focusTeamIndex = team, .fromTeamEdit = true}
                .writeTo(next);
            SetupReturnIntent{.teamIndex = team}.writeTo(next);
            toStrengthen(std::move(next));
        });
    };
}

// The bars and the back button live in the working area's layout; the shared dialogs over everything.
void CharaOrganizationLayer::placeChrome(UtilDialogManager* dialogs)
{
    const ui::Element area(teamOrganizationNode->getRootNode());
    chrome = ui::placeChrome(this, area,
                             {.lock = &touchManager,
                              .dialogs = dialogs,
                              .menuBackground = true,
                              .rhythm = true,
                              .backStack = &_back,
                              .title = MESSAGE_TITLE,
                              .titleDelay = TITLE_DELAY});
    teamOrganizationNode->getUnitIconScrollParts()->setDialogSortCharacter(
        dialogs->getDialogSortCharacter<DialogSortCharacter>());
    // The layout may come without a menu, so chrome.menu is checked here and again when a save
    // fails.
    if (MenuNode* menu = chrome.menu) {
        menu->setTeamOrganizationNodePointer(teamOrganizationNode);
        menu->setDrawMailMissionNewsButton(false);
        menu->multiInviteFunc = [this, menu] { SceneTransitionCallAPI_SetTeam([menu] { menu->joinRoom(); }); };
        // Wraps the menu's scene switches in the save question. The button's own handler gets the
        // switch to run itself if there is one; without a handler the switch is called directly,
        // with no intent.
        menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc switchScene) {
                SceneTransitionCallAPI_SetTeam([pressed, switchScene] {
                    if (pressed)
                        return pressed(switchScene);
                    if (switchScene)
                        switchScene(nullptr);
                });
            });
    }
}

// A long press on a dancer, in the strip or in the team, opens its details.
void CharaOrganizationLayer::wireDetailPresses()
{
    TeamSelectParts* pager = teamOrganizationNode->getTeamSelectParts();
    UnitIconHorizontalScrollParts* strip = teamOrganizationNode->getUnitIconScrollParts();
    // Details stay shut until the lesson is over. The drag in the strip is ended before the dialog
    // opens, and the id list is taken from the strip at this moment, so the dialog gets the units
    // the strip is drawing.
    strip->iconLongPressedFunc = [this, strip](int32_t unitId) {
        if (!tutorialEnded())
            return;
        strip->endIconMove();
        detailUnitId = unitId;
        detailUnitIdList = strip->getIconDrawUidArray();
        switchVisibleDetailsNode(true);
    };
    strip->iconTouchBeganFunc = [strip](int32_t unitId) {
        if (!tutorialEnded())
            return;
        CharaIconNode::setIsCharaNewIcon(unitId);
        strip->updateCharaNewIcon(true);
    };
    // Builds the list from the team's filled slots: slots of {12, 0, 45} give {12, 45}. If the
    // team isn't found the list stays empty, and switchVisibleDetailsNode then does nothing.
    pager->unitLongPressCallback = [this, pager](int32_t unitId, int32_t) {
        if (!tutorialEnded())
            return;
        detailUnitId = unitId;
        detailUnitIdList.clear();
        if (const TeamData* team = AccountData::getInstance()->getTeamDataPtr(
                AccountData::getInstance()->getTeamNoFromTeamIndex(pager->getCurrentTeamIndex()))) {
            for (const int32_t id : team->unit_no) {
                if (id != 0)
                    detailUnitIdList.push_back(id);
            }
        }
        switchVisibleDetailsNode(false);
    };
    pager->setEffectiveIconType(EffectiveIconEnable_All);
}

// The order of the steps sets their priority. The detail dialog comes before the connection check,
// so it can be closed while a request is running, and it plays its own sound because it also comes
// before the shared one. The swap dialog and leaving wait for the connection to finish.
void CharaOrganizationLayer::buildBackStack()
{
    _back.ignoreWhile([this] { return leaving; })
        .closeWith([this] {
            if (!dialogCharaDetail || !dialogCharaDetail->isVisible())
                return false;
            SoundUtils::playSe(SE_SYS_CANSEL);
            dialogCharaDetail->closeSomething();
            return true;
        })
        .ignoreWhile([this] { return getServerAPICall()->isConnecting(); })
        .sound()
        .closeWith([this] {
            DialogSwapChara* swap = teamOrganizationNode->getDialogSwapChara();
            if (!swap || !swap->isVisible() || swap->getStep() == DialogSwapCharaBase::Step::Closed)
                return false;
            // The swap is cancelled by hand, told whether the last drag came from the team.
            // Emptying _onClose before closing keeps the handler stored there from running on this
            // close as well.
            teamOrganizationNode->swapCharaDialogExecCanceledFunc(teamOrganizationNode->getLastDragFromTeam());
            swap->_onClose = {};
            swap->closeSomething();
            return true;
        })
        .leave([this] { leave(); });
}

// Touches: one finger drags.

bool CharaOrganizationLayer::onTouchBegan(const Touch& touch)
{
    // Id 0 is accepted, while a second finger with id 1 is refused, so two fingers can't move the
    // same dragged icon.
    return touch.id <= 0;
}

void CharaOrganizationLayer::onTouchMoved(const Touch& touch)
{
    if (teamOrganizationNode)
        teamOrganizationNode->onTouchNodeMoved(touch);
}

void CharaOrganizationLayer::onTouchEnded(const Touch& touch)
{
    if (teamOrganizationNode)
        teamOrganizationNode->onTouchNodeEnded(touch);
}

void CharaOrganizationLayer::onTouchCancelled(const Touch& touch)
{
    // A cancelled touch ends the drag just as a lifted finger does, so the team node gets its end
    // call either way.
    onTouchEnded(touch);
}

// Saving

void CharaOrganizationLayer::setupDialogConfirmIfNeeded()
{
    // The dialog is built on the first question and reused, so the back key handler is registered
    // once; the texts and button handlers are set anew for each question.
    if (dialogConfirm)
        return;
    dialogConfirm =
        ui::addDialog<DialogConfirm>(ui::Element(teamOrganizationNode->getRootNode())["pq_DialogNode"], &touchManager);
    // One handler for every question: the back key undoes the edit and goes on with the question that is open now.
    dialogConfirm->onBackKey(
        [this] {
            dialogConfirm->closeDialog(false);
            // The continuation is taken out and the member emptied before it runs, because it may
            // ask a new question and store its own continuation there. Clearing afterwards would
            // wipe that one.
            Continuation next = std::move(questionContinuation);
            questionContinuation = {};
            restoreTeam();
            if (next)
                next();
        },
        {.soundAfter = true});
}

// Runs the continuation once the current team has no open edit. Unedited, it runs before this
// method returns; otherwise saving runs it after the server has answered, and discarding or the
// back key runs it after the team is restored. An empty continuation is allowed: the question is
// then asked with nothing to follow.
void CharaOrganizationLayer::SceneTransitionCallAPI_SetTeam(Continuation continuation)
{
    if (!teamOrganizationNode || !teamOrganizationNode->isCurrentTeamEditing()) {
        if (continuation)
            continuation();
        return;
    }
    setupDialogConfirmIfNeeded();
    dialogConfirm->setDialogText(messageText(MESSAGE_SAVE_TITLE), messageText(MESSAGE_SAVE_TEXT),
                                 messageText(MESSAGE_SAVE), messageText(MESSAGE_DISCARD));
    // Kept in a member for the back key, whose handler is shared by all questions. The two buttons
    // capture their own copy and empty the member, so no answered question is left behind in it.
    questionContinuation = continuation;
    dialogConfirm->setDecidedFunc([this, continuation] {
        questionContinuation = {};
        sendSetTeam(continuation);
    });
    dialogConfirm->setCanceledFunc([this, continuation] {
        questionContinuation = {};
        restoreTeam();
        if (continuation)
            continuation();
    });
    dialogConfirm->openDialog();
}

// Undoes the edit by putting the temporary copy back into AccountData, then redraws the pager and
// the strip from it. With 5 teams, indexes 0 to 4 are accepted; any other returns without a
// change, and the caller's continuation still goes on.
void CharaOrganizationLayer::restoreTeam()
{
    const int32_t index = teamOrganizationNode->getCurrentTeamIndex();
    std::vector<TeamData> teams = AccountData::getInstance()->getTeams();
    if (index < 0 || index >= std::ssize(teams))
        return;
    teams[static_cast<size_t>(index)] = teamOrganizationNode->getTemporaryCurrentUnitData();
    AccountData::getInstance()->setTeamData(std::move(teams));
    teamOrganizationNode->getTeamSelectParts()->refreshTeamUI();
    teamOrganizationNode->getUnitIconScrollParts()->updateCharaNewIcon(true);
}

void CharaOrganizationLayer::sendSetTeam(Continuation continuation)
{
    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
    PostDataKVS_setTeam request;
    // Every team is sent, not just the edited one.
    for (const TeamData& team : AccountData::getInstance()->getTeams())
        request.teams.push_back({team.team_no, team.team_name, {team.unit_no.begin(), team.unit_no.end()}});
    request.is_tutorial = !tutorialEnded();
    // What is sent becomes the team as last saved, once the server has it.
    const int32_t index = teamOrganizationNode->getCurrentTeamIndex();
    // The index and the teams are captured before sending, so what gets recorded as saved is
    // exactly what was sent, even if AccountData or the page changes while the request runs.
    const std::vector<TeamData> sent = AccountData::getInstance()->getTeams();
    ServerAPICall* call = getServerAPICall();
    call->request(request, [this, call, index, sent, continuation](HttpClient*, HttpResponse* response) {
        // Without a response the continuation is dropped: the player stays here, the edit is kept,
        // and the temporary copy still holds the earlier team, so a later discard can go back to
        // it.
        if (!response) {
            if (chrome.menu)
                chrome.menu->closeMenuWindow();
            return;
        }
        if (index >= 0 && index < std::ssize(sent))
            teamOrganizationNode->setTemporaryCurrentUnitData(sent[static_cast<size_t>(index)]);
        // During the lesson the user data is fetched again before going on. The continuation then
        // runs when that request completes, whatever its response.
        if (tutorialEnded()) {
            if (continuation)
                continuation();
            return;
        }
        call->request(
            PostDataKVS_getAllUserData(),
            [continuation](HttpClient*, HttpResponse*) {
                if (continuation)
                    continuation();
            },
            1);
    });
}

// Leaving

void CharaOrganizationLayer::toStrengthen(Intent intent)
{
    if (leaving)
        return;
    // The flag takes the result of the switch: while it is true, further switches and the back key
    // are ignored, and a false result lets the player try again.
    leaving = ui::leave(SCENE_CHARA_STRENGTHEN, &intent);
}

// The first match wins, so the order is the priority. An explicit back scene beats everything; an
// intent with stage 7 and toEventListSetup set goes to SCENE_EVENT, because the stage is tested
// last. SCENE_NONE means that the intent names no place, and transitionBackScene then steps back
// instead.
eSceneID CharaOrganizationLayer::backTarget(const Intent& intent)
{
    const SetupReturnIntent way = SetupReturnIntent::readFrom(intent);
    if (const int32_t scene = way.backScene.value_or(0); scene != 0)
        return static_cast<eSceneID>(scene);
    if (way.toAdventTop.value_or(false))
        return SCENE_ADVENT_EVENT;
    if (way.opponentIndex.value_or(-1) >= 0)
        return SCENE_END_CONTENTS_BATTLE;
    if (way.toLiveSetup.value_or(false))
        return SCENE_LIVE_LOCAL_MAP;
    if (way.toEventListSetup.value_or(false))
        return SCENE_EVENT;
    if (way.stageId.value_or(0) != 0)
        return SCENE_LOCAL_MAP;
    return SCENE_NONE;
}

// Builds a fresh intent with just what the target needs, plus the team index so that the next
// screen opens on the team shown here. The stage is normally left unset when it is 0.
Intent CharaOrganizationLayer::backIntent(const Intent& opened, int32_t teamIndex)
{
    const SetupReturnIntent way = SetupReturnIntent::readFrom(opened);
    const int32_t stageId = way.stageId.value_or(0);
    SetupReturnIntent back{.teamIndex = teamIndex};
    if (stageId != 0)
        back.stageId = stageId;
    Intent intent;
    switch (backTarget(opened)) {
    case SCENE_END_CONTENTS_BATTLE: back.opponentIndex = way.opponentIndex.value_or(-1); break;
    case SCENE_EVENT:
        // The event list gets its stage even when it is 0, unlike the other targets, along with
        // its filter and search values.
        back.stageId = stageId;
        back.bannersSelectedValue = way.eventListBanners.value_or(0);
        back.itemsSelectedValue = way.eventListItems.value_or(0);
        back.searchIn = way.searchIn.value_or(0);
        break;
    // backTarget has no rule of its own for the room list, so this case is reached when the
    // intent's back scene names it. The stage goes in under the room list's own intent as well.
    case SCENE_MULTI_ROOM_LIST: MultiRoomListIntent{.stageId = stageId}.writeTo(intent); break;
    default: break;
    }
    back.writeTo(intent);
    return intent;
}

void CharaOrganizationLayer::transitionBackScene()
{
    if (leaving)
        return;
    const eSceneID target = backTarget(sceneIntent);
    if (target == SCENE_NONE) {
        // Stepping back carries no intent, so the current team index isn't passed on this way.
        leaving = ui::leaveBack();
        return;
    }
    const Intent intent = backIntent(sceneIntent, teamOrganizationNode->getTeamSelectParts()->getCurrentTeamIndex());
    leaving = ui::leave(target, &intent);
}

// Settles the edit before the lesson's leader step, so that step works on the team as saved or
// restored.
void CharaOrganizationLayer::leave()
{
    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
    SceneTransitionCallAPI_SetTeam([this] {
        if (tutorialEnded())
            return transitionBackScene();
        // During the first-time lesson the leader is lent out before leaving; without a leader the scene stays.
        NodeUtils::setCurrentLeaderToRentalUnit(getServerAPICall(), 1, [this] {
            transitionBackScene();
            events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
        });
    });
}

// The dancers' detail

void CharaOrganizationLayer::switchVisibleDetailsNode(bool fromList)
{
    // An unset id or an empty list would leave the dialog nothing to show, so the call is dropped.
    if (!teamOrganizationNode->isVisible() || detailUnitId <= 0 || detailUnitIdList.empty())
        return;
    if (!dialogCharaDetail) {
        dialogCharaDetail = ui::addDialog<DialogCharaDetail>(ui::Element(layoutRoot)["pq_DialogNode"], &touchManager);
        dialogCharaDetail->_onSceneChangeRequest = [this] {
            // The dialog closes straight after this, but the object is kept for reuse, so the
            // continuation can still read _resultIntent when the player answers the save question
            // later.
            if (dialogCharaDetail->_resultKind == DETAIL_TO_STRENGTHEN) {
                SceneTransitionCallAPI_SetTeam([this] {
                    Intent next = dialogCharaDetail->_resultIntent;
                    CharaStrengthenIntent{.backScene = SCENE_CHARA_ORGANIZATION}.writeTo(next);
                    toStrengthen(std::move(next));
                });
            }
            dialogCharaDetail->closeSomething();
        };
    }
    detailFromList = fromList;
    const auto found = std::ranges::find(detailUnitIdList, detailUnitId);
    // The position of the pressed unit in the list: 45 in {12, 45, 78} gives 1. An id that isn't
    // in the list opens the first entry.
    const int32_t index = found == detailUnitIdList.end() ? 0 : static_cast<int32_t>(found - detailUnitIdList.begin());
    const std::vector<bool> own(detailUnitIdList.size(), true);
    // Units viewed from the strip lose or update their new mark as they are shown; those opened
    // from the team are skipped. The handler is set before the arguments and the opening, so it is
    // in place for the first unit too.
    dialogCharaDetail->_onUnitShown = [this](int32_t unitId) {
        if (!detailFromList)
            return;
        CharaIconNode::setIsCharaNewIcon(unitId);
        teamOrganizationNode->getUnitIconScrollParts()->updateCharaNewIcon(true);
    };
    dialogCharaDetail->setArgByUnitIdList(getServerAPICall(), detailUnitIdList, own, index, false);
    dialogCharaDetail->openDialog();
}
