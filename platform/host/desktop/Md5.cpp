/*
 * Computes MD5 digests and the keyed digest built on them. `md5` pads the message to whole blocks
 * and feeds each to `absorb`, which carries the four state words along; the other two functions
 * wrap it.
 */
#include "host/desktop/Md5.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace host {

namespace {

constexpr size_t BLOCK_SIZE = 64;
constexpr size_t LENGTH_SIZE = 8;
constexpr int ROTATIONS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

using State = std::array<uint32_t, 4>;

uint32_t wordAt(const char* block, int index)
{
    // The lowest byte comes first: 01 02 03 04 reads as 0x04030201. The index wraps at 16, so step
    // 20 of the second round (5 * 20 + 1 = 101) takes word 5.
    uint32_t word = 0;
    for (int byte = 3; byte >= 0; --byte)
        word = word << 8 | static_cast<uint8_t>(block[index % 16 * 4 + byte]);
    return word;
}

void absorb(State& state, const char* block)
{
    // Works on copies, because the block's starting state is added back at the end.
    auto [a, b, c, d] = state;
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        switch (round) {
        case 0: a += ((b & c) | (~b & d)) + wordAt(block, step); break;
        case 1: a += ((d & b) | (~d & c)) + wordAt(block, 5 * step + 1); break;
        case 2: a += (b ^ c ^ d) + wordAt(block, 3 * step + 5); break;
        default: a += (c ^ (b | ~d)) + wordAt(block, 7 * step); break;
        }
        // The step's constant is made from the sine: step 0 gives 0.84147 * 2^32, or 0xd76aa478.
        a += static_cast<uint32_t>(std::abs(std::sin(step + 1.0)) * 0x1p32);
        const uint32_t mixed = b + std::rotl(a, ROTATIONS[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = mixed;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

std::string md5(std::string bytes)
{
    // Taken before the padding, which must not count.
    const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    bytes += '\x80';
    // "abc" fills one block: 3 bytes, the marker, 52 zeros and 8 of length. A message of 56 bytes
    // needs two.
    while ((bytes.size() + LENGTH_SIZE) % BLOCK_SIZE != 0)
        bytes += '\0';
    for (size_t i = 0; i < LENGTH_SIZE; ++i)
        bytes += static_cast<char>(bits >> 8 * i);

    State state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t offset = 0; offset < bytes.size(); offset += BLOCK_SIZE)
        absorb(state, bytes.data() + offset);

    std::string digest;
    for (uint32_t word : state) {
        for (int shift = 0; shift < 32; shift += 8)
            digest += static_cast<char>(word >> shift & 0xFF);
    }
    return digest;
}

std::string md5Hex(std::string bytes)
{
    std::string digits;
    for (const char byte : md5(std::move(bytes)))
        digits += fmt::format("{:02x}", static_cast<uint8_t>(byte));
    return digits;
}

std::string hmacMd5Hex(std::string_view key, std::string_view message)
{
    // Only a key above 64 bytes is hashed first.
    std::string block(key.size() > BLOCK_SIZE ? md5(std::string(key)) : std::string(key));
    block.resize(BLOCK_SIZE, '\0');
    std::string inner = block;
    std::string outer = block;
    for (size_t i = 0; i < BLOCK_SIZE; ++i) {
        inner[i] = static_cast<char>(inner[i] ^ 0x36);
        outer[i] = static_cast<char>(outer[i] ^ 0x5c);
    }
    // The inner digest goes in as 16 raw bytes; its hex form would give another result.
    return md5Hex(outer + md5(inner.append(message)));
}

}  // namespace host
