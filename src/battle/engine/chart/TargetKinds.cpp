/*
 * Looks up size, drawing order and direction for a target kind, and turns noises into other kinds.
 * Radii and scale share one table and one index function, so a kind with a new size needs a row in
 * the first and a branch in the second. No state is kept.
 */
#include "battle/engine/chart/TargetKinds.h"

namespace {

using enum eInspirationType;

struct TargetSize {
    float firstTouchRadius;
    float chainTouchRadius;
    float noiseTouchRadius;
    float collisionRadius;
    float actionScale;
};

constexpr TargetSize SIZES[] = {
    {53, 60, 15, 45, 0.0f},
    {83, 100, 24, 75, 0.0f},
    {53, 60, 15, 45, 0.5f},
    {53, 60, 15, 45, 2.0f},
};

const TargetSize& sizeOf(eInspirationType type)
{
    return SIZES[inspirationTypeToSizeTableIndex(type)];
}

}  // namespace

eInspirationType changeTypeNoiseToSoul(eInspirationType type)
{
    // Mother and treasure noises also pass the general noise test, so they must be picked out
    // before it.
    if (type == NoiseMother)
        return SoulMother;
    if (type == NoiseTreasure)
        return SoulTreasure;
    return checkTypeIsNoise(type) ? SoulNormal : type;
}

eInspirationType changeTypeNoiseToInspiration(eInspirationType type)
{
    return checkTypeIsNoise(type) && type != NoiseTreasure ? Normal : type;
}

int32_t inspirationTypeToSizeTableIndex(eInspirationType type)
{
    if (type == Big || type == NoiseMother || type == SoulMother)
        return 1;
    if (type == NoiseBig || checkTypeIsShooter(type))
        return 2;
    return type == NoiseRhythm ? 3 : 0;
}

float getTouchRadius(eInspirationType type, int32_t tracedCount)
{
    const TargetSize& size = sizeOf(type);
    // A noise keeps one radius however long the chain is, whereas a Big target grows from 83 to
    // 100 once something is traced.
    if (checkTypeIsNoise(type))
        return size.noiseTouchRadius;
    return tracedCount < 1 ? size.firstTouchRadius : size.chainTouchRadius;
}

float getCollisionRadius(eInspirationType type)
{
    return sizeOf(type).collisionRadius;
}

float getActionScale(eInspirationType type)
{
    return sizeOf(type).actionScale;
}

int32_t calcLocalZOrder(eInspirationType type, eColorIndex color)
{
    constexpr int32_t NOISE = 10000, HEART = 101, INSPIRATION = 100, SOUL = 0;
    if (checkTypeIsNoise(type))
        return NOISE;
    if (checkTypeIsInspiration(type))
        return color == eColorIndex::Pink ? HEART : INSPIRATION;
    return SOUL;
}

float getShooterDegrees(eInspirationType type)
{
    if (!checkTypeIsShooter(type))
        return 0;
    // Relies on the shooters standing clockwise and without gaps in the enum: ShooterRight is two
    // past ShooterUp, hence 90 degrees.
    return 45.0f * static_cast<float>(static_cast<int32_t>(type) - static_cast<int32_t>(ShooterUp));
}
