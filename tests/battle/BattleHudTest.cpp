/*
 * Checks the battle display's counters, numbers, gauges and hit effects against a fake stage
 * readout. A test sets values on the readout or the team data, calls update by hand and then reads
 * texts, scales, colours and animations from the node tree. Where an effect runs on its own,
 * stepUntil advances the scene until it has ended. BattleHud points the file search at the test
 * content and fails on recorded misses, while BattleGauges builds on GameTest for the master
 * tables.
 */
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "screens/battle/hud/DamageCountNode.h"
#include "screens/battle/hud/FeverGaugeNode.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/HitEffectNode.h"
#include "screens/battle/hud/UIComboCount.h"
#include "support/EngineTest.h"
#include "support/FakeStageReadout.h"
#include "support/GameTest.h"
#include "support/Paths.h"
#include "ui/nodes/LayoutCache.h"

using engine::Vec2;

namespace {

class BattleHud : public support::EngineTest {
protected:
    void SetUp() override
    {
        engine::Files::setSearchPaths({(support::contentFolder() / "files").string()});
        // Drops misses from before, so that TearDown judges this test alone.
        engine::Misses::take();
    }
    void TearDown() override
    {
        // A miss recorded during the test fails it, even if its own checks passed.
        EXPECT_TRUE(engine::Misses::all().empty());
        engine::Files::setSearchPaths(_searchPaths);
    }

    // The counter shares the fixture's readout, so a test changes the readout and calls update to
    // see the effect.
    UIComboCount* showCounter()
    {
        auto* counter = show(UIComboCount::create());
        counter->setup(readout);
        return counter;
    }

    // A path without a text does not dereference null; the comparison with the expected text then
    // fails and reports it.
    static std::string shown(const engine::Node* root, const char* path)
    {
        const auto* text = root->find<engine::Text>(path);
        return text ? text->getString() : "";
    }

