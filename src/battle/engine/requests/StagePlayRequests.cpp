/*
 * Picks the give-up record for a kind of battle and packs saved turns into one JSON array. The
 * record comes back through its base type, and its virtual setup() then fills the fields of the
 * kind that was chosen.
 */
#include "battle/engine/requests/StagePlayRequests.h"

std::unique_ptr<PostDataKVS_stageGiveUp> PostDataKVS_stageGiveUp::createPostDataKVS(eGameMode mode,
                                                                                    eGameConnectType connection)
{
    // The connection is tested before the mode, so an Advent battle played with others still gets
    // the multi record.
    if (connection == eGameConnectType::Multi)
        return std::make_unique<PostDataKVS_multiGiveUp>();
    if (mode == eGameMode::Advent)
        return std::make_unique<PostDataKVS_adventGiveUp>();
    if (mode == eGameMode::Live)
        return std::make_unique<PostDataKVS_liveStageGiveUp>();
    return std::make_unique<PostDataKVS_stageGiveUp>();
}

void PostDataKVS_saveTurnInfo::setTurnData(const std::map<int32_t, std::pair<int32_t, std::string>>& records)
{
    // The map hands the texts over by rising turn number. Only the second half of each pair is
    // used, and it must be valid JSON already; no records give "[]".
    std::vector<std::string> texts;
    for (const auto& [turn, record] : records)
        texts.push_back(record.second);
    turn_data = '[' + join(texts) + ']';
}
