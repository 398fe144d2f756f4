// Our ciphers, digests and AES against Botan's. Botan's ARM package cannot sit beside the desktop's, so these run on
// the desktop only; the known answers of the other files hold on both.
#include "base/crypto/Bits.h"
#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "base/crypto/VeloManager.h"
#include "base/crypto/aesManager.h"
#include "base/crypto/hmac.h"
#include "support/Ciphers.h"

#include <botan/block_cipher.h>
#include <botan/cipher_mode.h>
#include <botan/hash.h>
#include <botan/mac.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace zant::util;

uint8_t* raw(std::string& text)
{
    return reinterpret_cast<uint8_t*>(text.data());
}

const uint8_t* raw(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

std::string hexOf(const Botan::secure_vector<uint8_t>& bytes)
{
    return toLowerHex(bytes.data(), bytes.size());
}

namespace blocks {

const std::string KEY = "a body key of thirty-two bytes..";

std::string randomBytes(std::mt19937& random, size_t size)
{
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

TEST(Ciphers, AgreeWithBotanOnRandomKeysAndBlocks)
{
    std::mt19937 random(1);
    for (const auto& kind : support::CIPHERS_OF_BOTAN) {
        const auto oracle = Botan::BlockCipher::create_or_throw(kind.name);
        for (int trial = 0; trial < 300; ++trial) {
            std::string key = randomBytes(random, kind.keySize);
            oracle->set_key(raw(key), key.size());
            const auto cipher = support::makeCipher(kind.id, key);
            const std::string plain = randomBytes(random, cipher->blockSize());
            std::string ours = plain, theirs = plain;
            cipher->encryptBlock(raw(ours));
            oracle->encrypt(raw(theirs));
            ASSERT_EQ(ours, theirs) << kind.name;
            cipher->decryptBlock(raw(ours));
            ASSERT_EQ(ours, plain) << kind.name;
        }
    }
}

// The mode as docs/protocol.md tells it to a peer, with Botan's blocks and the standard library's generator.
TEST(Ciphers, ChainAsDocumented)
{
    for (const auto& kind : support::CIPHERS_OF_BOTAN) {
        const uint32_t parameter = 1001 + kind.id % 2;  // an odd sum picks the Mersenne Twister
        std::string key = KEY.substr(0, kind.keySize);
        const auto oracle = Botan::BlockCipher::create_or_throw(kind.name);
        oracle->set_key(raw(key), key.size());
        const size_t size = oracle->block_size();

        std::mt19937 random(parameter);
        random.discard((random() & kind.skipMask) + 1);
        std::string chain(size, '\0');
        for (size_t i = 0; i < size; i += 4)
            (kind.id == zant::BLOWFISH || kind.id == zant::CAST128 ? writeBig32 : writeLittle32)(raw(chain) + i,
                                                                                                 random());
        const std::string plain = "seventeen bytes..";
        std::string expected(4, '\0');
        writeBig32(raw(expected), plain.size() ^ random());
        for (size_t offset = 0; offset < plain.size(); offset += size) {
            for (size_t i = 0; i < size; ++i)
                raw(chain)[i] ^= offset + i < plain.size() ? plain[offset + i] : 0xff;
            oracle->encrypt(raw(chain));
            expected += chain;
            if (kind.id == zant::CAST128)
                chain = chain.substr(4) + chain.substr(0, 4);
        }

        const auto section = support::makeCipher(kind.id, key, parameter)->encrypt(plain.data(), plain.size());
        EXPECT_EQ(section.bytes(), expected) << kind.name;
        std::free(section.data);
    }
}

}  // namespace blocks

namespace digests {

const std::string KEY = "0123456789abcdefghijklmnopqrstuv";
const std::string VECTOR = "ABCDEFGHIJKLMNOP";

std::string sample(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 151 + size);
    return bytes;
}

TEST(SHA256, AgreesWithBotanAtEveryLengthAndSplit)
{
    const auto oracle = Botan::HashFunction::create_or_throw("SHA-256");
    for (size_t size = 0; size < 200; ++size) {
        const std::string text = sample(size);
        const std::string expected = hexOf(oracle->process(text));
        SHA256 hash;
        hash.add(text.data(), size / 3);
        hash.getHash();  // a digest on the way disturbs nothing
        hash.add(text.data() + size / 3, size - size / 3);
        EXPECT_EQ(hash.getHash(), expected) << size;
        EXPECT_EQ(hash(text), expected) << size;
    }
}

TEST(Hmac, AgreesWithBotanForShortAndLongKeys)
{
    const auto oracle = Botan::MessageAuthenticationCode::create_or_throw("HMAC(SHA-256)");
    for (const size_t keySize : {0, 11, 64, 65, 200}) {
        const std::string key = sample(keySize);
        oracle->set_key(raw(key), keySize);
        EXPECT_EQ(hmac<SHA256>("message", key), hexOf(oracle->process("message"))) << keySize;
    }
}

TEST(AesManager, IsZeroFilledCbcForEveryKeySize)
{
    for (const size_t keySize : {16, 24, 32}) {
        aesManager aes;
        ASSERT_EQ(aes.initialize(KEY.substr(0, keySize), VECTOR), 0);
        const auto oracle =
            Botan::Cipher_Mode::create_or_throw(fmt::format("AES-{}/CBC/NoPadding", keySize * 8), Botan::ENCRYPTION);
        oracle->set_key(raw(KEY), keySize);
        for (const size_t size : {3, 16, 17, 496, 497, 5000}) {
            std::string plain = sample(size), hex, back;
            aes.encryptCBC(plain.data(), size, hex);
            aes.decryptCBC(hex.c_str(), back);

            plain.resize((size + 15) / 16 * 16);
            Botan::secure_vector<uint8_t> expected(plain.begin(), plain.end());
            oracle->start(raw(VECTOR), VECTOR.size());
            oracle->finish(expected);
            EXPECT_EQ(hex, hexOf(expected));
            EXPECT_EQ(back, plain);
        }
    }
}

}  // namespace digests

}  // namespace
