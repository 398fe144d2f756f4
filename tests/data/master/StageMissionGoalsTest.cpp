#include "data/master/StageMissionGoals.h"
#include "data/master/records/StageRecords.h"

#include <gtest/gtest.h>

namespace {

/// A cleared battle: 12,000 points in 9 turns, two skills, no continue, a chain of 14, a burst of 6, 3 target and 2
/// noise bursts, 40 damage from noise, 55 % of the team's strength left, a full team of water (1).
StageMissionFacts battle()
{
    return {.score = 12000,
            .turns = 9,
            .skillUses = 2,
            .continues = 0,
            .longestChain = 14,
            .largestBurst = 6,
            .targetBursts = 3,
            .noiseBursts = 2,
            .noiseDamage = 40,
            .hpPercent = 55,
            .teamAttribute = 1};
}

struct Case {
    int32_t type;
    int32_t value;
    bool met;
};

TEST(StageMissionGoals, judgesEachTypeAtItsBoundary)
{
    const Case cases[] = {
        {1, 0, true},                         // clear
        {2, 12000, true}, {2, 12001, false},  // score at least
        {3, 2, true},     {3, 3, false},      // skills at least
        {4, 0, true},                         // no continue
        {6, 14, true},    {6, 15, false},     // chain at least
        {7, 9, true},     {7, 8, false},      // within turns
        {8, 1, true},     {8, 2, false},      // all of one attribute
        {9, 6, true},     {9, 7, false},      // burst at least
        {10, 55, true},   {10, 56, false},    // strength left, in percent
        {11, 0, false},                       // no skill
        {13, 0, false},                       // no damage from noise
        {14, 3, true},    {14, 4, false},     // target bursts
        {15, 2, true},    {15, 3, false},     // noise bursts
        {5, 0, false},    {12, 0, false},     // types no stage uses
    };
    for (const Case& c : cases) {
        StageMissionInfo mission;
        mission.type = c.type;
        mission.value = c.value;
        EXPECT_EQ(isStageMissionMet(mission, battle()), c.met) << "type " << c.type << ", value " << c.value;
    }
}

TEST(StageMissionGoals, theAbsenceGoalsHoldWhenNothingHappened)
{
    StageMissionFacts spotless = battle();
    spotless.skillUses = 0;
    spotless.noiseDamage = 0;
    spotless.continues = 0;
    for (const int32_t type : {4, 11, 13}) {
        StageMissionInfo mission;
        mission.type = type;
        EXPECT_TRUE(isStageMissionMet(mission, spotless)) << "type " << type;
    }
    StageMissionFacts continued = battle();
    continued.continues = 1;
    StageMissionInfo noContinue;
    noContinue.type = 4;
    EXPECT_FALSE(isStageMissionMet(noContinue, continued));
}

TEST(StageMissionGoals, aMixedOrShortTeamMeetsNoAttribute)
{
    StageMissionFacts mixed = battle();
    mixed.teamAttribute = 0;
    StageMissionInfo mission;
    mission.type = 8;
    for (const int32_t attribute : {1, 2, 3, 4, 5}) {
        mission.value = attribute;
        EXPECT_FALSE(isStageMissionMet(mission, mixed)) << "attribute " << attribute;
    }
}

}  // namespace
