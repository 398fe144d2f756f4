/*
 * Enciphers and deciphers 8-byte blocks in place with IDEA. The constructor expands a 16-byte key
 * into 52 subkeys, then derives a second list that undoes the first. Both block methods run the
 * same transform and differ only in the list they hand it.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"

namespace zant::internal::algorithm {

using namespace util;

namespace {

constexpr int ROUNDS = 8;
constexpr int KEYS_PER_ROUND = 6;

/// Multiplication modulo 65537, where the zero word stands for 65536.
inline uint16_t multiply(uint16_t a, uint16_t b)
{
    const uint32_t product = uint32_t{a} * b;
    const uint32_t low = product & 0xffff, high = product >> 16;
    // 65536 is -1 modulo 65537, so a zero factor gives minus the other factor, which is 1 - a - b
    // in 16 bits. Otherwise high counts as -high, and a borrow adds 1: 2 * 32768 has low 0 and
    // high 1, giving 0, the word for 65536.
    return static_cast<uint16_t>(product == 0 ? 1 - a - b : low - high + (low < high));
}

/// By Fermat's theorem the inverse is the 65535th power.
uint16_t invert(uint16_t word)
{
    uint16_t power = word;
    // Each pass takes the exponent from e to 2e + 1, so it goes 1, 3, 7 and reaches 65535 after 15
    // passes.
    for (int bit = 1; bit < 16; ++bit)
        power = multiply(multiply(power, power), word);
    return power;
}

void transform(uint8_t* block, const uint16_t* keys)
{
    uint16_t a = readBig16(block), b = readBig16(block + 2), c = readBig16(block + 4), d = readBig16(block + 6);
    for (int round = 0; round < ROUNDS; ++round, keys += KEYS_PER_ROUND) {
        a = multiply(a, keys[0]);
        b += keys[1];
        c += keys[2];
        d = multiply(d, keys[3]);
        const uint16_t first = multiply(a ^ c, keys[4]);
        const uint16_t second = multiply((b ^ d) + first, keys[5]);
        const uint16_t sum = first + second;
        const uint16_t nextC = b ^ sum;
        a ^= second;
        b = c ^ second;
        c = nextC;
        d ^= sum;
    }
    // The loop has left keys at the last four subkeys. Writing c before b undoes the swap made by
    // the eighth round.
    writeBig16(block, multiply(a, keys[0]));
    writeBig16(block + 2, c + keys[1]);
    writeBig16(block + 4, b + keys[2]);
    writeBig16(block + 6, multiply(d, keys[3]));
}

}  // namespace

EncryptionAlgorithmIDEA::EncryptionAlgorithmIDEA(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 8, .skipMask = 15})
{
    // Each group of eight subkeys is the group before it, rotated left by 25 bits.
    const auto key = makeKeyBytes<16>(setup.key);
    for (size_t i = 0; i < 8; ++i)
        _encryptKeys[i] = readBig16(&key[2 * i]);
    for (size_t i = 8; i < _encryptKeys.size(); ++i) {
        // A turn by 25 bits is one word and nine bits: subkey 8 joins the low seven bits of word 1
        // to the upper nine of word 2.
        const uint16_t* group = &_encryptKeys[i - i % 8 - 8];
        _encryptKeys[i] = static_cast<uint16_t>(group[(i + 1) % 8] << 9 | group[(i + 2) % 8] >> 7);
    }

    for (int round = 0; round <= ROUNDS; ++round) {
        const uint16_t* from = &_encryptKeys[KEYS_PER_ROUND * (ROUNDS - round)];
        uint16_t* to = &_decryptKeys[KEYS_PER_ROUND * round];
        // The rounds swap b and c, so the two additive keys change places too, except in the
        // outermost groups.
        const bool isCrossed = round != 0 && round != ROUNDS;
        to[0] = invert(from[0]);
        to[1] = -from[isCrossed ? 2 : 1];
        to[2] = -from[isCrossed ? 1 : 2];
        to[3] = invert(from[3]);
        // The last group starts from the front of _encryptKeys, where from[-2] would lie outside
        // the array.
        if (round < ROUNDS) {
            to[4] = from[-2];
            to[5] = from[-1];
        }
    }
}

void EncryptionAlgorithmIDEA::encryptBlock(uint8_t* block) const
{
    transform(block, _encryptKeys.data());
}

void EncryptionAlgorithmIDEA::decryptBlock(uint8_t* block) const
{
    transform(block, _decryptKeys.data());
}

}  // namespace zant::internal::algorithm
