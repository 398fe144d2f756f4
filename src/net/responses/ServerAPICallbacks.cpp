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

    add(&Self::responseCallback_ExecStageStart, {EXEC_STAGE_START, BEGIN_HIGHLY_EFFECTIVE_STAGE});
    add(&Self::responseCallback_ExecStageContinue, {EXEC_STAGE_CONTINUE});
    add(&Self::responseCallback_ExecStageEnd, {EXEC_STAGE_END, END_HIGHLY_EFFECTIVE_STAGE});
    add(&Self::responseCallback_ExecStageGiveUp, {EXEC_STAGE_GIVEUP, LIVE_STAGE_GIVEUP});
    add(&Self::responseCallback_MultiPlayBegin,
        {MULTI_PLAY_BEGIN, HIGHLY_EFFECTIVE_MULTI_BEGIN_STAGE, ADVENT_MULTI_BEGIN_STAGE});
    add(&Self::responseCallback_MultiPlayContinue, {MULTI_PLAY_CONTINUE});
    add(&Self::responseCallback_MultiPlayEnd,
        {MULTI_PLAY_END, HIGHLY_EFFECTIVE_MULTI_END_STAGE, ADVENT_MULTI_END_STAGE});
    add(&Self::responseCallback_MultiPlayGiveUp, {MULTI_PLAY_GIVEUP});
    add(&Self::responseCallback_adventBeginStage, {ADVENT_BEGIN_STAGE});
    add(&Self::responseCallback_adventContinue, {ADVENT_CONTINUE});
    add(&Self::responseCallback_adventEndStage, {ADVENT_END_STAGE});
    add(&Self::responseCallback_adventGiveUp, {ADVENT_GIVEUP});
    add(&Self::responseCallback_liveBeginStage, {LIVE_BEGIN_STAGE});
    add(&Self::responseCallback_liveEndStage, {LIVE_END_STAGE});

    add(&Self::responseCallback_GetAllUserData, {GET_ALL_USER_DATA});
    add(&Self::responseCallback_GetFreqUsedUserData, {GET_FREQ_USED_USER_DATA});
    add(&Self::responseCallback_GetUserData, {GET_USER_DATA});
    add(&Self::responseCallback_GetUserUnitList, {GET_USER_UNIT_LIST});
    add(&Self::responseCallback_GetUserAccessory, {GET_USER_ACCESSORY});
    add(&Self::responseCallback_GetUserItemList, {GET_USER_ITEM_LIST});
    add(&Self::responseCallback_UpdateUserUnitTeam, {UPDATE_USER_UNIT_TEAM});
    add(&Self::responseCallback_GetUserUnitTeam, {GET_USER_UNIT_TEAM});
    add(&Self::responseCallback_getTitleList, {GET_TITLE_LIST});
    add(&Self::responseCallback_ExecUserUnitEnhance, {EXEC_USER_UNIT_ENHANCE});
    add(&Self::responseCallback_ExecUserUnitAwaken, {EXEC_USER_UNIT_AWAKEN});
    add(&Self::responseCallback_ExecAccesoryEvolution, {EXEC_ACCESSORY_EVOLUTION});
    add(&Self::responseCallback_ExecAccesoryStrength, {EXEC_ACCESSORY_STRENGTH});
    add(&Self::responseCallback_EquipAccessory, {EQUIP_ACCESSORY});
    add(&Self::responseCallback_ExecAccesorySell, {EXEC_ACCESSORY_SELL});
    add(&Self::responseCallback_ExecLockAccesory, {EXEC_ACCESSORY_LOCK});
    add(&Self::responseCallback_SellItem, {SELL_ITEM});
    add(&Self::responseCallback_RecoverStamina, {RECOVER_STAMINA});
    add(&Self::responseCallback_GetPresent, {GET_PRESENT});
    add(&Self::responseCallback_ReceivePresent, {RECEIVE_PRESENT});

    add(&Self::responseCallback_GetHomeInfo, {GET_HOME_INFO});
    add(&Self::responseCallback_GetHelperList, {GET_HELPER_LIST});
    add(&Self::responseCallback_GetFriendList, {GET_FRIEND_LIST});
    add(&Self::responseCallback_ExecFriendSearch, {EXEC_FRIEND_SEARCH});
    add(&Self::responseCallback_GetFriendMyWaitList, {GET_FRIEND_MY_WAIT_LIST});
    add(&Self::responseCallback_GetFriendWaitList, {GET_FRIEND_WAIT_LIST});
    add(&Self::responseCallback_ExecFriendRequest, {EXEC_FRIEND_REQUEST});
    add(&Self::responseCallback_UpdateFriendStatus, {UPDATE_FRIEND_STATUS});
    add(&Self::responseCallback_UpdateFriendStatusCancel, {UPDATE_FRIEND_STATUS_CANCEL});
    add(&Self::responseCallback_CancelFriendRequest, {CANCEL_REQUESTED_FRIEND});
    add(&Self::responseCallback_SetRentalUnit, {SET_RENTAL_UNIT});
    add(&Self::responseCallback_GetRentalUnitBonus, {GET_RENTAL_UNIT_BONUS});
    add(&Self::responseCallback_ReceiveRentalUnitBonus, {RECEIVE_RENTAL_UNIT_BONUS});

    add(&Self::responseCallback_listDailyMission, {LIST_DAILY_MISSION});
    add(&Self::responseCallback_listMasterMission, {LIST_MASTER_MISSION});
    add(&Self::responseCallback_listEventDailyMission, {LIST_EVENT_DAILY_MISSION});
    add(&Self::responseCallback_listEventMasterMission, {LIST_EVENT_MASTER_MISSION});
    add(&Self::responseCallback_listBingoMission, {LIST_BINGO_MISSION_LIST});
    add(&Self::responseCallback_getNewsList, {GET_NEWS_LIST});
    add(&Self::responseCallback_getNewsDetail, {GET_NEWS_DETAIL});

    add(&Self::responseCallback_listGachaInfo, {GACHA_GET_DETAIL_LIST});
    add(&Self::responseCallback_drawGacha, {GACHA_EXECUTE});
    add(&Self::responseCallback_drawStepUpGacha, {GACHA_EXECUTE_STEPUP_GACHA});
    add(&Self::responseCallback_listGachaProbability, {GACHA_GET_PROBABILITY_LIST});
    add(&Self::responseCallback_notifyPurchaseTransactionStart, {NOTIFY_PURCHASE_TRANSACTION_START});
    add(&Self::responseCallback_listExchangeableProduct, {LIST_EXCHANGEABLE_PRODUCT});
    add(&Self::responseCallback_ListShopMenu, {RECEIVE_LIST_SHOP_MENU});
    add(&Self::responseCallback_depositePurchasedInGameItems, {DEPOSITE_PURCHASED_IN_GAME_ITEMS});
    add(&Self::responseCallback_setBirthDate, {SET_BIRTH_DATE});
    add(&Self::responseCallback_exchangeInGameCurrencyWithProduct, {EXCHANGE_IN_GAME_CURRENCY_WITH_PRODUCT});
    add(&Self::responseCallback_unitToCurrencyConv, {UNIT_TO_CURRENCY_CONV});
    add(&Self::responseCallback_listExchangeableReward, {LIST_EXCHANGEABLE_REWARD});
    add(&Self::responseCallback_exchangeWithReward, {EXCHANGE_WITH_REWARD});

    add(&Self::responseCallback_createRoom, {MULTI_CREATE_ROOM});
    add(&Self::responseCallback_MultiAdvanceLot,
        {MULTI_ADVANCE_LOT, HIGHLY_EFFECTIVE_MULTI_ADVANCE_LOT, ADVENT_MULTI_ADVANCE_LOT});
    add(&Self::responseCallback_MultiGetRandomInvite, {MULTI_GET_RANDOM_INVITE});
    add(&Self::responseCallback_getRoomList, {MULTI_GET_ROOM_LIST});
    add(&Self::responseCallback_joinRoom, {MULTI_JOIN_ROOM});
    add(&Self::responseCallback_releaseRoom, {MULTI_RELEASE_ROOM});
    add(&Self::responseCallback_leaveRoom, {MULTI_LEAVE_ROOM});
    add(&Self::responseCallback_searchRoom, {MULTI_SEARCH_ROOM});
    add(&Self::responseCallback_MultiSendInvite, {SEND_MULTI_INVITE});
    add(&Self::responseCallback_MultiSendRandomInvite, {MULTI_SEND_RANDOM_INVITE});
    add(&Self::responseCallback_MultiJoinRandomInvite, {MULTI_JOIN_RANDOM_INVITE});
    add(&Self::responseCallback_MultiInviteLineUpURL, {MULTI_INVITE_LINE_UP_CREATE_URL});
    add(&Self::responseCallback_MultiInviteLineGetRoomNo, {MULTI_INVITE_LINE_GET_ROOM_NO});

    add(&Self::responseCallback_BattleGetUserData, {BATTLE_GET_USER_DATA});
    add(&Self::responseCallback_BattleGetOpponent, {BATTLE_GET_OPPONENT});
    add(&Self::responseCallback_BattleJoinBattle, {BATTLE_JOIN_BATTLE});
    add(&Self::responseCallback_BattleGetRecord, {BATTLE_GET_RECORD});
    add(&Self::responseCallback_BattleGetPoint, {BATTLE_GET_POINT});
    add(&Self::responseCallback_BattleRecoverPoint, {BATTLE_RECOVER_POINT});
    add(&Self::responseCallback_BattleGetFanBonusLog, {BATTLE_GET_FUN_BONUS_LOG});
    add(&Self::responseCallback_BattleBeginStage, {BATTLE_BEGIN_STAGE});
    add(&Self::responseCallback_BattleEndStage, {BATTLE_END_STAGE});
    add(&Self::responseCallback_BattleGetRanking, {BATTLE_GET_RANKING});
    add(&Self::responseCallback_adventGetJoinUserState, {ADVENT_GET_JOIN_USER_STATE});
    add(&Self::responseCallback_getLiveUserData, {LIVE_GET_USER_DATA});
    add(&Self::responseCallback_getLiveSocreBonusList, {LIVE_GET_SCORE_BONUS_LIST});
    add(&Self::responseCallback_getLiveRanking, {LIVE_GET_RANKING});
    add(&Self::responseCallback_getLiveRecord, {LIVE_GET_RECORD});
    add(&Self::responseCallback_getLiveRankingTeamInfo, {LIVE_GET_RANKING_TEAM_INFO});
}

bool ServerAPICallbacks::IsAPICallbackExist(const std::string& command)
{
    return apiResponseCalbacks.contains(command);
}

void ServerAPICallbacks::ExecAPICallback(const std::string& command, engine::HttpClient*,
                                         const engine::HttpResponse* response, ResponseDataKVS& data)
{
    const auto entry = apiResponseCalbacks.find(command);
    if (entry == apiResponseCalbacks.end())
        return;
    if (!response)
        return _onNoAnswer(command);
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

void ServerAPICallbacks::_parseOnly(Answer& answer)
{
    answer.root();
    answer.markRead();
}

void ServerAPICallbacks::_passBodyOn(Answer& answer)
{
    _parseOnly(answer);
    answer.putBody();
}
