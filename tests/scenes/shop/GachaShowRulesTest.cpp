/*
 * Exercises the rules behind the gacha show without building its layer: the music clock, the
 * lights and the choice of a cutscene from the drawn stars. The clock turns bars and beats into
 * milliseconds, ramps its tempo and follows the music's reported position. The lights take a
 * pending command, read the clock when run and leave a colour in output. The cutscene rules are
 * static functions, fed here with small tables.
 */
#include "screens/gacha/GachaCutsceneLayer.h"

#include "data/master/records/AssetRecords.h"

#include <gmock/gmock.h>

namespace {

using Show = GachaCutsceneLayer;

// Gives a clock set to one tempo at one moment in milliseconds, with no ramp under way.
Show::MusicClock at(float tempo, double ms = 0)
{
    Show::MusicClock clock;
    clock.setTempoAt(tempo, ms);
    return clock;
}

}  // namespace

TEST(GachaShowClock, ConvertsBarsToTimeAndCatchesTheBeatOnceReached)
{
    const Show::MusicClock clock = at(152);
    // Three bars of 32 32nds, each 7500 / 152 ms long.
    EXPECT_DOUBLE_EQ(clock.timeOfBeat(3, 4, 0), 96 * 7500.0 / 152);
    // The beat is counted in quarters of 8 32nds each, so two quarters add 16 to the 96 of three
    // bars. At 152 that is 112 * 7500 / 152, about 5526 ms.
    EXPECT_DOUBLE_EQ(clock.timeOfBeat(3, 4, 2), (96 + 16) * 7500.0 / 152);

    const double thirtySecond = 7500.0 / 152;
    struct Case {
        double at32nds;
        bool caught;
    };
    // Bar 3 plus two quarters is 32nd 3 * 32 + 16.
    for (const Case c : {Case{111.5, false}, Case{112.01, true}, Case{127.5, true}, Case{130, true}, Case{95, false}}) {
        // The time is set directly on a copy, so no row depends on the one before. Once reached,
        // the beat stays caught, even at 32nd 130, which is past the end of bar 3 at 128.
        Show::MusicClock moved = clock;
        moved.time = c.at32nds * thirtySecond;
        EXPECT_EQ(moved.hasCaught(3, 4, 2), c.caught) << c.at32nds;
    }
}

TEST(GachaShowClock, RampsWithoutFiringThenFiresOnTheFirstBeatAfter)
{
    Show::MusicClock clock = at(152, 4000);
    int32_t fired = 0;
    clock.beatCallback = [&fired] { ++fired; };
    clock.targetTempo = 180;
    // The ramp's start and its current value must both begin at the old tempo, as setting
    // targetTempo alone gives neither.
    clock.rampStartTempo = clock.rampTempo = 152;
    clock.rampDuration = 1.0f;
    // 59 frames of 1/60 s are about 0.98 s, just short of the ramp's one second. The base tempo
    // must still be the old one and no beat may fire, although rampTempo is already near 180.
    for (int32_t frame = 0; frame < 59; ++frame)
        clock.advance(1 / 60.f, std::nullopt);
    EXPECT_EQ(clock.baseTempo, 152);
    EXPECT_EQ(fired, 0);
    EXPECT_GT(clock.rampTempo, 175);

    // The loop ends at the first beat, so fired can only be 1 or 0. Sixty frames are plenty: a
    // beat at 180 lasts about 333 ms, or 20 frames.
    for (int32_t frame = 0; frame < 60 && fired == 0; ++frame)
        clock.advance(1 / 60.f, std::nullopt);
    EXPECT_EQ(clock.baseTempo, 180);
    EXPECT_EQ(fired, 1);
}

TEST(GachaShowClock, FollowsItsMusicWhenItDriftsTooFar)
{
    Show::MusicClock clock = at(120, 1000);
    // A beat is 500 ms: a drift of 30 ms is tolerated, one of 80 ms is pulled in.
    clock.advance(0, int64_t{1030});
    // The step is 0 s long, so any change in time can come only from the music's position.
    EXPECT_DOUBLE_EQ(clock.time, 1000);
    clock.advance(0, int64_t{1080});
    EXPECT_DOUBLE_EQ(clock.time, 1080);
}

TEST(GachaShowLights, HeatingAndCoolingActOnThePendingCommandFirst)
{
    using Mode = Show::LightMode;
    using Step = Show::LightStep;
    struct Case {
        Step step;
        Mode mode, command, heated, cooled;
    };
    // None in the last two columns means that the call leaves the command as it was. The Start row
    // has no running mode, only a pending Colours, and it is the pending one that heats up. White
    // has no fast form, and a fast mode cannot be heated further.
    const Case cases[] = {
        {Step::Run, Mode::Colours, Mode::None, Mode::ColoursFast, Mode::None},
        {Step::Start, Mode::None, Mode::Colours, Mode::ColoursFast, Mode::None},
        {Step::Run, Mode::GreyWhite, Mode::None, Mode::GreyWhiteFast, Mode::None},
        {Step::Run, Mode::RedBlue, Mode::None, Mode::RedBlueFast, Mode::None},
        {Step::Run, Mode::Fever, Mode::None, Mode::FeverFast, Mode::None},
        {Step::Run, Mode::White, Mode::None, Mode::None, Mode::None},
        {Step::Run, Mode::FeverFast, Mode::None, Mode::None, Mode::Fever},
        {Step::Run, Mode::ColoursFast, Mode::None, Mode::None, Mode::Colours},
        {Step::Run, Mode::GreyWhiteFast, Mode::None, Mode::None, Mode::GreyWhite},
        {Step::Run, Mode::RedBlueFast, Mode::None, Mode::None, Mode::RedBlue},
    };
    for (const Case& c : cases) {
        const int32_t mode = static_cast<int32_t>(c.mode), command = static_cast<int32_t>(c.command);
        Show::LightSystem heated;
        heated.step = c.step;
        heated.mode = c.mode;
        heated.command = c.command;
        heated.heatup();
        EXPECT_EQ(heated.command, c.heated != Mode::None ? c.heated : c.command) << mode << '/' << command;
        // Cooling starts from a new system, because heatup may already have replaced the command
        // of the first.
        Show::LightSystem cooled;
        cooled.step = c.step;
        cooled.mode = c.mode;
        cooled.command = c.command;
        cooled.cooldown();
        EXPECT_EQ(cooled.command, c.cooled != Mode::None ? c.cooled : c.command) << mode << '/' << command;
    }
}

