/*
 * Implements Camellia on two 64-bit halves, with the S-boxes and the byte mixing merged into
 * tables at compile time. Key setup derives further key variables from the raw key and stores
 * rotated halves of them in the order in which enciphering uses them. `transform` walks that table
 * forwards or backwards, so one key table serves both directions. The key length passed for a
 * block has to match the one used for setup, because it decides how many subkeys are read and
 * where the final ones lie.
 */
#include "base/crypto/ciphers/Camellia.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/CamelliaTables.h"

#include <array>
#include <cstring>
#include <span>

using namespace zant::util;
using zant::internal::tables::CAMELLIA_BOX;

namespace {

/// 128 bits, the high half first.
using Wide = std::array<uint64_t, 2>;

constexpr uint64_t SIGMA[] = {0xa09e667f3bcc908b, 0xb67ae8584caa73b2, 0xc6ef372fe94f82be,
                              0x54ff53a5f1d36f1c, 0x10e527fade682d1d, 0xb05688c2b3e6c1fd};

/// For each input byte of the F function, most significant first: its S-box, spread over the output bytes it reaches.
constexpr auto SPREAD_BOXES = [] {
    // One stored box yields all four: the second and third rotate its output by 1 and 7 bits, the
    // fourth rotates its input by 1.
    constexpr int BOX_OF[] = {0, 1, 2, 3, 1, 2, 3, 0};
    // Each factor has 0x01 in the output bytes to be reached, so the product is a set of copies
    // without carries: 0x70 * 0x0101010001000001 = 0x7070700070000070.
    constexpr uint64_t REACH[] = {0x0101010001000001, 0x0001010101010000, 0x0100010100010100, 0x0101000100000101,
                                  0x0001010100010101, 0x0100010101000101, 0x0101000101010001, 0x0101010001010100};
    std::array<std::array<uint64_t, 256>, 8> tables{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t boxes[] = {CAMELLIA_BOX[x], std::rotl(CAMELLIA_BOX[x], 1), std::rotl(CAMELLIA_BOX[x], 7),
                                 CAMELLIA_BOX[std::rotl(static_cast<uint8_t>(x), 1)]};
        for (int position = 0; position < 8; ++position)
            tables[position][x] = boxes[BOX_OF[position]] * REACH[position];
    }
    return tables;
}();

inline uint64_t f(uint64_t half, uint64_t key)
{
    half ^= key;
    uint64_t result = 0;
#pragma GCC unroll 8
    for (int position = 0; position < 8; ++position)
        result ^= SPREAD_BOXES[position][static_cast<uint8_t>(half >> (56 - 8 * position))];
    return result;
}

// Changes the low 32 bits from the high ones, which stay as they are. Applying it again with the
// same key therefore undoes it.
inline uint64_t mixAnd(uint64_t half, uint64_t key)
{
    return half ^ rotateLeft(static_cast<uint32_t>((half & key) >> 32), 1);
}

// The counterpart of `mixAnd`: the low 32 bits stay and alter the high ones, so it is its own
// inverse too.
inline uint64_t mixOr(uint64_t half, uint64_t key)
{
    return half ^ (half | key) << 32;
}

// The values index `variables` in `fillTable`, so the two orders must agree.
enum Source { KL, KR, KA, KB };

/// Two subkeys: the halves of a key variable after a rotation to the left.
struct SubkeyPair {
    Source source;
    int rotation;
};

// In the order of their use. The short schedule's tenth round key departs from the pattern.
constexpr SubkeyPair SHORT_SCHEDULE[] = {{KL, 0},  {KA, 0},  {KL, 15}, {KA, 15}, {KA, 30},  {KL, 45}, {KA, 45},
                                         {KA, 60}, {KL, 77}, {KL, 94}, {KA, 94}, {KL, 111}, {KA, 111}};
constexpr SubkeyPair LONG_SCHEDULE[] = {{KL, 0},  {KB, 0},  {KR, 15}, {KA, 15},  {KR, 30}, {KB, 30},
                                        {KL, 45}, {KA, 45}, {KL, 60}, {KR, 60},  {KB, 60}, {KL, 77},
                                        {KA, 77}, {KR, 94}, {KA, 94}, {KL, 111}, {KB, 111}};

/// The 64 bits that begin at bit `first`, counted from the top and wrapping round.
uint64_t bitsAt(const Wide& key, int first)
{
    // For `first` = 77 the result starts 13 bits into word 1 and takes its last 13 bits from word
    // 0. A shift of 0 is handled apart, because shifting 64 bits by 64 is undefined.
    const int word = first / 64 % 2, shift = first % 64;
    return shift == 0 ? key[word] : key[word] << shift | key[1 - word] >> (64 - shift);
}

void storeSubkey(uint32_t* table, int index, uint64_t subkey)
{
    // Subkey `index` takes table words 2 * index and the next. Copying bytes avoids a 64-bit
    // access to a table aligned for 32 bits.
    std::memcpy(table + 2 * index, &subkey, sizeof subkey);
}

inline uint64_t loadSubkey(const uint32_t* table, int index)
{
    uint64_t subkey;
    std::memcpy(&subkey, table + 2 * index, sizeof subkey);
    return subkey;
}

Wide readWide(const uint8_t* bytes)
{
    return {readBig64(bytes), readBig64(bytes + 8)};
}

// Two Feistel rounds on the XOR of both inputs, with constants `sigma` and `sigma + 1`.
Wide stir(const Wide& a, const Wide& b, int sigma)
{
    Wide d = {a[0] ^ b[0], a[1] ^ b[1]};
    d[1] ^= f(d[0], SIGMA[sigma]);
    d[0] ^= f(d[1], SIGMA[sigma + 1]);
    return d;
}

void fillTable(const Wide& left, const Wide& right, std::span<const SubkeyPair> schedule, uint32_t* table)
{
    const Wide a = stir(stir(left, right, 0), left, 2);
    // With a 128-bit key `right` is zero, and the short schedule never selects the fourth
    // variable.
    const Wide variables[] = {left, right, a, stir(a, right, 4)};
    int index = 0;
    for (const auto& [source, rotation] : schedule) {
        // Each pair stores the high half, then the low half 64 bits further on. The 17 pairs of
        // the long schedule make 34 subkeys, which fill the table's 68 words.
        storeSubkey(table, index++, bitsAt(variables[source], rotation));
        storeSubkey(table, index++, bitsAt(variables[source], rotation + 64));
    }
}

void camellia_setup128(const uint8_t* key, uint32_t* table)
{
    constexpr int TENTH_ROUND_KEY = 13;
    fillTable(readWide(key), {}, SHORT_SCHEDULE, table);
    // `fillTable` has just put the low half of KA rotated by 45 here, so this replacement must
    // come after it.
    storeSubkey(table, TENTH_ROUND_KEY, bitsAt(readWide(key), 60 + 64));
}

void camellia_setup256(const uint8_t* key, uint32_t* table)
{
    fillTable(readWide(key), readWide(key + 16), LONG_SCHEDULE, table);
}

void camellia_setup192(const uint8_t* key, uint32_t* table)
{
    uint8_t extended[32];
    std::memcpy(extended, key, 24);
    // The missing last 8 bytes are the complement of bytes 16 to 23; from there on the key is
    // treated as one of 256 bits.
    writeBig64(extended + 24, ~readBig64(key + 16));
    camellia_setup256(extended, table);
}

/// `Groups` of six rounds with a mixing layer between them. Deciphering walks the subkeys backwards.
template <int Groups, bool Forward>
void transform(const uint8_t* in, const uint32_t* table, uint8_t* out)
{
    constexpr int LAST_PAIR = 8 * Groups;
    constexpr int PRE_WHITENING = Forward ? 0 : LAST_PAIR, POST_WHITENING = LAST_PAIR - PRE_WHITENING;
    // `nextKey` steps before it loads. With 3 groups, enciphering takes subkeys 2 to 23 and
    // deciphering 23 to 2, while 0, 1, 24 and 25 are left for whitening.
    int index = Forward ? 1 : LAST_PAIR;
    const auto nextKey = [&] { return loadSubkey(table, Forward ? ++index : --index); };

    uint64_t left = readBig64(in) ^ loadSubkey(table, PRE_WHITENING);
    uint64_t right = readBig64(in + 8) ^ loadSubkey(table, PRE_WHITENING + 1);
    for (int group = 0; group < Groups; ++group) {
        if (group > 0) {
            // Separate declarators fix the order of the two steps; as arguments of one call they
            // could be evaluated either way round.
            const uint64_t leftKey = nextKey(), rightKey = nextKey();
            // The right half gets the inverse of the left half's operation. That is why
            // deciphering, which sees the halves exchanged, can run the same code.
            left = mixOr(mixAnd(left, leftKey), leftKey);
            right = mixAnd(mixOr(right, rightKey), rightKey);
        }
        for (int round = 0; round < 6; round += 2) {
            right ^= f(left, nextKey());
            left ^= f(right, nextKey());
        }
    }
    // The halves leave in exchanged order, which is the order deciphering needs to start with.
    writeBig64(out, right ^ loadSubkey(table, POST_WHITENING));
    writeBig64(out + 8, left ^ loadSubkey(table, POST_WHITENING + 1));
}

constexpr auto camellia_encrypt128 = transform<3, true>;
constexpr auto camellia_decrypt128 = transform<3, false>;
constexpr auto camellia_encrypt256 = transform<4, true>;
constexpr auto camellia_decrypt256 = transform<4, false>;

}  // namespace

void Camellia_Ekeygen(int keyBitLength, const uint8_t* rawKey, uint32_t* keyTable)
{
    switch (keyBitLength) {
    case 128: return camellia_setup128(rawKey, keyTable);
    case 192: return camellia_setup192(rawKey, keyTable);
    case 256: return camellia_setup256(rawKey, keyTable);
    }
}

void Camellia_EncryptBlock(int keyBitLength, const uint8_t* plaintext, const uint32_t* keyTable, uint8_t* ciphertext)
{
    if (keyBitLength == 128)
        camellia_encrypt128(plaintext, keyTable, ciphertext);
    else if (keyBitLength == 192 || keyBitLength == 256)
        camellia_encrypt256(plaintext, keyTable, ciphertext);
}

void Camellia_DecryptBlock(int keyBitLength, const uint8_t* ciphertext, const uint32_t* keyTable, uint8_t* plaintext)
{
    if (keyBitLength == 128)
        camellia_decrypt128(ciphertext, keyTable, plaintext);
    else if (keyBitLength == 192 || keyBitLength == 256)
        camellia_decrypt256(ciphertext, keyTable, plaintext);
}
