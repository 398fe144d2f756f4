/*
 * Drives the ranked season's reward rows, ranking list, reward list, season result and battle
 * result page against one small set of master tables. The base fixture writes the tables, loads
 * them into the EndContentsData singleton, then sets the server clock and the player's record; the
 * tests change that shared state before they open a screen, since the screens read it while being
 * set up. Server answers are built as JSON text and handed straight to the ranking dialog's
 * callback or to the result setting. Expected numbers therefore trace back either to the tables in
 * the constructor or to the answer a test builds.
 */
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "data/events/EndContentsData.h"
#include "data/events/EndContentsRankingRecords.h"
#include "engine/widgets/ScrollView.h"
#include "net/connection/HttpContext.h"
#include "parts/ranked/DialogFameBonusGet.h"
#include "parts/ranked/EndContentsRewardParts.h"
#include "parts/result/ResultSettingData.h"
#include "screens/ranked/DialogEndContentsBattleRanking.h"
#include "screens/ranked/DialogEndContentsBattleResult.h"
#include "screens/ranked/DialogEndContentsBattleReward.h"
#include "screens/result/ResultLayer_Battle.h"
#include "support/BattleDriver.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/Ui.h"
#include "ui/icons/objects/RewardIconNode.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// The id given to the logged-in user. The other entries in these tests use ids from 1000 up, so
// none is taken for the player by accident.
constexpr int32_t LOCAL_USER = 77;
// The reward type shared by all rewards here; the tests tell rewards apart by their count, not by
// type.
constexpr int32_t DISKS = 3;

/// Three classes by fans, four rank bands, three fan rewards, a season that ended and one that runs.
class RankedRewards : public support::GameTest {
protected:
    RankedRewards()
    {
        master.load();
        // A lower id is a better class, so moving up gives a negative change. With these limits
        // 400 fans is class 2 (300 <= 400 < 1000), 1200 fans is class 1 and 0 fans is class 3.
        given<EndContentsClassData>("m_battle_class",
                                    {{.class_id = 1, .class_name = "Star", .required_fan_lower = 1000},
                                     {.class_id = 2, .class_name = "Idol", .required_fan_lower = 300},
                                     {.class_id = 3, .class_name = "Rookie"}});
        std::vector<EndContentsRewardData> rewards;
        // The count points back to the group: group 20 holds one reward of 21. Group 41 alone
        // holds two, of 42 and 43, so that class 2 has a row with more than one icon.
        for (int32_t group : {10, 20, 30, 40, 41, 42, 50, 51, 52, 53})
            for (int32_t n = 1; n <= (group == 41 ? 2 : 1); ++n)
                rewards.push_back({.id = group * 10 + n, .reward_group = group, .type = DISKS, .num = group + n});
        given("m_battle_reward", rewards);
        given<EndContentsFanAchieveData>("m_battle_fan_achieve", {{.id = 1, .reward_group = 10, .fan = 100},
                                                                  {.id = 2, .reward_group = 20, .fan = 500},
                                                                  {.id = 3, .reward_group = 30, .fan = 2000}});
        given<EndContentsClassAchieveData>(
            "m_battle_class_achieve", {{.id = 1, .battle_class_achieve_group = 1, .class_id = 1, .reward_group = 40},
                                       {.id = 2, .battle_class_achieve_group = 1, .class_id = 2, .reward_group = 41},
                                       {.id = 3, .battle_class_achieve_group = 1, .class_id = 3, .reward_group = 42}});
        // Despite the field names these are ranks: the upper field holds the best rank and the
        // lower one the worst, with 0 for a band of a single rank. The bands are thus 1, 2, 4 to
        // 10 and 11 to 100. Rank 3 is left out on purpose by the table, so a lookup in the middle
        // can also find nothing.
        given<EndContentsRankingAchieveData>("m_battle_ranking_achieve", {{.id = 1,
                                                                           .battle_ranking_reward_group = 1,
                                                                           .required_fan_lower = 0,
                                                                           .required_fan_upper = 1,
                                                                           .reward_group = 50},
                                                                          {.id = 2,
                                                                           .battle_ranking_reward_group = 1,
                                                                           .required_fan_lower = 2,
                                                                           .required_fan_upper = 2,
                                                                           .reward_group = 51},
                                                                          {.id = 3,
                                                                           .battle_ranking_reward_group = 1,
                                                                           .required_fan_lower = 10,
                                                                           .required_fan_upper = 4,
                                                                           .reward_group = 52},
                                                                          {.id = 4,
                                                                           .battle_ranking_reward_group = 1,
                                                                           .required_fan_lower = 100,
                                                                           .required_fan_upper = 11,
                                                                           .reward_group = 53}});
        // The clock set below falls inside the second season, which makes the first one the latest
        // to have ended. Both seasons use the same rank and class groups, so a test may move the
        // clock without changing the rewards it expects.
        given<EndContentsScheduleData>("m_battle_schedule", {{.id = 1,
                                                              .battle_ranking_achieve_group = 1,
                                                              .battle_class_achieve_group = 1,
                                                              .start_date_time = "2026/01/01 00:00:00",
                                                              .end_date_time = "2026/01/05 23:59:59",
                                                              .season_title = "First"},
                                                             {.id = 2,
                                                              .battle_ranking_achieve_group = 1,
                                                              .battle_class_achieve_group = 1,
                                                              .start_date_time = "2026/01/08 00:00:00",
                                                              .end_date_time = "2026/01/20 23:59:59",
                                                              .season_title = "Second"}});
        given<EndContentsStageData>("m_battle_stage", {{.id = 1, .stage_id = 101}});
        given<EndContentsEffectiveUnitData>("m_battle_effective_unit", {{.id = 1, .unit_id = 1}});
        // Reads the files written by the given() calls, so those have to come first.
        EXPECT_TRUE(ranked().loadData(master.folder()));
        at("2026-01-10 12:00:00");
        AccountData::getInstance()->getUserData().id = LOCAL_USER;
        // These are the figures before a battle for the result page tests. 400 fans puts the
        // player in class 2, and rank 9 lies inside the 4 to 10 band.
        ranked().getPlayerUserData() = {.fan = 400, .ranking = 9, .win_streak = 1};
    }

