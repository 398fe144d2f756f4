/*
 * Checks the key and value store through its typed accessors, its deletion and its file on disk.
 * The fixture sets the store up inside a temporary profile, and tests call the same setup again to
 * see what a fresh start would read.
 */
#include "base/platform/UserPreferences.h"
#include "engine/services/Files.h"
#include "support/TemporaryProfile.h"

#include <csignal>

#include <gmock/gmock.h>

namespace {

class Preferences : public testing::Test {
protected:
    void SetUp() override { UserPreferences::setupUserPreferences(); }
    static UserPreferences& store() { return *UserPreferences::getInstance(); }

    support::TemporaryProfile profile;
};

}  // namespace

TEST_F(Preferences, EveryValueIsText)
{
    store().setBoolForKey("flag", true);
    store().setIntegerForKey("number", -42);
    store().setStringForKey("empty", "");
    // Typed getters convert the stored text: true reads as 1 and any non-zero number as true. An
    // empty string counts as no value, so the fallback is returned.
    EXPECT_EQ(store().getIntegerForKey("flag", 5), 1);
    EXPECT_EQ(store().getStringForKey("number"), "-42");
    EXPECT_TRUE(store().getBoolForKey("number"));
    EXPECT_EQ(store().getStringForKey("empty", "fallback"), "fallback");

    store().setStringForKey("flag", "yes");
    // The key exists, so the default does not apply; "yes" is not a number and reads as false.
    EXPECT_FALSE(store().getBoolForKey("flag", true));
}

TEST_F(Preferences, KeysCanBeDeletedSinglyAndAllAtOnce)
{
    store().setIntegerForKey("a", 1);
    store().setIntegerForKey("b", 2);
    store().deleteValueForKey("a");
    EXPECT_EQ(store().getIntegerForKey("a", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("b", -1), 2);

    UserPreferences::deleteAllKey();
    UserPreferences::setupUserPreferences();
    EXPECT_EQ(store().getIntegerForKey("b", -1), -1);
}

TEST_F(Preferences, SurviveAKillAndAreUnreadableOnDisk)
{
    // Runs in the child process of EXPECT_EXIT. SIGKILL cannot be caught, so no exit handler can
    // save anything and the flush alone must have written the file.
    const auto playOneFrame = [] {
        store().setStringForKey("uuid", "seventeen letters");
        engine::SettingsStore::flushShared();
        raise(SIGKILL);
    };
    EXPECT_EXIT(playOneFrame(), testing::KilledBySignal(SIGKILL), "");

    UserPreferences::setupUserPreferences();
    EXPECT_EQ(store().getStringForKey("uuid"), "seventeen letters");
    // Seventeen bytes need two cipher blocks of 16, which makes 64 hex digits.
    EXPECT_THAT(engine::Files::readText(UserPreferences::defaultFile()),
                testing::MatchesRegex(R"(\{"[0-9a-f]{32}":"[0-9a-f]{64}"\})"));
}
