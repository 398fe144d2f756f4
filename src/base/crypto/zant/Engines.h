#pragma once

#include "base/crypto/SHA256.h"
#include "base/crypto/aes.h"

namespace zant::util {

/// The library's view of SHA-256.
class Sha2Util {
public:
    void init() { _hash.reset(); }
    void update(const void* data, uint32_t size) { _hash.add(data, size); }
    void finish() { _hash.getHash(_digest); }

    bool hash(const void* data, uint32_t size)
    {
        init();
        update(data, size);
        finish();
        return true;
    }

    static constexpr uint32_t digestSize() { return SHA256::HashBytes; }
    /// Valid after `finish`.
    const uint8_t* digest() const { return _digest; }

private:
    SHA256 _hash;
    uint8_t _digest[SHA256::HashBytes] = {};
};

/// The library's view of AES.
class AESUtil {
public:
    /// `size` is in bytes.
    void setKey(const void* key, uint32_t size)
    {
        aes_set_key(static_cast<const uint8_t*>(key), static_cast<uint8_t>(size), &_context);
    }

    void encryptBlock(const uint8_t in[16], uint8_t out[16]) const { aes_encrypt(in, out, &_context); }
    void decryptBlock(const uint8_t in[16], uint8_t out[16]) const { aes_decrypt(in, out, &_context); }

private:
    aes_context _context;
};

}  // namespace zant::util