    // Writes the rows as JSON under the table's name. Fields left out of a row keep the record's
    // defaults, and the rows reach the game only through a later loadData().
    template <class Record>
    void given(const std::string& table, const std::vector<Record>& rows)
    {
        master.write(table, json::write(rows));
    }

    static EndContentsData& ranked() { return *EndContentsData::getInstance(); }
    // Moves the server clock, which decides which season is running and which has ended. Call it
    // before a dialog's setup, where that choice is made.
    static void at(const std::string& date)
    {
        HttpContext::getInstance()->setServerTime(ConstData::serverTimeToUnixTime(date));
    }
    // Dereferences the lookup, so id must be one of the two seasons in the schedule table.
    static const EndContentsScheduleData& season(int32_t id) { return *ranked().getEndContentsSchedule(id); }

    // Fans fall by one with each rank, so rank 1 has 4999. The shard is the client's own, so an
    // entry made with LOCAL_USER carries both the shard and the id of the player.
    static ResponseEndContentsRankingData entry(int32_t rank, int32_t userId = 1000)
    {
        return {.shard_id = HttpContext::getInstance()->getShard(),
                .u_user_id = userId,
                .user_name = "Player " + std::to_string(rank),
                .m_unit_id = 1,
                .rank = rank,
                .classId = 2,
                .fan = 5000 - rank};
    }
    // Wraps the entries in the object that onRankingReturn() expects, with the list under
    // "response". A bare list, or anything but a list under that key, is treated as unreadable.
    static std::string answer(const std::vector<ResponseEndContentsRankingData>& entries)
    {
        std::string text = R"({"response":)" + json::write(entries) + "}";
        return text;
    }

    // Looks at direct children only, which is where the rows put their icons; an icon nested
    // deeper would not be counted.
    static int32_t iconsIn(const ui::Element& holder)
    {
        int32_t count = 0;
        for (Node* child : holder->getChildren())
            count += dynamic_cast<RewardIconNode*>(child) != nullptr;
        return count;
    }

    support::MasterData master;
};

// The rows

TEST_F(RankedRewards, RankRowsShowABandASingleRankOrAMedal)
{
    // A worst rank of 0 and one equal to the best both mean a single rank, so {5, 0} shows "5"
    // just as {6, 6} shows "6". Ranks 2 and 3 get a medal sprite and no text, and {4, 4} checks
    // the first rank past the medals.
    const struct {
        int32_t best, worst;
        bool single, band, medal;
        std::string shown;
    } cases[] = {
        {4, 10, false, true, false, "4-10"}, {5, 0, true, false, false, "5"}, {6, 6, true, false, false, "6"},
        {2, 0, false, false, true, ""},      {3, 3, false, false, true, ""},  {4, 4, true, false, false, "4"},
    };
    for (const auto& c : cases) {
        // The best rank is the smaller number yet goes into the upper field: "4-10" is stored as
        // lower 10 and upper 4.
        const EndContentsRankingAchieveData band{.required_fan_lower = c.worst, .required_fan_upper = c.best};
        auto* row = show(EndContentsRewardBtRank::create());
        ASSERT_TRUE(row->setup(&band, false));
        const ui::Element& layout = row->getLayout();
        EXPECT_EQ(layout["root/number01"].isVisible(), c.single) << c.best;
        EXPECT_EQ(layout["root/number02"].isVisible(), c.band) << c.best;
        EXPECT_EQ(layout["root/number_sprite"].isVisible(), c.medal) << c.best;
        if (c.band) {
            EXPECT_EQ(layout["root/number02/num01"].as<Text>()->getString() + "-" +
                          layout["root/number02/num02"].as<Text>()->getString(),
                      c.shown);
        } else if (c.single) {
            EXPECT_EQ(layout["root/number01/num"].as<Text>()->getString(), c.shown);
        }
    }
    auto* empty = show(EndContentsRewardBtRank::create());
    // The cast names the parameter type, which a bare nullptr would leave open between pointer
    // overloads. Without a band the setup still succeeds and keeps the single number's holder, but
    // hides the number in it.
    ASSERT_TRUE(empty->setup(static_cast<const EndContentsRankingAchieveData*>(nullptr), false));
    EXPECT_TRUE(empty->getLayout()["root/number01"].isVisible());
    EXPECT_FALSE(empty->getLayout()["root/number01/num"].isVisible());
    EXPECT_FALSE(empty->getLayout()["root/number02"].isVisible());
}

