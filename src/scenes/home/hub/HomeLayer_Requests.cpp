// What the home asks the server before it is shown. Each request goes on to the next whatever its outcome, so that a
// request that the player gave up on leaves the rest of the screen's data to come.

#include "data/account/AccountData.h"
#include "data/account/records/MissionData.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/HomeRequests.h"
#include "net/requests/TutorialRequests.h"
#include "scenes/home/hub/HomeLayer.h"
#include "scenes/home/news/NewsDialogNode.h"

namespace {

// Listed in the order in which they are sent; each step names its successor itself.
enum InitStep : size_t {
    STEP_TUTORIAL_PROGRESS,
    STEP_NEWS_LIST,
    STEP_HEAD_NEWS,
    STEP_BINGO,
    STEP_MASTER_MISSIONS,
    STEP_EVENT_MASTER_MISSIONS,
    STEP_EVENT_DAILY_MISSIONS,
    STEP_DAILY_MISSIONS,
    STEP_FREQUENT_DATA,
    STEP_HOME_INFO,
};

bool mustFetch(eMissionKind kind)
{
    return AccountData::getInstance()->getMissionList(kind).mustFetch;
}

}  // namespace

// Keeps the call and the completion as members, because the chain goes on long after this method
// has returned.
bool HomeLayer::requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion)
{
    _initCall = call;
    _initCompletion = completion;
    _sendInitRequest(STEP_TUTORIAL_PROGRESS);
    return true;
}

// Sends one record and goes on to the given step from its completion, without looking at the
// outcome. The counter makes successive requests alternate between slots 1 and 0, so the next one
// is not sent on the slot whose completion is still running.
void HomeLayer::_sendThen(PostDataKVS_Interface& record, size_t next)
{
    ++_requestCount;
    _initCall->request(record, engine::guarded(this, [this, next](auto*, auto*) { _sendInitRequest(next); }),
                       _requestCount % 2);
}

// A step either sends its request and returns, or passes directly to the next step when it has
// nothing to ask.
void HomeLayer::_sendInitRequest(size_t step)
{
    switch (step) {
    case STEP_TUTORIAL_PROGRESS: {
        if (!PostDataKVS_setTutorialProgress::checkIsNeedConnection())
            return _sendInitRequest(STEP_NEWS_LIST);
        // This record is sent through its own send method, so the counting of _sendThen is
        // repeated here.
        ++_requestCount;
        PostDataKVS_setTutorialProgress().send(
            _initCall, engine::guarded(this, [this](auto*, auto*) { _sendInitRequest(STEP_NEWS_LIST); }),
            _requestCount % 2);
        return;
    }
    case STEP_NEWS_LIST: {
        PostDataKVS_getNewsList record;
        return _sendThen(record, STEP_HEAD_NEWS);
    }
    case STEP_HEAD_NEWS: {
        _newsNode = NewsDialogNode::create();
        _newsNode->setup(_initCall, &_touchManager);
        // The news node sends its own requests, numbered from the next count on.
        _newsNode->getHeadNewsDetailDataByConnection(
            0, _requestCount + 1, engine::guarded(this, [this](auto*, auto*) { _sendInitRequest(STEP_BINGO); }));
        // Counts the requests of the news node as well, to keep the slots alternating: after 2
        // requests and 3 head news the count is 5, and the next request is number 6 on slot 0.
        _requestCount += _newsNode->getHeadNewsCount();
        return;
    }
    case STEP_BINGO: {
        PostDataKVS_listBingoMission record;
        return _sendThen(record, STEP_MASTER_MISSIONS);
    }
    case STEP_MASTER_MISSIONS: {
        // A list that need not be fetched is passed over without raising the counter, so the
        // alternation stays intact.
        if (!mustFetch(eMissionKind::Master))
            return _sendInitRequest(STEP_EVENT_MASTER_MISSIONS);
        PostDataKVS_listMasterMission record;
        return _sendThen(record, STEP_EVENT_MASTER_MISSIONS);
    }
    case STEP_EVENT_MASTER_MISSIONS: {
        if (!mustFetch(eMissionKind::EventMaster))
            return _sendInitRequest(STEP_EVENT_DAILY_MISSIONS);
        PostDataKVS_listEventMasterMission record;
        return _sendThen(record, STEP_EVENT_DAILY_MISSIONS);
    }
    case STEP_EVENT_DAILY_MISSIONS: {
        if (!mustFetch(eMissionKind::EventDaily))
            return _sendInitRequest(STEP_DAILY_MISSIONS);
        PostDataKVS_listEventDailyMission record;
        return _sendThen(record, STEP_DAILY_MISSIONS);
    }
    case STEP_DAILY_MISSIONS: {
        if (!mustFetch(eMissionKind::Daily))
            return _sendInitRequest(STEP_FREQUENT_DATA);
        PostDataKVS_listDailyMission record;
        return _sendThen(record, STEP_FREQUENT_DATA);
    }
    case STEP_FREQUENT_DATA: {
        PostDataKVS_getFreqUsedUserData record;
        return _sendThen(record, STEP_HOME_INFO);
    }
    case STEP_HOME_INFO: {
        ++_requestCount;
        // The last request takes the caller's completion directly, so the caller learns the
        // outcome of this one and not of those before it.
        _initCall->request(PostDataKVS_getHomeInfo(), _initCompletion, _requestCount % 2);
        return;
    }
    default: return;
    }
}
