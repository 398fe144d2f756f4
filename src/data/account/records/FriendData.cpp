/*
 * Maps friend and helper records to their JSON members and converts a helper into a friend record.
 * Equipment slots go through serializeSlots, which gets a name prefix in place of a full member
 * name.
 */
#include "data/account/records/FriendData.h"

void FriendData::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, friend_id, friend_favorite_flag, friend_u_user_id, since_days, since_min, shard_id, auid,
                friend_name, friend_level, friend_degree, friend_play_minutes, friend_leader, friend_unit_exp,
                friend_unit_level, friend_phase, friend_power_bonus, friend_heal_bonus, friend_hp_bonus,
                friend_luck_bonus, friend_leader_skill_level, friend_skill_level, friend_evolution_num);
    serializeSlots(ar, "friend_equipment_item_level_", friend_equipment_item_level);
    serializeSlots(ar, "friend_equipment_item_", friend_equipment_item);
}

FriendData HelperUserData::toFriendData() const
{
    // Fields not named here, such as friend_u_user_id, keep their defaults. Designated
    // initializers must follow the order of declaration, so reordering FriendData's fields breaks
    // this.
    return {.friend_name = user_name,
            .friend_level = user_level,
            .friend_leader = m_unit_id,
            .friend_unit_level = unit_level,
            .friend_phase = phase,
            .friend_leader_skill_level = leader_skill_level,
            .friend_skill_level = skill_level,
            .friend_equipment_item = m_accessory_id,
            .friend_equipment_item_level = accessory_level,
            .shard_id = shard,
            .auid = auid};
}

void HelperUserData::serialize(json::Archive& ar)
{
    // Clears old values first, because u_user_id and shard are optional and would otherwise
    // survive from an earlier read. When writing, this would wipe the very data to be saved.
    if (ar.isReading())
        init();
    JSON_OPTIONAL(ar, u_user_id, shard);
    JSON_FIELDS(ar, user_name, m_unit_id);
    serializeSlots(ar, "m_accessory_id0", m_accessory_id);
    serializeSlots(ar, "accessory_level0", accessory_level);
    JSON_FIELDS(ar, unit_level, user_level, auid, is_ghost, is_friend, power, hp, heal, luck, phase, skill_level,
                leader_skill_level);
}
