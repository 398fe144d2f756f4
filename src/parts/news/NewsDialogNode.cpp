/*
 * Works out from the news list what the player gets to see, and drives the queue of steps that
 * fetches it. setup() builds the backdrop and frame once and ends in renew(), which expires old
 * do-not-show choices, sorts the list into head news and banners, prunes the read ids and queues
 * the banner pictures. The sorting reads the choices and the queueing reads the head news, so that
 * order matters. Choices and read ids live both in members and in stored values, and the setters
 * here keep the two in step.
 */
#include "parts/news/NewsDialogNode.h"

#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "parts/news/DialogNewsDetail.h"
#include "parts/news/DialogNewsList.h"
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

}  // namespace

// The step queue

void NewsDialogNode::Connection::execute()
{
    // Both flags are set before the call because a step may call done before it returns. Set
    // afterwards, they would undo that result and the queue would wait on a step that is over.
    _running = true;
    _finished = false;
    _function([alive = std::weak_ptr(_self)] {
        if (const auto self = alive.lock()) {
            (*self)->_running = false;
            (*self)->_finished = true;
        }
    });
}

// With insertNext the step goes right behind the head, which may be running: D put into [A, B, C]
// gives [A, D, B, C]. With fewer than two steps queued, the back is that same place. A later
// insert goes ahead of an earlier one that still waits behind the head. An empty step is not
// queued.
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

// Does at most one thing per call: a finished head is removed by one call and its successor
// started by the next.
void NewsDialogNode::updateConnection()
{
    if (_connections.empty())
        return;
    Connection& head = *_connections.front();
    if (head.isFinished()) {
        _connections.erase(_connections.begin());
        return;
    }
    if (head.isRunning())
        return;
    // While a close is pending, no further step starts unless server work is still queued. Banner
    // steps ahead of that work do run, since the queue keeps its order.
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
    // Waiting, running and finished steps count alike until the queue drops them.
    return std::ranges::any_of(_connections, &Connection::isServerWork);
}

// Setting up

