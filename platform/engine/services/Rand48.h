#pragma once

#include <cstdint>

namespace engine {

/// The 48-bit linear congruential generator of the C library's `drand48` family (x' = 0x5DEECE66D x + 11 mod 2^48),
/// kept as an object so that a seed gives the same numbers everywhere and nobody else's draws disturb it.
class Rand48 {
public:
    /// The generator that the whole game draws from, on the main thread; seeded with the shared `Random`.
    static Rand48& shared();

    explicit Rand48(uint32_t seed = 0) { this->seed(seed); }

    /// As `srand48`: the seed becomes the high 32 bits, under 0x330E.
    void seed(uint32_t value) { _state = (static_cast<uint64_t>(value) << 16) | 0x330Eu; }
    uint64_t state() const { return _state; }

    /// As `lrand48`: the next state's high 31 bits, from 0 to 2^31 - 1.
    int32_t next();
    /// The next value times 2^-31: uniform from 0 up to 1.
    double unit() { return next() * 0x1p-31; }

private:
    uint64_t _state = 0;
};

}  // namespace engine
