#include "net/crypto/ciphers/Ciphers.h"

namespace zant::internal::algorithm {

constexpr int kCamelliaKeyBits = 128;

EncryptionAlgorithmCamellia::EncryptionAlgorithmCamellia(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 15})
{
    Camellia_Ekeygen(kCamelliaKeyBits, makeKeyBytes<16>(setup.key).data(), _keyTable);
}

void EncryptionAlgorithmCamellia::encryptBlock(uint8_t* block) const
{
    Camellia_EncryptBlock(kCamelliaKeyBits, block, _keyTable, block);
}

void EncryptionAlgorithmCamellia::decryptBlock(uint8_t* block) const
{
    Camellia_DecryptBlock(kCamelliaKeyBits, block, _keyTable, block);
}

}  // namespace zant::internal::algorithm
