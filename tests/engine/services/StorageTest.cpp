/*
 * Checks how files are found, how ZIP archives and settings are read, and how changed settings
 * reach the disk. The fixture points the asset folder at a temporary profile; tests put files
 * there and read them back through Files, Config or SettingsStore. Failures to read are checked
 * through Misses, whose take also empties the record, so each check sees what happened since the
 * last one.
 */
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/ZipArchive.h"
#include "support/TemporaryProfile.h"
#include "support/Zip.h"

#include <csignal>
#include <cstdlib>
#include <fmt/format.h>
#include <sys/wait.h>

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class Storage : public testing::Test {
protected:
    void SetUp() override { Config::set(Config::ASSET_FOLDER, profile.path()); }
    void put(const std::string& name, const std::string& text) { Files::write(profile.path() / name, text); }

    support::TemporaryProfile profile;
};

// Reading "alias" calls Files::read, which enters this hook a second time with "a.txt". That call
// goes to readUnhooked, which ends the recursion; Files::read there would call the hook forever.
// The hook must therefore allow a call while another is still running.
struct AliasHook : ReadHook {
    std::optional<std::string> read(const std::string& name) override
    {
        return name == "alias" ? Files::read("a.txt") : Files::readUnhooked(name);
    }
    bool exists(const std::string& name) override { return name == "alias"; }
};

}  // namespace

TEST_F(Storage, SearchPathsComeBeforeTheAssetFolder)
{
    put("a.txt", "bundled");
    put("b.txt", "");
    put("patch/a.txt", "patched");
    EXPECT_EQ(Files::read("a.txt"), "bundled");

    Files::addSearchPath("patch");
    EXPECT_EQ(Files::read("a.txt"), "patched");
    // An empty file is found and gives an empty text, which differs from the missing result of a
    // folder or an absent name.
    EXPECT_EQ(Files::read("b.txt"), "");
    for (const char* notAFile : {"", "patch", "c.txt"})
        EXPECT_FALSE(Files::read(notAFile)) << notAFile;
}

TEST_F(Storage, TheHookMayReadFilesItself)
{
    put("a.txt", "bundled");
    Files::setReadHook(std::make_shared<AliasHook>());
    EXPECT_TRUE(Files::exists("alias"));
    EXPECT_EQ(Files::read("alias"), "bundled");
}

TEST_F(Storage, ADamagedArchiveOrEntryIsAMiss)
{
    const auto file = profile.path() / "pack.zip";
    support::writeZip(file, {{"good", "intact"}, {"bad", "fragile"}});
    std::string bytes = *Files::readDisk(file);
    // Changing one stored byte breaks the checksum of this entry alone. It works because the
    // archive holds the text uncompressed, or find would not meet it.
    bytes[bytes.find("fragile")] = 'F';
    Files::write(file, bytes);

    const auto archive = ZipArchive::open(file);
    EXPECT_EQ(archive->read("good"), "intact");
    EXPECT_FALSE(archive->read("bad"));
    EXPECT_FALSE(archive->read("absent"));
    // An entry that is not in the archive is no miss; only the damaged one is recorded.
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"archive", "bad"}));

    // A ZIP file keeps its directory at the end, so half a file cannot be opened at all.
    Files::write(file, bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(ZipArchive::open(file));
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"archive", file}));
}

TEST_F(Storage, SettingsQuoteEachOtherAndFollowOverrides)
{
    // The address is set after the setting that quotes it, so quotes must be filled in on reading.
    // A setting that quotes itself ends as empty.
    Config::set("test.api", "${server.address}/api/");
    Config::set("test.loop", "${test.loop}");
    Config::set(Config::SERVER_ADDRESS, "https://localhost:1");
    EXPECT_EQ(Config::text("test.api"), "https://localhost:1/api/");
    EXPECT_EQ(Config::text("test.loop"), "");

    // Reloading drops what Config::set put in, the fixture's asset folder included.
    Config::reload();
    EXPECT_EQ(Config::path(Config::ASSET_FOLDER), support::contentFolder() / "assets");
}

