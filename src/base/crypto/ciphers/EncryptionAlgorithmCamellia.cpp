/*
 * Binds the Camellia functions to 128-bit keys behind the common block interface; the constructor
 * fills the key table that both directions share.
 */
#include "base/crypto/ciphers/Ciphers.h"

namespace zant::internal::algorithm {

constexpr int CAMELLIA_KEY_BITS = 128;

EncryptionAlgorithmCamellia::EncryptionAlgorithmCamellia(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 15})
{
    // The temporary key bytes last until the call returns, and the table keeps no pointer to them.
    Camellia_Ekeygen(CAMELLIA_KEY_BITS, makeKeyBytes<16>(setup.key).data(), _keyTable);
}

void EncryptionAlgorithmCamellia::encryptBlock(uint8_t* block) const
{
    Camellia_EncryptBlock(CAMELLIA_KEY_BITS, block, _keyTable, block);
}

void EncryptionAlgorithmCamellia::decryptBlock(uint8_t* block) const
{
    Camellia_DecryptBlock(CAMELLIA_KEY_BITS, block, _keyTable, block);
}

}  // namespace zant::internal::algorithm
