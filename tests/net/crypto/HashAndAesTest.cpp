/*
 * Pins the output of SHA256, hmac and aesManager with digests over long runs of results, then
 * checks how aesManager treats bad input and how the AES functions that take a bare key compare
 * with those that use a context. The inputs come from sample() and fixed strings, so they are the
 * same on every run.
 */
#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "base/crypto/aesManager.h"
#include "base/crypto/hmac.h"

#include <gtest/gtest.h>

namespace {

// 32 characters, cut to 16 or 24 for the shorter key sizes; the vector below is one 16-byte block.
const std::string KEY = "0123456789abcdefghijklmnopqrstuv";
const std::string VECTOR = "ABCDEFGHIJKLMNOP";

// The size enters every byte, so a shorter sample is not a prefix of a longer one: sample(3) is 3,
// 154, 49.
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

// Digests of whole runs of answers that other libraries gave: every machine that the game runs on must give the same,
// and a desktop test checks each answer against Botan.
TEST(HashAndAes, GiveTheKnownAnswersOnEveryMachine)
{
    SHA256 hash;
    std::string digests, tags, ciphers;
    // Lengths 0 to 199 pass the points where the padding needs another 64-byte block, such as from
    // 55 to 56.
    for (size_t size = 0; size < 200; ++size)
        digests += hash(sample(size));
    // A key of 64 bytes just fills the hash block; longer ones are hashed first, and the empty key
    // is covered too.
    for (const size_t keySize : {0, 11, 64, 65, 200})
        tags += hmac<SHA256>("message", sample(keySize));
    for (const size_t keySize : {16, 24, 32}) {
        aesManager aes;
        ASSERT_EQ(aes.initialize(KEY.substr(0, keySize), VECTOR), 0);
        for (const size_t size : {3, 16, 17, 496, 497, 5000}) {
            std::string hex;
            aes.encryptCBC(sample(size).data(), size, hex);
            ciphers += hex;
        }
    }
    EXPECT_EQ(hash(digests), "fa90f74959f5d28ad080f5789670f27d2067c363825462ba0459cde2ac03a548");
    EXPECT_EQ(hash(tags), "767bfcbff8483fd19f7da9356d6fe95449d6b1c7686838edceb719680cb5e828");
    EXPECT_EQ(hash(ciphers), "df8032a80c59d5d754f7ce99dc529ffb57b7ac839b8e5296bbbf97baf2cbd8b8");
}

TEST(AesManager, GivesNothingForUnusableInput)
{
    const std::string block(32, 'a');
    // Each case spoils one thing: a 20-byte key, a vector too short or one byte too long, an odd
    // number of digits, 17 bytes instead of whole blocks, and characters that are not hex digits.
    const struct {
        std::string key, iv, hex;
    } cases[] = {{KEY.substr(0, 20), VECTOR, block}, {KEY, "short", block},
                 {KEY, VECTOR + "x", block},         {KEY, VECTOR, block + "a"},
                 {KEY, VECTOR, block + "aa"},        {KEY, VECTOR, "zz" + block.substr(2)}};
    for (const auto& [key, iv, hex] : cases) {
        aesManager aes;
        // The result is ignored on purpose of the check: decryptCBC() must cope with a manager
        // whose setup was refused.
        aes.initialize(key, iv);
        // Filled beforehand to show that a failure empties the output rather than leaving it
        // untouched.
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
        // The length is given once in bits, 128, and once in bytes, 32, so both forms are
        // exercised.
        aes_set_key(raw(KEY), size == 16 ? 128 : 32, &context);
        uint8_t expected[16], block[16], state[32];
        aes_encrypt(raw(plain), expected, &context);

        // Leaves the end of the key schedule in state. Decryption starts from there and steps back
        // round by round, so state must be passed on unchanged and holds the original key again
        // afterwards.
        encrypt(raw(plain), block, raw(KEY), state);
        EXPECT_TRUE(std::equal(block, block + 16, expected));
        decrypt(block, block, state, state);
        EXPECT_EQ(std::string(block, block + 16), plain);
        EXPECT_EQ(std::string(state, state + size), KEY.substr(0, size));
    }
}

}  // namespace
