#pragma once

#include <bit>
#include <cstdint>

/// Bit and byte helpers that give the same results on any host.
namespace zant::util {

constexpr uint32_t rotateLeft(uint32_t value, uint32_t count)
{
    return std::rotl(value, static_cast<int>(count % 32));
}

constexpr uint32_t rotateRight(uint32_t value, uint32_t count)
{
    return std::rotr(value, static_cast<int>(count % 32));
}

/// Byte 0 is the least significant.
constexpr uint8_t byteOf(uint32_t value, int index)
{
    return static_cast<uint8_t>(value >> (8 * index));
}

constexpr uint32_t reverseBytes(uint32_t value)
{
    return __builtin_bswap32(value);
}

/// Converts between the host's byte order and a fixed one; each conversion is its own inverse.
class EndianUtil {
public:
    static constexpr bool littleEndian = std::endian::native == std::endian::little;

    static constexpr uint32_t little(uint32_t value) { return littleEndian ? value : reverseBytes(value); }
    static constexpr uint32_t big(uint32_t value) { return littleEndian ? reverseBytes(value) : value; }
};

inline uint32_t readLittle32(const uint8_t* bytes)
{
    uint32_t value;
    __builtin_memcpy(&value, bytes, sizeof value);
    return EndianUtil::little(value);
}

inline void writeLittle32(uint8_t* bytes, uint32_t value)
{
    value = EndianUtil::little(value);
    __builtin_memcpy(bytes, &value, sizeof value);
}

inline uint32_t readBig32(const uint8_t* bytes)
{
    return reverseBytes(readLittle32(bytes));
}

inline void writeBig32(uint8_t* bytes, uint32_t value)
{
    writeLittle32(bytes, reverseBytes(value));
}

inline uint64_t readBig64(const uint8_t* bytes)
{
    return uint64_t{readBig32(bytes)} << 32 | readBig32(bytes + 4);
}

inline void writeBig64(uint8_t* bytes, uint64_t value)
{
    writeBig32(bytes, static_cast<uint32_t>(value >> 32));
    writeBig32(bytes + 4, static_cast<uint32_t>(value));
}

constexpr uint16_t readBig16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

constexpr void writeBig16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = byteOf(value, 1);
    bytes[1] = byteOf(value, 0);
}

/// `block` is a power of two.
constexpr uint32_t roundUp(uint32_t size, uint32_t block)
{
    return (size + block - 1) & ~(block - 1);
}

/// The product of two elements of GF(2^8) under a reducing polynomial of nine bits.
constexpr uint8_t multiplyInField(uint32_t a, uint32_t b, uint32_t polynomial)
{
    uint32_t product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1)
            product ^= a;
        a <<= 1;
        if (a & 0x100)
            a ^= polynomial;
    }
    return static_cast<uint8_t>(product);
}

}  // namespace zant::util
