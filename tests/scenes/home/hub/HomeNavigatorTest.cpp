/*
 * Checks the home screen's navigator: which rows apply, in what order they come up, which balloon
 * a row opens and where a tap leads. The order tests call the static comparison and balloon choice
 * directly, while the others drive a live navigator that the fixture builds over a replaced master
 * table. The table and the account data sit behind singletons, so a test that changes the account
 * after setup calls renewNavigator or getNavigateInfo to have the rows gathered again. From there
 * the tests move on by setNextDescription, taps or simulated time, and read back the current row
 * and the nodes on screen.
 */
#include "screens/home/HomeNavigator.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/GachaData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/mascot/MascotChara.h"

using namespace engine;

namespace {

// Values of condition_type that the tests use by name; other types, such as 2, 3 and 99, are
// written as plain numbers.
constexpr int32_t ALWAYS = 0, FRIEND_REQUEST = 5, TUTORIAL = 6;

// The draw window from 0 to INT32_MAX is open at any present date, so a row drops out only through
// its condition unless a test narrows the window. The expression follows from the id, which lets a
// test tell from the mascot which row is showing: 200, 201 and 202 give 2, 3 and 4.
HomeNavigateInfo row(int32_t id, int32_t eventFlag, int32_t condition, std::string text = "a remark",
                     std::string banner = "")
{
    HomeNavigateInfo info;
    info.id = id;
    info.event_flag = eventFlag;
    info.condition_type = condition;
    info.description = std::move(text);
    info.banner_path = std::move(banner);
    info.draw_time = 5;
    info.mascot_expression = id % 11;
    info.drawStartTime = 0;
    info.drawEndTime = INT32_MAX;
    return info;
}

// Owns the touch lock that the navigator is given by pointer, and keeps the nodes of the last
// makeNavigator call for the helpers below. These helpers dereference navigator, so makeNavigator
// has to come first.
class HomeNavigatorTest : public support::GameTest {
protected:
    /// The navigator over these rows in place of the sample game's.
    HomeNavigator* makeNavigator(std::vector<HomeNavigateInfo> rows, bool tutorialRows = false)
    {
        // The tables are handed out as const, hence the cast. The rows must be in place before
        // setup runs below, since that is when the navigator first gathers them.
        const_cast<MasterTables&>(ConstData::getInstance()->tables()).homeNavigations = std::move(rows);
        dialogs = show(Node::create());
        mascot = MascotChara::create();
        navigator = HomeNavigator::create();
        navigator->setTouchManager(&lock);
        navigator->setMascot(mascot);
        navigator->setDialogParent(dialogs);
        navigator->setPosition({250, 850});
        show(navigator);
        navigator->setup(tutorialRows);
        return navigator;
    }

    // Gives 0 when no row is current, so the rows shown on screen use ids from 1 up.
    int32_t currentId() const { return navigator->getCurrentRow() ? navigator->getCurrentRow()->id : 0; }
    Node* balloon(const char* name) const { return navigator->find(std::string("//") + name); }