    // Initialised when the fixture is constructed, before SetUp replaces the paths, so TearDown
    // can put the old ones back.
    std::vector<std::string> _searchPaths = engine::Files::getSearchPaths();
    engine::Ref<support::FakeStageReadout> readout = engine::make<support::FakeStageReadout>();
};

TEST_F(BattleHud, TheComboCounterGrowsWithTheTurnsChainAndPlaysItsTens)
{
    UIComboCount* counter = showCounter();
    auto* timeline = engine::Timeline::of(counter->getChildren().front());
    ASSERT_NE(timeline, nullptr);

    readout->combo = 20;
    counter->update(0);
    EXPECT_EQ(shown(counter, "//chain/count/count"), "20");
    EXPECT_TRUE(timeline->isPlaying("add2"));
    EXPECT_FLOAT_EQ(counter->find("//chain/count")->getScale(), 0.8f);  // from 20 up to below 40
    // Each of the 20 hits adds 0.01 to 1.
    EXPECT_EQ(shown(counter, "//bonus/text"), "x1.20");

    readout->combo = 15;
    readout->feverCombo = 6;  // 21 in all, 6 of them in fever
    counter->update(0);
    // 21 is not a multiple of ten, so the plain animation plays where 20 had add2.
    EXPECT_TRUE(timeline->isPlaying("add"));
    // Hits in fever count double: 15 * 0.01 and 6 * 0.02.
    EXPECT_EQ(shown(counter, "//bonus/text"), "x1.27");  // 1 + 0.15 + 0.12

    // Both limits belong to the upper tier: 20 already gives 0.8 and 40 gives 1.0, while 19 and 39
    // stay below.
    const struct {
        int32_t combo;
        float scale;
    } tiers[] = {{19, 0.6f}, {20, 0.8f}, {39, 0.8f}, {40, 1.0f}};
    for (const auto& tier : tiers)
        EXPECT_FLOAT_EQ(UIComboCount::tierScale(tier.combo, 20, 40), tier.scale) << tier.combo;
}

TEST_F(BattleHud, PraiseShowsOnceForEachNewLevel)
{
    // The numbers are the combos at which a level begins, so 6 reaches the first and 12 the
    // second.
    readout->praises = {{5, "stage/parts/praise_good.png"}, {10, "stage/parts/praise_great.png"}};
    UIComboCount* counter = showCounter();
    readout->combo = 6;
    counter->update(0);
    engine::Node* first = counter->getPraisePopup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(counter->getPraiseLevel(), 1);

    readout->combo = 8;  // still the same level
    counter->update(0);
    // The same pointer proves that no second popup was made for a level already praised.
    EXPECT_EQ(counter->getPraisePopup(), first);

    readout->combo = 12;
    counter->update(0);
    EXPECT_NE(counter->getPraisePopup(), first);
    EXPECT_EQ(counter->getPraiseLevel(), 2);

    // Clears the praise level along with the count.
    counter->resetComboCount();
    EXPECT_EQ(counter->getCombo(), 0);
    EXPECT_EQ(counter->getPraiseLevel(), 0);
}

TEST_F(BattleHud, ComboMarksCountAsTheyLandButNeverPast999)
{
    UIComboCount* counter = showCounter();
    readout->combo = 3;
    // Three marks take off for the three hits, and the count must not rise before they land.
    counter->registComboEffect(scene(), 0, {320, 800}, 3);
    EXPECT_EQ(counter->getFlyingMarks(), 3u);
    counter->update(0);
    EXPECT_EQ(counter->getCombo(), 0);  // the counter waits for the marks
    // The scene's steps move the marks, while the predicate updates the counter by hand.
    ASSERT_TRUE(stepUntil([&] {
        counter->update(frameTime);
        return counter->getFlyingMarks() == 0;
    }));
    EXPECT_EQ(counter->getCombo(), 3);

    // No marks are in flight now, so this update takes 998 over directly and leaves the next six
    // hits to cross the limit.
    readout->combo = 998;
    counter->update(0);
    readout->combo = 1004;
    counter->registComboEffect(scene(), 0, {320, 800}, 6);
    ASSERT_TRUE(stepUntil([&] {
        counter->update(frameTime);
        return counter->getFlyingMarks() == 0;
    }));
    EXPECT_EQ(counter->getCombo(), 999);
    EXPECT_EQ(shown(counter, "//chain/count/count"), "999");
    // The readout still says 1004; an update without marks has to keep to the limit as well.
    counter->update(0);
    EXPECT_EQ(counter->getCombo(), 999);
}

TEST_F(BattleHud, ChainPopupsShowFromTwoAndKeepClearOfTheEdges)
{
    const auto popups = [&] { return scene()->findAll<engine::Node>("Node_1/pq_node/pq_count").size(); };
    // A chain of 1 adds nothing to the scene.
    UIComboCount::showChainPopup({300, 500}, 1, false, scene(), 0);
    EXPECT_EQ(popups(), 0u);

    // Tests two limits at once: (10, 10) is moved to (50, 100), and 1500 reads 999.
    UIComboCount::showChainPopup({10, 10}, 1500, false, scene(), 0);
    // The popup has just been added to the scene, so it is the last child.
    engine::Node* popup = scene()->getChildren().back();
    EXPECT_EQ(popup->getPosition(), Vec2(50, 100));
    EXPECT_EQ(shown(popup, "Node_1/pq_node/pq_count"), "999");
    // The opposite corner: x stops at 590 and y at 1036.
    EXPECT_EQ(UIComboCount::clampPopupPosition({1000, 2000}), Vec2(590, 1036));

    // In fever the count reads as a percentage, and the mark appears from 100 on.
    const struct {
        int32_t count;
        const char* text;
        bool mark;
    } fevers[] = {{99, "99%", false}, {100, "100%", true}};
    for (const auto& fever : fevers) {
        UIComboCount::showChainPopup({300, 500}, fever.count, true, scene(), 0);
        engine::Node* shownPopup = scene()->getChildren().back();
        EXPECT_EQ(shown(shownPopup, "Node_1/pq_node/pq_count"), fever.text);
        EXPECT_EQ(shownPopup->find("Node_1/Sprite")->isVisible(), fever.mark);
    }
    // Each goes when its animation ends.
    EXPECT_TRUE(stepUntil([&] { return popups() == 0; }));
}

TEST_F(BattleHud, DamageNumbersRollToTheirValue)
{
    auto* number = show(DamageCountNode::create());
    ASSERT_NE(number, nullptr);
    number->setFormat(false, false, false, false);
    // A duration of 0 sets the value at once, without a roll.
    number->setCount(100, 0);
    EXPECT_EQ(number->getCount(), 100);
    EXPECT_EQ(shown(number, "//pq_color/pq_count"), "+100");

    // With the second flag set the plus sign is gone: the roll below reads "50", not "+50".
    number->setFormat(false, true, false, false);
    // Gives the roll a known start of 0; half of its one second then shows 50.
    number->setCount(0, 0);
    number->setCount(100, 1);
    number->update(0.5f);
    EXPECT_EQ(number->getCount(), 50);
    EXPECT_EQ(shown(number, "//pq_color/pq_count"), "50");
    // Brings the time to 1.25 s, past the end of the roll, which must stop at 100 and not run on
    // to 125.
    number->update(0.75f);
    EXPECT_EQ(number->getCount(), 100);

    number->setFormat(true, true, false, true);
    EXPECT_TRUE(number->getTimeline()->isPlaying("p_damage"));
    EXPECT_TRUE(number->getTimeline()->isLooping());
    // The first flag is cleared and the third set, and the animation changes from p_damage to
    // e_critical.
    number->setFormat(false, true, true, true);
    EXPECT_TRUE(number->getTimeline()->isPlaying("e_critical"));

    const struct {
        eColorIndex color;
        engine::Rgb outline, text;
    } colors[] = {{eColorIndex::Blue, {0, 64, 151}, {125, 204, 243}},
                  {eColorIndex::Poison, {255, 0, 255}, {127, 0, 127}},
                  {eColorIndex::Rainbow, {255, 255, 255}, {127, 127, 127}}};
    for (const auto& c : colors) {
        EXPECT_EQ(DamageCountNode::colorsOf(c.color).outline, c.outline);
        EXPECT_EQ(DamageCountNode::colorsOf(c.color).text, c.text);
    }
    // The table above tests only the static lookup; this reads the colour back from the label, so
    // it proves that it gets there.
    number->setColorIndex(eColorIndex::Green);
    EXPECT_EQ(number->find<engine::Text>("//pq_color/pq_count")->getTextColor().rgb(), (engine::Rgb{227, 232, 128}));
}

TEST_F(BattleHud, AFittedNumberThatHopsStaysWithinItsWidth)
{
    auto* number = show(DamageCountNode::create());
    ASSERT_NE(number, nullptr);
    const auto* text = number->find<engine::Text>("//pq_color/pq_count");
    const auto* plate = number->getChildren().front();
    // The width on screen is the text's own width times the scales of text, plate and number. The
    // absolute value keeps a mirrored text from counting as negative.
    const auto drawnWidth = [&] {
        return text->getUnwrappedSize().width * std::abs(text->getScaleX()) * plate->getScale() * number->getScale();
    };
    number->setFormat(false, true, false, false);
    number->setCount(7, 0);
    const float oneDigit = drawnWidth();
    // Three digits wide: a 7 at twice its size takes two thirds of it, while five digits are too
    // wide even before a hop.
    const float booth = oneDigit * 3;
    number->setFitWidth(booth);

    // A short number hops to twice its size untouched; a long one grows no wider than its booth.
    const struct {
        int32_t count;
        float hop;
    } cases[] = {{7, 2}, {7, 1}, {98765, 1}, {98765, 1.5f}, {98765, 2}};
    for (const auto& c : cases) {
        number->setCount(c.count, 0);
        // Keeps an action running on the number during update, as in a hop, while the scale itself
        // is set by hand.
        number->runAction(engine::act::delay(1));
        number->setScale(c.hop);
        number->update(1.f / 60);
        // The extra 0.1 % allows for rounding in the float products.
        EXPECT_LE(drawnWidth(), booth * 1.001f) << c.count << " at " << c.hop;
        if (c.count == 7) {
            // The plate must not shrink for a number that already fits.
            EXPECT_FLOAT_EQ(plate->getScale(), 1) << c.hop;
        }
        // Ends the delay so that it does not run on into the next case.
        number->stopAllActions();
    }
}

TEST_F(BattleHud, TheFeverGaugeFillsThenCountsTheFeverDownAndBlinksWhileFull)
{
    // Outside a fever the fill is the percentage gathered; during one it is the time left, so 2 of
    // 8 gives 0.25 although the percentage says 1.
    const struct {
        bool fever;
        double percent, length, remaining;
        float fill;
    } cases[] = {
        {false, 0.4, 8, 8, 0.4f},
        {false, 1.0, 8, 8, 1.0f},
        {true, 1.0, 8, 2, 0.25f},
        {true, 1.0, 0, 0, 1.0f},  // a fever turn without length shows full, not a division by zero
    };
    for (const auto& c : cases) {
        readout->fever = c.fever;
        readout->feverPercent = c.percent;
        readout->turnLength = c.length;
        readout->turnRemaining = c.remaining;
        EXPECT_FLOAT_EQ(FeverGaugeNode::fillOf(*readout), c.fill);
    }

    auto* gauge = show(FeverGaugeNode::create());
    readout->fever = false;
    readout->feverPercent = 0.5;
    gauge->setup(readout);
    ASSERT_NE(gauge->getGauge(), nullptr);
    gauge->update(0);
    // The readout counts from 0 to 1 and the bar from 0 to 100.
    EXPECT_FLOAT_EQ(gauge->getGauge()->getPercent(), 50);
    EXPECT_FALSE(gauge->isBlinking());
    readout->feverPercent = 1;
    gauge->update(0);
    EXPECT_TRUE(gauge->isBlinking());
    readout->feverPercent = 0;
    gauge->update(0);
    EXPECT_FALSE(gauge->isBlinking());
    // Once the blinking ends, the gauge must be back in its resting colour, not one from the
    // middle of a blink.
    EXPECT_EQ(gauge->getGauge()->getColor(), FeverGaugeNode::RESTING);
}

/// The gauges fill their leader's popup from the master tables.
class BattleGauges : public support::GameTest {
protected:
    static std::string shown(const engine::Node* root, const char* path)
    {
        const auto* text = root->find<engine::Text>(path);
        return text ? text->getString() : "";
    }

