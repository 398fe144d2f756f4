/*
 * Tests body encryption from single cipher blocks up to VeloManager, along with the random
 * generators beneath it. Most container tests seal a text with a pick that selects the cipher, a
 * seed and an optional key, then alter or reopen the result. Output goes through take(), which
 * copies it and returns the buffer to the counting allocator, and the fixture demands that nothing
 * is outstanding at the end. Failures come back as the text "code N", so one string comparison
 * covers both outcomes.
 */
#include "base/crypto/Bits.h"
#include "base/crypto/Hex.h"
#include "base/crypto/VeloManager.h"
#include "base/crypto/ciphers/Camellia.h"
#include "support/Ciphers.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using zant::EncryptionResult;
using namespace zant::util;

// The number of distinct algorithm ids that fifty consecutive picks must produce.
constexpr uint32_t SUITE_SIZE = 10;
// Exactly 32 bytes. seal() and open() take a bare pointer with no length, so a shorter key has to
// be padded before it is passed.
const std::string KEY = "a body key of thirty-two bytes..";

// Gives the string's own storage, so ciphers work on it in place. The pointer is no longer valid
// once the string reallocates.
uint8_t* raw(std::string& text)
{
    return reinterpret_cast<uint8_t*>(text.data());
}

// Takes the generator by reference so that successive calls differ; the fixed seeds of the callers
// keep every run the same.
std::string randomBytes(std::mt19937& random, size_t size)
{
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

/// Counts what is outstanding, and can refuse the n-th request.
struct CountingAllocator : zant::ZantEncryptionAllocator {
    void* allocate(uint32_t size) override
    {
        // With refuseAfter at 2, two requests pass and the third is refused; the counter then
        // stands at -1 and later requests pass again. The default of -1 starts below zero and so
        // refuses nothing.
        if (refuseAfter-- == 0)
            return nullptr;
        ++outstanding;
        return std::malloc(size);
    }

    void deallocate(void* memory) override
    {
        // A refused request was never counted, and take() hands back a null pointer after a
        // failure, so null must not lower the count.
        outstanding -= memory != nullptr;
        std::free(memory);
    }

    int outstanding = 0;
    int refuseAfter = -1;
};

class Container : public testing::Test {
protected:
    // The body runs before the members are destroyed, so a buffer still held by the creator would
    // show up here too.
    ~Container() override { EXPECT_EQ(allocator.outstanding, 0); }

    /// The output, or "code N".
    std::string take(const EncryptionResult& result)
    {
        // Copied before the buffer is released, since the bytes belong to the result.
        std::string text(result.bytes());
        allocator.deallocate(result.data);
        return result.code == 0 ? text : "code " + std::to_string(result.code);
    }

    /// Works on an exact copy, so that a sanitizer sees any read past the end.
    std::string open(const std::string& container, const void* key = KEY.data())
    {
        const std::vector<char> copy(container.begin(), container.end());
        return take(creator.open({copy.data(), copy.size()}, key));
    }

    // Must stay above the creator, which is given its address: members are constructed in this
    // order and destroyed in reverse.
    CountingAllocator allocator;
    zant::ZantEncryptionCreator creator{&allocator};
};

TEST(Ciphers, GiveTheKnownAnswers)
{
    std::map<std::string, uint32_t> ids = {{"MARS-1", zant::MARS}};
    for (const auto& kind : support::CIPHERS_OF_BOTAN)
        ids[kind.name] = kind.id;

    std::ifstream file(support::projectRoot() / "tests/net/crypto/known-answers.txt");
    std::string name, keyHex, plainHex, cipherHex;
    // Skips the first line of the file, which is not a row of answers.
    std::getline(file, name);
    int rows = 0;
    for (; file >> name >> keyHex >> plainHex >> cipherHex; ++rows) {
        std::string key = hex2bin(keyHex), forward = hex2bin(plainHex), back = hex2bin(cipherHex);
        if (ids.contains(name)) {
            const auto cipher = support::makeCipher(ids[name], key);
            cipher->encryptBlock(raw(forward));
            cipher->decryptBlock(raw(back));
        } else if (name == "AES-256") {
            AESUtil aes;
            aes.setKey(key.data(), key.size());
            aes.encryptBlock(raw(forward), raw(forward));
            aes.decryptBlock(raw(back), raw(back));
        } else {
            // Every name that is neither in the map nor AES-256 ends up here, so a misspelt row
            // would be run as Camellia and fail on its answer.
            uint32_t table[CAMELLIA_TABLE_WORDS];
            Camellia_Ekeygen(key.size() * 8, raw(key), table);
            Camellia_EncryptBlock(key.size() * 8, raw(forward), table, raw(forward));
            Camellia_DecryptBlock(key.size() * 8, raw(back), table, raw(back));
        }
        EXPECT_EQ(toLowerHex(forward.data(), forward.size()), cipherHex) << name;
        EXPECT_EQ(toLowerHex(back.data(), back.size()), plainHex) << name;
    }
    // A file that could not be opened gives no rows and no failed comparison; this count is what
    // catches it.
    EXPECT_EQ(rows, 26);
}

TEST_F(Container, IsLaidOutAsDocumented)
{
    std::string sealed = take(creator.seal("x", 1, 77, KEY.data()));
    ASSERT_EQ(sealed.size(), 76u);
    // Six 32-bit fields are interleaved over the first 24 bytes, lowest byte first: field 1 lies
    // at offsets 1, 7, 13 and 19.
    const auto field = [&](int index) {
        const uint8_t* at = raw(sealed) + index;
        return uint32_t(at[0] | at[6] << 8 | at[12] << 16 | uint32_t{at[18]} << 24);
    };
    // The first output of a Mersenne twister seeded with 77, the seed given to seal(). Salt and
    // mask undo the disguise of the other fields. The order matters: field 3 is byte-reversed
    // before the mask is applied, field 4 after it.
    const uint32_t salt = field(0), mask = std::mt19937(77)();
    EXPECT_EQ(rotateRight(field(1), salt) ^ salt, 0x00010000u);
    EXPECT_EQ(~field(2), mask);
    EXPECT_EQ(reverseBytes(field(3)) ^ mask, zant::AES128);
    EXPECT_EQ(reverseBytes(field(4) ^ mask), 77u);
    EXPECT_EQ(rotateLeft(field(5), salt) ^ salt, 0x5a414e54u);

    // Hashes the padded key followed by the data. This resembles HMAC, but 0x5c is the inner pad
    // and 0x36 the outer one, and the key is not extended to a 64-byte block, so a standard HMAC
    // gives a different tag.
    const auto keyed = [](char pad, const std::string& data) {
        std::string key = KEY;
        std::ranges::for_each(key, [pad](char& byte) { byte ^= pad; });
        return hex2bin(SHA256()(key + data));
    };
    std::string tag = keyed(0x36, keyed(0x5c, sealed.substr(0, 44)));
    // The tag over the first 44 bytes is stored as eight big-endian words, each rotated by the
    // salt: left if the salt is odd, right if it is even.
    for (int i = 0; i < 32; i += 4)
        EXPECT_EQ(readBig32(raw(sealed) + 44 + i),
                  (salt % 2 ? rotateLeft : rotateRight)(readBig32(raw(tag) + i), salt));
}

TEST_F(Container, OpensOnlyWithTheKeyItWasSealedWith)
{
    std::mt19937 random(2);
    std::set<uint32_t> picked;
    for (uint32_t pick = 0; pick < 50; ++pick) {
        // Lengths run from 1 to 50 bytes, so both whole and partly filled cipher blocks occur.
        const std::string plain = randomBytes(random, 1 + pick);
        const std::string keyed = take(creator.seal(plain, pick, random(), KEY.data()));
        const std::string keyless = take(creator.seal(plain, pick, random(), nullptr));
        picked.insert(zant::ContainerUtil::readAlgorithmId(keyed.data()));
        EXPECT_EQ(open(keyed), plain);
        EXPECT_EQ(open(keyless, nullptr), plain);
        EXPECT_EQ(open(keyed, nullptr), "code 3");
        EXPECT_EQ(open(keyless), "code 3");
    }
    EXPECT_EQ(picked.size(), SUITE_SIZE);
}

TEST_F(Container, IsRefusedWithAnyByteChangedOrCutAnywhere)
{
    for (uint32_t pick = 0; pick < SUITE_SIZE; ++pick) {
        const std::string sealed = take(creator.seal("u_user_id=5&shard=s1", pick, pick * 7919, KEY.data()));
        for (size_t i = 0; i < sealed.size(); ++i) {
            std::string changed = sealed;
            // Flips a single bit, a different one from byte to byte: at i = 10 it is bit 2. Which
            // check refuses the result depends on the place, so any code is accepted.
            changed[i] ^= static_cast<char>(1 << i % 8);
            EXPECT_TRUE(open(changed).starts_with("code ")) << i;
            EXPECT_TRUE(open(sealed.substr(0, i)).starts_with("code ")) << i;
        }
    }
}

TEST_F(Container, RefusesALongerLengthOrAnotherVersionUnderAValidTrailer)
{
    const auto resealedWithChange = [&](size_t offset) {
        std::string sealed = take(creator.seal("short", 1, 5, nullptr));
        sealed[offset] ^= 0x40;
        // Writes a matching trailer over the altered bytes. Otherwise the tag check would refuse
        // the container first and the checks on length and version would go untested.
        zant::ContainerUtil(nullptr, 0).writeTrailer(raw(sealed), sealed.size());
        return open(sealed, nullptr);
    };
    EXPECT_EQ(resealedWithChange(zant::ContainerUtil::HEADER_SIZE + 3), "code 3");
    // Offset 1 is the lowest byte of interleaved field 1, the one that decodes to 0x00010000 in
    // the layout test.
    EXPECT_EQ(resealedWithChange(1), "code 4");
}

TEST_F(Container, FailsCleanlyWhicheverAllocationIsRefused)
{
    // Refusing the first or second request gives code 6, the third or fourth code 1. The count
    // checked at the end of the test shows that buffers granted before a refusal were given back.
    for (int granted = 0; granted < 4; ++granted) {
        allocator.refuseAfter = granted;
        EXPECT_EQ(take(creator.seal("text", 3, 4, nullptr)), granted < 2 ? "code 6" : "code 1");
    }
}

TEST(Generators, FollowTheirReferences)
{
    zant::rand::RandomMersenneTwister twister(42);
    std::mt19937 reference(42);
    // The generator's state holds 624 words, so 1500 outputs include two refills after the first
    // batch.
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(twister.next(), reference());
    const uint32_t seeds[] = {0x123, 0x234, 0x345, 0x456};
    // Reuses a generator that is part way through its state, so seeding has to reset its position
    // as well as its words.
    twister.seedArray(seeds, 4);
    EXPECT_EQ(twister.next(), 1067595299u);

    // From seed 0 the four words are 0, 1, 1812433255 and 1900727105.
    const uint32_t w = 1900727105;
    EXPECT_EQ(zant::rand::RandomXorShift(0).next(), w ^ (w >> 19));

    uint8_t table[256], inverse[256];
    makeRandomPermutation(twister, table, inverse);
    // Checking all 256 positions also proves that no value occurs twice in the table: a repeated
    // one would need two different inverses.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(inverse[table[i]], i);
}

TEST(Generators, YarrowChangesItsKeyAtTheGateAndOnEnoughEntropy)
{
    // Returns bytes 160 to 175, the eleventh 16-byte block, of output drawn in two requests. Where
    // the first request ends is the only difference between calls with equal samples.
    const auto eleventhBlock = [](uint32_t firstRequest, int samples) {
        zant::rand::RandomYarrow yarrow(9);
        for (int i = 0; i < samples; ++i)
            yarrow.addEntropy(0, "data", 4, 32);
        std::string out(176, '\0');
        yarrow.generate(raw(out), firstRequest);
        yarrow.generate(raw(out) + firstRequest, out.size() - firstRequest);
        return out.substr(160);
    };
    // A first request of nine blocks leaves the eleventh as it is in one long request, while one
    // of ten blocks changes it. For the entropy, seven samples make no difference and the eighth
    // does.
    EXPECT_EQ(eleventhBlock(144, 0), eleventhBlock(176, 0));
    EXPECT_NE(eleventhBlock(160, 0), eleventhBlock(176, 0));
    EXPECT_EQ(eleventhBlock(176, 7), eleventhBlock(176, 0));
    EXPECT_NE(eleventhBlock(176, 8), eleventhBlock(176, 0));
}

TEST_F(Container, IsKeyedByTheDigestOfTheSharedKeyOnce)
{
    VeloManager velo;
    const auto sealedBy = [&velo] {
        EXPECT_EQ(velo.encrypt("body", 4), 0);
        return std::string(velo.getResult().bytes());
    };
    // Setting the shared key does not key anything yet: the next container still opens without a
    // key. The first generateKey() puts the digest of "secret" to use, and the second finds it
    // spent and goes back to no key.
    velo.setSharedSecurityKey("secret");
    EXPECT_EQ(open(sealedBy(), nullptr), "body");
    velo.generateKey("");
    EXPECT_EQ(open(sealedBy(), hex2bin(SHA256()("secret")).data()), "body");
    velo.generateKey("");
    EXPECT_EQ(open(sealedBy(), nullptr), "body");

    velo.setKey("0102030405");
    const std::string sealed = sealedBy();
    // The five key bytes are filled up with 27 zero bytes to make 32.
    EXPECT_EQ(open(sealed, (hex2bin("0102030405") + std::string(27, '\0')).data()), "body");
    EXPECT_EQ(velo.decrypt(sealed.data(), sealed.size()), 0);
    EXPECT_EQ(velo.getResult().bytes(), "body");
    // A failed call must also drop the "body" left by the successful one, so that an old result
    // cannot be mistaken for a new one.
    EXPECT_EQ(velo.decrypt(sealed.data(), 55), -1);
    EXPECT_EQ(velo.getResult().code, EncryptionResult::NoResult);
}

}  // namespace
