/*
 * Checks which value, kind and colour a NumericWithBeforeAfter shows for a pair of numbers. A
 * Number logs what the numeric draws and how often it finishes, and the tests push time in by hand
 * through update. In CountUp mode the numeric runs on its own time after ignite; in FollowPhaser
 * mode it takes its phase from a Phaser that must be updated as well. Colours are asked for
 * directly, without drawing.
 */
#include "ui/pemo/numbers/NumericWithBeforeAfter.h"

#include <gtest/gtest.h>

using namespace Pemo;
using Kind = NumericWithBeforeAfter::DrawKind;

namespace {

struct Drawn {
    Kind kind;
    double value;
    bool operator==(const Drawn&) const = default;
};

// Both callbacks capture this, so a copied or moved Number would still write into the original's
// log. Keep it where it was constructed.
struct Number {
    explicit Number(double before, double after)
    {
        number.applyDefaults();
        number.before = before;
        number.after = after;
        number.draw = [this](Kind kind, double value, engine::Rgb) { drawn.push_back({kind, value}); };
        number.onFinished = [this] { ++finished; };
    }

    NumericWithBeforeAfter number;
    std::vector<Drawn> drawn;
    int32_t finished = 0;
};

TEST(BeforeAfter, ACountRunsFromBeforeToAfterOnceIgnitedAndAgainAfterARewind)
{
    Number changed(10, 16);
    changed.number.driveMode = NumericWithBeforeAfter::DriveMode::CountUp;
    changed.number.update(0.1f);
    changed.number.update(0.1f);
    // Two updates leave one entry, because an unchanged picture is not drawn again.
    EXPECT_EQ(changed.drawn, (std::vector<Drawn>{{Kind::Before, 10}}));
    changed.number.ignite();
    changed.number.update(0.1f);
    changed.number.update(0.3f);
    // 13 is halfway from 10 to 16. It is already drawn as After, though the count has not arrived
    // yet.
    EXPECT_EQ(changed.drawn.back(), (Drawn{Kind::After, 13}));
    changed.number.update(0.4f);
    EXPECT_EQ(changed.drawn.back(), (Drawn{Kind::After, 16}));
    changed.number.update(0.1f);
    EXPECT_EQ(changed.finished, 1);
    changed.number.rewind();
    changed.number.update(0.1f);
    EXPECT_EQ(changed.number.current, 10);

    // Equal values leave nothing to count: one update finishes it and no After is drawn.
    Number same(5, 5);
    same.number.driveMode = NumericWithBeforeAfter::DriveMode::CountUp;
    same.number.ignite();
    same.number.update(0.1f);
    EXPECT_EQ(same.finished, 1);
    EXPECT_EQ(same.drawn, (std::vector<Drawn>{{Kind::Before, 5}}));
}

TEST(BeforeAfter, NumbersBlinkWithTheirPhaserAndAnUnchangedOneStaysPut)
{
    NumericWithBeforeAfter::Phaser phaser;
    phaser.applyDefaults();
    Number changed(3, 4), same(7, 7);
    for (Number* number : {&changed, &same}) {
        number->number.driveMode = NumericWithBeforeAfter::DriveMode::FollowPhaser;
        number->number.phaser = &phaser;
    }
    // The phaser moves last, so the numbers see a new phase one frame after the time for it has
    // passed. That is why a short frame follows the long ones below.
    const auto frame = [&](float dt) {
        changed.number.update(dt);
        same.number.update(dt);
        phaser.update(dt);
    };
    phaser.warmup();
    frame(0.5f);
    frame(1.6f);  // the warm-up is over
    frame(0.5f);
    frame(0.6f);  // the old value has been shown for a second
    frame(0.1f);
    EXPECT_EQ(changed.drawn, (std::vector<Drawn>{{Kind::Warmup, 4}, {Kind::Before, 3}, {Kind::After, 4}}));
    // The unchanged number is drawn at the same three phase changes, but stays Before with 7.
    EXPECT_EQ(same.drawn, (std::vector<Drawn>{{Kind::Before, 7}, {Kind::Before, 7}, {Kind::Before, 7}}));

    phaser.appear();  // the same phase again starts it over
    frame(0.1f);
    EXPECT_EQ(changed.drawn.back(), (Drawn{Kind::After, 4}));
    EXPECT_EQ(changed.drawn.size(), 4);
}

TEST(BeforeAfter, ColoursTellGainFromLoss)
{
    NumericWithBeforeAfter number;
    number.applyDefaults();
    number.before = 10;
    EXPECT_EQ(number.getColor(9), engine::Rgb(206, 0, 13));
    EXPECT_EQ(number.getColor(11), engine::Rgb(0, 180, 237));
    EXPECT_EQ(number.getColor(10), engine::Rgb(255, 255, 255));
    number.colorMode = NumericWithBeforeAfter::ColorMode::AnyChange;
    // AnyChange gives a loss the colour that a gain has in the default mode.
    EXPECT_EQ(number.getColor(9), engine::Rgb(0, 180, 237));
    number.colorMode = static_cast<NumericWithBeforeAfter::ColorMode>(7);
    EXPECT_EQ(number.getColor(9), engine::Rgb(0, 0, 0));
}

}  // namespace
