/*
 * Turns bytes into hexadecimal AES-CBC text and back, using one key context and one vector set by
 * `initialize`, which has to run first. Each call works on its own copy of the vector, so calls
 * don't affect one another. Both directions clear the output before checking anything, and a
 * refused call therefore returns an empty string.
 */
#include "base/crypto/aesManager.h"

#include "base/crypto/Bits.h"
#include "base/crypto/Hex.h"
#include "engine/services/Config.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

/// The vector followed by the blocks being worked on; short texts, such as preferences, stay on the stack.
class Workspace {
public:
    // `iv` must already be known to have 16 bytes, since it is copied whole in front of the
    // blocks.
    Workspace(const std::string& iv, size_t size)
    {
        // Up to 496 bytes of blocks fit beside the vector on the stack. Both buffers start as
        // zeros, which supplies the padding.
        if (AES_BLOCK_BYTES + size > sizeof _small)
            _large.resize(AES_BLOCK_BYTES + size);
        std::copy(iv.begin(), iv.end(), chain());
    }

    uint8_t* chain() { return _large.empty() ? _small : _large.data(); }
    uint8_t* blocks() { return chain() + AES_BLOCK_BYTES; }

private:
    uint8_t _small[512] = {};
    std::vector<uint8_t> _large;
};

}  // namespace

int aesManager::initialize()
{
    return initialize(engine::Config::text("preferences.key"), engine::Config::text("preferences.iv"));
}

int aesManager::initialize(const std::string& key, const std::string& iv)
{
    _iv = iv;
    return aes_set_key(reinterpret_cast<const uint8_t*>(key.data()), static_cast<uint8_t>(key.size()), &_context);
}

const char* aesManager::encryptCBC(const char* data, int size, std::string& out) const
{
    out.clear();
    if (!_isReady() || size <= 0)
        return out.c_str();

    // 20 bytes become 32, with 12 zero bytes at the end, and give 64 digits. A size that is
    // already a multiple of 16 gets no extra block.
    const uint32_t padded = zant::util::roundUp(size, AES_BLOCK_BYTES);
    Workspace work(_iv, padded);
    std::copy_n(data, size, work.blocks());
    aes_cbc_encrypt(work.blocks(), work.blocks(), padded / AES_BLOCK_BYTES, work.chain(), &_context);
    out = toLowerHex(work.blocks(), padded);
    return out.c_str();
}

const char* aesManager::encryptCBC(const char* text, std::string& out) const
{
    return encryptCBC(text, static_cast<int>(std::strlen(text)), out);
}

const char* aesManager::decryptCBC(const char* hex, int hexLength, std::string& out) const
{
    out.clear();
    if (!_isReady() || hexLength <= 0 || hexLength % (2 * AES_BLOCK_BYTES) != 0)
        return out.c_str();

    // Decodes into `out` and deciphers there in place: 64 digits make 32 bytes, or two blocks.
    out.resize(hexLength / 2);
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    uint8_t chain[AES_BLOCK_BYTES];
    std::copy(_iv.begin(), _iv.end(), chain);
    if (decodeHex({hex, static_cast<size_t>(hexLength)}, bytes))
        aes_cbc_decrypt(bytes, bytes, hexLength / (2 * AES_BLOCK_BYTES), chain, &_context);
    else
        out.clear();
    return out.c_str();
}

const char* aesManager::decryptCBC(const char* hex, std::string& out) const
{
    return decryptCBC(hex, static_cast<int>(std::strlen(hex)), out);
}

bool aesManager::_isReady() const
{
    return _context.rounds != 0 && _iv.size() == AES_BLOCK_BYTES;
}
