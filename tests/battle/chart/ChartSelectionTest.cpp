/*
 * Plays small hand-written charts through the rig and checks which turn, call set, treasure,
 * target kind, colour and heart turn comes next. Where the choice is random, a query is repeated
 * and the set of distinct answers is compared, so a test pins both what may come and what may not.
 * Tests about the order of turns and sets merely read a chart and ask its part, while those about
 * targets start it, let two units pass and look at what appeared. The heart tests first go through
 * a common setup that loads the heart chart between the reset and the first turn.
 */
#include "ChartRig.h"

#include "data/master/records/StageRecords.h"
#include "support/MasterData.h"

#include <gtest/gtest.h>

#include <set>

namespace text = chart_text;
using text::group;
using text::target;
using Outcomes = std::set<int32_t>;

namespace {

template <class Draw>
Outcomes outcomesOf(Draw draw)
{
    // A set hides how often an outcome came, so weights are tested just as possible or impossible.
    // Of two equally likely outcomes, a hundred draws miss one with a chance of about 2 in 2^100;
    // an outcome that is rare would need more draws.
    Outcomes outcomes;
    for (int i = 0; i < 100; ++i)
        outcomes.insert(draw());
    return outcomes;
}

class ChartSelection : public testing::Test, public ChartRig {
protected:
    Outcomes nextTurns(int32_t current, const char* name = nullptr, int32_t loops = 0) const
    {
        return outcomesOf([&] { return chart.getPartInfo(0)->getNextTurnIdx(name, current, 0, false, loops); });
    }

    Outcomes nextSets(int32_t turnIndex, int32_t current, float allowance) const
    {
        return outcomesOf([&] {
            // The index is both input and output, so each draw starts from a fresh copy; otherwise
            // the second draw would go on from the first one's answer. A refusal becomes -1, which
            // is no set's index.
            int32_t index = current;
            return turn(turnIndex).getNextSetIndex(&index, allowance, 0.5f) ? index : -1;
        });
    }
};

TEST_F(ChartSelection, AMainTurnIsDrawnAmongItsAlternatives)
{
    // Turns 1 and 2 are alternatives of turn 0, but 2 has a rate of 0 and is not drawn. From 0 the
    // choice therefore passes its alternatives and lands on 3. After one loop, 3 (loop 0) and 4
    // (no call sets) are skipped, so 1 leads to 5. From 5 it wraps round, and a given name keeps
    // the turn of that name out.
    read(text::document("", text::turn({"s"}, "name='a'") + text::turn({"s"}, "name='b' random_sub='1'") +
                                text::turn({"s"}, "random_sub='1' random_rate='0'") + text::turn({"s"}, "loop='0'") +
                                text::turn({}) + text::turn({"s"})));
    EXPECT_EQ(nextTurns(-1), (Outcomes{0, 1}));
    EXPECT_EQ(nextTurns(0), Outcomes{3});
    EXPECT_EQ(nextTurns(1, nullptr, 1), Outcomes{5});
    EXPECT_EQ(nextTurns(5), (Outcomes{0, 1}));
    EXPECT_EQ(nextTurns(5, "a"), Outcomes{1});
}

TEST_F(ChartSelection, APartOfOneTurnPlaysItAgainAndAgain)
{
    start(text::playing(group(target()), "tempo_change='1000'"));
    run(2);
    EXPECT_EQ(appeared.size(), 1u);
    // Reaching the first turn at the start is no loop; the event comes when the single turn is
    // followed by itself.
    EXPECT_EQ(count(InspirationDataEvent::PartLooped), 0);
    nextTurn();
    EXPECT_EQ(count(InspirationDataEvent::PartLooped), 1);
    EXPECT_EQ(chart.getTempo(), 2000);
}

TEST_F(ChartSelection, FillersFollowTheMainSetsThatFit)
{
    // At the rate of 0.5 a set of delta 20 takes 40 and one of delta 4 takes 8, and the allowance
    // must be larger than that. So 41 admits the long main set, 40 leaves just the short filler,
    // and 8 leaves nothing. Fillers may repeat, as the draws from 3 and from 1 show, but a last
    // main set with no filler behind it ends the turn.
    read(text::document(text::set("short", "", "delta='4'") + text::set("long", "", "delta='20'"),
                        text::turn({"short", "long", "~short", "~long"}) + text::turn({"short", "~short", "long"})));
    EXPECT_EQ(nextSets(0, 0, 41), Outcomes{1});
    EXPECT_EQ(nextSets(0, 0, 40), Outcomes{2});
    EXPECT_EQ(nextSets(0, 3, 41), (Outcomes{2, 3}));
    EXPECT_EQ(nextSets(0, 0, 8), Outcomes{-1});
    EXPECT_EQ(nextSets(1, 0, 41), Outcomes{2});
    EXPECT_EQ(nextSets(1, 2, 41), Outcomes{-1});
    EXPECT_EQ(nextSets(1, 1, 41), Outcomes{1});
}

TEST_F(ChartSelection, RealTreasuresAreAmongTheFirstFew)
{
    const std::string chest = target("noise_type='SOUL_PLATINUM' type_sub='NORMAL' durability_sub='3'");
    start(text::playing(group(chest + chest + chest + chest), "treasure='2'"));
    const auto realOnes = [&](int32_t limit) {
        return outcomesOf([&] {
            turn(0).fixTreasure(limit);
            int32_t bits = 0;
            // Taking uses the list up until it answers null. Each chest's flag goes to the bit of
            // its index, so a real second chest alone gives 0b10.
            while (const st_treasure_info* treasure = turn(0).takeTreasureInfo())
                bits |= treasure->real << treasure->index;
            return bits;
        });
    };
    // The smaller of the limit and the turn's treasure count tells how many leading chests may be
    // real: min(3, 2) = 2 bits vary, min(1, 2) = 1, and a negative limit leaves none.
    EXPECT_EQ(realOnes(3), (Outcomes{0b00, 0b01, 0b10, 0b11}));
    EXPECT_EQ(realOnes(1), (Outcomes{0, 1}));
    EXPECT_EQ(realOnes(-1), Outcomes{0});

    // Even with a limit of 1 a draw may make no chest real, so it is repeated until one is. That
    // one has to be the first; the second then appears as its sub type with its sub durability.
    do
        turn(0).fixTreasure(1);
    while (turn(0).getRealTreasureCount() == 0);
    run(2);
    EXPECT_EQ(board.at(0)->getInspirationType(), eInspirationType::NoiseTreasure);
    EXPECT_EQ(board.at(1)->getInspirationType(), eInspirationType::Normal);
    EXPECT_EQ(board.at(1)->getDurability(), 3);
}

TEST_F(ChartSelection, KindsAreDrawnByTheTurnsWeightsAndSharedWithFollowers)
{
    // With NORMAL at weight 0 the first target can only be Big, and its follower takes the same
    // kind. The other two have their single kind at weight 0 and come out as Normal and
    // SoulNormal.
    start(text::playing(group(target("type='RANDOM' type_flgs='NORMAL|BIG'") + "<inspiration trace_id='0'/>" +
                              target("type='RANDOM' type_flgs='NOISE_PERFECT'") +
                              target("type='RANDOM' type_flgs='SHOOTER_UP'")),
                        "tp_normal='0' tp_noise_perfect='0' tp_noise_normal='0' tp_shooter_up='0'"));
    run(2);
    using enum eInspirationType;
    std::vector<eInspirationType> types;
    std::ranges::transform(appeared, std::back_inserter(types), &Appearance::type);
    EXPECT_EQ(types, (std::vector{Big, Big, Normal, SoulNormal}));
}

TEST_F(ChartSelection, TheDealerSharesColoursOutByGroup)
{
    // 12 targets give red and blue a quota of 7 each, of which the fixed reds use 4. So the 4 go blue, and the 2 + 1
    // (a sub group in its leader's colour) take either, leaving the other for the last one.
    const std::string any = target(), red = target("color='RED'");
    start(text::playing(group(red + red + red + red) + group(any + any + any + any) + group(any + any) +
                            group(any, "sub='48'") + group(any),
                        "is_color_deal='1' color_deal_flgs='RED|BLUE'"));
    run(2);
    std::string colors;
    // Letters follow the order of appearance, so the groups read rrrr, bbbb, two, one, one. The
    // first accepted string uses red 4 + 3 = 7 times and blue 4 + 1 = 5 times; the second has it
    // the other way round.
    for (const Appearance& appearance : appeared)
        colors += "*bgryp"[static_cast<int>(appearance.color)];
    EXPECT_TRUE(colors == "rrrrbbbbrrrb" || colors == "rrrrbbbbbbbr") << colors;
}

class ChartHearts : public ChartSelection {
protected:
    support::MasterData master;
    StageInfo stage{.heart_id = 1};

