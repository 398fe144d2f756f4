/*
 * Runs the resource downloader, the file checker and the node that combines them against a local
 * server, with real files in the storage folder. The fixture's callbacks note the name of each
 * file that arrives, then "all", and any errors, so a test can compare the whole course of a
 * download. Transfers and checks go on in the background while their results are taken up by
 * frames, so the helpers alternate between waiting and stepping frames. A test sets its targets,
 * starts the download and lets it settle before it looks at the lists or the files.
 */
#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "base/platform/StorageUtils.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/PackFileController.h"
#include "base/resources/PackRecords.h"
#include "engine/services/Files.h"
#include "engine/services/PendingWork.h"
#include "engine/services/WorkerThread.h"
#include "parts/download/ResourceChecker.h"
#include "parts/download/ResourceDownloader.h"
#include "parts/download/ResourceDownloaderNode.h"
#include "server/LocalServer.h"
#include "support/EngineTest.h"
#include "support/Paths.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

namespace {

using Error = ResourceDownloader::Error;
using Verdict = ResourceChecker::Verdict;
using testing::ElementsAre;

// The indices are requested under the hexadecimal form of their names, and the same strings serve
// as target names and as the expected arrivals.
const std::string VERSION = bin2hex(PackFileController::VERSION_INDEX);
const std::string PACKS = bin2hex(PackFileController::PACK_INDEX);
const std::string FILES = bin2hex(PackFileController::FILE_INDEX);

class DownloadJob : public support::EngineTest, public support::ServerLink {
protected:
    DownloadJob()
    {
        // The storage is set up before a test asks for its path, and the destructor closes it
        // again.
        StorageUtils::initialize();
        downloader.setUrl(server->address() + "/resources/");
        downloader.setOnSuccessFile([this](const auto& task, auto*, int64_t) {
            // Keeps the last part of the address without its query, so .../resources/ab12?v=3 is
            // noted as ab12. Without a question mark find gives npos, and the whole name is kept.
            const std::string name = task.url.substr(task.url.rfind('/') + 1);
            arrived.push_back(name.substr(0, name.find('?')));
        });
        downloader.setOnSuccessAllFiles([this] { arrived.push_back("all"); });
        downloader.setOnError([this](Error error, int32_t cause) { errors.emplace_back(error, cause); });
    }

    ~DownloadJob() override { StorageUtils::finalize(); }

    void fetch(const std::vector<std::string>& names)
    {
        // Targets left by an earlier failure would otherwise be fetched along with the new ones.
        downloader.clearTargets();
        for (const auto& name : names)
            downloader.addMemoryTarget(name);
        downloader.startDownload();
        settleTransfers();
    }

    /// Transfers take real time, which frames do not.
    void settleTransfers()
    {
        // Waits at most about ten seconds (2000 times 5 ms). A transfer that hangs ends the loop
        // without an error here, and shows in the caller's expectations.
        for (int attempt = 0; attempt < 2000 && downloader.checkIsRunning(); ++attempt) {
            engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, std::chrono::milliseconds(5));
            stepFrames();
        }
    }

    static void finishCheck(const ResourceChecker& checker)
    {
        // The check runs on a worker thread, so its status means nothing definite until the
        // workers are idle.
        engine::WorkerThread::waitForAll();
        EXPECT_EQ(checker.getStatus(), ResourceChecker::Status::Finished);
    }

    int resourceRequests() { return server->faults().countRequests("resources"); }

    /// A file on the device with a record that describes it, or gets its size or hash wrong.
    PackFileInfo writePack(const std::string& name, const std::string& bytes, const std::string& described)
    {
        PackFileInfo info{.packname = name, .filesize = static_cast<int32_t>(described.size())};
        // Going to bytes and back gives the hash the spelling of bin2hex, whichever letter case
        // the digest is written in.
        info.hash = bin2hex(hex2bin(SHA256()(described)));
        engine::Files::createDirectory(StorageUtils::getResourcePath());
        // What is written may differ from what the record describes, which is how a test makes a
        // damaged file.
        engine::Files::write(info.getFilePath(), bytes);
        return info;
    }

    ResourceDownloader downloader;
    std::vector<std::string> arrived;
    std::vector<std::pair<Error, int32_t>> errors;
};

}  // namespace

TEST_F(DownloadJob, TargetsArriveOneAtATimeTheLastAddedFirst)
{
    fetch({VERSION, PACKS, FILES});
    EXPECT_THAT(arrived, ElementsAre(FILES, PACKS, VERSION, "all"));
    // Memory targets can still be read after the download is over; an unknown name throws.
    EXPECT_FALSE(downloader.getMemoryTarget(PACKS).empty());
    EXPECT_THROW(downloader.getMemoryTarget("nothing"), std::out_of_range);
}

