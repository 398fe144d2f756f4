/*
 * Reads the answers about ranked battles, advent events and live events. Battle data is written
 * into EndContentsData through getters that return references, live data goes to LiveEventData,
 * and some answers are only passed on to the screen. Two of the live fetches share one path, which
 * reports a failed read to LiveEventData, and one hook for the case of no answer. Which live
 * ranking list is filled depends on state that LiveEventData holds when the answer arrives.
 */
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ResponseReaders.h"

namespace {

using Records = std::vector<ResponseEndContentsRecord>;

void endLiveFetch(Answer& answer, std::string_view key, json::Field list)
{
    LiveEventData& live = *LiveEventData::getInstance();
    // Reset before the reading, so that a broken answer cannot leave the fetch marked as running.
    live.isFetchingRecord = false;
    try {
        // Parsing happens inside the try as well, so a body that is not JSON also reaches the
        // error path.
        answer.root().read(key, list);
    } catch (...) {
        live.onGetLiveRecordError();
        // Passed on so that the miss gets recorded and the answer is not marked as read.
        throw;
    }
    answer.markRead();
}

/// A ranking that never came ends its fetch all the same.
void liveRecordMissing()
{
    // Runs when there was no response at all, in which case endLiveFetch is never reached.
    LiveEventData::getInstance()->onGetLiveRecordError();
}

void battleGetUserData(Answer& answer)
{
    // The new value is read completely before the assignment, so a failed read keeps the former
    // data.
    EndContentsData::getInstance()->getPlayerUserData() = answer.root().as<EndContentsPlayerData>();
    answer.markRead();
}

void battleGetOpponent(Answer& answer)
{
    EndContentsData::getInstance()->getEnemyUserDataList() =
        answer.root().get<std::vector<ResponseEndContentsUserData>>("result");
    answer.markRead();
}

void battleJoinBattle(Answer& answer)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    // Only the first record counts: its ranking and rank become the last season's, and the whole
    // of it becomes the current record. An empty list changes neither.
    if (const auto records = answer.root().get<Records>("battle_record"); !records.empty()) {
        ranked.getLastSeasonData() = {.ranking = records.front().ranking, .rank = records.front().rank};
        ranked.getCurrentRecord() = records.front();
    }
    answer.markRead();
}

void battleGetRecord(Answer& answer)
{
    const auto current = answer.root().get<Records>("this_time_record");
    // Both lists are read before either is stored, so a missing "top_record" leaves the current
    // record alone too. An empty list keeps the record stored before.
    const auto best = answer.root().get<Records>("top_record");
    if (!current.empty())
        EndContentsData::getInstance()->getCurrentRecord() = current.front();
    if (!best.empty())
        EndContentsData::getInstance()->getBestRecord() = best.front();
    answer.markRead();
}

void battleGetPoint(Answer& answer)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    ranked.getBattlePointData() = answer.root().get<EndContentsBattlePointData>("result");
    // Has to follow the assignment above, so that it works with the points that have just arrived.
    ranked.UpdateBattlePointRecoverBeginTime();
    answer.markRead();
}

void battleRecoverPoint(Answer& answer)
{
    // The points lie at the top level here, not under "result" as in battleGetPoint. They go to
    // the screen only, and EndContentsData is not changed.
    const auto points = answer.root().as<EndContentsBattlePointData>();
    answer.put("battle_point", points.battle_point);
    answer.put("recover_time", points.recover_time);
    answer.markRead();
}

void battleGetFanBonusLog(Answer& answer)
{
    std::vector<int32_t> ids;
    for (const auto& bonus : answer.root().get<std::vector<ResponseEndContentsIdContainer>>("fan_bonus_list"))
        ids.push_back(bonus.id);
    EndContentsData::getInstance()->getFanAchieveReceivedID() = std::move(ids);
    answer.markRead();
}

