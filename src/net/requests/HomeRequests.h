/*
 * Defines the requests for the present box, missions and news. The lists need no arguments, so
 * they send just the user id and shard that toPostDataKVS adds. Claiming one mission's reward
 * shares a single base with two ids, and the derived records differ only in their command. The
 * present box records take their ids through constructors instead of open fields.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

// The present box

struct PostDataKVS_mailListGet : PostRecord<API_NAME::GET_PRESENT> {};

struct PostDataKVS_mailReceive : PostRecord<API_NAME::RECEIVE_PRESENT> {
    // The braces make a list of one id, so a single message goes through the same join as many.
    explicit PostDataKVS_mailReceive(const std::string& id) : message_id{id} {}
    explicit PostDataKVS_mailReceive(std::vector<std::string> ids) : message_id(std::move(ids)) {}

    std::vector<std::string> message_id;

    // The ids "a" and "b" go as "a,b"; an empty list still sends the key, with an empty value.
    void addPairs() override { add("message_id", join(message_id)); }
};

/// Without an id it deletes every message that has been read.
struct PostDataKVS_mailDeleteRead : PostRecord<API_NAME::DELETE_PRESENT> {
    // Being explicit, it keeps a plain string from turning silently into a delete request.
    explicit PostDataKVS_mailDeleteRead(std::string id = {}) : message_id(std::move(id)) {}

    std::string message_id;

    void addPairs() override { addUnlessEmpty("message_id", message_id); }
};

// Missions

struct PostDataKVS_listDailyMission : PostRecord<API_NAME::LIST_DAILY_MISSION> {};
struct PostDataKVS_listMasterMission : PostRecord<API_NAME::LIST_MASTER_MISSION> {};
struct PostDataKVS_listEventDailyMission : PostRecord<API_NAME::LIST_EVENT_DAILY_MISSION> {};
struct PostDataKVS_listEventMasterMission : PostRecord<API_NAME::LIST_EVENT_MASTER_MISSION> {};
struct PostDataKVS_listBingoMission : PostRecord<API_NAME::LIST_BINGO_MISSION_LIST> {};

/// Names one mission.
struct MissionRewardRequest : PostDataKVS_EncryptInterface {
    // Both ids go out even when 0, so the caller has to set the pair before sending.
    int32_t mission_series_id = 0;
    int32_t mission_id = 0;

    void addPairs() override { POST_FIELDS(mission_series_id, mission_id); }
};

struct PostDataKVS_receiveDMReward : PostRecord<API_NAME::RECEIVE_DAILY_MISSION_REWARD, MissionRewardRequest> {};
struct PostDataKVS_receiveMasterMissionReward
    : PostRecord<API_NAME::RECEIVE_MASTER_MISSION_REWARD, MissionRewardRequest> {};
struct PostDataKVS_receiveEventDailyMissionReward
    : PostRecord<API_NAME::RECEIVE_EVENT_DAILY_MISSION_REWARD, MissionRewardRequest> {};
struct PostDataKVS_receiveEventMasterMissionReward
    : PostRecord<API_NAME::RECEIVE_EVENT_MASTER_MISSION_REWARD, MissionRewardRequest> {};

// No mission is named here: the command, with the user id and shard, is the whole request.
struct PostDataKVS_receiveAllDMReward : PostRecord<API_NAME::RECEIVE_DAILY_MISSION_REWARD_ALL> {};
struct PostDataKVS_receiveAllMasterMissionReward : PostRecord<API_NAME::RECEIVE_MASTER_MISSION_REWARD_ALL> {};
struct PostDataKVS_receiveAllEventDailyMissionReward : PostRecord<API_NAME::RECEIVE_EVENT_DAILY_MISSION_REWARD_ALL> {};
struct PostDataKVS_receiveAllEventMasterMissionReward : PostRecord<API_NAME::RECEIVE_EVENT_MASTER_MISSION_REWARD_ALL> {
};

// News

struct PostDataKVS_getNewsList : PostRecord<API_NAME::GET_NEWS_LIST> {};

struct PostDataKVS_getNewsDetail : PostRecord<API_NAME::GET_NEWS_DETAIL> {
    int32_t info_id = 0;

    void addPairs() override { POST_FIELDS(info_id); }
};