    void begin()
    {
        chart.setStageInfoClass(&stage);
        reset();
        chart.loadHeartXml();
        // The long wait keeps this target from leaving while a test lets its few hundred units
        // pass. The list of appearances is emptied afterwards, so that later counts start from
        // nothing.
        start(text::playing(group(target("noise_type='SOUL'", "<action type='WAIT' wait='9999'/>"))));
        run(2);
        appeared.clear();
    }
};

TEST_F(ChartHearts, RiseOnTheTimerAndWaitForTheBoss)
{
    begin();  // the sample's first heart turn has one group, after 7 s
    // 60 units are 6 s, still too early. The next 50 bring the time past 11 s, when the group
    // would be due, so it is the flag that holds it back.
    run(60);
    chart.setBossSkillWaitFlag(true);
    run(50);
    EXPECT_TRUE(appeared.empty());
    chart.setBossSkillWaitFlag(false);
    run(200);
    const auto hearts = std::ranges::count(appeared, eColorIndex::Pink, &Appearance::color);
    EXPECT_TRUE(hearts == 2 || hearts == 3) << hearts;
}

TEST_F(ChartHearts, TurnsReturnAndARestoredPatternIsKeptOnce)
{
    begin();
    // The first heart turn is not repeated: after 3 the cycle returns to 2.
    for (const int32_t expected : {2, 3, 2, 3}) {
        nextTurn();
        EXPECT_EQ(chart.getCurrentHeartTurn(), expected);
    }
    const std::vector<int32_t> saved{15, -1, 16};
    chart.restoreHeartInfo(2, saved);
    nextTurn();
    EXPECT_EQ(chart.getCurrentHeartTurn(), 2);
    EXPECT_EQ(chart.callHeart(3), 5);
    EXPECT_EQ(chart.callHeart(1), 0);
    EXPECT_EQ(chart.callHeart(2), 0);
    // The restored pattern had three entries; the ten found after this turn show that it is not
    // carried on.
    nextTurn();
    EXPECT_EQ(chart.getHeartPattern().size(), 10u);
}

}  // namespace
