#include "net/crypto/ciphers/Ciphers.h"

#include "net/crypto/Bits.h"

#include <utility>

namespace zant::internal::algorithm {

using namespace util;

namespace {

constexpr uint32_t kGoldenRatio = 0x9e3779b9;
constexpr int kRounds = 32;

constexpr uint8_t kBoxes[8][16] = {
    {3, 8, 15, 1, 10, 6, 5, 11, 14, 13, 4, 2, 7, 0, 9, 12}, {15, 12, 2, 7, 9, 0, 5, 10, 1, 11, 14, 8, 6, 13, 3, 4},
    {8, 6, 7, 9, 3, 12, 10, 15, 13, 1, 14, 4, 0, 11, 5, 2}, {0, 15, 11, 8, 12, 9, 6, 3, 13, 1, 2, 4, 10, 7, 5, 14},
    {1, 15, 8, 3, 12, 0, 11, 6, 2, 5, 4, 10, 9, 14, 7, 13}, {15, 5, 2, 11, 4, 10, 9, 12, 0, 3, 14, 8, 13, 6, 7, 1},
    {7, 2, 12, 5, 8, 4, 6, 11, 14, 9, 1, 15, 13, 3, 10, 0}, {1, 13, 15, 0, 14, 8, 2, 11, 7, 4, 12, 10, 9, 3, 5, 6},
};

/// Four bit slices: word i holds bit i of all 32 nibbles.
struct State {
    uint32_t a, b, c, d;
};

/// One output bit of a box or its inverse, for each of the sixteen inputs.
constexpr uint32_t truthTable(int box, bool inverse, int bit)
{
    uint32_t table = 0;
    for (uint32_t x = 0; x < 16; ++x) {
        const uint32_t y = kBoxes[box][x];
        table |= ((inverse ? x : y) >> bit & 1) << (inverse ? y : x);
    }
    return table;
}

/// The Boolean circuit of a truth table, derived at compile time by splitting on the highest input.
template <uint32_t Table, typename... Lower>
[[gnu::always_inline]] inline uint32_t circuit(uint32_t highest, Lower... lower)
{
    constexpr uint32_t kHalf = 1 << sizeof...(Lower);
    constexpr uint32_t kWhenClear = Table & ((1 << kHalf) - 1);
    constexpr uint32_t kDifference = kWhenClear ^ (Table >> kHalf);
    if constexpr (sizeof...(Lower) == 0)
        return -kWhenClear ^ (highest & -kDifference);
    else
        return circuit<kWhenClear>(lower...) ^ (highest & circuit<kDifference>(lower...));
}

template <int Box, bool Inverse = false>
[[gnu::always_inline]] inline State substitute(State s)
{
    return {circuit<truthTable(Box, Inverse, 0)>(s.d, s.c, s.b, s.a),
            circuit<truthTable(Box, Inverse, 1)>(s.d, s.c, s.b, s.a),
            circuit<truthTable(Box, Inverse, 2)>(s.d, s.c, s.b, s.a),
            circuit<truthTable(Box, Inverse, 3)>(s.d, s.c, s.b, s.a)};
}

[[gnu::always_inline]] inline State withKey(State s, const std::array<uint32_t, 4>& key)
{
    return {s.a ^ key[0], s.b ^ key[1], s.c ^ key[2], s.d ^ key[3]};
}

[[gnu::always_inline]] inline State diffuse(State s)
{
    s.a = rotateLeft(s.a, 13);
    s.c = rotateLeft(s.c, 3);
    s.b = rotateLeft(s.b ^ s.a ^ s.c, 1);
    s.d = rotateLeft(s.d ^ s.c ^ (s.a << 3), 7);
    s.a = rotateLeft(s.a ^ s.b ^ s.d, 5);
    s.c = rotateLeft(s.c ^ s.d ^ (s.b << 7), 22);
    return s;
}

[[gnu::always_inline]] inline State undiffuse(State s)
{
    s.c = rotateRight(s.c, 22) ^ s.d ^ (s.b << 7);
    s.a = rotateRight(s.a, 5) ^ s.b ^ s.d;
    s.d = rotateRight(s.d, 7) ^ s.c ^ (s.a << 3);
    s.b = rotateRight(s.b, 1) ^ s.a ^ s.c;
    s.c = rotateRight(s.c, 3);
    s.a = rotateRight(s.a, 13);
    return s;
}

/// Calls `step` with each of 0 to `Count` - 1 as a compile-time constant.
template <int Count, typename Step>
[[gnu::always_inline]] inline void unrolled(Step step)
{
    [&]<int... Index>(std::integer_sequence<int, Index...>)
    {
        (step(std::integral_constant<int, Index>()), ...);
    }
    (std::make_integer_sequence<int, Count>());
}

State load(const uint8_t* bytes)
{
    return {readLittle32(bytes), readLittle32(bytes + 4), readLittle32(bytes + 8), readLittle32(bytes + 12)};
}

void store(uint8_t* bytes, State s)
{
    writeLittle32(bytes, s.a);
    writeLittle32(bytes + 4, s.b);
    writeLittle32(bytes + 8, s.c);
    writeLittle32(bytes + 12, s.d);
}

}  // namespace

EncryptionAlgorithmSerpent::EncryptionAlgorithmSerpent(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 63})
{
    // The key, extended to eight words by a single set bit, and then the prekeys.
    const State key = load(makeKeyBytes<16>(setup.key).data());
    uint32_t w[8 + 4 * (kRounds + 1)] = {key.a, key.b, key.c, key.d, 1};
    for (uint32_t i = 8; i < std::size(w); ++i)
        w[i] = rotateLeft(w[i - 8] ^ w[i - 5] ^ w[i - 3] ^ w[i - 1] ^ kGoldenRatio ^ (i - 8), 11);

    unrolled<kRounds + 1>([&](auto round) {
        const uint32_t* prekeys = w + 8 + 4 * round;
        const State s = substitute<(kRounds + 3 - round) % 8>({prekeys[0], prekeys[1], prekeys[2], prekeys[3]});
        _roundKeys[round] = {s.a, s.b, s.c, s.d};
    });
}

[[gnu::flatten]] void EncryptionAlgorithmSerpent::encryptBlock(uint8_t* block) const
{
    State s = load(block);
    unrolled<kRounds>([&](auto round) {
        s = substitute<round % 8>(withKey(s, _roundKeys[round]));
        s = round == kRounds - 1 ? withKey(s, _roundKeys[kRounds]) : diffuse(s);
    });
    store(block, s);
}

[[gnu::flatten]] void EncryptionAlgorithmSerpent::decryptBlock(uint8_t* block) const
{
    State s = load(block);
    unrolled<kRounds>([&](auto step) {
        constexpr int round = kRounds - 1 - step;
        s = round == kRounds - 1 ? withKey(s, _roundKeys[kRounds]) : undiffuse(s);
        s = withKey(substitute<round % 8, true>(s), _roundKeys[round]);
    });
    store(block, s);
}

}  // namespace zant::internal::algorithm
