#pragma once

#include <cstdint>

// AES (FIPS-197). Every function that returns a value returns 0 on success. Input and output may be the same block.

constexpr int AES_BLOCK_BYTES = 16;

/// An expanded key.
struct aes_context {
    uint32_t encryptKeys[60] = {};
    uint32_t decryptKeys[60] = {};
    uint8_t rounds = 0;  // 0 without a valid key
};

/// `length` is 16, 24 or 32 bytes, or 128 or 192 bits; any other gives 255 and leaves the context without a key.
uint8_t aes_set_key(const uint8_t* key, uint8_t length, aes_context* context);

/// One block; 255 without a key.
uint8_t aes_encrypt(const uint8_t* in, uint8_t* out, const aes_context* context);
uint8_t aes_decrypt(const uint8_t* in, uint8_t* out, const aes_context* context);

/// Chained blocks; `iv` ends as the last ciphertext block. 1 if a block fails.
uint8_t aes_cbc_encrypt(const uint8_t* in, uint8_t* out, int blocks, uint8_t* iv, const aes_context* context);
uint8_t aes_cbc_decrypt(const uint8_t* in, uint8_t* out, int blocks, uint8_t* iv, const aes_context* context);

/// One block without a context. Enciphering leaves the end of the key schedule in `keyState`; deciphering starts
/// from that end and leaves the key.
void aes_encrypt_128(const uint8_t* in, uint8_t* out, const uint8_t key[16], uint8_t keyState[16]);
void aes_decrypt_128(const uint8_t* in, uint8_t* out, const uint8_t lastKeyState[16], uint8_t keyState[16]);
void aes_encrypt_256(const uint8_t* in, uint8_t* out, const uint8_t key[32], uint8_t keyState[32]);
void aes_decrypt_256(const uint8_t* in, uint8_t* out, const uint8_t lastKeyState[32], uint8_t keyState[32]);
