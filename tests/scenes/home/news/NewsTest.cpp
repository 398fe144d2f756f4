/*
 * Checks the news of the home screen, from small calculations up to the hub that shows head news,
 * banners, the list and a detail. The first tests pass plain numbers to static functions or
 * structs and need no fixture. Those on NewsHubTest first fill the master tables, the preferences
 * and the news lists in AccountData, since the hub chooses its head news, banners and read marks
 * from them. They then drive it by calls, the back key and stepped frames, and look at its getters
 * and callbacks. Preferences and AccountData are singletons, so a second hub in the same test
 * starts from what the first left there.
 */
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/ResponseNewsList.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/graphics/Texture.h"
#include "engine/services/Clock.h"
#include "engine/widgets/ScrollView.h"
#include "net/connection/HttpContext.h"
#include "parts/download/DownloadCharaInfo.h"
#include "parts/news/DialogNews.h"
#include "parts/news/DialogNewsDetail.h"
#include "parts/news/DialogNewsList.h"
#include "parts/news/NewsDialogNode.h"
#include "parts/news/NewsListBanner.h"
#include "parts/news/NewsListElement.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr int64_t DAY = 86400, HOUR = 3600;

// Each unit holds up to and including its limit: 3600 seconds are still 60 minutes while 3601 are
// 1 hour, and 86400 are still 24 hours while 86401 are 1 day. A negative elapsed time counts as 0
// minutes, and 120 days stop at 99.
TEST(NewsAge, CountsMinutesUpToAnHourAndDaysUpToNinetyNine)
{
    using enum NewsListElement::eAgeUnit;
    const struct {
        int64_t elapsed;
        int32_t value;
        NewsListElement::eAgeUnit unit;
    } cases[] = {
        {-100, 0, AGE_MINUTES}, {59, 0, AGE_MINUTES}, {3600, 60, AGE_MINUTES},   {3601, 1, AGE_HOURS},
        {86400, 24, AGE_HOURS}, {86401, 1, AGE_DAYS}, {120 * DAY, 99, AGE_DAYS},
    };
    for (const auto& [elapsed, value, unit] : cases)
        EXPECT_EQ(NewsListElement::ageOf(elapsed), std::pair(value, unit)) << elapsed;
}

TEST(NewsBanner, FitsThePictureInsideItsBoxKeepingItsShape)
{
    // The scale is the smaller of the width and height ratios. For 1000 x 300 these are 464 / 1000
    // = 0.464 and 211 / 300 = 0.703, so the width decides; for 300 x 300 the height does.
    const Size box{464, 211};
    EXPECT_FLOAT_EQ(NewsListElement::calculateBannerImageScale(box, {1000, 300}), 0.464f);
    EXPECT_FLOAT_EQ(NewsListElement::calculateBannerImageScale(box, {300, 300}), 211.f / 300);
    // A picture without height has no ratio to divide by and gets scale 0. A box without height
    // gives 0 as well.
    EXPECT_EQ(NewsListElement::calculateBannerImageScale(box, {300, 0}), 0);
    EXPECT_FLOAT_EQ(NewsListElement::calculateBannerImageScale({464, 0}, {100, 50}), 0);
}

// The result is a signed number of steps: positive turns forward, negative backward, and both may
// cross the end. From page 3 to page 0 of 4 is therefore +1, not -3, and from 0 to 3 is -1.
TEST(NewsBanner, TurnsTheShorterWayRound)
{
    EXPECT_EQ(NewsListBanner::pagesBetween(0, 1, 4), 1);
    EXPECT_EQ(NewsListBanner::pagesBetween(0, 3, 4), -1);
    EXPECT_EQ(NewsListBanner::pagesBetween(0, 2, 4), -2);  // half way round goes backwards
    EXPECT_EQ(NewsListBanner::pagesBetween(3, 0, 4), 1);
    EXPECT_EQ(NewsListBanner::pagesBetween(1, 0, 3), -1);
}

