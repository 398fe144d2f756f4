/*
 * Enciphers and deciphers AES blocks with tables computed at compile time, holding the state as
 * four column words whose lowest byte is row 0. `aes_set_key` fills a context with the round keys
 * of both directions, and the block and chaining functions then just read it. The functions
 * without a context work out their schedule on each call, forwards from the key or backwards from
 * its end. Blocks of both directions pass through `runRounds`, whose template parameter sets the
 * way the rows shift.
 */
#include "base/crypto/aes.h"

#include "base/crypto/Bits.h"

#include <algorithm>
#include <array>

using namespace zant::util;

namespace {

constexpr uint8_t NO_KEY = 255;
constexpr uint32_t POLYNOMIAL = 0x11b;

using Box = std::array<uint8_t, 256>;
/// For each row of the state, what a byte adds to its column after substitution and mixing.
using RoundTables = std::array<std::array<uint32_t, 256>, 4>;

/// The inverse in the field followed by the affine map. The powers of 3 and of its inverse 0xf6 pair up all elements.
constexpr Box BOX = [] {
    // Zero has no inverse and is never reached by the loop, so its entry is preset.
    Box box{0x63};
    uint8_t element = 1, inverse = 1;
    // The test comes last because `element` both starts and ends at 1. In the first pass `inverse`
    // is 1, its five rotations combine to 0x1f, and BOX[1] becomes 0x63 ^ 0x1f = 0x7c.
    do {
        box[element] = 0x63;
        for (int turn = 0; turn < 5; ++turn)
            box[element] ^= std::rotl(inverse, turn);
        element = multiplyInField(element, 3, POLYNOMIAL);
        inverse = multiplyInField(inverse, 0xf6, POLYNOMIAL);
    } while (element != 1);
    return box;
}();

constexpr Box INVERSE_BOX = [] {
    Box box{};
    for (int i = 0; i < 256; ++i)
        box[BOX[i]] = static_cast<uint8_t>(i);
    return box;
}();

// Each column of the mixing matrix is the one before it turned by a byte, so tables 1 to 3 are
// rotations of table 0. For input 0 in `FORWARD`, 0x63 times {2, 1, 1, 3} gives 0xa56363c6 in
// table 0 and 0x6363c6a5 in table 1.
constexpr RoundTables makeRoundTables(const Box& box, std::array<uint8_t, 4> factors)
{
    RoundTables tables{};
    for (int i = 0; i < 256; ++i) {
        uint32_t column = 0;
        for (int row = 0; row < 4; ++row)
            column |= uint32_t{multiplyInField(box[i], factors[row], POLYNOMIAL)} << (8 * row);
        for (int row = 0; row < 4; ++row)
            tables[row][i] = rotateLeft(column, 8 * row);
    }
    return tables;
}

constexpr RoundTables FORWARD = makeRoundTables(BOX, {2, 1, 1, 3});
constexpr RoundTables INVERSE = makeRoundTables(INVERSE_BOX, {14, 9, 13, 11});

uint32_t substitute(uint32_t word)
{
    uint32_t result = 0;
    for (int row = 0; row < 4; ++row)
        result |= uint32_t{BOX[byteOf(word, row)]} << (8 * row);
    return result;
}

/// How schedule word `index` differs from the word one key length before it.
uint32_t scheduleStep(uint32_t previous, int index, int keyWords)
{
    // A key of 4 words uses all ten constants, the last at word 40: 40 / 4 - 1 = 9. Longer keys
    // stop earlier.
    constexpr uint8_t ROUND_CONSTANTS[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};
    // Words are little-endian, so turning right by 8 moves the first byte to the end, and the
    // constant meets the first byte.
    if (index % keyWords == 0)
        return substitute(rotateRight(previous, 8)) ^ ROUND_CONSTANTS[index / keyWords - 1];
    // Keys of 32 bytes get one more substitution halfway through each key length, without the turn
    // or a constant.
    if (keyWords == 8 && index % keyWords == 4)
        return substitute(previous);
    return previous;
}

void expand(const uint8_t* key, int keyWords, uint32_t* words, int count)
{
    for (int i = 0; i < keyWords; ++i)
        words[i] = readLittle32(key + 4 * i);
    for (int i = keyWords; i < count; ++i)
        words[i] = words[i - keyWords] ^ scheduleStep(words[i - 1], i, keyWords);
}

/// The inverse cipher runs like the forward one, on the round keys in reverse with their columns unmixed.
void invertSchedule(aes_context& context)
{
    for (int round = 0; round <= context.rounds; ++round) {
        for (int column = 0; column < 4; ++column) {
            const uint32_t word = context.encryptKeys[4 * (context.rounds - round) + column];
            uint32_t unmixed = 0;
            // `INVERSE` has the inverse box built in. Looking up BOX[byte] cancels it and leaves
            // the inverse mixing alone.
            for (int row = 0; row < 4; ++row)
                unmixed ^= INVERSE[row][BOX[byteOf(word, row)]];
            // The first and last round keys have no mixing step to be moved across, so they are
            // copied as they are. With 10 rounds, words 0 to 3 here are words 40 to 43 of the
            // forward schedule.
            context.decryptKeys[4 * round + column] = round == 0 || round == context.rounds ? word : unmixed;
        }
    }
}

/// `Shift` is how many columns further on each next row is taken from.
template <int Shift>
void runRounds(const uint8_t* in, uint8_t* out, const uint32_t* keys, int rounds, const RoundTables& tables,
               const Box& box)
{
    // Row 2 is taken from `c` in both directions, because 2 and 6 columns further on are the same
    // modulo 4. Rows 1 and 3 trade places.
    const auto mixed = [&tables](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        return tables[0][byteOf(a, 0)] ^ tables[1][byteOf(Shift == 1 ? b : d, 1)] ^ tables[2][byteOf(c, 2)] ^
               tables[3][byteOf(Shift == 1 ? d : b, 3)];
    };
    const auto unmixed = [&box](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        return uint32_t{box[byteOf(a, 0)]} | uint32_t{box[byteOf(Shift == 1 ? b : d, 1)]} << 8 |
               uint32_t{box[byteOf(c, 2)]} << 16 | uint32_t{box[byteOf(Shift == 1 ? d : b, 3)]} << 24;
    };

    // The whole block is loaded before any output is written, which is what lets `in` and `out` be
    // the same.
    uint32_t a = readLittle32(in) ^ keys[0], b = readLittle32(in + 4) ^ keys[1];
    uint32_t c = readLittle32(in + 8) ^ keys[2], d = readLittle32(in + 12) ^ keys[3];
    for (int round = 1; round < rounds; ++round) {
        keys += 4;
        // Each new column needs bytes of all four old ones, so none may be overwritten until all
        // are computed.
        const uint32_t next[] = {mixed(a, b, c, d), mixed(b, c, d, a), mixed(c, d, a, b), mixed(d, a, b, c)};
        a = next[0] ^ keys[0], b = next[1] ^ keys[1], c = next[2] ^ keys[2], d = next[3] ^ keys[3];
    }
    // The last round has no mixing, hence the plain box. `keys` still points at the round before,
    // so the last round key is found at 4 to 7.
    writeLittle32(out, unmixed(a, b, c, d) ^ keys[4]);
    writeLittle32(out + 4, unmixed(b, c, d, a) ^ keys[5]);
    writeLittle32(out + 8, unmixed(c, d, a, b) ^ keys[6]);
    writeLittle32(out + 12, unmixed(d, a, b, c) ^ keys[7]);
}

/// The schedule in whole key lengths: its last key length is the final key state.
template <int KeyWords>
using Schedule = std::array<uint32_t, KeyWords == 4 ? 44 : 64>;

template <int KeyWords>
void encryptWithKey(const uint8_t* in, uint8_t* out, const uint8_t* key, uint8_t* keyState)
{
    Schedule<KeyWords> words;
    expand(key, KeyWords, words.data(), words.size());
    runRounds<1>(in, out, words.data(), KeyWords + 6, FORWARD, BOX);
    // With 8 key words the rounds use 60 of the 64 words; the other four complete the key length
    // that is handed back.
    for (int i = 0; i < KeyWords; ++i)
        writeLittle32(keyState + 4 * i, words[words.size() - KeyWords + i]);
}

template <int KeyWords>
void decryptWithKeyState(const uint8_t* in, uint8_t* out, const uint8_t* lastKeyState, uint8_t* keyState)
{
    Schedule<KeyWords> words;
    for (int i = 0; i < KeyWords; ++i)
        words[words.size() - KeyWords + i] = readLittle32(lastKeyState + 4 * i);
    // Runs the recurrence of `expand` backwards, as XOR undoes itself. Going down from the top,
    // `words[i - 1]` is known by the time it is needed.
    for (int i = words.size() - 1; i >= KeyWords; --i)
        words[i - KeyWords] = words[i] ^ scheduleStep(words[i - 1], i, KeyWords);
    for (int i = 0; i < KeyWords; ++i)
        writeLittle32(keyState + 4 * i, words[i]);

    aes_context context;
    // The context is expanded from the recovered key, so `keyState` has to be written first.
    aes_set_key(keyState, 4 * KeyWords, &context);
    aes_decrypt(in, out, &context);
}

}  // namespace

