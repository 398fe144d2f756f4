/*
 * Enciphers and deciphers 8-byte blocks in place with MISTY1: eight rounds, with two keyed layers
 * before every second round and two more at the end. The constructor turns the 16-byte key into
 * eight words and eight derived words, and lays both out in tables by round and by layer. Both
 * directions read the same tables, decryption from the end.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/Misty1Tables.h"

#include <algorithm>
#include <iterator>

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

namespace {

constexpr int ROUNDS = 8;

/// The word has 16 bits; the key is split into its upper 7 and lower 9 bits.
[[gnu::always_inline]] inline uint32_t fi(uint32_t word, uint32_t key7, uint32_t key9)
{
    // The upper nine bits go through one box and the lower seven through the other. A word wider
    // than 16 bits would give an index beyond nine bits.
    const uint32_t seven = word & 0x7f;
    const uint32_t nine = MISTY_BOX9[word >> 7] ^ seven;
    const uint32_t mixed = (MISTY_BOX7[seven] ^ nine ^ key7) & 0x7f;
    return mixed << 9 | (MISTY_BOX9[nine ^ key9] ^ mixed);
}

uint32_t fi(uint32_t word, uint32_t key)
{
    return fi(word, key >> 9, key & 0x1ff);
}

// The blocks are worked on in four 16-bit halves, high before low, so that no round shifts or masks a 32-bit word.

/// Mixes FO of the half pair (high, low) into the other pair.
template <class RoundKeys>
[[gnu::always_inline]] inline void mixFo(uint32_t high, uint32_t low, uint32_t& intoHigh, uint32_t& intoLow,
                                         const RoundKeys& keys)
{
    // high and low are copies, so the source pair keeps its value, and a second call with the same
    // keys cancels the first by exclusive or. Decryption undoes its rounds that way.
    high = fi(high ^ keys.outer[0], keys.inner7[0], keys.inner9[0]) ^ low;
    low = fi(low ^ keys.outer[1], keys.inner7[1], keys.inner9[1]) ^ high;
    high = fi(high ^ keys.outer[2], keys.inner7[2], keys.inner9[2]) ^ low;
    // The halves cross over: low goes into the high half and high into the low one.
    intoHigh ^= low ^ keys.outer[3];
    intoLow ^= high;
}

template <class LayerKeys>
[[gnu::always_inline]] inline void fl(uint32_t& high, uint32_t& low, const LayerKeys& keys)
{
    // The second line uses the low half just changed, so flInverse has to run the two lines in the
    // opposite order.
    low ^= high & keys.forAnd;
    high ^= low | keys.forOr;
}

template <class LayerKeys>
[[gnu::always_inline]] inline void flInverse(uint32_t& high, uint32_t& low, const LayerKeys& keys)
{
    high ^= low | keys.forOr;
    low ^= high & keys.forAnd;
}

}  // namespace

EncryptionAlgorithmMisty1::EncryptionAlgorithmMisty1(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 8, .skipMask = 15})
{
    const auto key = makeKeyBytes<16>(setup.key);
    uint16_t keys[8], derived[8];
    for (int i = 0; i < 8; ++i)
        keys[i] = readBig16(&key[2 * i]);
    // Each word is keyed by the next, and the last wraps round: derived[7] uses keys[0].
    for (int i = 0; i < 8; ++i)
        derived[i] = static_cast<uint16_t>(fi(keys[i], keys[(i + 1) % 8]));

    for (int round = 0; round < ROUNDS; ++round) {
        RoundKeys& keysOf = _roundKeys[round];
        const uint16_t outer[4] = {keys[round], keys[(round + 2) % 8], keys[(round + 7) % 8], keys[(round + 4) % 8]};
        const uint16_t inner[3] = {derived[(round + 5) % 8], derived[(round + 1) % 8], derived[(round + 3) % 8]};
        std::copy(std::begin(outer), std::end(outer), keysOf.outer);
        for (int i = 0; i < 3; ++i) {
            keysOf.inner7[i] = static_cast<uint16_t>(inner[i] >> 9);
            keysOf.inner9[i] = static_cast<uint16_t>(inner[i] & 0x1ff);
        }
    }
    // Layers go in pairs that share i: layers 0 and 1 have i = 0, layers 8 and 9 have i = 4, where
    // (i + 4) % 8 wraps to 0.
    for (int layer = 0; layer < ROUNDS + 2; ++layer) {
        const int i = layer / 2;
        _layerKeys[layer] = layer % 2 == 0 ? LayerKeys{keys[i], derived[(i + 6) % 8]}
                                           : LayerKeys{derived[(i + 2) % 8], keys[(i + 4) % 8]};
    }
}

void EncryptionAlgorithmMisty1::encryptBlock(uint8_t* block) const
{
    const uint32_t left = readBig32(block), right = readBig32(block + 4);
    uint32_t leftHigh = left >> 16, leftLow = left & 0xffff, rightHigh = right >> 16, rightLow = right & 0xffff;
#pragma GCC unroll 4
    // Two rounds a pass, one in each direction, take the place of a swap after every round.
    for (int round = 0; round < ROUNDS; round += 2) {
        fl(leftHigh, leftLow, _layerKeys[round]);
        fl(rightHigh, rightLow, _layerKeys[round + 1]);
        mixFo(leftHigh, leftLow, rightHigh, rightLow, _roundKeys[round]);
        mixFo(rightHigh, rightLow, leftHigh, leftLow, _roundKeys[round + 1]);
    }
    fl(leftHigh, leftLow, _layerKeys[ROUNDS]);
    fl(rightHigh, rightLow, _layerKeys[ROUNDS + 1]);
    // The right pair goes out first, and decryptBlock reads the pairs back in that order.
    writeBig32(block, rightHigh << 16 | rightLow);
    writeBig32(block + 4, leftHigh << 16 | leftLow);
}

void EncryptionAlgorithmMisty1::decryptBlock(uint8_t* block) const
{
    const uint32_t right = readBig32(block), left = readBig32(block + 4);
    uint32_t leftHigh = left >> 16, leftLow = left & 0xffff, rightHigh = right >> 16, rightLow = right & 0xffff;
    flInverse(rightHigh, rightLow, _layerKeys[ROUNDS + 1]);
    flInverse(leftHigh, leftLow, _layerKeys[ROUNDS]);
#pragma GCC unroll 4
    // round takes 6, 4, 2 and 0. In each pass the odd round is undone before the even one and the
    // layers last, because encryption applied the layers first.
    for (int round = ROUNDS - 2; round >= 0; round -= 2) {
        mixFo(rightHigh, rightLow, leftHigh, leftLow, _roundKeys[round + 1]);
        mixFo(leftHigh, leftLow, rightHigh, rightLow, _roundKeys[round]);
        flInverse(rightHigh, rightLow, _layerKeys[round + 1]);
        flInverse(leftHigh, leftLow, _layerKeys[round]);
    }
    writeBig32(block, leftHigh << 16 | leftLow);
    writeBig32(block + 4, rightHigh << 16 | rightLow);
}

}  // namespace zant::internal::algorithm
