#pragma once

#include "base/crypto/SHA256.h"

#include <algorithm>
#include <string_view>

/// The keyed hash of RFC 2104, as lower-case hexadecimal text.
template <typename Hash>
std::string hmac(const void* data, size_t numDataBytes, const void* key, size_t numKeyBytes)
{
    unsigned char keyBlock[Hash::BlockSize] = {};
    if (numKeyBytes > Hash::BlockSize) {
        Hash keyHash;
        keyHash.add(key, numKeyBytes);
        keyHash.getHash(keyBlock);
    } else {
        std::copy_n(static_cast<const unsigned char*>(key), numKeyBytes, keyBlock);
    }

    const auto keyed = [&keyBlock](unsigned char pad, const void* message, size_t size) {
        unsigned char padded[Hash::BlockSize];
        for (size_t i = 0; i < Hash::BlockSize; ++i)
            padded[i] = keyBlock[i] ^ pad;
        Hash hash;
        hash.add(padded, sizeof padded);
        hash.add(message, size);
        return hash;
    };
    unsigned char inner[Hash::HashBytes];
    keyed(0x36, data, numDataBytes).getHash(inner);
    return keyed(0x5c, inner, sizeof inner).getHash();
}

template <typename Hash>
std::string hmac(std::string_view data, std::string_view key)
{
    return hmac<Hash>(data.data(), data.size(), key.data(), key.size());
}
