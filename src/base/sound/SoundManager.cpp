/*
 * Loads cue sheets, hands out players for their cues and retires both in two steps. A load looks
 * among the registered sheets, then in the trash box, and reads files only when both lack the
 * name. A retired sheet or player leaves its map at once, which frees its name or key, but stays
 * referenced until update finds that it is no longer needed. initialize has to come before the
 * first load, since it sets the root of the paths, and update has to run regularly, or retired
 * players pile up.
 */
#include "base/sound/SoundManager.h"

#include "base/app/SingletonSlot.h"
#include "base/crypto/Hex.h"
#include "base/platform/StorageUtils.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "sound/Context.h"

#include <algorithm>

namespace {

constexpr const char* BUS_SETTING = "DspBusSetting_0";

engine::Clock::Duration timeBase{};

template <typename Item>
Item* find(const std::map<std::string, engine::Ref<Item>>& items, const std::string& key)
{
    const auto found = items.find(key);
    return found == items.end() ? nullptr : found->second.get();
}

// Gathers plain pointers in key order before the caller acts, so that the caller may erase from
// the map while it walks the result.
template <typename Item, typename Predicate>
std::vector<Item*> select(const std::map<std::string, engine::Ref<Item>>& items, Predicate wanted)
{
    std::vector<Item*> selected;
    for (const auto& [key, item] : items) {
        if (wanted(*item))
            selected.push_back(item.get());
    }
    return selected;
}

}  // namespace

SoundManager::~SoundManager()
{
    finalize();
}

SoundManager* SoundManager::getInstance()
{
    return SingletonSlot<SoundManager>::current();
}

int64_t SoundManager::now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::steady() - timeBase).count();
}

void SoundManager::initialize(const std::string& soundRoot, const std::string& projectName)
{
    _soundRoot = soundRoot;
    // Comes before the check for a sound system, so that time stamps count from here even without
    // one.
    timeBase = engine::Clock::steady();
    const auto system = sound::Context::system();
    if (!system)
        return;

    // The root must bring its own final slash: "snd/" and "main" give "snd/main.acf". Unlike a
    // sheet, the project file has the same plain name in the download folder.
    const std::string bundled = soundRoot + projectName + ".acf";
    const std::string downloaded = StorageUtils::getResourcePath() + bundled;
    if (system->setProject(engine::Files::readText(engine::Files::exists(downloaded) ? downloaded : bundled)))
        system->attachBusSetting(BUS_SETTING);
    else
        engine::Misses::record("sheet", bundled);
}

void SoundManager::finalize()
{
    _players.clear();
    _sheets.clear();
    if (const auto system = sound::Context::system()) {
        system->stopAll();
        system->setKey(std::nullopt);
        system->clearProject();
    }
}

void SoundManager::update()
{
    // A callback may create or delete players, hence the copy.
    const auto awaited = select(_players, [](const SoundPlayer& player) { return player.hasPlayEndCallback(); });
    // The status is asked for its side effect alone: it runs the callback of a sound that has
    // ended.
    for (const auto& player : std::vector<engine::Ref<SoundPlayer>>(awaited.begin(), awaited.end()))
        player->getPlayerStatus();

    // The box is emptied before the walk, because a play-end callback run by getPlayerStatus may
    // delete a player and so add to the box; that addition then stays for the next update.
    for (const auto& player : std::exchange(_playerTrashBox, {})) {
        const sound::Status status = player->getPlayerStatus();
        if (status == sound::Status::Preparing || status == sound::Status::Playing)
            _playerTrashBox.push_back(player);
    }

    const auto system = sound::Context::system();
    // Without a sound system nothing can be in use, so every waiting sheet is let go.
    std::erase_if(_sheetTrashBox, [&](const auto& sheet) { return !system || !system->isInUse(*sheet->getHandle()); });
}

void SoundManager::setDecryptKey(uint64_t key)
{
    if (const auto system = sound::Context::system())
        system->setKey(key);
}

RefAtomAcbHn* SoundManager::loadAcbFile(const std::string& name, bool withStreamBank, eAcbType type)
{
    engine::Ref<RefAtomAcbHn> sheet = getAcbHandleFromName(name);
    // A sheet that is still waiting is taken back instead of being read twice, so map and box
    // together hold a name once at most. The local reference keeps the sheet alive while the box
    // gives up its own.
    if (!sheet) {
        sheet = getAcbHandleFromTrashBox(name);
        std::erase(_sheetTrashBox, sheet.get());
    }
    if (!sheet)
        sheet = _readSheet(name, withStreamBank, type);
    if (!sheet)
        return nullptr;
    sheet->setType(type);
    _sheets[name] = sheet;
    return sheet.get();
}

SoundManager::SheetFiles SoundManager::_filesOf(const std::string& name, bool withStreamBank) const
{
    const std::string downloads = StorageUtils::getResourcePath() + _soundRoot;
    // The .acb alone decides where both files are looked for. Only downloads have hexadecimal
    // names, formed from the name with its ending.
    const bool isDownloaded = engine::Files::exists(downloads + bin2hex(name + ".acb"));
    const std::string& directory = isDownloaded ? downloads : _soundRoot;
    const auto pathOf = [&](const std::string& file) { return directory + (isDownloaded ? bin2hex(file) : file); };
    return {directory, pathOf(name + ".acb"), withStreamBank ? pathOf(name + ".awb") : ""};
}