TEST_F(DownloadJob, AfterAFailedTransferTheNextStartBeginsWithTheFailedTarget)
{
    // Lets the first request through and fails the second. As the last target goes first, FILES
    // arrives and PACKS gets the 503.
    server->faults().fail("resources", 503, {1, 1});
    fetch({VERSION, PACKS, FILES});
    EXPECT_THAT(arrived, ElementsAre(FILES));
    EXPECT_THAT(errors, ElementsAre(std::pair(Error::TransferFailed, 503)));

    arrived.clear();
    // Started without clearing, so the failed PACKS and the untried VERSION are still queued,
    // while FILES is not fetched again.
    downloader.startDownload();
    settleTransfers();
    EXPECT_THAT(arrived, ElementsAre(PACKS, VERSION, "all"));
    // Two requests before the failure ended the first run and two in the second; a retry of its
    // own by the downloader would raise the count.
    EXPECT_EQ(resourceRequests(), 4);
}

TEST_F(DownloadJob, NothingToFetchOrNowhereToFetchItFromIsReported)
{
    // An empty name is refused as a target, which leaves nothing to start with.
    EXPECT_FALSE(downloader.addFileTarget("", "", 10));
    EXPECT_FALSE(downloader.startDownload());
    EXPECT_THAT(errors, ElementsAre(std::pair(Error::CannotStart, 0)));

    // Now there is a target but no address, and the second start adds an error of its own.
    downloader.setUrl("");
    downloader.addMemoryTarget(VERSION);
    EXPECT_FALSE(downloader.startDownload());
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(DownloadJob, AFileTargetGoesIntoItsFolderWhichIsMadeFirst)
{
    // A size of 0 means that the size is not known, so the file is accepted as it comes.
    downloader.addFileTarget(PACKS, "new/folder", 0);
    downloader.startDownload();
    settleTransfers();
    EXPECT_THAT(arrived, ElementsAre(PACKS, "all"));
    EXPECT_TRUE(engine::Files::isFile(StorageUtils::getResourcePath() + "new/folder/" + PACKS));
}

TEST_F(DownloadJob, APackOfAnotherSizeThanItsIndexGivesFailsAndLeavesNothing)
{
    // The true size is measured on the served file, so the test holds whatever the content is.
    const auto served = engine::Files::size(support::contentFolder() / "resources" / PACKS);
    ASSERT_TRUE(served);
    const std::string file = StorageUtils::getResourcePath() + PACKS;
    // One byte too few and one too many must both fail, so the size is compared exactly and not
    // just as a lower limit.
    for (const int64_t size : {*served - 1, *served + 1}) {
        errors.clear();
        // The failed target would stay queued with its wrong size and be tried again.
        downloader.clearTargets();
        downloader.addFileTarget(PACKS, "", size);
        downloader.startDownload();
        settleTransfers();
        EXPECT_THAT(errors, ElementsAre(std::pair(Error::TransferFailed, ResourceDownloader::CAUSE_BROKEN_OFF)));
        EXPECT_FALSE(engine::Files::isFile(file)) << size;
        // The draft beside the file has to go as well, not just the finished name.
        EXPECT_FALSE(engine::Files::isFile(engine::Files::draftOf(file))) << size;
    }
    downloader.clearTargets();
    downloader.addFileTarget(PACKS, "", *served);
    downloader.startDownload();
    settleTransfers();
    EXPECT_EQ(engine::Files::size(file), served);
    EXPECT_THAT(arrived, ElementsAre(PACKS, "all"));
}

TEST_F(DownloadJob, TheCheckerTellsMissingIntactAndDamagedFilesApart)
{
    ResourceChecker checker;
    // A check without targets is allowed and finishes with nothing counted.
    EXPECT_TRUE(checker.startCheck());
    finishCheck(checker);
    EXPECT_EQ(checker.getProgressIndex(), 0);

    // The five files part the verdicts: an empty file exists and so is damaged, while the last
    // record has no file at all.
    const PackFileInfo packs[] = {
        writePack("intact", "festival", "festival"),
        writePack("other", "festivaL", "festival"),  // the right size, but other bytes
        writePack("short", "fest", "festival"),
        writePack("empty", "", "festival"),
        {.packname = "missing", .filesize = 8},
    };
    for (const PackFileInfo& pack : packs)
        EXPECT_TRUE(checker.addTarget(&pack));
    EXPECT_TRUE(checker.startCheck());
    finishCheck(checker);
    std::vector<Verdict> verdicts;
    for (const auto& target : checker.getResult())
        verdicts.push_back(target.verdict);
    EXPECT_THAT(verdicts,
                ElementsAre(Verdict::Intact, Verdict::Damaged, Verdict::Damaged, Verdict::Damaged, Verdict::Missing));
    EXPECT_EQ(checker.getProgressIndex(), 5);

    // With hashes off the size alone decides: the file with one wrong letter passes, the short one
    // still fails.
    checker.setHashCheck(false);
    EXPECT_TRUE(checker.checkFileHash(packs[1]));
    EXPECT_FALSE(checker.checkFileHash(packs[2]));
}

TEST_F(DownloadJob, TheLoadingLevelFollowsTheStoryAndTheTutorials)
{
    // A tutorial that is not over outranks the area, so home in area 3 still gives the opening
    // level. Afterwards the area counts, with 0 taken as area 1, and a number outside the known
    // ones, such as 6 or -1, asks for everything rather than too little.
    const struct {
        eSceneID scene;
        int32_t area;
        bool openingOver, firstOver;
        eDownloadLevel level;
    } cases[] = {
        {SCENE_HOME, 3, false, false, DOWNLOAD_OPENING_TUTORIAL},
        {SCENE_EVENT, 3, false, false, DOWNLOAD_AREA_2},
        {SCENE_HOME, 1, true, false, DOWNLOAD_FIRST_TUTORIAL},
        {SCENE_HOME, 0, true, true, DOWNLOAD_AREA_1},
        {SCENE_END_CONTENTS_BATTLE, 1, true, true, DOWNLOAD_AREA_2},
        {SCENE_HOME, 2, true, true, DOWNLOAD_AREA_2},
        {SCENE_HOME, 5, true, true, DOWNLOAD_AREA_5},
        {SCENE_EVENT, 4, true, true, DOWNLOAD_AREA_4},
        {SCENE_HOME, 6, true, true, DOWNLOAD_EVERYTHING},
        {SCENE_HOME, -1, true, true, DOWNLOAD_EVERYTHING},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResourceDownloaderNode::calcLoadingLevel(c.scene, c.area, c.openingOver, c.firstOver), c.level)
            << c.scene << " area " << c.area;
    }
    // The title and an unknown scene number get no loading node, so callers must expect null.
    EXPECT_EQ(ResourceDownloaderNode::createLoading(SCENE_TITLE, 1, nullptr), nullptr);
    EXPECT_EQ(ResourceDownloaderNode::createLoading(static_cast<eSceneID>(20000), 1, nullptr), nullptr);
}

