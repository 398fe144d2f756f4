/*
 * Runs the in-game news window: picks the news to show on opening, fetches details and pictures,
 * and saves what the player has read or muted. renew() rebuilds the id lists from the current news
 * list and the saved choices, and the dialogs read from them. Downloads and most detail requests
 * are steps in a queue, which update() advances one at a time, so it moves only after open() has
 * scheduled updates. close() does not cut off server work: it sets a pending flag, and update()
 * completes the close once that work has ended.
 */
#include "scenes/home/news/NewsDialogNode.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/HomeRequests.h"
#include "scenes/home/news/DialogNewsDetail.h"
#include "scenes/home/news/DialogNewsList.h"
#include "shell/platform/UserPreferences.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

int64_t serverTime()
{
    return HttpContext::getInstance()->getServerTime();
}

bool contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

/// A saved value: one member, named by its parameter.
template <class T>
struct Saved {
    const char* name;
    T value{};

    void serialize(json::Archive& ar) { ar(name, value); }
};

// Gives T{} both when nothing is stored and when the text cannot be read, so callers see 0 or an
// empty list and need no error path. The name must be the one passed to writeSaved(), as the value
// sits under that member.
template <class T>
T readSaved(const char* key, const char* name)
{
    Saved<T> saved{name};
    const std::string text = UserPreferences::getInstance()->getStringForKey(key);
    if (text.empty() || !json::read(text, saved))
        return T{};
    return saved.value;
}

template <class T>
void writeSaved(const char* key, const char* name, const T& value)
{
    Saved<T> saved{name, value};
    UserPreferences::getInstance()->setStringForKey(key, json::write(saved));
}

}  // namespace

// The step queue

void NewsDialogNode::Connection::execute()
{
    // Both flags are set before the call because a step may finish inside it, for example when its
    // picture is already loaded. Set afterwards, they would overwrite that result and the queue
    // would wait forever.
    _running = true;
    _finished = false;
    // The callback holds only a weak reference. A request can answer after deleteConnectionList()
    // has destroyed this step, and the late call then does nothing.
    _function([alive = std::weak_ptr(_self)] {
        if (const auto self = alive.lock()) {
            (*self)->_running = false;
            (*self)->_finished = true;
        }
    });
}

// Adds a step to the queue; an empty function is ignored. With insertNext the step goes right
// behind the head, which may already be running and must keep its place. For a queue of A, B, C
// the new step X gives A, X, B, C. With fewer than two steps, appending leads to the same order.
void NewsDialogNode::pushConnection(bool insertNext, bool isNotServerWork, std::function<void(Function)> step)
{
    if (!step)
        return;
    auto connection = std::make_unique<Connection>(std::move(step), isNotServerWork);
    if (insertNext && _connections.size() >= 2)
        _connections.insert(_connections.begin() + 1, std::move(connection));
    else
        _connections.push_back(std::move(connection));
}

// Does at most one thing per call: removes a finished head, waits for a running one, or starts an
// idle one. A finished step is therefore removed in one update and its successor starts in a later
// one.
void NewsDialogNode::updateConnection()
{
    if (_connections.empty())
        return;
    Connection& head = *_connections.front();
    if (head.isFinished()) {
        // Removal happens here and not in the done callback, since that callback may run while the
        // step's own function is still executing.
        _connections.erase(_connections.begin());
        return;
    }
    if (head.isRunning())
        return;
    // With a close pending and no server step left, the remaining picture downloads are not
    // started, as close() will drop them. While a server step is still queued, a download ahead of
    // it does run, because the queue keeps its order.
    if (_closePending && !existsApiConnection())
        return;
    head.execute();
}

void NewsDialogNode::deleteConnectionList()
{
    _connections.clear();
}

bool NewsDialogNode::isConnecting() const
{
    return _serverCall && _serverCall->isConnecting();
}

bool NewsDialogNode::existsApiConnection() const
{
    return std::ranges::any_of(_connections, &Connection::isServerWork);
}

// Setting up

