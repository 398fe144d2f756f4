/*
 * Checks the two static rules behind the age dialog: which birth months it accepts, judged against
 * the server's time, and which stored birth dates count as not registered.
 */
#include "parts/shop/DialogAgeVerification.h"

#include "net/connection/HttpContext.h"
#include "support/GameTest.h"

namespace {

using AgeVerification = support::GameTest;

}  // namespace

TEST_F(AgeVerification, ABirthMayLieInThePastOrInTheCurrentMonth)
{
    // Has to come before the cases, as the current month is taken from this clock.
    HttpContext::getInstance()->setServerTime(START_DATE);  // January 2026
    struct Case {
        int32_t year;
        int32_t month;
        bool accepted;
    };
    // December 2025 has a higher month number than January 2026 yet is accepted, so the year must
    // be compared first.
    const Case cases[] = {
        {2026, 1, true}, {2026, 2, false}, {2026, 12, false}, {2025, 12, true},
        {2025, 1, true}, {1900, 1, true},  {2027, 1, false},  {2100, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogAgeVerification::isPastMonth(c.year, c.month), c.accepted) << c.year << "/" << c.month;
}

TEST_F(AgeVerification, AnEmptyOrZeroBirthDateIsUnregistered)
{
    EXPECT_TRUE(DialogAgeVerification::isUnregistered(""));
    EXPECT_TRUE(DialogAgeVerification::isUnregistered("0000-00-00"));
    // A day of 00 alone does not make the date unregistered.
    EXPECT_FALSE(DialogAgeVerification::isUnregistered("1990-05-00"));
}
