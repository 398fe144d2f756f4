#pragma once

#include <array>
#include <cstdint>

namespace zant {

/// Whether the buffer begins with a container's header.
bool IsValidSignature(const void* data, uint32_t size);
bool IsValidVersion(const void* data, uint32_t size);

/// Writes and reads what surrounds a cipher's output: the masked header and the keyed trailer (docs/protocol.md).
class ContainerUtil {
public:
    static constexpr uint32_t HEADER_SIZE = 24;
    static constexpr uint32_t TRAILER_SIZE = 32;
    static constexpr uint32_t OVERHEAD = HEADER_SIZE + TRAILER_SIZE;
    static constexpr uint32_t KEY_SIZE = 32;

    /// `key` is null or has `KEY_SIZE` bytes.
    ContainerUtil(const void* key, uint32_t mask);

    void writeHeader(uint8_t* container, uint32_t salt, uint32_t algorithmId, uint32_t parameter) const;

    static uint32_t readSalt(const void* header);
    static uint32_t readMask(const void* header);
    static uint32_t readAlgorithmId(const void* header);
    static uint32_t readParameter(const void* header);
    static bool checkSignature(const void* header);
    static bool checkVersion(const void* header);

    /// `size` counts the whole container, trailer included.
    void writeTrailer(uint8_t* container, uint32_t size) const;
    bool checkTrailer(const uint8_t* container, uint32_t size) const;

private:
    using Digest = std::array<uint8_t, TRAILER_SIZE>;

    Digest _keyedHash(uint8_t pad, const uint8_t* data, uint32_t size) const;
    Digest _makeTrailer(const uint8_t* container, uint32_t size) const;

    std::array<uint8_t, KEY_SIZE> _key{};
    uint32_t _mask;
};

}  // namespace zant
