/*
 * Checks when checkDateChange reports a new game day, by setting the server time and passing an
 * earlier one.
 */
#include "parts/title/DateChange.h"

#include "net/connection/HttpContext.h"
#include "support/GameTest.h"

namespace {

using DateChange = support::GameTest;

constexpr int64_t HOUR = 3600;

/// Hours from the midnight before the starting date.
int64_t at(double hours)
{
    // The starting date is a noon, so at(12) is the starting date itself.
    return support::HeadlessGame::START_DATE + static_cast<int64_t>((hours - 12) * HOUR);
}

// The result is a flag and not a count: 31 days later still gives 1.
TEST_F(DateChange, TheDayTurnsAtFive)
{
    const struct {
        double last, now;
        int32_t changed;
    } cases[] = {
        {5, 23.9, 0},   {23, 24 + 4.99, 0}, {23, 24 + 5, 1}, {4.99, 5, 1},          {0, 4.99, 0},
        {4, 24 + 1, 1}, {12, 24 + 12, 1},   {12, 48 + 1, 1}, {12, 31 * 24 + 12, 1},
    };
    for (const auto& [last, now, changed] : cases) {
        HttpContext::getInstance()->setServerTime(at(now));
        EXPECT_EQ(checkDateChange(at(last)), changed) << last << " to " << now;
    }
}

TEST_F(DateChange, NoEarlierTimeIsToldApart)
{
    HttpContext::getInstance()->setServerTime(at(9));
    int64_t now = 0;
    // Without an earlier time the answer is -1, but the current time is still written.
    EXPECT_EQ(checkDateChange(0, &now), -1);
    EXPECT_EQ(now, at(9));
}

}  // namespace
