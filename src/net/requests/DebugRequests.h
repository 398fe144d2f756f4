#pragma once

#include "net/requests/PostDataKVS.h"

#include <algorithm>

// For changing an account on a development server. No screen sends these.

struct PostDataKVS_debugSetAllUnit : PostRecord<API_NAME::DEBUG_SET_ALL_UNIT> {};
struct PostDataKVS_debugSendMessage : PostRecord<API_NAME::DEBUG_SEND_MESSAGE> {};
struct PostDataKVS_debugSetYesterdayLogin : PostRecord<API_NAME::DEBUG_SET_YESTERDAY_LOGIN> {};

/// Carries one amount.
struct DebugAmountRequest : PostDataKVS_EncryptInterface {
    int32_t num = 0;

    void addPairs() override { POST_FIELDS(num); }
};

struct PostDataKVS_debugSetUserLevelNum : PostRecord<API_NAME::DEBUG_SET_USER_LEVEL_NUM, DebugAmountRequest> {};
struct PostDataKVS_debugSetDisksNum : PostRecord<API_NAME::DEBUG_SET_DISKS_NUM, DebugAmountRequest> {};
struct PostDataKVS_debugSetChipsNum : PostRecord<API_NAME::DEBUG_SET_CHIPS_NUM, DebugAmountRequest> {};
struct PostDataKVS_debugAddStamina : PostRecord<API_NAME::DEBUG_ADD_STAMINA, DebugAmountRequest> {};
struct PostDataKVS_debugSetStamina : PostRecord<API_NAME::DEBUG_SET_STAMINA, DebugAmountRequest> {};
struct PostDataKVS_debugSetAllUnitLevelNum : PostRecord<API_NAME::DEBUG_SET_ALL_UNIT_LEVEL_NUM, DebugAmountRequest> {};
struct PostDataKVS_debugSetFirstTimeMatch : PostRecord<API_NAME::DEBUG_SET_FIRST_TIME_MATCH, DebugAmountRequest> {};

struct PostDataKVS_debugSetRandomInvite : PostRecord<API_NAME::DEBUG_SET_RANDOM_INVITE> {
    std::string host_u_user_id;
    std::string host_shard_id;
    std::string room_id;

    void addPairs() override { POST_FIELDS(host_u_user_id, host_shard_id, room_id); }
};

struct PostDataKVS_debugAddAccessory : PostRecord<API_NAME::DEBUG_ADD_ACCESSORY> {
    int32_t m_accessory_id = 0;
    bool all_flg = false;

    void addPairs() override
    {
        add("m_accessory_id", std::max(m_accessory_id, 1));
        addUnlessZero("all_flg", all_flg);
    }
};

struct PostDataKVS_debugAddItem : PostRecord<API_NAME::DEBUG_ADD_ITEM> {
    int32_t m_item_id = 0;
    int32_t num = 0;
    bool all_flg = false;

    void addPairs() override
    {
        add("m_item_id", std::max(m_item_id, 1));
        add("num", std::max(num, 1));
        addUnlessZero("all_flg", all_flg);
    }
};

struct PostDataKVS_debugAddUnit : PostRecord<API_NAME::DEBUG_ADD_UNIT> {
    int32_t m_unit_id = 0;
    bool all_flg = false;

    void addPairs() override
    {
        add("m_unit_id", std::max(m_unit_id, 1));
        addUnlessZero("all_flg", all_flg);
    }
};

struct PostDataKVS_debugAddPiece : PostRecord<API_NAME::DEBUG_ADD_UNIT_PIECE> {
    int32_t m_unit_id = 0;
    int32_t num = 0;

    void addPairs() override
    {
        add("m_unit_id", std::max(m_unit_id, 1));
        POST_FIELDS(num);
    }
};

struct PostDataKVS_debugSetLiveEventTicket : PostRecord<API_NAME::DEBUG_SET_LIVE_EVENT_TICKET> {
    int32_t event_id = 0;
    int32_t num = 0;

    void addPairs() override { POST_FIELDS(event_id, num); }
};

struct PostDataKVS_debugSetTutorialFlg : PostRecord<API_NAME::DEBUG_SET_TUTORIAL_FLAG> {
    int32_t flg = 0;

    void addPairs() override { POST_FIELDS(flg); }
};

struct PostDataKVS_debugSetCurrency : PostRecord<API_NAME::DEBUG_SET_CURRENCY> {
    int32_t type = 0;
    int32_t num = 0;

    void addPairs() override { POST_FIELDS(type, num); }
};

struct PostDataKVS_debugSetUserFanCount : PostRecord<API_NAME::DEBUG_SET_USER_FAN_COUNT> {
    int32_t battle_id = 0;
    int32_t num = 0;

    void addPairs() override { POST_FIELDS(battle_id, num); }
};

struct PostDataKVS_debugSetUserEventPoint : PostRecord<API_NAME::DEBUG_SET_USER_EVENT_POINT> {
    int32_t event_id = 0;
    int32_t stage_id = 0;
    int32_t event_point = 0;

    void addPairs() override { POST_FIELDS(event_id, stage_id, event_point); }
};

struct PostDataKVS_debugSetUserLoginDayCount : PostRecord<API_NAME::DEBUG_SET_USER_LOGIN_DAY_COUNT> {
    int32_t day = 0;
    int32_t m_login_bonus_id = 0;

    void addPairs() override { POST_FIELDS(day, m_login_bonus_id); }
};

struct PostDataKVS_debugSetUserOpenAllStage : PostRecord<API_NAME::DEBUG_SET_USER_OPEN_ALL_STAGE> {
    int32_t unset = 0;

    void addPairs() override { POST_FIELDS(unset); }
};

struct PostDataKVS_debugSetOpenTargetStage : PostRecord<API_NAME::DEBUG_SET_OPEN_TARGET_STAGE> {
    int32_t target_stage_id = 0;
    int32_t type_flag = 0;

    void addPairs() override { POST_FIELDS(target_stage_id, type_flag); }
};

struct PostDataKVS_debugSetUnitExp : PostRecord<API_NAME::DEBUG_SET_UNIT_EXP> {
    int32_t attribute = 0;
    int32_t num = 0;

    void addPairs() override { POST_FIELDS(attribute, num); }
};

struct PostDataKVS_debugSetUserLoginRecord : PostRecord<API_NAME::DEBUG_SET_USER_LOGIN_RECORD> {
    int32_t type = 0;
    int32_t count = 0;

    void addPairs() override { POST_FIELDS(type, count); }
};

struct PostDataKVS_debugUpdateSpLBGrantCount : PostRecord<API_NAME::DEBUG_UPDATE_SP_LB_GRANT_COUNT> {
    PostDataKVS_debugUpdateSpLBGrantCount(int32_t listId, int32_t productId, int32_t count)
        : product_list_id(listId), product_id(productId), grant_count(count)
    {}

    int32_t product_list_id = 0;
    int32_t product_id = 0;
    int32_t grant_count = 0;

    void addPairs() override { POST_FIELDS(product_list_id, product_id, grant_count); }
};

struct PostDataKVS_debugSetBattleCount : PostRecord<API_NAME::DEBUG_SET_BATTLE_COUNT> {
    int32_t play_num = 0;
    int32_t win_num = 0;
    int32_t battle_id = 0;  ///< -1 is not sent.

    void addPairs() override
    {
        POST_FIELDS(play_num, win_num);
        if (battle_id != -1)
            POST_FIELDS(battle_id);
    }
};
