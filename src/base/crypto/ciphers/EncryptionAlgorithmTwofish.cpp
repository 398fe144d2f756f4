#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/TwofishTables.h"

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

namespace {

constexpr uint32_t MDS_POLYNOMIAL = 0x169;
constexpr uint32_t RS_POLYNOMIAL = 0x14d;
constexpr int FIRST_ROUND_KEY = 8;

constexpr uint8_t MDS[4][4] = {
    {0x01, 0xef, 0x5b, 0x5b}, {0x5b, 0xef, 0xef, 0x01}, {0xef, 0x5b, 0x01, 0xef}, {0xef, 0x01, 0xef, 0x5b}};

constexpr uint8_t RS[4][8] = {{0x01, 0xa4, 0x55, 0x87, 0x5a, 0x58, 0xdb, 0x9e},
                              {0xa4, 0x56, 0x82, 0xf3, 0x1e, 0xc6, 0x68, 0xe5},
                              {0x02, 0xa1, 0xfc, 0xc1, 0x47, 0xae, 0x3d, 0x19},
                              {0xa4, 0x55, 0x87, 0x5a, 0x58, 0xdb, 0x9e, 0x03}};

/// Which of q0 and q1 each byte of a word passes through, in order.
constexpr uint8_t PERMUTATION_ORDER[4][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 1}, {1, 1, 0}};

constexpr auto MDS_COLUMNS = [] {
    std::array<std::array<uint32_t, 256>, 4> columns{};
    for (int column = 0; column < 4; ++column) {
        for (int x = 0; x < 256; ++x) {
            for (int row = 0; row < 4; ++row)
                columns[column][x] |= uint32_t{multiplyInField(x, MDS[row][column], MDS_POLYNOMIAL)} << (8 * row);
        }
    }
    return columns;
}();

/// What one byte adds to the h function under two key words.
uint32_t keyedColumn(int position, uint8_t x, uint32_t innerKey, uint32_t outerKey)
{
    const uint8_t* order = PERMUTATION_ORDER[position];
    x = TWOFISH_Q[order[0]][x] ^ byteOf(innerKey, position);
    x = TWOFISH_Q[order[1]][x] ^ byteOf(outerKey, position);
    return MDS_COLUMNS[position][TWOFISH_Q[order[2]][x]];
}

/// The h function of a word whose bytes are all `x`.
uint32_t h(uint8_t x, uint32_t innerKey, uint32_t outerKey)
{
    uint32_t result = 0;
    for (int position = 0; position < 4; ++position)
        result ^= keyedColumn(position, x, innerKey, outerKey);
    return result;
}

uint32_t reedSolomon(const uint8_t* eightBytes)
{
    uint32_t result = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 8; ++column)
            result ^= uint32_t{multiplyInField(eightBytes[column], RS[row][column], RS_POLYNOMIAL)} << (8 * row);
    }
    return result;
}

}  // namespace

EncryptionAlgorithmTwofish::EncryptionAlgorithmTwofish(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 31})
{
    const auto key = makeKeyBytes<16>(setup.key);
    for (uint8_t i = 0; i < std::size(_subkeys); i += 2) {
        const uint32_t a = h(i, readLittle32(&key[8]), readLittle32(&key[0]));
        const uint32_t b = rotateLeft(h(i + 1, readLittle32(&key[12]), readLittle32(&key[4])), 8);
        _subkeys[i] = a + b;
        _subkeys[i + 1] = rotateLeft(a + 2 * b, 9);
    }

    const uint32_t innerKey = reedSolomon(&key[0]), outerKey = reedSolomon(&key[8]);
    for (int position = 0; position < 4; ++position) {
        for (int x = 0; x < 256; ++x)
            _boxes[position][x] = keyedColumn(position, static_cast<uint8_t>(x), innerKey, outerKey);
    }
}

inline uint32_t EncryptionAlgorithmTwofish::_g(uint32_t word) const
{
    return _boxes[0][byteOf(word, 0)] ^ _boxes[1][byteOf(word, 1)] ^ _boxes[2][byteOf(word, 2)] ^
           _boxes[3][byteOf(word, 3)];
}

void EncryptionAlgorithmTwofish::encryptBlock(uint8_t* block) const
{
    const auto round = [this](uint32_t a, uint32_t b, uint32_t& c, uint32_t& d, const uint32_t* keys) {
        const uint32_t t0 = _g(a), t1 = _g(rotateLeft(b, 8));
        c = rotateRight(c ^ (t0 + t1 + keys[0]), 1);
        d = rotateLeft(d, 1) ^ (t0 + 2 * t1 + keys[1]);
    };
    uint32_t a = readLittle32(block) ^ _subkeys[0], b = readLittle32(block + 4) ^ _subkeys[1];
    uint32_t c = readLittle32(block + 8) ^ _subkeys[2], d = readLittle32(block + 12) ^ _subkeys[3];
    for (int key = FIRST_ROUND_KEY; key < 40; key += 4) {
        round(a, b, c, d, _subkeys + key);
        round(c, d, a, b, _subkeys + key + 2);
    }
    writeLittle32(block, c ^ _subkeys[4]);
    writeLittle32(block + 4, d ^ _subkeys[5]);
    writeLittle32(block + 8, a ^ _subkeys[6]);
    writeLittle32(block + 12, b ^ _subkeys[7]);
}

void EncryptionAlgorithmTwofish::decryptBlock(uint8_t* block) const
{
    const auto undoRound = [this](uint32_t a, uint32_t b, uint32_t& c, uint32_t& d, const uint32_t* keys) {
        const uint32_t t0 = _g(a), t1 = _g(rotateLeft(b, 8));
        c = rotateLeft(c, 1) ^ (t0 + t1 + keys[0]);
        d = rotateRight(d ^ (t0 + 2 * t1 + keys[1]), 1);
    };
    uint32_t c = readLittle32(block) ^ _subkeys[4], d = readLittle32(block + 4) ^ _subkeys[5];
    uint32_t a = readLittle32(block + 8) ^ _subkeys[6], b = readLittle32(block + 12) ^ _subkeys[7];
    for (int key = 36; key >= FIRST_ROUND_KEY; key -= 4) {
        undoRound(c, d, a, b, _subkeys + key + 2);
        undoRound(a, b, c, d, _subkeys + key);
    }
    writeLittle32(block, a ^ _subkeys[0]);
    writeLittle32(block + 4, b ^ _subkeys[1]);
    writeLittle32(block + 8, c ^ _subkeys[2]);
    writeLittle32(block + 12, d ^ _subkeys[3]);
}

}  // namespace zant::internal::algorithm
