#include "screens/standby/MultiLobbyLayer_Standby.h"

#include <gtest/gtest.h>

namespace {

TEST(WaitingRoom, TheTimeShowsWholeMinutesUntilTheLastOneTurnsToSeconds)
{
    using Texts = std::pair<std::string, std::string>;
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(300), Texts("5", "00"));
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(59.5f), Texts("1", "00"));
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(59.4f), Texts("0", "59"));
    EXPECT_EQ(MultiLobbyLayer_Standby::timeTexts(0.4f), Texts("0", "00"));
}

TEST(WaitingRoom, EveryWhole400OfTheRoomsLuckIsOneSureChest)
{
    struct Case {
        int32_t luck;
        int32_t chests;
        float percent;
    };
    for (const Case& example : {Case{0, 0, 0}, Case{399, 0, 99.75f}, Case{400, 1, 0}, Case{1199, 2, 99.75f}}) {
        EXPECT_EQ(MultiLobbyLayer_Standby::getAbsolutelyDropNum(example.luck), example.chests) << example.luck;
        EXPECT_FLOAT_EQ(MultiLobbyLayer_Standby::luckProgressPercent(example.luck), example.percent) << example.luck;
    }
}

}  // namespace
