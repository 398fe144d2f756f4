#include "net/crypto/ciphers/Ciphers.h"

#include "net/crypto/Bits.h"
#include "net/crypto/tables/Misty1Tables.h"

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

namespace {

constexpr int kRounds = 8;

/// Both arguments and the result have 16 bits.
inline uint32_t fi(uint32_t word, uint32_t key)
{
    uint32_t seven = word & 0x7f;
    const uint32_t nine = kMistyBox9[word >> 7] ^ seven;
    seven = (kMistyBox7[seven] ^ nine ^ (key >> 9)) & 0x7f;
    return seven << 9 | (kMistyBox9[nine ^ (key & 0x1ff)] ^ seven);
}

struct LayerKeys {
    uint32_t forAnd, forOr;
};

inline LayerKeys layerKeys(const uint16_t* keys, const uint16_t* derivedKeys, int layer)
{
    const int i = layer / 2;
    if (layer % 2 == 0)
        return {keys[i], derivedKeys[(i + 6) % 8]};
    return {derivedKeys[(i + 2) % 8], keys[(i + 4) % 8]};
}

}  // namespace

EncryptionAlgorithmMisty1::EncryptionAlgorithmMisty1(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 8, .skipMask = 15})
{
    const auto key = makeKeyBytes<16>(setup.key);
    for (int i = 0; i < 8; ++i)
        _keys[i] = readBig16(&key[2 * i]);
    for (int i = 0; i < 8; ++i)
        _derivedKeys[i] = static_cast<uint16_t>(fi(_keys[i], _keys[(i + 1) % 8]));
}

[[gnu::always_inline]] inline uint32_t EncryptionAlgorithmMisty1::_fo(uint32_t word, int round) const
{
    uint32_t high = word >> 16, low = word & 0xffff;
    high = fi(high ^ _keys[round], _derivedKeys[(round + 5) % 8]) ^ low;
    low = fi(low ^ _keys[(round + 2) % 8], _derivedKeys[(round + 1) % 8]) ^ high;
    high = fi(high ^ _keys[(round + 7) % 8], _derivedKeys[(round + 3) % 8]) ^ low;
    return (low ^ _keys[(round + 4) % 8]) << 16 | high;
}

inline uint32_t EncryptionAlgorithmMisty1::_fl(uint32_t word, int layer) const
{
    const LayerKeys keys = layerKeys(_keys, _derivedKeys, layer);
    word ^= (word >> 16) & keys.forAnd;
    return word ^ (word | keys.forOr) << 16;
}

inline uint32_t EncryptionAlgorithmMisty1::_flInverse(uint32_t word, int layer) const
{
    const LayerKeys keys = layerKeys(_keys, _derivedKeys, layer);
    word ^= (word | keys.forOr) << 16;
    return word ^ ((word >> 16) & keys.forAnd);
}

void EncryptionAlgorithmMisty1::encryptBlock(uint8_t* block) const
{
    uint32_t left = readBig32(block), right = readBig32(block + 4);
#pragma GCC unroll 4
    for (int round = 0; round < kRounds; round += 2) {
        left = _fl(left, round);
        right = _fl(right, round + 1) ^ _fo(left, round);
        left ^= _fo(right, round + 1);
    }
    writeBig32(block, _fl(right, kRounds + 1));
    writeBig32(block + 4, _fl(left, kRounds));
}

void EncryptionAlgorithmMisty1::decryptBlock(uint8_t* block) const
{
    uint32_t right = _flInverse(readBig32(block), kRounds + 1), left = _flInverse(readBig32(block + 4), kRounds);
#pragma GCC unroll 4
    for (int round = kRounds - 2; round >= 0; round -= 2) {
        left ^= _fo(right, round + 1);
        right = _flInverse(right ^ _fo(left, round), round + 1);
        left = _flInverse(left, round);
    }
    writeBig32(block, left);
    writeBig32(block + 4, right);
}

}  // namespace zant::internal::algorithm
