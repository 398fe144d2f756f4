#include "engine/services/ZipArchive.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "support/Paths.h"
#include "support/Zip.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// Packs are downloaded: an entry that unpacks to more than the bound is refused on what the archive's directory says,
// before a byte of it is unpacked.
TEST(ZipArchive, AnEntryLargerThanTheBoundIsRefusedUnread)
{
    const support::TemporaryFolder folder;
    Misses::take();
    const struct {
        uint64_t size;
        bool read;
    } cases[] = {{0, true}, {LARGEST_ARCHIVE_ENTRY, true}, {LARGEST_ARCHIVE_ENTRY + 1, false}, {512u << 20, false}};
    for (const auto& c : cases) {
        const auto file = folder.path() / "pack.zip";
        support::writeZeros(file, "big", c.size);
        const auto archive = ZipArchive::open(file);
        ASSERT_TRUE(archive);
        const std::optional<std::string> entry = archive->read("big");
        ASSERT_EQ(entry.has_value(), c.read) << c.size;
        if (entry)
            EXPECT_EQ(entry->size(), c.size);
        else
            EXPECT_THAT(Misses::take(), ElementsAre(Miss{"archive", "big"})) << c.size;
    }
}

// The directory says how large each entry is: one that unpacks to more than it says is damaged, and no more than a
// chunk past what it says is unpacked.
TEST(ZipArchive, AnEntryLargerThanItsDirectorySaysIsRefused)
{
    const support::TemporaryFolder folder;
    const auto file = folder.path() / "pack.zip";
    support::writeZeros(file, "big", 1 << 20);
    std::string bytes = *Files::readDisk(file);
    // The unpacked size: 22 bytes into the entry's own header, 24 into its record in the directory.
    const auto claim = [&](size_t at) { bytes.replace(at, 4, std::string("\xe8\x03\0\0", 4)); };  // 1,000
    claim(bytes.find("PK\3\4") + 22);
    claim(bytes.find("PK\1\2") + 24);
    Files::write(file, bytes);
    Misses::take();

    const auto archive = ZipArchive::open(file);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->read("big"));
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"archive", "big"}));
}

}  // namespace
