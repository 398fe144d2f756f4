#include "base/crypto/SHA256.h"

#include "base/crypto/Bits.h"
#include "base/crypto/Hex.h"

#include <algorithm>

using namespace zant::util;

namespace {

constexpr std::array<uint32_t, 8> INITIAL_HASH = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t ROUND_CONSTANTS[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr size_t LENGTH_BYTES = 8;

}  // namespace

void SHA256::reset()
{
    _numBytes = 0;
    _bufferSize = 0;
    _hash = INITIAL_HASH;
}

void SHA256::add(const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (numBytes > 0) {
        const size_t taken = std::min(numBytes, BlockSize - _bufferSize);
        const bool isWholeBlock = taken == BlockSize;
        if (!isWholeBlock)
            std::copy_n(bytes, taken, _buffer.data() + _bufferSize);
        _bufferSize = (_bufferSize + taken) % BlockSize;
        if (_bufferSize == 0) {
            processBlock(isWholeBlock ? bytes : _buffer.data());
            _numBytes += BlockSize;
        }
        bytes += taken;
        numBytes -= taken;
    }
}

void SHA256::processBlock(const void* block)
{
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = readBig32(static_cast<const uint8_t*>(block) + 4 * i);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }

    auto [a, b, c, d, e, f, g, h] = _hash;
#pragma GCC unroll 8
    for (int i = 0; i < 64; ++i) {
        const uint32_t sum0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const uint32_t sum1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const uint32_t t1 = h + sum1 + (g ^ (e & (f ^ g))) + ROUND_CONSTANTS[i] + w[i];
        const uint32_t t2 = sum0 + ((a & b) | (c & (a | b)));
        h = g, g = f, f = e, e = d + t1;
        d = c, c = b, b = a, a = t1 + t2;
    }

    const uint32_t worked[] = {a, b, c, d, e, f, g, h};
    for (size_t i = 0; i < _hash.size(); ++i)
        _hash[i] += worked[i];
}

void SHA256::processBuffer()
{
    uint8_t tail[2 * BlockSize] = {};
    std::copy_n(_buffer.data(), _bufferSize, tail);
    tail[_bufferSize] = 0x80;
    const size_t size = roundUp(static_cast<uint32_t>(_bufferSize + 1 + LENGTH_BYTES), BlockSize);
    writeBig64(tail + size - LENGTH_BYTES, (_numBytes + _bufferSize) * 8);
    for (size_t offset = 0; offset < size; offset += BlockSize)
        processBlock(tail + offset);
}

void SHA256::getHash(unsigned char out[HashBytes])
{
    const auto running = _hash;
    processBuffer();
    for (size_t i = 0; i < _hash.size(); ++i)
        writeBig32(out + 4 * i, _hash[i]);
    _hash = running;
}

std::string SHA256::getHash()
{
    unsigned char digest[HashBytes];
    getHash(digest);
    return toLowerHex(digest, HashBytes);
}

std::string SHA256::operator()(const void* data, size_t numBytes)
{
    reset();
    add(data, numBytes);
    return getHash();
}

std::string SHA256::operator()(const std::string& text)
{
    return (*this)(text.data(), text.size());
}
