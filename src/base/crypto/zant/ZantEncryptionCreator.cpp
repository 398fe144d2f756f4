/*
 * Turns an algorithm id into a live cipher and packs or unpacks whole containers with it. The id
 * comes from the caller, the suite table or a container's header, but `create` does the building
 * and checking in each case. A cipher's memory comes from the allocator, so it has to go back
 * through `destroy` and not through `delete`.
 */
#include "base/crypto/zant/ZantEncryptionCreator.h"

#include "base/crypto/ciphers/Ciphers.h"
#include "base/crypto/zant/ZantEncryptionAllocator.h"

#include <algorithm>

namespace zant {

using namespace internal::algorithm;

namespace {

using Setup = ZantEncryptionAlgorithm::Setup;

// Gives the cipher constructors one common signature, so that the table can hold them as plain
// function pointers.
template <typename Cipher>
ZantEncryptionAlgorithm* make(const Setup& setup)
{
    return setup.allocator->make<Cipher>(setup);
}

struct Entry {
    uint32_t id;
    ZantEncryptionAlgorithm* (*make)(const Setup&);
};

/// The fifty slots of the random pick are this list five times over.
constexpr Entry SUITE[] = {
    {SEED, make<EncryptionAlgorithmSeed>},         {AES128, make<EncryptionAlgorithmAES128>},
    {BLOWFISH, make<EncryptionAlgorithmBlowfish>}, {CAST128, make<EncryptionAlgorithmCast>},
    {CAMELLIA, make<EncryptionAlgorithmCamellia>}, {SERPENT, make<EncryptionAlgorithmSerpent>},
    {TWOFISH, make<EncryptionAlgorithmTwofish>},   {IDEA, make<EncryptionAlgorithmIDEA>},
    {MARS, make<EncryptionAlgorithmMARS>},         {MISTY1, make<EncryptionAlgorithmMisty1>},
};

}  // namespace

ZantEncryptionAlgorithm* ZantEncryptionCreator::create(uint32_t algorithmId, uint32_t parameter, const void* key) const
{
    const auto* entry = std::ranges::find(SUITE, algorithmId, &Entry::id);
    if (entry == std::end(SUITE))
        return nullptr;
    auto* cipher = entry->make({algorithmId, parameter, _allocator, key});
    // Without a generator `makeKeyBytes` fills in nothing, so such a cipher is given back at once.
    // `destroy` also accepts the null of a failed allocation.
    if (cipher && cipher->isUsable())
        return cipher;
    destroy(cipher);
    return nullptr;
}

ZantEncryptionAlgorithm* ZantEncryptionCreator::createRandom(uint32_t pick, uint32_t parameter, const void* key) const
{
    // The table's order decides the outcome: a pick of 37 leaves 7, which is IDEA.
    return create(SUITE[pick % std::size(SUITE)].id, parameter, key);
}

ZantEncryptionAlgorithm* ZantEncryptionCreator::createFromContainer(const void* data, uint32_t size,
                                                                    const void* key) const
{
    // The length is checked first because the id and the parameter are read straight from the
    // header.
    if (!data || size < ContainerUtil::OVERHEAD)
        return nullptr;
    return create(ContainerUtil::readAlgorithmId(data), ContainerUtil::readParameter(data), key);
}

void ZantEncryptionCreator::destroy(ZantEncryptionAlgorithm* algorithm) const
{
    _allocator->dispose(algorithm);
}

EncryptionResult ZantEncryptionCreator::seal(std::string_view plain, uint32_t pick, uint32_t parameter,
                                             const void* key) const
{
    auto* cipher = createRandom(pick, parameter, key);
    const auto result = cipher ? cipher->encryptToContainer(plain.data(), plain.size()) : EncryptionResult{};
    destroy(cipher);
    return result;
}

// The parameter travels in the header, so a container sealed with a null key is opened with a null
// key too.
EncryptionResult ZantEncryptionCreator::open(std::string_view container, const void* key) const
{
    auto* cipher = createFromContainer(container.data(), container.size(), key);
    const auto result = cipher ? cipher->decryptFromContainer(container.data(), container.size()) : EncryptionResult{};
    destroy(cipher);
    return result;
}

}  // namespace zant