TEST_F(RankedRewards, ARankFindsItsBandWithTheWorstRankInOnlyForTheSeasonsResult)
{
    // Each tuple is a rank, the band id expected from the row and the one expected from the
    // season's result, with 0 for none. The row leaves a band's worst rank out, so 10 and 100 find
    // nothing there, while the season's result counts them in. The band from 2 to 2 matches in
    // both, and rank 3 falls into the gap.
    for (const auto& [rank, byRow, bySeason] :
         {std::tuple{1, 1, 1}, {2, 2, 2}, {3, 0, 0}, {4, 3, 3}, {9, 3, 3}, {10, 0, 3}, {11, 4, 4}, {100, 0, 4}}) {
        auto* row = EndContentsRewardBtRank::create();
        const bool found = row->setup(1, rank, false);
        EXPECT_EQ(found, byRow != 0) << rank;
        const EndContentsRankingAchieveData* band = DialogEndContentsBattleResult::findRankReward(season(1), rank);
        EXPECT_EQ(band ? band->id : 0, bySeason) << rank;
    }
}

TEST_F(RankedRewards, IconsWaitForTheHostAndStartAtEachRowsFirstHolder)
{
    auto* classRow = show(EndContentsRewardBtClass::create());
    // Achieve group 1 and class 2 lead to reward group 41, whose two rewards become the two
    // waiting icons. The last argument highlights the row as the player's own.
    ASSERT_TRUE(classRow->setup(1, 2, true));
    ASSERT_EQ(classRow->getPendingIcons().size(), 2U);
    const ui::Element& layout = classRow->getLayout();
    EXPECT_EQ(classRow->getPendingIcons()[0].target.get(), layout["root/icon01"].get());
    EXPECT_EQ(classRow->getPendingIcons()[1].target.get(), layout["root/icon02"].get());
    // setup() only records which icon belongs in which holder; the nodes are made in
    // createContent(), so that the host can spread the cost over frames.
    EXPECT_EQ(iconsIn(layout["root/icon01"]), 0);
    EXPECT_TRUE(layout["select"].isVisible());
    EXPECT_TRUE(layout["root/bg_you"].isVisible());
    EXPECT_FALSE(layout["root/bg"].isVisible());
    classRow->createContent();
    EXPECT_EQ(iconsIn(layout["root/icon01"]), 1);
    EXPECT_EQ(layout["root/rank/root/rank"].as<Text>()->getString(), "Idol");
    classRow->createContent();  // hosts call it once: a second call adds a second set
    EXPECT_EQ(iconsIn(layout["root/icon01"]), 2);

    auto* fanRow = show(EndContentsRewardBtFan::create());
    // Fan rows number their holders from 0, where class rows start at 1. The last argument marks
    // the reward as received, which shows geticon.
    ASSERT_TRUE(fanRow->setup(2, true));
    ASSERT_EQ(fanRow->getPendingIcons().size(), 1U);
    EXPECT_EQ(fanRow->getPendingIcons()[0].target.get(), fanRow->getLayout()["root/ItemIcon_0"].get());
    // Fan reward 2 uses group 20, so the count is 20 + 1.
    EXPECT_EQ(fanRow->getPendingIcons()[0].count, 21);
    EXPECT_EQ(fanRow->getLayout()["root/Text_Rank1"].as<Text>()->getString(), "500");
    EXPECT_TRUE(fanRow->getLayout()["geticon"].isVisible());
}

TEST_F(RankedRewards, AFanRowOfAnUnknownRewardLoadsNothingAndOneOfHandedOutItemsShowsThem)
{
    auto* unknown = EndContentsRewardBtFan::create();
    // The id is checked before the layout is loaded, which is why a refused row has no children.
    // The overload that takes the items itself refuses an unknown id as well.
    EXPECT_FALSE(unknown->setup(99, false));
    EXPECT_EQ(unknown->getChildCount(), 0U);
    EXPECT_FALSE(unknown->setup(99, {}, false));

    // Unlike anything in the tables: fan reward 3 on its own would give one icon of 31, so two
    // icons of 7 prove that the items passed in are used instead.
    const EndContentsRewardData given{.type = DISKS, .num = 7};
    auto* handed = EndContentsRewardBtFan::create();
    ASSERT_TRUE(handed->setup(3, {{.battleReward = &given}, {.battleReward = &given}}, false));
    ASSERT_EQ(handed->getPendingIcons().size(), 2U);
    EXPECT_EQ(handed->getPendingIcons()[1].target.get(), handed->getLayout()["root/ItemIcon_1"].get());
    EXPECT_EQ(handed->getPendingIcons()[1].count, 7);
    EXPECT_FALSE(handed->getLayout()["geticon"].isVisible());
}