bool NewsDialogNode::setup(ServerAPICall* call, TouchManager* lock)
{
    _serverCall = call;
    _touchManager = lock;
    _headDialogs = {};
    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            // Returning false leaves the key unhandled while the window is hidden; true reports it
            // as used, even if close() only marks the close as pending.
            if (!isVisible())
                return false;
            close();
            return true;
        },
        SE_NONE);

    Panel* dim = NodeUtils::createFadeLayout();
    dim->setOnClick([this] {
        const auto shown = [](const Node* dialog) { return dialog && dialog->isVisible(); };
        // A tap on the dimmed background closes the window only while no dialog is up, for example
        // while the first detail is still being fetched. _isListShown is tested as well because
        // the list dialog is hidden behind an open detail yet still counts as shown.
        if (_isListShown || std::ranges::any_of(_headDialogs, shown) || shown(_detailDialog) || shown(_backupDialog) ||
            shown(_listDialog))
            return;
        close();
    });
    addChild(dim);
    _dim = dim;

    _frame = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME_SCROLL_PART);
    if (_frame) {
        addChild(_frame);
        const ui::Element frame(_frame);
        frame[NODE_NAME_TEXT_SCROLL_TITLE].setMessage(MESSAGE_TITLE);
        frame[NODE_NAME_BUTTON_SCROLL_CLOSE].hide();
    }
    renew();
    return true;
}

// Reloads all state from the latest list and the saved choices, and hides the node, so a caller
// that wants it on screen must call open() afterwards. The order matters: the head news selection
// needs the muted ids from renewUncheckData(), and getAllNewsBanner() needs the finished
// selection.
void NewsDialogNode::renew()
{
    setVisible(false);
    auto& lists = AccountData::getInstance()->getNewsLists();
    // The list is taken over once and the account's copy is cleared. If no new one has arrived,
    // the current _newsList stays in use.
    if (!lists.empty()) {
        _newsList = lists.front();
        lists.clear();
    }
    renewUncheckData();
    renewLatestNewsAndHeadNewsAndBannerNews();
    renewCheckedNewsIdList();
    getAllNewsBanner();
}

// Returns the next moment the local clock shows hour:minute:00, counting now itself. For a limit
// of 04:00, a time of 03:59:59 or 04:00:00 gives today's 04:00, while 04:00:01 gives tomorrow's.
int64_t NewsDialogNode::calculateNextLimitUnixTime(int64_t now, int32_t hour, int32_t minute)
{
    const std::tm local = Clock::toLocal(now);
    std::tm limit = local;
    limit.tm_hour = hour;
    limit.tm_min = minute;
    limit.tm_sec = 0;
    limit.tm_isdst = 0;
    const bool isPast =
        hour < local.tm_hour ||
        (hour == local.tm_hour && (minute < local.tm_min || (minute == local.tm_min && local.tm_sec > 0)));
    return Clock::fromLocal(limit) + (isPast ? SECONDS_PER_DAY : 0);
}

// Loads the mute choices, which hold only until the saved limit time. Once that has passed, both
// are deleted and a new limit is saved. On a first start the saved limit reads as 0, which also
// counts as passed.
void NewsDialogNode::renewUncheckData()
{
    _uncheckLimitTime = readUncheckLimitUnixTime();
    const int64_t now = serverTime();
    if (_uncheckLimitTime < now) {
        const NewsSettings settings = ConstData::getInstance()->getNewsSettings();
        _uncheckLimitTime = calculateNextLimitUnixTime(now, settings.uncheck_reset_hour, settings.uncheck_reset_minute);
        UserPreferences::getInstance()->deleteValueForKey(NEWS_LIST_UNCHECK_FLAG_KEY);
        UserPreferences::getInstance()->deleteValueForKey(HEAD_NEWS_UNCHECK_ID_LIST_KEY);
        writeUncheckLimitUnixTime(_uncheckLimitTime);
    }
    // Read only after the possible deletion above, so expired choices come back as an empty list
    // and false.
    _headNewsUncheckIds = readHeadNewsUncheckIdList();
    _newsListUnchecked = _pendingListUnchecked = readNewsListUncheckFlag();
}

// Here count is the number of places already used within this one category. A negative
// head_news_days turns head news off for the category; its size is not otherwise used.
bool NewsDialogNode::isHeadNews(const PickUpNews& pickUp, int32_t count) const
{
    return pickUp.exists_head_news != 0 && pickUp.head_news_days >= 0 && count < pickUp.head_news_count;
}

