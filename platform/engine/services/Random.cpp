/*
 * Draws raw bits from the Mersenne Twister and shapes them into ranges by its own arithmetic.
 */
#include "engine/services/Random.h"

#include <random>

namespace engine {

struct Random::Twister : std::mt19937 {};

Random& Random::shared()
{
    static Random instance(std::random_device{}());
    return instance;
}

Random::Random(uint32_t value) : _twister(std::make_unique<Twister>())
{
    seed(value);
}

Random::~Random() = default;

void Random::seed(uint32_t value)
{
    _twister->seed(value);
}

uint32_t Random::next()
{
    return static_cast<uint32_t>((*_twister)());
}

uint32_t Random::below(uint32_t count)
{
    if (count == 0)
        return 0;
    // The lowest draws are thrown away so that every remainder is equally likely.
    const uint32_t surplus = (0u - count) % count;
    // For a count of 10 the surplus is 2^32 mod 10 = 6: draws 0 to 5 are repeated, and the other
    // 4294967290 split evenly.
    uint32_t draw = next();
    while (draw < surplus)
        draw = next();
    return draw % count;
}

int32_t Random::integer(int32_t low, int32_t high)
{
    if (high < low)
        return low;
    // Unsigned arithmetic avoids signed overflow; the full 32-bit range has 2^32 values, which
    // wraps to 0.
    const uint32_t count = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1;
    const bool wholeRange = count == 0;
    return static_cast<int32_t>(static_cast<uint32_t>(low) + (wholeRange ? next() : below(count)));
}

float Random::real(float low, float high)
{
    // A float holds 24 bits exactly, so the unit never rounds up to 1.
    const float unit = static_cast<float>(next() >> 8) * 0x1p-24f;
    return low + (high - low) * unit;
}

}  // namespace engine
