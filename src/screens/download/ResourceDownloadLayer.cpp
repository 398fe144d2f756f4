/*
 * Turns the job's check and byte counts into one share of the bar, and decides when the screen may
 * leave. Without an opening tutorial step, the finished job is enough. With one, _report() runs on
 * each frame as a small state machine that sends the begin report, waits for the download, sends
 * the end report and then leaves.
 */
#include "screens/download/ResourceDownloadLayer.h"

#include "net/call/ServerAPICall.h"
#include "parts/download/DownloadLayerParam.h"
#include "parts/download/ResourceDownloaderNode.h"
#include "shell/guide/TutorialOutGame.h"

namespace {

constexpr float CHECK_SHARE = 0.3f;

}  // namespace

bool ResourceDownloadLayer::initWithIntent(const Intent* intent, engine::Object* setting)
{
    // With a setting of another type the defaults hold: level 0, the title as the next scene and
    // no tutorial step.
    if (const auto* param = dynamic_cast<const DownloadLayerParam*>(setting)) {
        _level = param->level;
        _nextScene = param->nextScene;
        _nextSetting = param->nextSetting;
        _openingTutorialId = param->openingTutorialId;
    }
    // The base init already runs one update, which can send the begin report, so the record and
    // the call's parent must be set before it.
    getServerAPICall()->setParentNode(this, 1000);
    return ResourceBaseLayer::initWithIntent(intent, setting);
}

std::vector<std::string> ResourceDownloadLayer::precreateCsbFilename()
{
    auto files = ResourceBaseLayer::precreateCsbFilename();
    files.insert(files.end(), {layoutFile(), wordsFile()});
    return files;
}

ResourceDownloaderNode* ResourceDownloadLayer::createJob() const
{
    return ResourceDownloaderNode::createDownload(getDLType());
}

void ResourceDownloadLayer::updateUI_ProgressCountText(const ui::Element& countText)
{
    float share = 0;
    if (const ResourceDownloaderNode* job = getJob()) {
        const auto& progress = job->getProgress();
        if (progress.totalBytes != 0) {
            // The bytes of the transfer in progress are added to the completed ones, and the cap
            // keeps the sum from passing the total.
            const int64_t done = std::min(progress.completedBytes + progress.currentReceivedBytes, progress.totalBytes);
            share = static_cast<float>(static_cast<double>(done) / static_cast<double>(progress.totalBytes));
        }
        // Checking fills the first 0.3 of the bar and bytes the rest. With 5 of 10 files checked
        // and no bytes the share is 0.15; with all checked and half the bytes it is 0.3 + 0.5 *
        // 0.7 = 0.65. Without checks, bytes alone count.
        if (progress.checkCount != 0)
            share = static_cast<float>(progress.checked) / static_cast<float>(progress.checkCount) * CHECK_SHARE +
                    share * (1 - CHECK_SHARE);
    }
    countText.hide();
    showProgress(share);
}

void ResourceDownloadLayer::update(float dt)
{
    ResourceBaseLayer::update(dt);
    if (_openingTutorialId == 0) {
        if (isStepFinish())
            _leave();
        return;
    }
    _report();
}

void ResourceDownloadLayer::_report()
{
    ServerAPICall& call = *getServerAPICall();
    // The state only moves forward. If the begin answer arrives before _reportStep() returns, the
    // state is Download already, and AwaitBegin must not pull it back.
    const auto atLeast = [this](Report state) { _reportState = std::max(_reportState, state); };
    switch (_reportState) {
    case Report::Begin:
        atLeast(_reportStep(true, [atLeast] { atLeast(Report::Download); }) ? Report::AwaitBegin : Report::Download);
        return;
    case Report::AwaitBegin:
        // A connection that has ended without calling the completion still lets the screen go on.
        if (!call.isConnecting())
            atLeast(Report::Download);
        return;
    case Report::Download:
        if (!isStepFinish())
            return;
        // Once the request is out, its completion leaves; the End state also leaves when the
        // connection is over. When no request goes out, the screen leaves at once.
        if (_reportStep(false, [this] { _leave(); })) {
            atLeast(Report::End);
            return;
        }
        _leave();
        atLeast(Report::Done);
        return;
    case Report::End:
        if (call.isConnecting())
            return;
        _leave();
        atLeast(Report::Done);
        return;
    case Report::Done: return;
    }
}

bool ResourceDownloadLayer::_reportStep(bool begins, std::function<void()> completion)
{
    constexpr int32_t SLOT = 0;
    constexpr bool SHOWS_LOADING = true;
    const auto onAnswer = engine::guarded(this, [completion = std::move(completion)](auto*, auto*) { completion(); });
    return TutorialOutGame::callOpeningTutorialStepAPI(
        getServerAPICall(), SLOT, begins, static_cast<TutorialOutGame::eOPENING_TUTORIAL>(_openingTutorialId), onAnswer,
        SHOWS_LOADING);
}

void ResourceDownloadLayer::_leave()
{
    transitionsScene(_nextScene, _nextSetting);
}
