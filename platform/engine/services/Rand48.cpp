/*
 * Steps a 48-bit state by one multiplication and one addition.
 */
#include "engine/services/Rand48.h"

#include "engine/services/Random.h"

namespace engine {

namespace {
constexpr uint64_t LCG_MULTIPLIER = 0x5DEECE66Dull;
constexpr uint64_t LCG_INCREMENT = 0xB;
constexpr uint64_t MASK = (1ull << 48) - 1;
}  // namespace

Rand48& Rand48::shared()
{
    static Rand48 instance(Random::shared().next());
    return instance;
}

int32_t Rand48::next()
{
    _state = (LCG_MULTIPLIER * _state + LCG_INCREMENT) & MASK;
    // Dropping 17 of the 48 bits leaves 31, so the result is never negative.
    return static_cast<int32_t>(_state >> 17);
}

}  // namespace engine
