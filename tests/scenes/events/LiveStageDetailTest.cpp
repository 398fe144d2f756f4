/*
 * Checks how DialogLiveStageDetail::parseNumberList turns comma-separated text into integers: an
 * empty text gives no numbers, an empty field gives 0, characters that are not digits are skipped,
 * and a value too large for int32_t stops at 2147483647.
 */
#include "parts/setup/DialogLiveStageDetail.h"

#include <gmock/gmock.h>

TEST(LiveStageRecord, ListsOfTurnsAndBonusesReadEveryNumberAndPassOverTheRest)
{
    using testing::ElementsAre;
    EXPECT_THAT(DialogLiveStageDetail::parseNumberList("12,-3,x7"), ElementsAre(12, -3, 7));
    EXPECT_THAT(DialogLiveStageDetail::parseNumberList(""), testing::IsEmpty());
    EXPECT_THAT(DialogLiveStageDetail::parseNumberList("5"), ElementsAre(5));
    EXPECT_THAT(DialogLiveStageDetail::parseNumberList("1,,2"), ElementsAre(1, 0, 2));
    EXPECT_THAT(DialogLiveStageDetail::parseNumberList("4-2"), ElementsAre(42));  // a minus after a digit is noise
    EXPECT_THAT(DialogLiveStageDetail::parseNumberList("99999999999"), ElementsAre(2147483647));
}