void battleEndStage(Answer& answer)
{
    // An answer without an invitation is fine and keeps the stored ones. An invitation that cannot
    // be read throws, and the body is then not passed on.
    _responseToResponseRandomInvite(answer.root(), "random_invite");
    ResponseHandler::passBodyOn(answer);
}

void adventGetJoinUserState(Answer& answer)
{
    AdventEventData::getInstance()->setUserData(answer.root().as<ResponseAdventEventJoinUserState>());
    answer.markRead();
}

void getLiveUserData(Answer& answer)
{
    const auto user = answer.root().as<ResponseLiveUserData>();
    // The pointer is to a local that ends with this handler, so it must not be kept beyond the
    // call.
    LiveEventData::getInstance()->setLiveUserData(&user);
    answer.markRead();
}

void getLiveSocreBonusList(Answer& answer)
{
    auto& log = LiveEventData::getInstance()->scoreBonusLog;
    // Cleared before the reading, so the former log is gone even if the new one cannot be read.
    log.clear();
    answer.root().read("bonus_log", log);
    answer.markRead();
}

void getLiveRanking(Answer& answer)
{
    const json::Value root = answer.root();
    LiveEventData& live = *LiveEventData::getInstance();
    // The list is chosen when the answer arrives, not when the request was sent, so rankingIsTop
    // and rankingSlot must not change in between. With rankingIsTop set and slot 0, the answer
    // fills upperRankLists[0].
    LiveEventData::Rankings& lists = live.rankingIsTop ? live.upperRankLists : live.myRankingLists;
    // A slot out of range drops the ranking without an error, and the answer still counts as read.
    if (live.rankingSlot >= 0 && live.rankingSlot < LiveEventData::RankingSlotCount)
        root.read("ranking_list", lists[live.rankingSlot]);
    answer.markRead();
}

void getLiveRecord(Answer& answer)
{
    endLiveFetch(answer, "live_record", LiveEventData::getInstance()->liveRecords);
}

void getLiveRankingTeamInfo(Answer& answer)
{
    endLiveFetch(answer, "live_user_team", LiveEventData::getInstance()->rankingTeamUnits);
}

// The two rows with a third entry are those that read through endLiveFetch; a new fetch of that
// kind needs liveRecordMissing as well, or a lost answer goes unreported to LiveEventData.
const ResponseHandler handlers[] = {
    {{&API_NAME::LIVE_BUY_EVENT_TICKET}, ResponseHandler::resultOnly},
    {{&API_NAME::BATTLE_GET_USER_DATA}, battleGetUserData},
    {{&API_NAME::BATTLE_GET_OPPONENT}, battleGetOpponent},
    {{&API_NAME::BATTLE_JOIN_BATTLE}, battleJoinBattle},
    {{&API_NAME::BATTLE_GET_RECORD}, battleGetRecord},
    {{&API_NAME::BATTLE_GET_POINT}, battleGetPoint},
    {{&API_NAME::BATTLE_RECOVER_POINT}, battleRecoverPoint},
    {{&API_NAME::BATTLE_GET_FUN_BONUS_LOG}, battleGetFanBonusLog},
    {{&API_NAME::BATTLE_BEGIN_STAGE, &API_NAME::BATTLE_GET_RANKING}, ResponseHandler::passBodyOn},
    {{&API_NAME::BATTLE_END_STAGE}, battleEndStage},
    {{&API_NAME::ADVENT_GET_JOIN_USER_STATE}, adventGetJoinUserState},
    {{&API_NAME::LIVE_GET_USER_DATA}, getLiveUserData},
    {{&API_NAME::LIVE_GET_SCORE_BONUS_LIST}, getLiveSocreBonusList},
    {{&API_NAME::LIVE_GET_RANKING}, getLiveRanking},
    {{&API_NAME::LIVE_GET_RECORD}, getLiveRecord, liveRecordMissing},
    {{&API_NAME::LIVE_GET_RANKING_TEAM_INFO}, getLiveRankingTeamInfo, liveRecordMissing},
};

}  // namespace
