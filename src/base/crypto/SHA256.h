#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

/// SHA-256 (FIPS 180-4). Taking a digest does not end the input: more may be added afterwards.
class SHA256 {
public:
    static constexpr size_t BlockSize = 64;
    static constexpr size_t HashBytes = 32;

    SHA256() { reset(); }

    void reset();
    void add(const void* data, size_t numBytes);

    void getHash(unsigned char out[HashBytes]);
    /// The digest as 64 lower-case hexadecimal digits.
    std::string getHash();

    /// The hexadecimal digest of this input alone.
    std::string operator()(const void* data, size_t numBytes);
    std::string operator()(const std::string& text);

private:
    void processBlock(const void* block);
    void processBuffer();

    uint64_t _numBytes;  // already compressed
    size_t _bufferSize;
    std::array<uint8_t, BlockSize> _buffer;
    std::array<uint32_t, 8> _hash;
};