TEST(NewsList, EachTabIsAsHighAsItsLabelsOrTheView)
{
    DialogNewsList::NewsScrollList three;
    // Three labels need less than the 700 of the view, so the tab takes the height of the view and
    // has nothing to scroll: its top is 700 - 700 = 0. The begin position lies one view height
    // above the given point, -221 + 700 = 479.
    three.setup({10, -221}, 700, 484, 211, 3);
    EXPECT_EQ(three.size, Size(484, 700));
    EXPECT_EQ(three.beginPosition, Vec2(10, 479));
    EXPECT_EQ(three.topPosition, Vec2(0, 0));

    DialogNewsList::NewsScrollList five;
    // Five labels need 1107, which is 407 more than the view. The top position is therefore at y =
    // -407, and setup leaves the tab scrolled there, so the first label is what the player sees.
    five.setup({10, -221}, 700, 484, 211, 5);
    EXPECT_EQ(five.size.height, 1107);
    EXPECT_EQ(five.topPosition, Vec2(0, 700 - 1107));
    EXPECT_EQ(five.scrollPosition, five.topPosition);
}

TEST(NewsDetail, WritesTheDateInLocalTime)
{
    // A tm counts its years from 1900 and its months from 0, so month 3 is April and has to come
    // out as 4.
    std::tm april{};
    april.tm_year = 2017 - 1900;
    april.tm_mon = 3;
    april.tm_mday = 5;
    april.tm_hour = 9;
    april.tm_min = 3;
    EXPECT_EQ(DialogNewsDetail::formatDate(Clock::fromLocal(april)), "2017/4/5/09:03");
    // Single digits everywhere show which parts are padded: month and day stay bare, hour and
    // minute get two digits.
    std::tm january = april;
    january.tm_mon = 0;
    january.tm_mday = 2;
    january.tm_hour = 3;
    january.tm_min = 4;
    EXPECT_EQ(DialogNewsDetail::formatDate(Clock::fromLocal(january)), "2017/1/2/03:04");
}

// The limit is the first reset time that is not before the given moment. A second before four and
// four itself both give four today; a second later gives four tomorrow.
TEST(NewsChoices, ExpireAtTheResetTimeOfTheNextMorning)
{
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 0;
    day.tm_mday = 10;
    day.tm_hour = 4;
    const int64_t fourToday = Clock::fromLocal(day);
    EXPECT_EQ(NewsDialogNode::calculateNextLimitUnixTime(fourToday - 1, 4, 0), fourToday);
    EXPECT_EQ(NewsDialogNode::calculateNextLimitUnixTime(fourToday, 4, 0), fourToday);
    EXPECT_EQ(NewsDialogNode::calculateNextLimitUnixTime(fourToday + 1, 4, 0), fourToday + DAY);
    // The minute counts too: at 4:30 a reset at 4:15 has already gone by, so the limit is 4:15 on
    // the next day.
    EXPECT_EQ(NewsDialogNode::calculateNextLimitUnixTime(fourToday + 30 * 60, 4, 15), fourToday + DAY + 15 * 60);
}

// Builds one entry of the news list. The creation and start times are the same, so these tests do
// not tell which of the two a rule looks at.
ResponseNewsListElement news(int32_t id, int32_t category, int64_t created = 0)
{
    ResponseNewsListElement element;
    element.infoId = id;
    element.infoCategoryId = category;
    element.createAt = created;
    element.startAt = created;
    element.infoTitle = "News " + std::to_string(id);
    return element;
}

/// The hub over news of its own and categories of its own, without a server.
class NewsHubTest : public support::GameTest {
protected:
    NewsHubTest()
    {
        // The tables are handed out as const, hence the cast. The constructor runs before the body
        // of the test, so a test that needs other settings can replace these rows through
        // tables(), as long as it does so before makeHub.
        auto& tables = const_cast<MasterTables&>(ConstData::getInstance()->tables());
        tables.pickUpNews = {{1, 0, 1, 0, 2, 1}, {2, 0, 0, -1, 0, 2}, {3, -1, 0, -1, 0, 3}};
        tables.newsSettings = {{1, 5, 0, 0, 5, 0}};
    }

