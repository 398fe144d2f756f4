#pragma once

#include "data/json/Json.h"

struct MissionRewardData {
    std::string name;
    int32_t objectType = 0;
    int32_t objectId = 0;
    int32_t num = 0;
};

/// How far the player has come with one mission.
struct MissionData {
    int32_t mission_id = 0;
    int32_t display_order = 0;
    int32_t is_cleared = 0;
    int32_t is_received = 0;
    int32_t challenge_dest_id = 0;  ///< Where the challenge button leads.
    int32_t part = 0;
    int32_t whole = 0;
    std::vector<MissionRewardData> rewards;

    void init();
    bool isClear() const { return is_cleared != 0; }
    bool isRewardReceived() const { return is_received != 0; }

    /// Only reads. An entry that does not fit keeps what came before the fault, and fails nothing else.
    void serialize(json::Archive& ar);
};

struct MissionList {
    std::vector<MissionData> missions;
    bool mustFetch = true;
};