TEST_F(RankedRewards, RankingRowsShowMedalsClampTheirNumbersAndMarkThePlayer)
{
    auto* row = show(EndContentsRewardRanking::create());
    // Rank 2 is shown as a medal, and 123456 fans is more than the five digits the row shows, so
    // the text stops at 99999.
    ResponseEndContentsRankingData top = entry(2, LOCAL_USER);
    top.fan = 123456;
    const Vec2 at{0, 300};
    ASSERT_TRUE(row->setup(&top, &at, true));
    const ui::Element& layout = row->getLayout();
    EXPECT_TRUE(layout["root/number_sprite"].isVisible());
    EXPECT_FALSE(layout["root/number"].isVisible());
    EXPECT_EQ(layout["root/fame/num"].as<Text>()->getString(), "99999");
    EXPECT_EQ(layout["root/UserName"].as<Text>()->getString(), "Player 2");
    EXPECT_EQ(layout["root/rank/root/rank"].as<Text>()->getString(), "Idol");
    EXPECT_TRUE(layout["root/bg_you"].isVisible());
    EXPECT_EQ(layout->getPosition(), at);
    ASSERT_NE(row->getCharaIcon(), nullptr);

    // Renewing a row must undo what the previous entry set, as the ranking dialog reuses its rows
    // while scrolling. Here the medal gives way to a number, held at 99999, and the player's
    // background to the plain one.
    const ResponseEndContentsRankingData far = entry(150000);
    row->renew(&far, nullptr, false);
    EXPECT_TRUE(layout["root/number"].isVisible());
    EXPECT_EQ(layout["root/number/num"].as<Text>()->getString(), "99999");
    EXPECT_FALSE(layout["root/bg_you"].isVisible());
    EXPECT_TRUE(layout["root/bg"].isVisible());
    // A null entry hides the row, which suits a pool row that has nothing to show.
    row->renew(nullptr, nullptr, false);
    EXPECT_FALSE(layout.isVisible());
}

// The ranking dialog

class RankedRanking : public RankedRewards {
protected:
    // Not owned here: the scene that show() puts it in keeps it alive. Closing only hides it, so
    // the pointer stays good for the whole test.
    DialogEndContentsBattleRanking* dialog = nullptr;

    // The base constructor has already loaded the tables and set the player, so the dialog is set
    // up on complete data.
    RankedRanking()
    {
        dialog = show(DialogEndContentsBattleRanking::create());
        dialog->setup(nullptr, 2);
    }

    /// count entries ranked from 1, the player at the given index (none for -1).
    static std::vector<ResponseEndContentsRankingData> list(int32_t count, int32_t player)
    {
        std::vector<ResponseEndContentsRankingData> entries;
        // The index counts from 0 and the rank from 1, so a player at index 12 is ranked 13th.
        for (int32_t i = 0; i < count; ++i)
            entries.push_back(entry(i + 1, i == player ? LOCAL_USER : 1000 + i));
        return entries;
    }

    // Each mode has its own fixed pool of rows. Rows without an entry stay in the pool but are
    // hidden, so a list shorter than POOL shows exactly its own length.
    int32_t visibleRows(int32_t mode) const
    {
        int32_t count = 0;
        for (int32_t i = 0; i < DialogEndContentsBattleRanking::POOL; ++i)
            count += dialog->getRow(mode, i)->getLayout().isVisible();
        return count;
    }
};

TEST_F(RankedRanking, TheOwnListOpensOnThePlayersRowOrItsEnd)
{
    using Dialog = DialogEndContentsBattleRanking;
    // Each tuple is the list's length, the player's index and the first row shown. Index 12 gives
    // 11 because of the row showing in part above it. Five entries are too few to scroll and stay
    // at 0, while index 25 would go past the end and stops at 23, the same place where a list
    // without the player opens.
    for (const auto& [count, player, first] :
         {std::tuple{5, 2, 0}, {30, 12, 11}, {30, 25, 23}, {30, -1, 23}, {30, 0, 0}}) {
        // The player's row goes to the top of the view, so the row above it shows in part.
        dialog->onRankingReturn(false, true, answer(list(count, player)));
        EXPECT_EQ(dialog->getMode(), Dialog::MODE_OWN);
        EXPECT_FALSE(dialog->isBusy());
        EXPECT_EQ(dialog->getFirstShown(), first) << count << " " << player;
        EXPECT_EQ(visibleRows(Dialog::MODE_OWN), std::min(count, Dialog::POOL));
        if (player >= 0) {
            // Entry i is drawn by pool row i % POOL, so the pool works as a ring and a row never
            // has to move to another slot.
            const auto* row = dialog->getRow(Dialog::MODE_OWN, player % Dialog::POOL);
            EXPECT_TRUE(row->getLayout()["root/bg_you"].isVisible()) << player;
        }
        // From the second case on, the answer reaches a dialog whose tabs have been switched both
        // ways.
        dialog->setTab(Dialog::MODE_TOP, false);
        dialog->setTab(Dialog::MODE_OWN, false);
    }
}