// Unlike head news, taken counts the banners of all categories together, so the limit is shared
// and earlier entries in the list win.
bool NewsDialogNode::isBannerNews(const PickUpNews& pickUp, int32_t taken, int32_t most)
{
    return taken < most && pickUp.banner_news_days >= 0;
}

// Walks the news list once, in its own order, to find the newest entry, the head news and the
// banners. News whose category has no pick-up record can still be the newest or the backup notice,
// but is not picked in the loop as head news or banner.
void NewsDialogNode::renewLatestNewsAndHeadNewsAndBannerNews()
{
    _headNewsIds.clear();
    _bannerIds.clear();
    _lastCheckTime = readLastCheckNewsUnixTime();
    const auto& pickUps = ConstData::getInstance()->tables().pickUpNews;
    std::vector<int32_t> counts(pickUps.size(), 0);
    const NewsSettings settings = ConstData::getInstance()->getNewsSettings();
    bool hasBackupNotice = false;

    for (const ResponseNewsListElement& news : _newsList.entry) {
        if (news.createAt > _newestCreateTime) {
            _newestCreateTime = news.createAt;
            _newestNewsId = news.infoId;
        }
        hasBackupNotice = hasBackupNotice || news.infoId == settings.backup_notice_info_id;
        const auto pickUp = std::ranges::find(pickUps, news.infoCategoryId, &PickUpNews::id);
        if (pickUp == pickUps.end())
            continue;
        int32_t& count = counts[pickUp - pickUps.begin()];
        if (isHeadNews(*pickUp, count)) {
            // A muted news still uses up a place. With head_news_count 2 and news 11, 12, 13 in
            // one category, muting 11 leaves only 12; 13 does not move up.
            ++count;
            if (!contains(_headNewsUncheckIds, news.infoId))
                _headNewsIds.push_back(news.infoId);
        }
        if (isBannerNews(*pickUp, static_cast<int32_t>(_bannerIds.size()), settings.banner_news_count))
            _bannerIds.push_back(news.infoId);
    }
    // Without any picked banner, the backup notice stands in if it is in the list, otherwise the
    // first news. Only an empty list leaves the banners empty.
    if (_bannerIds.empty()) {
        if (hasBackupNotice)
            _bannerIds.push_back(settings.backup_notice_info_id);
        else if (!_newsList.entry.empty())
            _bannerIds.push_back(_newsList.entry.front().infoId);
    }
    _hasNewNews = _lastCheckTime != _newestCreateTime;
}

// Drops read marks for news no longer listed, so the saved list cannot grow without end. Saved 5,
// 7, 9 with 7 and 9 listed becomes 7, 9. Filtering can only remove ids, so comparing sizes is
// enough to tell whether a write is needed.
void NewsDialogNode::renewCheckedNewsIdList()
{
    const std::vector<int32_t> saved = readCheckedNewsIdList();
    _checkedIds.clear();
    std::vector<int32_t> listed;
    getNewsIdList(&listed);
    std::ranges::copy_if(saved, std::back_inserter(_checkedIds),
                         [&listed](int32_t id) { return contains(listed, id); });
    if (_checkedIds.size() != saved.size())
        writeCheckedNewsIdList(_checkedIds);
}

bool NewsDialogNode::isCheckedNews(int32_t newsId) const
{
    return contains(_checkedIds, newsId);
}

void NewsDialogNode::addCheckedNewsId(int32_t newsId)
{
    _checkedIds.push_back(newsId);
    writeCheckedNewsIdList(_checkedIds);
}

// Adds or removes the id and saves only on a real change. _headNewsIds is left as it is, so the
// positions used by showHeadNewsDialog() stay valid while the player mutes news along the way; the
// choice takes effect at the next renew().
void NewsDialogNode::setUncheckHeadNews(int32_t newsId, bool unchecked)
{
    const bool listed = contains(_headNewsUncheckIds, newsId);
    if (unchecked && !listed)
        _headNewsUncheckIds.push_back(newsId);
    else if (!unchecked && listed)
        std::erase(_headNewsUncheckIds, newsId);
    else
        return;
    writeHeadNewsUncheckIdList(_headNewsUncheckIds);
}

void NewsDialogNode::setUncheckNewsList(bool unchecked)
{
    if (unchecked == _newsListUnchecked)
        return;
    _newsListUnchecked = unchecked;
    writeNewsListUncheckFlag(unchecked);
}

