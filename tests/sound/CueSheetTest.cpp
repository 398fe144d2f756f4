#include "base/crypto/Hex.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "support/OfflineSound.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

// Under the address sanitizer the heap is the sanitizer's own, and only it can say what it holds.
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_IS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_IS_SANITIZED 1
#endif
#endif

#ifdef HEAP_IS_SANITIZED
#include <cstddef>
// GCC ships no header for the sanitizer allocator's interface, though its runtime has the function.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <filesystem>
#include <thread>

namespace {

using sound::CueSheet;

std::string read(const std::string& name)
{
    return engine::Files::readText(support::contentFile("sound/" + name));
}

/// Gives an altered file the Adler-32 that makes it look whole.
std::string resealed(std::string file)
{
    uint32_t low = 1;
    uint32_t high = 0;
    for (const uint8_t byte : file.substr(16)) {
        low = (low + byte) % 65521;
        high = (high + low) % 65521;
    }
    const uint32_t checksum = high << 16 | low;
    std::memcpy(file.data() + 12, &checksum, sizeof checksum);
    return file;
}

/// What the heap holds now.
size_t allocatedBytes()
{
#ifdef HEAP_IS_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

/// A downloaded sheet of twelve waves that each claim twenty minutes of stereo sound and hold no byte of it.
std::string hollowSheet()
{
    std::string body;
    const auto put = [&](uint64_t value, int bytes) {
        for (int at = 0; at < bytes; ++at)
            body.push_back(static_cast<char>(value >> (8 * at)));
    };
    constexpr int waves = 12;
    put(waves, 2);
    for (int wave = 0; wave < waves; ++wave) {
        put(sound::sampleRate, 4);
        put(2, 1);                            // channels
        put(20 * 60 * sound::sampleRate, 4);  // frames
        put(0, 1);                            // in the sheet itself
        put(0, 4);                            // encoded bytes
    }
    put(0, 2);  // no cue
    std::string file = "OSCS";
    const uint32_t header[] = {0, static_cast<uint32_t>(body.size()), 0};
    file.append(reinterpret_cast<const char*>(header), sizeof header);
    return resealed(file + body);
}

TEST(CueSheet, AWaveCostsWhatItsBytesHoldNotWhatItClaims)
{
    const std::string file = hollowSheet();
    ASSERT_EQ(file.size(), 188u);
    const auto sheet = CueSheet::parse(file, {}, {});
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->waves().size(), 12u);
    for (size_t wave = 0; wave < sheet->waves().size(); ++wave) {
        const size_t before = allocatedBytes();
        const auto samples = sheet->samples(wave);
        samples->decode();
        // Twenty minutes would have been 200 MiB.
        ASSERT_LT(allocatedBytes(), before + (size_t{1} << 20)) << wave;
        EXPECT_EQ(samples->frames(), 0u);
        EXPECT_EQ(samples->data()[0], 0);
        EXPECT_EQ(samples->data()[1], 0);
    }
}

TEST(CueSheet, DamageAndMismatchesFailToLoad)
{
    const std::string sheet = read("BGM_MOV.acb");
    const std::string bank = read("BGM_MOV.awb");
    ASSERT_TRUE(CueSheet::parse(sheet, bank, {}));

    for (size_t at = 0; at < sheet.size(); ++at) {
        std::string flipped = sheet;
        flipped[at] ^= 0x10;
        EXPECT_FALSE(CueSheet::parse(flipped, bank, {})) << at;
        EXPECT_FALSE(CueSheet::parse(sheet.substr(0, at), bank, {})) << at;
    }
    std::string scratched = bank;
    scratched[bank.size() / 2] ^= 1;
    EXPECT_FALSE(CueSheet::parse(sheet, scratched, {}));
    EXPECT_FALSE(CueSheet::parse(sheet, read("BGM_SYS.awb"), {}));
    EXPECT_FALSE(CueSheet::parse(bank, sheet, {}));
    EXPECT_FALSE(sound::Project::parse(sheet));
}

TEST(CueSheet, WhateverPassesTheChecksumIsRefusedOrSafeToPlay)
{
    const std::string original = read("VOICE_GAME_9000.acb");
    ASSERT_EQ(resealed(original), original);
    constexpr size_t lastCueBytes = 70;
    int refused = 0;
    for (size_t at = original.size() - lastCueBytes; at < original.size(); ++at) {
        std::string altered = original;
        altered[at] ^= 0x81;
        const auto sheet = CueSheet::parse(resealed(altered), {}, {});
        refused += !sheet;
        if (!sheet)
            continue;
        support::OfflineSound sound;
        sound::Player player(sound.system);
        player.setCue(sheet, sheet->cues().back().name);
        player.start();
        sound.play(sound::sampleRate);
    }
    EXPECT_GT(refused, 20);
}

TEST(CueSheet, AServedSongOpensOnlyUnderTheSoundKey)
{
    const auto served = engine::Files::readDisk(support::contentFolder() / "resources" / bin2hex("BGM_STG_COMET.acb"));
    ASSERT_TRUE(served);
    EXPECT_FALSE(CueSheet::parse(*served, {}, {}));
    EXPECT_TRUE(CueSheet::parse(*served, {}, engine::Config::integer("resources.soundKey")));
}

// A sheet read ahead on another thread is what the next load of its files takes, once; one that could not be read
// is left for the load to report, and one that is dropped is read again.
TEST(CueSheet, APreparedSheetIsTakenOnceByTheNextLoadOfItsFiles)
{
    support::OfflineSound sound;
    const support::TemporaryFolder folder;
    const std::string path = (folder.path() / "SE_SYS.acb").string();
    const std::string missing = (folder.path() / "NONE.acb").string();
    ASSERT_TRUE(engine::Files::write(path, read("SE_SYS.acb")));
    engine::Misses::take();

    std::thread([&] {
        sound.system->prepareSheet(path);
        sound.system->prepareSheet(missing);
    }).join();
    EXPECT_TRUE(engine::Misses::take().empty());
    std::filesystem::remove(path);
    const auto taken = sound.system->loadSheet(path);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->cues().empty());
    EXPECT_FALSE(sound.system->loadSheet(path));
    EXPECT_FALSE(sound.system->loadSheet(missing));
    EXPECT_EQ(engine::Misses::take().size(), 2u);

    ASSERT_TRUE(engine::Files::write(path, read("SE_SYS.acb")));
    sound.system->prepareSheet(path);
    sound.system->dropPreparedSheets();
    std::filesystem::remove(path);
    EXPECT_FALSE(sound.system->loadSheet(path));
}

TEST(CueSheet, EveryEffectIsHeard)
{
    support::OfflineSound sound;
    for (const char* name : {"sound/SE_SYS.acb", "sound/SE_STGCMN.acb"}) {
        const auto sheet = sound.system->loadSheet(support::contentFile(name));
        for (const sound::Cue& cue : sheet->cues()) {
            sound::Player player(sound.system);
            player.setCue(sheet, cue.name);
            sound.play(sound::sampleRate / 50);
            player.start();
            sound.play(sound::sampleRate / 2);
            EXPECT_GT(sound.system->levels().peak, 0.05f) << cue.name;
        }
    }
}

}  // namespace
