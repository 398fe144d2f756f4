/*
 * Runs one job on the resource packs as a step machine: each frame, update runs the table's action
 * for the current step, and that action usually chooses the next one. The mode picks the route:
 * indices are queued, fetched and read, while the other modes check packs on the disk and, except
 * for a file check, go on to fetch and verify. Steps that wait on a transfer do nothing until a
 * downloader callback or the error dialog moves the machine on. One checker judges the wanted
 * packs, the other only those just fetched.
 */
#include "parts/download/ResourceDownloaderNode.h"

#include "base/crypto/Hex.h"
#include "base/resources/PackFileController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "engine/services/Files.h"
#include "net/connection/HttpContext.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/Dialogs.h"

using Error = ResourceDownloader::Error;
using Verdict = ResourceChecker::Verdict;

namespace {

constexpr int32_t LAST_GAME_SCENE = 19999;
constexpr int32_t HANDLING_BAD_ANSWER = 1;
constexpr int32_t HANDLING_DOWNLOAD_FAILED = 15;

PackFileController& packs()
{
    return *PackFileController::getInstance();
}

// A negative cause means that no whole answer came, a positive one is an HTTP status. A failed
// transfer with cause -3 gives 15, the same with 404 gives 1, and so does Error::None for indices
// that cannot be read.
int32_t handlingOf(Error error, int32_t cause)
{
    const bool brokeDown = error == Error::CannotStart || (error == Error::TransferFailed && cause < 0);
    return brokeDown ? HANDLING_DOWNLOAD_FAILED : HANDLING_BAD_ANSWER;
}

eDownloadLevel levelOfArea(int32_t area, bool isFirstTutorialOver)
{
    switch (area) {
    case 0:
    case 1: return isFirstTutorialOver ? DOWNLOAD_AREA_1 : DOWNLOAD_FIRST_TUTORIAL;
    case 2: return DOWNLOAD_AREA_2;
    case 3: return DOWNLOAD_AREA_3;
    case 4: return DOWNLOAD_AREA_4;
    case 5: return DOWNLOAD_AREA_5;
    default: return DOWNLOAD_EVERYTHING;
    }
}

}  // namespace

ResourceDownloaderNode* ResourceDownloaderNode::createBootJson()
{
    return engine::create<ResourceDownloaderNode>(Mode::BootIndex, DOWNLOAD_NOTHING);
}

ResourceDownloaderNode* ResourceDownloaderNode::createFileCheck()
{
    return engine::create<ResourceDownloaderNode>(Mode::FileCheck, DOWNLOAD_NOTHING);
}

ResourceDownloaderNode* ResourceDownloaderNode::createBootDownload()
{
    return createDownload(DOWNLOAD_BOOT);
}

ResourceDownloaderNode* ResourceDownloaderNode::createDownload(int32_t level)
{
    return engine::create<ResourceDownloaderNode>(Mode::Download, level);
}

ResourceDownloaderNode* ResourceDownloaderNode::createLoading(eSceneID scene, int32_t unlockedArea,
                                                              engine::Object* setting)
{
    if (scene < SCENE_HOME || scene > LAST_GAME_SCENE)
        return nullptr;
    const eDownloadLevel level = calcLoadingLevel(scene, unlockedArea, TutorialOutGame::isOpeningTutorialAllEnded(),
                                                  TutorialOutGame::isFirstTimeTutorialAllEnded());
    // A null setting or one of another type casts to null, which leaves the event id at -1, and
    // _wants then ignores events.
    const auto* stage = scene == SCENE_STAGE ? dynamic_cast<const StageSettingData*>(setting) : nullptr;
    return engine::create<ResourceDownloaderNode>(Mode::Loading, level, stage ? stage->mEventID : NO_EVENT);
}

eDownloadLevel ResourceDownloaderNode::calcLoadingLevel(eSceneID scene, int32_t unlockedArea,
                                                        bool isOpeningTutorialOver, bool isFirstTutorialOver)
{
    const eDownloadLevel level =
        isOpeningTutorialOver ? levelOfArea(unlockedArea, isFirstTutorialOver) : DOWNLOAD_OPENING_TUTORIAL;
    const bool showsEvents = scene == SCENE_END_CONTENTS_BATTLE || scene == SCENE_EVENT;
    // This can only raise the level: a player still in area 1 gets the area 2 packs too when
    // entering an event.
    return showsEvents ? std::max(level, DOWNLOAD_AREA_2) : level;
}

