/*
 * Builds the resume dialog around a private copy of the saved battle and turns each answer into a
 * chain of server requests followed by one final step. Both buttons go through startConnection,
 * which filters the request kinds and hands them to _sendFrom; that sends one, waits for its
 * answer and calls itself for the next position. No erases the stored snapshot first and closes
 * the dialog at the end of the chain. Yes leaves the stored snapshot in place here and ends by
 * switching to the stage scene.
 */
#include "shell/resume/SuspendDataProcess.h"

#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/requests/StagePlayRequests.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/EventRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t MESSAGE_TITLE = 30038;
constexpr int32_t MESSAGE_BODY = 30039;
constexpr int32_t MESSAGE_YES = 30040;
constexpr int32_t MESSAGE_NO = 30041;
constexpr int32_t SLOTS = 2;
constexpr uint8_t DIM_OPACITY = 64;

constexpr const char* NODE_TEXT = "Node/pq_text";
constexpr const char* NODE_YES = "Node/yes_btn";
constexpr const char* NODE_NO = "Node/no_btn";

}  // namespace

bool SuspendDataProcess::setup()
{
    // The order matters: the data is loaded only when some is stored, and read only after the load
    // has succeeded.
    SuspendDataManager* storage = SuspendDataManager::getInstance();
    if (!storage || !storage->isExistStorageData() || !storage->loadStorageData() || !storage->getData())
        return false;
    return setup(*storage->getData());
}

bool SuspendDataProcess::setup(const StageSaveData& snapshot)
{
    // The buttons' handlers and _makeRequest dereference this copy, so a setup must have reached
    // this point before any of them runs.
    _snapshot = std::make_shared<const StageSaveData>(snapshot);
    useOwnTouchManager();

    _content = ui::load(CSB_FILE_NAME);
    if (!_content)
        return false;
    addChild(NodeUtils::createFadeLayout(engine::colors::black, DIM_OPACITY));
    setupScrollWindow(ScrollFrameParts::FRAME_XS, "pq_ScrollFrame_XS", "fade", messageText(MESSAGE_TITLE), false,
                      false);
    setEnabledBackKeyEvent(false);

    _content[NODE_TEXT].setText(messageText(MESSAGE_BODY));
    setClosingCallback([this] { removeFromParent(); });

    _buttons.wire(_content[NODE_NO], [this] { onCloseButton(); }, {SE_SYS_CANSEL, Grow::Parent});
    _buttons.wire(_content[NODE_YES], [this] { onDecideButton(); }, {SE_SYS_OK, Grow::Parent});
    _content[std::string(NODE_NO) + "/pq_Text"].setText(messageText(MESSAGE_NO));
    _content[std::string(NODE_YES) + "/pq_Text"].setText(messageText(MESSAGE_YES));
    // The back handler is that of the No button, so it erases the snapshot and gives the stage up
    // too, and does more than close the dialog.
    onBackKey([this] { onCloseButton(); });
    return true;
}

void SuspendDataProcess::openDialog()
{
    _content.hide();
    touchButtonBegan();
    // Set before the dialog starts to open, so that the callback is in place when the animation
    // ends. It undoes both steps above: the content shows again, and touchButtonEnd pairs with
    // touchButtonBegan.
    setAnimationEndCallback([this] {
        _content.show();
        touchButtonEnd();
        openedFunc();
    });
    openScrollDialog();
}

void SuspendDataProcess::setTouchManager(TouchManager*)
{
    // The argument is dropped on purpose: the base class is handed this dialog's own manager, the
    // one that getTouchAction reads.
    DialogBase::setTouchManager(&_ownTouchManager);
}

bool SuspendDataProcess::getTouchAction() const
{
    return _ownTouchManager.getIsTouch();
}

std::vector<int32_t> SuspendDataProcess::requestsForResume(const StageSaveData& snapshot)
{
    switch (snapshot.mStage.mGameMode) {
    case eGameMode::Live: return {static_cast<int32_t>(Request::LiveUserData)};
    case eGameMode::EndContents: return {static_cast<int32_t>(Request::RankedUserData)};
    case eGameMode::Advent: return {static_cast<int32_t>(Request::AdventJoinState)};
    default: break;
    }
    // An empty list is a normal answer: startConnection then goes straight to its completion, and
    // the stage restarts without a request.
    return {};
}

