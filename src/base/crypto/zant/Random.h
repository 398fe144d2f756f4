#pragma once

#include "base/crypto/zant/Engines.h"

#include <array>
#include <cstdint>

namespace zant {
class ZantEncryptionAllocator;
}

namespace zant::rand {

class AlgorithmRandom {
public:
    virtual ~AlgorithmRandom() = default;

    virtual uint32_t next() = 0;
    virtual uint32_t nextBelow(uint32_t limit) { return limit == 0 ? 0 : next() % limit; }
    virtual void seed(uint32_t value) = 0;
    /// `count` is at least 1.
    virtual void seedArray(const uint32_t* values, uint32_t count) = 0;
};

/// MT19937, with both of its reference seedings.
class RandomMersenneTwister : public AlgorithmRandom {
public:
    explicit RandomMersenneTwister(uint32_t value) { RandomMersenneTwister::seed(value); }

    uint32_t next() override;
    void seed(uint32_t value) override;
    void seedArray(const uint32_t* values, uint32_t count) override;

private:
    static constexpr uint32_t WORDS = 624;

    void _regenerate();

    std::array<uint32_t, WORDS> _state;
    uint32_t _index;
};

/// Marsaglia's xorshift128.
class RandomXorShift : public AlgorithmRandom {
public:
    explicit RandomXorShift(uint32_t value) { RandomXorShift::seed(value); }

    uint32_t next() override;
    void seed(uint32_t value) override;
    /// Only the first value and the count matter.
    void seedArray(const uint32_t* values, uint32_t count) override;

private:
    std::array<uint32_t, 4> _state;
};

/// A Yarrow generator over SHA-256 and AES-256. Each `next` also stirs in the time.
class RandomYarrow : public AlgorithmRandom {
public:
    static constexpr uint32_t SOURCES = 3;

    explicit RandomYarrow(uint32_t value) { RandomYarrow::seed(value); }

    uint32_t next() override;
    void seed(uint32_t value) override;
    void seedArray(const uint32_t* values, uint32_t count) override;

    /// The samples of a source go to the slow and the fast pool in turn.
    void addEntropy(uint32_t source, const void* data, uint32_t size, uint32_t estimateBits);
    void generate(uint8_t* out, uint32_t size);

private:
    void _reseedFast();
    void _reseedSlow();
    void _takeKeyFrom(util::Sha2Util& pool);
    void _outputBlock(uint8_t* out);

    util::Sha2Util _fastPool;
    util::Sha2Util _slowPool;
    util::AESUtil _cipher;
    uint32_t _gateCount = 0;
    std::array<uint32_t, SOURCES> _fastEstimate{};
    std::array<uint32_t, SOURCES> _slowEstimate{};
    std::array<uint8_t, 32> _key{};
    std::array<uint8_t, 16> _counter{};
    std::array<bool, SOURCES> _toFast{};
};

}  // namespace zant::rand

namespace zant {

/// Makes the generators that ciphers draw from.
class ZantRandomCreator {
public:
    static constexpr uint32_t XOR_SHIFT = 21884952;
    static constexpr uint32_t MERSENNE_TWISTER = 40549430;

    explicit ZantRandomCreator(ZantEncryptionAllocator* allocator) : _allocator(allocator) {}
    virtual ~ZantRandomCreator() = default;

    /// Null for an unknown kind, or without memory.
    rand::AlgorithmRandom* create(uint32_t kindId, uint32_t seed) const;
    /// An even index gives xorshift, an odd one the Mersenne Twister.
    rand::AlgorithmRandom* createByIndex(uint32_t index, uint32_t seed) const;
    /// Takes a header's algorithm id as the kind and its parameter as the seed.
    rand::AlgorithmRandom* createFromContainer(const void* header) const;
    void destroy(rand::AlgorithmRandom* random) const;

private:
    ZantEncryptionAllocator* _allocator;
};

namespace util {

/// Shuffles the 256 byte values into `table`; `inverse` undoes it.
void makeRandomPermutation(rand::AlgorithmRandom& random, uint8_t table[256], uint8_t inverse[256]);

}  // namespace util

}  // namespace zant
