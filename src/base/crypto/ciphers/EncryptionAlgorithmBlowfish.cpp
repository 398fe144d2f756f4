/*
 * Runs Blowfish on 8-byte blocks, with subkeys and boxes that the constructor derives from the key
 * by running the cipher on its own tables. After that the tables are only read.
 */
#include "base/crypto/ciphers/Ciphers.h"

#include "base/crypto/Bits.h"
#include "base/crypto/tables/BlowfishTables.h"

#include <cstring>

namespace zant::internal::algorithm {

using namespace util;
using namespace tables;

EncryptionAlgorithmBlowfish::EncryptionAlgorithmBlowfish(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 8, .skipMask = 15, .chaining = Chaining::BigEndianVector})
{
    const auto key = makeKeyBytes<32>(setup.key);
    // The 18 words draw on the 8 key words cyclically, so word 8 uses key byte 0 again.
    for (size_t i = 0; i < std::size(_p); ++i)
        _p[i] = BLOWFISH_P[i] ^ readLittle32(&key[4 * i % key.size()]);
    std::memcpy(_boxes, BLOWFISH_BOXES, sizeof _boxes);

    // Each result is the input of the next step and at once replaces two table words that later
    // steps use. The order, first `_p` and then the boxes, is therefore part of the key schedule.
    uint32_t left = 0, right = 0;
    const auto refill = [&](auto& words) {
        for (size_t i = 0; i < std::size(words); i += 2) {
            _encryptHalves(left, right);
            words[i] = left;
            words[i + 1] = right;
        }
    };
    refill(_p);
    for (auto& box : _boxes)
        refill(box);
}

inline uint32_t EncryptionAlgorithmBlowfish::_f(uint32_t word) const
{
    return ((_boxes[0][byteOf(word, 3)] + _boxes[1][byteOf(word, 2)]) ^ _boxes[2][byteOf(word, 1)]) +
           _boxes[3][byteOf(word, 0)];
}

inline void EncryptionAlgorithmBlowfish::_encryptHalves(uint32_t& left, uint32_t& right) const
{
    uint32_t a = left ^ _p[0], b = right;
#pragma GCC unroll 8
    // Two rounds per pass let `a` and `b` trade roles instead of being swapped.
    for (int i = 1; i < 17; i += 2) {
        b = (b ^ _p[i]) ^ _f(a);
        a = (a ^ _p[i + 1]) ^ _f(b);
    }
    left = b ^ _p[17];
    right = a;
}

void EncryptionAlgorithmBlowfish::encryptBlock(uint8_t* block) const
{
    uint32_t left = readBig32(block), right = readBig32(block + 4);
    _encryptHalves(left, right);
    writeBig32(block, left);
    writeBig32(block + 4, right);
}

void EncryptionAlgorithmBlowfish::decryptBlock(uint8_t* block) const
{
    // Mirrors `_encryptHalves` with the subkeys taken from 17 down to 0.
    uint32_t a = readBig32(block) ^ _p[17], b = readBig32(block + 4);
#pragma GCC unroll 8
    for (int i = 16; i > 0; i -= 2) {
        b = (b ^ _p[i]) ^ _f(a);
        a = (a ^ _p[i - 1]) ^ _f(b);
    }
    writeBig32(block, b ^ _p[0]);
    writeBig32(block + 4, a);
}

}  // namespace zant::internal::algorithm
