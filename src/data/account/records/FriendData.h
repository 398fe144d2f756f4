#pragma once

#include "data/account/records/UnitData.h"

using EquippedAccessories = std::array<AccessoryData, std::tuple_size_v<AccessorySlots>>;

/// Another player, as a friend, a friend request or a search result.
struct FriendData {
    int32_t friend_id = 0;
    int32_t friend_favorite_flag = 0;
    int32_t friend_u_user_id = 0;
    std::string friend_name;
    int32_t friend_level = 1;
    int32_t friend_degree = 1;
    int32_t friend_play_minutes = 0;  ///< Since they last played.
    int32_t friend_leader = 1;        ///< The character they lend.
    int32_t friend_unit_exp = 0;
    int32_t friend_unit_level = 1;
    int32_t friend_phase = 0;
    int32_t friend_power_bonus = 0;
    int32_t friend_heal_bonus = 0;
    int32_t friend_hp_bonus = 0;
    int32_t friend_luck_bonus = 0;
    int32_t friend_leader_skill_level = 1;
    int32_t friend_skill_level = 1;
    int32_t friend_evolution_num = 0;
    AccessorySlots friend_equipment_item{};  ///< Master ids.
    AccessorySlots friend_equipment_item_level{};
    std::string shard_id;
    int32_t auid = 0;
    int32_t since_days = 0;  ///< With since_min, the age of a request.
    int32_t since_min = 0;

    // See GameLogic::calcFriendUnitData.
    EquippedAccessories accessories;
    UnitData unit;

    void serialize(json::Archive& ar);
};

/// Another player's character that can be borrowed for a stage.
struct HelperUserData {
    int32_t u_user_id = 0;
    int32_t auid = 0;
    std::string shard;
    std::string user_name;
    int32_t user_level = 0;
    int32_t m_unit_id = 0;
    int32_t unit_level = 0;
    AccessorySlots m_accessory_id{};
    AccessorySlots accessory_level{};
    int32_t is_friend = 0;
    int32_t is_ghost = 0;  ///< A stand-in that belongs to no player.
    int32_t power = 0;     ///< This and the next three are bonuses.
    int32_t hp = 0;
    int32_t heal = 0;
    int32_t luck = 0;
    int32_t phase = 0;
    int32_t skill_level = 0;
    int32_t leader_skill_level = 0;

    // See GameLogic::calcHelperUnitData.
    EquippedAccessories accessories;
    UnitData unit;

    void init() { *this = {}; }
    bool isDummyUnit() const { return is_ghost != 0; }
    /// For offering friendship after the battle.
    FriendData toFriendData() const;

    void serialize(json::Archive& ar);
};
