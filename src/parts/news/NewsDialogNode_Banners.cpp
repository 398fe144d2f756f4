/*
 * Fetches news details and banner pictures. Details come from the head news cache or from a server
 * step placed next in the queue; pictures are downloaded by steps at its back, marked as not being
 * server work so that a close need not wait for them. A loaded picture is registered as texture
 * and sprite frame under its URL, and that URL is how later steps see that it is there. The
 * dialogs are then told to refresh. Filling the head news cache goes round the queue and chains
 * its requests from answer to answer.
 */
#include "parts/news/NewsDialogNode.h"

#include "engine/graphics/SpriteFrame.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/HomeRequests.h"
#include "parts/news/DialogNewsDetail.h"
#include "parts/news/DialogNewsList.h"

using namespace engine;

namespace {

int64_t serverTime()
{
    return HttpContext::getInstance()->getServerTime();
}

}  // namespace

// Details and banners

std::optional<ResponseNewsDetail> NewsDialogNode::readNewsDetail(const std::string& response)
{
    ResponseNewsDetail detail;
    // An empty text is turned down before parsing. A failed read gives none, so that a partly
    // filled detail does not get out.
    const bool isRead =
        !response.empty() && json::attempt([&] { json::Document(response).root().read("result", detail); });
    if (!isRead)
        return std::nullopt;
    return detail;
}

// Needs a server call to be set. Both callers use it in an answer callback that they install after
// testing for one.
std::optional<ResponseNewsDetail> NewsDialogNode::parseNewsDetailResponse() const
{
    return readNewsDetail(_serverCall->getResponseData().get("response"));
}

void NewsDialogNode::callNewsDetailApi(int32_t newsId, DetailFunction onDetail)
{
    // A cached detail is handed over before this method returns, without touching the queue.
    // Callers must therefore cope with onDetail running at once as well as frames later.
    const auto cached = std::ranges::find(_headDetailCache, newsId, &ResponseNewsDetail::infoId);
    if (cached != _headDetailCache.end()) {
        // Copied so that the detail stays valid even if the callback changes the cache.
        const ResponseNewsDetail copy = *cached;
        if (onDetail)
            onDetail(copy);
        return;
    }
    pushConnection(true, false, [this, newsId, onDetail = std::move(onDetail)](Function done) {
        // A step that cannot ask is over at once, so that the queue and a pending close go on.
        if (!onDetail || !_serverCall)
            return done();
        PostDataKVS_getNewsDetail record;
        record.info_id = newsId;
        _serverCall->setPostData(&record);
        _serverCall->setCallback(guarded(this,
                                         [this, done, onDetail](HttpClient*, HttpResponse* response) {
                                             // An answer that cannot be read fails like a missing one, so that no
                                             // dialog shows the news before it.
                                             const auto detail = response ? parseNewsDetailResponse() : std::nullopt;
                                             // The step is marked over before onDetail runs, so
                                             // whatever the dialog code does, the queue is free to
                                             // go on. onDetail runs only for an answer that could
                                             // be read.
                                             done();
                                             if (detail)
                                                 onDetail(*detail);
                                         }),
                                 0);
        _serverCall->send(0, 0);
    });
}

void NewsDialogNode::getHeadNewsDetailDataByConnection(int32_t position, int32_t counter,
                                                       HttpClient::Completion completion)
{
    // Ends the chain as well as guarding the start: with three head news, positions 0, 1 and 2 are
    // asked for and position 3 lands here.
    if (!_serverCall || position >= getHeadNewsCount()) {
        if (completion)
            completion(nullptr, nullptr);
        return;
    }
    PostDataKVS_getNewsDetail record;
    record.info_id = _headNewsIds[position];
    // Requests alternate between slots 0 and 1 as the counter goes up, so each follow-up, sent
    // from inside the callback of the one before, uses the other slot.
    const int32_t slot = counter % 2;
    _serverCall->setPostData(&record);
    _serverCall->setCallback(guarded(this,
                                     [this, position, counter, completion](HttpClient*, HttpResponse* response) {
                                         const auto detail = response ? parseNewsDetailResponse() : std::nullopt;
                                         if (!detail) {
                                             if (completion)
                                                 completion(nullptr, nullptr);
                                             return;
                                         }
                                         // Details cached before a failure stay usable; the
                                         // failure only stops the chain.
                                         _headDetailCache.push_back(*detail);
                                         getHeadNewsDetailDataByConnection(position + 1, counter + 1, completion);
                                     }),
                             slot);
    _serverCall->send(slot, 0);
}

void NewsDialogNode::getBannerByConnection(int64_t startTime, const std::string& url, bool forced, Function onLoaded)
{
    // The limit is 8640000 / 86400 = 100 days. At server time 20000000, a banner that started at
    // 11359999 is skipped and one at 11360000 is fetched.
    if (!forced && startTime < serverTime() - BANNER_MAX_AGE)
        return;
    if (url.empty())
        return;
    pushConnection(false, true, [this, url, onLoaded = std::move(onLoaded)](Function done) {
        // Tested when the step runs, not when it is queued, because an earlier step for the same
        // URL may have loaded the picture meanwhile. onLoaded is not called then.
        if (textures().find(url))
            return done();
        HttpContext::getInstance()->sendRequest(
            HttpContext::createGetRequest(url),
            guarded(this, [url, done, onLoaded](HttpClient*, HttpResponse* response) {
                const bool isPicture =
                    response && response->succeeded && response->status == 200 && !response->body.empty();
                Texture* texture = isPicture ? Texture::decode({reinterpret_cast<const uint8_t*>(response->body.data()),
                                                                response->body.size()})
                                             : nullptr;
                // A failed download or an undecodable picture still ends the step, otherwise the
                // steps behind it would never start.
                if (!texture)
                    return done();
                textures().add(url, texture);
                spriteFrames().add(url, make<SpriteFrame>(texture));
                done();
                if (onLoaded)
                    onLoaded();
            }));
    });
}

void NewsDialogNode::getAllNewsBanner()
{
    const Function loaded = [this] { renewBanner(); };
    // Head news are queued first so that their pictures arrive first. The second loop queues them
    // again: with head news 7 and a list of 5, 7 the steps are 7, 5, 7, and the last ends at once
    // if the first succeeded.
    for (const int32_t id : _headNewsIds) {
        const auto news = std::ranges::find(_newsList.entry, id, &ResponseNewsListElement::infoId);
        if (news != _newsList.entry.end())
            getBannerByConnection(news->startAt, news->infoImageUrl, true, loaded);
    }
    for (const ResponseNewsListElement& news : _newsList.entry)
        getBannerByConnection(news.startAt, news.infoImageUrl, true, loaded);
}

void NewsDialogNode::_fetchBannerOf(const ResponseNewsDetail& detail)
{
    // Testing here spares a step for a picture that is already loaded.
    if (!detail.infoImageUrl.empty() && !textures().find(detail.infoImageUrl))
        getBannerByConnection(detail.startAt, detail.infoImageUrl, true, [this] { renewBanner(); });
}

void NewsDialogNode::renewBanner()
{
    // Dialogs are created when first needed, so some may still be null. All are told, since the
    // callback does not say which picture arrived.
    for (DialogNewsDetail* dialog : {_headDialogs[0], _headDialogs[1], _detailDialog, _backupDialog}) {
        if (dialog)
            dialog->renewBanner();
    }
    if (_listDialog)
        _listDialog->renewBanner();
}
