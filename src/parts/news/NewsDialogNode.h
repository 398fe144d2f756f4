#pragma once

#include "data/account/records/ResponseNewsList.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <memory>
#include <optional>

class DialogNewsDetail;
struct PickUpNews;
class DialogNewsList;
class ServerAPICall;
class TouchManager;

/// The news of a scene: which are head news, shown one after another as home opens, and which are banners; the
/// news list and the detail dialogs over a dimmed backdrop; and what the player has read or chose not to see again.
/// Requests and banner downloads go one after another through a queue that advances once a frame.
class NewsDialogNode : public TNodeObject<NewsDialogNode, DialogBase> {
public:
    using Function = std::function<void()>;
    using DetailFunction = std::function<void(const ResponseNewsDetail&)>;

    /// One queued step: its function calls the done function that it is given when the step is over.
    class Connection {
    public:
        Connection(std::function<void(Function done)> function, bool isNotServerWork)
            : _function(std::move(function)), _isNotServerWork(isNotServerWork)
        {}
        void execute();
        bool isRunning() const { return _running; }
        bool isFinished() const { return _finished; }
        bool isServerWork() const { return !_isNotServerWork; }

    private:
        std::function<void(Function)> _function;
        bool _running = false;
        bool _finished = false;
        bool _isNotServerWork = false;
        /// A done function that comes after the step was dropped does nothing.
        const std::shared_ptr<Connection*> _self = std::make_shared<Connection*>(this);
    };

    static constexpr const char* LAST_CHECK_NEWS_UNIXTIME_KEY = "NewsDialogNode_LastCheckNewsUnixTimeKey";
    static constexpr const char* UNCHECK_LIMIT_UNIXTIME_KEY = "NewsDialogNode_UncheckLimitUnixTimeKey";
    static constexpr const char* NEWS_LIST_UNCHECK_FLAG_KEY = "NewsDialogNode_NewsListUncheckFlagKey";
    static constexpr const char* HEAD_NEWS_UNCHECK_ID_LIST_KEY = "NewsDialogNode_HeadNewsUncheckIdListKey";
    static constexpr const char* CHECKED_NEWS_ID_LIST_KEY = "NewsDialogNode_CheckedNewsIdListKey";
    static constexpr const char* LAST_CHECK_NEWS_UNIXTIME_PARAMETER = "NewsDialogNode_LastCheckNewsUnixTimeParameter";
    static constexpr const char* UNCHECK_LIMIT_UNIXTIME_PARAMETER = "NewsDialogNode_UncheckLimitUnixTimeParameter";
    static constexpr const char* HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER = "NewsDialogNode_HeadNewsUncheckIdListParameter";
    static constexpr const char* CHECKED_NEWS_ID_LIST_PARAMETER = "NewsDialogNode_CheckedNewsIdListParameter";
    static constexpr const char* CSB_FILE_NAME_SCROLL_PART = "menu/00_common/ui_00_ScrollFrame_XL.csb";
    static constexpr const char* NODE_NAME_TEXT_SCROLL_TITLE = "Bg_ScrollNode_XL/RotationNode/TitleText";
    static constexpr const char* NODE_NAME_BUTTON_SCROLL_CLOSE = "Bg_ScrollNode_XL/RotationNode/CloseButton";
    static constexpr int32_t MESSAGE_TITLE = 240000;
    /// Between the hub appearing and its first dialog, and between the head news and the list.
    static constexpr float OPEN_DELAY = 0.4f;
    /// Without forcing, older banners are not fetched.
    static constexpr int64_t BANNER_MAX_AGE = 8640000;

    bool setup(ServerAPICall* call, TouchManager* lock);
    /// Takes the list that the server sent last, if there is a new one, and works out the rest again. Hides the hub.
    void renew();

    /// False, with `onClosed` run at once, when there is nothing to show.
    bool openHeadNews(Function onClosed);
    void openNewsList(Function onClosed);
    /// Asks the server for the list first.
    void openLatestNewsList(Function onClosed);
    void openNewsDetail(int32_t newsId, Function onClosed);
    void openEventHelp(int32_t eventId, const std::string& title, Function fallback);
    /// Fetches the head news from `position` on into a cache; the completion gets two nulls at the end or on a failure.
    void getHeadNewsDetailDataByConnection(int32_t position, int32_t counter,
                                           engine::HttpClient::Completion completion);
    int32_t getHeadNewsCount() const { return static_cast<int32_t>(_headNewsIds.size()); }
    void getNewsIdList(std::vector<int32_t>* ids) const;
    void renewBanner();
    bool isConnecting() const;
    bool existsApiConnection() const;
    void open();
    void close();
    void update(float dt) override;

