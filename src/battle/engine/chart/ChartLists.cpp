/*
 * Draws random picks from lists of weights or values, using the shared generator.
 */
#include "battle/engine/chart/ChartLists.h"

#include "engine/services/Random.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace chart {

std::optional<int32_t> drawWeighted(std::span<const int32_t> weights)
{
    const int64_t sum = std::accumulate(weights.begin(), weights.end(), int64_t{0});
    if (sum < 1)
        return std::nullopt;
    const auto highest = static_cast<int32_t>(std::min<int64_t>(sum - 1, std::numeric_limits<int32_t>::max()));
    // Weights 2, 0 and 3 give a lot from 0 to 4: 0 and 1 pick index 0, the others index 2. A zero
    // weight is passed over.
    int64_t rest = engine::Random::shared().integer(0, highest);
    int32_t index = 0;
    while (rest >= weights[index])
        rest -= weights[index++];
    return index;
}

int32_t drawOneOf(std::span<const int32_t> values)
{
    return values[engine::Random::shared().integer(0, countOf(values) - 1)];
}

}  // namespace chart