    engine::Ref<support::FakeStageReadout> readout = engine::make<support::FakeStageReadout>();
};

TEST_F(BattleGauges, TheHpGaugeFollowsAfterAPauseAndWarnsBelowHalf)
{
    // A plain division would give 0.1 here.
    EXPECT_FLOAT_EQ(HPGaugeNodeAccessor::rateOf(1, 1000), 1);  // never 0 while anything is left
    EXPECT_FLOAT_EQ(HPGaugeNodeAccessor::rateOf(0, 1000), 0);
    EXPECT_FLOAT_EQ(HPGaugeNodeAccessor::rateOf(500, 1000), 50);
    // A maximum of 0 gives an empty gauge, not a division by zero.
    EXPECT_FLOAT_EQ(HPGaugeNodeAccessor::rateOf(5, 0), 0);

    auto set = support::makeTeamDataSet(1000, 1000);
    engine::Node* layout = show(LayoutCache::createNode("stage/ui_05_stage_ui_player.csb"));
    HPGaugeNodeAccessor gauge(set.get(), layout, scene(), true);
    auto* front = layout->find<engine::LoadingBar>("//slider_front");
    auto* back = layout->find<engine::LoadingBar>("//slider_back");

    // The target falls to 900: the front bar jumps to 90 % at once, and the back bar follows by
    // 1000 * 0.004 = 4 points a frame.
    set->getTeamData()->pendingDamage = 100;
    gauge.update(frameTime, 0, false);
    EXPECT_DOUBLE_EQ(gauge.getShownHp(), 996);  // 0.4 % of the most a frame
    EXPECT_FLOAT_EQ(front->getPercent(), 90);
    EXPECT_FLOAT_EQ(back->getPercent(), 99.6f);
    EXPECT_EQ(back->getColor(), engine::colors::red);
    EXPECT_EQ(shown(layout, "//pq_hp_num"), "996");

    // A hit holds the gauge for 0.3 s first.
    layout->runAction(gauge.createActionDamage());
    // The action sets the wait only when it runs, which takes a step of the scene.
    stepFrames(1);
    EXPECT_DOUBLE_EQ(gauge.getWaitTime(), 0.3);
    // The first 0.2 s leaves 0.1 s of the wait. The second uses it up but still does not move the
    // gauge; only the third update goes on to 992.
    gauge.update(0.2f, 0, false);
    gauge.update(0.2f, 0, false);
    EXPECT_DOUBLE_EQ(gauge.getShownHp(), 996);
    gauge.update(frameTime, 0, false);
    EXPECT_DOUBLE_EQ(gauge.getShownHp(), 992);

    // Immediate shows it at once; healing lights the back bar.
    gauge.update(frameTime, 0, true);
    EXPECT_DOUBLE_EQ(gauge.getShownHp(), 900);
    // The target returns to 1000 and the bars change roles: the back one jumps to 100, and the
    // front one climbs from 900 to 904, or 90.4 %.
    set->getTeamData()->pendingDamage = 0;
    gauge.update(frameTime, 0, false);
    EXPECT_EQ(back->getColor(), engine::colors::white);
    EXPECT_FLOAT_EQ(back->getPercent(), 100);
    EXPECT_FLOAT_EQ(front->getPercent(), 90.4f);

    // Below half the ground throbs red every two bars.
    set->getTeamData()->hp = 400;
    auto* ground = layout->find("//hp/bg");
    // Red falls from 255 to 0 over one bar and is back at 255 after the second; at half a bar
    // 127.5 is cut to 127.
    const struct {
        double bar;
        int32_t red;
    } pulses[] = {{0, 255}, {0.5, 127}, {1, 0}, {2, 255}};
    for (const auto& pulse : pulses) {
        gauge.update(0, pulse.bar, true);
        EXPECT_EQ(ground->getColor(), (engine::Rgb{pulse.red, 0, 0})) << pulse.bar;
    }
    // Exactly half of 1000 does not count as below half, so the ground goes black.
    set->getTeamData()->hp = 500;
    gauge.update(0, 0, true);
    EXPECT_EQ(ground->getColor(), engine::colors::black);
}

TEST_F(BattleGauges, AnotherMembersGaugeGreysWhenTheyAreAway)
{
    auto set = support::makeTeamDataSet(800, 1000);
    set->roomIndex = 1;
    engine::Node* layout = show(LayoutCache::createNode("stage/ui_05_stage_ui_enemy3.csb"));
    bool away = false;
    // Captures the flag by reference, so changing it below takes effect at the next update without
    // a new gauge.
    readout->away = [&](const StageUserDataSet&) { return away; };
    MultiHPGaugeNodeAccessor gauge(set.get(), layout, scene(), false, readout);
    gauge.update(0, 0, true);
    EXPECT_EQ(layout->getColor(), engine::colors::white);
    away = true;
    gauge.update(0, 0, true);
    EXPECT_EQ(layout->getColor(), (engine::Rgb{166, 166, 166}));
}

TEST_F(BattleHud, AHitFlashesOnceAndGoes)
{
    // Kinds 0 and 9 both fall back to "hit", with the critical flag set or not.
    const struct {
        int32_t kind;
        bool critical;
        const char* animation;
    } kinds[] = {{1, false, "normal"}, {4, true, "critical"}, {0, true, "hit"}, {9, false, "hit"}};
    for (const auto& k : kinds) {
        // The reference keeps the node alive after it has left the scene, so that isRunning can
        // still be asked.
        const engine::Ref<HitEffectNode> hit = show(HitEffectNode::create(k.kind, k.critical));
        ASSERT_NE(hit, nullptr) << k.kind;
        EXPECT_EQ(hit->getAnimeName(), k.animation);
        EXPECT_TRUE(hit->showEffect());
        // A second call is refused while the first flash is still showing.
        EXPECT_FALSE(hit->showEffect());
        EXPECT_TRUE(stepUntil([&] { return !hit->isRunning(); })) << k.kind;
    }
}

}  // namespace
