// What the battle tells the server: its turns as they end, a continue, and at last its end or its abandonment; and the
// way out to the result or back.

#include "base/platform/AppsFlyer.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/requests/StageEndRequests.h"
#include "battle/engine/requests/StagePlayRequests.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/call/ServerApiCallQueue.h"
#include "net/requests/AccountRequests.h"
#include "parts/result/ResultSettingData.h"
#include "rooms/Room.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/LayoutCache.h"

#include <charconv>

namespace {

constexpr const char* END_WAIT_TIMER = "ingame_scene_end_wait";
// At 0.016 seconds the check in _updateEndWait runs about sixty times a second, so the wait ends
// nearly as soon as the last guest is done.
constexpr float END_WAIT_INTERVAL = 0.016f;
constexpr int32_t REFUSED_CONTINUE_HANDLE = 199999;
constexpr const char* MATCHING_WAIT_LAYOUT = "stage/ui_05_matching_wait.csb";
constexpr const char* MATCHING_WAIT_NAME = "matching_wait";
constexpr int32_t Z_MATCHING_WAIT = 50020;
// _updateEndWait asks getUserDataSet for these indices, both ends included, so up to three guests
// can hold the end back.
constexpr int32_t FIRST_GUEST_SET = 2, LAST_GUEST_SET = 4;

/// The connect status that a room's player reports through "R"; null when it reports none.
const uint8_t* connectStatusOf(const rooms::Player& player)
{
    const rooms::Value* status = player.properties.find("R");
    return status ? status->asByte() : nullptr;
}

/// Puts the battle's results into a request of the end, the continue or the abandonment.
template <class Record>
std::unique_ptr<Record> makeRecord(const StageController& controller)
{
    auto record = std::make_unique<Record>();
    record->setup(&controller);
    return record;
}

/// An offline completion counts as completed, but brought no answer.
bool succeeded(const ServerAPICall* call)
{
    return call && call->isCompleted() && call->getResultCode() == CONNECTION_OK;
}

// Reads a whole number out of an answer. from_chars must succeed and also use up the entire text:
// "12" gives 12, while an empty text, "12a" and a number too large for int32_t give the fallback.
// The check of the end matters because from_chars alone would take "12a" as 12.
int32_t responseInteger(const ResponseDataKVS& response, const std::string& key, int32_t fallback)
{
    const std::string text = response.get(key);
    int32_t value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

// Unloading and erasing go together, so that neither the loaded data nor the stored data can bring
// the battle back. Without a SuspendDataManager the call does nothing.
void StageLayer_Game::_dropSnapshot()
{
    if (SuspendDataManager* store = SuspendDataManager::getInstance()) {
        store->unloadData();
        store->eraseStorageData();
    }
}

// Both pointers are kept as given, and the completions below read the call again when they run, so
// both must live as long as requests are pending. Until a queue is set pushAPIQueue refuses what
// it is given, and until a call is set succeeded returns false.
void StageLayer_Game::setServerAPICall(ServerAPICall* call, ServerApiCallQueue* queue)
{
    _serverCall = call;
    _callQueue = queue;
}

// Returns false without a queue, and the completion is then not run. With attach the layer itself
// is handed to the queue along with the request; otherwise the queue gets null in its place.
bool StageLayer_Game::pushAPIQueue(std::unique_ptr<PostDataKVS_Interface> record,
                                   const std::function<bool()>& completion, bool attach, int64_t nonce)
{
    if (!_callQueue)
        return false;
    return _callQueue->pushQueue(std::move(record), completion, attach ? this : nullptr, nonce);
}

// Sends the turn records that the server has not confirmed yet. withCurrentTurn adds a record of
// the current turn and notes it as the last one; force skips the early check and attaches the
// layer to the request. When there is nothing to send, the completion runs at once, inside this
// call, so a caller must be ready for it before the method returns. The completion's return value
// is ignored on either path.
void StageLayer_Game::callServerAPI_saveTurnInfo(const std::function<bool()>& completion, bool withCurrentTurn,
                                                 bool force)
{
    TurnLog& log = _controller->turnLog;
    const int32_t turn = _controller->getTotalTurnCount();
    const auto finish = [&completion] {
        if (completion)
            completion();
    };
    // Without force, a turn that already has a record is not recorded again, and an empty log
    // sends nothing. With force and withCurrentTurn the current turn's record is made anew, even
    // if the log already holds one.
    if (!force && (withCurrentTurn ? log.records.contains(turn) : log.records.empty()))
        return finish();

    const int64_t nonce = _controller->getBeginNonce();
    bool anyUnconfirmed = false;
    for (auto& [number, entry] : log.records) {
        if (entry.first == TurnLog::Confirmed)
            continue;
        // An entry already marked Sent comes through here again as long as no request carrying it
        // has succeeded, and its hash is then refreshed along with the new ones.
        entry.first = TurnLog::Sent;
        entry.second = _controller->updateTurnRecordHash(entry.second, nonce, true);
        anyUnconfirmed = true;
    }
    if (withCurrentTurn) {
        // Written after the loop, so that the fresh record is not put through updateTurnRecordHash
        // as well.
        log.records[turn] = {TurnLog::Sent, _controller->makeTurnRecord(static_cast<uint32_t>(nonce))};
        log.lastTurn = turn;
    } else if (!anyUnconfirmed) {
        return finish();
    }

    auto record = std::make_unique<PostDataKVS_saveTurnInfo>();
    record->setTurnData(log.records);
    record->setPlayInfo(_controller.get());
    // The closure takes the controller and the call instead of this: without force the queue is
    // not given the layer, so the closure itself does not touch it.
    StageController* controller = _controller.get();
    const ServerAPICall* call = _serverCall;
    pushAPIQueue(
        std::move(record),
        [controller, call, completion] {
            // Records whose request failed stay sent-but-unconfirmed, and go again with the next request.
            if (succeeded(call))
                for (auto& [number, entry] : controller->turnLog.records)
                    if (entry.first == TurnLog::Sent)
                        entry.first = TurnLog::Confirmed;
            if (completion)
                completion();
            return true;
        },
        force);
}

// The turns are pushed ahead of the end request, and forced, so the last turn's record goes out
// even if that turn was saved before. On success the layer waits for the guests; on failure there
// is no result to show and the title follows.
void StageLayer_Game::callServerAPI_endStage()
{
    callServerAPI_saveTurnInfo({}, true, true);
    _callServerAPI_endStage([this] {
        if (succeeded(_serverCall))
            _startEndWait();
        else
            toReplaceScene(SCENE_TITLE, nullptr, nullptr);
        return true;
    });
}

// Picks the request by multiplayer first and by game mode second. Live and EndContents have
// requests of their own in single play, while in multiplayer they fall to the default,
// PostDataKVS_multiEndStage. Without a server call nothing is pushed and the completion does not
// run.
void StageLayer_Game::_callServerAPI_endStage(const std::function<bool()>& completion)
{
    if (!_serverCall)
        return;
    const StageController& controller = *_controller;
    std::unique_ptr<PostDataKVS_Interface> record;
    if (controller.isMultiPlayMode()) {
        switch (controller.getGameMode()) {
        case eGameMode::HiRate: record = makeRecord<PostDataKVS_highlyEffectiveMultiEndStage>(controller); break;
        case eGameMode::Advent: record = makeRecord<PostDataKVS_eventAdventMultiEndStage>(controller); break;
        default: record = makeRecord<PostDataKVS_multiEndStage>(controller); break;
        }
    } else {
        switch (controller.getGameMode()) {
        case eGameMode::HiRate: record = makeRecord<PostDataKVS_endHighlyEffectiveStage>(controller); break;
        case eGameMode::Advent: record = makeRecord<PostDataKVS_adventEndStage>(controller); break;
        case eGameMode::Live: record = makeRecord<PostDataKVS_liveEndStage>(controller); break;
        case eGameMode::EndContents: record = makeRecord<PostDataKVS_battleEndStage>(controller); break;
        default: record = makeRecord<PostDataKVS_endStage>(controller); break;
        }
    }
    pushAPIQueue(std::move(record), completion, true);
}

// The timer takes itself off once _updateEndWait returns true. That run has already asked for the
// next scene, so a further one would build the result and report the end a second time.
void StageLayer_Game::_startEndWait()
{
    schedule(END_WAIT_TIMER, END_WAIT_INTERVAL, [this] {
        if (_updateEndWait())
            unschedule(END_WAIT_TIMER);
    });
}

// Returns false while a guest is still playing, and true once the result is set up and the scene
// change has been asked for. Outside a connected multiplayer battle nothing is waited for, and the
// first run goes straight on to the result.
bool StageLayer_Game::_updateEndWait()
{
    if (NetworkLogic* session = NetworkLogic::getInstance(); session && _controller->isMultiPlayConnecting()) {
        // Tells the room that this player is done. The status is compared first, so that it is not
        // set again on each run of the timer.
        if (const rooms::Player* me = session->getLocalPlayerPtr())
            if (const uint8_t* status = connectStatusOf(*me); status && *status != PLAYER_CONNECT_STATUS_WAITING_OTHERS)
                session->setPlayerConnectStatus(PLAYER_CONNECT_STATUS_WAITING_OTHERS);
        for (int32_t index = FIRST_GUEST_SET; index <= LAST_GUEST_SET; ++index) {
            const StageUserDataSet* set = _controller->getUserDataSet(index);
            const rooms::Player* player = set ? session->getPlayerPtr(set->playerNr) : nullptr;
            if (!player || player->isInactive)
                continue;
            const uint8_t* status = connectStatusOf(*player);
            // A guest stops holding the wait when its set or its player is missing, when it is
            // inactive, or when its status has gone past PLAYER_CONNECT_STATUS_STAGE_FINISHED. A
            // status equal to that value, or none reported, still keeps the others waiting.
            if (status && *status > PLAYER_CONNECT_STATUS_STAGE_FINISHED)
                continue;
            // Looked up by name, so the waiting layout is added once although this point is
            // reached on many runs of the timer.
            if (!_root->getChildByName(MATCHING_WAIT_NAME))
                if (Node* wait = LayoutCache::createNodeAndTimeline(MATCHING_WAIT_LAYOUT)) {
                    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(wait))
                        timeline->play("Play", true);
                    _root->addChild(wait, Z_MATCHING_WAIT, MATCHING_WAIT_NAME);
                }
            return false;
        }
    }
    if (_controller->isResultClear())
        AppsFlyer::sendEndStage(_controller->getStageID());

    ResultSettingData* result = ResultSettingData::create();
    // The edge of the result follows the enemy's attribute. Without an enemy, a background or an
    // edge for that colour, edgeLayoutName stays as it was created.
    if (const StageUnitData* enemy = _controller->getEnemyUnit())
        if (const IngameBG* background = _inner->getBgInfoPtr())
            if (const std::string* edge = background->getFNameEdge(static_cast<eColorIndex>(enemy->getAttribute())))
                result->edgeLayoutName = *edge;
    result->mController = _controller;
    result->backSceneId = _getBackSceneID();
    if (_serverCall)
        result->endStageResponse = _serverCall->getResponseData().get("response");

    if (!TutorialOutGame::isFirstTimeTutorialAllEnded() && _controller->progress.result == eStageResult::Cleared)
        TutorialOutGame::setTutorialOtherBitFlagClearStage(_controller->getStageID());
    toReplaceScene(_nextSceneId, nullptr, result);
    return true;
}

// Tries the scene that the controller names, then the scene before this one, then the title. In
// the first two, 0 stands for none.
eSceneID StageLayer_Game::_getBackSceneID() const
{
    if (const int32_t back = _controller->getBackSceneID(); back != 0)
        return static_cast<eSceneID>(back);
    if (const eSceneID previous = CustomSceneManager::getInstance()->getPrevSceneID(); previous != 0)
        return previous;
    return SCENE_TITLE;
}

// Two requests in a row: the second is pushed from within the first one's completion, after the
// give-up has succeeded. Leaving for the back scene with a result needs both to succeed; a failure
// of either leads to the title.
void StageLayer_Game::callServerAPI_giveUp()
{
    // The player has left the battle for good. Were the snapshot kept until the answer, a game ended in between would
    // offer again a battle that the server has already given up, and could not end it.
    _dropSnapshot();
    _callServerAPI_stageGiveUp([this] {
        if (!succeeded(_serverCall)) {
            toReplaceScene(SCENE_TITLE, nullptr, nullptr);
            return false;
        }
        pushAPIQueue(
            std::make_unique<PostDataKVS_getFreqUsedUserData>(),
            [this] {
                if (succeeded(_serverCall)) {
                    ResultSettingData* result = ResultSettingData::create();
                    result->mController = _controller;
                    toReplaceScene(_getBackSceneID(), nullptr, result);
                } else {
                    toReplaceScene(SCENE_TITLE, nullptr, nullptr);
                }
                return false;
            },
            true);
        return true;
    });
}

// The request depends on the game mode and the connect type together. When createPostDataKVS
// returns none for the pair, nothing is pushed and the completion does not run.
void StageLayer_Game::_callServerAPI_stageGiveUp(const std::function<bool()>& completion)
{
    std::unique_ptr<PostDataKVS_stageGiveUp> record =
        PostDataKVS_stageGiveUp::createPostDataKVS(_controller->getGameMode(), _controller->getConnectType());
    if (!record)
        return;
    record->setup(_controller.get());
    pushAPIQueue(std::move(record), completion, true);
}

// _isContinueConnecting stays set from here until the continue request completes, whether it
// succeeded or not. The unconfirmed turns go first, and their completion notes the turn in
// continueCallTurn, which onContinueReturn later compares with the answer. When no turn is left to
// send, that note is made at once.
void StageLayer_Game::callServerAPI_continue(const std::function<bool()>& completion)
{
    _isContinueConnecting = true;
    StageController* controller = _controller.get();
    callServerAPI_saveTurnInfo(
        [controller] {
            controller->turnLog.continueCallTurn = controller->getTotalTurnCount();
            return true;
        },
        false, true);
    _callServerAPI_stageContinue([this, completion] {
        _isContinueConnecting = false;
        return completion ? completion() : true;
    });
}

void StageLayer_Game::_callServerAPI_stageContinue(const std::function<bool()>& completion)
{
    callServerAPI_saveTurnInfo({}, false, true);
    const StageController& controller = *_controller;
    std::unique_ptr<PostDataKVS_Interface> record;
    // Multiplayer is asked before the mode, so an Advent battle played together sends
    // PostDataKVS_multiContinue and not the Advent request.
    if (controller.isMultiPlayMode())
        record = makeRecord<PostDataKVS_multiContinue>(controller);
    else if (controller.getGameMode() == eGameMode::Advent)
        record = makeRecord<PostDataKVS_adventContinue>(controller);
    else
        record = makeRecord<PostDataKVS_stageContinue>(controller);
    pushAPIQueue(std::move(record), completion, true);
}

// Accepts the confirmed turn when it lies between the smallest and the largest of the three turns
// known here, both included. Asked 7, recorded 6 and current 7 accept 6 and 7, and refuse 5 and 8.
// Asked, recorded and confirmed are raised to at least 1 first, so a 0 counts as turn 1; current
// is taken as it is.
bool StageLayer_Game::isContinueAccepted(int32_t asked, int32_t recorded, int32_t current, int32_t confirmed)
{
    asked = std::max(asked, 1);
    recorded = std::max(recorded, 1);
    confirmed = std::max(confirmed, 1);
    return std::min({asked, recorded, current}) <= confirmed && confirmed <= std::max({asked, recorded, current});
}

bool StageLayer_Game::onContinueReturn()
{
    const TurnLog& log = _controller->turnLog;
    // A failed call has no answer to judge: it is a refusal, and costs nothing.
    const bool answered = succeeded(_serverCall);
    const int32_t confirmed = answered ? responseInteger(_serverCall->getResponseData(), "continue_turn", -1) : -1;
    if (answered &&
        isContinueAccepted(log.continueCallTurn, log.lastTurn, _controller->getCurrentTurnCount(), confirmed)) {
        // The price comes off the account data after the acceptance, so a refused continue leaves
        // it untouched. A stage without continue info takes nothing off.
        if (const StageContinueInfo* price =
                ConstData::getInstance()->getContinueInfoFromStageID(_controller->getStageID()))
            AccountData::getInstance()->decrementAsset(static_cast<eServerObjectType>(price->obj_type), price->param00,
                                                       price->param01);
        pushDirectionQueue(createDirectionQueueWithPermission(
                               ProductContinue, _controller->isMultiPlayConnecting() ? PermitAll : PermitVisualizers),
                           ChannelStage);
        closeMenu(false, false);
        return true;
    }
    // A refusal ends the battle for this player: the session is disconnected, the dialog explains,
    // and the snapshot goes so that the battle is not offered again.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->disconnect();
    const auto setUp = [](DialogCommError& refused) { refused.setupWithHandleID(REFUSED_CONTINUE_HANDLE, ""); };
    ui::addDialog<DialogCommError>(this, nullptr, ui::setUpWith(setUp));
    _dropSnapshot();
    return false;
}

// The ways out above all pass here, so the snapshot is dropped whichever scene follows. A null
// intent means the default one from makeReplaceSceneParam.
bool StageLayer_Game::toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting)
{
    const Intent way = intent ? *intent : makeReplaceSceneParam();
    _dropSnapshot();
    return ui::leave(id, &way, setting);
}

// Builds what the next scene needs to come back to this stage. SetupReturnIntent gets the stage id
// when the stage was not cleared, while MultiRoomListIntent gets it either way. The controller's
// back intent is written last, so its value replaces an earlier one under the same key.
Intent StageLayer_Game::makeReplaceSceneParam() const
{
    const int32_t stage = _controller->getStageID();
    SetupReturnIntent way;
    if (!_controller->isResultClear())
        way.stageId = stage;
    if (const StageUserDataSet* player = _controller->getUserDataSet(TeamIndex::Player))
        way.teamIndex = AccountData::getInstance()->getTeamIndexFromTeamNo(player->getTeamSetNo());
    Intent intent = way.toIntent();
    MultiRoomListIntent{.stageId = stage}.writeTo(intent);
    // A high-rate stage goes back to its schedule's list with the stage's set-up open, won or lost.
    if (_controller->getGameMode() == eGameMode::HiRate)
        for (const auto& [key, value] : _controller->getBackIntent())
            intent[key] = value;
    return intent;
}
