#include "base/crypto/zant/ContainerUtil.h"

#include "base/crypto/Bits.h"
#include "base/crypto/Hex.h"
#include "base/crypto/zant/Engines.h"

#include <algorithm>

namespace zant {

using namespace util;

namespace {

constexpr uint32_t SIGNATURE = 0x5a414e54;
constexpr uint32_t CONTAINER_VERSION = 0x00010000;

enum Field { Salt, Version, Mask, AlgorithmId, Parameter, Signature, FieldCount };

/// The header holds the first bytes of all fields, then their second bytes, and so on.
int offsetOf(Field field, int significance)
{
    const bool isBigEndian = field == AlgorithmId || field == Parameter;
    return field + FieldCount * (isBigEndian ? 3 - significance : significance);
}

uint32_t readField(const void* header, Field field)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t{static_cast<const uint8_t*>(header)[offsetOf(field, i)]} << (8 * i);
    return value;
}

void writeField(uint8_t* header, Field field, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        header[offsetOf(field, i)] = byteOf(value, i);
}

uint32_t maskedSignature(uint32_t salt)
{
    return rotateRight(SIGNATURE ^ salt, salt);
}

uint32_t maskedVersion(uint32_t salt)
{
    return rotateLeft(CONTAINER_VERSION ^ salt, salt);
}

}  // namespace

bool IsValidSignature(const void* data, uint32_t size)
{
    return size >= ContainerUtil::HEADER_SIZE && ContainerUtil::checkSignature(data);
}

bool IsValidVersion(const void* data, uint32_t size)
{
    return size >= ContainerUtil::HEADER_SIZE && ContainerUtil::checkVersion(data);
}

ContainerUtil::ContainerUtil(const void* key, uint32_t mask) : _mask(mask)
{
    if (key)
        std::copy_n(static_cast<const uint8_t*>(key), KEY_SIZE, _key.data());
}

void ContainerUtil::writeHeader(uint8_t* container, uint32_t salt, uint32_t algorithmId, uint32_t parameter) const
{
    writeField(container, Salt, salt);
    writeField(container, Version, maskedVersion(salt));
    writeField(container, Mask, ~_mask);
    writeField(container, AlgorithmId, algorithmId ^ _mask);
    writeField(container, Parameter, parameter ^ reverseBytes(_mask));
    writeField(container, Signature, maskedSignature(salt));
}

uint32_t ContainerUtil::readSalt(const void* header)
{
    return readField(header, Salt);
}

uint32_t ContainerUtil::readMask(const void* header)
{
    return ~readField(header, Mask);
}

uint32_t ContainerUtil::readAlgorithmId(const void* header)
{
    return readField(header, AlgorithmId) ^ readMask(header);
}

uint32_t ContainerUtil::readParameter(const void* header)
{
    return readField(header, Parameter) ^ reverseBytes(readMask(header));
}

bool ContainerUtil::checkSignature(const void* header)
{
    return readField(header, Signature) == maskedSignature(readSalt(header));
}

bool ContainerUtil::checkVersion(const void* header)
{
    return readField(header, Version) == maskedVersion(readSalt(header));
}

void ContainerUtil::writeTrailer(uint8_t* container, uint32_t size) const
{
    std::ranges::copy(_makeTrailer(container, size), container + size - TRAILER_SIZE);
}

bool ContainerUtil::checkTrailer(const uint8_t* container, uint32_t size) const
{
    const Digest expected = _makeTrailer(container, size);
    return equalInConstantTime({reinterpret_cast<const char*>(expected.data()), TRAILER_SIZE},
                               {reinterpret_cast<const char*>(container + size - TRAILER_SIZE), TRAILER_SIZE});
}

ContainerUtil::Digest ContainerUtil::_keyedHash(uint8_t pad, const uint8_t* data, uint32_t size) const
{
    auto paddedKey = _key;
    for (uint8_t& byte : paddedKey)
        byte ^= pad;
    Sha2Util hash;
    hash.update(paddedKey.data(), KEY_SIZE);
    hash.update(data, size);
    hash.finish();

    Digest digest;
    std::copy_n(hash.digest(), digest.size(), digest.data());
    return digest;
}

ContainerUtil::Digest ContainerUtil::_makeTrailer(const uint8_t* container, uint32_t size) const
{
    // Not HMAC: the pads are the other way round and the key block is short. Peers depend on both.
    const Digest inner = _keyedHash(0x5c, container, size - TRAILER_SIZE);
    Digest tag = _keyedHash(0x36, inner.data(), inner.size());

    const uint32_t salt = readSalt(container);
    for (uint32_t i = 0; i < TRAILER_SIZE; i += 4) {
        const uint32_t word = readBig32(&tag[i]);
        writeBig32(&tag[i], salt % 2 == 1 ? rotateLeft(word, salt) : rotateRight(word, salt));
    }
    return tag;
}

}  // namespace zant
