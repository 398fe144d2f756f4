#pragma once

#include "data/eGameMode.h"
#include "net/requests/PostDataKVS.h"

#include <map>
#include <memory>

class StageController;
struct StageSaveData;

// The records of a battle's continue, abandonment and saved turns. Their set-ups read the battle or its snapshot
// (StagePlayRequests_Setup.cpp).

struct PostDataKVS_stageContinue : PostRecord<API_NAME::EXEC_STAGE_CONTINUE> {
    int32_t m_stage_id = 0;
    /// The continues that the battle has had so far: a battle resumed from the snapshot taken as its team fell asks
    /// again for one that the server may have paid already.
    int32_t continue_num = 0;

    virtual void setup(const StageController* controller);

    void addPairs() override { POST_FIELDS(m_stage_id, continue_num); }
};

struct PostDataKVS_adventContinue : PostRecord<API_NAME::ADVENT_CONTINUE, PostDataKVS_stageContinue> {};
struct PostDataKVS_multiContinue : PostRecord<API_NAME::MULTI_PLAY_CONTINUE, PostDataKVS_stageContinue> {};

struct PostDataKVS_stageGiveUp : PostRecord<API_NAME::EXEC_STAGE_GIVEUP> {
    /// The blank record that gives up a battle of this kind.
    static std::unique_ptr<PostDataKVS_stageGiveUp> createPostDataKVS(eGameMode mode, eGameConnectType connection);

    int32_t m_stage_id = 0;

    virtual void setup(const StageController* controller);
    /// For a battle that was interrupted and is not to be resumed.
    virtual void setup(const StageSaveData* saved);

    void addPairs() override { POST_FIELDS(m_stage_id); }
};

struct PostDataKVS_multiGiveUp : PostRecord<API_NAME::MULTI_PLAY_GIVEUP, PostDataKVS_stageGiveUp> {};

struct PostDataKVS_liveStageGiveUp : PostRecord<API_NAME::LIVE_STAGE_GIVEUP, PostDataKVS_stageGiveUp> {
    int32_t event_id = 0;

    void setup(const StageController* controller) override;
    void setup(const StageSaveData* saved) override;

    void addPairs() override
    {
        PostDataKVS_stageGiveUp::addPairs();
        POST_FIELDS(event_id);
    }
};

struct PostDataKVS_adventGiveUp : PostRecord<API_NAME::ADVENT_GIVEUP, PostDataKVS_stageGiveUp> {
    int32_t event_id = 0;
    int32_t team_no = 1;

    void setup(const StageController* controller) override;
    void setup(const StageSaveData* saved) override;

    void addPairs() override
    {
        PostDataKVS_stageGiveUp::addPairs();
        POST_FIELDS(event_id, team_no);
    }
};

/// Both fields are JSON texts.
struct PostDataKVS_saveTurnInfo : PostRecord<API_NAME::SAVE_TURN_INFO> {
    std::string turn_data;
    std::string play_info;

    /// Takes the text of each record, by turn number.
    void setTurnData(const std::map<int32_t, std::pair<int32_t, std::string>>& records);
    /// The player's four units and, in a ranked battle, the opponent's.
    void setPlayInfo(const StageController* controller);

    void addPairs() override { POST_FIELDS(turn_data, play_info); }
};
