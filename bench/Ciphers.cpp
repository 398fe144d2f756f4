#include "support/Ciphers.h"
#include "Figures.h"

#include <botan/block_cipher.h>

#include <cmath>
#include <vector>

namespace {

/// Our throughput over Botan's, enciphering and deciphering one block a call as the chained mode does.
double speedRatio(const support::CipherKind& kind)
{
    const std::string key(kind.keySize, 'k');
    const auto ours = support::makeCipher(kind.id, key);
    const auto theirs = Botan::BlockCipher::create_or_throw(kind.name);
    theirs->set_key(reinterpret_cast<const uint8_t*>(key.data()), key.size());

    std::vector<uint8_t> data(1 << 18);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * i >> 5);
    const auto overBlocks = [&, step = ours->blockSize()](auto operation) {
        return bench::bestSeconds(
            [&] {
                for (size_t offset = 0; offset < data.size(); offset += step)
                    operation(data.data() + offset);
            },
            25);
    };
    const double ourSeconds = overBlocks([&](uint8_t* block) { ours->encryptBlock(block); }) +
                              overBlocks([&](uint8_t* block) { ours->decryptBlock(block); });
    const double theirSeconds = overBlocks([&](uint8_t* block) { theirs->encrypt(block); }) +
                                overBlocks([&](uint8_t* block) { theirs->decrypt(block); });
    return theirSeconds / ourSeconds;
}

double measure()
{
    double product = 1;
    int count = 0;
    for (const auto& kind : support::kCiphersOfBotan) {
        if (kind.id == zant::kAes128)
            continue;  // Botan uses the processor's AES instructions
        product *= speedRatio(kind);
        ++count;
    }
    return std::pow(product, 1.0 / count);
}

const bench::Figure figure("cipher_vs_botan", bench::atLeast(0.8), measure);

}  // namespace
