/*
 * Pins down how block music passes from one block to the next, counted in samples. Song starts a
 * player and records each block that a notice names, and the tests play whole bars or single
 * samples to stop just before or on a boundary. Where levels or waveforms are compared,
 * Output::Caller hands the samples to the test.
 */
#include "support/OfflineSound.h"

#include <gmock/gmock.h>

namespace {

using sound::Output;
using sound::Status;
using testing::ElementsAre;

// Four beats at 126 a minute. Multiplying first keeps the precision: at 48000 samples a second
// this gives 91428, with the fraction dropped.
constexpr int bar = 4 * sound::sampleRate * 60 / 126;
constexpr int frame = sound::sampleRate / 60;

struct Song : support::OfflineSound {
    // The callback and the first block are set before start(). The block that the music starts
    // with isn't reported, so `entered` holds only the ones that follow.
    explicit Song(Output output, int firstBlock = 0) : OfflineSound(output)
    {
        music->setBlockCallback([this](sound::PlaybackId, int block, std::int64_t) { entered.push_back(block); });
        music->setFirstBlock(firstBlock);
        playback = music->start();
    }

    void playBars(int bars)
    {
        for (int count = 0; count < bars; ++count)
            play(bar);
    }

    std::unique_ptr<sound::Player> music = player("BGM_STG_LANTERN", "bgm_stg");
    sound::PlaybackId playback = sound::noPlayback;
    std::vector<int> entered;
};

TEST(BlockMusic, FollowsTheDefaultOrderWhenNothingIsAsked)
{
    // Blocks differ in length: eight bars from block 1 bring only two changes. Block 13 leads to
    // 4, after which the music ends.
    const struct {
        int first;
        int bars;
        std::vector<int> entered;
    } cases[] = {{0, 6, {5, 6, 7, 8, 5}}, {1, 8, {2, 5}}, {3, 6, {9, 9, 9}}, {11, 1, {9}},
                 {10, 3, {12, 12}},       {13, 5, {4}}};
    for (const auto& each : cases) {
        Song song(Output::Nobody, each.first);
        song.playBars(each.bars);
        EXPECT_EQ(song.entered, each.entered) << "from block " << each.first;
        EXPECT_EQ(song.music->status(), each.first == 13 ? Status::Ended : Status::Playing);
    }
}

TEST(BlockMusic, TheLatestRequestWinsAtTheBlocksEndAndIsThenSpent)
{
    Song song(Output::Nobody, 9);
    song.music->setNextBlock(song.playback, 1);
    song.play(bar - 1);
    song.music->setNextBlock(song.playback, 7);
    // Block 7 has replaced the earlier request for 1, and 99 doesn't displace it. After 7 the
    // default order goes on with 8, which shows that the request was used up.
    song.music->setNextBlock(song.playback, 99);
    EXPECT_THAT(song.entered, ElementsAre());
    song.play(1);
    song.playBars(1);
    EXPECT_THAT(song.entered, ElementsAre(7, 8));
}

TEST(BlockMusic, NoticesThatPiledUpComeOneAFrameAndInOrder)
{
    Song song(Output::Nobody, 5);
    int events = 0;
    song.system->setEventCallback([&](sound::PlaybackId) { ++events; });
    // Three boundaries fall into one call. All three events arrive, but only one block notice
    // does; the next frame brings 7, and stopping drops the one still waiting.
    song.play(3 * bar);
    EXPECT_THAT(song.entered, ElementsAre(6));
    EXPECT_EQ(events, 3);
    song.play(frame);
    EXPECT_THAT(song.entered, ElementsAre(6, 7));
    song.music->stop();
    song.play(frame);
    EXPECT_THAT(song.entered, ElementsAre(6, 7));
}

TEST(BlockMusic, EveryBoundaryFallsOnItsSampleWhoeverListens)
{
    EXPECT_EQ(support::worstBlockError("BGM_STG_COMET", 40, Output::Caller), 0);
    EXPECT_EQ(support::worstBlockError("BGM_STG_LANTERN", 120, Output::Nobody), 0);
    EXPECT_EQ(support::worstBlockError("BGM_STG_SILENT", 120, Output::Caller), 0);
}

TEST(BlockMusic, ABlockSoundsTheSameFromItsFirstSampleOnOverThePreviousTail)
{
    // Plays block 4 into block 5, then the end of 4 and the start of 5 each alone. If the join is
    // a plain sum, taking both away leaves nothing but float rounding.
    Song joined(Output::Caller, 4);
    joined.music->setNextBlock(joined.playback, 5);
    joined.play(2 * bar);
    const auto both = joined.play(bar);

    Song ending(Output::Caller, 4);
    ending.play(2 * bar);
    const auto tail = ending.play(bar);
    const auto alone = Song(Output::Caller, 5).play(bar);

    float worst = 0;
    for (size_t index = 0; index < both.size(); ++index)
        worst = std::max(worst, std::abs(both[index] - tail[index] - alone[index]));
    EXPECT_LT(worst, 1e-5f);
}

TEST(BlockMusic, TheFullBandLeavesNoGapAndDoesNotClip)
{
    for (const char* name : {"BGM_STG_LANTERN", "BGM_STG_COMET"}) {
        support::OfflineSound sound;
        sound.system->attachBusSetting("DspBusSetting_0");
        const auto music = sound.player(name, "bgm_stg");
        music->setSelector("MusicLV", "LV4");
        std::deque<int> requests = {6, 1, 2, 11, 9, 13};
        // Each notice asks for the next block in the list, so the music is led through joins of
        // the test's choosing until none is left.
        music->setBlockCallback([&](sound::PlaybackId playback, int, std::int64_t) {
            music->setNextBlock(playback, requests.front());
            requests.pop_front();
        });
        music->start();
        while (!requests.empty()) {
            // A quarter of a second is far shorter than a bar of 1.9 s, so the levels are looked
            // at several times in each block.
            sound.play(sound::sampleRate / 4);
            ASSERT_GT(sound.system->levels().rms, 0.003f) << name << " at " << music->time();
            ASSERT_LT(sound.system->levels().peak, 0.95f) << name << " at " << music->time();
        }
    }
}

TEST(BlockMusic, EachLevelAddsToTheArrangementInMidBlock)
{
    double previous = 0;
    for (const char* level : {"LV1", "LV2", "LV3", "LV4"}) {
        Song song(Output::Caller, 5);
        song.play(bar / 4);
        song.music->setSelector("MusicLV", level);
        // The playback is already running, so the new level is passed on to it with apply().
        song.music->apply();
        song.play(bar / 2);
        EXPECT_GT(song.system->levels().rms, previous) << level;
        previous = song.system->levels().rms;
    }
}

}  // namespace