    // Puts the list into AccountData before setup, because the hub's head news and banners are
    // already checked right after this returns. A second call in one test replaces the list and
    // builds another hub over the same preferences.
    NewsDialogNode* makeHub(std::vector<ResponseNewsListElement> list)
    {
        AccountData::getInstance()->getNewsLists() = {ResponseNewsList{std::move(list)}};
        auto* hub = NewsDialogNode::create();
        show(hub);
        hub->setup(nullptr, &lock);
        return hub;
    }

    // Stores a one-field JSON object, such as {"name": [10, 11]}. The value goes in as it stands,
    // so a list must bring its brackets and a number needs no quotes.
    static void save(const char* key, const char* parameter, const std::string& value)
    {
        UserPreferences::getInstance()->setStringForKey(key, "{\"" + std::string(parameter) + "\": " + value + "}");
    }

    MasterTables& tables() const { return const_cast<MasterTables&>(ConstData::getInstance()->tables()); }

    // Handed to setup by address, so it is a member and not a local variable of makeHub, which
    // would be gone while the hub still held the pointer.
    TouchManager lock;
};

TEST_F(NewsHubTest, AnEmptyListShowsNothingAndCarriesOnAtOnce)
{
    NewsDialogNode* hub = makeHub({});
    bool carriedOn = false;
    // False says that nothing was opened. The callback has already run when the call returns, so
    // no frame is stepped before the check.
    EXPECT_FALSE(hub->openHeadNews([&] { carriedOn = true; }));
    EXPECT_TRUE(carriedOn);
    EXPECT_TRUE(hub->getHeadNewsIds().empty());
    EXPECT_TRUE(hub->getBannerIds().empty());
}

TEST_F(NewsHubTest, NewsThatThePlayerKeepsAwayStillUseUpTheirCategorysPlaces)
{
    save(NewsDialogNode::HEAD_NEWS_UNCHECK_ID_LIST_KEY, NewsDialogNode::HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER,
         "[10, 11]");
    // The list of ids counts only while its limit lies ahead, so the limit is set a day after the
    // starting date.
    save(NewsDialogNode::UNCHECK_LIMIT_UNIXTIME_KEY, NewsDialogNode::UNCHECK_LIMIT_UNIXTIME_PARAMETER,
         std::to_string(START_DATE + DAY));
    NewsDialogNode* hub = makeHub({news(10, 1), news(11, 1), news(12, 1), news(20, 2)});
    // News 10 and 11 are left out, yet 12 does not move up into their places. The banners ignore
    // the player's choice and still show all four in the order of the list.
    EXPECT_TRUE(hub->getHeadNewsIds().empty());
    EXPECT_EQ(hub->getBannerIds(), (std::vector<int32_t>{10, 11, 12, 20}));
}

TEST_F(NewsHubTest, KeptAwayNewsComeBackOnceTheLimitHasPassed)
{
    save(NewsDialogNode::HEAD_NEWS_UNCHECK_ID_LIST_KEY, NewsDialogNode::HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER, "[10]");
    const int64_t now = HttpContext::getInstance()->getServerTime();
    // The limit itself still belongs to the time of keeping away: with limit == now news 10 stays
    // hidden, and with now - 1 it is back.
    for (const auto& [limit, shown] : {std::pair(now, false), std::pair(now - 1, true)}) {
        save(NewsDialogNode::UNCHECK_LIMIT_UNIXTIME_KEY, NewsDialogNode::UNCHECK_LIMIT_UNIXTIME_PARAMETER,
             std::to_string(limit));
        NewsDialogNode* hub = makeHub({news(10, 1)});
        EXPECT_EQ(hub->getHeadNewsIds().size(), shown ? 1u : 0u) << "limit " << limit - now;
    }
}

