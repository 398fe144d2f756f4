#include "base/crypto/zant/ZantEncryptionAlgorithm.h"

#include "base/crypto/Bits.h"
#include "base/crypto/zant/ZantEncryptionAllocator.h"

#include <algorithm>

namespace zant {

using namespace util;
using Result = EncryptionResult;

namespace {

constexpr uint32_t LENGTH_SIZE = 4;
constexpr uint8_t FILL = 0xff;

}  // namespace

ZantEncryptionAlgorithm::ZantEncryptionAlgorithm(const Setup& setup, Mode mode)
    : _allocator(setup.allocator), _randomCreator(setup.allocator),
      _random(_randomCreator.createByIndex(setup.algorithmId + setup.parameter, setup.parameter)),
      _parameter(setup.parameter), _algorithmId(setup.algorithmId), _mode(mode),
      _container(setup.key, rand::RandomMersenneTwister(setup.parameter).next())
{}

ZantEncryptionAlgorithm::~ZantEncryptionAlgorithm()
{
    _randomCreator.destroy(_random);
}

Result ZantEncryptionAlgorithm::encrypt(const void* data, uint32_t size)
{
    Block chain = _restartChain();
    const uint32_t padded = roundUp(size, blockSize());
    auto* section = static_cast<uint8_t*>(_allocator->allocate(LENGTH_SIZE + padded));
    if (!section)
        return Result::failure(Result::OutOfMemory);

    writeBig32(section, size ^ _random->next());
    uint8_t* blocks = section + LENGTH_SIZE;
    copyPadded(blocks, data, padded, size);
    for (uint8_t* block = blocks; block != blocks + padded; block += blockSize()) {
        _mixIn(block, chain);
        encryptBlock(block);
        chain = _chainAfter(block);
    }
    return {section, LENGTH_SIZE + padded, Result::Success};
}

Result ZantEncryptionAlgorithm::decrypt(const void* data, uint32_t size)
{
    Block chain = _restartChain();
    if (!data || size < LENGTH_SIZE + blockSize())
        return Result::failure(Result::NoInput);

    const auto* section = static_cast<const uint8_t*>(data);
    const uint32_t padded = size - LENGTH_SIZE;
    const uint32_t length = readBig32(section) ^ _random->next();
    if (padded % blockSize() != 0 || length > padded)
        return Result::failure(Result::Invalid);

    auto* plain = static_cast<uint8_t*>(_allocator->allocate(size));
    if (!plain)
        return Result::failure(Result::OutOfMemory);

    std::copy_n(section + LENGTH_SIZE, padded, plain);
    for (uint8_t* block = plain; block != plain + padded; block += blockSize()) {
        const Block nextChain = _chainAfter(block);
        decryptBlock(block);
        _mixIn(block, chain);
        chain = nextChain;
    }
    return {plain, length, Result::Success};
}

Result ZantEncryptionAlgorithm::encryptToContainer(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return Result::failure(Result::NoInput);
    const Result section = encrypt(data, size);
    if (section.code != Result::Success)
        return section;

    const uint32_t total = section.size + ContainerUtil::OVERHEAD;
    auto* container = static_cast<uint8_t*>(_allocator->allocate(total));
    if (container) {
        const uint32_t salt = _parameter + readLittle32(section.data + section.size - 4);
        _container.writeHeader(container, salt, _algorithmId, _parameter);
        std::copy_n(section.data, section.size, container + ContainerUtil::HEADER_SIZE);
        _container.writeTrailer(container, total);
    }
    _allocator->deallocate(section.data);
    return container ? Result{container, total, Result::Success} : Result::failure(Result::OutOfMemory);
}

Result ZantEncryptionAlgorithm::decryptFromContainer(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return Result::failure(Result::NoInput);

    const auto* container = static_cast<const uint8_t*>(data);
    if (size < ContainerUtil::OVERHEAD || !ContainerUtil::checkSignature(container) ||
        ContainerUtil::readAlgorithmId(container) != _algorithmId || !_container.checkTrailer(container, size))
        return Result::failure(Result::Invalid);
    if (!ContainerUtil::checkVersion(container))
        return Result::failure(Result::WrongVersion);
    return decrypt(container + ContainerUtil::HEADER_SIZE, size - ContainerUtil::OVERHEAD);
}

void ZantEncryptionAlgorithm::copyPadded(uint8_t* destination, const void* source, uint32_t paddedSize, uint32_t size)
{
    std::copy_n(static_cast<const uint8_t*>(source), size, destination);
    std::fill(destination + size, destination + paddedSize, FILL);
}

/// Gives the vector, and leaves the generator at the word that masks the length.
ZantEncryptionAlgorithm::Block ZantEncryptionAlgorithm::_restartChain()
{
    _random->seed(_parameter);
    for (uint32_t skipped = (_random->next() & _mode.skipMask) + 1; skipped > 0; --skipped)
        _random->next();

    const auto write = _mode.chaining == Chaining::LittleEndianVector ? writeLittle32 : writeBig32;
    Block vector{};
    for (uint32_t i = 0; i < blockSize(); i += 4)
        write(&vector[i], _random->next());
    return vector;
}

ZantEncryptionAlgorithm::Block ZantEncryptionAlgorithm::_chainAfter(const uint8_t* cipherBlock) const
{
    const uint32_t first = _mode.chaining == Chaining::ExchangedHalves ? blockSize() / 2 : 0;
    Block chain{};
    std::rotate_copy(cipherBlock, cipherBlock + first, cipherBlock + blockSize(), chain.data());
    return chain;
}

void ZantEncryptionAlgorithm::_mixIn(uint8_t* block, const Block& chain) const
{
    for (uint32_t i = 0; i < blockSize(); i += 4)
        writeLittle32(block + i, readLittle32(block + i) ^ readLittle32(&chain[i]));
}

}  // namespace zant
