/*
 * Checks how enciphered indices and zip archives become readable files. The helpers build the
 * records that a server's indices would hold, encipher them and write archives under their names
 * on disk; PackFileController decodes the indices and mounts the packs, and Files::read then takes
 * an entry from a pack or falls back to the bundled file. Keys and version data come first, then
 * the pack list, the file list and the mounting. Further tests cover the plain PackManager and the
 * shared mappings of MMapFile.
 */
#include "base/app/SingletonSlot.h"
#include "base/crypto/Hex.h"
#include "base/crypto/aesManager.h"
#include "base/platform/StorageUtils.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/CustomPackManager.h"
#include "base/resources/MMapFile.h"
#include "base/resources/PackFileController.h"
#include "engine/services/Config.h"
#include "engine/services/Misses.h"
#include "engine/services/ValueJson.h"
#include "support/TemporaryProfile.h"
#include "support/Zip.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;

namespace {

// One pair enciphers the three indices, the other the entries inside the packs. AES-256 in CBC
// mode takes a key of 32 bytes and an IV of 16.
const std::string INDEX_KEY(32, 'k'), INDEX_IV(16, 'v'), ENTRY_KEY(32, 'e'), ENTRY_IV(16, 'i');

std::string encipher(const std::string& plain, const std::string& key, const std::string& iv)
{
    aesManager cipher;
    cipher.initialize(key, iv);
    std::string hex;
    return cipher.encryptCBC(plain.data(), static_cast<int>(plain.size()), hex);
}

std::string indexOf(const ValueVector& records)
{
    return encipher(toJsonText(records), INDEX_KEY, INDEX_IV);
}

ValueMap version(int major, int minor)
{
    // The IV for the entries travels in the version data, while each entry's key stands in its own
    // file record (see inner), so an enciphered entry needs both indices to be read.
    return {{"common", major}, {"version", minor}, {"cri", -1}, {"iv", ENTRY_IV}};
}

ValueMap pack(const std::string& name, int downloadClass = 10, const Value& folder = {}, bool isArchive = true)
{
    // int{} stores the flag as 0 or 1, the form in which the index carries it.
    return {{"packname", name}, {"filesize", 0},          {"hash", ""},   {"dltype", downloadClass},
            {"folder", folder}, {"pack", int{isArchive}}, {"event_id", 0}};
}

ValueMap inner(const std::string& name, const std::string& packName, int size = 0, bool encoded = false)
{
    return {
        {"filename", name}, {"filesize", size}, {"packname", packName}, {"encode", int{encoded}}, {"key", ENTRY_KEY}};
}

class Packs : public testing::Test {
protected:
    void SetUp() override
    {
        Config::set(Config::ASSET_FOLDER, profile.path());
        UserPreferences::setupUserPreferences();
        StorageUtils::initialize();
        // Has to be installed before anything is mounted, because the controller and Files reach
        // the packs through this instance.
        PackManager::setInstance(std::make_shared<CustomPackManager>());
        // The key must be set before the first index arrives, since setVersionData deciphers it at
        // once.
        controller.emplace().setDecodeKey(INDEX_KEY, INDEX_IV);
        // Two records are given, and the first is the one that counts: the version test expects
        // 2.5, not 9.9.
        ASSERT_TRUE(controller->setVersionData(indexOf({version(2, 5), version(9, 9)})));
    }

    void mount(const ValueVector& packs, const ValueVector& files)
    {
        // Each call replaces the lists and mounts anew, so a test may call this repeatedly with
        // other contents.
        ASSERT_TRUE(controller->setPackList(indexOf(packs)));
        ASSERT_TRUE(controller->setFileList(indexOf(files)));
        controller->mountPackFiles();
    }

    static std::string onDisk(const std::string& name, const std::string& folder = "")
    {
        // The file name is the hex form of the pack's name. The folder is put in front unchanged,
        // so it has to bring its own slash, whereas the pack record names it without one.
        return StorageUtils::getResourcePath() + folder + bin2hex(name);
    }

    // Declared before the controller so that it is destroyed after it and the folder exists as
    // long as the controller does.
    support::TemporaryProfile profile;
    SingletonSlot<PackFileController> controller;
};

}  // namespace