TEST_F(NewsHubTest, WithoutBannersFromCategoriesTheBackupNoticeOrElseTheFirstNewsIsTheBanner)
{
    // The second value drops from 5 to 0, which leaves no banners from categories, and the fourth
    // names news 31 as the backup.
    tables().newsSettings = {{1, 0, 0, 31, 5, 0}};
    EXPECT_EQ(makeHub({news(20, 2), news(31, 3)})->getBannerIds(), std::vector<int32_t>{31});
    // News 31 is not in this list, so the choice falls through to its first entry, 20.
    EXPECT_EQ(makeHub({news(20, 2), news(32, 3)})->getBannerIds(), std::vector<int32_t>{20});
}

TEST_F(NewsHubTest, ReadNewsThatLeftTheListAreForgotten)
{
    // Setup drops 99, which is not in the list, and writes the shortened list back. It only
    // filters, so the doubled 10 stays doubled.
    save(NewsDialogNode::CHECKED_NEWS_ID_LIST_KEY, NewsDialogNode::CHECKED_NEWS_ID_LIST_PARAMETER, "[10, 99, 10]");
    NewsDialogNode* hub = makeHub({news(10, 1), news(20, 2)});
    EXPECT_EQ(hub->getCheckedIds(), (std::vector<int32_t>{10, 10}));
    // The saved text is searched for the ids and not compared as a whole, so the test does not
    // depend on its spacing.
    EXPECT_NE(UserPreferences::getInstance()->getStringForKey(NewsDialogNode::CHECKED_NEWS_ID_LIST_KEY).find("10"),
              std::string::npos);
    EXPECT_EQ(UserPreferences::getInstance()->getStringForKey(NewsDialogNode::CHECKED_NEWS_ID_LIST_KEY).find("99"),
              std::string::npos);
}

TEST_F(NewsHubTest, OpeningTheListRemembersTheNewestNewsSoThatItIsNoLongerNew)
{
    NewsDialogNode* hub = makeHub({news(10, 1, 500), news(20, 2, 900)});
    EXPECT_TRUE(hub->hasNewNews());
    bool closed = false;
    hub->openNewsList([&] { closed = true; });
    // The frames give the list time to open before its dialog and elements are looked at.
    stepFrames(30);
    EXPECT_TRUE(hub->isListShown());
    ASSERT_NE(hub->getListDialog(), nullptr);
    EXPECT_EQ(hub->getListDialog()->getElements().size(), 2u);

    // With the list as the only thing open, the back key closes it, runs the callback given to
    // openNewsList and hides the hub as well.
    pressBack();
    stepFrames(2);
    EXPECT_FALSE(hub->isListShown());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(hub->isVisible());

    // The same two news are put in again and renew looks at them afresh. The newest, at 900, was
    // remembered when the list opened, so nothing counts as new any more.
    AccountData::getInstance()->getNewsLists() = {ResponseNewsList{{news(10, 1, 500), news(20, 2, 900)}}};
    hub->renew();
    EXPECT_FALSE(hub->hasNewNews());
}

TEST_F(NewsHubTest, TheListOpensAfterTheHeadNewsWhenThereIsNewNewsEvenIfItWasToldNotTo)
{
    // The flag asks for the list to stay away and its limit is still ahead, so on its own it would
    // hold. News from 900 against a last check at 500 overrules it.
    UserPreferences::getInstance()->setBoolForKey(NewsDialogNode::NEWS_LIST_UNCHECK_FLAG_KEY, true);
    save(NewsDialogNode::UNCHECK_LIMIT_UNIXTIME_KEY, NewsDialogNode::UNCHECK_LIMIT_UNIXTIME_PARAMETER,
         std::to_string(START_DATE + DAY));
    save(NewsDialogNode::LAST_CHECK_NEWS_UNIXTIME_KEY, NewsDialogNode::LAST_CHECK_NEWS_UNIXTIME_PARAMETER, "500");
    NewsDialogNode* hub = makeHub({news(20, 2, 900)});
    ASSERT_TRUE(hub->hasNewNews());
    // The empty callback must be accepted. The list appears some frames later, hence the second of
    // stepping before the check.
    EXPECT_TRUE(hub->openHeadNews({}));
    stepSeconds(1);
    EXPECT_TRUE(hub->isListShown());
}