    TouchManager lock;
    Node* dialogs = nullptr;
    MascotChara* mascot = nullptr;
    HomeNavigator* navigator = nullptr;
};

// Pairs are compared in both directions, because a comparison that is right one way can still
// wrongly claim the reverse.
TEST(HomeNavigatorOrder, EventsComeFirstThenHintsThenGeneralRemarks)
{
    auto newer = row(101, 1, ALWAYS), older = row(100, 1, ALWAYS);
    newer.drawStartTime = 2000;
    older.drawStartTime = 1000;
    // The hint with the greater id has the smaller type, 2 against 5, so the cases below show that
    // the id decides between hints and not the type.
    const auto hintLow = row(110, 0, FRIEND_REQUEST), hintHigh = row(150, 0, 2);
    const auto general = row(200, 0, ALWAYS), general2 = row(300, 0, ALWAYS);

    // In the last two cases both directions are false: general remarks count as equal, whatever
    // their ids.
    const struct {
        HomeNavigateInfo a, b;
        bool before;
    } cases[] = {
        {newer, older, true},       {older, newer, false},       // later start first
        {older, hintHigh, true},    {hintHigh, older, false},    // events before the rest
        {hintHigh, hintLow, true},  {hintLow, hintHigh, false},  // hints by greater id
        {hintLow, general, true},   {general, hintLow, false},   // hints before remarks
        {general, general2, false}, {general2, general, false},  // remarks keep no order
    };
    for (const auto& [a, b, before] : cases)
        EXPECT_EQ(HomeNavigator::isShownBefore(a, b), before) << a.id << " before " << b.id;

    // Text and banner alone select the balloon, so the four combinations of empty and filled cover
    // the choice.
    EXPECT_EQ(HomeNavigator::getDrawFukidashiType(row(1, 0, 0, "", "")), HomeNavigator::FUKIDASHI_NONE);
    EXPECT_EQ(HomeNavigator::getDrawFukidashiType(row(1, 0, 0, "x", "")), HomeNavigator::FUKIDASHI_TEXT);
    EXPECT_EQ(HomeNavigator::getDrawFukidashiType(row(1, 0, 0, "", "b.png")), HomeNavigator::FUKIDASHI_BANNER);
    EXPECT_EQ(HomeNavigator::getDrawFukidashiType(row(1, 0, 0, "x", "b.png")), HomeNavigator::FUKIDASHI_BOTH);
}

// std::sort has undefined behaviour under a comparison that is not a strict weak order. The test
// tries all triples of 15 rows, 3375 in all, mixing event flags, negative types, zero, an unknown
// type and different start times.
TEST(HomeNavigatorOrder, StaysAStrictWeakOrderWithTypesBelowZero)
{
    auto early = row(1, 1, ALWAYS), late = row(2, 1, -4);
    late.drawStartTime = 500;
    const std::vector<HomeNavigateInfo> rows = {
        early,          late,          row(3, 2, ALWAYS),    row(4, 2, -1),  row(5, 0, -1),
        row(6, 0, -7),  row(7, 0, 0),  row(8, 0, 0),         row(9, 0, 2),   row(10, 0, FRIEND_REQUEST),
        row(11, 0, -1), row(12, 0, 0), row(13, 0, TUTORIAL), row(14, 0, 99), row(0, 0, -1)};
    const auto before = HomeNavigator::isShownBefore;
    // Two rows are equivalent when neither comes before the other; this relation has to be
    // transitive as well, which is checked in the innermost loop.
    const auto unordered = [&](const auto& a, const auto& b) { return !before(a, b) && !before(b, a); };
    for (const auto& a : rows) {
        EXPECT_FALSE(before(a, a)) << a.id;
        for (const auto& b : rows) {
            EXPECT_FALSE(before(a, b) && before(b, a)) << a.id << " " << b.id;
            for (const auto& c : rows) {
                // An implication written as "not the premise, or the conclusion": if a precedes b
                // and b precedes c, then a precedes c.
                EXPECT_TRUE(!(before(a, b) && before(b, c)) || before(a, c)) << a.id << " " << b.id << " " << c.id;
                EXPECT_TRUE(!(unordered(a, b) && unordered(b, c)) || unordered(a, c))
                    << a.id << " " << b.id << " " << c.id;
            }
        }
    }
    // A row that always applies by a type below 0 goes with the hints, by its id, and before every general remark.
    EXPECT_TRUE(before(row(5, 0, -1), row(3, 0, 2)));
    // Together with the line above this gives 5, 3, 1 for the types -1, 2, -1, so negative and
    // positive types mix by id instead of forming separate groups.
    EXPECT_TRUE(before(row(3, 0, 2), row(1, 0, -1)));
    EXPECT_TRUE(before(row(1, 0, -1), row(9, 0, ALWAYS)));
}

// Row 1 fails by its window, 3 and 5 wait for account data, 4 is for the tutorial and 6 has a type
// that nothing fulfils. That leaves row 2 at the start.
TEST_F(HomeNavigatorTest, RowsApplyByTheirConditionAndWindow)
{
    auto past = row(1, 0, ALWAYS);
    // The window closes one before START_DATE, so the row is left out even though its condition
    // always holds.
    past.drawEndTime = static_cast<int32_t>(START_DATE - 1);
    makeNavigator(
        {past, row(2, 0, ALWAYS), row(3, 0, FRIEND_REQUEST), row(4, 0, TUTORIAL), row(5, 0, 3), row(6, 0, 99)});
    // Sorted by id, because this test is about which rows apply and not about their order.
    auto ids = [&] {
        std::vector<int32_t> found;
        for (const HomeNavigateInfo& each : navigator->getRows())
            found.push_back(each.id);
        std::ranges::sort(found);
        return found;
    };
    EXPECT_EQ(ids(), std::vector<int32_t>{2});

    FriendData request;
    request.friend_u_user_id = 7;
    AccountData::getInstance()->setFriendWaitData({request});
    GachaDetailInfoData gacha;
    // A window from 0 to UINT32_MAX keeps the gacha open, so the free button set below is what
    // counts.
    gacha.gacha_start_datetime = 0;
    gacha.gacha_end_datetime = UINT32_MAX;
    GachaDetailButtonData button;
    button.free_gacha_enabled = 1;
    gacha.buttons = {button};
    AccountData::getInstance()->setGachaInfoDataList({gacha});
    // The account changed after setup, so the rows have to be gathered again. The request and the
    // free gacha together bring in rows 3 and 5.
    navigator->renewNavigator();
    EXPECT_EQ(ids(), (std::vector<int32_t>{2, 3, 5}));

    // With true the tutorial row replaces the others; even row 2, which always applies, is gone.
    navigator->getNavigateInfo(true);
    EXPECT_EQ(ids(), std::vector<int32_t>{4});
}

TEST_F(HomeNavigatorTest, ManyRowsOfEveryTypeSortIntoNoticesThenOthersByIdThenRemarks)
{
    // More rows than a sort orders by insertion alone, so that the comparison is leaned on throughout.
    std::vector<HomeNavigateInfo> rows;
    // Ids divisible by 10 become notices, which makes 6. Remainders 1 and 3 by 5 give 24 general
    // remarks, and the remaining 30 rows are hints of the types -2, -1 and 5.
    for (int32_t id = 1; id <= 60; ++id)
        rows.push_back(row(id, id % 10 == 0 ? 1 : 0, std::array{-2, ALWAYS, -1, ALWAYS, FRIEND_REQUEST}[id % 5]));
    // Set before makeNavigator, so that setup already finds the friend request rows applicable. A
    // default record is enough.
    AccountData::getInstance()->setFriendWaitData({FriendData()});
    makeNavigator(rows);

    const std::vector<HomeNavigateInfo>& sorted = navigator->getRows();
    // All 60 rows have to apply, or the counts below would not add up.
    ASSERT_EQ(sorted.size(), rows.size());
    const auto isRemark = [](const HomeNavigateInfo& each) { return each.event_flag == 0 && each.condition_type == 0; };
    const auto notices = std::ranges::find_if(sorted, [](const auto& each) { return each.event_flag == 0; });
    const auto remarks = std::ranges::find_if(sorted, isRemark);
    EXPECT_EQ(notices - sorted.begin(), 6);
    EXPECT_TRUE(std::all_of(sorted.begin(), notices, [](const auto& each) { return each.event_flag == 1; }));
    EXPECT_TRUE(std::all_of(remarks, sorted.end(), isRemark));
    EXPECT_EQ(sorted.end() - remarks, 24);
    // The stretch between notices and remarks has to fall strictly by id across its mixed types;
    // it begins 59, 57, 55, 54.
    EXPECT_TRUE(std::is_sorted(notices, remarks, [](const auto& a, const auto& b) { return a.id > b.id; }));
}

// The cycle is 100, 150, one remark, then 100 again. The type of row 150 works out as 6 - 6 + 5,
// which is FRIEND_REQUEST.
TEST_F(HomeNavigatorTest, NoticesAndHintsShowInTurnWithOneRandomRemarkBetweenRounds)
{
    makeNavigator({row(200, 0, ALWAYS), row(201, 0, ALWAYS), row(202, 0, ALWAYS), row(100, 1, ALWAYS),
                   row(150, 0, TUTORIAL - 6 + FRIEND_REQUEST)});
    AccountData::getInstance()->setFriendWaitData({FriendData()});
    // Row 150 joins the list here, since there was no friend request when setup ran. Row 100 has
    // been current since then.
    navigator->renewNavigator();
    ASSERT_EQ(navigator->getRows().size(), 5u);
    navigator->setNextDescription();  // renewNavigator keeps the balloon; this shows row 1
    EXPECT_EQ(currentId(), 150);

    std::set<int32_t> remarks;
    for (int32_t round = 0; round < 12; ++round) {
        navigator->setNextDescription();
        // Which of the three remarks comes up is random, so only the range of ids can be checked.
        EXPECT_GE(currentId(), 200) << round;
        remarks.insert(currentId());
        navigator->setNextDescription();
        EXPECT_EQ(currentId(), 100);
        navigator->setNextDescription();
        EXPECT_EQ(currentId(), 150);
    }
    EXPECT_GT(remarks.size(), 1u);  // the remark is drawn afresh each round

    // The time of a row runs out after its draw time, and the mascot takes the row's expression.
    const Subscription clock = director().beforeUpdate([this](float dt) { navigator->updateTime(dt); });
    // Just past the draw time of 5 that row() sets, so exactly one change is due: from 150 to a
    // remark.
    stepSeconds(5.1f);
    EXPECT_GE(currentId(), 200);
    EXPECT_EQ(mascot->getStatus(), currentId() % 11);
}

TEST_F(HomeNavigatorTest, EachKindOfRowShowsItsOwnBalloon)
{
    makeNavigator({row(1, 1, ALWAYS, "first"), row(3, 0, FRIEND_REQUEST, "", ""),
                   row(4, 0, ALWAYS, "both", "menu/03_home/spot/beam.png")});
    // The request arrives after setup, so getNavigateInfo is called to bring in row 3.
    AccountData::getInstance()->setFriendWaitData({FriendData()});
    navigator->getNavigateInfo(false);
    // 1, then the hint 3, which has nothing to show, then the remark 4: the balloons of 1 stay while 3 is current.
    EXPECT_TRUE(balloon("description_small")->isVisible());
    EXPECT_EQ(balloon("description_small")->find("pq_Text")->getShownText(), "first");

    navigator->setNextDescription();
    EXPECT_TRUE(balloon("description_small")->isVisible());
    navigator->setNextDescription();
    EXPECT_EQ(currentId(), 4);
    EXPECT_FALSE(balloon("description_small")->isVisible());
    ASSERT_TRUE(balloon("description_big")->isVisible());
    EXPECT_EQ(balloon("description_big")->find("pq_Text")->getShownText(), "both");
    // A banner of another shape is stretched to the size that the layout gave its banner, 300 by 88.
    const Node* banner = balloon("description_big")->find("pq_Bunner");
    // The content size stays that of the picture and the scale makes up the difference: 300 / 180,
    // about 1.67, across.
    EXPECT_FLOAT_EQ(banner->getContentSize().width, 180);
    EXPECT_FLOAT_EQ(banner->getContentSize().width * banner->getScaleX(), 300);
    EXPECT_FLOAT_EQ(banner->getContentSize().height * banner->getScaleY(), 88);
}

TEST_F(HomeNavigatorTest, ABalloonLeadsWhereItsRowPointsOrOnToTheNext)
{
    auto news = row(100, 1, ALWAYS);
    news.transition_screen = HomeNavigator::TRANSITION_NEWS_DETAIL;
    news.develop_info_id = 42;
    auto event = row(101, 1, ALWAYS);
    event.transition_screen = HomeNavigator::TRANSITION_EVENT;
    // Later starts come first, so -1 puts this row behind the news, which starts at 0, despite its
    // greater id.
    event.drawStartTime = -1;  // after the news
    makeNavigator({news, event, row(200, 0, ALWAYS)});
    ASSERT_EQ(currentId(), 100);

    // Without a callback the tap shows the next row.
    tap(balloon("description_small")->find("pq_Button"));
    EXPECT_EQ(currentId(), 101);

    std::vector<std::string> calls;
    navigator->openNewsDetailFunc = [&](int32_t id) { calls.push_back("news " + std::to_string(id)); };
    navigator->toEventSceneFunc = [&] { calls.push_back("event"); };
    // Row 101 points to the event, so this tap runs the callback, and the row stays current
    // instead of giving way to the next.
    tap(balloon("description_small")->find("pq_Button"));
    EXPECT_EQ(calls, std::vector<std::string>{"event"});
    EXPECT_EQ(currentId(), 101);

    // Two steps are needed to come round to the news: first the remark 200, then 100.
    navigator->setNextDescription();
    navigator->setNextDescription();
    ASSERT_EQ(currentId(), 100);
    tap(balloon("description_small")->find("pq_Button"));
    // The number passed on is the row's develop_info_id, not its own id of 100.
    EXPECT_EQ(calls.back(), "news 42");

    // The mascot shows the next row too.
    tap(navigator->find("//pq_CharaButton"));
    EXPECT_EQ(currentId(), 101);
}

// An empty table is valid input: passing time, stepping on, drawing a remark and tapping the
// mascot must all leave the current row null.
TEST_F(HomeNavigatorTest, WithoutRowsTheBalloonsStayHidden)
{
    makeNavigator({});
    EXPECT_TRUE(navigator->getRows().empty());
    for (const char* name : {"description_small", "description_big", "description_big_2"})
        EXPECT_FALSE(balloon(name)->isVisible()) << name;
    stepSeconds(1);
    navigator->setNextDescription();
    navigator->setRandomDescription();
    tap(navigator->find("//pq_CharaButton"));
    EXPECT_EQ(navigator->getCurrentRow(), nullptr);
}

}  // namespace
