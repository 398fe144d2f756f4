/*
 * Shows the head news, list and detail dialogs and controls when the hub may close. Every way in
 * goes through open(), whose scheduled update() moves the queue; without it no detail would be
 * fetched. Dialogs are created on first use and then reused with new content and callbacks. Their
 * closing drives the flow: one head news leads to the next, the last to the list or to close().
 * close() takes effect at once only without server work; otherwise it leaves a mark, and update()
 * repeats it when the work is done.
 */
#include "parts/news/NewsDialogNode.h"

#include "base/platform/UserPreferences.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/HomeRequests.h"
#include "parts/news/DialogNewsDetail.h"
#include "parts/news/DialogNewsList.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

bool contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// Showing

void NewsDialogNode::open()
{
    setVisible(true);
    // Unscheduled first, so that opening a hub that is already open does not schedule it twice.
    unscheduleUpdate();
    scheduleUpdate();
}

void NewsDialogNode::close()
{
    // Finished server steps count until the queue removes them, so a pending close happens no
    // earlier than the update after that removal.
    if (!isConnecting() && !existsApiConnection()) {
        setVisible(false);
        _closePending = false;
        unscheduleUpdate();
        deleteConnectionList();
        // Runs last because the callback may open the hub again. Any earlier, the lines above
        // would hide it, stop its updates and drop its new steps.
        execClosedFunc();
        return;
    }
    if (_frame)
        _frame->setVisible(false);
    _closePending = true;
}

void NewsDialogNode::execClosedFunc()
{
    // Called through a copy, so that the callback may replace _closedFunc while it runs.
    if (const Function closed = _closedFunc)
        closed();
}

void NewsDialogNode::update(float dt)
{
    const bool isServerWorking = isConnecting() || existsApiConnection();
    // The queue must keep moving while a close waits, or the server step it waits for would never
    // start or be removed.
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
    // Undoes the hiding done when the close was put off, so that the frame is there at the next
    // opening.
    if (_frame)
        _frame->setVisible(true);
    close();
}

