#pragma once

#include "data/json/Json.h"

/// One place in a ranking of the ranked battle.
struct ResponseEndContentsRankingData {
    std::string shard_id;
    int32_t u_user_id = 0;
    std::string user_name;
    int32_t m_unit_id = 0;  ///< The leading character.
    int32_t rank = 0;
    int32_t classId = 0;
    int32_t fan = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, shard_id, u_user_id, user_name, m_unit_id, rank);
        ar("class", classId);
        JSON_FIELDS(ar, fan);
    }

    /// Whether it is the player of this game: the same shard and the same user.
    bool isLocalPlayer() const;

    /// The shard of the player's account, which the connection keeps (top/ installs the reader); null without a
    /// connection, and then no place is the player's.
    using PlayerShard = const std::string* (*)();
    static void installPlayerShard(PlayerShard reader);
};

/// A fan reward that a ranked battle has just reached.
struct ResponseEndContentsBonusData {
    int32_t m_battle_fan_achieve_id = 0;
    int32_t type = 0;
    int32_t id = 0;
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_battle_fan_achieve_id, type, id, num); }
};