TEST_F(RankedRanking, ScrollingRefillsOnlyTheRowsThatCameIntoView)
{
    using Dialog = DialogEndContentsBattleRanking;
    // The first argument says which list was asked for, true for the top one and false for the
    // player's own. The second says whether the request succeeded.
    dialog->onRankingReturn(true, true, answer(list(40, -1)));
    ASSERT_EQ(dialog->getMode(), Dialog::MODE_TOP);
    ASSERT_EQ(dialog->getFirstShown(), 0);
    EXPECT_TRUE(dialog->getRow(Dialog::MODE_TOP, 1)->getLayout()["root/number_sprite"].isVisible());

    ScrollView* view = dialog->getView(Dialog::MODE_TOP);
    // The inner container's y grows as the list scrolls down, so offsets are added to its value at
    // the top. Ten pitches and 20 more put index 10 first, which is rank 11.
    const float top = view->getInnerPosition().y;
    view->setInnerPosition({0, top + Dialog::PITCH * 10 + 20});
    // Moving the container by hand changes nothing in the rows until renew() compares the new
    // offset with the rows last shown.
    dialog->renew();
    EXPECT_EQ(dialog->getFirstShown(), 10);
    const ui::Element row10 = dialog->getRow(Dialog::MODE_TOP, 10 % Dialog::POOL)->getLayout();
    EXPECT_EQ(row10["root/number/num"].as<Text>()->getString(), "11");
    const float height = view->getInnerSize().height;
    // Positions count from the bottom of the container: row 0 stands at height - 97, and each
    // later row is one pitch lower.
    EXPECT_FLOAT_EQ(row10->getPosition().y, height - 10 - 87 - Dialog::PITCH * 10);

    // Scrolling back must refill as well. Index 8 had left the view, so its pool row may hold a
    // later entry by now and has to show rank 9 again.
    view->setInnerPosition({0, top + Dialog::PITCH * 8 + 10});
    dialog->renew();
    EXPECT_EQ(dialog->getFirstShown(), 8);
    EXPECT_EQ(
        dialog->getRow(Dialog::MODE_TOP, 8 % Dialog::POOL)->getLayout()["root/number/num"].as<Text>()->getString(),
        "9");
}

TEST_F(RankedRanking, AFailedOrUnreadableAnswerKeepsTheListsAndShowsTheTabAskedFor)
{
    using Dialog = DialogEndContentsBattleRanking;
    // Fills the player's own list first, so that the failures below have something they could
    // wrongly clear.
    dialog->onRankingReturn(false, true, answer(list(9, 3)));
    ASSERT_EQ(dialog->getEntries(Dialog::MODE_OWN).size(), 9U);
    // The first case has a good body but a failed request, so the flag alone must reject it. The
    // others succeed with an empty text, a number where the list belongs, and a list where the
    // object belongs.
    for (const auto& [succeeded, text] : {std::pair{false, answer(list(2, 0))},
                                          {true, std::string()},
                                          {true, std::string("{\"response\":5}")},
                                          {true, std::string("[]")}}) {
        dialog->onRankingReturn(true, succeeded, text);
        EXPECT_EQ(dialog->getMode(), Dialog::MODE_TOP);
        EXPECT_TRUE(dialog->getEntries(Dialog::MODE_TOP).empty());
        EXPECT_FALSE(dialog->isBusy());
        // The page follows the mode even when there is nothing to list: BtMasterNode goes with
        // MODE_TOP and BtPlayerNode with MODE_OWN.
        EXPECT_TRUE(dialog->getBody()["root/BtMasterNode"].isVisible());
        EXPECT_FALSE(dialog->getBody()["root/BtPlayerNode"].isVisible());
        // A failure for the player's own list keeps the nine entries loaded earlier and still
        // switches to their tab.
        dialog->onRankingReturn(false, false, "");
        EXPECT_EQ(dialog->getEntries(Dialog::MODE_OWN).size(), 9U);
        EXPECT_EQ(dialog->getMode(), Dialog::MODE_OWN);
    }
}

TEST_F(RankedRanking, TheBackKeyClosesItOnlyWhileItShows)
{
    stepSeconds(1);
    ASSERT_TRUE(dialog->isVisible());
    pressBack();
    EXPECT_FALSE(dialog->isVisible());
    pressBack();  // nothing to close: the key goes on to the scene
    EXPECT_FALSE(dialog->isVisible());
    dialog->open();
    EXPECT_TRUE(dialog->isVisible());
}

// The reward dialog

class RankedRewardList : public RankedRewards {
protected:
    // Sets the dialog up without opening it, so it stays hidden; a test that touches it must call
    // openDialog() too. The received rewards, the player's record and the clock have to be in
    // place before this call.
    DialogEndContentsBattleReward* open()
    {
        auto* dialog = show(DialogEndContentsBattleReward::create());
        dialog->setup();
        return dialog;
    }

    // Gives one flag per row in list order, true where the row's select frame shows.
    static std::vector<bool> highlights(const std::vector<EndContentsRewardBase*>& rows)
    {
        std::vector<bool> lit;
        for (const EndContentsRewardBase* row : rows)
            lit.push_back(row->getLayout()["select"].isVisible());
        return lit;
    }
};

TEST_F(RankedRewardList, ItMarksTheReceivedFansThePlayersClassAndRankBand)
{
    using testing::ElementsAre;
    ranked().getFanAchieveReceivedID() = {1, 3};
    // 400 fans lights the second class. Rank 10 is the worst of the 4 to 10 band and still lights
    // it here, although the row's own setup by rank would leave it out.
    ranked().getPlayerUserData() = {.fan = 400, .ranking = 10};
    auto* dialog = open();
    EXPECT_FALSE(dialog->isVisible());
    const auto fans = dialog->getRows(DialogEndContentsBattleReward::MODE_FAN);
    ASSERT_EQ(fans.size(), 3U);
    std::vector<bool> received;
    for (const EndContentsRewardBase* row : fans)
        received.push_back(row->getLayout()["geticon"].isVisible());
    EXPECT_THAT(received, ElementsAre(true, false, true));
    EXPECT_THAT(highlights(dialog->getRows(DialogEndContentsBattleReward::MODE_CLASS)),
                ElementsAre(false, true, false));
    EXPECT_THAT(highlights(dialog->getRows(DialogEndContentsBattleReward::MODE_RANK)),
                ElementsAre(false, false, true, false));
}

