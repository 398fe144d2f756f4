#pragma once

#include "base/crypto/ciphers/Camellia.h"
#include "base/crypto/zant/ZantEncryptionAlgorithm.h"

namespace zant::internal::algorithm {

/// AES (FIPS-197) with a key of 128 bits.
class EncryptionAlgorithmAES128 final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmAES128(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    util::AESUtil _engine;
};

/// Camellia (RFC 3713) with a key of 128 bits.
class EncryptionAlgorithmCamellia final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmCamellia(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    uint32_t _keyTable[CAMELLIA_TABLE_WORDS];
};

/// SEED (RFC 4269).
class EncryptionAlgorithmSeed final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmSeed(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    uint32_t _roundKeys[16][2];
};

/// Serpent with a key of 128 bits.
class EncryptionAlgorithmSerpent final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmSerpent(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    // Each with the boxes' fixed complements folded in: see the key schedule.
    std::array<uint32_t, 4> _encryptKeys[33];
    std::array<uint32_t, 4> _decryptKeys[33];
};

/// Twofish with a key of 128 bits.
class EncryptionAlgorithmTwofish final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmTwofish(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    uint32_t _g(uint32_t word) const;

    uint32_t _subkeys[40];
    uint32_t _boxes[4][256];  // keyed, with the MDS matrix applied
};

/// MARS with the key expansion of its first version, not the revised one.
class EncryptionAlgorithmMARS final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmMARS(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    uint32_t _keys[40];
};

/// Blowfish with a key of 256 bits whose words are read little-endian, unlike the published cipher.
class EncryptionAlgorithmBlowfish final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmBlowfish(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    uint32_t _f(uint32_t word) const;
    void _encryptHalves(uint32_t& left, uint32_t& right) const;

    uint32_t _p[18];
    uint32_t _boxes[4][256];
};

/// CAST-128 (RFC 2144), chained with the halves of each block exchanged.
class EncryptionAlgorithmCast final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmCast(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    uint32_t _f(int round, uint32_t word) const;

    uint32_t _maskingKeys[16];
    uint8_t _rotationKeys[16];
};

/// IDEA.
class EncryptionAlgorithmIDEA final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmIDEA(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    std::array<uint16_t, 52> _encryptKeys;
    std::array<uint16_t, 52> _decryptKeys;
};

/// MISTY1 (RFC 2994).
class EncryptionAlgorithmMisty1 final : public ZantEncryptionAlgorithm {
public:
    explicit EncryptionAlgorithmMisty1(const Setup& setup);
    void encryptBlock(uint8_t* block) const override;
    void decryptBlock(uint8_t* block) const override;

private:
    /// The keys of one FO round in the order they are used, each key of its FI split into its 7 and 9 bits.
    struct RoundKeys {
        uint16_t outer[4];
        uint16_t inner7[3];
        uint16_t inner9[3];
    };
    /// The keys of one FL layer.
    struct LayerKeys {
        uint16_t forAnd, forOr;
    };

    RoundKeys _roundKeys[8];
    LayerKeys _layerKeys[10];
};

}  // namespace zant::internal::algorithm
