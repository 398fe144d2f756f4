#pragma once

#include "base/crypto/zant/EncryptionResult.h"

#include <cstdint>

namespace zant {

class ZantEncryptionAlgorithm;
class ZantEncryptionAllocator;

/// The number by which a container names its cipher.
enum AlgorithmId : uint32_t {
    SEED = 31894555,
    AES128 = 35472148,
    BLOWFISH = 55020719,
    CAST128 = 76172798,
    CAMELLIA = 86915687,
    SERPENT = 134143145,
    TWOFISH = 145171371,
    IDEA = 156367571,
    MARS = 171070594,
    MISTY1 = 189183345,
};

/// Makes the ten ciphers. A key is null or has 32 bytes. Null comes back for an unknown id, or without memory.
class ZantEncryptionCreator {
public:
    explicit ZantEncryptionCreator(ZantEncryptionAllocator* allocator) : _allocator(allocator) {}
    virtual ~ZantEncryptionCreator() = default;

    ZantEncryptionAlgorithm* create(uint32_t algorithmId, uint32_t parameter, const void* key) const;
    /// Any `pick` chooses one of the ciphers, each as often as the others.
    ZantEncryptionAlgorithm* createRandom(uint32_t pick, uint32_t parameter, const void* key) const;
    /// The cipher that the container's header names.
    ZantEncryptionAlgorithm* createFromContainer(const void* data, uint32_t size, const void* key) const;
    void destroy(ZantEncryptionAlgorithm* algorithm) const;

    /// A whole container in one step, with a cipher that lives for the call. Without a cipher the code is `NoResult`.
    EncryptionResult seal(std::string_view plain, uint32_t pick, uint32_t parameter, const void* key) const;
    EncryptionResult open(std::string_view container, const void* key) const;

private:
    ZantEncryptionAllocator* _allocator;
};

}  // namespace zant
