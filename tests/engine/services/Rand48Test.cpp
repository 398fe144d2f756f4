#include "engine/services/Rand48.h"

#include <gmock/gmock.h>

using engine::Rand48;

// Worked from x' = 25214903917 x + 11 (mod 2^48), the value being x' >> 17.
// Seed 0 starts at x = 0x330E = 13070:
//   25214903917 * 13070 + 11 = 329558794195201; less 2^48 (281474976710656) gives 48083817484545,
//   which is 0x2BBB62DC5101; divided by 2^17 (131072) that is 366850414 and a remainder.
TEST(Rand48, FollowsTheRecurrenceFromItsSeed)
{
    Rand48 zero(0);
    EXPECT_EQ(zero.state(), 0x330Eu);
    EXPECT_EQ(zero.next(), 366850414);
    EXPECT_EQ(zero.state(), 0x2BBB62DC5101u);

    // The next step from 0x2BBB62DC5101, in the same way: 0xBFF993816378, and its high 31 bits.
    EXPECT_EQ(zero.next(), 1610402240);
    EXPECT_EQ(zero.state(), 0xBFF993816378u);

    // Seed 1 starts at 0x1330E = 78606: 25214903917 * 78606 + 11 = 1982042737299713, which is 7 * 2^48 plus
    // 11717900325121 = 0xAA849495101, or 89400484 once shifted.
    Rand48 one(1);
    EXPECT_EQ(one.next(), 89400484);
}

TEST(Rand48, StaysInItsRangeAndRepeatsWithItsSeed)
{
    Rand48 a(12345), b(12345);
    for (int i = 0; i < 1000; ++i) {
        const int32_t value = a.next();
        ASSERT_GE(value, 0);
        ASSERT_EQ(value, b.next());
    }
    const double unit = a.unit();
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
    b.next();
    a.seed(12345);
    b.seed(12345);
    EXPECT_EQ(a.unit(), b.next() * 0x1p-31);
}
