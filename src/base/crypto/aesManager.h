#pragma once

#include "base/crypto/aes.h"

#include <string>

/// AES-CBC between bytes and lower-case hexadecimal text: the cipher of the preferences and of pack entries.
/// Every call starts from the same vector, and the last block is filled with zero bytes, which deciphering keeps.
/// The result is empty without a valid key or a vector of 16 bytes, and for text that is not whole hexadecimal blocks.
class aesManager {
public:
    /// A key of 16, 24 or 32 bytes gives 0.
    int initialize(const std::string& key, const std::string& iv);
    /// With the default key and vector, from the settings.
    int initialize();

    /// Each returns `out.c_str()`.
    const char* encryptCBC(const char* data, int size, std::string& out) const;
    const char* encryptCBC(const char* text, std::string& out) const;
    const char* decryptCBC(const char* hex, int hexLength, std::string& out) const;
    const char* decryptCBC(const char* hex, std::string& out) const;

private:
    bool _isReady() const;

    aes_context _context;
    std::string _iv;
};
