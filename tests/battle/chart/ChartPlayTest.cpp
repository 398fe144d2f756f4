/*
 * Plays small charts written in the tests and checks when targets appear, where they move and how
 * they leave. Each test builds its XML with the chart_text helpers, starts it through the rig and
 * advances chart time with run. The rig's callback fills board with the targets present and
 * appeared with a lasting record, and the tests read those two and the event counts. Order
 * matters: skill and fever charts are loaded before the stage chart starts.
 */
#include "ChartRig.h"

#include "data/master/records/StageRecords.h"

#include <gtest/gtest.h>

namespace text = chart_text;
using enum InspirationDataEvent;
using engine::Vec2;
using text::group;
using text::playing;
using text::target;

namespace {

// The point is a displacement from where the target stands, not a place on the board.
std::string line(int x, int y)
{
    return "<action type='STRAIGHT'><move ptx='" + std::to_string(x) + "' pty='" + std::to_string(y) + "'/></action>";
}

// Joins the rig to the test framework, so each test gets its own chart, board and event counts.
class ChartPlay : public testing::Test, public ChartRig {
protected:
    void expectAt(size_t index, Vec2 position) const
    {
        // at() throws when the target is missing, so a wrong board ends the test instead of
        // reading past the list.
        const Vec2 at = board.at(index)->motion.position;
        EXPECT_NEAR(at.distance(position), 0, 0.01) << "target " << index << " is at " << at.x << ", " << at.y;
    }
};

TEST_F(ChartPlay, ASecondOfMusicIsTheSameChartTimeAtAnyTempo)
{
    start(playing(group(target("speed='15'", line(0, 400)))));
    run(2);
    chart.setMusicBpm(160);
    // The first call sets the starting point, and the target moves by the difference to the
    // second. One second at 160 BPM adds 160 / 15 to the position. It is scaled back to the base
    // tempo of 128, so the target moves 15 x 128 / 15 = 128.
    chart.setTime(10, 500, true);
    chart.setTime(11, 500 + 160 / 15.0f, false);
    expectAt(0, {320, 600 + 128});
}

TEST_F(ChartPlay, GroupsKeepTheirIntervalsAndTheBoardsLimit)
{
    start(text::document(
        text::set("s", group(target()) + group(target()) + group(target(), "interval='8'") + group(target()),
                  "group_limit='3'"),
        text::turn({"s"})));
    // The time is long enough for all four groups, but three of them hold the limit of 3. The
    // fourth waits until breakAll makes room.
    run(30);
    ASSERT_EQ(appeared.size(), 3u);
    EXPECT_EQ(appeared[1].time, appeared[0].time);
    EXPECT_EQ(appeared[2].time, appeared[0].time + 8);
    breakAll(1);
    run(2);
    EXPECT_EQ(appeared.size(), 4u);
}

TEST_F(ChartPlay, FollowersRunTheLeadersRouteLaterShiftedOrTurned)
{
    start(playing(group(target("speed='10'", line(100, 0), 50, 0) + "<inspiration trace_id='0' delay='3' ofsy='20'/>" +
                            "<inspiration trace_id='0' rot_deg='90'/>",
                        "ofsx='300' ofsy_rate='0.5'")));
    // The group's origin is (300, 568) and the leader has gone from 50 to 90 along x. Turned by 90
    // degrees about the origin, (90, 0) becomes (0, 90), hence (300, 658). The delayed follower
    // joins the board last, so it is at index 2; it has come 20 along and sits 20 higher.
    run(2 + 4);
    expectAt(0, {390, 568});
    expectAt(1, {300, 658});
    expectAt(2, {370, 588});
    EXPECT_EQ(appeared[2].color, appeared[0].color);
}

TEST_F(ChartPlay, TargetsLeaveByLifetimeAndThroughTheBottom)
{
    // The first and last cases leave by lifetime and by finishing the route. The second would need
    // 20 to finish 200 at speed 10, but it crosses the exit after 5.
    const struct {
        std::string target;
        float stays;
    } cases[] = {
        {target("lifetime='8'"), 8},
        {target("speed='10'", line(0, -200), 320, 345), 5},
        {target("speed='10'", line(0, -95), 320, 200), 11},  // never above the exit, so it runs its route
        {target("speed='50'", line(10, 0)), 2},
    };
    for (const auto& [one, stays] : cases) {
        // Clears the board and the chart so that no target of the previous case is counted.
        reset();
        start(playing(group(one)));
        run(1 + stays);
        EXPECT_EQ(board.size(), 1u) << one;
        run(1);
        EXPECT_TRUE(board.empty()) << one;
    }
}

TEST_F(ChartPlay, ASelectedTargetStaysUntilItIsReleased)
{
    // With no action between appearing and disappearing the target would leave almost at once, so
    // surviving the next 20 is due to the selection.
    start(playing(group(target("", ""))));
    run(2);
    board.at(0)->setNotification(InspirationDataNotification::Selected, nullptr);
    run(20);
    ASSERT_EQ(chart.countSelectedInspiration(appeared[0].color), 1);
    board[0]->setNotification(InspirationDataNotification::Released, nullptr);
    run(2);
    // A released target leaves and then counts as taken in its colour.
    EXPECT_TRUE(board.empty());
    EXPECT_EQ(chart.getTakenInspirationCount(appeared[0].color), 1);
}

TEST_F(ChartPlay, ADiverAimsOnce)
{
    start(playing(group(target("speed='5'", "<action type='TO_TOUCH'/>"))));
    run(2);
    // The touch lies (30, 40) away, a distance of 50, so the direction is (0.6, 0.8). Twenty units
    // of time at speed 5 cover 100, which is (60, 80), and the target flies on past the point.
    chart.setTouchPosition({320 + 30, 600 + 40});
    run(1);
    // Moved after the first step: a target that kept aiming would turn towards this corner.
    chart.setTouchPosition({0, 0});
    run(19);
    expectAt(0, {380, 680});
}

TEST_F(ChartPlay, AGroupBrokenByOneChainIsAFullChain)
{
    // The first group falls whole to chain 1. The second shows its targets 10 apart, so chains 2
    // and 3 take one each and it does not count as a full chain.
    start(playing(group(target() + target()) + group(target() + target("delay='10'"), "interval='10'")));
    for (int32_t chain = 1; chain <= 3; ++chain) {
        run(9);
        breakAll(chain);
    }
    run(3);
    EXPECT_EQ(appeared.size(), 4u);
    EXPECT_EQ(count(FullChain), 1);
}

TEST_F(ChartPlay, NoiseLeftAloneIsClearedForTheNextSet)
{
    // The sets are written out here because playing() turns the automatic removal of noise off.
    start(text::document(text::set("a", group(target("type='NORMAL' lifetime='10'") + target("noise_type='NORMAL'"))) +
                             text::set("b", group(target())),
                         text::turn({"a", "b"})));
    run(18);
    EXPECT_EQ(count(NoiseGroupNotice), 1);
    // The normal target has gone by its lifetime, and the noise, which has none, is the one left.
    EXPECT_EQ(board.size(), 1u);
    run(1);
    EXPECT_TRUE(board.empty());
    run(2);
    EXPECT_EQ(appeared.size(), 3u);
}

TEST_F(ChartPlay, ACalledGroupStartsAtItsCallerAndCallsNoFurther)
{
    const std::string calling = "<call_skill name='spark' skill_delay='4'/><action type='WAIT' wait='50'/>";
    // The called group holds the same call_skill as its caller. If that were followed too, more
    // than two targets would appear.
    start(playing(group(target("", calling)), "",
                  "<group_section>" + group(target("", calling, 10, 20), "name='spark'") + "</group_section>"));
    run(30);
    ASSERT_EQ(appeared.size(), 2u);
    EXPECT_EQ(appeared[1].time, appeared[0].time + 5);
    // The called target's own (10, 20) is added to its caller's place at (320, 600).
    expectAt(1, {330, 620});
}

TEST_F(ChartPlay, TheBossPhaseHoldsTheSetAndThenRestartsIt)
{
    chart.loadBossSkillXml();
    start(playing(group(target("type='BIG'")) + group(target(), "interval='20'")));
    run(2);
    chart.setBossSkillWaitFlag(true);
    EXPECT_EQ(chart.callBossSkillByName("noise_wall", 0), 2);
    // The second group would be due after 20, but the wait flag holds it. The two targets that
    // join the first come from the skill.
    run(40);
    EXPECT_EQ(appeared.size(), 3u);
    EXPECT_EQ(chart.getCalledBossSkillNames(), std::vector<std::string>{"noise_wall"});
    chart.setBossSkillWaitFlag(false);
    run(2);
    // The set begins again with its big target instead of going on to the group that was held.
    EXPECT_EQ(appeared.back().type, eInspirationType::Big);
}

TEST_F(ChartPlay, FeverClearsTheBoardAndPlaysItsOwnTurnFaster)
{
    const StageInfo stage{.fever_turn_name = "hot"};
    chart.setStageInfoClass(&stage);
    // The name ties three things together: the stage's fever_turn_name, the turn in this chart and
    // the file loaded next.
    writeChart("hot.xml", playing(group(target("speed='10'", line(0, 400))), "name='hot'",
                                  "<info_section><stage_info fever_speed_percent='200'/></info_section>"));
    ASSERT_TRUE(chart.loadFeverXml("hot.xml"));
    start(playing(group(target() + target())));
    run(2);
    chart.setChangeToFeverFlgOn();
    run(2);
    EXPECT_TRUE(board.empty());
    // One target identifies the fever's turn, since the stage's own turn has two.
    EXPECT_EQ(chart.getCurrentTurnInspirationCount(eInspCountType::Inspiration, 0, false), 1);
    run(3);
    expectAt(0, {320, 620});

    chart.setRestoreFromFeverFlgOn();
    // Setting the restore flag is not enough here; the return to the stage's turn is checked after
    // the turn change.
    nextTurn();
    EXPECT_FALSE(chart.isFever());
    EXPECT_EQ(chart.getCurrentTurnInfo(), &turn(0));
}

TEST_F(ChartPlay, FeverWithoutAChartRunsThroughTheFollowingTurns)
{
    start(text::document(text::set("s", group(target("", "")), "delta='4'"),
                         text::turn({"s"}) + text::turn({"s", "~s"}) + text::turn({"s"})));
    // No fever chart is loaded, so turns follow one another by themselves, without nextTurn, until
    // the part loops.
    chart.setChangeToFeverFlgOn();
    run(1);
    EXPECT_EQ(chart.getCurrentTurnIndex(), 1);
    // The second turn also calls a filler, yet it ends after 4, the length of its main set.
    run(4);
    EXPECT_EQ(chart.getCurrentTurnIndex(), 2);
    run(3);
    EXPECT_EQ(count(PartLooped), 1);
}

TEST_F(ChartPlay, TargetsOffTheBoardAreAnnouncedAFewAtATimeAndNeverOnceGone)
{
    std::string far;
    // The targets stand far left of the board and wait, so none leaves by itself while they are
    // being announced.
    for (int i = 0; i < 40; ++i)
        far += target("", "<action type='WAIT' wait='100'/>", -500, 600);
    start(playing(group(far)));
    run(2);
    EXPECT_EQ(appeared.size(), 16u);
    // Clearing the board must also drop the 24 targets not yet announced, or they would turn up
    // after they are gone.
    chart.setChangeToFeverFlgOn();
    run(1);
    EXPECT_EQ(appeared.size(), 16u);

    reset();
    start(playing(group(far)));
    run(2);
    // The same check for the other way out, a change of part with the boss phase holding the sets.
    chart.changePart(0, ePartType::Stage);
    chart.setBossSkillWaitFlag(true);
    run(2);
    EXPECT_EQ(appeared.size(), 16u);
}

TEST_F(ChartPlay, AGroupThatOutlivesItsTurnLosesItsDealtColour)
{
    // The second target's delay keeps the group at work when the turn changes, so its emitter
    // lives on.
    start(playing(group(target() + target("delay='10'")), "is_color_deal='1' color_deal_flgs='RED'"));
    run(2);
    const _TurnGroupEmitter* emitter = board.at(0)->getEmitter();
    ASSERT_NE(emitter->colorDealUnit, nullptr);
    nextTurn();
    EXPECT_EQ(emitter->colorDealUnit, nullptr);
    // The emitter is the same object as before, so it was its link to the old turn's colours that
    // was cut, not the emitter replaced.
    EXPECT_EQ(chart.getPlayer().getEmitterPtr(0), emitter);
}

TEST_F(ChartPlay, EndlessEmptyFillersDoNotHangAnUpdate)
{
    // An empty set that hurries on with no wait ends the moment it starts, and the turn has
    // nothing but this filler. Without a bound, one update would start sets for ever, so returning
    // from run is the main point.
    start(text::document(text::set("s", group(""), "hurry_next_set='1' hurry_next_set_wait='0'"), text::turn({"~s"})));
    run(3);
    EXPECT_GT(count(CallSetChanged), 0);
}

}  // namespace
