/*
 * Describes the requests about characters, teams, accessories and items, one record per kind of
 * request, tied to its command by the argument of PostRecord. A caller fills the public fields,
 * and addPairs then turns them into the pairs to send. Records without fields add nothing of their
 * own. Several records replace an empty list with a fixed value, so empty does not always mean
 * left out.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

#include <array>

// The number itself is sent as enhance_type, so the values are part of the protocol and cannot be
// renumbered on this side alone.
enum class eEnhanceApiType : int32_t { None = 0, Level = 1, PowerUp = 2, LeaderSkill = 3, Skill = 4 };

// Characters and teams

struct PostDataKVS_getUserUnitList : PostRecord<API_NAME::GET_USER_UNIT_LIST> {};
struct PostDataKVS_getTeamList : PostRecord<API_NAME::GET_USER_UNIT_TEAM> {};

struct PostDataKVS_setTeam : PostRecord<API_NAME::UPDATE_USER_UNIT_TEAM> {
    struct Team {
        int32_t team_no = 0;
        // Plain text here; addPairs encodes it.
        std::string team_name;
        std::vector<int32_t> unit_nos;  ///< 0 is an empty slot.
    };

    // Sent in this order: the n-th entry of each joined string belongs to the n-th team.
    std::vector<Team> teams;
    bool is_tutorial = false;

    void addPairs() override;
};

/// The one record of a signed-in player that goes without the user id and the shard.
struct PostDataKVS_enhance : PostRecord<API_NAME::EXEC_USER_UNIT_ENHANCE> {
    eEnhanceApiType enhance_type = eEnhanceApiType::None;
    int32_t m_unit_id = 0;
    // Paired by index with itemCounts; entries beyond the shorter of the two are not sent.
    std::vector<int32_t> itemIds;
    std::vector<int32_t> itemCounts;
    bool is_tutorial = false;

    void addPairs() override;
};

struct PostDataKVS_awakenUnit : PostRecord<API_NAME::EXEC_USER_UNIT_AWAKEN> {
    int32_t m_unit_id = 0;
    int32_t is_item = 0;
    bool is_tutorial = false;

    void addPairs() override
    {
        POST_FIELDS(m_unit_id, is_item);
        addUnlessZero("is_tutorial", is_tutorial);
    }
};

struct PostDataKVS_setRentalUnit : PostRecord<API_NAME::SET_RENTAL_UNIT> {
    int32_t m_unit_id = 0;

    void addPairs() override { POST_FIELDS(m_unit_id); }
};

struct PostDataKVS_getRentalBonus : PostRecord<API_NAME::GET_RENTAL_UNIT_BONUS> {};
struct PostDataKVS_receiveRentalBonus : PostRecord<API_NAME::RECEIVE_RENTAL_UNIT_BONUS> {};

// Accessories

struct PostDataKVS_getAccessory : PostRecord<API_NAME::GET_USER_ACCESSORY> {
    // An empty list is sent as "0".
    std::vector<int32_t> m_accessory_id;

    void addPairs() override { add("m_accessory_id", m_accessory_id.empty() ? "0" : join(m_accessory_id)); }
};

struct PostDataKVS_equipAccessory : PostRecord<API_NAME::EQUIP_ACCESSORY> {
    int32_t m_unit_id = 0;
    int32_t user_accessory_id = 0;
    int32_t slot_no = 0;

    void addPairs() override { POST_FIELDS(m_unit_id, user_accessory_id, slot_no); }
};

/// Fills several slots at once.
struct PostDataKVS_equipAccessoryVariable : PostRecord<API_NAME::EQUIP_ACCESSORY> {
    int32_t m_unit_id = 0;
    // Goes to the same command and under the same key as the single id of
    // PostDataKVS_equipAccessory, but as a joined list. Empty, it is sent as "0".
    std::vector<int32_t> user_accessory_id;
    // Empty, it is sent as "1". The lengths of the two lists are not compared, so the caller has
    // to keep them matched.
    std::vector<int32_t> slot_no;

    void addPairs() override;
};

struct PostDataKVS_growAccessory : PostRecord<API_NAME::EXEC_ACCESSORY_STRENGTH> {
    int32_t user_accessory_id = 0;

    void addPairs() override { POST_FIELDS(user_accessory_id); }
};

struct PostDataKVS_evolveAccessory : PostRecord<API_NAME::EXEC_ACCESSORY_EVOLUTION> {
    int32_t target_user_accessory_id = 0;
    std::array<int32_t, 5> material_user_accessory_id = {};  ///< 0 is an empty place.

    void addPairs() override;
};

struct PostDataKVS_sellAccessory : PostRecord<API_NAME::EXEC_ACCESSORY_SELL> {
    std::vector<int32_t> user_accessory_id;

    // Joined with '|', while the other lists of accessories leave the separator to join's default:
    // {12, 15} gives "12|15".
    void addPairs() override { add("user_accessory_id", join(user_accessory_id, '|')); }
};

struct PostDataKVS_lockAccessory : PostRecord<API_NAME::EXEC_ACCESSORY_LOCK> {
    std::vector<int32_t> lock_user_accessory_ids;
    std::vector<int32_t> unlock_user_accessory_ids;

    void addPairs() override
    {
        // The two lists are handled separately, so one request can lock some accessories and
        // unlock others.
        addUnlessEmpty("lock_user_accessory_ids", join(lock_user_accessory_ids));
        addUnlessEmpty("unlock_user_accessory_ids", join(unlock_user_accessory_ids));
    }
};

// Items

struct PostDataKVS_getUserItemList : PostRecord<API_NAME::GET_USER_ITEM_LIST> {};

struct PostDataKVS_sellItem : PostRecord<API_NAME::SELL_ITEM> {
    int32_t m_item_id = 0;

    void addPairs() override { POST_FIELDS(m_item_id); }
};
