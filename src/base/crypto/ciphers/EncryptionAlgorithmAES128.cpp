/*
 * Fits the AES engine to the common block interface: the constructor hands it a 16-byte key made
 * from the setup, and blocks are then transformed in place.
 */
#include "base/crypto/ciphers/Ciphers.h"

namespace zant::internal::algorithm {

EncryptionAlgorithmAES128::EncryptionAlgorithmAES128(const Setup& setup)
    : ZantEncryptionAlgorithm(setup, {.blockSize = 16, .skipMask = 15})
{
    const auto key = makeKeyBytes<16>(setup.key);
    _engine.setKey(key.data(), key.size());
}

void EncryptionAlgorithmAES128::encryptBlock(uint8_t* block) const
{
    _engine.encryptBlock(block, block);
}

void EncryptionAlgorithmAES128::decryptBlock(uint8_t* block) const
{
    _engine.decryptBlock(block, block);
}

}  // namespace zant::internal::algorithm