bool NewsDialogNode::setup(ServerAPICall* call, TouchManager* lock)
{
    _serverCall = call;
    _touchManager = lock;
    _headDialogs = {};
    onBackKey([this] { close(); }, {.sound = SE_NONE, .ownVisibility = true});

    Panel* dim = NodeUtils::createFadeLayout();
    dim->setOnClick([this] {
        const auto shown = [](const Node* dialog) { return dialog && dialog->isVisible(); };
        // A tap on the backdrop closes the hub only when no dialog is up. The list counts by its
        // flag as well, because it is hidden while a detail covers it.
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

void NewsDialogNode::renew()
{
    setVisible(false);
    // The first waiting list is taken and the others are dropped with it. When none waits, the
    // present list stays and is sorted afresh.
    auto& lists = AccountData::getInstance()->getNewsLists();
    if (!lists.empty()) {
        _newsList = lists.front();
        lists.clear();
    }
    renewUncheckData();
    renewLatestNewsAndHeadNewsAndBannerNews();
    renewCheckedNewsIdList();
    getAllNewsBanner();
}

// Takes today's hour:minute and adds a day when that moment has passed. For a limit of 04:00,
// 10:30 gives 04:00 tomorrow and 03:59 gives 04:00 today. Exactly 04:00:00 is not past and gives
// itself, while 04:00:01 gives tomorrow.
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

void NewsDialogNode::renewUncheckData()
{
    _uncheckLimitTime = readUncheckLimitUnixTime();
    const int64_t now = serverTime();
    // Past the limit, both do-not-show choices are deleted and the next limit is stored. The
    // members are read only after that, so that they do not bring deleted choices back.
    if (_uncheckLimitTime < now) {
        const NewsSettings settings = ConstData::getInstance()->getNewsSettings();
        _uncheckLimitTime = calculateNextLimitUnixTime(now, settings.uncheck_reset_hour, settings.uncheck_reset_minute);
        UserPreferences::getInstance()->deleteValueForKey(NEWS_LIST_UNCHECK_FLAG_KEY);
        UserPreferences::getInstance()->deleteValueForKey(HEAD_NEWS_UNCHECK_ID_LIST_KEY);
        writeUncheckLimitUnixTime(_uncheckLimitTime);
    }
    _headNewsUncheckIds = readHeadNewsUncheckIdList();
    _newsListUnchecked = _pendingListUnchecked = readNewsListUncheckFlag();
}

// `count` is how many news of this category were already taken. A negative head_news_days switches
// head news off for the category.
bool NewsDialogNode::isHeadNews(const PickUpNews& pickUp, int32_t count) const
{
    return pickUp.exists_head_news != 0 && pickUp.head_news_days >= 0 && count < pickUp.head_news_count;
}

// Unlike the head news quota, `taken` runs over all categories together.
bool NewsDialogNode::isBannerNews(const PickUpNews& pickUp, int32_t taken, int32_t most)
{
    return taken < most && pickUp.banner_news_days >= 0;
}

void NewsDialogNode::renewLatestNewsAndHeadNewsAndBannerNews()
{
    _headNewsIds.clear();
    _bannerIds.clear();
    _lastCheckTime = readLastCheckNewsUnixTime();
    const auto& pickUps = ConstData::getInstance()->tables().pickUpNews;
    // One counter per category, at the same index as its entry in pickUps.
    std::vector<int32_t> counts(pickUps.size(), 0);
    const NewsSettings settings = ConstData::getInstance()->getNewsSettings();
    bool hasBackupNotice = false;

    for (const ResponseNewsListElement& news : _newsList.entry) {
        if (news.createAt > _newestCreateTime) {
            _newestCreateTime = news.createAt;
            _newestNewsId = news.infoId;
        }
        // Looked for before the category test, so that the notice is found even if its category
        // has no entry in pickUps.
        hasBackupNotice = hasBackupNotice || news.infoId == settings.backup_notice_info_id;
        const auto pickUp = std::ranges::find(pickUps, news.infoCategoryId, &PickUpNews::id);
        if (pickUp == pickUps.end())
            continue;
        int32_t& count = counts[pickUp - pickUps.begin()];
        if (isHeadNews(*pickUp, count)) {
            // Hidden news use up the quota too, so hiding one does not pull an older one in. With
            // a quota of 2 and news 10, 11 and 12 of one category, hiding 10 leaves just 11.
            ++count;
            if (!contains(_headNewsUncheckIds, news.infoId))
                _headNewsIds.push_back(news.infoId);
        }
        if (isBannerNews(*pickUp, static_cast<int32_t>(_bannerIds.size()), settings.banner_news_count))
            _bannerIds.push_back(news.infoId);
    }
    // Without a banner of any category, the backup notice stands in if it is listed, otherwise the
    // first news. An empty list leaves no banners.
    if (_bannerIds.empty()) {
        if (hasBackupNotice)
            _bannerIds.push_back(settings.backup_notice_info_id);
        else if (!_newsList.entry.empty())
            _bannerIds.push_back(_newsList.entry.front().infoId);
    }
    _hasNewNews = _lastCheckTime != _newestCreateTime;
}

void NewsDialogNode::renewCheckedNewsIdList()
{
    // Forgets read ids whose news left the list, which keeps the record from growing: saved 3, 5,
    // 8 with 5, 8, 9 listed leaves 5, 8. Storage is written only if an id was dropped.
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

// Leaves _headNewsIds alone, so the choice takes effect at the next renew() and the positions of a
// running head news sequence stay valid.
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

// Appends to `ids` without clearing it, in list order.
void NewsDialogNode::getNewsIdList(std::vector<int32_t>* ids) const
{
    if (!ids)
        return;
    for (const ResponseNewsListElement& news : _newsList.entry)
        ids->push_back(news.infoId);
}
