#include "server/areas/Gacha.h"
#include "RulesTest.h"
#include "data/account/AccountData.h"
#include "data/account/records/GachaData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"

#include <cmath>
#include <map>

namespace {

using Result = ResponseDrawGacha::GachaResultData;

enum Machine : int32_t { Festival = 1, Tickets = 2, StepUp = 3, Pack = 4 };
enum FestivalButton : int32_t { Single = 1, Ten = 2, PaidSingle = 3 };
constexpr int32_t STANDARD_TABLE = 1, THREE_STARS_TABLE = 2;

class Gacha : public RulesTest {
protected:
    Gacha() { logIn("veteran"); }

    Code draw(int32_t group, int32_t button, const PostPairs& more = {})
    {
        PostPairs pairs = {{"gacha_button_group_id", std::to_string(group)},
                           {"gacha_button_id", std::to_string(button)}};
        pairs.insert(pairs.end(), more.begin(), more.end());
        return ask(group == StepUp ? "drawStepUpGacha" : "drawGacha", pairs);
    }

    const std::vector<Result>& results() { return AccountData::getInstance()->getDrawGacha().gacha_result; }

    const GachaDetailButtonData* listed(int32_t group, int32_t button)
    {
        EXPECT_EQ(ask("listGachaInfo"), DONE);
        for (const GachaDetailInfoData& machine : AccountData::getInstance()->getGachaInfoDataList()) {
            for (const GachaDetailButtonData& offered : machine.buttons) {
                if (machine.gacha_button_group_id == group && offered.gacha_button_id == button)
                    return &offered;
            }
        }
        return nullptr;
    }

    std::string rates(int32_t group, int32_t button, int32_t order)
    {
        EXPECT_EQ(ask("listGachaProbability", {{"gacha_button_group_id", std::to_string(group)},
                                               {"gacha_button_id", std::to_string(button)},
                                               {"gacha_order", std::to_string(order)}}),
                  DONE);
        return answered<std::string>("probability_list");
    }

    std::vector<server::gacha::Lot> lots()
    {
        std::vector<server::gacha::Lot> every;
        onServer([&](server::Context& c) { every = server::gacha::lots(c); });
        return every;
    }

    int32_t stars(const Result& result)
    {
        const ConstData* master = ConstData::getInstance();
        if (result.accessory_id != -1)
            return master->getAccessoryBase(result.accessory_id)->rarity / 10;
        return master->getUnitBase(result.unit_id)->rarity / 10;
    }
};

}  // namespace

TEST_F(Gacha, EveryLotComesAsOftenAsItsWeightSays)
{
    const server::gacha::LotTable table(lots(), STANDARD_TABLE);
    ASSERT_FALSE(table.empty());
    constexpr int32_t DRAWS = 20'000;
    engine::Random random(2026);
    std::map<std::pair<int32_t, int32_t>, int32_t> drawn;
    for (int32_t i = 0; i < DRAWS; ++i) {
        const server::gacha::Lot& lot = table.draw(random);
        ++drawn[{lot.type, lot.id}];
    }
    for (const server::gacha::Lot& lot : table.lots()) {
        // Each count is binomial; five standard deviations leave room for the dozens of lots at once.
        const double share = static_cast<double>(lot.weight) / static_cast<double>(table.total());
        const double expected = DRAWS * share;
        const double spread = 5 * std::sqrt(DRAWS * share * (1 - share));
        EXPECT_NEAR(drawn[std::make_pair(lot.type, lot.id)], expected, spread) << "lot " << lot.type << ':' << lot.id;
    }
    EXPECT_EQ(drawn.size(), table.lots().size());
}

