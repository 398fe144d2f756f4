/*
 * Turns the filled records of a finished battle into the fields of a request. A derived addPairs()
 * runs its parent's first, so the common fields lead and each record appends its own. Fields must
 * be filled before that, by setup() or, for the room, by takeRoom().
 */
#include "battle/engine/requests/StageEndRequests.h"

#include "session/MultiDataManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// An empty group keeps its place, even at the front.
std::string flagsText(const std::vector<std::vector<int32_t>>& groups)
{
    std::vector<std::string> texts;
    // Each group is taken by value, so the record keeps its own flags. The groups {1,0,5}, {} and
    // {0} give "1,0,1||0": the place of a group tells which boss it belongs to.
    for (std::vector<int32_t> flags : groups) {
        std::ranges::replace_if(
            flags, [](int32_t flag) { return flag != 0; }, 1);
        texts.push_back(fmt::to_string(fmt::join(flags, ",")));
    }
    return fmt::to_string(fmt::join(texts, "|"));
}

}  // namespace

void PostDataKVS_endStageBase::addPairs()
{
    POST_FIELDS(m_stage_id, result, team_no, fever_num);
    addIfPositive("heart_inspiretion_num", heart_inspiretion_num);

    // Works on a copy, so turn itself stays as the battle gave it. Counts below one go out as one:
    // 3, 0, 2 becomes 3, 1, 2, and an empty list is sent as a single 1.
    std::vector<int32_t> counts = turn;
    std::ranges::replace_if(
        counts, [](int32_t count) { return count < 1; }, 1);
    add("turn", counts.empty() ? "1" : join(counts, '|'));
}

void PostDataKVS_endStage::addPairs()
{
    PostDataKVS_endStageBase::addPairs();
    POST_FIELDS(score);
    addUnlessZero("tutorial_step", tutorial_step);
    addUnlessZero("chip", chip);
    addUnlessEmpty("noise_drop_flgs", flagsText(noise_drop_flgs));

    // Each use becomes a pair of skill id and count, in rising order of id because the map is
    // sorted.
    std::vector<std::vector<int32_t>> uses;
    for (const auto& [skillId, count] : skill)
        uses.push_back({skillId, count});
    addUnlessEmpty("skill", join(uses));

    addUnlessZero("max_chain_num", max_chain_num);
    addUnlessZero("max_burst_num", max_burst_num);
    addUnlessZero("total_inspiration_burst_num", total_inspiration_burst_num);
    addUnlessZero("total_noise_burst_num", total_noise_burst_num);
    addUnlessZero("fun_gage", fun_gage);
    addUnlessZero("noise_num", noise_num);
    addUnlessZero("noise_damage", noise_damage);
}

void PostDataKVS_multiEndStage::takeRoom()
{
    // Without a room the three fields keep what they had.
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr()) {
        is_host = room->isHostPlayer();
        room_id = room->mRoomData.mRoomName;
        session_id = room->mSessionId;
    }
}
