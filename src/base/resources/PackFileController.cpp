/*
 * Deciphers the server's indices and answers from them which pack a file is in, which packs are on
 * disk and how the server's version compares with the saved one. setDecodeKey has to come before
 * the indices are set, and setPackList before mountPackFiles. The list of present packs and the
 * hash map point into the record vectors, so they are cleared whenever those vectors are replaced.
 */
#include "base/resources/PackFileController.h"

#include "base/app/SingletonSlot.h"
#include "base/crypto/aesManager.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/PackManager.h"
#include "base/sound/SoundManager.h"
#include "data/json/Json.h"
#include "engine/services/Files.h"

#include <fmt/format.h>

namespace {

constexpr const char* KEY_MAJOR_VERSION = "resource_version_major";
constexpr const char* KEY_MINOR_VERSION = "resource_version";

}  // namespace

PackFileController* PackFileController::getInstance()
{
    return SingletonSlot<PackFileController>::current();
}

uint32_t PackFileController::toHash(const std::string& name)
{
    // Cut to 32 bits, so different names may share a value. std::hash differs between library
    // implementations, so the result should not be stored or sent.
    return static_cast<uint32_t>(std::hash<std::string>()(name));
}

PackFileController::PackFileController()
{
    // The preferences must be set up before this object is created, as getInstance is null until
    // then.
    const auto* preferences = UserPreferences::getInstance();
    _saved = {preferences->getIntegerForKey(KEY_MAJOR_VERSION), preferences->getIntegerForKey(KEY_MINOR_VERSION)};
}

void PackFileController::setDecodeKey(const std::string& key, const std::string& iv)
{
    _decodeKey = key;
    _decodeIv = iv;
}

template <class Record>
bool PackFileController::_readIndex(const std::string& body, std::vector<Record>& records) const
{
    aesManager cipher;
    cipher.initialize(_decodeKey, _decodeIv);
    std::string padded;
    const bool readable = json::read(cipher.decryptCBC(body.c_str(), padded), records);
    // Callers never see part of an index: a failed read leaves the list empty.
    if (!readable)
        records.clear();
    return readable;
}

bool PackFileController::setVersionData(const std::string& body)
{
    std::vector<PackVersionInfo> versions;
    if (!_readIndex(body, versions) || versions.empty())
        return false;
    // Only the first record counts. A failed read has returned by now, leaving the earlier version
    // and vector in place.
    const PackVersionInfo& newest = versions.front();
    _current = {newest.common, newest.version};
    _iv = newest.iv;
    // Without a sound manager the key is not kept for later. A negative cri wraps modulo 2^64, so
    // -1 becomes 18446744073709551615.
    if (SoundManager* sounds = SoundManager::getInstance())
        sounds->setDecryptKey(static_cast<uint64_t>(int64_t{newest.cri}));
    return true;
}

bool PackFileController::setPackList(const std::string& body)
{
    // These pointers refer to elements of _packs, so they go first. The old list is lost even if
    // the new one cannot be read.
    _presentPacks.clear();
    _packs.clear();
    return _readIndex(body, _packs);
}

bool PackFileController::setFileList(const std::string& body)
{
    resetFileList();
    if (!_readIndex(body, _innerFiles))
        return false;
    // The loop must take references, since the map keeps the addresses of the vector's own
    // elements.
    for (const auto& file : _innerFiles)
        _innerMap[toHash(file.filename)].push_back(&file);
    return true;
}

void PackFileController::resetFileList()
{
    _innerMap.clear();
    _innerFiles.clear();
}

void PackFileController::mountPackFiles(int32_t lowestClass, int32_t highestClass)
{
    unmountPackFiles();
    _presentPacks.clear();
    for (const auto& info : _packs) {
        // Both ends of the class range are included.
        if (info.dltype < lowestClass || info.dltype > highestClass || !engine::Files::isFile(info.getFilePath()))
            continue;
        // A file that is not an archive is not mounted, but still counts as present.
        if (info.pack)
            PackManager::getInstance()->addPack(info.getFilePath());
        _presentPacks.push_back(&info);
    }
}

void PackFileController::unmountPackFiles()
{
    PackManager::getInstance()->term();
    PackManager::getInstance()->init();
}

const PackInnerInfo* PackFileController::searchInnerInfo(const std::string& name) const
{
    const auto alike = _innerMap.find(toHash(name));
    if (alike == _innerMap.end())
        return nullptr;
    // Names with equal hashes share a bucket, so the full name decides. The pointer holds until
    // the file list is reset.
    const auto found = std::ranges::find(alike->second, name, &PackInnerInfo::filename);
    return found == alike->second.end() ? nullptr : *found;
}

int32_t PackFileController::checkVersionDiff(bool compareMajor, bool compareMinor) const
{
    // With 3.5 on the server and 2.9 saved, comparing both parts gives 1, and the minor alone
    // gives -4. The minor counts only when the majors are equal or not compared.
    if (compareMajor && _current.major != _saved.major)
        return _current.major - _saved.major;
    return compareMinor ? _current.minor - _saved.minor : 0;
}

void PackFileController::updateVersion(bool flush)
{
    _saved = _current;
    auto* preferences = UserPreferences::getInstance();
    preferences->setIntegerForKey(KEY_MINOR_VERSION, _saved.minor);
    preferences->setIntegerForKey(KEY_MAJOR_VERSION, _saved.major);
    if (flush)
        preferences->flush();
}

void PackFileController::clearSavedVersion()
{
    // The preferences keep their numbers; checkVersionDiff now measures from 0.0.
    _saved = {};
}

std::string PackFileController::getVersionText() const
{
    return fmt::format("{}.{}", _saved.major, _saved.minor);
}
