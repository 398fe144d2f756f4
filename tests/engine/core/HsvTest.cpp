#include "engine/base/Hsv.h"

#include <gmock/gmock.h>

using engine::Hsv;
using engine::Rgb;

TEST(Hsv, ReadsTheHexconeOfEachPrimaryAndMixture)
{
    struct Case {
        Rgb rgb;
        double h, s, v;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0, 1, 1},
        {{255, 255, 0}, 60, 1, 1},
        {{0, 255, 0}, 120, 1, 1},
        {{0, 255, 255}, 180, 1, 1},
        {{0, 0, 255}, 240, 1, 1},
        {{255, 0, 255}, 300, 1, 1},
        {{255, 0, 40}, 360 - 60.0 * 40 / 255, 1, 1},  // the penlights' red lies just short of a full turn
        {{127, 127, 127}, 0, 0, 127 / 255.0},         // greys have no hue
        {{0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Hsv hsv = Hsv::fromRgb(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-9) << int(c.rgb.r) << ',' << int(c.rgb.g) << ',' << int(c.rgb.b);
        EXPECT_NEAR(hsv.s, c.s, 1e-9);
        EXPECT_NEAR(hsv.v, c.v, 1e-9);
        EXPECT_EQ(hsv.toRgb(), c.rgb);
    }
}

TEST(Hsv, DimsByValueAndTakesHuesRoundTheCircle)
{
    // Halving the value of yellow: 255 * 0.5 = 127.5, cut to 127.
    Hsv yellow = Hsv::fromRgb(Rgb{255, 210, 0});
    yellow.v *= 0.5;
    EXPECT_EQ(yellow.toRgb(), (Rgb{127, 105, 0}));

    // A value above 1 saturates the channels instead of wrapping them.
    Hsv bright{0, 0, 1.7929};
    EXPECT_EQ(bright.toRgb(), (Rgb{255, 255, 255}));

    EXPECT_EQ((Hsv{-40, 1, 1}.toRgb()), (Hsv{320, 1, 1}.toRgb()));
    EXPECT_EQ((Hsv{720 + 120, 1, 1}.toRgb()), (Rgb{0, 255, 0}));
    // Half-way between red and yellow.
    EXPECT_EQ((Hsv{30, 1, 1}.toRgb()), (Rgb{255, 127, 0}));
}
