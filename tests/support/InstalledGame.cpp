/*
 * Installs the built content into the profile by links instead of downloads, then loads the game's
 * data. The indices come first because they name the packs to link. Mounting waits until all the
 * links exist, and the tables and the sound follow it.
 */
#include "support/InstalledGame.h"

#include "base/crypto/Hex.h"
#include "base/resources/PackFileController.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "screens/boot/BootLoads.h"
#include "support/Paths.h"

#include <stdexcept>

namespace fs = std::filesystem;
using engine::Config;
using engine::Files;

namespace support {

namespace {

// Built files are stored under the hex form of their name, so "ab" is found as "6162".
fs::path onServer(const std::string& name)
{
    return contentFolder() / "resources" / bin2hex(name);
}

void readIndices(PackFileController& packs)
{
    packs.setDecodeKey(Config::text("resources.indexKey"), Config::text("resources.indexIv"));
    if (!packs.setVersionData(Files::readText(onServer(packs.VERSION_INDEX))) ||
        !packs.setPackList(Files::readText(onServer(packs.PACK_INDEX))) ||
        !packs.setFileList(Files::readText(onServer(packs.FILE_INDEX))))
        throw std::runtime_error("cannot read the resource indices of the built content");
    packs.setDecodeKey("", "");
}

}  // namespace

void installAllPacks()
{
    PackFileController& packs = *PackFileController::getInstance();
    readIndices(packs);
    for (const auto& info : packs.getPackInfo()) {
        const fs::path place = info.getFilePath();
        Files::createDirectory(place.parent_path());
        // Whatever an earlier install left here must go first, because create_symlink fails on an
        // existing path.
        Files::removeFile(place);
        fs::create_symlink(onServer(info.packname), place);
    }
    packs.mountPackFiles();
    packs.updateVersion(true);
}

void installAndBoot()
{
    BootLoads::loadFirstData();
    installAllPacks();
    if (!BootLoads::loadGameData())
        throw std::runtime_error("the built content lacks a master table");
    BootLoads::startSound();
}

}  // namespace support
