#include "net/crypto/Hex.h"
#include "net/crypto/aesManager.h"
#include "net/crypto/hmac.h"

#include <botan/cipher_mode.h>
#include <botan/hash.h>
#include <botan/mac.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

const std::string kKey = "0123456789abcdefghijklmnopqrstuv";
const std::string kVector = "ABCDEFGHIJKLMNOP";

std::string sample(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 151 + size);
    return bytes;
}

const uint8_t* raw(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

std::string hexOf(const Botan::secure_vector<uint8_t>& bytes)
{
    return toLowerHex(bytes.data(), bytes.size());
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
        ASSERT_EQ(aes.initialize(kKey.substr(0, keySize), kVector), 0);
        const auto oracle =
            Botan::Cipher_Mode::create_or_throw(fmt::format("AES-{}/CBC/NoPadding", keySize * 8), Botan::ENCRYPTION);
        oracle->set_key(raw(kKey), keySize);
        for (const size_t size : {3, 16, 17, 496, 497, 5000}) {
            std::string plain = sample(size), hex, back;
            aes.encryptCBC(plain.data(), size, hex);
            aes.decryptCBC(hex.c_str(), back);

            plain.resize((size + 15) / 16 * 16);
            Botan::secure_vector<uint8_t> expected(plain.begin(), plain.end());
            oracle->start(raw(kVector), kVector.size());
            oracle->finish(expected);
            EXPECT_EQ(hex, hexOf(expected));
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(AesManager, GivesNothingForUnusableInput)
{
    const std::string block(32, 'a');
    const struct {
        std::string key, iv, hex;
    } cases[] = {{kKey.substr(0, 20), kVector, block}, {kKey, "short", block},
                 {kKey, kVector + "x", block},         {kKey, kVector, block + "a"},
                 {kKey, kVector, block + "aa"},        {kKey, kVector, "zz" + block.substr(2)}};
    for (const auto& [key, iv, hex] : cases) {
        aesManager aes;
        aes.initialize(key, iv);
        std::string out = "stale";
        aes.decryptCBC(hex.c_str(), out);
        EXPECT_EQ(out, "") << key << ' ' << iv << ' ' << hex;
    }
}

TEST(Aes, RunsWithoutAContextAndWalksTheScheduleBack)
{
    const std::string plain = sample(16);
    for (const auto& [size, encrypt, decrypt] :
         {std::tuple{16, &aes_encrypt_128, &aes_decrypt_128}, std::tuple{32, &aes_encrypt_256, &aes_decrypt_256}}) {
        aes_context context;
        aes_set_key(raw(kKey), size == 16 ? 128 : 32, &context);
        uint8_t expected[16], block[16], state[32];
        aes_encrypt(raw(plain), expected, &context);

        encrypt(raw(plain), block, raw(kKey), state);
        EXPECT_TRUE(std::equal(block, block + 16, expected));
        decrypt(block, block, state, state);
        EXPECT_EQ(std::string(block, block + 16), plain);
        EXPECT_EQ(std::string(state, state + size), kKey.substr(0, size));
    }
}

}  // namespace
