/*
 * Checks how chart XML becomes data, before anything is played. Tests write a chart through the
 * rig, load it, and compare flags, counts, clamped values and moves with what the attributes ask
 * for. The fixture's helpers reach into the first group of the first set, so a test can name just
 * the attributes it is about. Reading ahead, the combo table, the Bezier curve and the cutting of
 * shouts are checked as well, the last two without the rig.
 */
#include "ChartRig.h"

#include "battle/engine/chart/ChartReadAhead.h"
#include "battle/engine/chart/paths/CBezier.h"
#include "engine/services/Misses.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace chart_text;
using enum eInspirationType;
using engine::Vec2;

namespace {

class ChartReading : public testing::Test, public ChartRig {
protected:
    // The reference leads into the chart's own data, so use it before the next call, which resets
    // the chart and reads another.
    const CInspGroupInfo& readGroup(const std::string& targets)
    {
        reset();
        read(playing(group(targets)));
        return *turn(0).getCallSetInfo(0)->getTargetGroupInfo(0);
    }

    const st_insp_header& readHeader(const std::string& attributes)
    {
        return readGroup(target(attributes)).getInspHeaderInfo(0)->getHeader();
    }

    const st_insp_action& readAction(const std::string& action)
    {
        // Command 0 is the APPEAR that target() writes first, so the action under test is command
        // 1.
        return *readGroup(target("", action, 100, 200))
                    .getInspHeaderInfo(0)
                    ->getCommandInfo(1, eTraceStatus::Own)
                    ->getAction();
    }
};

TEST_F(ChartReading, StageInfoIsClampedAndDefaultsWithoutItsSection)
{
    read(
        playing("", "treasure='250'",
                "<info_section><stage_info speed_percent='900' fever_speed_percent='0' base_bpm='x'/></info_section>"));
    // Values out of range are brought back: 900 becomes 500 and 250 treasures become 99. Text that
    // is no number leaves the base tempo at 128.
    EXPECT_EQ(chart.getStageInfo().speedPercent, 500);
    EXPECT_EQ(chart.getStageInfo().feverSpeedPercent, 150);
    EXPECT_EQ(chart.getStageInfo().baseBpm, 128);
    EXPECT_EQ(turn(0).getValue(eTurnValueKey::TreasureMax), 99);

    // Read over the chart above without a reset, so this also shows that its 500 does not linger.
    read(playing(""));
    EXPECT_EQ(chart.getStageInfo().speedPercent, 100);
    EXPECT_EQ(chart.getStageInfo().baseBpm, 128);
}

TEST_F(ChartReading, OnlyAStageChartFallsBackToTheDefault)
{
    // The first file cannot be parsed at all. The second is well formed but has the wrong root,
    // and the two are treated differently.
    writeChart("broken.xml", "<root_data><set_section>");
    writeChart("copy.xml", "<root_copy><play_section><part/></play_section></root_copy>");
    EXPECT_FALSE(chart.loadFeverXml("broken.xml"));
    EXPECT_FALSE(chart.loadXml("copy.xml"));
    // The refused chart left no part to change to.
    EXPECT_FALSE(chart.changePart(0, ePartType::Stage));
    // The file refused as a fever chart is accepted here, because a stage chart that cannot be
    // parsed is replaced by the default one, which has a single part.
    EXPECT_TRUE(chart.loadXml("broken.xml"));
    EXPECT_EQ(chart.getPartCount(), 1);
}

// A battle's charts are read while the request before it is out; its set-up takes each once, and a file that is not
// there is missed only when the set-up asks for it.
TEST_F(ChartReading, AChartReadAheadIsTakenOnceAndTheFileIsReadAfterIt)
{
    const auto speedOf = [](int32_t percent) {
        return playing("", "", fmt::format("<info_section><stage_info speed_percent='{}'/></info_section>", percent));
    };
    writeChart("ahead.xml", speedOf(200));
    // Empties the record first, so the check below sees just what the reading ahead left there.
    engine::Misses::take();
    ChartReadAhead::start({"ahead.xml", "absent.xml"});
    EXPECT_EQ(ChartReadAhead::take("absent.xml"), nullptr);  // waits for the reading
    EXPECT_TRUE(engine::Misses::take().empty());
    // The file can be rewritten now because the take above has waited for the reading. The
    // different speed shows which version a later load used.
    writeChart("ahead.xml", speedOf(300));

    ASSERT_TRUE(chart.loadXml("ahead.xml"));
    EXPECT_EQ(chart.getStageInfo().speedPercent, 200);  // as it was read ahead
    ASSERT_TRUE(chart.loadXml("ahead.xml"));
    EXPECT_EQ(chart.getStageInfo().speedPercent, 300);

    ChartReadAhead::start({"ahead.xml"});
    // Cleared before the file changes, so a load that still found the earlier text would show 300.
    ChartReadAhead::clear();
    writeChart("ahead.xml", speedOf(400));
    ASSERT_TRUE(chart.loadXml("ahead.xml"));
    EXPECT_EQ(chart.getStageInfo().speedPercent, 400);  // what was cleared is not taken
}

TEST_F(ChartReading, KindsAndColoursBecomeFlags)
{
    // Each row gives the attributes and the flags they become. A known noise_type wins over type,
    // as SOUL_BIG does over BIG, and an unknown one leaves type in force. Numbers are taken as
    // they are: colour 33 is 0x21.
    const struct {
        const char* attributes;
        uint32_t types, colors;
    } cases[] = {
        {"", 0, 0},
        {"type='whatever' color='RED|PURPLE'", flagOf(Normal), 0x8},
        {"type='BIG' noise_type='SOUL_BIG' color='ALL'", flagOf(SoulNormal), 0x1e},
        {"noise_type='HARD_BIG' color='PINK'", flagOf(NoiseNormal), 0},
        {"noise_type='SOUL_PLATINUM' color=''", flagOf(NoiseTreasure), 0},
        {"type='BIG' noise_type='whatever' color='33'", flagOf(Big), 0x21},
        {"type='5' color='RAINBOW|whatever|PINK'", flagOf(NoiseNormal), 0x21},
        {"type='RANDOM' type_flgs='NORMAL||SHOOTER_LU'", 0x80003, 0},
    };
    for (const auto& [attributes, types, colors] : cases) {
        const st_insp_header& header = readHeader(attributes);
        EXPECT_EQ(header.typeFlags, types) << attributes;
        EXPECT_EQ(header.colorFlags, colors) << attributes;
    }
}

TEST_F(ChartReading, ATracedInspirationCopiesAnEarlierOne)
{
    // Inspiration 1 follows 0, 2 names itself, and 3 follows 1, which is a follower too.
    const CInspGroupInfo& group =
        readGroup(target("type='BIG' noise_count='3' speed='7' delay='2'") +
                  "<inspiration trace_id='0' speed='9'/><inspiration trace_id='2'/><inspiration trace_id='1'/>");
    const st_insp_header& follower = group.getInspHeaderInfo(1)->getHeader();
    EXPECT_EQ(follower.typeFlags, flagOf(Big));
    EXPECT_EQ(follower.colorFlags, ColorFlags::FromTraceParent);
    EXPECT_EQ(follower.durability, 3);
    // The leader's speed wins over the follower's own 9, while its delay of 2 is not passed on.
    EXPECT_EQ(follower.speed, 7);
    EXPECT_EQ(follower.delay, 0);
    // A trace has to name an earlier inspiration; one that names itself gets no origin.
    EXPECT_EQ(group.getInspHeaderInfo(2)->getTraceOrigin(), nullptr);
    // The commands reach inspiration 3 through 1, which has none of its own.
    EXPECT_EQ(group.getInspHeaderInfo(3)->getCommandCount(eTraceStatus::Traced), 3);

    CInspGroupInfo copy;
    copy.copy(group);
    // Inside a copied group the links must lead to the copy's own members. Left on the source
    // group they would dangle once it is gone.
    EXPECT_EQ(copy.getInspHeaderInfo(1)->getTraceOrigin(), copy.getInspHeaderInfo(0));
    EXPECT_EQ(copy.getInspHeaderInfo(1)->getCommandInfo(0, eTraceStatus::Traced)->getHeader(),
              copy.getInspHeaderInfo(0));
}

TEST_F(ChartReading, ATurnCountsItsMainSets)
{
    // The three targets are one of random type, one noise and one plain.
    const std::string mixed =
        target("type='RANDOM' type_flgs='NOISE_NORMAL|SHOOTER_UP'") + target("noise_type='PERFECT'") + target();
    read(document(set("a", group(mixed) + group(target()) + group(mixed, "comment_out='1'") + "<label/>", "delta='10'"),
                  chart_text::turn({"a", "missing", "a", "~a"})));
    // Each set has two plain targets in its live groups, and two main calls make 4. The unknown
    // set, the commented-out group and the filler marked with ~ add nothing.
    EXPECT_EQ(turn(0).getInspirationCount(eInspCountType::Inspiration, 0, false), 4);
    EXPECT_EQ(turn(0).getInspirationCount(eInspCountType::Inspiration, 15, false), 2);
    EXPECT_EQ(turn(0).getInspirationCount(eInspCountType::Noise, 0, false), 1);
    EXPECT_EQ(turn(0).getInspirationCount(eInspCountType::NoiseAndSoul, 0, true), 4);
    EXPECT_EQ(turn(0).getValue(eTurnValueKey::ChainRequirement), 2);
}

TEST_F(ChartReading, CurvesBecomeStraightMoves)
{
    // The move counts of the circles fit one per full 5 degrees and one more: 90 / 5 + 1 = 19, 360
    // / 5 + 1 = 73, and 178 degrees gives 35 + 1 = 36. In the fourth row the absurd rotation
    // empties the whole action, the good circle included.
    const struct {
        const char* action;
        size_t moves;
        Vec2 end;
    } cases[] = {
        {"<action type='CIRCLE'><circle cx='100' rot_deg='90'/></action>", 19, {100, -100}},
        {"<action type='CIRCLE'><circle r_start='100' center_deg='90' rot_deg='360' movex='7'/></action>", 73, {7, 0}},
        {"<action type='CIRCLE'><circle_center cx='100' cy='300' rot_deg='-178' r_end='0'/></action>", 36, {0, 100}},
        {"<action type='CIRCLE'><circle cx='100'/><circle cx='100' rot_deg='1e30'/></action>", 0, {0, 0}},
        {"<action type='BEZIER'><move ptx='90'/></action>", 9, {90, 0}},
        {"<action type='SPLINE'><move ptx='50'/><move pty='50'/><move ptx_rate='0.5'/></action>", 29, {370, 50}},
    };
    for (const auto& [text, moves, end] : cases) {
        const st_insp_action& action = readAction(text);
        Vec2 sum;
        // Moves are stored as angle and length, so adding them up gives the displacement from
        // start to end. The first circle has its centre at (100, 0); a quarter turn takes (-100,
        // 0) from the centre to (0, -100), which ends at (100, -100).
        for (const un_insp_move& move : action.moves)
            sum += Vec2::fromAngle(move.angle) * move.length;
        EXPECT_EQ(action.moves.size(), moves) << text;
        // Dozens of short moves add up small rounding errors, hence the tolerance.
        EXPECT_NEAR(sum.distance(end), 0, 0.01) << text;
    }
}

TEST(ChartPaths, AStraightBezierCurveIsEvenlySpaced)
{
    CBezier curve;
    curve.init(2);
    curve.entryPoint(0, 0);
    curve.entryPoint(80, 0);
    // Nine results include both ends, so there are eight gaps: 80 / 8 = 10 between neighbours.
    ASSERT_TRUE(curve.calc(9, true));
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(curve.getResultX(i), 10.0f * i);
}

TEST(ChartRecords, ALongShoutIsCutBetweenCharacters)
{
    st_enemy_action action;
    // In UTF-8 this character takes three bytes. 62 + 3 = 65 is too long and the character goes as
    // a whole, while 60 + 3 = 63 still fits in the second case.
    action.setText(std::string(62, 'a') + "あ");
    EXPECT_EQ(action.text, std::string(62, 'a'));
    action.setText(std::string(60, 'a') + "ああ");
    EXPECT_EQ(action.text, std::string(60, 'a') + "あ");
}

TEST_F(ChartReading, AnUnlistedDurabilityCountsAsTheToughest)
{
    // The toughest row stands first, so simply taking the last row would give the wrong value.
    write("dat/Combo_Base.json", R"([{"id":1, "noise_type":"NOISE_NORMAL", "durability":5, "combo_value":6},
                                     {"id":2, "noise_type":"NOISE_NORMAL", "durability":2, "combo_value":2}])");
    auto previousBattle = std::make_unique<CComboInfo>();
    previousBattle->init();
    reset();
    // The older object is destroyed after the reset has set the chart up again. Its end must not
    // take away the table that the static lookups below still read.
    previousBattle.reset();
    EXPECT_EQ(CComboInfo::getComboValue(NoiseNormal, 2), 2);
    // Durability 1 has no row, so it gets the 6 of durability 5. A type without any rows gives 0.
    EXPECT_EQ(CComboInfo::getComboValue(NoiseNormal, 1), 6);
    EXPECT_EQ(CComboInfo::getComboValue(SoulNormal, 1), 0);
}

}  // namespace
