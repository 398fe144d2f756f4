/*
 * Opens the envelope around sound files and reads the values inside. `openContainer` checks the
 * 16-byte header, deciphers the body if its flag says so and compares the checksum last.
 * `ByteReader` then walks such a body from front to back, and its failure flag, once set, stays
 * set.
 */
#include "sound/data/Container.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace sound {
namespace {

constexpr std::size_t headerSize = 16;
constexpr std::uint32_t encipheredFlag = 1;

/// SplitMix64, indexed by the 8-byte group that it masks.
std::uint64_t keystream(std::uint64_t key, std::uint64_t group)
{
    std::uint64_t bits = key + (group + 1) * 0x9e3779b97f4a7c15ULL;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
    return bits ^ (bits >> 31);
}

void decipher(Bytes& body, std::uint64_t key)
{
    // Groups are loaded in native byte order, so another order would apply the mask to the wrong
    // bytes.
    static_assert(std::endian::native == std::endian::little);
    const std::size_t size = body.size();
    // Padded to whole groups and cut back afterwards: 13 bytes become 16, then 13 again.
    body.resize((size + 7) / 8 * 8);
    for (std::size_t at = 0; at < size; at += 8) {
        std::uint64_t group = 0;
        std::memcpy(&group, body.data() + at, 8);
        group ^= keystream(key, at / 8);
        std::memcpy(body.data() + at, &group, 8);
    }
    body.resize(size);
}

std::uint32_t adler32(std::string_view bytes)
{
    constexpr std::uint32_t modulus = 65521;
    constexpr std::size_t longestRunWithoutOverflow = 5552;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    while (!bytes.empty()) {
        const auto run = bytes.substr(0, longestRunWithoutOverflow);
        // Read as unsigned, or bytes above 127 would be added as negative numbers.
        for (const std::uint8_t byte : run) {
            low += byte;
            high += low;
        }
        // Reducing after each run keeps both sums within 32 bits.
        low %= modulus;
        high %= modulus;
        bytes.remove_prefix(run.size());
    }
    return high << 16 | low;
}

}  // namespace

std::optional<Bytes> openContainer(Bytes file, std::string_view magic, Key key)
{
    ByteReader header(file);
    header.require(header.take(magic.size()) == magic);
    const std::uint32_t flags = header.word();
    const std::uint32_t size = header.word();
    const std::uint32_t checksum = header.word();
    // An enciphered file without a key fails here, as do unknown flags; a plain file opens with or
    // without a key.
    header.require(size == header.rest().size() && (flags == 0 || (flags == encipheredFlag && key)));
    if (header.failed())
        return std::nullopt;

    // `header` views this string, so it must not be used from here on.
    file.erase(0, headerSize);
    if (flags == encipheredFlag)
        decipher(file, *key);
    // The sum covers the deciphered body, which is how a wrong key shows.
    if (adler32(file) != checksum)
        return std::nullopt;
    return file;
}

float ByteReader::real()
{
    const auto value = std::bit_cast<float>(word());
    require(std::isfinite(value));
    return value;
}

std::string_view ByteReader::take(std::size_t count)
{
    // Asking for too much consumes nothing, but fails this and every later read.
    require(count <= _rest.size());
    if (_failed)
        return {};
    const auto taken = _rest.substr(0, count);
    _rest.remove_prefix(count);
    return taken;
}

std::uint32_t ByteReader::_number(std::size_t size)
{
    std::uint32_t value = 0;
    int shift = 0;
    for (const std::uint8_t byte : take(size)) {
        // The lowest byte comes first: 0x44, 0xAC, 0, 0 gives 0xAC44, which is 44100.
        value |= static_cast<std::uint32_t>(byte) << shift;
        shift += 8;
    }
    return value;
}

}  // namespace sound