TEST_F(RankedRewardList, IconsArriveOneRowAFrame)
{
    auto* dialog = open();
    // Three fan rows, three class rows and four rank rows wait for their icons.
    ASSERT_EQ(dialog->getPendingCount(), 10U);
    // The second class row is the one with two rewards, so its icon02 is filled once its turn
    // comes.
    const auto classes = dialog->getRows(DialogEndContentsBattleReward::MODE_CLASS);
    EXPECT_EQ(iconsIn(classes[1]->getLayout()["root/icon02"]), 0);
    stepFrames(1);
    EXPECT_EQ(dialog->getPendingCount(), 9U);
    stepFrames(10);
    EXPECT_EQ(dialog->getPendingCount(), 0U);
    EXPECT_EQ(iconsIn(classes[1]->getLayout()["root/icon02"]), 1);
    // Further frames must not reach a finished row again, since a second createContent() would add
    // a second icon to the holder.
    stepFrames(3);
    EXPECT_EQ(iconsIn(classes[1]->getLayout()["root/icon02"]), 1);
}

TEST_F(RankedRewardList, WithoutASeasonOnlyTheFansAreListed)
{
    // Before the first season there is no schedule to name the class and rank groups. The fan
    // rewards do not depend on a season, so all three remain.
    at("2025-12-20 12:00:00");
    auto* dialog = open();
    EXPECT_EQ(dialog->getRows(DialogEndContentsBattleReward::MODE_FAN).size(), 3U);
    EXPECT_TRUE(dialog->getRows(DialogEndContentsBattleReward::MODE_CLASS).empty());
    EXPECT_TRUE(dialog->getRows(DialogEndContentsBattleReward::MODE_RANK).empty());
}

TEST_F(RankedRewardList, TheTabsSwitchByTouchAndTheBackKeyHidesIt)
{
    auto* dialog = open();
    dialog->openDialog();
    stepSeconds(1);
    const ui::Element& body = dialog->getBody();
    // A page carries its own tab buttons, so the path has to begin at the page that is showing:
    // first the fan page, then the rank page.
    tap(body["root/BtFanNode/tab/BtRankButton/pq_BtRankButton"].get());
    stepFrames(2);
    EXPECT_EQ(dialog->getMode(), DialogEndContentsBattleReward::MODE_RANK);
    EXPECT_TRUE(body["root/BtRankNode"].isVisible());
    EXPECT_FALSE(body["root/BtFanNode"].isVisible());
    tap(body["root/BtRankNode/tab/BtClassButton/pq_BtClassButton"].get());
    stepFrames(2);
    EXPECT_EQ(dialog->getMode(), DialogEndContentsBattleReward::MODE_CLASS);
    EXPECT_TRUE(body["root/BtClassNode"].isVisible());
    pressBack();
    EXPECT_FALSE(dialog->isVisible());
}

// The season's result

class RankedSeasonResult : public RankedRewards {
protected:
    // Held here, since it frees itself once it has left the scene.
    Ref<DialogEndContentsBattleResult> dialog = show(DialogEndContentsBattleResult::create());
    // Counts calls of the exit callback, so a test can tell one exit from none or two.
    int32_t exits = 0;

    bool setUp(int32_t ranking, int32_t classId)
    {
        // In this record ranking is the final place, while rank holds the class id.
        ranked().getLastSeasonData() = {.ranking = ranking, .rank = classId};
        const bool shown = dialog->setup();
        // Set only after setup(), so a dialog that finds nothing to show must not leave during
        // setup() itself; it waits for a later frame, or this callback would miss the exit.
        dialog->setExitCallback([this] { ++exits; });
        return shown;
    }
};

TEST_F(RankedSeasonResult, ItShowsTheFinalClassAndRankRewardsUntilClosed)
{
    ASSERT_TRUE(setUp(10, 2));
    const ui::Element& body = dialog->getBody();
    const ui::Element classRow = body["root/ClassReward_Node/RewardBtClass"];
    const ui::Element rankRow = body["root/RankReward_Node/RewardBtRank"];
    EXPECT_TRUE(classRow.isVisible());
    // The icons are already there before a frame has passed, unlike in the reward list, which
    // hands them out row by row.
    EXPECT_EQ(iconsIn(classRow["root/icon02"]), 1);
    EXPECT_EQ(classRow["root/rank/root/rank"].as<Text>()->getString(), "Idol");
    EXPECT_TRUE(rankRow["root/number02"].isVisible());  // 4 to 10: the worst rank is in
    EXPECT_EQ(iconsIn(rankRow["root/icon01"]), 1);
    stepSeconds(1);
    tap(body["root/pq_Button1/Button"].get());
    stepFrames(3);
    // Asking for the parent is possible only because the fixture's Ref keeps the dialog alive
    // after it has left the scene.
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(exits, 1);
}

TEST_F(RankedSeasonResult, ARowWithoutARewardIsHidden)
{
    // Rank 500 is past the last band, which ends at 100, so only the class row has something to
    // show.
    ASSERT_TRUE(setUp(500, 1));
    EXPECT_TRUE(dialog->getBody()["root/ClassReward_Node/RewardBtClass"].isVisible());
    EXPECT_FALSE(dialog->getBody()["root/RankReward_Node/RewardBtRank"].isVisible());
    stepSeconds(1);
    pressBack();
    stepFrames(2);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(exits, 1);
}