TEST_F(Packs, AnEncipheredEntryReadsAsItsPlainBytes)
{
    // The length is spelled out because the constructor would otherwise stop at the zero byte. A
    // reader that trimmed trailing zeros after deciphering would return 12 bytes instead of 13.
    const std::string plain("ends in zero\0", 13);
    support::writeZip(onDisk("data", "sub/"), {{"dat/a", encipher(plain, ENTRY_KEY, ENTRY_IV)}, {"dat/b", "plain"}});
    mount({pack("data", 10, "sub")}, {inner("dat/a", "data", 13, true), inner("dat/b", "data", 5)});

    EXPECT_EQ(Files::read("dat/a"), plain);
    EXPECT_EQ(Files::read("dat/b"), "plain");
    EXPECT_TRUE(Files::exists("dat/a"));
    // Names are matched exactly as the index spells them; a path that would lead to the same place
    // does not count.
    EXPECT_FALSE(Files::exists("./dat/a"));
}

// The file index gives each entry's size before enciphering: an entry that takes more than that, or than its text
// once enciphered, is refused before it is unpacked, and the bundled file serves in its place.
TEST_F(Packs, AnEntryLargerThanTheFileIndexSaysIsRefused)
{
    Files::write(profile.path() / "a", "bundled");
    Files::write(profile.path() / "b", "bundled");
    // For an enciphered entry the bound is the number of hex digits of the padded blocks: size 15
    // fits one block, so 32 digits, and size 16 needs a second, so 64. Seventeen bytes give 64
    // digits and exceed the bound for 15. A size of -1 admits nothing. The entries of 1000 and 1
    // << 20 equal characters are tiny in the archive, so it is their unpacked size that has to be
    // checked.
    const struct {
        std::string entry;
        int size;
        bool encoded;
        bool read;
    } cases[] = {
        {"12345", 5, false, true},
        {"123456", 5, false, false},
        {std::string(1000, '.'), 5, false, false},
        {"12345", -1, false, false},
        {encipher("16 bytes, whole.", ENTRY_KEY, ENTRY_IV), 16, true, true},  // 32 digits of a bound of 64
        {encipher("16 bytes, whole.", ENTRY_KEY, ENTRY_IV), 15, true, true},  // 32 of 32
        {encipher("16 bytes, whole.", ENTRY_KEY, ENTRY_IV) + "0", 15, true, false},
        {encipher(std::string(17, '.'), ENTRY_KEY, ENTRY_IV), 15, true, false},
        {std::string(1 << 20, '0'), 15, true, false},
    };
    for (const auto& c : cases) {
        support::writeZip(onDisk("data"), {{"a", c.entry}, {"b", "12345"}});
        mount({pack("data")}, {inner("a", "data", c.size, c.encoded), inner("b", "data", 5)});
        // Drops misses left from earlier steps, so that the check below sees just what reading
        // this entry reports.
        Misses::take();
        EXPECT_EQ(Files::read("a") != "bundled", c.read) << c.entry.size() << " bytes for " << c.size;
        EXPECT_EQ(Misses::take().empty(), c.read) << c.entry.size() << " bytes for " << c.size;
        // A refused entry must not spoil its neighbour; the text differs from the bundled one, so
        // it can only come from the pack.
        EXPECT_EQ(Files::read("b"), "12345");
    }
}

TEST_F(Packs, BundledFilesServeWhenThePackIsAbsentDamagedOrUnmounted)
{
    Files::write(profile.path() / "a", "bundled");
    mount({pack("data")}, {inner("a", "data", 6)});
    EXPECT_EQ(Files::read("a"), "bundled");

    Files::write(onDisk("data"), "not an archive");
    // The archive on disk has changed since the last mounting, and mounting again is what makes
    // the controller look at it. The lists stay as they were.
    controller->mountPackFiles();
    EXPECT_EQ(Files::read("a"), "bundled");

    support::writeZip(onDisk("data"), {{"a", "packed"}});
    controller->mountPackFiles();
    EXPECT_EQ(Files::read("a"), "packed");

    controller->unmountPackFiles();
    EXPECT_EQ(Files::read("a"), "bundled");
}

