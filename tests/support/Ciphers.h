#pragma once

#include "base/crypto/zant/ZantEncryptionAlgorithm.h"
#include "base/crypto/zant/ZantEncryptionAllocator.h"
#include "base/crypto/zant/ZantEncryptionCreator.h"

#include <algorithm>
#include <memory>
#include <string>

namespace support {

struct CipherKind {
    zant::AlgorithmId id;
    const char* name;  // as Botan knows it
    size_t keySize;
    uint32_t skipMask;
};

/// The ciphers of the suite that Botan has too: all but MARS.
inline constexpr CipherKind CIPHERS_OF_BOTAN[] = {
    {zant::AES128, "AES-128", 16, 15},  {zant::CAMELLIA, "Camellia-128", 16, 15}, {zant::SEED, "SEED", 16, 15},
    {zant::SERPENT, "Serpent", 16, 63}, {zant::TWOFISH, "Twofish", 16, 31},       {zant::CAST128, "CAST-128", 16, 15},
    {zant::IDEA, "IDEA", 16, 15},       {zant::BLOWFISH, "Blowfish", 32, 15},     {zant::MISTY1, "MISTY1", 16, 15},
};

/// One of our ciphers, keyed so that it agrees with the published cipher under `key`.
inline std::shared_ptr<zant::ZantEncryptionAlgorithm> makeCipher(uint32_t id, std::string key, uint32_t parameter = 0)
{
    static zant::ZantEncryptionAllocator allocator;
    static const zant::ZantEncryptionCreator creator(&allocator);
    key.resize(zant::ContainerUtil::KEY_SIZE);
    for (auto word = key.begin(); id == zant::BLOWFISH && word != key.end(); word += 4)
        std::reverse(word, word + 4);
    return {creator.create(id, parameter, key.data()), [](auto* cipher) { creator.destroy(cipher); }};
}

}  // namespace support