TEST(NewsDetailAnswer, OneThatCannotBeReadIsNoNewsAtAll)
{
    // Carries a value for every field that the reader may ask for, so that the failures below come
    // from the damage done to the text and not from this sample.
    const std::string readable = R"({"result": {"createAt": 1, "endAt": 2, "gameId": 0, "gameName": "",
        "gameShortName": "", "gameSmallIconUrl": "", "infoBody": "<p>Fireworks</p>", "infoCategoryId": 1,
        "infoCategoryName": "", "infoId": 42, "infoImageUrl": "", "infoTitle": "Night market", "startAt": 3}})";
    const auto detail = NewsDialogNode::readNewsDetail(readable);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->infoId, 42);
    EXPECT_EQ(detail->infoBody, "<p>Fireworks</p>");
    EXPECT_EQ(detail->startAt, 3);

    // No text, text that is not JSON, a result that is no object, an id of the wrong kind, and an
    // answer cut off half way all have to give an empty result and not a half-filled detail.
    for (const std::string& unreadable :
         std::vector<std::string>{"", "not json", R"({"result": 7})", R"({"result": {"infoId": "x"}})",
                                  readable.substr(0, readable.size() / 2)})
        EXPECT_FALSE(NewsDialogNode::readNewsDetail(unreadable)) << unreadable;
}

TEST_F(NewsHubTest, ADetailThatCannotBeAskedForEndsItsStepSoThatTheHubCanClose)
{
    NewsDialogNode* hub = makeHub({news(10, 1)});
    bool closed = false;
    // No request goes out here, so no answer will ever come to finish the step. If the step stayed
    // open, the hub would wait for it, and the back key below could not hide it.
    hub->openNewsDetail(10, [&] { closed = true; });
    stepFrames(5);
    EXPECT_EQ(hub->getConnectionCount(), 0u);
    pressBack();
    stepFrames(2);
    EXPECT_FALSE(hub->isVisible());
    EXPECT_FALSE(hub->isClosePending());
}

TEST_F(NewsHubTest, ABannerThatArrivesAfterItsHubIsGoneChangesNothing)
{
    ResponseNewsListElement withBanner = news(10, 1);
    withBanner.infoImageUrl = "https://127.0.0.1:9/banner.png";  // nobody answers there
    NewsDialogNode* hub = makeHub({withBanner});
    EXPECT_EQ(hub->getConnectionCount(), 2u);  // as head news and as news
    hub->open();
    stepFrames(2);
    // The requests are still under way when the hub leaves the scene. The two seconds let their
    // end arrive afterwards, when it must not reach into the removed hub, and no texture may be
    // filed under the address.
    hub->removeFromParent();
    stepSeconds(2);
    EXPECT_EQ(textures().find(withBanner.infoImageUrl), nullptr);
}

TEST_F(NewsHubTest, ClosingDropsTheBannersThatWaitWhenNoRequestIsOut)
{
    ResponseNewsListElement withBanner = news(10, 1);
    withBanner.infoImageUrl = "https://127.0.0.1:9/banner.png";
    NewsDialogNode* hub = makeHub({withBanner, news(20, 2)});
    bool closed = false;
    hub->openNewsList([&] { closed = true; });
    // Makes sure that there is something to drop; with no banner waiting, the zero at the end
    // would prove nothing.
    ASSERT_GT(hub->getConnectionCount(), 0u);
    // Everything is checked without stepping a frame: close itself empties the queue, runs the
    // callback and leaves no close pending.
    hub->close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(hub->isClosePending());
    EXPECT_EQ(hub->getConnectionCount(), 0u);
}

