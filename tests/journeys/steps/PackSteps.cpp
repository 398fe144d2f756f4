// Trouble with the packs on the device.

#include "base/resources/PackFileController.h"
#include "base/resources/PackRecords.h"
#include "engine/services/Files.h"
#include "journeys/runner/Step.h"
#include "parts/download/DownloadLayerParam.h"
#include "parts/download/ResourceChecker.h"

namespace journey {
namespace {

/// The packs that a download after the boot fetches.
std::vector<const PackFileInfo*> laterPacks()
{
    std::vector<const PackFileInfo*> found;
    for (const PackFileInfo& pack : PackFileController::getInstance()->getPackInfo()) {
        // The pointers lead into the list that getPackInfo gives, not to copies, so they hold only
        // while its elements stay where they are.
        if (pack.dltype != DOWNLOAD_BOOT)
            found.push_back(&pack);
    }
    // An empty result fails here, so that `remove packs` cannot pass without removing anything and
    // firstLaterPack can take the front unchecked.
    if (found.empty())
        throw Failure("there are no packs beyond those of the boot");
    return found;
}

const PackFileInfo& firstLaterPack()
{
    // The vector dies with this statement, but the reference is to the pack it pointed at, which
    // the vector never owned.
    return *laterPacks().front();
}

const Step removePacks("remove packs", [](Session& session, const Arguments&) {
    for (const PackFileInfo* pack : laterPacks())
        engine::Files::removeFile(pack->getFilePath());
    session.runFrames(1);
});

/// Replaces the first of those packs with a file of the wrong size.
const Step damagePack("damage pack", [](Session& session, const Arguments&) {
    const std::string path = firstLaterPack().getFilePath();
    engine::Files::removeFile(path);
    if (!engine::Files::write(path, "not a pack"))
        throw Failure("cannot write {}", path);
    session.runFrames(1);
});

const Step expectPack("expect pack STATE", Step::Kind::Once, [](Session&, const Arguments& args) {
    const PackFileInfo& pack = firstLaterPack();
    // The hash is checked only for a file that is found: a failed lookup leaves "missing", a found
    // file with a failing hash gives "damaged".
    std::string state = "missing";
    if (ResourceChecker::checkFileIsExist(pack))
        state = ResourceChecker().checkFileHash(pack) ? "intact" : "damaged";
    // A STATE other than missing, intact or damaged can never match, so a misspelt one fails
    // whatever the pack is like.
    if (state != args.text(0))
        throw Failure("the pack is {}", state);
});

}  // namespace
}  // namespace journey