    /// The next moment at which the do-not-show choices expire, from `now`, at the local time of day hour:minute.
    static int64_t calculateNextLimitUnixTime(int64_t now, int32_t hour, int32_t minute);
    /// The news of a `getNewsDetail` answer's "response" text; none when that cannot be read.
    static std::optional<ResponseNewsDetail> readNewsDetail(const std::string& response);

    const std::vector<int32_t>& getHeadNewsIds() const { return _headNewsIds; }
    const std::vector<int32_t>& getBannerIds() const { return _bannerIds; }
    const std::vector<int32_t>& getCheckedIds() const { return _checkedIds; }
    const ResponseNewsList& getNewsList() const { return _newsList; }
    bool hasNewNews() const { return _hasNewNews; }
    bool isListShown() const { return _isListShown; }
    bool isClosePending() const { return _closePending; }
    size_t getConnectionCount() const { return _connections.size(); }
    DialogNewsList* getListDialog() const { return _listDialog; }

private:
    void pushConnection(bool insertNext, bool isNotServerWork, std::function<void(Function)> step);
    void updateConnection();
    void deleteConnectionList();
    void callNewsDetailApi(int32_t newsId, DetailFunction onDetail);
    void showHeadNewsDialog(size_t position, Function next);
    void openHeadNewsDialog(int32_t newsId, Function next);
    void openNewsDetailDialog(int32_t newsId, Function onClosed);
    void showNewsListDialog(Function onListClosed);
    void getBannerByConnection(int64_t startTime, const std::string& url, bool forced, Function onLoaded);
    void getAllNewsBanner();
    /// None when the answer cannot be read.
    std::optional<ResponseNewsDetail> parseNewsDetailResponse() const;
    bool isHeadNews(const PickUpNews& pickUp, int32_t count) const;
    static bool isBannerNews(const PickUpNews& pickUp, int32_t taken, int32_t most);
    bool isCheckedNews(int32_t newsId) const;
    void renewUncheckData();
    void renewLatestNewsAndHeadNewsAndBannerNews();
    void renewCheckedNewsIdList();
    void addCheckedNewsId(int32_t newsId);
    void setUncheckHeadNews(int32_t newsId, bool unchecked);
    void setUncheckNewsList(bool unchecked);
    void removeData();
    void execClosedFunc();
    void _onListClosed();
    void _fetchBannerOf(const ResponseNewsDetail& detail);

    int64_t readLastCheckNewsUnixTime() const;
    void writeLastCheckNewsUnixTime(int64_t time) const;
    int64_t readUncheckLimitUnixTime() const;
    void writeUncheckLimitUnixTime(int64_t time) const;
    std::vector<int32_t> readHeadNewsUncheckIdList() const;
    void writeHeadNewsUncheckIdList(const std::vector<int32_t>& ids) const;
    std::vector<int32_t> readCheckedNewsIdList() const;
    void writeCheckedNewsIdList(const std::vector<int32_t>& ids) const;
    bool readNewsListUncheckFlag() const;
    void writeNewsListUncheckFlag(bool unchecked) const;

    ServerAPICall* _serverCall = nullptr;
    TouchManager* _touchManager = nullptr;
    Function _closedFunc;
    int64_t _lastCheckTime = 0;
    int64_t _uncheckLimitTime = 0;
    bool _newsListUnchecked = false;
    std::vector<int32_t> _headNewsUncheckIds;
    std::vector<int32_t> _checkedIds;
    engine::Node* _dim = nullptr;
    engine::Node* _frame = nullptr;
    std::array<DialogNewsDetail*, 2> _headDialogs{};
    DialogNewsDetail* _detailDialog = nullptr;
    DialogNewsDetail* _backupDialog = nullptr;
    DialogNewsList* _listDialog = nullptr;
    ResponseNewsList _newsList;
    int64_t _newestCreateTime = 0;
    int32_t _newestNewsId = 0;
    std::vector<int32_t> _headNewsIds;
    std::vector<int32_t> _bannerIds;
    std::vector<ResponseNewsDetail> _headDetailCache;
    int32_t _nextHeadDialog = 0;
    bool _pendingListUnchecked = false;
    bool _hasNewNews = false;
    bool _isListShown = false;
    std::vector<std::unique_ptr<Connection>> _connections;
    bool _closePending = false;
};