ResourceDownloaderNode::ResourceDownloaderNode(Mode mode, int32_t level, int32_t eventId)
    : _mode(mode), _level(level), _eventId(eventId)
{}

bool ResourceDownloaderNode::init()
{
    _downloader.setUrl(HttpContext::getInstance()->getURL(URL_RESOURCE));
    _downloader.setOnProgress([this](auto&, int64_t, int64_t received, int64_t expected) {
        _progress.currentReceivedBytes = received;
        _progress.currentExpectedBytes = expected;
    });
    _downloader.setOnSuccessFile([this](auto&, auto*, int64_t size) {
        // The finished file moves from the current counters to the completed ones. Without the
        // reset, the sum of both would count it twice.
        _progress.completedBytes += size;
        _progress.currentReceivedBytes = _progress.currentExpectedBytes = 0;
    });
    makeStepFunc();
    return true;
}

void ResourceDownloaderNode::makeStepFunc()
{
    using enum Step;
    // The two empty actions wait for a callback. A checker that refuses to start leaves the step
    // as it is, so the next frame tries again.
    _table = {
        {ChooseWork, [this] { _chooseWork(); }},
        {QueueIndices, [this] { _queueIndices(); }},
        {FetchIndices, [this] { _fetch(FetchIndices, AwaitIndices, ReadIndices); }},
        {AwaitIndices, [] {}},
        {ReadIndices, [this] { _readIndices(); }},
        {StartCheck, [this] { _steps.set(_checker.startCheck() ? AwaitCheck : StartCheck); }},
        {AwaitCheck, [this] { _awaitCheck(); }},
        {QueuePacks, [this] { _queuePacks(); }},
        {FetchPacks, [this] { _fetch(FetchPacks, AwaitPacks, StartVerify); }},
        {AwaitPacks, [] {}},
        {StartVerify, [this] { _steps.set(_fetched.startCheck() ? AwaitVerify : StartVerify); }},
        {AwaitVerify, [this] { _awaitVerify(); }},
        {SaveVersion, [this] { _saveVersion(); }},
        {Finished, [this] { unscheduleUpdate(); }},
    };
}

void ResourceDownloaderNode::update(float)
{
    // A step without an entry in the table throws here, so a new Step needs one.
    _table.at(_steps.state())();
}

void ResourceDownloaderNode::onEnter()
{
    Node::onEnter();
    // These modes delete pack files. Loading leaves the packs mounted, and _awaitCheck deletes
    // nothing in that mode.
    if (_mode == Mode::FileCheck || _mode == Mode::Download)
        packs().unmountPackFiles();
}

void ResourceDownloaderNode::onExit()
{
    Node::onExit();
    packs().mountPackFiles();
}

void ResourceDownloaderNode::_chooseWork()
{
    _checker.setHashCheck(_mode != Mode::Loading);
    // The loop must bind by reference, because the checker is given the address of the entry
    // itself.
    for (const PackFileInfo& pack : packs().getPackInfo()) {
        if (_wants(pack))
            _checker.addTarget(&pack);
    }
    _progress.checkCount = static_cast<int32_t>(_checker.getResult().size());
    _steps.set(_mode == Mode::BootIndex ? Step::QueueIndices : Step::StartCheck);
}

bool ResourceDownloaderNode::_wants(const PackFileInfo& pack) const
{
    // Packs are matched by address, so both lists must refer to the same objects.
    if (_mode == Mode::FileCheck)
        return pack.dltype != DOWNLOAD_NOTHING && std::ranges::count(packs().getExistPackInfo(), &pack) > 0;
    // This has to come before the last rule, whose comparison would accept packs of level
    // DOWNLOAD_NOTHING.
    if (_level == DOWNLOAD_NOTHING)
        return false;
    if (_mode == Mode::Download && _level == DOWNLOAD_BOOT)
        return pack.dltype == DOWNLOAD_BOOT;
    // A pack already on the disk is checked whatever its level, so a damaged one above the
    // requested level is replaced as well.
    if (_mode == Mode::Download && ResourceChecker::checkFileIsExist(pack))
        return true;
    return pack.dltype <= _level || (_eventId > 0 && pack.event_id == _eventId);
}

void ResourceDownloaderNode::_queueIndices()
{
    // A retry after unreadable indices comes back here, so the list is emptied before the three
    // are added again.
    _downloader.clearTargets();
    for (const char* index :
         {PackFileController::VERSION_INDEX, PackFileController::PACK_INDEX, PackFileController::FILE_INDEX})
        _downloader.addMemoryTarget(bin2hex(index));
    _steps.set(Step::FetchIndices);
}

