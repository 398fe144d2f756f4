/*
 * Reads one mission with its rewards, and works out the progress where the answer leaves it out.
 */
#include "data/account/records/MissionData.h"

// Clears everything except the progress, which therefore survives a read that fails before
// reaching it.
void MissionData::init()
{
    *this = {.part = part, .whole = whole};
}

void MissionData::serialize(json::Archive& ar)
{
    json::attempt([&] {
        init();
        JSON_FIELDS(ar, mission_id, display_order, is_cleared, is_received, challenge_dest_id);
        for (const std::string digit : {"1", "2", "3"}) {
            MissionRewardData reward;
            ar("mission_reward_name_" + digit, reward.name);
            ar("mission_reward_obj_type_" + digit, reward.objectType);
            ar("mission_reward_obj_id_" + digit, reward.objectId);
            ar("mission_reward_obj_num_" + digit, reward.num);
            // Unused reward slots have a count of 0 and are dropped, so there may be fewer than
            // three.
            if (reward.num > 0)
                rewards.push_back(std::move(reward));
        }
        if (!ar.optional("whole", whole))
            whole = 1;
        // Needs whole settled first: without either number, a cleared mission stands at 1 of 1,
        // another at 0 of 1.
        if (!ar.optional("part", part))
            part = isClear() ? whole : 0;
    });
}
