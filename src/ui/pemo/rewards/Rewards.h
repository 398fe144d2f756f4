#pragma once

#include <cstdint>

namespace engine {
class Node;
}

struct MissionRewardData;

// Types are eServerObjectType values.
namespace Pemo {

class Conductor;

/// False, with nothing set, for a type that is no reward. The id is left alone for a type that has none.
bool getRewardTypeAndIdFromServerObjectTypeAndObjectMasterId(int32_t objectType, int32_t masterId, int32_t& rewardType,
                                                             int32_t& rewardId);
/// Whether the two may be shown as one, with their counts added.
bool isStackableReward(const MissionRewardData& first, const MissionRewardData& second);
int32_t getRewardWeightForSort(int32_t type, int32_t id, int32_t count);

/// A square icon with the count or, when `small`, one for a line of text. Null when the reward has none.
/// The conductor keeps the new mark in step with the others of its list.
engine::Node* createRewardIconNode(int32_t type, int32_t id, int64_t count, bool small, bool isNew,
                                   Conductor* conductor = nullptr);

}  // namespace Pemo
