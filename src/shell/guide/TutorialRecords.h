#pragma once

#include "data/saves/TutorialProgress.h"

/// What the two halves of TutorialOutGame share beyond the saved progress's keys and lookups: the last step that
/// leads somewhere, the test of a step's bits, and its dramas.
namespace tutorial {

/// The last step that still leads somewhere; from step 99 on the tutorial is over.
inline constexpr int32_t LAST_PLAYING_STEP = 98;

inline bool hasBit(const TutorialData& record, StepBit bit)
{
    return (record.bit_map & bit) != 0;
}

/// The drama of a step's group at an index; 0 or less for none.
inline int32_t scenarioOf(const TutorialData& record, int32_t index)
{
    const ConstData* data = ConstData::getInstance();
    return data ? data->getTutorialScenarioIdFromGroupId(record.scenario_group_id, index) : 0;
}

}  // namespace tutorial
