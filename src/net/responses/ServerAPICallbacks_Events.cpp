#include "net/responses/ServerAPICallbacks.h"

#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseReaders.h"

namespace {

using Records = std::vector<ResponseEndContentsRecord>;

void endLiveFetch(Answer& answer, std::string_view key, json::Field list)
{
    LiveEventData& live = *LiveEventData::getInstance();
    live.isFetchingRecord = false;
    try {
        answer.root().read(key, list);
    } catch (...) {
        live.onGetLiveRecordError();
        throw;
    }
    answer.markRead();
}

}  // namespace

void ServerAPICallbacks::_onNoAnswer(const std::string& command)
{
    if (command == API_NAME::LIVE_GET_RECORD || command == API_NAME::LIVE_GET_RANKING_TEAM_INFO)
        LiveEventData::getInstance()->onGetLiveRecordError();
}

void ServerAPICallbacks::responseCallback_BattleGetUserData(Answer& answer)
{
    EndContentsData::getInstance()->getPlayerUserData() = answer.root().as<EndContentsPlayerData>();
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleGetOpponent(Answer& answer)
{
    EndContentsData::getInstance()->getEnemyUserDataList() =
        answer.root().get<std::vector<ResponseEndContentsUserData>>("result");
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleJoinBattle(Answer& answer)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    if (const auto records = answer.root().get<Records>("battle_record"); !records.empty()) {
        ranked.getLastSeasonData() = {.ranking = records.front().ranking, .rank = records.front().rank};
        ranked.getCurrentRecord() = records.front();
    }
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleGetRecord(Answer& answer)
{
    const auto current = answer.root().get<Records>("this_time_record");
    const auto best = answer.root().get<Records>("top_record");
    if (!current.empty())
        EndContentsData::getInstance()->getCurrentRecord() = current.front();
    if (!best.empty())
        EndContentsData::getInstance()->getBestRecord() = best.front();
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleGetPoint(Answer& answer)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    ranked.getBattlePointData() = answer.root().get<EndContentsBattlePointData>("result");
    ranked.UpdateBattlePointRecoverBeginTime();
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleRecoverPoint(Answer& answer)
{
    const auto points = answer.root().as<EndContentsBattlePointData>();
    answer.put("battle_point", points.battle_point);
    answer.put("recover_time", points.recover_time);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleGetFanBonusLog(Answer& answer)
{
    std::vector<int32_t> ids;
    for (const auto& bonus : answer.root().get<std::vector<ResponseEndContentsIdContainer>>("fan_bonus_list"))
        ids.push_back(bonus.id);
    EndContentsData::getInstance()->getFanAchieveReceivedID() = std::move(ids);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_BattleEndStage(Answer& answer)
{
    _responseToResponseRandomInvite(answer.root(), "random_invite");
    _passBodyOn(answer);
}

void ServerAPICallbacks::responseCallback_adventGetJoinUserState(Answer& answer)
{
    AdventEventData::getInstance()->setUserData(answer.root().as<ResponseAdventEventJoinUserState>());
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_getLiveUserData(Answer& answer)
{
    const auto user = answer.root().as<ResponseLiveUserData>();
    LiveEventData::getInstance()->setLiveUserData(&user);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_getLiveSocreBonusList(Answer& answer)
{
    auto& log = LiveEventData::getInstance()->scoreBonusLog;
    log.clear();
    answer.root().read("bonus_log", log);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_getLiveRanking(Answer& answer)
{
    const json::Value root = answer.root();
    LiveEventData& live = *LiveEventData::getInstance();
    LiveEventData::Rankings& lists = live.rankingIsTop ? live.upperRankLists : live.myRankingLists;
    if (live.rankingSlot >= 0 && live.rankingSlot < LiveEventData::RankingSlotCount)
        root.read("ranking_list", lists[live.rankingSlot]);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_getLiveRecord(Answer& answer)
{
    endLiveFetch(answer, "live_record", LiveEventData::getInstance()->liveRecords);
}

void ServerAPICallbacks::responseCallback_getLiveRankingTeamInfo(Answer& answer)
{
    endLiveFetch(answer, "live_user_team", LiveEventData::getInstance()->rankingTeamUnits);
}
