#pragma once

#include <cstdint>

struct AdventAchieveRewardInfo;
struct EndContentsRewardData;
struct LiveRewardGroupInfo;
struct MissionRewardInfo;
struct ResponseDropList;

/// One reward that a result page hands out. Exactly one of the references is set; they point into master data or
/// into the pre-data of the page.
struct ResultItemData {
    /// A character that the same result already gave once is counted as its pieces.
    static constexpr int32_t TYPE_CHARA = 1;
    static constexpr int32_t TYPE_CHARA_DUPLICATE = 8;

    const MissionRewardInfo* missionReward = nullptr;
    const ResponseDropList* dropRecord = nullptr;
    const EndContentsRewardData* battleReward = nullptr;
    const AdventAchieveRewardInfo* eventPointReward = nullptr;
    const LiveRewardGroupInfo* liveRewardGroup = nullptr;
    bool isDuplicate = false;
    bool isNew = false;

    int32_t getType() const;
    int32_t getID() const;
    int32_t getNum() const;
};
