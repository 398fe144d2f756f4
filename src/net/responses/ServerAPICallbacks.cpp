#include "net/responses/ServerAPICallbacks.h"

#include "engine/net/HttpClient.h"
#include "engine/services/Misses.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"

#include <fmt/format.h>

std::map<std::string, ServerAPICallbacks::Handler> ServerAPICallbacks::apiResponseCalbacks;

void ServerAPICallbacks::SetupAPICallbacks()
{
    if (!apiResponseCalbacks.empty())
        return;

    using namespace API_NAME;
    using Self = ServerAPICallbacks;
    const auto add = [](Handler handler, std::initializer_list<std::string_view> commands) {
        for (const std::string_view command : commands)
            apiResponseCalbacks.emplace(command, handler);
    };

    add(&Self::_responseCallback_ResultOnly, {SAVE_TURN_INFO,
                                              LIVE_BUY_EVENT_TICKET,
                                              DELETE_PRESENT,
                                              RECEIVE_MASTER_MISSION_REWARD,
                                              RECEIVE_MASTER_MISSION_REWARD_ALL,
                                              RECEIVE_DAILY_MISSION_REWARD,
                                              RECEIVE_DAILY_MISSION_REWARD_ALL,
                                              RECEIVE_EVENT_MASTER_MISSION_REWARD,
                                              RECEIVE_EVENT_MASTER_MISSION_REWARD_ALL,
                                              RECEIVE_EVENT_DAILY_MISSION_REWARD,
                                              RECEIVE_EVENT_DAILY_MISSION_REWARD_ALL,
                                              SET_USER_NAME,
                                              OPTION_LOAD,
                                              OPTION_UPDATE,
                                              OPTION_SET_DEFAULT,
                                              PEOPLE_LOGIN_CREATE,
                                              DEVICE_TOKEN_SET,
                                              DEVICE_TOKEN_DELETE,
                                              SET_TITLE,
                                              MULTI_SET_EXIST_USER,
                                              MULTI_COMEBACK_NOTIFICATION,
                                              SET_TUTORIAL_PROGRESS,
                                              DEBUG_SET_ALL_UNIT,
                                              DEBUG_SET_RANDOM_INVITE,
                                              DEBUG_SET_USER_LEVEL_NUM,
                                              DEBUG_SET_DISKS_NUM,
                                              DEBUG_SET_CHIPS_NUM,
                                              DEBUG_SET_STAMINA,
                                              DEBUG_ADD_ACCESSORY,
                                              DEBUG_ADD_ITEM,
                                              DEBUG_ADD_UNIT,
                                              DEBUG_ADD_UNIT_PIECE,
                                              DEBUG_ADD_STAMINA,
                                              DEBUG_SEND_MESSAGE,
                                              DEBUG_SET_LIVE_EVENT_TICKET,
                                              DEBUG_SET_TUTORIAL_FLAG,
                                              DEBUG_SET_YESTERDAY_LOGIN,
                                              DEBUG_SET_CURRENCY,
                                              DEBUG_SET_USER_FAN_COUNT,
                                              DEBUG_SET_USER_EVENT_POINT,
                                              DEBUG_SET_USER_OPEN_ALL_STAGE,
                                              DEBUG_SET_OPEN_TARGET_STAGE,
                                              DEBUG_SET_UNIT_EXP,
                                              DEBUG_SET_ALL_UNIT_LEVEL_NUM,
                                              DEBUG_UPDATE_SP_LB_GRANT_COUNT,
                                              DEBUG_SET_USER_LOGIN_RECORD,
                                              DEBUG_SET_FIRST_TIME_MATCH,
                                              DEBUG_SET_BATTLE_COUNT});

    add(&Self::responseCallback_gameStart, {GAME_START});
    add(&Self::responseCallback_GetGameParam, {GET_GAME_PARAM});
    add(&Self::responseCallback_getNativeToken, {GET_NATIVE_TOKEN});
    add(&Self::_responseCallback_SessionCreate, {TOLVA_SESSION_CREATE});
    add(&Self::_responseCallback_SessionUpdate, {TOLVA_SESSION_UPDATE});
    add(&Self::responseCallback_RegisterUser, {REGISTER_USER});
    add(&Self::responseCallback_GetAccessToken, {GET_ACCESS_TOKEN});
    add(&Self::responseCallback_GetUserInfo, {GET_USER_INFO});
    add(&Self::responseCallback_UpdateLoginInfo, {UPDATE_LOGIN_INFO, DEBUG_SET_USER_LOGIN_DAY_COUNT});
    add(&Self::_responseCallback_transferUserInfo, {TRANSFER_USER_INFO});
    add(&Self::responseCallback_SetTutorialStep, {SET_TUTORIAL_STEP});
}

bool ServerAPICallbacks::IsAPICallbackExist(const std::string& command)
{
    return apiResponseCalbacks.contains(command);
}

void ServerAPICallbacks::ExecAPICallback(const std::string& command, engine::HttpClient*,
                                         const engine::HttpResponse* response, ResponseDataKVS& data)
{
    const auto entry = apiResponseCalbacks.find(command);
    if (!response || entry == apiResponseCalbacks.end())
        return;
    try {
        Answer answer(response->body, data);
        (this->*entry->second)(answer);
    } catch (const std::exception& error) {
        engine::Misses::record("answer", fmt::format("{}: {}", command, error.what()));
    }
}

int32_t ServerAPICallbacks::getResponseBodyResultCode(const engine::HttpResponse* response)
{
    int32_t code = 1;
    if (!response)
        return code;
    json::attempt([&] {
        const json::Document document(response->body);
        if (const json::Value value = document.root()["resultCode"]; value.isInteger())
            code = value.as<int32_t>();
    });
    return code;
}

void ServerAPICallbacks::_responseCallback_ResultOnly(Answer& answer)
{
    const json::Value result = answer.root()["result"];
    answer.putFlag("result", result.isBool() && result.as<bool>());
    answer.markRead();
}
