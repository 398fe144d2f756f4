// What the home asks the server before it is shown. Each request goes on to the next whatever its outcome, so that a
// request that the player gave up on leaves the rest of the screen's data to come.

#include "data/account/AccountData.h"
#include "data/account/records/MissionData.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/HomeRequests.h"
#include "net/requests/TutorialRequests.h"
#include "parts/news/NewsDialogNode.h"
#include "screens/home/HomeLayer.h"
#include "ui/dialogs/Dialogs.h"

namespace {

bool mustFetch(eMissionKind kind)
{
    return AccountData::getInstance()->getMissionList(kind).mustFetch;
}

}  // namespace

bool HomeLayer::requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion)
{
    using Completion = ui::RequestChain::Completion;
    return _entry.alternateSlots()
        .thenOwnSend<PostDataKVS_setTutorialProgress>(
            [] { return PostDataKVS_setTutorialProgress::checkIsNeedConnection(); })
        .then<PostDataKVS_getNewsList>()
        .then([this](ServerAPICall* sent, ui::RequestChain& chain, Completion answer) {
            // The head news sends a request of its own for each of its pages. It joins the screen with the layout.
            _newsNode = ui::addDialog<NewsDialogNode>(ui::DialogPlace::madeAhead(), nullptr, sent, &_touchManager);
            _newsNode->getHeadNewsDetailDataByConnection(0, chain.sent() + 1, std::move(answer));
            chain.countSent(_newsNode->getHeadNewsCount());
        })
        .then<PostDataKVS_listBingoMission>()
        .then<PostDataKVS_listMasterMission>([] { return mustFetch(eMissionKind::Master); })
        .then<PostDataKVS_listEventMasterMission>([] { return mustFetch(eMissionKind::EventMaster); })
        .then<PostDataKVS_listEventDailyMission>([] { return mustFetch(eMissionKind::EventDaily); })
        .then<PostDataKVS_listDailyMission>([] { return mustFetch(eMissionKind::Daily); })
        .then<PostDataKVS_getFreqUsedUserData>()
        .then<PostDataKVS_getHomeInfo>()
        .start(this, call, completion);
}
