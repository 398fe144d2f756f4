#pragma once

#include <cstdint>

// Camellia (RFC 3713) for keys of 128, 192 and 256 bits. Any other length makes each function do nothing.

constexpr int CAMELLIA_TABLE_WORDS = 68;

void Camellia_Ekeygen(int keyBitLength, const uint8_t* rawKey, uint32_t* keyTable);
void Camellia_EncryptBlock(int keyBitLength, const uint8_t* plaintext, const uint32_t* keyTable, uint8_t* ciphertext);
void Camellia_DecryptBlock(int keyBitLength, const uint8_t* ciphertext, const uint32_t* keyTable, uint8_t* plaintext);
