/*
 * Enciphers and deciphers 16-byte blocks in place with Serpent, computing each box as a Boolean
 * circuit on four 32-bit slices instead of looking it up. The constructor expands a 16-byte key
 * into 33 round keys and folds into them the complements that the circuits would otherwise
 * compute. The block methods therefore run the boxes through plain, which is correct only together
 * with keys prepared from the same COMPLEMENTS entries. Encryption and decryption each have their
 * own key list.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"

#include <utility>

namespace zant::internal::algorithm {

using namespace util;

namespace {

constexpr uint32_t GOLDEN_RATIO = 0x9e3779b9;
constexpr int ROUNDS = 32;

// Only the compile-time check in matchesTable reads this table; the rounds run the circuits.
constexpr uint8_t BOXES[8][16] = {
    {3, 8, 15, 1, 10, 6, 5, 11, 14, 13, 4, 2, 7, 0, 9, 12}, {15, 12, 2, 7, 9, 0, 5, 10, 1, 11, 14, 8, 6, 13, 3, 4},
    {8, 6, 7, 9, 3, 12, 10, 15, 13, 1, 14, 4, 0, 11, 5, 2}, {0, 15, 11, 8, 12, 9, 6, 3, 13, 1, 2, 4, 10, 7, 5, 14},
    {1, 15, 8, 3, 12, 0, 11, 6, 2, 5, 4, 10, 9, 14, 7, 13}, {15, 5, 2, 11, 4, 10, 9, 12, 0, 3, 14, 8, 13, 6, 7, 1},
    {7, 2, 12, 5, 8, 4, 6, 11, 14, 9, 1, 15, 13, 3, 10, 0}, {1, 13, 15, 0, 14, 8, 2, 11, 7, 4, 12, 10, 9, 3, 5, 6},
};

/// Four bit slices: word i holds bit i of all 32 nibbles.
struct State {
    uint32_t a, b, c, d;
};

/// Box `Box` of the table above, or its inverse, applied to all 32 nibbles at once. Each is a short Boolean
/// circuit: the algebraic normal form of its four outputs over the polarity of the inputs that needs fewest
/// gates, with the products and the sums that several outputs share computed once.
template <int Box, bool Inverse = false>
constexpr State substitute(State s);

// In the circuits, names with m are products, names with n are complemented inputs and names with
// t are running sums. For input 0 all products and sums here are 0, so the two complemented
// outputs a and b alone give 1 + 2 = 3, the first entry of row 0.
template <>
constexpr State substitute<0, false>(State s)
{
    const uint32_t mab = s.a & s.b;
    const uint32_t mac = s.a & s.c;
    const uint32_t mbc = s.b & s.c;
    const uint32_t mabc = s.a & mbc;
    const uint32_t macd = mac & s.d;
    const uint32_t mbcd = mbc & s.d;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mad = s.a & s.d;
    const uint32_t t1 = mbcd ^ mac;
    const uint32_t t2 = t1 ^ mabc;
    const uint32_t t3 = t2 ^ s.a;
    const uint32_t t4 = t3 ^ macd;
    const uint32_t t5 = t4 ^ mbc;
    const uint32_t t6 = mab ^ s.d;
    return {~(t5 ^ t6 ^ s.c), ~(t5 ^ mbd), t2 ^ t6 ^ mbd ^ s.b, s.a ^ s.b ^ s.c ^ s.d ^ mad};
}

// c is read complemented, so mbc stands for b & ~c. Input 0 sets nc and t6, which set outputs b
// and c; the complements set a and d, giving 15.
template <>
constexpr State substitute<1, false>(State s)
{
    const uint32_t nc = ~s.c;
    const uint32_t mbc = s.b & nc;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mcd = nc & s.d;
    const uint32_t macd = s.a & mcd;
    const uint32_t mbcd = s.b & mcd;
    const uint32_t mab = s.a & s.b;
    const uint32_t mac = s.a & nc;
    const uint32_t mad = s.a & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t t1 = macd ^ mbcd;
    const uint32_t t2 = t1 ^ s.d;
    const uint32_t t3 = t2 ^ s.a;
    const uint32_t t4 = t3 ^ mbd;
    const uint32_t t5 = mabd ^ mac;
    const uint32_t t6 = mab ^ nc;
    return {~(t4 ^ mcd ^ mbc), t2 ^ t5 ^ t6 ^ mad, t6 ^ s.b ^ s.d, ~(t4 ^ t5 ^ s.b)};
}

// Input 0 sets na, t2, t3 and t4. t4 cancels the complements of outputs b and c, and na sets d,
// giving 8.
template <>
constexpr State substitute<2, false>(State s)
{
    const uint32_t na = ~s.a;
    const uint32_t mac = na & s.c;
    const uint32_t mad = na & s.d;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mabc = s.b & mac;
    const uint32_t mabd = na & mbd;
    const uint32_t macd = s.c & mad;
    const uint32_t mbc = s.b & s.c;
    const uint32_t t1 = s.b ^ s.d;
    const uint32_t t2 = t1 ^ na;
    const uint32_t t3 = t2 ^ mabd;
    const uint32_t t4 = t3 ^ macd;
    const uint32_t t5 = mbd ^ s.c;
    const uint32_t t6 = t5 ^ mabc;
    return {t1 ^ mac, ~(t4 ^ t6 ^ mad), ~(t4 ^ mbc), t6 ^ na ^ s.b ^ mbc};
}

// For input 0, nc reaches outputs c and d through t6 and their complements cancel it, so the
// result is 0.
template <>
constexpr State substitute<3, false>(State s)
{
    const uint32_t nc = ~s.c;
    const uint32_t mbc = s.b & nc;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mcd = nc & s.d;
    const uint32_t macd = s.a & mcd;
    const uint32_t mbcd = s.b & mcd;
    const uint32_t mac = s.a & nc;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mabc = s.a & mbc;
    const uint32_t mad = s.a & s.d;
    const uint32_t t1 = mcd ^ macd;
    const uint32_t t2 = s.a ^ mbd;
    const uint32_t t3 = t1 ^ s.b;
    const uint32_t t4 = t3 ^ mac;
    const uint32_t t5 = mabd ^ s.d;
    const uint32_t t6 = nc ^ mabc;
    return {t1 ^ t2 ^ mbcd ^ mbc, t4 ^ t5, ~(t2 ^ t5 ^ t6), ~(t4 ^ t6 ^ mad)};
}

// For input 0, t3 carries nd into outputs a and b; the complement of b cancels it there, leaving
// 1.
template <>
constexpr State substitute<4, false>(State s)
{
    const uint32_t nd = ~s.d;
    const uint32_t mab = s.a & s.b;
    const uint32_t mad = s.a & nd;
    const uint32_t mbd = s.b & nd;
    const uint32_t mcd = s.c & nd;
    const uint32_t macd = s.a & mcd;
    const uint32_t mbcd = s.b & mcd;
    const uint32_t mabc = mab & s.c;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mbc = s.b & s.c;
    const uint32_t t1 = s.a ^ mbd;
    const uint32_t t2 = t1 ^ s.c;
    const uint32_t t3 = t2 ^ nd;
    const uint32_t t4 = mab ^ mad;
    const uint32_t t5 = mcd ^ mbcd;
    const uint32_t t6 = t5 ^ s.b;
    return {t3 ^ t4, ~(t3 ^ t6 ^ macd), t1 ^ t6 ^ mabd ^ mabc, t4 ^ mbd ^ mabd ^ s.c ^ mbc};
}

// Input 0 sets nb and with it t1, t2 and t3, which set outputs a, c and d. The complement sets b,
// giving 15.
template <>
constexpr State substitute<5, false>(State s)
{
    const uint32_t nb = ~s.b;
    const uint32_t mab = s.a & nb;
    const uint32_t mad = s.a & s.d;
    const uint32_t mbd = nb & s.d;
    const uint32_t mcd = s.c & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mac = s.a & s.c;
    const uint32_t macd = s.a & mcd;
    const uint32_t mbcd = nb & mcd;
    const uint32_t mabc = nb & mac;
    const uint32_t t1 = nb ^ mad;
    const uint32_t t2 = t1 ^ s.a;
    const uint32_t t3 = t2 ^ s.c;
    const uint32_t t4 = mbd ^ mab;
    const uint32_t t5 = macd ^ mac;
    const uint32_t t6 = t5 ^ s.d;
    return {t3 ^ t4, ~(t4 ^ mabd ^ mcd ^ s.c ^ mad), t1 ^ t6 ^ mabd ^ mbcd, t3 ^ t6 ^ mabc};
}

// Input 0 sets nc and t1 to t4, so outputs a, b and c are 1, while in d the complement cancels t4:
// 7.
template <>
constexpr State substitute<6, false>(State s)
{
    const uint32_t nc = ~s.c;
    const uint32_t mab = s.a & s.b;
    const uint32_t mac = s.a & nc;
    const uint32_t mbc = s.b & nc;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mabc = s.a & mbc;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mbcd = nc & mbd;
    const uint32_t mad = s.a & s.d;
    const uint32_t mcd = nc & s.d;
    const uint32_t t1 = mbcd ^ nc;
    const uint32_t t2 = t1 ^ mabc;
    const uint32_t t3 = t2 ^ mbd;
    const uint32_t t4 = t3 ^ mac;
    const uint32_t t5 = mabd ^ mbc;
    const uint32_t t6 = t5 ^ s.d;
    const uint32_t t7 = s.a ^ mcd;
    const uint32_t t8 = t7 ^ s.b;
    return {t4 ^ t6 ^ mab, s.b ^ nc ^ mad, t2 ^ t6 ^ t8, ~(t4 ^ t8)};
}

// No input is complemented. Input 15 makes every product 1 and leaves only t2 and t6 set among the
// sums, so outputs b and c are 1 and the result is 6, the last entry of row 7.
template <>
constexpr State substitute<7, false>(State s)
{
    const uint32_t mab = s.a & s.b;
    const uint32_t mad = s.a & s.d;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mcd = s.c & s.d;
    const uint32_t macd = s.a & mcd;
    const uint32_t mbcd = s.b & mcd;
    const uint32_t mac = s.a & s.c;
    const uint32_t mbc = s.b & s.c;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mabc = s.a & mbc;
    const uint32_t t1 = s.c ^ mad;
    const uint32_t t2 = t1 ^ s.b;
    const uint32_t t3 = mbd ^ mbcd;
    const uint32_t t4 = macd ^ mab;
    const uint32_t t5 = t2 ^ mabd;
    const uint32_t t6 = t5 ^ s.d;
    const uint32_t t7 = s.a ^ mabc;
    return {~(t1 ^ t3 ^ t4 ^ mcd), t4 ^ t6 ^ mac ^ mbc, t3 ^ t6 ^ t7, t2 ^ t7 ^ mac};
}

// The inverse circuits take a box value and give its index. Row 0 holds 0 at index 13: input 0
// sets na, nb, mab and t1 to t6, which leaves outputs a, c and d set, 1 + 4 + 8.
template <>
constexpr State substitute<0, true>(State s)
{
    const uint32_t na = ~s.a;
    const uint32_t nb = ~s.b;
    const uint32_t mab = na & nb;
    const uint32_t mbc = nb & s.c;
    const uint32_t mcd = s.c & s.d;
    const uint32_t mabd = mab & s.d;
    const uint32_t macd = na & mcd;
    const uint32_t mbcd = nb & mcd;
    const uint32_t mac = na & s.c;
    const uint32_t mbd = nb & s.d;
    const uint32_t mad = na & s.d;
    const uint32_t t1 = na ^ macd;
    const uint32_t t2 = t1 ^ mbcd;
    const uint32_t t3 = t2 ^ mabd;
    const uint32_t t4 = t3 ^ mcd;
    const uint32_t t5 = t4 ^ mbc;
    const uint32_t t6 = nb ^ s.d;
    return {t5 ^ t6 ^ mab, t2 ^ t6 ^ mbd ^ mac, mab ^ s.c ^ s.d, t5 ^ mbd ^ s.c ^ mad};
}

// Input 0 gives 5, from the complements of outputs a and c alone; row 1 has its 0 at that index.
template <>
constexpr State substitute<1, true>(State s)
{
    const uint32_t mab = s.a & s.b;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mabc = mab & s.c;
    const uint32_t mcd = s.c & s.d;
    const uint32_t macd = s.a & mcd;
    const uint32_t mbcd = s.b & mcd;
    const uint32_t mad = s.a & s.d;
    const uint32_t mac = s.a & s.c;
    const uint32_t mbc = s.b & s.c;
    const uint32_t t1 = macd ^ s.b;
    const uint32_t t2 = t1 ^ mabc;
    const uint32_t t3 = t2 ^ s.a;
    const uint32_t t4 = mbd ^ mbcd;
    const uint32_t t5 = s.c ^ s.d;
    return {~(t3 ^ t4 ^ mab), t2 ^ t4 ^ t5 ^ mad, ~(t3 ^ mac ^ mbc ^ s.d), t5 ^ s.a ^ mbd};
}

// Input 0 gives 4 + 8 = 12, from the complements of outputs c and d.
template <>
constexpr State substitute<2, true>(State s)
{
    const uint32_t mbc = s.b & s.c;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mab = s.a & s.b;
    const uint32_t mad = s.a & s.d;
    const uint32_t mcd = s.c & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t macd = s.a & mcd;
    const uint32_t mabc = s.a & mbc;
    const uint32_t t1 = macd ^ mab;
    const uint32_t t2 = s.a ^ mbd;
    const uint32_t t3 = t2 ^ s.c;
    const uint32_t t4 = t1 ^ mabd;
    const uint32_t t5 = t4 ^ mad;
    return {t3 ^ s.b ^ mbc, t5 ^ mcd ^ s.b ^ s.c, ~(t3 ^ t5 ^ s.d), ~(t1 ^ mbc ^ mabc ^ s.d)};
}

// This is the only circuit without a complement on either side, so its COMPLEMENTS entry is all
// zero and plain gives the same as substitute.
template <>
constexpr State substitute<3, true>(State s)
{
    const uint32_t mbc = s.c & s.b;
    const uint32_t mad = s.a & s.d;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mbcd = s.c & mbd;
    const uint32_t mabc = s.a & mbc;
    const uint32_t macd = s.c & mad;
    const uint32_t mab = s.a & s.b;
    const uint32_t mac = s.a & s.c;
    const uint32_t mcd = s.c & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t t1 = s.c ^ mad;
    const uint32_t t2 = t1 ^ s.a;
    const uint32_t t3 = mbd ^ mbc;
    const uint32_t t4 = mbcd ^ s.d;
    const uint32_t t5 = s.b ^ mabc;
    const uint32_t t6 = mabd ^ mcd;
    const uint32_t t7 = t6 ^ mac;
    return {t2 ^ t3 ^ t4, t1 ^ t4 ^ t5 ^ macd ^ mbc, t3 ^ t7 ^ macd ^ mab ^ mad, t2 ^ t5 ^ t7};
}

// For input 0, nb sets outputs a and c, and in d the complement cancels it, giving 5.
template <>
constexpr State substitute<4, true>(State s)
{
    const uint32_t nb = ~s.b;
    const uint32_t mcd = s.c & s.d;
    const uint32_t mbd = nb & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t macd = s.a & mcd;
    const uint32_t mab = s.a & nb;
    const uint32_t mac = s.a & s.c;
    const uint32_t mad = s.a & s.d;
    const uint32_t mabc = nb & mac;
    const uint32_t t1 = s.a ^ s.c;
    const uint32_t t2 = mabd ^ nb;
    const uint32_t t3 = t1 ^ t2;
    const uint32_t t4 = t3 ^ mcd;
    const uint32_t t5 = macd ^ s.d;
    const uint32_t t6 = mab ^ mad;
    return {t4 ^ t5, t1 ^ t5 ^ t6 ^ mac, t2 ^ t6 ^ mbd ^ s.c ^ mabc, ~(t4 ^ mab)};
}

// Input 0 gives 8, from the complement of output d alone.
template <>
constexpr State substitute<5, true>(State s)
{
    const uint32_t mbc = s.b & s.c;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mac = s.a & s.c;
    const uint32_t mad = s.a & s.d;
    const uint32_t mabc = s.a & mbc;
    const uint32_t mab = s.a & s.b;
    const uint32_t macd = s.c & mad;
    const uint32_t t1 = s.a ^ mabd;
    const uint32_t t2 = t1 ^ mbc;
    const uint32_t t3 = t2 ^ s.d;
    const uint32_t t4 = s.b ^ mabc;
    const uint32_t t5 = t4 ^ mad;
    const uint32_t t6 = mab ^ s.c;
    return {t3, t3 ^ t5 ^ mac, t1 ^ t6 ^ mbd ^ macd, ~(t5 ^ t6)};
}

// Input 0 gives 15: nd sets outputs a, b and d, and the complement sets c.
template <>
constexpr State substitute<6, true>(State s)
{
    const uint32_t nd = ~s.d;
    const uint32_t mac = s.a & s.c;
    const uint32_t mabc = mac & s.b;
    const uint32_t mbd = s.b & nd;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mbcd = s.c & mbd;
    const uint32_t mab = s.a & s.b;
    const uint32_t mcd = s.c & nd;
    const uint32_t mad = s.a & nd;
    const uint32_t t1 = s.a ^ mabd;
    const uint32_t t2 = t1 ^ mbcd;
    const uint32_t t3 = t2 ^ mabc;
    const uint32_t t4 = t3 ^ nd;
    return {t4 ^ mac, s.b ^ s.c ^ mac ^ nd, ~(t2 ^ mbd ^ mcd ^ mab ^ s.c), t4 ^ mcd ^ s.b ^ mad};
}

// Input 0 gives 3, from the complements of outputs a and b.
template <>
constexpr State substitute<7, true>(State s)
{
    const uint32_t mbc = s.b & s.c;
    const uint32_t mbd = s.b & s.d;
    const uint32_t mcd = s.c & s.d;
    const uint32_t mabd = s.a & mbd;
    const uint32_t mbcd = s.b & mcd;
    const uint32_t mad = s.a & s.d;
    const uint32_t macd = s.a & mcd;
    const uint32_t mac = s.a & s.c;
    const uint32_t mab = s.a & s.b;
    const uint32_t mabc = s.a & mbc;
    const uint32_t t1 = s.a ^ mbd;
    const uint32_t t2 = t1 ^ mbcd;
    const uint32_t t3 = t2 ^ mbc;
    const uint32_t t4 = mabd ^ mcd;
    const uint32_t t5 = t4 ^ s.b;
    const uint32_t t6 = macd ^ s.d;
    const uint32_t t7 = s.c ^ mad;
    return {~(t3 ^ t5), ~(t3 ^ t6 ^ t7), t5 ^ t6 ^ mac, t7 ^ mbd ^ mabd ^ mab ^ mabc};
}

/// Whether a circuit gives the table's value for every input, fed all sixteen inputs at once.
template <int Box, bool Inverse>
constexpr bool matchesTable()
{
    // Bit x of the four constants spells x, lowest bit first: at x = 5 they read 1, 0, 1, 0. The
    // upper sixteen bits of the outputs are ignored.
    const State out = substitute<Box, Inverse>({0xaaaa, 0xcccc, 0xf0f0, 0xff00});
    for (uint32_t x = 0; x < 16; ++x) {
        const uint32_t y = (out.a >> x & 1) | (out.b >> x & 1) << 1 | (out.c >> x & 1) << 2 | (out.d >> x & 1) << 3;
        // The inverse needs no table of its own: its result y must lead back to x through the
        // forward row.
        if ((Inverse ? BOXES[Box][y] : y) != (Inverse ? x : BOXES[Box][x]))
            return false;
    }
    return true;
}

// A wrong gate in one of the sixteen circuits stops the build. The masks in COMPLEMENTS are not
// covered by this check.
static_assert([]<int... Box>(std::integer_sequence<int, Box...>) {
    return ((matchesTable<Box, false>() && matchesTable<Box, true>()) && ...);
}(std::make_integer_sequence<int, 8>()));

[[gnu::always_inline]] inline State withKey(State s, const std::array<uint32_t, 4>& key)
{
    return {s.a ^ key[0], s.b ^ key[1], s.c ^ key[2], s.d ^ key[3]};
}

constexpr State exclusiveOr(State s, State mask)
{
    return {s.a ^ mask.a, s.b ^ mask.b, s.c ^ mask.c, s.d ^ mask.d};
}

constexpr uint32_t ALL = ~0u;

/// Slices that a box's circuit complements as it reads them, and outputs that it complements last. The rounds run each
/// box without them, as `plain` below, and the keys carry them instead, so that the rounds spend no instruction on
/// them. Which slices are chosen only affects the speed: any masks give the same cipher.
struct Complements {
    State in, out;
};

// The first index is 1 for the inverse boxes, the second is the box number. An entry saves work
// when it marks just the inputs and outputs that its circuit complements.
constexpr Complements COMPLEMENTS[2][8] = {
    {
        {{0, 0, 0, 0}, {ALL, ALL, 0, 0}},
        {{0, 0, ALL, 0}, {ALL, 0, 0, ALL}},
        {{ALL, 0, 0, 0}, {0, ALL, ALL, 0}},
        {{0, 0, ALL, 0}, {0, 0, ALL, ALL}},
        {{0, 0, 0, ALL}, {0, ALL, 0, 0}},
        {{0, ALL, 0, 0}, {0, ALL, 0, 0}},
        {{0, 0, ALL, 0}, {0, 0, 0, ALL}},
        {{0, 0, 0, 0}, {ALL, 0, 0, 0}},
    },
    {
        {{ALL, ALL, 0, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {ALL, 0, ALL, 0}},
        {{0, 0, 0, 0}, {0, 0, ALL, ALL}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0, ALL, 0, 0}, {0, 0, 0, ALL}},
        {{0, 0, 0, 0}, {0, 0, 0, ALL}},
        {{0, 0, 0, ALL}, {0, 0, ALL, 0}},
        {{0, 0, 0, 0}, {ALL, ALL, 0, 0}},
    },
};

/// The box without its complements: substitute(s) is plain(s ^ in) ^ out. The compiler cancels the complements.
template <int Box, bool Inverse = false>
[[gnu::always_inline]] inline State plain(State s)
{
    // In box 1, for example, the circuit's ~s.c meets the mask on c and becomes plain c, and the
    // masks on a and d remove the complements of those outputs.
    constexpr Complements complements = COMPLEMENTS[Inverse][Box];
    return exclusiveOr(substitute<Box, Inverse>(exclusiveOr(s, complements.in)), complements.out);
}

[[gnu::always_inline]] inline State diffuse(State s)
{
    // Each line uses words changed by the lines before it, so the order is fixed. With only
    // rotations, shifts and exclusive ors, diffuse(x ^ y) equals diffuse(x) ^ diffuse(y), which
    // the key set-up relies on.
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
    // The steps of diffuse from last to first. Each word is rotated back before the others are
    // taken off, at a point where those hold the values that diffuse mixed in.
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
    // The comma fold runs the steps from 0 upwards. The index is carried by its type, so a step
    // can use it as a template argument.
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
    // w[4] holds the set bit that follows the 128 key bits, and w[5] to w[7] are zero.
    uint32_t w[8 + 4 * (ROUNDS + 1)] = {key.a, key.b, key.c, key.d, 1};
    // Each prekey depends on the one before it. i - 8 is its own number, from 0 for w[8] to 131
    // for w[139].
    for (uint32_t i = 8; i < std::size(w); ++i)
        w[i] = rotateLeft(w[i - 8] ^ w[i - 5] ^ w[i - 3] ^ w[i - 1] ^ GOLDEN_RATIO ^ (i - 8), 11);

    State keys[ROUNDS + 1];
    unrolled<ROUNDS + 1>([&](auto round) {
        const uint32_t* prekeys = w + 8 + 4 * round;
        // The box number falls by one for each key and wraps: 3, 2, 1, 0, 7 and so on, back to 3
        // for key 32. This calls substitute, not plain, because the full box value is wanted
        // before any masks are folded in.
        keys[round] = substitute<(ROUNDS + 3 - round) % 8>({prekeys[0], prekeys[1], prekeys[2], prekeys[3]});
    });
    const auto complements = [](int round, bool inverse) { return COMPLEMENTS[inverse][round % 8]; };
    const auto keep = [](std::array<uint32_t, 4>& key, State s) { key = {s.a, s.b, s.c, s.d}; };

    // Enciphering, round r is s = plain(s ^ key r), then the linear transform; the last adds key 32 instead. A
    // complemented output passes through the transform as a constant that the next key takes over.
    for (int round = 0; round <= ROUNDS; ++round) {
        State key = keys[round];
        // No box follows key 32, so it takes no input mask.
        if (round < ROUNDS)
            key = exclusiveOr(key, complements(round, false).in);
        if (round > 0) {
            const State out = complements(round - 1, false).out;
            // After round 7, out is {ALL, 0, 0, 0}, and diffuse turns it into {0xffff8fff, ALL,
            // 0xffc00000, 0xfffffc7f} for key 8. Key 32 takes out as it is, since round 31 has no
            // transform.
            key = exclusiveOr(key, round < ROUNDS ? diffuse(out) : out);
        }
        keep(_encryptKeys[round], key);
    }
    // Deciphering, round r is s = plain(s ^ key r) of the inverse box, after undoing the linear transform except in
    // the first; key 32 is added last. What each key adds after its box, undone by the next transform, goes before the
    // next box.
    for (int round = 0; round <= ROUNDS; ++round) {
        State key = round < ROUNDS ? complements(round, true).in : State{};
        // Deciphering counts rounds down, so the box run just before this one is round + 1. Entry
        // 32 comes after box 0 and takes keys[0].
        const int later = round == ROUNDS ? 0 : round + 1;
        const State after = exclusiveOr(keys[later], complements(later, true).out);
        // Round 31 runs first, with no transform before it, so it takes key 32 directly. In the
        // other rounds the key crosses the transform, as undiffuse(s ^ k) equals undiffuse(s) ^
        // undiffuse(k).
        if (round == ROUNDS)
            key = after;
        else if (round == ROUNDS - 1)
            key = exclusiveOr(key, keys[ROUNDS]);
        else
            key = exclusiveOr(key, undiffuse(after));
        keep(_decryptKeys[round], key);
    }
}

[[gnu::flatten]] void EncryptionAlgorithmSerpent::encryptBlock(uint8_t* block) const
{
    State s = load(block);
    unrolled<ROUNDS>([&](auto round) {
        s = plain<round % 8>(withKey(s, _encryptKeys[round]));
        // The last round adds key 32 in place of the transform, which is why decryptBlock skips
        // undiffuse in its first step.
        s = round == ROUNDS - 1 ? withKey(s, _encryptKeys[ROUNDS]) : diffuse(s);
    });
    store(block, s);
}

[[gnu::flatten]] void EncryptionAlgorithmSerpent::decryptBlock(uint8_t* block) const
{
    State s = load(block);
    unrolled<ROUNDS>([&](auto step) {
        // step counts up while the rounds count down. round has to be a constant, as it selects
        // both the branch and the box.
        constexpr int round = ROUNDS - 1 - step;
        if constexpr (round < ROUNDS - 1)
            s = undiffuse(s);
        s = plain<round % 8, true>(withKey(s, _decryptKeys[round]));
    });
    // This last entry removes round key 0 and the output mask of inverse box 0 together.
    store(block, withKey(s, _decryptKeys[ROUNDS]));
}

}  // namespace zant::internal::algorithm
