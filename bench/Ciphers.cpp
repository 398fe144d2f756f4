/*
 * Divides Botan's best time by ours for each cipher compared, so a ratio above 1 means that ours
 * is faster. One figure is the geometric mean of these ratios and the other their minimum. Each
 * figure goes through the whole list of ciphers again, since no ratio is kept between them.
 */
#include "support/Ciphers.h"
#include "Figures.h"

#include <botan/block_cipher.h>

#include <algorithm>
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
    // Each pass works in place over 262144 bytes, which makes 16384 calls for a block of 16 bytes.
    // The block size must divide the buffer's size, or the last call would run past its end.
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

/// The ratio of each cipher that both sides implement in software.
std::vector<double> speedRatios()
{
    std::vector<double> ratios;
    for (const auto& kind : support::CIPHERS_OF_BOTAN) {
        if (kind.id == zant::AES128)
            continue;  // Botan uses the processor's AES instructions
        ratios.push_back(speedRatio(kind));
    }
    return ratios;
}

// Ratios combine by multiplying: 2 and 0.5 give 1 here, where an arithmetic mean would give 1.25.
double geometricMean()
{
    const std::vector<double> ratios = speedRatios();
    double product = 1;
    for (const double ratio : ratios)
        product *= ratio;
    return std::pow(product, 1.0 / static_cast<double>(ratios.size()));
}

double slowest()
{
    return std::ranges::min(speedRatios());
}

const bench::Figure mean("cipher_vs_botan", bench::atLeast(1.0), geometricMean);
const bench::Figure least("cipher_vs_botan_min", bench::atLeast(0.9), slowest);

}  // namespace
