#include "net/responses/ServerAPICallbacks.h"

#include "data/account/AccountData.h"
#include "data/account/AccountReaders.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseNewsList.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseReaders.h"

namespace {

void readMissions(Answer& answer, std::string_view key, eMissionKind kind)
{
    std::vector<MissionData> missions;
    _responseToMissionList(answer.root(), key, missions);
    AccountData::getInstance()->getMissionList(kind) = {.missions = std::move(missions), .mustFetch = false};
    answer.markRead();
}

}  // namespace

void ServerAPICallbacks::responseCallback_GetHomeInfo(Answer& answer)
{
    const json::Value root = answer.root();
    AccountData& account = *AccountData::getInstance();
    _responseToResponseRandomInvite(root, "random_invite");
    _responseToFriendData(root, "friend_data");
    _responseToFriendWaitData(root, "friend_wait_data");
    account.setExistsFreeGachaForMenuWindowBadge(root.get<int32_t>("free_gacha_flg") == 1);
    account.setUnreadMailCountForMenuWindowBadge(root.get<int32_t>("message_cnt"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_GetHelperList(Answer& answer)
{
    answer.markRead(_responseToHelperData(answer.root(), "helper_list"));
}

void ServerAPICallbacks::responseCallback_GetFriendList(Answer& answer)
{
    answer.markRead(_responseToFriendData(answer.root(), "friend_data"));
}

void ServerAPICallbacks::responseCallback_ExecFriendSearch(Answer& answer)
{
    answer.markRead(_responseToFriendSearchData(answer.root(), "friend_data"));
}

void ServerAPICallbacks::responseCallback_GetFriendWaitList(Answer& answer)
{
    answer.markRead(_responseToFriendWaitData(answer.root(), "friend_data"));
}

void ServerAPICallbacks::responseCallback_GetRentalUnitBonus(Answer& answer)
{
    answer.put("bonus", answer.root().get<int32_t>("bonus"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_listDailyMission(Answer& answer)
{
    readMissions(answer, "dialyMissionList", eMissionKind::Daily);
}

void ServerAPICallbacks::responseCallback_listMasterMission(Answer& answer)
{
    readMissions(answer, "masterMissionList", eMissionKind::Master);
}

void ServerAPICallbacks::responseCallback_listEventDailyMission(Answer& answer)
{
    readMissions(answer, "eventDailyMissionList", eMissionKind::EventDaily);
}

void ServerAPICallbacks::responseCallback_listEventMasterMission(Answer& answer)
{
    readMissions(answer, "eventMasterMissionList", eMissionKind::EventMaster);
}

void ServerAPICallbacks::responseCallback_listBingoMission(Answer& answer)
{
    answer.markRead(_responseToBingoMissionData(answer.root(), "bingoMissionList"));
}

void ServerAPICallbacks::responseCallback_getNewsList(Answer& answer)
{
    AccountData::getInstance()->getNewsLists() = {answer.root().get<ResponseNewsList>("result")};
    answer.markRead();
}