void SuspendDataProcess::startConnection(std::function<void()> completion, const std::vector<int32_t>& kinds)
{
    auto known = std::make_shared<std::vector<int32_t>>();
    for (const int32_t kind : kinds) {
        // Order and duplicates are kept, so {2, 9, 1} becomes {2, 1}. The test relies on GiveUp
        // and AdventJoinState being the lowest and highest kinds: one added above them is skipped
        // until the bound moves. It also keeps _sendFrom from dereferencing the null that
        // _makeRequest gives for an unknown kind.
        if (kind >= static_cast<int32_t>(Request::GiveUp) && kind <= static_cast<int32_t>(Request::AdventJoinState))
            known->push_back(kind);
    }
    _sendFrom(0, std::move(known), std::move(completion));
}

void SuspendDataProcess::_sendFrom(size_t position, std::shared_ptr<std::vector<int32_t>> kinds,
                                   std::function<void()> completion)
{
    ServerAPICall* call = getServerAPICall();
    // Without a call object the remaining requests are skipped, yet the completion still runs.
    if (position >= kinds->size() || !call) {
        notify(std::move(completion));
        return;
    }
    // Held in the member because the request has to outlive this function, which returns before
    // the answer comes.
    _request = _makeRequest(static_cast<Request>(kinds->at(position)));
    // Slots alternate, counted from the end: three requests use 1, 0, 1, and the last one goes out
    // in slot 1 whatever the count.
    const auto slot = static_cast<int32_t>((kinds->size() - position) % SLOTS);
    const auto next = [this, position, kinds, completion](auto*, auto*) { _sendFrom(position + 1, kinds, completion); };
    call->request(*_request, engine::guarded(this, next), slot);
}

std::unique_ptr<PostDataKVS_Interface> SuspendDataProcess::_makeRequest(Request kind) const
{
    const StageSaveData& saved = *_snapshot;
    switch (kind) {
    case Request::GiveUp: {
        auto request = PostDataKVS_stageGiveUp::createPostDataKVS(saved.mStage.mGameMode, saved.mStage.mConnectType);
        // The address is that of the dialog's copy, so it stays valid after onCloseButton has
        // erased the stored snapshot.
        request->setup(&saved);
        return request;
    }
    case Request::LiveUserData: {
        auto request = std::make_unique<PostDataKVS_getLiveUserData>();
        request->event_id = saved.mEventID;
        return request;
    }
    case Request::RankedUserData: return std::make_unique<PostDataKVS_battleGetUserData>();
    case Request::AdventJoinState: {
        auto request = std::make_unique<PostDataKVS_adventGetJoinUserState>();
        request->event_id = saved.mEventID;
        return request;
    }
    }
    return nullptr;
}

void SuspendDataProcess::onCloseButton()
{
    // The player's choice is final, and the dialog sends the give-up from its own copy. Were the stored snapshot kept
    // until the answer, a game ended in between would offer again a battle that the server has already given up, and
    // whose end it would refuse.
    if (SuspendDataManager* storage = SuspendDataManager::getInstance())
        storage->eraseStorageData();
    startConnection([this] { closeScrollDialog(); }, {static_cast<int32_t>(Request::GiveUp)});
}

void SuspendDataProcess::onDecideButton()
{
    startConnection(
        [this] {
            // Closing can lead to removeFromParent through the closing callback, which may drop
            // the last other reference. This one keeps the dialog alive for the lines after
            // closeScrollDialog that still use it.
            const engine::Ref<Node> held = this;
            const suspend::_StageData& stage = _snapshot->mStage;
            const engine::Ref<StageSettingData> setting = StageSettingData::create();
            setting->mIsResume = true;
            setting->mBeginNonce = stage.mBeginNonce;
            setting->mStageID = stage.mNo;
            setting->mGameMode = stage.mGameMode;
            setting->mConnectType = stage.mConnectType;
            closeScrollDialog();
            ui::leave(SCENE_STAGE, nullptr, setting.get());
            unscheduleUpdate();
            engine::events().removeAll(this);
        },
        requestsForResume(*_snapshot));
}