// Appends to the vector without clearing it, so callers pass an empty one.
void NewsDialogNode::getNewsIdList(std::vector<int32_t>* ids) const
{
    if (!ids)
        return;
    for (const ResponseNewsListElement& news : _newsList.entry)
        ids->push_back(news.infoId);
}

// Details and banners

std::optional<ResponseNewsDetail> NewsDialogNode::readNewsDetail(const std::string& response)
{
    // Filled locally and returned only if reading succeeded, so a half-read detail never gets out.
    ResponseNewsDetail detail;
    const bool isRead =
        !response.empty() && json::attempt([&] { json::Document(response).root().read("result", detail); });
    if (!isRead)
        return std::nullopt;
    return detail;
}

// Uses _serverCall without a check, so it may be called only where a request has been made.
std::optional<ResponseNewsDetail> NewsDialogNode::parseNewsDetailResponse() const
{
    return readNewsDetail(_serverCall->getResponseData().get("response"));
}

// Hands the detail to onDetail, either at once from the cache or later through a queued request.
// Callers must cope with onDetail running before this method returns. A detail fetched here is not
// added to the cache.
void NewsDialogNode::callNewsDetailApi(int32_t newsId, DetailFunction onDetail)
{
    const auto cached = std::ranges::find(_headDetailCache, newsId, &ResponseNewsDetail::infoId);
    if (cached != _headDetailCache.end()) {
        // Copied because the callback gets a reference, and an entry added to the cache meanwhile
        // could move its elements.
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
                                             // Called before onDetail, so the step is finished but
                                             // still at the head of the queue. A step that
                                             // onDetail inserts as next then lands directly behind
                                             // it.
                                             done();
                                             if (detail)
                                                 onDetail(*detail);
                                         }),
                                 0);
        _serverCall->send(0, 0);
    });
}

// Loads head news details into the cache one after another, each answer starting the next request,
// outside the step queue. Starting at position 0 and counter 0 with three ids, it uses slots 0, 1,
// 0 and ends at position 3. Completion gets two nulls both at the end and after a failed answer,
// which stops the chain, so it signals only that loading is over.
void NewsDialogNode::getHeadNewsDetailDataByConnection(int32_t position, int32_t counter,
                                                       HttpClient::Completion completion)
{
    if (!_serverCall || position >= getHeadNewsCount()) {
        if (completion)
            completion(nullptr, nullptr);
        return;
    }
    PostDataKVS_getNewsDetail record;
    record.info_id = _headNewsIds[position];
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
                                         _headDetailCache.push_back(*detail);
                                         getHeadNewsDetailDataByConnection(position + 1, counter + 1, completion);
                                     }),
                             slot);
    _serverCall->send(slot, 0);
}

// Queues a picture download at the back, marked as no server work so that it does not delay a
// close. Unless forced, news that started more than BANNER_MAX_AGE ago is skipped. onLoaded runs
// only after a new picture has been stored.
void NewsDialogNode::getBannerByConnection(int64_t startTime, const std::string& url, bool forced, Function onLoaded)
{
    if (!forced && startTime < serverTime() - BANNER_MAX_AGE)
        return;
    if (url.empty())
        return;
    pushConnection(false, true, [this, url, onLoaded = std::move(onLoaded)](Function done) {
        // Checked when the step runs, not when it is queued: the same address is often queued
        // twice, once for the head news and once for the full list, and the first step may have
        // loaded it by now.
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
                if (!texture)
                    return done();
                // The texture and its sprite frame are both registered under the address before
                // onLoaded runs, since that callback makes the dialogs renew their banners.
                textures().add(url, texture);
                spriteFrames().add(url, make<SpriteFrame>(texture));
                done();
                if (onLoaded)
                    onLoaded();
            }));
    });
}

// Head news are queued first so their pictures arrive before those of the rest of the list. They
// are queued again in the second loop, where their steps end at once if the picture is loaded.
void NewsDialogNode::getAllNewsBanner()
{
    const Function loaded = [this] { renewBanner(); };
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
    if (!detail.infoImageUrl.empty() && !textures().find(detail.infoImageUrl))
        getBannerByConnection(detail.startAt, detail.infoImageUrl, true, [this] { renewBanner(); });
}

