#include "base/resources/CustomPackManager.h"

#include "base/crypto/Hex.h"
#include "base/crypto/aesManager.h"
#include "base/resources/PackFileController.h"

#include <algorithm>
#include <cstdint>

namespace {

/// An enciphered entry is the hexadecimal text of whole cipher blocks.
constexpr uint64_t CIPHER_BLOCK = 16;

/// The most bytes that the file index lets an entry take: the size it gives, or the hexadecimal text of that many bytes
/// once enciphered, filled up to whole blocks (a block more, should the filling always add one).
uint64_t largestEntry(const PackInnerInfo& info)
{
    const auto plain = static_cast<uint64_t>(std::max(info.filesize, 0));
    return info.encode ? 2 * (plain / CIPHER_BLOCK + 1) * CIPHER_BLOCK : plain;
}

std::string decipher(const std::string& hex, const PackInnerInfo& info)
{
    aesManager cipher;
    cipher.initialize(info.key, PackFileController::getInstance()->getIV());
    std::string plain;
    cipher.decryptCBC(hex.data(), static_cast<int>(hex.size()), plain);
    plain.resize(std::min<size_t>(plain.size(), std::max(info.filesize, 0)));
    return plain;
}

}  // namespace

void CustomPackManager::term()
{
    std::scoped_lock lock(_mutex);
    PackManager::term();
    _openArchives.clear();
}

bool CustomPackManager::tryLoadFile(const std::string& name, std::string* buffer)
{
    std::scoped_lock lock(_mutex);
    const PackInnerInfo* info = nullptr;
    const std::string* pack = buffer ? _isExistFileSub(name, &info) : nullptr;
    if (!pack)
        return false;

    auto& archive = _openArchives[*pack];
    if (!archive)
        archive = engine::ZipArchive::open(*pack);
    auto entry = archive ? archive->read(name, largestEntry(*info)) : std::nullopt;
    if (!entry)
        return false;
    *buffer = info->encode ? decipher(*entry, *info) : std::move(*entry);
    return true;
}

const std::string* CustomPackManager::_isExistFile(const std::string& name)
{
    return _isExistFileSub(name, nullptr);
}

const std::string* CustomPackManager::_isExistFileSub(const std::string& name, const PackInnerInfo** info)
{
    const auto* controller = PackFileController::getInstance();
    const PackInnerInfo* inner = controller ? controller->searchInnerInfo(name) : nullptr;
    if (!inner)
        return nullptr;
    if (info)
        *info = inner;

    const std::string ending = "/" + bin2hex(inner->packname);
    const auto found = std::ranges::find_if(packs, [&](const std::string& path) { return path.ends_with(ending); });
    return found == packs.end() ? nullptr : &*found;
}
