#pragma once

#include "net/responses/ResponseDataKVS.h"

#include <cstdint>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

class Answer;

/// The handlers that read answers into the game's data, found by command. They keep no state. Each area's handlers
/// are in a source file of their own; the table of commands is in ServerAPICallbacks.cpp.
class ServerAPICallbacks {
public:
    /// Fills the registry, once.
    static void SetupAPICallbacks();
    static bool IsAPICallbackExist(const std::string& command);

    /// Runs the command's handler. One that cannot read its answer stops there, and a miss is recorded.
    void ExecAPICallback(const std::string& command, engine::HttpClient* client, const engine::HttpResponse* response,
                         ResponseDataKVS& data);

    /// The answer's "resultCode", or 1 when it has no such integer.
    static int32_t getResponseBodyResultCode(const engine::HttpResponse* response);

private:
    using Handler = void (ServerAPICallbacks::*)(Answer&);

    static std::map<std::string, Handler> apiResponseCalbacks;

    void _responseCallback_ResultOnly(Answer& answer);
    static void _onNoAnswer(const std::string& command);
    /// For an answer that only has to be JSON.
    static void _parseOnly(Answer& answer);
    /// For one that the screen reads itself.
    static void _passBodyOn(Answer& answer);

    // Starting and signing in
    void responseCallback_gameStart(Answer& answer);
    void responseCallback_GetGameParam(Answer& answer);
    void responseCallback_getNativeToken(Answer& answer);
    void _responseCallback_SessionCreate(Answer& answer);
    void _responseCallback_SessionUpdate(Answer& answer);
    void responseCallback_RegisterUser(Answer& answer) { _parseOnly(answer); }
    void responseCallback_GetAccessToken(Answer& answer);
    void responseCallback_GetUserInfo(Answer& answer) { _passBodyOn(answer); }
    void responseCallback_UpdateLoginInfo(Answer& answer);
    void _responseCallback_transferUserInfo(Answer& answer);
    void responseCallback_SetTutorialStep(Answer& answer) { _parseOnly(answer); }