TEST_F(DownloadJob, ADownloadOfNothingEndsWithoutSavingTheVersion)
{
    auto* job = show(ResourceDownloaderNode::createDownload(DOWNLOAD_NOTHING));
    // Being shown is not enough, as the node moves on in its update, which is scheduled by hand.
    job->scheduleUpdate();
    for (int frame = 0; frame < 20 && !job->isStepFinished(); ++frame) {
        stepFrames();
        engine::WorkerThread::waitForAll();  // for the check of no files
    }
    EXPECT_TRUE(job->isStepFinished());
    EXPECT_EQ(job->getProgress().checkCount, 0);
    EXPECT_EQ(job->getProgress().totalBytes, 0);
    EXPECT_EQ(UserPreferences::getInstance()->getStringForKey("resource_version"), "");
    EXPECT_EQ(resourceRequests(), 0);
    job->removeFromParent();  // mounts the packs again, while they are there
}

TEST_F(DownloadJob, OnlyADownloadBeyondTheBootSavesTheVersionAndThatOnceEverythingHasArrived)
{
    ASSERT_EQ(send("getGameParam"), 0);  // for the key of the indices
    const auto run = [this](ResourceDownloaderNode* job) {
        show(job)->scheduleUpdate();
        // The node waits in turn for transfers and for work on worker threads, so both are given
        // time before each frame. The limit keeps a stuck job from hanging the test.
        for (int frame = 0; frame < 2000 && !job->isStepFinished(); ++frame) {
            engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, std::chrono::milliseconds(2));
            engine::WorkerThread::waitForAll();
            stepFrames();
        }
        EXPECT_TRUE(job->isStepFinished());
        job->removeFromParent();
    };
    const auto version = [] { return UserPreferences::getInstance()->getStringForKey("resource_version"); };

    run(ResourceDownloaderNode::createBootJson());
    // Stops the test here, since without pack records the loop at the end would pass without
    // checking a file.
    ASSERT_FALSE(PackFileController::getInstance()->getPackInfo().empty());
    run(ResourceDownloaderNode::createBootDownload());
    // The boot has fetched its packs by now, but a saved version would claim that the rest is
    // there too.
    EXPECT_EQ(version(), "");

    run(ResourceDownloaderNode::createDownload(DOWNLOAD_EVERYTHING));
    EXPECT_NE(version(), "");
    // A fresh checker compares hashes as well as sizes, so the saved version is backed by intact
    // files.
    for (const PackFileInfo& pack : PackFileController::getInstance()->getPackInfo())
        EXPECT_TRUE(ResourceChecker().checkFileHash(pack)) << pack.packname;
}
