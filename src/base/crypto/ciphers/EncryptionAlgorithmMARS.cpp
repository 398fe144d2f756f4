/*
 * Enciphers and deciphers 16-byte blocks in place with MARS: a mixing phase without keys, sixteen
 * keyed core rounds and a second mixing phase, between an addition and a subtraction of key words.
 * The constructor fills the 40 key words that both directions share. Rounds address the words
 * relative to d[0], so the words must be turned by one place in each round, by advance or, when
 * deciphering the core, by retreat.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/MarsTables.h"

#include <algorithm>

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

namespace {

constexpr int KEY_WORDS = 4;
constexpr int EXPANDED_WORDS = 40;
constexpr int FIRST_FIX_UP_WORD = 265;

using Words = std::array<uint32_t, 4>;

uint32_t box(uint32_t word)
{
    return MARS_BOX[word % 512];
}

uint32_t lowBox(uint32_t word, int position)
{
    return MARS_BOX[byteOf(word, position)];
}

uint32_t highBox(uint32_t word, int position)
{
    return MARS_BOX[256 + byteOf(word, position)];
}

/// The bits 2 to 30 that lie inside a run of ten or more equal bits, its two ends left out.
uint32_t weakBits(uint32_t word)
{
    constexpr uint32_t TEN = 0x3ff, INNER_EIGHT = 0x1fe;
    uint32_t mask = 0;
    // Each window of ten equal bits marks its inner eight, and overlapping windows join up: a run
    // over bits 4 to 14 marks 5 to 13.
    for (int first = 0; first <= 22; ++first) {
        const uint32_t run = word >> first & TEN;
        if (run == 0 || run == TEN)
            mask |= INNER_EIGHT << first;
    }
    // Bits 0 and 1 stay unmarked, so the fix-up can't make a multiplier even.
    return mask & ~3u;
}

struct CoreOutput {
    uint32_t left, middle, right;
};

CoreOutput expand(uint32_t word, const uint32_t* keys)
{
    // keys[0] is added and keys[1] multiplies. Two of the rotations take their amount from the
    // data.
    const uint32_t sum = word + keys[0];
    const uint32_t once = rotateLeft(rotateLeft(word, 13) * keys[1], 5);
    const uint32_t twice = rotateLeft(once, 5);
    return {rotateLeft(box(sum) ^ once ^ twice, twice), rotateLeft(sum, once), twice};
}

void advance(Words& d)
{
    d = {d[1], d[2], d[3], d[0]};
}

void retreat(Words& d)
{
    d = {d[3], d[0], d[1], d[2]};
}

void mixForward(Words& d)
{
    for (int round = 0; round < 8; ++round, advance(d)) {
        // All four box lookups must see d[0] before it is rotated and added to below.
        d[1] = (d[1] ^ lowBox(d[0], 0)) + highBox(d[0], 1);
        d[2] += lowBox(d[0], 2);
        d[3] ^= highBox(d[0], 3);
        d[0] = rotateRight(d[0], 24);
        if (round % 4 < 2)
            d[0] += d[round % 4 == 0 ? 3 : 1];
    }
}

void mixBackward(Words& d)
{
    for (int round = 0; round < 8; ++round, advance(d)) {
        // The subtraction comes before the lookups, mirroring mixForward, where the addition comes
        // after them. Rounds 2 and 6 use d[3], rounds 3 and 7 use d[1].
        if (round % 4 >= 2)
            d[0] -= d[round % 4 == 2 ? 3 : 1];
        d[1] ^= highBox(d[0], 0);
        d[2] -= lowBox(d[0], 3);
        d[3] = (d[3] - highBox(d[0], 2)) ^ lowBox(d[0], 1);
        d[0] = rotateLeft(d[0], 24);
    }
}

/// On the words in reverse order, each mixing phase undoes the other.
void mixReversed(Words& d, void (*mix)(Words&))
{
    std::ranges::reverse(d);
    mix(d);
    std::ranges::reverse(d);
}

}  // namespace

EncryptionAlgorithmMARS::EncryptionAlgorithmMARS(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 31})
{
    constexpr int LEAD = 7;
    const auto key = makeKeyBytes<4 * KEY_WORDS>(setup.key);
    uint32_t words[LEAD + EXPANDED_WORDS];
    // Seven box words stand in front of t, so that t[i - 7] can be read from i = 0 on.
    std::copy_n(MARS_BOX, LEAD, words);
    uint32_t* t = words + LEAD;
    for (int i = 0; i < EXPANDED_WORDS - 1; ++i)
        t[i] = rotateLeft(t[i - 7] ^ t[i - 2], 3) ^ readLittle32(&key[4 * (i % KEY_WORDS)]) ^ i;
    t[EXPANDED_WORDS - 1] = KEY_WORDS;

    // Seven passes over the table, from word 1 round to word 0 at i = 280. Each step reads the
    // word before it, so the order matters.
    for (int i = 1; i <= 7 * EXPANDED_WORDS; ++i)
        t[i % EXPANDED_WORDS] = rotateLeft(t[i % EXPANDED_WORDS] + box(t[(i - 1) % EXPANDED_WORDS]), 9);
    // 7 and 40 share no factor, so every slot is filled exactly once: t[6] goes to slot 42 % 40 =
    // 2.
    for (int i = 0; i < EXPANDED_WORDS; ++i)
        _keys[7 * i % EXPANDED_WORDS] = t[i];

    // Keys that are multiplied by must be odd and free of long runs.
    for (int i = 5; i <= 35; i += 2) {
        // The low two bits pick the pattern and must be read before the next line sets them. The
        // rotation amount has an even index, so this loop doesn't change it.
        const uint32_t pattern = rotateLeft(MARS_BOX[FIRST_FIX_UP_WORD + _keys[i] % 4], _keys[i + 3]);
        const uint32_t word = _keys[i] | 3;
        _keys[i] = word ^ (pattern & weakBits(word));
    }
}

void EncryptionAlgorithmMARS::encryptBlock(uint8_t* block) const
{
    Words d;
    for (int i = 0; i < 4; ++i)
        d[i] = readLittle32(block + 4 * i) + _keys[i];
    mixForward(d);
    for (int round = 0; round < 16; ++round) {
        const auto [left, middle, right] = expand(d[0], _keys + 4 + 2 * round);
        // expand works on the word before this rotation, which is why decryptBlock rotates back
        // before it calls expand.
        d[0] = rotateLeft(d[0], 13);
        d[2] += middle;
        d[round < 8 ? 1 : 3] += left;
        d[round < 8 ? 3 : 1] ^= right;
        advance(d);
    }
    mixBackward(d);
    for (int i = 0; i < 4; ++i)
        writeLittle32(block + 4 * i, d[i] - _keys[36 + i]);
}

void EncryptionAlgorithmMARS::decryptBlock(uint8_t* block) const
{
    Words d;
    for (int i = 0; i < 4; ++i)
        d[i] = readLittle32(block + 4 * i) + _keys[36 + i];
    // The backward mixing came last in encryption, so it is undone first, by mixForward.
    mixReversed(d, mixForward);
    for (int round = 15; round >= 0; --round) {
        retreat(d);
        d[0] = rotateRight(d[0], 13);
        const auto [left, middle, right] = expand(d[0], _keys + 4 + 2 * round);
        d[2] -= middle;
        d[round < 8 ? 1 : 3] -= left;
        d[round < 8 ? 3 : 1] ^= right;
    }
    mixReversed(d, mixBackward);
    for (int i = 0; i < 4; ++i)
        writeLittle32(block + 4 * i, d[i] - _keys[i]);
}

}  // namespace zant::internal::algorithm