uint8_t aes_set_key(const uint8_t* key, uint8_t length, aes_context* context)
{
    // 256 does not fit in a `uint8_t`, so the longest key can be given in bytes only.
    if (length == 128 || length == 192)
        length /= 8;
    if (length != 16 && length != 24 && length != 32) {
        // Zero rounds is the mark by which the block functions refuse this context.
        context->rounds = 0;
        return NO_KEY;
    }
    // 16, 24 and 32 bytes give 10, 12 and 14 rounds. The 15 round keys of the longest key fill the
    // 60 words exactly.
    context->rounds = length / 4 + 6;
    expand(key, length / 4, context->encryptKeys, 4 * (context->rounds + 1));
    invertSchedule(*context);
    return 0;
}

uint8_t aes_encrypt(const uint8_t* in, uint8_t* out, const aes_context* context)
{
    if (context->rounds == 0)
        return NO_KEY;
    runRounds<1>(in, out, context->encryptKeys, context->rounds, FORWARD, BOX);
    return 0;
}

uint8_t aes_decrypt(const uint8_t* in, uint8_t* out, const aes_context* context)
{
    if (context->rounds == 0)
        return NO_KEY;
    runRounds<3>(in, out, context->decryptKeys, context->rounds, INVERSE, INVERSE_BOX);
    return 0;
}