TEST_F(Packs, APackIsNotShadowedByOneWithALongerName)
{
    support::writeZip(onDisk("chara10"), {{"a", "wrong"}});
    support::writeZip(onDisk("chara1"), {{"a", "right"}});
    // The hex name of chara1 is the beginning of that of chara10, and chara10 is listed first, so
    // a lookup comparing only the beginning would find the wrong archive. Both entries are 5 bytes
    // long, so the size check cannot hide the mistake.
    mount({pack("chara10"), pack("chara1")}, {inner("a", "chara1", 5)});
    EXPECT_EQ(Files::read("a"), "right");
}

TEST_F(Packs, MountsTheArchivesOfTheChosenClassesThatArePresent)
{
    for (const char* name : {"boot", "late", "loose"})
        Files::write(onDisk(name), "");
    mount({pack("boot", 0), pack("absent"), pack("late", 30), pack("loose", 10, "", false)}, {});
    // Present means that a file exists: boot, late and loose. Only the first and the second are
    // archives, so two packs are mounted, even though the files are empty.
    EXPECT_EQ(controller->getExistPackInfo().size(), 3u);
    EXPECT_EQ(PackManager::getInstance()->getPackCount(), 2);

    // Both ends of the range belong to it. Late (30) and loose (10) remain and boot (0) drops out,
    // which leaves one archive.
    controller->mountPackFiles(10, 30);
    EXPECT_EQ(controller->getExistPackInfo().size(), 2u);
    EXPECT_EQ(PackManager::getInstance()->getPackCount(), 1);
}

TEST_F(Packs, RefusesUnreadableIndicesAndFoldersThatClimbOut)
{
    // A segment ".." is refused wherever it stands, even in "a/..", which would not leave the
    // root. The name "a..b" passes because the dots are only part of a segment.
    for (const char* folder : {"..", "../saves", "a/../../b", "a/.."}) {
        EXPECT_FALSE(controller->setPackList(indexOf({pack("fine"), pack("x", 10, folder)}))) << folder;
        // A refused index also leaves no partial list: the valid record "fine" is gone too.
        EXPECT_TRUE(controller->getPackInfo().empty());
    }
    EXPECT_TRUE(controller->setPackList(indexOf({pack("x", 10, "a..b")})));
    EXPECT_FALSE(controller->setVersionData(indexOf({})));
    EXPECT_FALSE(controller->setFileList(indexOf({ValueMap{{"filename", "a"}}})));
    EXPECT_FALSE(controller->setFileList("<html>"));

    controller->setDecodeKey("", "");
    EXPECT_FALSE(controller->setVersionData(indexOf({version(1, 1)})));
}

TEST_F(Packs, RemembersTheVersionThatWasDownloaded)
{
    EXPECT_EQ(controller->getVersionText(), "0.0");
    // The flags choose the parts to compare, major first: 2 - 0 = 2 already differs and is
    // returned. With the major part left out, the minor gives 5 - 0 = 5. Later 2.5 against 2.8 has
    // equal majors, so the same call returns 3.
    EXPECT_EQ(controller->checkVersionDiff(true, true), 2);
    EXPECT_EQ(controller->checkVersionDiff(false, true), 5);

    controller->updateVersion(true);
    controller->setVersionData(indexOf({version(2, 8)}));
    EXPECT_EQ(controller->checkVersionDiff(true, false), 0);
    EXPECT_EQ(controller->checkVersionDiff(true, true), 3);

    controller->clearSavedVersion();
    EXPECT_EQ(controller->getVersionText(), "0.0");
    // Clearing affects the version held by this object. A new controller reads back what
    // updateVersion(true) stored, which is 2.5, since 2.8 was received but never recorded.
    EXPECT_EQ(controller.emplace().getVersionText(), "2.5");
}

TEST_F(Packs, ThePlainManagerAsksTheArchivesInOrder)
{
    support::writeZip(onDisk("first"), {{"a", "first"}});
    support::writeZip(onDisk("second"), {{"a", "second"}, {"b", "second"}});
    // Removes the CustomPackManager from SetUp, so that getInstance() makes the plain one.
    PackManager::destroyInstance();
    PackManager& manager = *PackManager::getInstance();

    // Adding a pack twice succeeds but keeps a single entry, as the count below shows.
    EXPECT_TRUE(manager.addPack(onDisk("first")) && manager.addPack(onDisk("first")));
    EXPECT_FALSE(manager.addPack(onDisk("absent")));
    EXPECT_EQ(manager.getPackCount(), 1);
    EXPECT_FALSE(Files::exists("b"));

    manager.addPack(onDisk("second"));
    EXPECT_EQ(Files::read("a"), "first");
    EXPECT_EQ(Files::read("b"), "second");
}

