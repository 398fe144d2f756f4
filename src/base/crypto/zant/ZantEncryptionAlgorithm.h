#pragma once

#include "base/crypto/zant/ContainerUtil.h"
#include "base/crypto/zant/EncryptionResult.h"
#include "base/crypto/zant/Random.h"

namespace zant {

/// A block cipher in the suite's shared mode: a masked length, 0xff fill and CBC, with a vector that is derived from
/// the parameter. A subclass supplies the key schedule and the two block operations.
class ZantEncryptionAlgorithm {
public:
    /// How a cipher's blocks are chained.
    enum class Chaining {
        LittleEndianVector,
        BigEndianVector,
        /// A big-endian vector; each ciphertext block is passed on with its halves exchanged.
        ExchangedHalves,
    };

    struct Mode {
        uint32_t blockSize;
        uint32_t skipMask;  // limits how many outputs of the generator are skipped before the vector
        Chaining chaining = Chaining::LittleEndianVector;
    };

    /// What every cipher is made from.
    struct Setup {
        uint32_t algorithmId;
        uint32_t parameter;
        ZantEncryptionAllocator* allocator;
        const void* key;  // 32 bytes, or null for a key that is derived from the parameter
    };

    ZantEncryptionAlgorithm(const ZantEncryptionAlgorithm&) = delete;
    ZantEncryptionAlgorithm& operator=(const ZantEncryptionAlgorithm&) = delete;
    virtual ~ZantEncryptionAlgorithm();

    /// Between a plaintext and a cipher section.
    EncryptionResult encrypt(const void* data, uint32_t size);
    EncryptionResult decrypt(const void* data, uint32_t size);

    /// Between a plaintext and a whole container.
    EncryptionResult encryptToContainer(const void* data, uint32_t size);
    EncryptionResult decryptFromContainer(const void* data, uint32_t size);

    /// One block, in place.
    virtual void encryptBlock(uint8_t* block) const = 0;
    virtual void decryptBlock(uint8_t* block) const = 0;

    uint32_t blockSize() const { return _mode.blockSize; }
    /// False if there was no memory for its generator.
    bool isUsable() const { return _random != nullptr; }

protected:
    ZantEncryptionAlgorithm(const Setup& setup, Mode mode);

    /// The first bytes of `key`, or without one the generator's.
    template <size_t Size>
    std::array<uint8_t, Size> makeKeyBytes(const void* key)
    {
        std::array<uint8_t, Size> bytes{};
        for (size_t i = 0; i < Size && isUsable(); ++i)
            bytes[i] = key ? static_cast<const uint8_t*>(key)[i] : static_cast<uint8_t>(_random->nextBelow(256));
        return bytes;
    }

private:
    using Block = std::array<uint8_t, 16>;

    static void copyPadded(uint8_t* destination, const void* source, uint32_t paddedSize, uint32_t size);

    Block _restartChain();
    Block _chainAfter(const uint8_t* cipherBlock) const;
    void _mixIn(uint8_t* block, const Block& chain) const;

    ZantEncryptionAllocator* _allocator;
    ZantRandomCreator _randomCreator;
    rand::AlgorithmRandom* _random;  // owned through the creator
    uint32_t _parameter;
    uint32_t _algorithmId;
    Mode _mode;
    ContainerUtil _container;
};

}  // namespace zant
