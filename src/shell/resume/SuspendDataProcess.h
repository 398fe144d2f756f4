#pragma once

#include "net/requests/PostDataKVS.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

struct StageSaveData;

/// Offers to go back into a battle that was cut off by the app's end. Yes fetches what the battle's event needs and
/// restarts the stage from the snapshot; no tells the server that the stage was given up and forgets the snapshot.
/// It has a lock of its own, and removes itself once closed.
class SuspendDataProcess : public TNodeObject<SuspendDataProcess, DialogBase> {
public:
    SuspendDataProcess() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    /// What `startConnection` can send, each with fields of the snapshot.
    enum class Request { GiveUp = 0, LiveUserData = 1, RankedUserData = 2, AdventJoinState = 3 };

    static constexpr const char* CSB_FILE_NAME = "stage/dialog/ui_05_dialog_resume.csb";

    /// False, with nothing built, when no whole snapshot is stored.
    bool setup();
    /// The same for a snapshot that the caller has loaded; it is copied.
    bool setup(const StageSaveData& snapshot);

    void openDialog() override;
    /// The dialog keeps its own lock, whatever it is offered.
    void setTouchManager(TouchManager*) override;
    bool getTouchAction() const override;

    /// Sends the requests in turn, whatever each answer was, and then runs the completion. Unknown kinds are skipped.
    void startConnection(std::function<void()> completion, const std::vector<int32_t>& kinds);
    void onDecideButton();
    void onCloseButton();

    /// The requests that the yes button sends first, by the battle's kind.
    static std::vector<int32_t> requestsForResume(const StageSaveData& snapshot);

private:
    void _sendFrom(size_t position, std::shared_ptr<std::vector<int32_t>> kinds, std::function<void()> completion);
    std::unique_ptr<PostDataKVS_Interface> _makeRequest(Request kind) const;

    std::shared_ptr<const StageSaveData> _snapshot;
    std::unique_ptr<PostDataKVS_Interface> _request;  ///< the one that is out
};