    // Stages
    void responseCallback_ExecStageStart(Answer& answer);
    void responseCallback_ExecStageContinue(Answer& answer);
    void responseCallback_ExecStageEnd(Answer& answer);
    void responseCallback_ExecStageGiveUp(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_MultiPlayBegin(Answer& answer) { responseCallback_ExecStageStart(answer); }
    void responseCallback_MultiPlayContinue(Answer& answer) { responseCallback_ExecStageContinue(answer); }
    void responseCallback_MultiPlayEnd(Answer& answer) { responseCallback_ExecStageEnd(answer); }
    void responseCallback_MultiPlayGiveUp(Answer& answer) { responseCallback_ExecStageGiveUp(answer); }
    void responseCallback_adventBeginStage(Answer& answer) { responseCallback_ExecStageStart(answer); }
    void responseCallback_adventContinue(Answer& answer) { responseCallback_ExecStageContinue(answer); }
    void responseCallback_adventEndStage(Answer& answer) { responseCallback_ExecStageEnd(answer); }
    void responseCallback_adventGiveUp(Answer& answer) { responseCallback_ExecStageGiveUp(answer); }
    void responseCallback_liveBeginStage(Answer& answer) { responseCallback_ExecStageStart(answer); }
    void responseCallback_liveEndStage(Answer& answer) { responseCallback_ExecStageEnd(answer); }

    // The player's own records
    void responseCallback_GetAllUserData(Answer& answer);
    void responseCallback_GetFreqUsedUserData(Answer& answer);
    void responseCallback_GetUserData(Answer& answer);
    void responseCallback_GetUserUnitList(Answer& answer);
    void responseCallback_GetUserAccessory(Answer& answer);
    void responseCallback_GetUserItemList(Answer& answer);
    void responseCallback_UpdateUserUnitTeam(Answer& answer);
    void responseCallback_GetUserUnitTeam(Answer& answer) { responseCallback_UpdateUserUnitTeam(answer); }
    void responseCallback_getTitleList(Answer& answer);
    void responseCallback_ExecUserUnitEnhance(Answer& answer);
    void responseCallback_ExecUserUnitAwaken(Answer& answer);
    void responseCallback_ExecAccesoryEvolution(Answer& answer) { responseCallback_ExecUserUnitAwaken(answer); }
    void responseCallback_ExecAccesoryStrength(Answer& answer) { responseCallback_ExecUserUnitAwaken(answer); }
    void responseCallback_EquipAccessory(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_ExecAccesorySell(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_ExecLockAccesory(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_SellItem(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_RecoverStamina(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_GetPresent(Answer& answer);
    void responseCallback_ReceivePresent(Answer&) {}

    // Home, friends and helpers
    void responseCallback_GetHomeInfo(Answer& answer);
    void responseCallback_GetHelperList(Answer& answer);
    void responseCallback_GetFriendList(Answer& answer);
    void responseCallback_ExecFriendSearch(Answer& answer);
    void responseCallback_GetFriendMyWaitList(Answer& answer) { responseCallback_ExecFriendSearch(answer); }
    void responseCallback_GetFriendWaitList(Answer& answer);
    void responseCallback_ExecFriendRequest(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_UpdateFriendStatus(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_UpdateFriendStatusCancel(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_CancelFriendRequest(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_SetRentalUnit(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_GetRentalUnitBonus(Answer& answer);
    void responseCallback_ReceiveRentalUnitBonus(Answer& answer) { responseCallback_GetRentalUnitBonus(answer); }

    // Missions and news
    void responseCallback_listDailyMission(Answer& answer);
    void responseCallback_listMasterMission(Answer& answer);
    void responseCallback_listEventDailyMission(Answer& answer);
    void responseCallback_listEventMasterMission(Answer& answer);
    void responseCallback_listBingoMission(Answer& answer);
    void responseCallback_getNewsList(Answer& answer);
    void responseCallback_getNewsDetail(Answer& answer) { _passBodyOn(answer); }

    // Gacha, the shop and exchanges
    void responseCallback_listGachaInfo(Answer& answer);
    void responseCallback_drawGacha(Answer& answer);
    void responseCallback_drawStepUpGacha(Answer& answer);
    void responseCallback_listGachaProbability(Answer& answer);
    void responseCallback_notifyPurchaseTransactionStart(Answer& answer);
    void responseCallback_listExchangeableProduct(Answer& answer);
    void responseCallback_ListShopMenu(Answer& answer);
    void responseCallback_depositePurchasedInGameItems(Answer& answer) { _parseOnly(answer); }
    void responseCallback_setBirthDate(Answer& answer) { _parseOnly(answer); }
    void responseCallback_exchangeInGameCurrencyWithProduct(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_unitToCurrencyConv(Answer& answer) { _passBodyOn(answer); }
    void responseCallback_listExchangeableReward(Answer& answer) { _passBodyOn(answer); }
    void responseCallback_exchangeWithReward(Answer& answer) { _passBodyOn(answer); }

    // Rooms and invitations
    void responseCallback_createRoom(Answer& answer);
    void responseCallback_MultiAdvanceLot(Answer& answer);
    void responseCallback_MultiGetRandomInvite(Answer& answer);
    void responseCallback_getRoomList(Answer& answer) { _parseOnly(answer); }
    void responseCallback_joinRoom(Answer& answer) { _parseOnly(answer); }
    void responseCallback_releaseRoom(Answer& answer) { _parseOnly(answer); }
    void responseCallback_leaveRoom(Answer& answer) { _parseOnly(answer); }
    void responseCallback_searchRoom(Answer& answer) { _parseOnly(answer); }
    void responseCallback_MultiSendInvite(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_MultiSendRandomInvite(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_MultiJoinRandomInvite(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_MultiInviteLineUpURL(Answer& answer) { _responseCallback_ResultOnly(answer); }
    void responseCallback_MultiInviteLineGetRoomNo(Answer& answer) { _responseCallback_ResultOnly(answer); }

    // Events
    void responseCallback_BattleGetUserData(Answer& answer);
    void responseCallback_BattleGetOpponent(Answer& answer);
    void responseCallback_BattleJoinBattle(Answer& answer);
    void responseCallback_BattleGetRecord(Answer& answer);
    void responseCallback_BattleGetPoint(Answer& answer);
    void responseCallback_BattleRecoverPoint(Answer& answer);
    void responseCallback_BattleGetFanBonusLog(Answer& answer);
    void responseCallback_BattleBeginStage(Answer& answer) { _passBodyOn(answer); }
    void responseCallback_BattleEndStage(Answer& answer);
    void responseCallback_BattleGetRanking(Answer& answer) { _passBodyOn(answer); }
    void responseCallback_adventGetJoinUserState(Answer& answer);
    void responseCallback_getLiveUserData(Answer& answer);
    void responseCallback_getLiveSocreBonusList(Answer& answer);
    void responseCallback_getLiveRanking(Answer& answer);
    void responseCallback_getLiveRecord(Answer& answer);
    void responseCallback_getLiveRankingTeamInfo(Answer& answer);
};
