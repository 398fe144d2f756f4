// The sealed container that requests and answers travel in, with the key of a session and without one.

#include "Fuzz.h"

#include "base/crypto/zant/ZantEncryptionAllocator.h"
#include "base/crypto/zant/ZantEncryptionCreator.h"

#include <array>

namespace {

const std::array<uint8_t, 32> key = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

zant::ZantEncryptionAllocator allocator;
const zant::ZantEncryptionCreator creator{&allocator};

std::string take(const zant::EncryptionResult& result)
{
    std::string bytes(result.bytes());
    allocator.deallocate(result.data);
    return bytes;
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> sealed;
    const std::string plain = "u_user_id=5&shard=s1&name=%E3%83%9F%E3%83%8A";
    for (uint32_t pick = 0; pick < 50; pick += 3) {
        sealed.push_back(take(creator.seal(plain.substr(0, 1 + pick % plain.size()), pick, pick * 7919, key.data())));
        sealed.push_back(take(creator.seal(plain, pick, pick * 104729, nullptr)));
    }
    return sealed;
}

void setUp() {}

void tearDown() {}

void feed(std::string_view input)
{
    // An exact copy, so that a sanitizer sees any read past the end.
    const std::vector<char> copy(input.begin(), input.end());
    take(creator.open({copy.data(), copy.size()}, key.data()));
    take(creator.open({copy.data(), copy.size()}, nullptr));
}

}  // namespace fuzz