/// A settings file in which "a" quotes "b" ten times, "b" quotes "c" ten times, and so on down to "i" = `leaf`: "a"
/// holds 10^8 copies of the leaf, from a file of about 400 bytes.
std::string quotingTenfold(const std::string& leaf)
{
    std::string file = "{";
    for (char key = 'a'; key < 'i'; ++key) {
        std::string value;
        // Doubled braces stand for literal ones, so for the key 'a' each copy is "${b}". The cast
        // is needed because key + 1 is an int and would print as a number.
        for (int copy = 0; copy < 10; ++copy)
            value += fmt::format("${{{}}}", static_cast<char>(key + 1));
        file += fmt::format("\"{}\": \"{}\", ", key, value);
    }
    return file + fmt::format("\"i\": \"{}\"}}", leaf);
}

TEST_F(Storage, ASettingLongerThanItsBoundOnceQuotesAreFilledInReadsAsEmpty)
{
    constexpr size_t LONGEST = 4096;  // Config's written bound
    const std::string file = profile.path() / "settings.json";
    // An empty result alone does not mean refusal, so the table states both. In the fourth row
    // 4095 + 1 characters just fit; in the fifth 4095 + 2 do not.
    const struct {
        std::string text;
        std::string key;
        size_t length;
        bool refused;
    } cases[] = {
        {quotingTenfold("x"), "a", 0, true},
        {quotingTenfold(""), "a", 0, false},      // empty, and quick to find so
        {quotingTenfold("x"), "f", 1000, false},  // three levels above the leaf
        {fmt::format(R"({{"a": "{}${{b}}", "b": "y"}})", std::string(LONGEST - 1, 'x')), "a", LONGEST, false},
        {fmt::format(R"({{"a": "{}${{b}}", "b": "yy"}})", std::string(LONGEST - 1, 'x')), "a", 0, true},
        {fmt::format(R"({{"a": "{}"}})", std::string(LONGEST + 1, 'x')), "a", 0, true},
    };
    for (const auto& c : cases) {
        Files::write(file, c.text);
        // The variable must be set before the reload, which reads the file it names.
        setenv("ORVN_SETTINGS", file.c_str(), 1);
        Config::reload();
        EXPECT_EQ(Config::text(c.key).size(), c.length) << c.text.substr(0, 80);
        const auto refusal = std::vector{Miss{"setting", c.key}};
        EXPECT_EQ(Misses::take() == refusal, c.refused) << c.text.substr(0, 80);
    }
    // Later tests must not depend on a file in this test's temporary profile.
    unsetenv("ORVN_SETTINGS");
    Config::reload();
}

TEST_F(Storage, ChangesAreWrittenAtTheFramesEnd)
{
    SettingsStore::shared().setFloatForKey("volume", 0.1f);
    SettingsStore::shared().setBoolForKey("seen", false);
    SettingsStore::flushShared();

    const SettingsStore reopened;
    EXPECT_EQ(reopened.getFloatForKey("volume"), 0.1f);
    // The default is true, so false proves that the key was really written.
    EXPECT_FALSE(reopened.getBoolForKey("seen", true));
    EXPECT_EQ(reopened.getIntegerForKey("absent", 3), 3);
}

TEST_F(Storage, AKillLeavesTheOldOrTheNewSettings)
{
    // The lengths differ, so a mixture or a cut text matches neither.
    const std::string texts[] = {std::string(200000, 'a'), std::string(300000, 'b')};
    SettingsStore().setStringForKey("text", texts[0]);

    // Delays from 3 to 36 ms let the kill land at different points of the writing.
    for (int delay = 1; delay <= 12; ++delay) {
        const pid_t writer = fork();
        if (writer == 0) {
            SettingsStore store;
            // The child never leaves this loop, so it cannot go on into the rest of the test.
            for (size_t turn = 0;; ++turn) {
                store.setStringForKey("text", texts[turn % 2]);
                store.flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * delay));
        kill(writer, SIGKILL);
        // Waiting makes sure that the writer is gone before its settings are read.
        waitpid(writer, nullptr, 0);

        const std::string found = SettingsStore().getStringForKey("text");
        ASSERT_TRUE(found == texts[0] || found == texts[1]) << found.size() << " bytes";
    }
}
