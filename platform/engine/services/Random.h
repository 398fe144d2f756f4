#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

namespace engine {

/// An MT19937 generator with distributions of its own, so that a seed gives the same numbers with every compiler.
class Random {
public:
    /// The generator that the whole game draws from, on the main thread. Seeded by the system until told otherwise.
    static Random& shared();

    explicit Random(uint32_t seed);
    ~Random();

    void seed(uint32_t seed);

    /// The next 32 raw bits.
    uint32_t next();

    /// Uniform from `low` to `high`, both included; `low` when the range is empty.
    int32_t integer(int32_t low, int32_t high);

    /// Uniform below `count`; 0 when that is 0.
    uint32_t below(uint32_t count);

    /// Uniform from `low` up to `high`.
    float real(float low = 0, float high = 1);

    template <class Range>
    void shuffle(Range& range)
    {
        const auto first = std::begin(range);
        for (auto left = static_cast<uint32_t>(std::size(range)); left > 1; --left)
            std::iter_swap(first + (left - 1), first + below(left));
    }

private:
    struct Twister;  // keeps <random> out of this header
    std::unique_ptr<Twister> _twister;
};

}  // namespace engine