TEST(GachaShowLights, AModeCyclesItsColoursOnTheBeatAndTheFlashFades)
{
    Show::LightSystem lights;
    Show::MusicClock clock = at(120);
    lights.command = Show::LightMode::RedBlue;  // a beat each
    lights.run(0, clock);
    EXPECT_EQ(lights.output, Show::RED);
    EXPECT_EQ(lights.colorIndex, 2);
    // The colour follows the clock's counter and not the elapsed time: run gets 0 s both times,
    // and moving the counter to 64 alone brings the next colour.
    clock.counter64 = 64;
    lights.run(0, clock);
    EXPECT_EQ(lights.output, Show::BLUE);
    EXPECT_EQ(lights.colorIndex, 3);

    Show::LightSystem flash;
    flash.command = Show::LightMode::White;
    flash.pulse = true;
    flash.run(0, clock);
    // 0.85 * 255 is 216.75, and the fraction is dropped; the settled 0.425 * 255 = 108.375
    // likewise gives 108.
    EXPECT_EQ(flash.output, (engine::Rgb{216, 216, 216}));  // 0.85 of white
    for (int32_t frame = 0; frame < 60; ++frame)
        flash.run(1 / 60.f, clock);
    EXPECT_EQ(flash.output, (engine::Rgb{108, 108, 108}));  // settled at 0.425

    EXPECT_FLOAT_EQ(Show::pulseEnvelope(0), 1.7929f);
    EXPECT_FLOAT_EQ(Show::pulseEnvelope(55), 0.5396f);
    EXPECT_FLOAT_EQ(Show::pulseEnvelope(63), 0.524f);
}

TEST(GachaShowRules, GradesAndForeshadowingComeFromTheResultsStars)
{
    // The best star decides, wherever it stands: 4 gives grade 3, 3 gives 2, 2 gives 1.
    // rankClassOf uses another scale, in which 5 gives 3, 3 gives 2, 1 gives 1 and the unknown 6
    // gives 0.
    EXPECT_EQ(Show::gradeOf({4, 2, 2, 2, 2, 2, 2, 2, 2, 2}), 3);
    EXPECT_EQ(Show::gradeOf({3, 1}), 2);
    EXPECT_EQ(Show::gradeOf({2}), 1);
    EXPECT_EQ(Show::gradeOf({0}), 0);
    EXPECT_EQ(Show::rankClassOf(5), 3);
    EXPECT_EQ(Show::rankClassOf(3), 2);
    EXPECT_EQ(Show::rankClassOf(1), 1);
    EXPECT_EQ(Show::rankClassOf(6), 0);

    // The second value is the grade and the last the weight. Grade 3 has rows 1, 3 and 4 with 30 +
    // 70 + 0 = 100, so rolls 0 to 29 pick row 1 and 30 to 99 row 3; row 4 with weight 0 is not
    // picked.
    const std::vector<GachaCutsceneSettingInfo> rows = {
        {1, 3, 1, 1, 2, 1, 30}, {2, 2, 1, 1, 1, 1, 100}, {3, 3, 3, 3, 5, 4, 70}, {4, 3, 1, 1, 1, 1, 0}};
    int32_t total = 0;
    EXPECT_EQ(Show::chooseSetting(rows, 3, 0, &total)->id, 1);
    EXPECT_EQ(total, 100);
    EXPECT_EQ(Show::chooseSetting(rows, 3, 29, nullptr)->id, 1);
    EXPECT_EQ(Show::chooseSetting(rows, 3, 30, nullptr)->id, 3);
    EXPECT_EQ(Show::chooseSetting(rows, 3, 99, nullptr)->id, 3);
    // No row has grade 1, so there is nothing to choose, and total is written back to 0 instead of
    // keeping the earlier 100.
    EXPECT_EQ(Show::chooseSetting(rows, 1, 0, &total), nullptr);
    EXPECT_EQ(total, 0);

    Show::GachaResult result;
    result.add({.kind = Show::KIND_CHARA, .rarity = 5});
    result.add({.kind = Show::KIND_PIECE, .rarity = 2});
    result.add({.kind = Show::KIND_NONE, .rarity = 0});
    // The lists run from the highest rarity down: 5 lands at index 0 and 2 at index 3, which is 5
    // - rarity. The KIND_NONE entry adds to neither.
    EXPECT_EQ(result.byRarity[0].size(), 1u);
    EXPECT_EQ(result.byRarity[3].size(), 1u);
}
