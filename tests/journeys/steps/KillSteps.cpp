// Kills at moments that the journey does not pick itself, and kills in the middle of writing a file.

#include "base/resources/PackFileController.h"
#include "base/resources/PackRecords.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "journeys/runner/Autoplayer.h"
#include "journeys/runner/Step.h"
#include "parts/download/DownloadLayerParam.h"
#include "server/LocalServer.h"

namespace journey {
namespace {

/// Each life of the game draws its moment afresh from the seed, with a generator of its own, so that the game's own
/// chances stay as they were.
int32_t drawFrames(const Session& session, int32_t most)
{
    if (most < 1)
        throw Failure("give at least one frame");
    engine::Random random(session.seed() * 7717 + static_cast<uint32_t>(session.restarts()));
    return random.integer(1, most);
}

/// What a kill between the writing of a file's new contents and their taking its place leaves: the old file, or
/// none, and half of the new one beside it.
void leaveHalfWritten(const std::filesystem::path& file, const std::string& contents)
{
    const std::filesystem::path draft = engine::Files::draftOf(file);
    engine::Files::removeFile(draft);
    if (!engine::Files::write(draft, std::string_view(contents).substr(0, contents.size() / 2)))
        throw Failure("cannot write {}", draft.string());
}

const PackFileInfo& firstLaterPack()
{
    for (const PackFileInfo& pack : PackFileController::getInstance()->getPackInfo()) {
        if (pack.dltype != DOWNLOAD_BOOT)
            return pack;
    }
    throw Failure("there are no packs beyond those of the boot");
}

const Step restartWithin("restart within COUNT frames", [](Session& session, const Arguments& args) {
    session.runFrames(drawFrames(session, args.integer(0)));
    session.kill();
});

/// The bot plays the battle until the moment comes; a battle that ends before it is killed where it ended.
const Step restartPlaying("restart playing within SECONDS", [](Session& session, const Arguments& args) {
    Autoplayer::Options options;
    options.seconds = drawFrames(session, Session::framesIn(args.seconds(0))) * Session::frameTime;
    Autoplayer(session, options).play();
    session.kill();
});

/// The server holds the request without carrying it out, and the game is killed while it waits for the answer.
const Step killBefore("kill before TARGET", [](Session& session, const Arguments& args) {
    if (session.isOneOfSeveral()) {
        session.killAtServer(args.text(0), true);
        session.waitUntil([] { return false; });
    }
    server::Faults& faults = session.server().faults();
    faults.hold(args.text(0));
    const int before = faults.countRequests(args.text(0));
    session.waitUntil([&] { return faults.countRequests(args.text(0)) > before; });
    session.kill();
});

/// For the steps that follow, such as the touch that sends the request: the game is killed as soon as the server has
/// carried out the next request for the target, before the game reads the answer.
const Step killAtNext("kill at next TARGET", [](Session& session, const Arguments& args) {
    if (session.isOneOfSeveral())
        return session.killAtServer(args.text(0), false);
    server::Faults& faults = session.server().faults();
    const int before = faults.countRequests(args.text(0));
    session.killWhen([&faults, target = args.text(0), before] { return faults.countRequests(target) > before; });
});

/// For the steps that follow: the game is killed as soon as the next request for the target reaches the server, which
/// holds it and never carries it out. The server's own faults and their end (`server up`) leave the hold as it is.
const Step killBeforeNext("kill before next TARGET", [](Session& session, const Arguments& args) {
    if (session.isOneOfSeveral())
        return session.killAtServer(args.text(0), true);
    server::Faults& faults = session.server().faults();
    faults.hold(args.text(0));
    const int before = faults.countRequests(args.text(0));
    session.killWhen([&faults, target = args.text(0), before] { return faults.countRequests(target) > before; });
});

/// Runs frames until the armed kill comes, for a request that the game sends only once answers that take real time
/// have come, such as the room relay's: a touch that sets such a request off ends long before it goes out. The kill
/// may also come during the touch itself; either way the game that starts again goes on from the step after.
const Step waitForKill("wait for the kill", [](Session& session, const Arguments&) {
    if (!session.isKillArmed()) {
        if (session.restarts() == 0)
            throw Failure("arm a kill first, with `kill at next` or `kill before next`");
        return;
    }
    session.waitUntil([] { return false; });
});

/// The game plays on without the room: the relay drops its connections, as when it gives up on a player's broken
/// network, and tells it so; the others hear the player leave.
const Step loseRoom("lose the room", [](Session& session, const Arguments&) { session.loseRoom(); });

/// A write of the settings is cut off: the file stays as the last whole write left it, with half of a new one beside
/// it.
const Step restartWritingPreferences("restart writing preferences", [](Session& session, const Arguments&) {
    engine::SettingsStore::flushShared();
    const std::filesystem::path file = engine::SettingsStore::defaultFile();
    const auto contents = engine::Files::readDisk(file);
    if (!contents)
        throw Failure("nothing has written {} yet", file.string());
    leaveHalfWritten(file, *contents);
    session.kill();
});

/// The first pack after the boot's is being fetched again; the kill comes before it is whole on the disk.
const Step restartWritingPack("restart writing pack", [](Session& session, const Arguments&) {
    const std::string path = firstLaterPack().getFilePath();
    const auto contents = engine::Files::readDisk(path);
    if (!contents)
        throw Failure("the pack is not there to be fetched again");
    engine::Files::removeFile(path);
    leaveHalfWritten(path, *contents);
    session.kill();
});

}  // namespace
}  // namespace journey