uint8_t aes_cbc_encrypt(const uint8_t* in, uint8_t* out, int blocks, uint8_t* iv, const aes_context* context)
{
    for (; blocks > 0; --blocks, in += AES_BLOCK_BYTES, out += AES_BLOCK_BYTES) {
        // The vector doubles as the working block. The input is consumed before `out` is written,
        // so a text can be enciphered in place.
        for (int i = 0; i < AES_BLOCK_BYTES; i += 4)
            writeLittle32(iv + i, readLittle32(iv + i) ^ readLittle32(in + i));
        if (aes_encrypt(iv, iv, context) != 0)
            return 1;
        std::copy_n(iv, AES_BLOCK_BYTES, out);
    }
    return 0;
}

uint8_t aes_cbc_decrypt(const uint8_t* in, uint8_t* out, int blocks, uint8_t* iv, const aes_context* context)
{
    for (; blocks > 0; --blocks, in += AES_BLOCK_BYTES, out += AES_BLOCK_BYTES) {
        uint8_t plain[AES_BLOCK_BYTES];
        if (aes_decrypt(in, plain, context) != 0)
            return 1;
        for (int i = 0; i < AES_BLOCK_BYTES; i += 4) {
            // The ciphertext block is the next vector and must be saved first, because writing
            // `out` destroys it when both buffers are the same.
            const uint32_t received = readLittle32(in + i);
            writeLittle32(out + i, readLittle32(plain + i) ^ readLittle32(iv + i));
            writeLittle32(iv + i, received);
        }
    }
    return 0;
}

void aes_encrypt_128(const uint8_t* in, uint8_t* out, const uint8_t key[16], uint8_t keyState[16])
{
    encryptWithKey<4>(in, out, key, keyState);
}

void aes_decrypt_128(const uint8_t* in, uint8_t* out, const uint8_t lastKeyState[16], uint8_t keyState[16])
{
    decryptWithKeyState<4>(in, out, lastKeyState, keyState);
}

void aes_encrypt_256(const uint8_t* in, uint8_t* out, const uint8_t key[32], uint8_t keyState[32])
{
    encryptWithKey<8>(in, out, key, keyState);
}

void aes_decrypt_256(const uint8_t* in, uint8_t* out, const uint8_t lastKeyState[32], uint8_t keyState[32])
{
    decryptWithKeyState<8>(in, out, lastKeyState, keyState);
}
