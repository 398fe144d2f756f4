/*
 * Calls the game's platform classes and checks what reaches the desktop Java behind them. A test
 * either sets the state of that side first, such as the device's free bytes or an opened link, and
 * looks at the answer, or makes a call and looks up its recorded arguments by method name with
 * lastCall. Each test has a profile of its own, and ends with a check that no miss was recorded.
 */
#include "base/platform/AchievementController.h"
#include "base/platform/AppsFlyer.h"
#include "base/platform/KeepScreen.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/StorageUtils.h"
#include "engine/services/Misses.h"
#include "support/TemporaryProfile.h"

#include <gmock/gmock.h>

using host::Arguments;

namespace {

class DesktopJava : public testing::Test {
protected:
    // This also covers calls whose results no test looks at: a miss recorded by one of them still
    // fails the test.
    void TearDown() override { EXPECT_THAT(engine::Misses::take(), testing::IsEmpty()); }

    support::TemporaryProfile profile;
    // Refers into profile, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    host::DesktopJava& java = profile.java();
};

}  // namespace

TEST_F(DesktopJava, DigestsTextFollowedBySalt)
{
    EXPECT_EQ(NativeBridge::toMD5("", ""), "d41d8cd98f00b204e9800998ecf8427e");
    // Text and salt are joined with nothing between them, so this is the digest of "message
    // digest".
    EXPECT_EQ(NativeBridge::toMD5("message ", "digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(NativeBridge::toMD5("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", "0123456789"),
              "d174ab98d277d9f5a5611c2c9f419d9f");
}

TEST_F(DesktopJava, GivesIdentifiersAndKeepsTheClipboardAndTheLaunchLink)
{
    // The first 14 characters are eight digits, a dash, four digits and a dash. The 4 after them
    // is the version of a random UUID, and one of 8, 9, a or b marks its variant.
    EXPECT_THAT(NativeBridge::genUUID(), testing::MatchesRegex("[0-9a-f-]{14}4...-[89ab]...-[0-9a-f]{12}"));
    EXPECT_NE(NativeBridge::genUUID(), NativeBridge::genUUID());

    NativeBridge::setClipBoardString("123 456");
    EXPECT_EQ(NativeBridge::getClipBoardString(), "123 456");

    java.openLink("orvn://invite/room-7");
    EXPECT_EQ(NativeBridge::getUrlSchemeParameter(), "room-7");
    EXPECT_EQ(NativeBridge::getUrlSchemeMaintenancePathThroughParameter(), "");
    NativeBridge::clearUrlSchemeParameter();
    EXPECT_EQ(NativeBridge::getUrlSchemeParameter(), "");

    NativeBridge::getAdvertisingID();
    EXPECT_EQ(NativeBridge::getAdvertisingID(), "adid-unknown");
}

TEST_F(DesktopJava, FreeSpaceRoundsUp)
{
    // One byte already counts as a whole mebibyte, exactly 1 << 20 bytes still as one, and a
    // single byte more makes two.
    for (auto [bytes, mebibytes] : {std::pair{0, 0}, {1, 1}, {1 << 20, 1}, {(1 << 20) + 1, 2}}) {
        java.device.freeBytes = bytes;
        EXPECT_EQ(StorageUtils::getStorageFreeSpace(), mebibytes);
    }
}

TEST_F(DesktopJava, TheLastGuardLetsTheDeviceSleep)
{
    {
        const KeepScreen outer;
        // The inner guard goes while the outer one still stands, so the last request must still be
        // the one that keeps the device awake.
        std::make_unique<KeepScreen>().reset();
        EXPECT_EQ(java.lastCall("setSleepEnabled"), Arguments{false});
    }
    EXPECT_EQ(java.lastCall("setSleepEnabled"), Arguments{true});
}

TEST_F(DesktopJava, AVibrationAsksTheDeviceInWholeMilliseconds)
{
    NativeBridge::vibrate(0.5f);
    // Arguments compare by type as well as by value, hence the explicit int64_t. Half a second
    // becomes 500, and a negative time is raised to 0.
    EXPECT_EQ(java.lastCall("vibrate"), Arguments{int64_t{500}});
    NativeBridge::vibrate(-1.0f);
    EXPECT_EQ(java.lastCall("vibrate"), Arguments{int64_t{0}});
}

TEST_F(DesktopJava, KnowsEveryMethodThatTheGameCalls)
{
    using Bridge = NativeBridge;
    for (auto ask : {Bridge::getDeviceModel, Bridge::getAppVersion, Bridge::getOSVersion, Bridge::getDeviceToken})
        EXPECT_NE(ask(), "");
    for (auto ask : {Bridge::getWifiLevel, Bridge::getBatteryLevel, Bridge::getConnectionType, Bridge::getSignalLevel,
                     Bridge::getVersionCode})
        EXPECT_GT(ask(), 0);
    EXPECT_TRUE(Bridge::isOnCreateFinished() && Bridge::isWifiConnected());
    // Nothing is expected of the calls from here to sendEndStage one by one; TearDown's check for
    // misses covers them.
    Bridge::setStaminaNotifiy(0, "");
    Bridge::outputLog();

    AchievementController achievements;
    achievements.init();
    achievements.signin();
    achievements.unlockAchievement("first-clear");
    achievements.showAchievements();
    achievements.signout();

    AppsFlyer::sendBoot(1);
    AppsFlyer::sendTutorialEnd();
    AppsFlyer::sendPurchase();
    AppsFlyer::sendGacha(1, 2);
    AppsFlyer::sendBeginStage(101, 6, true);
    AppsFlyer::sendEndStage(101);
    // The flag passed as true arrives as the integer 1.
    EXPECT_EQ(java.lastCall("trackEventBeginStage"), (Arguments{101, 6, 1}));
}