RefAtomAcbHn* SoundManager::_readSheet(const std::string& name, bool withStreamBank, eAcbType type) const
{
    const auto system = sound::Context::system();
    if (!system)
        return nullptr;
    const SheetFiles files = _filesOf(name, withStreamBank);
    auto handle = system->loadSheet(files.sheet, files.bank);
    if (!handle)
        return nullptr;
    return engine::create<RefAtomAcbHn>(type, files.directory, name, std::move(handle));
}

void SoundManager::prepareAcbFile(const std::string& name, bool withStreamBank) const
{
    if (const auto system = sound::Context::system()) {
        // Resolved as in _readSheet, so a later load asks for the same paths unless a download has
        // arrived in between.
        const SheetFiles files = _filesOf(name, withStreamBank);
        system->prepareSheet(files.sheet, files.bank);
    }
}

void SoundManager::dropPreparedAcbFiles() const
{
    if (const auto system = sound::Context::system())
        system->dropPreparedSheets();
}

RefAtomAcbHn* SoundManager::getAcbHandleFromName(const std::string& name) const
{
    return find(_sheets, name);
}

RefAtomAcbHn* SoundManager::getAcbHandleFromTrashBox(const std::string& name) const
{
    const auto found =
        std::ranges::find_if(_sheetTrashBox, [&](const auto& sheet) { return sheet->getName() == name; });
    return found == _sheetTrashBox.end() ? nullptr : found->get();
}

std::vector<RefAtomAcbHn*> SoundManager::getAcbHandleListFromAcbType(const std::vector<eAcbType>& types) const
{
    return select(_sheets, [&](const RefAtomAcbHn& sheet) { return std::ranges::count(types, sheet.getType()) > 0; });
}

void SoundManager::unloadAcbHandle(RefAtomAcbHn* sheet)
{
    // A sheet that is no longer the registered one of its name, such as one already in the trash
    // box, is left alone.
    if (!sheet || getAcbHandleFromName(sheet->getName()) != sheet)
        return;
    deletePlayersReferToAcbHn(sheet);
    // The box takes its reference before the map drops its own; in the other order the sheet, and
    // the name used as the key, could be gone too early.
    _sheetTrashBox.emplace_back(sheet);
    _sheets.erase(sheet->getName());
}

void SoundManager::unloadAcbHandle(const std::string& name)
{
    unloadAcbHandle(getAcbHandleFromName(name));
}

void SoundManager::unloadAcbHandleFromAcbType(eAcbType type)
{
    for (RefAtomAcbHn* sheet : getAcbHandleListFromAcbType({type}))
        unloadAcbHandle(sheet);
}

SoundPlayer* SoundManager::createPlayer(const std::string& key, RefAtomAcbHn* sheet, const std::string& cue)
{
    // A deleted player frees its key at once, so a new one may start under it while the old one
    // waits in the trash box.
    if (_players.contains(key))
        return nullptr;
    SoundPlayer* player = sheet ? engine::create<SoundPlayer>(key) : nullptr;
    if (!player)
        return nullptr;
    if (!player->setCueName(sheet, cue)) {
        engine::Misses::record("cue", sheet->getName() + "/" + cue);
        return nullptr;
    }
    _players[key] = player;
    return player;
}

SoundPlayer* SoundManager::getPlayer(const std::string& key) const
{
    return find(_players, key);
}

void SoundManager::deletePlayer(SoundPlayer* player)
{
    if (!player || getPlayer(player->getKey()) != player)
        return;
    player->requestStop();
    _playerTrashBox.emplace_back(player);
    _players.erase(player->getKey());
}

void SoundManager::deletePlayer(const std::string& key)
{
    deletePlayer(getPlayer(key));
}

void SoundManager::deletePlayersReferToAcbHn(const RefAtomAcbHn* sheet)
{
    for (SoundPlayer* player : getPlayerListFromAcbHn(sheet))
        deletePlayer(player);
}

void SoundManager::deletePlayersReferToAcbHn(const std::string& sheetName)
{
    // An unknown name gives null, which matches no player, since createPlayer registers none
    // without a sheet.
    deletePlayersReferToAcbHn(getAcbHandleFromName(sheetName));
}

std::vector<SoundPlayer*> SoundManager::getPlayerListFromAcbHn(const RefAtomAcbHn* sheet) const
{
    return select(_players, [&](const SoundPlayer& player) { return player.getAcbHandle() == sheet; });
}

std::vector<SoundPlayer*> SoundManager::getPlayerListFromAcbType(const std::vector<eAcbType>& types) const
{
    // The type is read from the sheet now, so a reload under another type moves its players along.
    return select(_players,
                  [&](const SoundPlayer& player) { return std::ranges::count(types, player.getAcbType()) > 0; });
}
