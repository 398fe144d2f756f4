/*
 * Runs CAST-128 on 8-byte blocks. The constructor repeatedly transforms a 16-byte state that
 * begins as the key and draws four subkeys from each new state, first for masking and then for
 * rotation. Enciphering and deciphering use the same round function and differ in the order of the
 * rounds.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/CastTables.h"

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

namespace {

constexpr int ROUNDS = 16;

using KeyBytes = std::array<uint8_t, 16>;
/// Byte positions to look up in S5, S6, S7 and S8, and a fifth for one more box.
using Taps = std::array<uint8_t, 5>;

/// The four subkeys that each quarter of the schedule draws from its state.
constexpr Taps SUBKEY_TAPS[4][4] = {
    {{8, 9, 7, 6, 2}, {10, 11, 5, 4, 6}, {12, 13, 3, 2, 9}, {14, 15, 1, 0, 12}},
    {{3, 2, 12, 13, 8}, {1, 0, 14, 15, 13}, {7, 6, 8, 9, 3}, {5, 4, 10, 11, 7}},
    {{3, 2, 12, 13, 9}, {1, 0, 14, 15, 12}, {7, 6, 8, 9, 2}, {5, 4, 10, 11, 6}},
    {{8, 9, 7, 6, 3}, {10, 11, 5, 4, 7}, {12, 13, 3, 2, 8}, {14, 15, 1, 0, 13}},
};

/// How one state is made from the other: the first word taps the old state, the rest tap the new one.
struct Transition {
    uint8_t sourceWords[4];
    Taps taps[4];
};

constexpr Transition TRANSITIONS[2] = {
    {{0, 2, 3, 1}, {{13, 15, 12, 14, 8}, {0, 2, 1, 3, 10}, {7, 6, 5, 4, 9}, {10, 9, 11, 8, 11}}},
    {{2, 0, 1, 3}, {{5, 7, 4, 6, 0}, {0, 2, 1, 3, 2}, {7, 6, 5, 4, 1}, {10, 9, 11, 8, 3}}},
};

uint32_t lookUpFour(const KeyBytes& state, const Taps& taps)
{
    uint32_t result = 0;
    for (int box = 0; box < 4; ++box)
        result ^= CAST_KEY_BOXES[box][state[taps[box]]];
    return result;
}

// The words have to be made in order: word 0 is looked up from the old state, but each later one
// from bytes of `next` that are already written. The fifth tap reads the old state for all four.
KeyBytes nextState(const KeyBytes& old, const Transition& transition)
{
    KeyBytes next{};
    for (int word = 0; word < 4; ++word) {
        const Taps& taps = transition.taps[word];
        writeBig32(&next[4 * word], readBig32(&old[4 * transition.sourceWords[word]]) ^
                                        lookUpFour(word == 0 ? old : next, taps) ^
                                        CAST_KEY_BOXES[(word + 2) % 4][old[taps[4]]]);
    }
    return next;
}

}  // namespace

EncryptionAlgorithmCast::EncryptionAlgorithmCast(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 8, .skipMask = 15, .chaining = Chaining::ExchangedHalves})
{
    KeyBytes state = makeKeyBytes<16>(setup.key);
    for (int i = 0; i < 2 * ROUNDS; ++i) {
        // A new state is made before every fourth subkey, with the two transitions alternating.
        // For i = 20 the quarter is 20 / 4 % 4 = 1, so the second transition and second row of
        // taps are used. The state carries on from masking to rotation keys without a restart.
        const int quarter = i / 4 % 4;
        if (i % 4 == 0)
            state = nextState(state, TRANSITIONS[quarter % 2]);
        const Taps& taps = SUBKEY_TAPS[quarter][i % 4];
        const uint32_t subkey = lookUpFour(state, taps) ^ CAST_KEY_BOXES[i % 4][state[taps[4]]];
        if (i < ROUNDS)
            _maskingKeys[i] = subkey;
        else
            _rotationKeys[i - ROUNDS] = subkey % 32;
    }
}

[[gnu::always_inline]] inline uint32_t EncryptionAlgorithmCast::_f(int round, uint32_t word) const
{
    // Rounds cycle through three variants, which differ in how the key enters and in how the four
    // lookups are combined. Sums and differences wrap modulo 2^32.
    const int type = round % 3;
    const uint32_t key = _maskingKeys[round];
    const uint32_t input = rotateLeft(type == 0   ? key + word
                                      : type == 1 ? key ^ word
                                                  : key - word,
                                      _rotationKeys[round]);
    const uint32_t a = CAST_ROUND_BOXES[0][byteOf(input, 3)], b = CAST_ROUND_BOXES[1][byteOf(input, 2)];
    const uint32_t c = CAST_ROUND_BOXES[2][byteOf(input, 1)], d = CAST_ROUND_BOXES[3][byteOf(input, 0)];
    switch (type) {
    case 0: return (a ^ b) - c + d;
    case 1: return (a - b + c) ^ d;
    default: return ((a + b) ^ c) - d;
    }
}

void EncryptionAlgorithmCast::encryptBlock(uint8_t* block) const
{
    uint32_t left = readBig32(block), right = readBig32(block + 4);
#pragma GCC unroll 8
    // Two rounds per pass make swapping the halves unnecessary.
    for (int round = 0; round < ROUNDS; round += 2) {
        left ^= _f(round, right);
        right ^= _f(round + 1, left);
    }
    // The right half goes out first, and `decryptBlock` reads it back in that order.
    writeBig32(block, right);
    writeBig32(block + 4, left);
}

void EncryptionAlgorithmCast::decryptBlock(uint8_t* block) const
{
    uint32_t right = readBig32(block), left = readBig32(block + 4);
#pragma GCC unroll 8
    // Undoes the rounds from 15 down to 0. Each XOR cancels because the half fed to `_f` still has
    // the value it had when enciphering.
    for (int round = ROUNDS - 2; round >= 0; round -= 2) {
        right ^= _f(round + 1, left);
        left ^= _f(round, right);
    }
    writeBig32(block, left);
    writeBig32(block + 4, right);
}

}  // namespace zant::internal::algorithm