void ResourceDownloaderNode::_readIndices()
{
    // The key must be built just as in _queueIndices, or the lookup throws.
    const auto body = [this](const char* index) { return _downloader.getMemoryTarget(bin2hex(index)); };
    if (!packs().setVersionData(body(PackFileController::VERSION_INDEX)) ||
        !packs().setPackList(body(PackFileController::PACK_INDEX)) ||
        !packs().setFileList(body(PackFileController::FILE_INDEX))) {
        // Leaving ReadIndices keeps the next frame from reading again and opening another dialog.
        // The retry queues all three indices anew.
        _steps.set(Step::AwaitIndices);
        return showErrorDialog(Error::None, 0, Step::QueueIndices);
    }
    packs().mountPackFiles();
    _steps.set(Step::Finished);
}

void ResourceDownloaderNode::_awaitCheck()
{
    // The running state is read before the progress, so once the check is seen to be over, the
    // progress shown is the final one.
    const bool isRunning = _checker.checkIsRunning();
    _progress.checked = _checker.getProgressIndex();
    if (isRunning)
        return;
    for (const auto& [pack, verdict] : _checker.getResult()) {
        if (verdict == Verdict::Damaged && _mode != Mode::Loading)
            engine::Files::removeFile(pack->getFilePath());
    }
    _steps.set(_mode == Mode::FileCheck ? Step::Finished : Step::QueuePacks);
}

void ResourceDownloaderNode::_queuePacks()
{
    // With nothing to fetch the job goes straight on; the first pack queued below changes the step
    // to FetchPacks.
    _steps.set(Step::SaveVersion);
    _fetched.resetTarget();
    for (const auto& [pack, verdict] : _checker.getResult()) {
        // Outside Loading the damaged files were deleted by _awaitCheck, so they count as missing.
        const bool isGone = verdict == Verdict::Missing || (verdict == Verdict::Damaged && _mode != Mode::Loading);
        if (!isGone || !_downloader.addFileTarget(pack->getPackName(true), pack->folder, pack->filesize))
            continue;
        // A retry adds to the total instead of restarting it. With packs of 100 and 50 bytes,
        // where the 50 arrives damaged, 150 of 150 becomes 150 of 200 and ends at 200 of 200.
        _progress.totalBytes += pack->filesize;
        _fetched.addTarget(pack);
        _steps.set(Step::FetchPacks);
    }
}

void ResourceDownloaderNode::_awaitVerify()
{
    if (_fetched.checkIsRunning())
        return;
    // The loop does not stop at the first bad pack, so that all of them are removed before the
    // retry.
    bool isAllIntact = true;
    for (const auto& [pack, verdict] : _fetched.getResult()) {
        if (verdict == Verdict::Intact)
            continue;
        engine::Files::removeFile(pack->getFilePath());
        isAllIntact = false;
    }
    if (isAllIntact) {
        _steps.set(Step::SaveVersion);
        return;
    }
    // A retry checks again, and so fetches what arrived damaged.
    _steps.set(Step::AwaitPacks);
    showErrorDialog(Error::TransferFailed, ResourceDownloader::CAUSE_BROKEN_OFF, Step::StartCheck);
}

void ResourceDownloaderNode::_saveVersion()
{
    if (_mode == Mode::Download && _level > DOWNLOAD_BOOT)
        packs().updateVersion(true);
    _steps.set(Step::Finished);
}

void ResourceDownloaderNode::_fetch(Step retry, Step waiting, Step done)
{
    // The step is set before the start, because startDownload may call back at once, and a later
    // set would overwrite what the callback chose.
    _steps.set(waiting);
    _downloader.setOnError([this, retry](Error error, int32_t cause) { showErrorDialog(error, cause, retry); });
    _downloader.setOnSuccessAllFiles([this, done] { _steps.set(done); });
    _downloader.startDownload();
}

// The step changes only when the player decides to retry, so a caller must already be in a step
// that does nothing. Cancelling here just closes the dialog.
void ResourceDownloaderNode::showErrorDialog(Error error, int32_t cause, Step retryStep)
{
    auto* dialog = ui::addDialog<DialogCommError>(
        this, nullptr, ui::setUpWith([&](DialogCommError& made) { made.setupWithHandleID(handlingOf(error, cause)); }));
    dialog->setDecideCloseFunc([this, dialog, retryStep] {
        _steps.set(retryStep);
        dialog->removeFromParent();
    });
    dialog->setCancelCloseFunc([dialog] { dialog->removeFromParent(); });
}