TEST_F(Gacha, TheDailySingleIsFreeOnceAGameDay)
{
    const GachaDetailButtonData* single = listed(Festival, Single);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->free_gacha_enabled, 1);
    EXPECT_EQ(single->free_gacha_drawn, 0);
    ASSERT_EQ(ask("getHomeInfo"), DONE);
    EXPECT_EQ(answered<int32_t>("free_gacha_flg"), 1);

    const int32_t disks = held("disks");
    ASSERT_EQ(draw(Festival, Single), DONE);
    ASSERT_EQ(results().size(), 1u);
    EXPECT_EQ(held("disks"), disks);
    EXPECT_EQ(listed(Festival, Single)->free_gacha_drawn, 1);
    ASSERT_EQ(ask("getHomeInfo"), DONE);
    EXPECT_EQ(answered<int32_t>("free_gacha_flg"), 0);

    ASSERT_EQ(draw(Festival, Single), DONE);
    EXPECT_EQ(held("disks"), disks - 50);

    // The game's day turns at five in the morning.
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 4, .tm_mday = 11, .tm_year = 126}));
    EXPECT_EQ(listed(Festival, Single)->free_gacha_drawn, 1);
    clock.setDate(engine::Clock::fromLocal({.tm_hour = 5, .tm_mday = 11, .tm_year = 126}));
    EXPECT_EQ(listed(Festival, Single)->free_gacha_drawn, 0);
}

TEST_F(Gacha, TenDrawsAreChargedOnceAndTheTenthHasThreeStars)
{
    for (int32_t round = 0; round < 5; ++round) {
        const int32_t disks = held("disks");
        ASSERT_EQ(draw(Festival, Ten), DONE);
        EXPECT_EQ(held("disks"), disks - 500);
        ASSERT_EQ(results().size(), 10u);
        EXPECT_GE(stars(results().back()), 3);
        for (size_t i = 0; i < results().size(); ++i)
            EXPECT_EQ(results()[i].lot_order, static_cast<int32_t>(i + 1));
    }
}

TEST_F(Gacha, ADancerThatIsOwnedBecomesPiecesAndANewOneJoins)
{
    // The veteran has every dancer: each one drawn is ten pieces.
    ASSERT_EQ(draw(Festival, Ten), DONE);
    for (const Result& result : results()) {
        if (result.accessory_id != -1) {
            EXPECT_EQ(result.conv_to_soul, -1);
            continue;
        }
        EXPECT_EQ(result.conv_to_soul, 1);
        EXPECT_EQ(result.fragment, 10);
    }

    logIn("registered", "newcomer");  // dancers 1 to 4 only, 50 disks
    give({ServerObjectType_Disk, 0, 5000});
    std::map<int32_t, int32_t> seen;
    for (int32_t round = 0; round < 3; ++round) {
        ASSERT_EQ(draw(Festival, Ten), DONE);
        for (const Result& result : results()) {
            if (result.accessory_id != -1)
                continue;
            const bool owned = result.unit_id <= 4 || seen[result.unit_id]++ > 0;
            EXPECT_EQ(result.conv_to_soul, owned ? 1 : 0) << result.unit_id;
            EXPECT_EQ(held("unit:" + std::to_string(result.unit_id)), 1);
        }
    }
}

TEST_F(Gacha, EachButtonIsPaidInItsOwnCurrency)
{
    struct Case {
        int32_t group, button;
        std::string currency;
        int32_t price;
    };
    const Case cases[] = {
        {Festival, PaidSingle, "paid_disks", 30},
        {Tickets, 1, "item:1", 1},
        {Pack, 1, "disks", 100},
    };
    for (const Case& c : cases) {
        const int32_t before = held(c.currency);
        ASSERT_EQ(draw(c.group, c.button), DONE) << c.currency;
        EXPECT_EQ(held(c.currency), before - c.price) << c.currency;
    }
    // Bought disks are spent by the bought-disk button even while free ones are there.
    EXPECT_EQ(held("disks") - held("paid_disks"), 5000 - 1000 - 100);
}

TEST_F(Gacha, WhatCannotBePaidIsRefusedAndChangesNothing)
{
    logIn("penniless", "empty-pockets");
    const int32_t units = held("units");
    EXPECT_EQ(draw(Festival, Ten), Code::CannotAfford);
    EXPECT_EQ(draw(Festival, PaidSingle), Code::CannotAfford);
    EXPECT_EQ(held("units"), units);
    // The free single costs nothing, so even the penniless may draw it.
    EXPECT_EQ(draw(Festival, Single), DONE);
}

