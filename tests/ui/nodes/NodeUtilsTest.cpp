/*
 * Tests the NodeUtils helpers that draw over the screen or answer questions from game tables. The
 * drawing tests check pixels, colours and visibility as time is stepped. The table tests first
 * patch rows into a loaded account's master data and then load it, an order they depend on, before
 * asking about a unit.
 */
#include "data/account/AccountData.h"
#include "data/master/MasterTables.h"
#include "support/GameTest.h"
#include "support/LoadedAccount.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

TEST(LetterBox, CoversOnlyWhatLiesBeyondTheBackgrounds)
{
    {
        // The block ends this engine before the wider one below is started.
        support::HeadlessEngine exact({852, 1386});
        EXPECT_FALSE(NodeUtils::createLetterBoxNode(true, true));
    }
    support::HeadlessEngine wide({900, 1386});
    // The same wide screen gets bars only when the second flag is set.
    EXPECT_FALSE(NodeUtils::createLetterBoxNode(true, false));
    wide.show(ColorLayer::create(colors::white));
    wide.show(NodeUtils::createLetterBoxNode(true, true));
    // The screen is 900 - 852 = 48 wider than the exact fit, so each bar is 24 wide: 22 lies
    // inside the left one and 26 just beyond it.
    for (const int32_t x : {22, 878})
        EXPECT_EQ(wide.pixelAt({x, 700}), colors::black);
    for (const int32_t x : {26, 874})
        EXPECT_EQ(wide.pixelAt({x, 2}), colors::white);
}

using ParameterDisplay = support::GameTest;

TEST_F(ParameterDisplay, ABalloonBlinksAfterTwoSteadySeconds)
{
    Node* balloon = show(Node::create());
    Text* number = balloon->add<Text>();
    // The balloon's number is found by this name, so it must be set before the calls below.
    number->setName("pq_Number");
    Text* value = show(Text::create());

    NodeUtils::initParameterBalloonUpDown(balloon, -3, true);
    EXPECT_EQ(number->getString(), "↓3");
    // A change of zero hides the balloon altogether.
    NodeUtils::startParameterBalloonBlink(value, balloon, 0);
    EXPECT_FALSE(balloon->isVisible());

    NodeUtils::startParameterBalloonBlink(value, balloon, 7);
    EXPECT_EQ(number->getString(), "+7");
    stepSeconds(0.5f);
    // Samples fall mid-second, at 0.5, 1.5, 2.5, 3.5 and 4.5 s, away from the switches. The
    // value's colour has to change together with the balloon.
    for (const bool lit : {true, true, false, true, false}) {
        EXPECT_EQ(balloon->isVisible(), lit);
        EXPECT_EQ(value->getColor(), lit ? Rgb(0, 180, 237) : colors::white);
        stepSeconds(1);
    }
}

TEST(SkillTickets, PreferTheHeldThenTheOwnThenTheNarrow)
{
    support::LoadedAccount game;
    game.master.patch("unit", {R"("unit_id": 8, "base_m_unit_id": 7, "unit_type": 3)"});
    game.master.patch("item_unit_ticket",
                      {R"("item_id": 1, "unit_id": 0, "unit_type": 7)", R"("item_id": 2, "unit_id": 0, "unit_type": 2)",
                       R"("item_id": 3, "unit_id": 7, "unit_type": 6)", R"("item_id": 4, "unit_id": 9, "unit_type": 1)",
                       R"("item_id": 5, "unit_id": 7, "unit_type": 4)"});
    game.master.load();

    // Unit 8 reaches item 3 through its base unit 7. An unknown unit gets 0.
    EXPECT_EQ(NodeUtils::getSkillLevelUpItemId(8), 3);
    EXPECT_EQ(NodeUtils::getLeaderSkillLevelUpItemId(8), 1);
    EXPECT_EQ(NodeUtils::getSkillLevelUpItemId(99), 0);

    AccountData::getInstance()->setItemData({{1, 1}, {2, 1}});
    // A held ticket outranks one made for the unit: items 1 and 2 are held, so item 3 loses, and
    // of those two the one with the narrower type wins.
    EXPECT_EQ(NodeUtils::getSkillLevelUpItemId(8), 2);
}

TEST(BonusCharacters, CountInEveryFormWhileTheirEventRuns)
{
    support::LoadedAccount game;
    game.master.patch("unit", {R"("unit_id": 8, "base_m_unit_id": 7)"});
    game.master.patch("m_event", {R"("event_id": 1, "event_type": 3, "event_start_datetime": "2026/01/01 00:00:00",
                                     "event_end_datetime": "2026/02/01 00:00:00")"});
    game.master.write("m_even_advent_unit_param_bonus",
                      R"([{"id": 1, "event_id": 1, "unit_id": 7, "hp_bonus_val": 100, "atk_bonus_val": 150,
                           "heal_bonus_val": 100, "luck_bonus_val": 0, "effective_icon_grade": 1}])");
    game.master.load();
    game.advent.loadData(game.master.folder());

    // The bonus row names unit 7 only; unit 8 shares in it through its base.
    EXPECT_TRUE(NodeUtils::isAdventEffectiveUnit(8));
    EXPECT_FALSE(NodeUtils::isAdventEffectiveUnit(9));
    EXPECT_FALSE(NodeUtils::isLiveEffectiveUnit(8));
    // The dates are compared with the clock at each question, so the bonus ends without reloading
    // the tables.
    game.clock.advance(std::chrono::days(30));
    EXPECT_FALSE(NodeUtils::isAdventEffectiveUnit(8));
}

}  // namespace
