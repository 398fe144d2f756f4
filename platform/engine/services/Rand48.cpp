#include "engine/services/Rand48.h"

#include "engine/services/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t MASK = (1ull << 48) - 1;
}  // namespace

Rand48& Rand48::shared()
{
    static Rand48 instance(Random::shared().next());
    return instance;
}

int32_t Rand48::next()
{
    _state = (kMultiplier * _state + kIncrement) & MASK;
    return static_cast<int32_t>(_state >> 17);
}

}  // namespace engine
