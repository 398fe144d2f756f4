#include "base/crypto/zant/Random.h"

#include "base/crypto/Bits.h"
#include "base/crypto/zant/ContainerUtil.h"
#include "base/crypto/zant/ZantEncryptionAllocator.h"
#include "engine/services/Clock.h"

#include <algorithm>
#include <numeric>

namespace zant::rand {

namespace {

constexpr uint32_t SEED_MULTIPLIER = 1812433253;
constexpr uint32_t FAST_THRESHOLD_BITS = 100;
constexpr uint32_t SLOW_THRESHOLD_BITS = 160;
constexpr uint32_t BLOCKS_PER_GATE = 10;

constexpr uint32_t folded(uint32_t word)
{
    return word ^ (word >> 30);
}

}  // namespace

uint32_t RandomMersenneTwister::next()
{
    if (_index == WORDS)
        _regenerate();
    uint32_t y = _state[_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680;
    y ^= (y << 15) & 0xefc60000;
    return y ^ (y >> 18);
}

void RandomMersenneTwister::seed(uint32_t value)
{
    _state[0] = value;
    for (uint32_t i = 1; i < WORDS; ++i)
        _state[i] = SEED_MULTIPLIER * folded(_state[i - 1]) + i;
    _index = WORDS;
}

void RandomMersenneTwister::seedArray(const uint32_t* values, uint32_t count)
{
    seed(19650218);
    uint32_t i = 1;
    const auto advance = [&] {
        if (++i == WORDS) {
            _state[0] = _state[WORDS - 1];
            i = 1;
        }
    };
    for (uint32_t step = 0; step < std::max(WORDS, count); ++step, advance())
        _state[i] = (_state[i] ^ (folded(_state[i - 1]) * 1664525)) + values[step % count] + step % count;
    for (uint32_t step = 1; step < WORDS; ++step, advance())
        _state[i] = (_state[i] ^ (folded(_state[i - 1]) * 1566083941)) - i;
    _state[0] = 0x80000000;
}

void RandomMersenneTwister::_regenerate()
{
    constexpr uint32_t MIDDLE = 397;
    for (uint32_t i = 0; i < WORDS; ++i) {
        const uint32_t y = (_state[i] & 0x80000000) | (_state[(i + 1) % WORDS] & 0x7fffffff);
        _state[i] = _state[(i + MIDDLE) % WORDS] ^ (y >> 1) ^ (y & 1 ? 0x9908b0df : 0);
    }
    _index = 0;
}

uint32_t RandomXorShift::next()
{
    const auto [x, y, z, w] = _state;
    const uint32_t t = x ^ (x << 11);
    _state = {y, z, w, w ^ (w >> 19) ^ t ^ (t >> 8)};
    return _state.back();
}

void RandomXorShift::seed(uint32_t value)
{
    for (uint32_t i = 0; i < _state.size(); ++i)
        _state[i] = value = i + SEED_MULTIPLIER * folded(value);
}

void RandomXorShift::seedArray(const uint32_t* values, uint32_t count)
{
    seed(values[0]);
    for (uint32_t i = 0; i < count; ++i)
        seed(next());
}

uint32_t RandomYarrow::next()
{
    const auto now = static_cast<uint32_t>(engine::Clock::unixSeconds());
    uint8_t bytes[4];
    util::writeLittle32(bytes, now);
    addEntropy(now % SOURCES, bytes, sizeof bytes, 32);
    generate(bytes, sizeof bytes);
    return util::readLittle32(bytes);
}

void RandomYarrow::seed(uint32_t value)
{
    RandomYarrow::seedArray(&value, 1);
}

void RandomYarrow::seedArray(const uint32_t* values, uint32_t count)
{
    constexpr uint32_t LEAST_WORDS = 8;
    for (uint32_t i = 0; i < std::max(count, LEAST_WORDS); ++i) {
        uint8_t bytes[4];
        util::writeLittle32(bytes, values[i % count]);
        _fastPool.update(bytes, sizeof bytes);
    }
    _reseedFast();
}

void RandomYarrow::addEntropy(uint32_t source, const void* data, uint32_t size, uint32_t estimateBits)
{
    if (_toFast[source]) {
        _fastPool.update(data, size);
        _fastEstimate[source] += estimateBits;
        if (_fastEstimate[source] >= FAST_THRESHOLD_BITS)
            _reseedFast();
    } else {
        _slowPool.update(data, size);
        _slowEstimate[source] = std::min(_slowEstimate[source] + estimateBits, SLOW_THRESHOLD_BITS);
        if (std::ranges::count(_slowEstimate, SLOW_THRESHOLD_BITS) >= 2)
            _reseedSlow();
    }
    _toFast[source] = !_toFast[source];
}

void RandomYarrow::generate(uint8_t* out, uint32_t size)
{
    for (uint32_t done = 0; done < size; done += AES_BLOCK_BYTES, ++_gateCount) {
        uint8_t block[AES_BLOCK_BYTES];
        _outputBlock(block);
        std::copy_n(block, std::min<uint32_t>(size - done, AES_BLOCK_BYTES), out + done);
    }
    if (_gateCount >= BLOCKS_PER_GATE) {
        _outputBlock(_key.data());
        _cipher.setKey(_key.data(), _key.size());
        _gateCount = 0;
    }
}

void RandomYarrow::_reseedFast()
{
    _fastPool.update(_key.data(), _key.size());
    _takeKeyFrom(_fastPool);
    _fastEstimate = {};
}

void RandomYarrow::_reseedSlow()
{
    _fastPool.finish();
    _slowPool.update(_key.data(), _key.size());
    _slowPool.update(_fastPool.digest(), _fastPool.digestSize());
    _takeKeyFrom(_slowPool);
    _fastPool.init();
    _fastEstimate = {};
    _slowEstimate = {};
}

void RandomYarrow::_takeKeyFrom(util::Sha2Util& pool)
{
    pool.finish();
    std::copy_n(pool.digest(), _key.size(), _key.data());
    pool.init();
    _cipher.setKey(_key.data(), _key.size());
    _counter = {};
    _cipher.encryptBlock(_counter.data(), _counter.data());
}

void RandomYarrow::_outputBlock(uint8_t* out)
{
    _cipher.encryptBlock(_counter.data(), out);
    for (auto digit = _counter.rbegin(); digit != _counter.rend(); ++digit) {
        if (++*digit != 0)
            break;
    }
}

}  // namespace zant::rand

namespace zant {

rand::AlgorithmRandom* ZantRandomCreator::create(uint32_t kindId, uint32_t seed) const
{
    switch (kindId) {
    case XOR_SHIFT: return _allocator->make<rand::RandomXorShift>(seed);
    case MERSENNE_TWISTER: return _allocator->make<rand::RandomMersenneTwister>(seed);
    default: return nullptr;
    }
}

rand::AlgorithmRandom* ZantRandomCreator::createByIndex(uint32_t index, uint32_t seed) const
{
    return create(index % 2 == 0 ? XOR_SHIFT : MERSENNE_TWISTER, seed);
}

rand::AlgorithmRandom* ZantRandomCreator::createFromContainer(const void* header) const
{
    return create(ContainerUtil::readAlgorithmId(header), ContainerUtil::readParameter(header));
}

void ZantRandomCreator::destroy(rand::AlgorithmRandom* random) const
{
    _allocator->dispose(random);
}

void util::makeRandomPermutation(rand::AlgorithmRandom& random, uint8_t table[256], uint8_t inverse[256])
{
    std::iota(table, table + 256, 0);
    for (uint32_t i = 256; i >= 2; --i)
        std::swap(table[i - 1], table[random.nextBelow(i)]);
    for (int i = 0; i < 256; ++i)
        inverse[table[i]] = static_cast<uint8_t>(i);
}

}  // namespace zant