TEST_F(Packs, ViewsOfOneRangeShareAMapping)
{
    // An offset of 70000 is no multiple of the page size, which mmap demands. With pages of 4096
    // bytes the mapping has to start at 69632 and the view 368 bytes into it.
    Files::write(onDisk("file"), std::string(70000, '.') + "tail");
    MMapFile file;
    ASSERT_TRUE(file.setFile(onDisk("file")));

    SMMapHandle first, second;
    // Size 0 means up to the end, here 4 bytes, so both calls describe one range and get one
    // address.
    ASSERT_TRUE(file.openHandle(70000, 0, first) && file.openHandle(70000, 4, second));
    EXPECT_EQ(first.data, second.data);
    // closeHandle returns true only when the last view goes; until then the mapping stays, and the
    // second view can still be read.
    EXPECT_FALSE(file.closeHandle(first));
    EXPECT_EQ(std::string(second.data, second.data + second.size), "tail");
    EXPECT_TRUE(file.closeHandle(second));
    // One byte more than the file has left is refused rather than shortened.
    EXPECT_FALSE(file.openHandle(70000, 5, first));

    Files::write(onDisk("file"), "");
    ASSERT_TRUE(file.setFile(onDisk("file")));
    EXPECT_FALSE(file.openHandle(0, 0, first));
}

// ThreadSanitizer keeps a record of every byte that a mapping covered; a mapping closed with only part of its last page
// left that part's record behind, and whatever was later mapped at that place, with no word to the sanitizer, as the
// loader maps a library, then raced with the thread that had mapped the file.
TEST(MappedFile, AClosedMappingLeavesNothingOfItsLastPageBehind)
{
#if !defined(__SANITIZE_THREAD__) || !defined(SYS_mmap)
    GTEST_SKIP() << "only ThreadSanitizer keeps such a record";
#else
    const support::TemporaryProfile profile;
    const std::string path = (profile.path() / "short").string();
    Files::write(path, std::string(100, '.'));

    // Relaxed atomics carry the address over without ordering the two threads, as nothing orders a worker that
    // checked a pack against the loader of a library.
    std::atomic<uint8_t*> mapped = nullptr;
    std::thread worker([&] {
        MMapFile file;
        SMMapHandle view;
        if (file.setFile(path) && file.openHandle(0, 0, view)) {
            const auto address = const_cast<uint8_t*>(view.data);
            file.closeHandle(view);
            // Stored only after the view is closed, so that the address is free when the other
            // thread sees it.
            mapped.store(address, std::memory_order_relaxed);
        }
    });
    uint8_t* address = nullptr;
    // Polls instead of joining, because a join would order the two threads and so hide the very
    // race the test looks for. It gives up after about a second.
    for (int tries = 0; tries < 1000 && !(address = mapped.load(std::memory_order_relaxed)); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!address) {
        // Each way out joins first; destroying a joinable std::thread ends the program.
        worker.join();
        FAIL() << "the worker mapped nothing";
    }

    const int64_t page = sysconf(_SC_PAGESIZE);
    // The raw system call goes past the sanitizer's wrapper for mmap, so its old records are not
    // reset. MAP_FIXED_NOREPLACE never displaces an existing mapping, and kernels that do not know
    // the flag may choose another place, hence the comparison of addresses.
    const auto again = reinterpret_cast<uint8_t*>(syscall(SYS_mmap, address, page, PROT_READ | PROT_WRITE,
                                                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0));
    if (again != address) {
        worker.join();
        GTEST_SKIP() << "something else was mapped there first";
    }
    // Byte 50 lies within the 100 bytes that the file covered.
    again[50] = 1;  // a report here fails the run
    EXPECT_EQ(again[50], 1);
    munmap(again, static_cast<size_t>(page));
    worker.join();
#endif
}