TEST_F(RankedSeasonResult, ASceneTornDownAroundItDoesNotGoOnToTheStartWindow)
{
    ASSERT_TRUE(setUp(10, 2));
    stepSeconds(1);
    // Taken out from outside, not closed by the player. The exit callback belongs to closing, so
    // it must stay silent here.
    dialog->removeFromParent();
    stepFrames(2);
    EXPECT_EQ(exits, 0);
}

TEST_F(RankedSeasonResult, WithNothingToShowItRemovesItself)
{
    // Neither rank 500 nor class 9 has a reward. setup() still returns true, since a season has
    // ended, but no body is loaded, and the dialog leaves by itself within the next frames,
    // calling the exit callback once.
    EXPECT_TRUE(setUp(500, 9));
    EXPECT_FALSE(dialog->getBody());
    stepFrames(2);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(exits, 1);

    at("2026-01-03 12:00:00");  // the first season runs: none has ended
    // A second dialog, as the fixture's own has already left. With no ended season, setup()
    // returns false and this one removes itself too.
    const Ref<DialogEndContentsBattleResult> early = show(DialogEndContentsBattleResult::create());
    EXPECT_FALSE(early->setup());
    stepFrames(2);
    EXPECT_FALSE(early->getParent());
}

// The result page

class RankedResultPage : public RankedRewards {
protected:
    /// The sample battle ended in that part, and the answer.
    Ref<ResultSettingData> finished(int32_t part, bool cleared, const std::string& answer)
    {
        Ref<ResultSettingData> setting = ResultSettingData::create();
        // Stage 101 is the one listed in m_battle_stage. The part and the result are then set by
        // hand, so no battle has to be played.
        setting->mController = support::startSampleBattle(101);
        setting->mController->setStagePart(part, false);
        setting->mController->progress.result = cleared ? eStageResult::Cleared : eStageResult::Failed;
        setting->endStageResponse = answer;
        return setting;
    }

    static std::string endAnswer(int32_t fan, int32_t ranking, const std::string& bonuses = "[]")
    {
        // The user record is needed: an answer without u_user is rejected as a whole. In the
        // format text, doubled braces stand for single ones.
        UserData user;
        return fmt::format(R"({{"fan":{},"ranking":{},"fan_bonus":{},"u_user":{}}})", fan, ranking, bonuses,
                           json::write(user));
    }

    // The setting is a temporary and is let go on return, so the tests using this read only the
    // pre-data. The page tests keep their setting in a Ref instead.
    Ref<ResultPreData_Battle> preData(int32_t part, bool cleared, const std::string& answer)
    {
        return static_cast<ResultPreData_Battle*>(
            ResultLayer_Battle::makePreData(finished(part, cleared, answer).get()));
    }
};

TEST_F(RankedResultPage, TheBannerAndStreakFollowHowFarThePlayerGot)
{
    // Each tuple is the part reached, whether it was cleared, the banner level and the streak. A
    // cleared battle gives level 4 whichever part it ended in, and a lost one gives the part
    // itself. The stored streak is 1: losing in part 0 or 1 leaves it there, while reaching part 2
    // raises it to 2 even without a clear.
    for (const auto& [part, cleared, level, streak] :
         {std::tuple{0, false, 0, 1}, {1, false, 1, 1}, {2, false, 2, 2}, {3, true, 4, 2}, {4, true, 4, 2}}) {
        const Ref<ResultPreData_Battle> data = preData(part, cleared, endAnswer(400, 9));
        EXPECT_EQ(data->_winLevel, level) << part;
        EXPECT_EQ(data->_winStreak, streak) << part;
    }
}

TEST_F(RankedResultPage, TheAnswerGivesTheGainsTheClassChangeAndOneGroupForEachKnownFanReward)
{
    const Ref<ResultPreData_Battle> data = preData(3, true,
                                                   endAnswer(1200, 4,
                                                             R"([{"m_battle_fan_achieve_id":2,"type":0,"id":0,"num":0},
                              {"m_battle_fan_achieve_id":1,"type":0,"id":0,"num":0},
                              {"m_battle_fan_achieve_id":2,"type":0,"id":0,"num":0},
                              {"m_battle_fan_achieve_id":99,"type":0,"id":0,"num":0}])"));
    EXPECT_EQ(data->_fanBefore, 400);
    // 1200 - 400 fans. The change in ranking is 4 - 9 = -5, so a negative number is an
    // improvement, as it is for the class, which goes from 2 to 1.
    EXPECT_EQ(data->_fanGain, 800);
    EXPECT_EQ(data->_rankingChange, -5);
    EXPECT_EQ(data->_classBefore, 2);
    EXPECT_EQ(data->_classChange, -1);
    // The answer names rewards 2, 1, 2 and 99. The repeated 2 is merged, the unknown 99 is
    // dropped, and the groups come out in ascending id order.
    ASSERT_EQ(data->_rewardGroups.size(), 2U);
    EXPECT_EQ(data->_rewardGroups[0].fanAchieveId, 1);
    EXPECT_EQ(data->_rewardGroups[1].fanAchieveId, 2);
    ASSERT_EQ(data->getRewardList().size(), 2U);
    // The answer's num is 0, so the 21 comes from the master reward in group 20.
    EXPECT_EQ(data->getRewardList()[1]->getNum(), 21);

    // The total is held at 0, so an answer of -20 is a loss of 400, not 420. The figure before is
    // still 400, which shows that making the earlier pre-data left the player's stored fans alone.
    // 0 fans is class 3, one step down from 2.
    const Ref<ResultPreData_Battle> fell = preData(1, false, endAnswer(-20, 30));
    EXPECT_EQ(fell->_fanGain, -400);
    EXPECT_EQ(fell->_classChange, 1);
    // The first text is valid JSON but lacks u_user and the second is no JSON at all. Both leave
    // every gain at zero instead of applying part of the answer.
    for (const std::string& broken : {std::string(R"({"fan":900,"ranking":2,"fan_bonus":[]})"), std::string("nope")}) {
        const Ref<ResultPreData_Battle> none = preData(2, false, broken);
        EXPECT_EQ(none->_fanGain, 0);
        EXPECT_EQ(none->_rankingChange, 0);
        EXPECT_EQ(none->_classChange, 0);
        EXPECT_TRUE(none->_rewardGroups.empty());
    }
}

