/*
 * Pins down the lookup functions for kinds of targets: which group a kind belongs to, what it
 * turns into, how large it is and how high it is drawn. The functions depend on their arguments
 * alone, so the tests need no controller or rig and compare plain tables of expected values.
 */
#include "battle/engine/chart/TargetKinds.h"

#include <gtest/gtest.h>

namespace {

using enum eInspirationType;

TEST(TargetTables, KindsAreInspirationsNoisesOrSouls)
{
    // Runs past both ends of the groups: 0, 20 and 21 belong to none of them.
    for (int32_t kind = 0; kind <= 21; ++kind) {
        const auto type = static_cast<eInspirationType>(kind);
        EXPECT_EQ(checkTypeIsInspiration(type), kind == 1 || kind == 2) << kind;
        EXPECT_EQ(checkTypeIsNoise(type), kind >= 3 && kind <= 8) << kind;
        EXPECT_EQ(checkTypeIsSoul(type), kind >= 9 && kind <= 19) << kind;
    }
}

TEST(TargetTables, SkillsTurnNoisesIntoSoulsOrInspirations)
{
    struct Case {
        eInspirationType noise, soul, inspiration;
    };
    // A treasure noise has no inspiration to become and stays as it is. The last two rows show
    // that kinds which are not noises pass through both functions unchanged.
    const Case cases[] = {
        {NoiseNormal, SoulNormal, Normal}, {NoisePerfect, SoulNormal, Normal},
        {NoiseMother, SoulMother, Normal}, {NoiseTreasure, SoulTreasure, NoiseTreasure},
        {NoiseBig, SoulNormal, Normal},    {NoiseRhythm, SoulNormal, Normal},
        {Normal, Normal, Normal},          {SoulMother, SoulMother, SoulMother},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(changeTypeNoiseToSoul(c.noise), c.soul) << static_cast<int>(c.noise);
        EXPECT_EQ(changeTypeNoiseToInspiration(c.noise), c.inspiration) << static_cast<int>(c.noise);
    }
}

TEST(TargetTables, SizesFollowTheKind)
{
    struct Case {
        eInspirationType type;
        int32_t row;
        float firstTouch, chainTouch, collision, actionScale;
    };
    // The row alone does not settle the touch radius: NoiseMother shares row 1 with Big but is
    // touched within 24, not 83 or 100.
    const Case cases[] = {
        {Normal, 0, 53, 60, 45, 0},           {Big, 1, 83, 100, 75, 0},        {NoiseMother, 1, 24, 24, 75, 0},
        {SoulMother, 1, 83, 100, 75, 0},      {NoiseBig, 2, 15, 15, 45, 0.5f}, {ShooterUp, 2, 53, 60, 45, 0.5f},
        {ShooterLeftUp, 2, 53, 60, 45, 0.5f}, {NoiseRhythm, 3, 15, 15, 45, 2}, {NoiseNormal, 0, 15, 15, 45, 0},
        {SoulNormal, 0, 53, 60, 45, 0},
    };
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(inspirationTypeToSizeTableIndex(c.type), c.row) << type;
        // The second argument is 0 for the first touch; 3 stands for a chain under way, which is
        // wider for some kinds.
        EXPECT_FLOAT_EQ(getTouchRadius(c.type, 0), c.firstTouch) << type;
        EXPECT_FLOAT_EQ(getTouchRadius(c.type, 3), c.chainTouch) << type;
        EXPECT_FLOAT_EQ(getCollisionRadius(c.type), c.collision) << type;
        EXPECT_FLOAT_EQ(getActionScale(c.type), c.actionScale) << type;
    }
}

TEST(TargetTables, NoisesLieOverHeartsAndHeartsOverTheRest)
{
    EXPECT_EQ(calcLocalZOrder(NoiseNormal, eColorIndex::Red), 10000);
    EXPECT_EQ(calcLocalZOrder(Normal, eColorIndex::Red), 100);
    // Pink adds 1 to the 100 of an inspiration, but nothing to a soul, which stays at 0.
    EXPECT_EQ(calcLocalZOrder(Big, eColorIndex::Pink), 101);
    EXPECT_EQ(calcLocalZOrder(SoulNormal, eColorIndex::Pink), 0);
    EXPECT_EQ(calcLocalZOrder(None, eColorIndex::Blue), 0);
}

}  // namespace
