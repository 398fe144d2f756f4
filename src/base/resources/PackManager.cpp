/*
 * Serves reads from the mounted archives, the earliest mounted first, and turns to the plain file
 * when none has the name. The shared instance is the engine's read hook itself, so replacing the
 * hook replaces the manager. The mutex is recursive because locked methods call one another, as
 * addPack does with isPackManaged. The name cache points into packs, so it is cleared whenever
 * that list changes.
 */
#include "base/resources/PackManager.h"

#include "engine/services/ZipArchive.h"

#include <algorithm>

using engine::Files;
using engine::ZipArchive;

PackManager* PackManager::getInstance()
{
    // A derived manager passes this test and stays; a hook of another kind is replaced.
    if (!dynamic_cast<PackManager*>(Files::getReadHook().get()))
        setInstance(std::make_shared<PackManager>());
    return static_cast<PackManager*>(Files::getReadHook().get());
}

void PackManager::setInstance(std::shared_ptr<PackManager> manager)
{
    // The manager must not be null, as init is called on it once it is installed.
    Files::setReadHook(manager);
    manager->init();
}

void PackManager::destroyInstance()
{
    Files::setReadHook(nullptr);
}

void PackManager::term()
{
    std::scoped_lock lock(_mutex);
    _clearNameCache();
    packs.clear();
}

bool PackManager::addPack(const std::string& path)
{
    std::scoped_lock lock(_mutex);
    if (isPackManaged(path))
        return true;
    const std::string fullPath = Files::fullPath(path);
    if (fullPath.empty())
        return false;
    // A name cached as missing may be in the new pack.
    _clearNameCache();
    packs.push_back(fullPath);
    return true;
}

bool PackManager::isPackManaged(const std::string& path)
{
    std::scoped_lock lock(_mutex);
    // An unknown file has an empty full path, which addPack never lets into the list, so the
    // answer is false.
    return std::ranges::find(packs, Files::fullPath(path)) != packs.end();
}

bool PackManager::tryLoadFile(const std::string& name, std::string* buffer)
{
    std::scoped_lock lock(_mutex);
    // A null buffer, an unknown name or an unreadable archive each pass an empty result down to
    // the end, and the buffer is left untouched.
    const std::string* pack = buffer ? _isExistFile(name) : nullptr;
    const auto archive = pack ? ZipArchive::open(*pack) : nullptr;
    auto contents = archive ? archive->read(name) : std::nullopt;
    if (contents)
        *buffer = std::move(*contents);
    return contents.has_value();
}

bool PackManager::isExistFile(const std::string& name)
{
    std::scoped_lock lock(_mutex);
    return _isExistFile(name) != nullptr;
}

int32_t PackManager::getPackCount()
{
    std::scoped_lock lock(_mutex);
    return static_cast<int32_t>(packs.size());
}

std::optional<std::string> PackManager::read(const std::string& name)
{
    if (std::string contents; !name.empty() && tryLoadFile(name, &contents))
        return contents;
    return Files::readUnhooked(name);
}

bool PackManager::exists(const std::string& name)
{
    return !name.empty() && (isExistFile(name) || !Files::fullPath(name).empty());
}

void PackManager::_clearNameCache()
{
    _nameCache.clear();
}

const std::string* PackManager::_isExistFile(const std::string& name)
{
    if (packs.empty())
        return nullptr;
    // A cached null is an answer too: no pack has the name, and no archive is opened again to find
    // out.
    if (const auto cached = _nameCache.find(name); cached != _nameCache.end())
        return cached->second;

    const auto holder = std::ranges::find_if(packs, [&](const std::string& pack) {
        const auto archive = ZipArchive::open(pack);
        return archive && archive->contains(name);
    });
    // The address stays valid as packs are added, because a std::list does not move its elements.
    return _nameCache[name] = holder == packs.end() ? nullptr : &*holder;
}
