/*
 * Turns the answers for the home screen, friends, missions, rental bonus and news into account
 * data. The table at the end pairs API names with a handler, which gets the Answer, reads its JSON
 * root under a fixed key and marks the answer read. The parsed data mostly lands in the shared
 * AccountData or goes through the shared reader functions; the rental bonus is instead put back on
 * the answer for whoever waits on it.
 */
#include "data/account/AccountData.h"
#include "data/account/AccountReaders.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseNewsList.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ResponseReaders.h"

namespace {

// Shared by the four list handlers, which differ only in JSON key and kind. The stored entry is
// replaced whole, so missions of an earlier answer do not linger, and mustFetch turns false
// together with the new list.
void readMissions(Answer& answer, std::string_view key, eMissionKind kind)
{
    std::vector<MissionData> missions;
    _responseToMissionList(answer.root(), key, missions);
    AccountData::getInstance()->getMissionList(kind) = {.missions = std::move(missions), .mustFetch = false};
    answer.markRead();
}

void getHomeInfo(Answer& answer)
{
    const json::Value root = answer.root();
    AccountData& account = *AccountData::getInstance();
    // What these readers report is not passed on, so the home answer is marked read whatever they
    // return; the separate friend handlers below hand that result to markRead instead.
    _responseToResponseRandomInvite(root, "random_invite");
    _responseToFriendData(root, "friend_data");
    _responseToFriendWaitData(root, "friend_wait_data");
    // Only the exact value 1 counts as a free gacha: 0 or 2 both give false.
    account.setExistsFreeGachaForMenuWindowBadge(root.get<int32_t>("free_gacha_flg") == 1);
    account.setUnreadMailCountForMenuWindowBadge(root.get<int32_t>("message_cnt"));
    answer.markRead();
}

void getHelperList(Answer& answer)
{
    answer.markRead(_responseToHelperData(answer.root(), "helper_list"));
}

void getFriendList(Answer& answer)
{
    answer.markRead(_responseToFriendData(answer.root(), "friend_data"));
}

// Looks under the same key as getFriendList but uses another reader, so the found players are not
// read as the friend list.
void execFriendSearch(Answer& answer)
{
    answer.markRead(_responseToFriendSearchData(answer.root(), "friend_data"));
}

// The waiting list comes under "friend_data" here, while the home answer carries it under
// "friend_wait_data".
void getFriendWaitList(Answer& answer)
{
    answer.markRead(_responseToFriendWaitData(answer.root(), "friend_data"));
}

void getRentalUnitBonus(Answer& answer)
{
    answer.put("bonus", answer.root().get<int32_t>("bonus"));
    answer.markRead();
}

void listDailyMission(Answer& answer)
{
    // The key has to match the answer letter for letter, so its spelling cannot be changed on this
    // side alone.
    readMissions(answer, "dialyMissionList", eMissionKind::Daily);
}

void listMasterMission(Answer& answer)
{
    readMissions(answer, "masterMissionList", eMissionKind::Master);
}

void listEventDailyMission(Answer& answer)
{
    readMissions(answer, "eventDailyMissionList", eMissionKind::EventDaily);
}

void listEventMasterMission(Answer& answer)
{
    readMissions(answer, "eventMasterMissionList", eMissionKind::EventMaster);
}

void listBingoMission(Answer& answer)
{
    answer.markRead(_responseToBingoMissionData(answer.root(), "bingoMissionList"));
}

void getNewsList(Answer& answer)
{
    // Assignment, not appending: the lists held before are dropped.
    AccountData::getInstance()->getNewsLists() = {answer.root().get<ResponseNewsList>("result")};
    answer.markRead();
}

// One row may serve several names when their answers have the same shape; both rental bonus calls,
// for example, carry "bonus".
const ResponseHandler handlers[] = {
    {{&API_NAME::RECEIVE_MASTER_MISSION_REWARD, &API_NAME::RECEIVE_MASTER_MISSION_REWARD_ALL,
      &API_NAME::RECEIVE_DAILY_MISSION_REWARD, &API_NAME::RECEIVE_DAILY_MISSION_REWARD_ALL,
      &API_NAME::RECEIVE_EVENT_MASTER_MISSION_REWARD, &API_NAME::RECEIVE_EVENT_MASTER_MISSION_REWARD_ALL,
      &API_NAME::RECEIVE_EVENT_DAILY_MISSION_REWARD, &API_NAME::RECEIVE_EVENT_DAILY_MISSION_REWARD_ALL,
      &API_NAME::EXEC_FRIEND_REQUEST, &API_NAME::UPDATE_FRIEND_STATUS, &API_NAME::UPDATE_FRIEND_STATUS_CANCEL,
      &API_NAME::CANCEL_REQUESTED_FRIEND, &API_NAME::SET_RENTAL_UNIT},
     ResponseHandler::resultOnly},
    {{&API_NAME::GET_HOME_INFO}, getHomeInfo},
    {{&API_NAME::GET_HELPER_LIST}, getHelperList},
    {{&API_NAME::GET_FRIEND_LIST}, getFriendList},
    {{&API_NAME::EXEC_FRIEND_SEARCH, &API_NAME::GET_FRIEND_MY_WAIT_LIST}, execFriendSearch},
    {{&API_NAME::GET_FRIEND_WAIT_LIST}, getFriendWaitList},
    {{&API_NAME::GET_RENTAL_UNIT_BONUS, &API_NAME::RECEIVE_RENTAL_UNIT_BONUS}, getRentalUnitBonus},
    {{&API_NAME::LIST_DAILY_MISSION}, listDailyMission},
    {{&API_NAME::LIST_MASTER_MISSION}, listMasterMission},
    {{&API_NAME::LIST_EVENT_DAILY_MISSION}, listEventDailyMission},
    {{&API_NAME::LIST_EVENT_MASTER_MISSION}, listEventMasterMission},
    {{&API_NAME::LIST_BINGO_MISSION_LIST}, listBingoMission},
    {{&API_NAME::GET_NEWS_LIST}, getNewsList},
    {{&API_NAME::GET_NEWS_DETAIL}, ResponseHandler::passBodyOn},
};

}  // namespace