TEST_F(RankedResultPage, TheDirectionEndsOnTheFinalNumbersWhetherSkippedOrWatched)
{
    for (const bool skips : {false, true}) {
        const Ref<ResultSettingData> setting =
            finished(3, true, endAnswer(1200, 4, R"([{"m_battle_fan_achieve_id":2,"type":0,"id":0,"num":0}])"));
        Ref<ResultLayer_Battle> page = make<ResultLayer_Battle>();
        page->setup(setting.get(), ResultLayer_Battle::makePreData(setting.get()));
        show(page.get());
        const ui::Element& layout = page->getLayout();
        // The page starts from the figures before the battle. The streak text is already filled in
        // but stays hidden until its turn.
        EXPECT_EQ(layout["root/playerdata/fame/num"].as<Text>()->getString(), "400");
        EXPECT_FALSE(layout["root/playerdata/fame/ParameterBalloon"].isVisible());
        EXPECT_FALSE(layout["root/text_rensen"].isVisible());
        EXPECT_EQ(layout["root/text_rensen"].as<Text>()->getString(), "2 wins in a row!");
        if (skips) {
            stepSeconds(2.5f);
            // The back key skips the rest of the direction, so sixty frames are enough to reach
            // the numbers that the watched path needs twenty seconds for.
            pressBack();
            stepFrames(60);
        } else {
            stepSeconds(12);
            // The count waits for the fame bonus window to be closed.
            ASSERT_EQ(page->getPreData()->_bonusDialogs.size(), 1U);
            EXPECT_EQ(layout["root/playerdata/number/num"].as<Text>()->getString(), "9");
            // Removing the window stands for the player closing it. Until then the rank stays at
            // 9, and afterwards the direction runs on to its end.
            page->getPreData()->_bonusDialogs[0]->removeFromParent();
            stepSeconds(8);
        }
        EXPECT_EQ(layout["root/playerdata/fame/num"].as<Text>()->getString(), "1200") << skips;
        EXPECT_EQ(layout["root/playerdata/number/num"].as<Text>()->getString(), "4") << skips;
        EXPECT_TRUE(layout["root/playerdata/fame/ParameterBalloon"].isVisible()) << skips;
        EXPECT_TRUE(page->getClassChange().isVisible()) << skips;
        EXPECT_TRUE(page->getClassChange()["rank_up"].isVisible()) << skips;
        // A rate of 1 means the count has run its full way, so the final texts are not just a
        // frame caught in passing.
        EXPECT_FLOAT_EQ(page->getPreData()->_scoreRate, 1) << skips;
        EXPECT_FLOAT_EQ(page->getPreData()->_rankRate, 1) << skips;
        if (skips) {
            // The fame bonus window stays up until the player closes it.
            ASSERT_EQ(page->getPreData()->_bonusDialogs.size(), 1U);
            EXPECT_EQ(page->getPreData()->_bonusDialogs[0]->getParent(), page.get());
        }
        // Clears the scene for the next round, which builds a page of its own.
        page->removeFromParent();
    }
}

TEST_F(RankedResultPage, NoFansWonLeavesTheNumberWhiteAndNoClassChangeShowsNothing)
{
    // Lost in part 0, with the same 400 fans and rank 9 as before, so each change the page could
    // show is zero.
    const Ref<ResultSettingData> setting = finished(0, false, endAnswer(400, 9));
    Ref<ResultLayer_Battle> page = make<ResultLayer_Battle>();
    page->setup(setting.get(), ResultLayer_Battle::makePreData(setting.get()));
    show(page.get());
    // As long as the watched direction above takes in full, so nothing can still be waiting to
    // appear.
    stepSeconds(20);
    const ui::Element fans = page->getLayout()["root/playerdata/fame/num"];
    EXPECT_EQ(fans.as<Text>()->getString(), "400");
    EXPECT_EQ(fans->getColor(), colors::white);
    EXPECT_FALSE(page->getLayout()["root/playerdata/fame/ParameterBalloon"].isVisible());
    EXPECT_FALSE(page->getClassChange().isVisible());
    // The streak stays at 1 here, and a single win is not announced; the text above appeared for
    // 2.
    EXPECT_EQ(page->getLayout()["root/text_rensen"].as<Text>()->getString(), "");
}

}  // namespace
