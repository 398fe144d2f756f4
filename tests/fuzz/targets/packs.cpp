// The packs that the game downloads and their indices. The first byte chooses what the rest is: the plain text of the
// version, pack or file index (which arrives enciphered), or the bytes of a pack's archive.

#include "Fuzz.h"

#include <memory>

#include "base/app/SingletonSlot.h"
#include "base/crypto/Hex.h"
#include "base/crypto/aesManager.h"
#include "base/platform/StorageUtils.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/CustomPackManager.h"
#include "base/resources/PackFileController.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/ValueJson.h"
#include "support/TemporaryProfile.h"
#include "support/Zip.h"

using namespace engine;

namespace {

// encipher and the controller must use the same pair, or the indices would not decipher to the
// input's text.
const std::string INDEX_KEY(32, 'k'), INDEX_IV(16, 'v');

// The seeds start with one of these bytes and feed switches on it, so both sides must keep the
// same letters.
constexpr char VERSION_INDEX = 'v', PACK_INDEX = 'p', FILE_INDEX = 'f', ARCHIVE = 'a';

// The controller is declared last and so goes first, while the profile's folder still exists.
struct Device {
    support::TemporaryProfile profile;
    SingletonSlot<PackFileController> controller;
};

std::unique_ptr<Device> device;

// Enciphering here lets a mutation damage the index's plain text. Damage to enciphered bytes would
// mostly turn into noise before it reached the parser.
std::string encipher(std::string_view plain)
{
    aesManager cipher;
    cipher.initialize(INDEX_KEY, INDEX_IV);
    std::string hex;
    return cipher.encryptCBC(plain.data(), static_cast<int>(plain.size()), hex);
}

// The file name is the hex of "fuzz", 66757a7a, and "fuzz" is also the packname in the seeds'
// indices.
std::string archivePath()
{
    return StorageUtils::getResourcePath() + bin2hex("fuzz");
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    // The version and pack seeds hold their entry twice, so duplicates are met from the start.
    const ValueMap version{{"common", 2}, {"version", 5}, {"cri", -1}, {"iv", std::string(16, 'i')}};
    const ValueMap pack{{"packname", "fuzz"}, {"filesize", 0}, {"hash", ""},   {"dltype", 10},
                        {"folder", "menu"},   {"pack", 1},     {"event_id", 0}};
    const ValueMap inner{{"filename", "menu/a.csb"},
                         {"filesize", 12},
                         {"packname", "fuzz"},
                         {"encode", 1},
                         {"key", std::string(32, 'e')}};
    // The folder lasts until the function returns, by which time both archives have been read into
    // the seeds.
    support::TemporaryFolder folder;
    const auto zip = folder.path() / "seed.zip";
    support::writeZip(zip, {{"menu/a.csb", R"({"root": {}})"}, {"dat/unit.json", "[]"}});
    // An entry of half a GiB in an archive of half a MiB, which was once unpacked whole.
    const auto bomb = folder.path() / "bomb.zip";
    support::writeZeros(bomb, "menu/a.csb", 512u << 20);
    return {
        VERSION_INDEX + toJsonText(ValueVector{version, version}),
        PACK_INDEX + toJsonText(ValueVector{pack, pack}),
        FILE_INDEX + toJsonText(ValueVector{inner}),
        ARCHIVE + fileText(zip),
        ARCHIVE + fileText(bomb),
    };
}

void setUp()
{
    // The device comes first because its profile gives the path that Config needs, and its slot
    // receives the controller below.
    device = std::make_unique<Device>();
    Config::set(Config::ASSET_FOLDER, device->profile.path());
    UserPreferences::setupUserPreferences();
    StorageUtils::initialize();
    PackManager::setInstance(std::make_shared<CustomPackManager>());
    device->controller.emplace().setDecodeKey(INDEX_KEY, INDEX_IV);
}

void tearDown()
{
    device.reset();
}

void feed(std::string_view input)
{
    if (input.empty())
        return;
    // The same controller serves all inputs until tearDown.
    PackFileController& controller = *device->controller.get();
    // The check above guarantees a first byte; an input of one byte leaves this empty, which is
    // still fed on.
    const std::string_view rest = input.substr(1);
    switch (input.front()) {
    case VERSION_INDEX: controller.setVersionData(encipher(rest)); break;
    case PACK_INDEX:
        // Packs are mounted only when the list was accepted.
        if (controller.setPackList(encipher(rest)))
            controller.mountPackFiles();
        break;
    case FILE_INDEX: controller.setFileList(encipher(rest)); break;
    case ARCHIVE: {
        engine::Files::write(archivePath(), rest);
        // Drops the manager in place, so that the archive is added to the one getInstance gives
        // next.
        PackManager::destroyInstance();
        PackManager& manager = *PackManager::getInstance();
        if (manager.addPack(archivePath())) {
            // The first two names are entries of the seed archives; the others try a name that
            // they lack and an empty one.
            for (const char* name : {"menu/a.csb", "dat/unit.json", "a", ""})
                manager.read(name);
        }
        // Puts a new CustomPackManager back, as setUp did, so that the archive's manager does not
        // stay on for the next input.
        PackManager::setInstance(std::make_shared<CustomPackManager>());
        break;
    }
    default: break;
    }
}

}  // namespace fuzz