void NewsDialogNode::renewBanner()
{
    // A dialog is created when it is first needed, so any of these can still be null.
    for (DialogNewsDetail* dialog : {_headDialogs[0], _headDialogs[1], _detailDialog, _backupDialog}) {
        if (dialog)
            dialog->renewBanner();
    }
    if (_listDialog)
        _listDialog->renewBanner();
}

// Showing

void NewsDialogNode::open()
{
    setVisible(true);
    unscheduleUpdate();
    scheduleUpdate();
}

// Closes at once if no server work is left, dropping queued picture downloads. Otherwise it hides
// only the frame and leaves updates running, because update() must carry the queue on and call
// this method again.
void NewsDialogNode::close()
{
    if (!isConnecting() && !existsApiConnection()) {
        setVisible(false);
        _closePending = false;
        unscheduleUpdate();
        deleteConnectionList();
        // Comes last, when the node is hidden and the queue empty, so the callback can open the
        // window again without its new steps being deleted.
        execClosedFunc();
        return;
    }
    if (_frame)
        _frame->setVisible(false);
    _closePending = true;
}

void NewsDialogNode::execClosedFunc()
{
    // Works on a copy, as the callback may reopen the window and so replace _closedFunc while it
    // is running.
    if (const Function closed = _closedFunc)
        closed();
}

// Serves the dialogs and the queue as long as no close is pending or server work remains. Once a
// pending close has nothing left to wait for, it completes the close instead.
void NewsDialogNode::update(float dt)
{
    const bool isServerWorking = isConnecting() || existsApiConnection();
    if (!_closePending || isServerWorking) {
        for (DialogNewsDetail* dialog : {_headDialogs[0], _headDialogs[1], _detailDialog, _backupDialog}) {
            if (dialog)
                dialog->updateWebViewVisible();
        }
        if (_listDialog)
            _listDialog->update(dt);
        updateConnection();
        return;
    }
    if (_frame)
        _frame->setVisible(true);
    close();
}

// Shows the head news one by one, then the list. The list is left out if it is empty, or if the
// player muted it and nothing new has come; new news overrides the mute. With neither to show,
// onClosed runs at once, the window stays shut and the result is false.
bool NewsDialogNode::openHeadNews(Function onClosed)
{
    const bool noHead = _headNewsIds.empty();
    bool showsList = true;
    if ((_newsListUnchecked && !_hasNewNews) || _newsList.entry.empty()) {
        if (noHead) {
            if (onClosed)
                onClosed();
            return false;
        }
        showsList = false;
    }
    _closedFunc = std::move(onClosed);
    const Function last = [this, showsList] {
        if (!showsList)
            return close();
        runAction(act::after(OPEN_DELAY, guarded(this, [this] { showNewsListDialog([this] { _onListClosed(); }); })));
    };
    open();
    runAction(act::after(OPEN_DELAY, guarded(this, [this, noHead, last] {
                             if (noHead)
                                 last();
                             else
                                 showHeadNewsDialog(0, last);
                         })));
    return true;
}

// Each dialog's closed callback calls this again with the next position, so one news is shown at a
// time. Past the last one, next takes over.
void NewsDialogNode::showHeadNewsDialog(size_t position, Function next)
{
    if (position >= _headNewsIds.size())
        return next();
    openHeadNewsDialog(_headNewsIds[position], [this, position, next] { showHeadNewsDialog(position + 1, next); });
}

void NewsDialogNode::openHeadNewsDialog(int32_t newsId, Function next)
{
    callNewsDetailApi(newsId, [this, newsId, next](const ResponseNewsDetail& detail) {
        // Two dialogs take turns: the first news uses 0, the second 1, the third 0 again. The next
        // news is thus never loaded into the dialog whose closed callback is just running. The
        // reference lets a newly created dialog be stored in its slot.
        DialogNewsDetail*& dialog = _headDialogs[_nextHeadDialog];
        _nextHeadDialog = 1 - _nextHeadDialog;
        if (!dialog) {
            dialog = DialogNewsDetail::create();
            addChild(dialog);
            dialog->setTouchManager(_touchManager);
            dialog->setupHead();
        }
        dialog->renew(&detail, isCheckedNews(newsId), contains(_headNewsUncheckIds, newsId));
        dialog->setDetailClosedCallback([this, newsId, next](bool unchecked) {
            setUncheckHeadNews(newsId, unchecked);
            next();
        });
        dialog->openScrollDialog();
        _fetchBannerOf(detail);
    });
}

