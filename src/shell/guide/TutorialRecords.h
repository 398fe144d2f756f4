#pragma once

#include "base/platform/UserPreferences.h"
#include "data/master/ConstData.h"
#include "data/master/records/GuideRecords.h"

#include <optional>

/// What the two halves of TutorialOutGame share: the preference keys, the bits of a step and its lookups.
namespace tutorial {

inline constexpr const char* KEY_STEP = "tutori_step";
inline constexpr const char* KEY_BIT_FLAG = "tutori_bit_flag";
inline constexpr const char* KEY_INDIVIDUAL_PLAYED = "tutori_indeiviual_played_id_list";
inline constexpr const char* KEY_OPENING = "opening_tutorial_id_list";
inline constexpr const char* KEY_HASH = "tutorial_hash";

/// The bits of a step's bit_map.
enum StepBit : int32_t {
    SAVE_ON_START = 1,
    SAVE_ON_END = 2,
    SERVER_LINKED = 4,  ///< the server records its end itself
    BLACK_COVER = 8,
    MUTE_NEXT_BGM = 16,
};

/// The last step that still leads somewhere; from step 99 on the tutorial is over.
inline constexpr int32_t LAST_PLAYING_STEP = 98;

inline UserPreferences& preferences()
{
    return *UserPreferences::getInstance();
}

inline bool hasBit(const TutorialData& record, StepBit bit)
{
    return (record.bit_map & bit) != 0;
}

inline std::optional<TutorialData> stepRecord(int32_t step)
{
    TutorialData record;
    const ConstData* data = ConstData::getInstance();
    if (data && data->getTutorialDataFromStep(step, &record))
        return record;
    return std::nullopt;
}

/// The step that leads to this one.
inline std::optional<TutorialData> stepBefore(int32_t step)
{
    TutorialData record;
    const ConstData* data = ConstData::getInstance();
    if (data && data->getTutorialDataFromNextStep(step, &record))
        return record;
    return std::nullopt;
}

/// The drama of a step's group at an index; 0 or less for none.
inline int32_t scenarioOf(const TutorialData& record, int32_t index)
{
    const ConstData* data = ConstData::getInstance();
    return data ? data->getTutorialScenarioIdFromGroupId(record.scenario_group_id, index) : 0;
}

}  // namespace tutorial