bool NewsDialogNode::openHeadNews(Function onClosed)
{
    const bool noHead = _headNewsIds.empty();
    bool showsList = true;
    // The do-not-show choice holds only while there is nothing new: news created since the last
    // check bring the list up again. An empty list is never shown.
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

// Walks the ids by position, each closing dialog starting the next. For ids 4 and 9, position 0
// shows 4, position 1 shows 9 and position 2 calls `next`.
void NewsDialogNode::showHeadNewsDialog(size_t position, Function next)
{
    if (position >= _headNewsIds.size())
        return next();
    openHeadNewsDialog(_headNewsIds[position], [this, position, next] { showHeadNewsDialog(position + 1, next); });
}

void NewsDialogNode::openHeadNewsDialog(int32_t newsId, Function next)
{
    callNewsDetailApi(newsId, [this, newsId, next](const ResponseNewsDetail& detail) {
        // Two dialogs take turns. A cached detail opens the next one from inside the closed
        // callback of the current one, and with a single dialog that callback would be replaced
        // while running.
        DialogNewsDetail*& dialog = _headDialogs[_nextHeadDialog];
        _nextHeadDialog = 1 - _nextHeadDialog;
        if (!dialog)
            dialog = ui::addDialog<DialogNewsDetail>(this, _touchManager, ui::setUpWith(&DialogNewsDetail::setupHead));
        dialog->renew(&detail, isCheckedNews(newsId), contains(_headNewsUncheckIds, newsId));
        dialog->setDetailClosedCallback([this, newsId, next](bool unchecked) {
            setUncheckHeadNews(newsId, unchecked);
            next();
        });
        dialog->openScrollDialog();
        // The dialog opens without waiting for its picture; renewBanner() puts it in later.
        _fetchBannerOf(detail);
    });
}

void NewsDialogNode::showNewsListDialog(Function onListClosed)
{
    if (_isListShown)
        return;
    if (_hasNewNews) {
        // Showing the list counts as the check. _hasNewNews itself stays set until the next
        // renew(), which lets the test further down still refill an existing list dialog.
        _lastCheckTime = _newestCreateTime;
        writeLastCheckNewsUnixTime(_lastCheckTime);
    }
    const bool isCreated = !_listDialog;
    if (isCreated) {
        _listDialog = ui::addDialog<DialogNewsList>(this, _touchManager);
    }
    _listDialog->setupCallbacks([this](int32_t id) { return isCheckedNews(id); },
                                [this] { return isConnecting() || existsApiConnection(); },
                                [this](int32_t id) {
                                    // Marked as read before the detail opens, so the detail
                                    // already gets the news as read.
                                    addCheckedNewsId(id);
                                    openNewsDetailDialog(id, [this] {
                                        // Brings back the list that was hidden behind the detail,
                                        // unless it was closed meanwhile.
                                        if (_isListShown && _listDialog)
                                            _listDialog->setVisible(true);
                                    });
                                },
                                [this](bool unchecked) { _pendingListUnchecked = unchecked; });
    // A list dialog that exists keeps its content when there is nothing new.
    if (isCreated || _hasNewNews)
        _listDialog->renew(_newsList, _bannerIds, _newsListUnchecked, [this](int32_t id) { return isCheckedNews(id); });
    _listDialog->resetScroll();
    _listDialog->setClosedCallback(std::move(onListClosed));
    _listDialog->openScrollDialog();
    _isListShown = true;
}

void NewsDialogNode::_onListClosed()
{
    // The choice made in the list is only noted while it is open and is stored here, on closing.
    setUncheckNewsList(_pendingListUnchecked);
    close();
    _isListShown = false;
}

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
        // The backup notice has its own dialog, as it is set up differently. The reference lets
        // the dialog created below land in the right member.
        DialogNewsDetail*& dialog = isBackup ? _backupDialog : _detailDialog;
        if (!dialog) {
            dialog = ui::addDialog<DialogNewsDetail>(
                this, _touchManager,
                ui::setUpWith(isBackup ? &DialogNewsDetail::setupBackup : &DialogNewsDetail::setupDetail));
            dialog->setAnimationEndCallback([this, dialog] {
                // An animation may also end on a dialog that is no longer visible. Hiding the list
                // then would leave nothing on screen.
                if (!dialog->isVisible())
                    return;
                if (_isListShown && _listDialog)
                    _listDialog->setVisible(false);
                dialog->setLoadingIconVisible(true);
            });
        }
        // Set at each opening, because the reused dialog would otherwise call the callback of the
        // news before.
        dialog->setClosedCallback(onClosed);
        dialog->renew(&detail, isCheckedNews(newsId), false);
        dialog->openScrollDialog();
        _fetchBannerOf(detail);
    });
}

void NewsDialogNode::openNewsDetail(int32_t newsId, Function onClosed)
{
    open();
    openNewsDetailDialog(newsId, [this, onClosed] {
        if (onClosed)
            onClosed();
        close();
    });
}

void NewsDialogNode::openEventHelp(int32_t eventId, const std::string& /*title*/, Function fallback)
{
    const EventDetailInfo* event = ConstData::getInstance()->getEventDetailFromEventID(eventId);
    std::vector<int32_t> listed;
    getNewsIdList(&listed);
    // Help can only be shown for news in the present list. An unknown event or an unlisted news
    // goes to the fallback and leaves the hub closed.
    if (!event || !contains(listed, event->help_info_id)) {
        if (fallback)
            fallback();
        return;
    }
    open();
    openNewsDetailDialog(event->help_info_id, [this] { close(); });
}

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
                                         // The answer itself is not looked at: if it brought no
                                         // new list, renew() keeps the present one and that opens.
                                         // renew() also hides the hub, so openNewsList() must come
                                         // after it to show it again.
                                         renew();
                                         openNewsList(onClosed);
                                         done();
                                     }),
                             0);
    });
}

// Clears stored values only. The members keep theirs until renew() reads them again.
void NewsDialogNode::removeData()
{
    for (const char* key : {LAST_CHECK_NEWS_UNIXTIME_KEY, UNCHECK_LIMIT_UNIXTIME_KEY, NEWS_LIST_UNCHECK_FLAG_KEY,
                            HEAD_NEWS_UNCHECK_ID_LIST_KEY, CHECKED_NEWS_ID_LIST_KEY})
        UserPreferences::getInstance()->deleteValueForKey(key);
}