TEST_F(NewsHubTest, WithoutItsHelpNewsOrAServerTheHubLeavesItToTheCaller)
{
    NewsDialogNode* hub = makeHub({news(10, 1)});
    int32_t fallbacks = 0;
    // No news has this id, so the hub calls the fallback exactly once, before returning, and stays
    // hidden.
    hub->openEventHelp(987654, "Help", [&] { ++fallbacks; });
    EXPECT_EQ(fallbacks, 1);
    EXPECT_FALSE(hub->isVisible());

    int32_t completions = 0;
    hub->openLatestNewsList([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(hub->isVisible());

    // The ids are appended to what the vector already holds, so 7 stays in front. A null target is
    // accepted and does nothing.
    std::vector<int32_t> ids{7};
    hub->getNewsIdList(&ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 10}));
    hub->getNewsIdList(nullptr);
}

TEST_F(NewsHubTest, TheWebNewsStaysAwayForADayOnceTicked)
{
    auto* dialog = show(DialogNews::create());
    dialog->setTouchManager(&lock);
    dialog->setup();
    // Saves the tick that keeps the dialog away. A refused opening still runs the closed function,
    // so a caller waiting for it goes on, while true as the first argument opens the dialog in
    // spite of the tick.
    dialog->saveDataTodayNotShowCheckFlag(true);
    int32_t closed = 0;
    dialog->setClosedFunc([&] { ++closed; });
    EXPECT_FALSE(dialog->openDialog(false, true));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialog->openDialog(true, true));

    // A day later the tick has run out, and opening clears the saved value back to 0 as well.
    clock.advance(std::chrono::seconds(DAY));
    EXPECT_TRUE(dialog->openDialog(false, true));
    EXPECT_FALSE(dialog->isKeptAway());
    EXPECT_EQ(UserPreferences::getInstance()->getIntegerForKey(DialogNews::TODAY_NOT_SHOW_KEY), 0);
}

TEST_F(NewsHubTest, TheBannerDotsFollowThePageThatTheCarouselTurnsTo)
{
    auto* holder = show(Node::create());
    auto* view = ScrollView::create();
    view->setContentSize({464, 211});
    view->setInnerSize({464, 211});
    holder->addChild(view);
    auto* pagerNode = Node::create();
    // setup must remove this child and put the pager in its place, which is why exactly one child
    // is expected afterwards.
    pagerNode->addChild(Node::create());  // what the layout left there goes
    holder->addChild(pagerNode);
    auto* banner = NewsListBanner::create();
    holder->addChild(banner);
    banner->setup(view, pagerNode);

    ASSERT_EQ(pagerNode->getChildCount(), 1u);
    auto* pager = dynamic_cast<DownloadCharaInfoPager*>(pagerNode->getChildren()[0]);
    ASSERT_NE(pager, nullptr);
    // No dot is lit until renew has brought some pages.
    EXPECT_EQ(pager->getLitIndex(), -1);

    banner->renew({news(1, 1), news(2, 1), news(3, 1)});
    EXPECT_EQ(pager->getChildCount(), 3u);
    // Going back from page 0 wraps round to the last of three pages, 2. The dot changes with the
    // call itself and does not wait for the movement.
    banner->switchPreviousPage();
    EXPECT_EQ(banner->getCurrentPage(), 2);
    EXPECT_EQ(pager->getLitIndex(), 2);
    // Lets half a second pass between the two turns; the next one then wraps forward from 2 to 0.
    banner->update(0.5f);
    banner->switchNextPage();
    EXPECT_EQ(pager->getLitIndex(), 0);
    banner->resetPage();
    EXPECT_EQ(pager->getLitIndex(), 0);

    banner->renew({news(4, 1)});
    EXPECT_EQ(pager->getChildCount(), 0u) << "one banner has no dots";
}

}  // namespace
