/*
 * Adds up what an action has burst and its combo. The stored counts are not limited; the limit is
 * applied when they are read.
 */
#include "battle/engine/records/ActionQueueData.h"

#include <algorithm>
#include <numeric>

namespace {

int32_t capped(int32_t count)
{
    return std::min(count, ActionQueueData::COUNT_LIMIT);
}

}  // namespace

int32_t ActionQueueData::getBurstCount_Inspiration(eColorIndex colorIndex, bool includeRainbow) const
{
    const int32_t index = static_cast<int32_t>(colorIndex);
    if (index < 0 || index >= COLOR_INDEX_COUNT)
        return 0;
    int32_t count = inspirationBursts[index];
    // Rainbow bursts count for every other colour too: 3 of a colour and 2 of Rainbow give 5,
    // while Rainbow itself gives 2, not 4.
    if (includeRainbow && colorIndex != eColorIndex::Rainbow)
        count += inspirationBursts[static_cast<int32_t>(eColorIndex::Rainbow)];
    return capped(count);
}

int32_t ActionQueueData::getBurstCount_Inspiration() const
{
    return capped(std::accumulate(inspirationBursts.begin(), inspirationBursts.end(), 0));
}

int32_t ActionQueueData::getBurstCount_Noise() const
{
    return capped(noiseBursts[Plain] + noiseBursts[Mother]);
}

int32_t ActionQueueData::getBurstCount() const
{
    return capped(getBurstCount_Inspiration() + getBurstCount_Noise());
}

void ActionQueueData::addComboCount(int32_t count)
{
    _comboCount += count;
    // Keeps the largest single addition: adding 2, 5 and 3 gives a combo of 10 and a largest
    // increment of 5, before the limit.
    _maxComboIncrement = std::max(_maxComboIncrement, count);
}

int32_t ActionQueueData::getComboCount() const
{
    return capped(_comboCount);
}

int32_t ActionQueueData::getMaxComboIncrementCount() const
{
    return capped(_maxComboIncrement);
}