TEST_F(Gacha, TheStepUpClimbsItsFloorsAndStartsAgain)
{
    const int32_t paid = held("paid_disks");
    const int32_t prices[] = {50, 100, 150, 50};
    const size_t lotsPerFloor[] = {1, 3, 5, 1};
    const char* words[] = {"draw", "draws", "draws", "draw"};
    int32_t spent = 0;
    for (size_t floor = 0; floor < std::size(prices); ++floor) {
        const GachaDetailButtonData* step = listed(StepUp, 1);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->step_up_current_floor, static_cast<int32_t>(floor % 3 + 1));
        EXPECT_EQ(step->step_up_highest_floor, 3);
        EXPECT_EQ(step->gacha_consume_item_num, prices[floor]);
        EXPECT_EQ(step->gacha_button_text, words[floor]);
        ASSERT_EQ(draw(StepUp, 1), DONE);
        spent += prices[floor];
        EXPECT_EQ(held("paid_disks"), paid - spent);
        EXPECT_EQ(results().size(), lotsPerFloor[floor]);
        if (floor == 2) {
            EXPECT_GE(stars(results().back()), 4);
        }
    }
    EXPECT_EQ(held("gacha_floor:3"), 2);
    // Each kind of gacha has its own command.
    EXPECT_EQ(ask("drawGacha", {{"gacha_button_group_id", "3"}, {"gacha_button_id", "1"}}), Code::BadArgument);
    EXPECT_EQ(ask("drawStepUpGacha", {{"gacha_button_group_id", "1"}, {"gacha_button_id", "1"}}), Code::BadArgument);
}

TEST_F(Gacha, LimitsPeriodsAndAFullStorageRefuseADraw)
{
    ASSERT_EQ(draw(Pack, 1), DONE);
    const GachaDetailButtonData* pack = listed(Pack, 1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->purhcase_limit_enabled, 1);
    EXPECT_EQ(pack->getPurhcaseLimitHowManyGachaExecCount(), 0);
    const int32_t disks = held("disks");
    EXPECT_EQ(draw(Pack, 1), Code::NotAvailable);
    EXPECT_EQ(held("disks"), disks);

    EXPECT_EQ(draw(Festival, 9), Code::NotAvailable);
    EXPECT_EQ(ask("drawGacha", {{"gacha_button_group_id", "x"}, {"gacha_button_id", "1"}}), Code::BadArgument);

    give({ServerObjectType_Accessory, 1, 200});
    EXPECT_EQ(listed(Festival, Ten)->exceed_accessory_pos_limit, 1);
    EXPECT_EQ(draw(Festival, Ten), Code::NotAvailable);
    EXPECT_EQ(held("disks"), disks);

    // The festival machine's sale ends with January; a second later it is gone and cannot be drawn.
    clock.setDate(engine::Clock::fromLocal(
        {.tm_sec = 59, .tm_min = 59, .tm_hour = 23, .tm_mday = 31, .tm_mon = 0, .tm_year = 126}));
    EXPECT_NE(listed(Festival, Single), nullptr);
    clock.setDate(engine::Clock::fromLocal({.tm_mday = 1, .tm_mon = 1, .tm_year = 126}));
    EXPECT_EQ(listed(Festival, Single), nullptr);
    EXPECT_EQ(draw(Festival, Single), Code::NotAvailable);
}

TEST_F(Gacha, ARatesPageIsWrittenFromTheWeightsThatDraw)
{
    const std::vector<server::gacha::Lot> every = lots();
    const server::gacha::LotTable standard(every, STANDARD_TABLE);
    const std::string page = rates(Festival, Ten, 1);
    for (const server::gacha::Lot& lot : standard.lots()) {
        const std::string percent = fmt::format("{:.3f}%", 100.0 * lot.weight / static_cast<double>(standard.total()));
        EXPECT_NE(page.find(percent), std::string::npos) << percent;
    }
    EXPECT_NE(page.find("Pip"), std::string::npos);

    const std::string tenth = rates(Festival, Ten, 2);
    EXPECT_EQ(tenth.find("Pip"), std::string::npos);  // a one-star dancer
    EXPECT_NE(tenth.find("Tsukiyo"), std::string::npos);
    EXPECT_EQ(
        ask("listGachaProbability", {{"gacha_button_group_id", "1"}, {"gacha_button_id", "1"}, {"gacha_order", "2"}}),
        Code::BadArgument);
}

