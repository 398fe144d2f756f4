#pragma once

#include "net/requests/PostDataKVS.h"

// Starting and signing in. The player has no identity yet, so these carry no common fields.

struct PostDataKVS_gameStart : PostRecord<API_NAME::GAME_START, PostDataKVS_Interface> {};
struct PostDataKVS_getGameParam : PostRecord<API_NAME::GET_GAME_PARAM, PostDataKVS_Interface> {};
struct PostDataKVS_getNativeToken : PostRecord<API_NAME::GET_NATIVE_TOKEN, PostDataKVS_Interface> {};
struct PostDataKVS_transferUserInfo : PostRecord<API_NAME::TRANSFER_USER_INFO, PostDataKVS_Interface> {};

struct PostDataKVS_sessionCreate : PostRecord<API_NAME::TOLVA_SESSION_CREATE, PostDataKVS_Interface> {
    std::string nativeToken;
    std::string nativeSessionId;

    void addPairs() override;
};

struct PostDataKVS_sessionUpdate : PostRecord<API_NAME::TOLVA_SESSION_UPDATE, PostDataKVS_Interface> {
    std::string native_session_id;

    void addPairs() override { POST_FIELDS(native_session_id); }
};

struct PostDataKVS_register : PostRecord<API_NAME::REGISTER_USER, PostDataKVS_Interface> {
    std::string native_session_id;

    void addPairs() override { POST_FIELDS(native_session_id); }
};

// Loading the account.

struct PostDataKVS_updateLoginInfo : PostRecord<API_NAME::UPDATE_LOGIN_INFO> {
    std::string multiErrorLog;

    void addPairs() override;
};

struct PostDataKVS_getAllUserData : PostRecord<API_NAME::GET_ALL_USER_DATA> {};
struct PostDataKVS_getFreqUsedUserData : PostRecord<API_NAME::GET_FREQ_USED_USER_DATA> {};
struct PostDataKVS_getUserData : PostRecord<API_NAME::GET_USER_DATA> {};
struct PostDataKVS_getUserInfo : PostRecord<API_NAME::GET_USER_INFO> {};
struct PostDataKVS_getHomeInfo : PostRecord<API_NAME::GET_HOME_INFO> {};

// The profile and the options.

struct PostDataKVS_setUserName : PostRecord<API_NAME::SET_USER_NAME> {
    std::string name;

    void addPairs() override { addBase64("name", name); }
};

struct PostDataKVS_readUserOption : PostRecord<API_NAME::OPTION_LOAD> {};
struct PostDataKVS_resetToDefault : PostRecord<API_NAME::OPTION_SET_DEFAULT> {};

struct PostDataKVS_updateUserOption : PostRecord<API_NAME::OPTION_UPDATE> {
    int32_t push_notification = 0;
    int32_t notify_stamina_full = 0;
    int32_t notify_event_start = 0;
    int32_t notify_gacha_update = 0;
    int32_t notify_maintenance_over = 0;
    int32_t do_not_disturb = 0;

    void addPairs() override;
};

struct PostDataKVS_setDeviceToken : PostRecord<API_NAME::DEVICE_TOKEN_SET> {
    explicit PostDataKVS_setDeviceToken(std::string token = {}) : device_token(std::move(token)) {}

    std::string device_token;

    void addPairs() override { POST_FIELDS(device_token); }
};

struct PostDataKVS_deleteDeviceToken : PostRecord<API_NAME::DEVICE_TOKEN_DELETE> {};

struct PostDataKVS_setBirthDate : PostRecord<API_NAME::SET_BIRTH_DATE> {
    int32_t year = 0;
    int32_t month = 0;

    void addPairs() override { POST_FIELDS(year, month); }
};

struct PostDataKVS_setTitle : PostRecord<API_NAME::SET_TITLE> {
    int32_t title_id = 0;

    void addPairs() override { POST_FIELDS(title_id); }
};

struct PostDataKVS_getTitleList : PostRecord<API_NAME::GET_TITLE_LIST> {};