// Opens the list dialog, creating it on first use. If the list already counts as shown, nothing
// happens and onListClosed is dropped.
void NewsDialogNode::showNewsListDialog(Function onListClosed)
{
    if (_isListShown)
        return;
    if (_hasNewNews) {
        // Showing the list counts as having seen all current news. _hasNewNews itself stays set
        // until the next renew(), and the refill of the dialog below relies on that.
        _lastCheckTime = _newestCreateTime;
        writeLastCheckNewsUnixTime(_lastCheckTime);
    }
    const bool isCreated = !_listDialog;
    if (isCreated) {
        _listDialog = DialogNewsList::create();
        addChild(_listDialog);
        _listDialog->setTouchManager(_touchManager);
        _listDialog->setup();
    }
    _listDialog->setupCallbacks([this](int32_t id) { return isCheckedNews(id); },
                                [this] { return isConnecting() || existsApiConnection(); },
                                [this](int32_t id) {
                                    // Marked as read before opening, since a cached detail opens
                                    // immediately and asks isCheckedNews() while doing so.
                                    addCheckedNewsId(id);
                                    openNewsDetailDialog(id, [this] {
                                        if (_isListShown && _listDialog)
                                            _listDialog->setVisible(true);
                                    });
                                },
                                [this](bool unchecked) { _pendingListUnchecked = unchecked; });
    if (isCreated || _hasNewNews)
        _listDialog->renew(_newsList, _bannerIds, _newsListUnchecked, [this](int32_t id) { return isCheckedNews(id); });
    _listDialog->resetScroll();
    _listDialog->setClosedCallback(std::move(onListClosed));
    _listDialog->openScrollDialog();
    _isListShown = true;
}

// The list's mute choice is only remembered while the list is open and saved here, when it closes.
void NewsDialogNode::_onListClosed()
{
    setUncheckNewsList(_pendingListUnchecked);
    close();
    _isListShown = false;
}

// _closedFunc is set first because close() runs it after the list has been closed. Pictures are
// requested again here; those already loaded cost only an empty step.
void NewsDialogNode::openNewsList(Function onClosed)
{
    _closedFunc = std::move(onClosed);
    open();
    showNewsListDialog([this] { _onListClosed(); });
    getAllNewsBanner();
}

void NewsDialogNode::openNewsDetailDialog(int32_t newsId, Function onClosed)
{
    callNewsDetailApi(newsId, [this, newsId, onClosed](const ResponseNewsDetail& detail) {
        const bool isBackup = newsId == ConstData::getInstance()->getNewsSettings().backup_notice_info_id;
        // The backup notice has a dialog of its own because it is set up differently. Each dialog
        // is created once and reused, so the closed callback, which differs per call, is set every
        // time.
        DialogNewsDetail*& dialog = isBackup ? _backupDialog : _detailDialog;
        if (!dialog) {
            dialog = DialogNewsDetail::create();
            addChild(dialog);
            dialog->setTouchManager(_touchManager);
            isBackup ? dialog->setupBackup() : dialog->setupDetail();
            // The list is hidden only when the opening animation ends, so it stays visible behind
            // the detail until then. The visibility check covers a detail that was closed before
            // that point. The capture copies the pointer, not the local reference.
            dialog->setAnimationEndCallback([this, dialog] {
                if (!dialog->isVisible())
                    return;
                if (_isListShown && _listDialog)
                    _listDialog->setVisible(false);
                dialog->setLoadingIconVisible(true);
            });
        }
        dialog->setClosedCallback(onClosed);
        dialog->renew(&detail, isCheckedNews(newsId), false);
        dialog->openScrollDialog();
        _fetchBannerOf(detail);
    });
}

// Here onClosed runs from the dialog's own callback, before close(), and is not stored in
// _closedFunc.
void NewsDialogNode::openNewsDetail(int32_t newsId, Function onClosed)
{
    open();
    openNewsDetailDialog(newsId, [this, onClosed] {
        if (onClosed)
            onClosed();
        close();
    });
}