TEST_F(Gacha, TheLessonDrawIsFreeOnceAtTheTutorialsStepAndOnItsButtonOnly)
{
    constexpr int32_t GACHA_STEP = 13, STEP_BEFORE = 12, SINGLE_PRICE = 50;
    const PostPairs lesson = {{"is_tutorial", "1"}};
    const auto begin = [&](int32_t step) {
        ASSERT_EQ(ask("setTutorialStep", {{"tutorial_step", std::to_string(step)}, {"type", "1"}}), DONE);
    };
    logIn("registered", "newcomer");
    onServer([](server::Context& c) {
        server::assets::grant(c, {ServerObjectType_Disk, 0, 1'000});
        server::assets::grantPaidDisks(c, 100);
    });

    // Before the step, elsewhere and on other buttons "is_tutorial" buys nothing: the day's free single is the only
    // thing free.
    begin(STEP_BEFORE);
    const int32_t disks = held("disks");
    ASSERT_EQ(draw(Festival, Ten, lesson), DONE);
    EXPECT_EQ(held("disks"), disks - 500);
    begin(GACHA_STEP);
    for (const int32_t button : {Ten, PaidSingle}) {
        const int32_t before = held("disks");
        ASSERT_EQ(draw(Festival, button, lesson), DONE) << button;
        EXPECT_LT(held("disks"), before) << button;
    }
    EXPECT_EQ(held("tutorial_step"), 0);

    // The lesson's own button at its step: nothing charged, the day's free draw kept, and the step over.
    const int32_t before = held("disks");
    ASSERT_EQ(draw(Festival, Single, lesson), DONE);
    EXPECT_EQ(held("disks"), before);
    EXPECT_EQ(held("tutorial_step"), GACHA_STEP);
    EXPECT_EQ(listed(Festival, Single)->free_gacha_drawn, 0);

    // Once only: the next is the day's free single, and the one after it is paid.
    ASSERT_EQ(draw(Festival, Single, lesson), DONE);
    EXPECT_EQ(held("disks"), before);
    ASSERT_EQ(draw(Festival, Single, lesson), DONE);
    EXPECT_EQ(held("disks"), before - SINGLE_PRICE);
}

TEST_F(Gacha, TheLessonDrawBringsADancerWhoIsNotInTheBandYet)
{
    constexpr int32_t GACHA_STEP = 13, STARTERS = 4, LAST_DANCER = 24, ONLY_NEW = 17;
    const auto drawLesson = [&] {
        ASSERT_EQ(ask("setTutorialStep", {{"tutorial_step", std::to_string(GACHA_STEP)}, {"type", "1"}}), DONE);
        ASSERT_EQ(draw(Festival, Single, {{"is_tutorial", "1"}}), DONE);
        ASSERT_EQ(results().size(), 1u);
    };

    // Newcomers hold the four starters; whatever chance brings each of them, it is a dancer, and a new one.
    for (int32_t newcomer = 1; newcomer <= 12; ++newcomer) {
        logIn("registered", "lesson-" + std::to_string(newcomer));
        drawLesson();
        const Result& result = results().front();
        EXPECT_EQ(result.accessory_id, -1) << newcomer;
        EXPECT_GT(result.unit_id, STARTERS) << newcomer;
        EXPECT_EQ(result.conv_to_soul, 0) << newcomer;
        EXPECT_EQ(result.fragment, 0) << newcomer;
    }

    // One who holds every dancer of the machine but one meets that one.
    logIn("registered", "lesson-all-but-one");
    for (int32_t unit = STARTERS + 1; unit <= LAST_DANCER; ++unit) {
        if (unit != ONLY_NEW)
            give({ServerObjectType_Unit, unit, 1});
    }
    drawLesson();
    EXPECT_EQ(results().front().unit_id, ONLY_NEW);
    EXPECT_EQ(results().front().conv_to_soul, 0);

    // The day's free single after it is chance again over the whole machine: a band that holds every dancer gets
    // pieces or an accessory.
    give({ServerObjectType_Unit, ONLY_NEW, 1});
    ASSERT_EQ(draw(Festival, Single), DONE);
    const Result& after = results().front();
    EXPECT_TRUE(after.accessory_id != -1 || after.conv_to_soul == 1);
}
