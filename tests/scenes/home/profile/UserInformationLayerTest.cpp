/*
 * Checks how the profile screen writes a number in separated groups of digits, with a table of
 * values first and then with arguments that must leave the text alone.
 */
#include "screens/profile/UserInformationLayer.h"

#include <gtest/gtest.h>

namespace {

// The group count is a minimum: 1234567890 with three groups still gets a fourth. Later groups are
// always filled with zeros, the first only with padFirst, so 7 in two groups of two is "0,07".
TEST(ProfileNumbers, AreWrittenInGroupsOfDigits)
{
    const struct {
        int64_t value;
        int32_t digits, groups;
        bool padFirst;
        std::string text;
    } cases[] = {
        {5, 3, 3, true, "000,000,005"},
        {123, 3, 3, true, "000,000,123"},
        {100000001, 3, 3, true, "100,000,001"},
        {1234567890, 3, 3, true, "001,234,567,890"},
        {1234567, 3, 1, false, "1,234,567"},
        {1000000, 3, 1, false, "1,000,000"},
        {0, 3, 1, false, "0"},
        {999, 3, 1, false, "999"},
        {1000, 3, 1, false, "1,000"},
        {99999999, 3, 1, false, "99,999,999"},
        {7, 2, 2, false, "0,07"},
        {42, 1, 1, false, "4,2"},
    };
    for (const auto& c : cases) {
        std::string text = "untouched";
        UserInformationLayer::convertNumberToSeparatedText(c.value, c.digits, c.groups, ",", c.padFirst, &text);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(ProfileNumbers, NeedARoomADigitAndASeparator)
{
    // A group size of 0 or an empty separator leaves the target unchanged.
    std::string text = "untouched";
    UserInformationLayer::convertNumberToSeparatedText(5, 0, 1, ",", false, &text);
    UserInformationLayer::convertNumberToSeparatedText(5, 3, 1, "", false, &text);
    EXPECT_EQ(text, "untouched");
    UserInformationLayer::convertNumberToSeparatedText(5, 3, 1, ",", false, nullptr);  // and no crash
}

}  // namespace
