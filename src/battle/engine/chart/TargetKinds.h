#pragma once

#include "battle/engine/chart/ChartTypes.h"

constexpr bool checkTypeIsInspiration(eInspirationType type)
{
    return type == eInspirationType::Normal || type == eInspirationType::Big;
}

constexpr bool checkTypeIsNoise(eInspirationType type)
{
    return type >= eInspirationType::NoiseNormal && type <= eInspirationType::NoiseRhythm;
}

/// Shooters are souls too.
constexpr bool checkTypeIsSoul(eInspirationType type)
{
    return type >= eInspirationType::SoulNormal && type <= eInspirationType::ShooterLeftUp;
}

constexpr bool checkTypeIsShooter(eInspirationType type)
{
    return type >= eInspirationType::ShooterUp && type <= eInspirationType::ShooterLeftUp;
}

constexpr bool checkTypeIsTreasure(eInspirationType type)
{
    return type == eInspirationType::NoiseTreasure || type == eInspirationType::SoulTreasure;
}

/// Both leave every other kind as it is; a treasure noise never becomes an inspiration.
eInspirationType changeTypeNoiseToSoul(eInspirationType type);
eInspirationType changeTypeNoiseToInspiration(eInspirationType type);

int32_t inspirationTypeToSizeTableIndex(eInspirationType type);
/// Targets are easier to catch once a chain has begun; noises are small to the finger.
float getTouchRadius(eInspirationType type, int32_t tracedCount);
float getCollisionRadius(eInspirationType type);
/// How much a noise of this kind grows beyond its plain size.
float getActionScale(eInspirationType type);
/// Noises are drawn over hearts, hearts over other inspirations, and souls lie beneath all.
int32_t calcLocalZOrder(eInspirationType type, eColorIndex color);

/// Clockwise from straight up; 0 for anything but a shooter.
float getShooterDegrees(eInspirationType type);
