/*
 * Enciphers and deciphers 16-byte blocks in place with SEED, a Feistel network of sixteen rounds
 * over two 64-bit halves. The constructor derives two key words for each round. Both block methods
 * share transform, which takes those pairs in rising or falling order.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/SeedTables.h"

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

namespace {

constexpr uint32_t GOLDEN_RATIO = 0x9e3779b9;

/// The G function, one table for each input byte.
constexpr auto SPREAD_BOXES = [] {
    constexpr uint32_t MASKS = 0x3fcff3fc;
    std::array<std::array<uint32_t, 256>, 4> tables{};
    for (int position = 0; position < 4; ++position) {
        // The multiplication copies the box value into all four bytes, and the mask, turned by one
        // byte for each position, clears two bits of each copy.
        for (int x = 0; x < 256; ++x)
            tables[position][x] = SEED_BOXES[position % 2][x] * 0x01010101u & rotateRight(MASKS, 8 * position);
    }
    return tables;
}();

inline uint32_t g(uint32_t word)
{
    return SPREAD_BOXES[0][byteOf(word, 0)] ^ SPREAD_BOXES[1][byteOf(word, 1)] ^ SPREAD_BOXES[2][byteOf(word, 2)] ^
           SPREAD_BOXES[3][byteOf(word, 3)];
}

inline void round(uint32_t (&target)[2], const uint32_t (&source)[2], const uint32_t (&key)[2])
{
    // source is only read, so a second call with the same key takes the same value out of target
    // again.
    uint32_t c = source[0] ^ key[0];
    uint32_t d = g(c ^ source[1] ^ key[1]);
    c = g(c + d);
    d = g(c + d);
    target[0] ^= c + d;
    target[1] ^= d;
}

template <bool Forward>
void transform(uint8_t* block, const uint32_t (&keys)[16][2])
{
    uint32_t left[] = {readBig32(block), readBig32(block + 4)};
    uint32_t right[] = {readBig32(block + 8), readBig32(block + 12)};
#pragma GCC unroll 8
    for (int i = 0; i < 16; i += 2) {
        // Exchanging the arguments replaces a swap of the halves. Backwards, the pass with i = 0
        // uses pairs 15 and 14.
        round(left, right, keys[Forward ? i : 15 - i]);
        round(right, left, keys[Forward ? i + 1 : 14 - i]);
    }
    // right goes out first, so that the same routine with the pairs reversed gets the block back.
    writeBig32(block, right[0]);
    writeBig32(block + 4, right[1]);
    writeBig32(block + 8, left[0]);
    writeBig32(block + 12, left[1]);
}

}  // namespace

EncryptionAlgorithmSeed::EncryptionAlgorithmSeed(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 15})
{
    const auto key = makeKeyBytes<16>(setup.key);
    uint64_t high = readBig64(&key[0]), low = readBig64(&key[8]);
    for (int i = 0; i < 16; ++i) {
        const uint32_t constant = rotateLeft(GOLDEN_RATIO, i);
        _roundKeys[i][0] = g(static_cast<uint32_t>((high >> 32) + (low >> 32) - constant));
        // Cut to 32 bits, this is the difference of the two lower halves, since borrows only
        // travel upwards.
        _roundKeys[i][1] = g(static_cast<uint32_t>(high - low + constant));
        // Both key words of a round are made before the turn. Even rounds turn high, odd rounds
        // turn low.
        if (i % 2 == 0)
            high = std::rotr(high, 8);
        else
            low = std::rotl(low, 8);
    }
}

void EncryptionAlgorithmSeed::encryptBlock(uint8_t* block) const
{
    transform<true>(block, _roundKeys);
}

void EncryptionAlgorithmSeed::decryptBlock(uint8_t* block) const
{
    transform<false>(block, _roundKeys);
}

}  // namespace zant::internal::algorithm