// Opens the event's help news as a detail. If the event is unknown or its help news is not in the
// current list, fallback runs instead and the window stays shut.
void NewsDialogNode::openEventHelp(int32_t eventId, const std::string& /*title*/, Function fallback)
{
    const EventDetailInfo* event = ConstData::getInstance()->getEventDetailFromEventID(eventId);
    std::vector<int32_t> listed;
    getNewsIdList(&listed);
    if (!event || !contains(listed, event->help_info_id)) {
        if (fallback)
            fallback();
        return;
    }
    open();
    openNewsDetailDialog(event->help_info_id, [this] { close(); });
}

// Fetches the list again before showing it. Without a server call object, onClosed runs at once.
// The step is inserted as next, so it does not wait behind all the queued pictures.
void NewsDialogNode::openLatestNewsList(Function onClosed)
{
    if (!_serverCall) {
        if (onClosed)
            onClosed();
        return;
    }
    open();
    pushConnection(true, false, [this, onClosed](Function done) {
        _serverCall->request(PostDataKVS_getNewsList(),
                             guarded(this,
                                     [this, done, onClosed](auto*, auto*) {
                                         // renew() must come first: it takes over the new list but
                                         // also hides the node, which openNewsList() then shows
                                         // again. The response is not looked at; if no list has
                                         // arrived, the former one is shown.
                                         renew();
                                         openNewsList(onClosed);
                                         done();
                                     }),
                             0);
    });
}

// Deletes the saved values only. The members keep their contents until the next renew() reads the
// storage again.
void NewsDialogNode::removeData()
{
    for (const char* key : {LAST_CHECK_NEWS_UNIXTIME_KEY, UNCHECK_LIMIT_UNIXTIME_KEY, NEWS_LIST_UNCHECK_FLAG_KEY,
                            HEAD_NEWS_UNCHECK_ID_LIST_KEY, CHECKED_NEWS_ID_LIST_KEY})
        UserPreferences::getInstance()->deleteValueForKey(key);
}

// Saved choices

int64_t NewsDialogNode::readLastCheckNewsUnixTime() const
{
    // A value never saved gives 0.
    return readSaved<int64_t>(LAST_CHECK_NEWS_UNIXTIME_KEY, LAST_CHECK_NEWS_UNIXTIME_PARAMETER);
}

void NewsDialogNode::writeLastCheckNewsUnixTime(int64_t time) const
{
    writeSaved(LAST_CHECK_NEWS_UNIXTIME_KEY, LAST_CHECK_NEWS_UNIXTIME_PARAMETER, time);
}

int64_t NewsDialogNode::readUncheckLimitUnixTime() const
{
    return readSaved<int64_t>(UNCHECK_LIMIT_UNIXTIME_KEY, UNCHECK_LIMIT_UNIXTIME_PARAMETER);
}

void NewsDialogNode::writeUncheckLimitUnixTime(int64_t time) const
{
    writeSaved(UNCHECK_LIMIT_UNIXTIME_KEY, UNCHECK_LIMIT_UNIXTIME_PARAMETER, time);
}

std::vector<int32_t> NewsDialogNode::readHeadNewsUncheckIdList() const
{
    return readSaved<std::vector<int32_t>>(HEAD_NEWS_UNCHECK_ID_LIST_KEY, HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER);
}

void NewsDialogNode::writeHeadNewsUncheckIdList(const std::vector<int32_t>& ids) const
{
    writeSaved(HEAD_NEWS_UNCHECK_ID_LIST_KEY, HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER, ids);
}

std::vector<int32_t> NewsDialogNode::readCheckedNewsIdList() const
{
    return readSaved<std::vector<int32_t>>(CHECKED_NEWS_ID_LIST_KEY, CHECKED_NEWS_ID_LIST_PARAMETER);
}

void NewsDialogNode::writeCheckedNewsIdList(const std::vector<int32_t>& ids) const
{
    writeSaved(CHECKED_NEWS_ID_LIST_KEY, CHECKED_NEWS_ID_LIST_PARAMETER, ids);
}

// Stored as a plain bool and not through Saved like the other choices; a missing value means not
// muted.
bool NewsDialogNode::readNewsListUncheckFlag() const
{
    return UserPreferences::getInstance()->getBoolForKey(NEWS_LIST_UNCHECK_FLAG_KEY, false);
}

void NewsDialogNode::writeNewsListUncheckFlag(bool unchecked) const
{
    UserPreferences::getInstance()->setBoolForKey(NEWS_LIST_UNCHECK_FLAG_KEY, unchecked);
}
