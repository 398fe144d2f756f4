#pragma once

#include "net/requests/PostDataKVS.h"

#include <map>

class StageController;

// The records of a finished battle's report. Their set-ups read the battle (StageEndRequests_Setup.cpp).

/// What every report of a finished battle begins with.
struct PostDataKVS_endStageBase : PostDataKVS_EncryptInterface {
    int32_t m_stage_id = 1;
    int32_t result = 0;  ///< 1 for a clear.
    int32_t team_no = 1;
    int32_t fever_num = 0;
    int32_t heart_inspiretion_num = 0;
    std::vector<int32_t> turn;  ///< The turns taken in each part of the stage.

    /// Copies the battle's results. Each record runs its parent's first.
    virtual void setup(const StageController* controller);

    void addPairs() override;
};

struct PostDataKVS_endStage : PostRecord<API_NAME::EXEC_STAGE_END, PostDataKVS_endStageBase> {
    int64_t score = 0;
    std::vector<int32_t> defeat_score;  ///< For each part that was won. Only a live event sends it.
    int32_t tutorial_step = 0;
    int32_t chip = 0;
    std::vector<std::vector<int32_t>> noise_drop_flgs;  ///< For each boss, which of its treasures were collected.
    std::map<int32_t, int32_t> skill;                   ///< Uses by skill id.
    int32_t max_chain_num = 0;
    int32_t max_burst_num = 0;
    int32_t total_inspiration_burst_num = 0;
    int32_t total_noise_burst_num = 0;
    int32_t fun_gage = 0;  ///< The HP that is left, in percent.
    int32_t noise_num = 0;
    int32_t noise_damage = 0;

    void setup(const StageController* controller) override;
    void addPairs() override;
};

struct PostDataKVS_endHighlyEffectiveStage : PostRecord<API_NAME::END_HIGHLY_EFFECTIVE_STAGE, PostDataKVS_endStage> {};

struct PostDataKVS_adventEndStage : PostRecord<API_NAME::ADVENT_END_STAGE, PostDataKVS_endStage> {
    int32_t event_id = 0;

    void setup(const StageController* controller) override;

    void addPairs() override
    {
        PostDataKVS_endStage::addPairs();
        POST_FIELDS(event_id);
    }
};

/// Its result is the number of parts that were won.
struct PostDataKVS_battleEndStage : PostRecord<API_NAME::BATTLE_END_STAGE, PostDataKVS_endStage> {
    std::string hash;

    void setup(const StageController* controller) override;

    void addPairs() override
    {
        PostDataKVS_endStage::addPairs();
        POST_FIELDS(hash);
    }
};

struct PostDataKVS_liveEndStage : PostRecord<API_NAME::LIVE_END_STAGE, PostDataKVS_endStage> {
    int32_t encore_count = 0;

    void setup(const StageController* controller) override;

    void addPairs() override
    {
        PostDataKVS_endStage::addPairs();
        POST_FIELDS(encore_count);
        addUnlessEmpty("defeat_score", join(defeat_score, '|'));
    }
};

struct PostDataKVS_multiEndStage : PostRecord<API_NAME::MULTI_PLAY_END, PostDataKVS_endStageBase> {
    void setup(const StageController* controller) override;

    bool is_host = false;
    std::string room_id;
    std::string session_id;
    bool is_mvp = false;
    int32_t is_single = 1;  ///< The room was lost on the way.

    /// The host flag, the room's name and the session of the current room, when there is one.
    void takeRoom();

    void addPairs() override
    {
        PostDataKVS_endStageBase::addPairs();
        POST_FIELDS(is_host, room_id, session_id, is_mvp);
        addUnlessZero("is_single", is_single);
    }
};

struct PostDataKVS_highlyEffectiveMultiEndStage
    : PostRecord<API_NAME::HIGHLY_EFFECTIVE_MULTI_END_STAGE, PostDataKVS_multiEndStage> {
    std::string multi_error_log;
    int32_t schedule_id = 0;

    void setup(const StageController* controller) override;

    void addPairs() override
    {
        PostDataKVS_multiEndStage::addPairs();
        addUnlessEmpty("multi_error_log", multi_error_log);
        POST_FIELDS(schedule_id);
    }
};

struct PostDataKVS_eventAdventMultiEndStage : PostRecord<API_NAME::ADVENT_MULTI_END_STAGE, PostDataKVS_multiEndStage> {
    int32_t event_id = 0;

    void setup(const StageController* controller) override;

    void addPairs() override
    {
        PostDataKVS_multiEndStage::addPairs();
        POST_FIELDS(event_id);
    }
};
