/*
 * Drives players through an offline sound system and checks their status, time and loudness. The
 * parameterized tests run once with Output::Caller and once with Output::Nobody, so the rules they
 * check have to hold whether or not the sound is heard. The plain tests cover what needs real
 * samples, a device or the lack of one. Sound time passes only as a test asks for it, except with
 * the dummy device, which runs by itself.
 */
#include "support/OfflineSound.h"

#include <gtest/gtest.h>

namespace {

using sound::Output;
using sound::sampleRate;
using sound::Status;

constexpr int stageMusic = 2;
constexpr int musicVolume = 6;
constexpr int behindGate = 12;

// Counts sign changes in the left channel, as a rough measure of how much high sound there is.
// Samples are interleaved, so the step is 2, and the loop starts at 2 to have a predecessor. Left
// samples 0.1, -0.2, 0.3 give 2; a zero counts as positive.
int zeroCrossings(const std::vector<float>& stereo)
{
    int count = 0;
    for (size_t index = 2; index < stereo.size(); index += 2)
        count += (stereo[index] < 0) != (stereo[index - 2] < 0);
    return count;
}

class PlayerTest : public testing::TestWithParam<Output> {
protected:
    support::OfflineSound sound{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Heard, PlayerTest, testing::Values(Output::Caller));
INSTANTIATE_TEST_SUITE_P(Unheard, PlayerTest, testing::Values(Output::Nobody));

TEST_P(PlayerTest, APreparedEffectWaitsThenPlaysToItsEnd)
{
    const auto effect = sound.player("SE_SYS", "SE_SYS_OK");
    EXPECT_EQ(effect->status(), Status::Stopped);
    const auto playback = effect->prepare();
    // Lifting a pause does not let a prepared playback go: it counts as Playing, but its time
    // stays at 0 until release().
    effect->setPaused(false);
    sound.play(sampleRate);
    EXPECT_EQ(effect->status(), Status::Playing);
    EXPECT_EQ(effect->time(), 0);

    effect->release(playback);
    sound.play(sampleRate);
    EXPECT_EQ(effect->status(), Status::Ended);
    effect->stop();
    EXPECT_EQ(effect->status(), Status::Stopped);
}

TEST_P(PlayerTest, TimeStandsStillUnderEveryKindOfPauseButNotAtVolumeZero)
{
    const auto music = sound.player("BGM_STG_COMET", "bgm_stg");
    music->setVolume(0);
    music->setStartTime(500);
    const auto playback = music->start();
    const std::function<void(bool)> pauses[] = {
        [&](bool on) { music->setPaused(on); },
        [&](bool on) { music->setPaused(playback, on); },
        [&](bool on) { sound.system->setCategoryPaused(stageMusic, on); },
        [&](bool on) { sound.system->setSuspended(on); },
    };
    // Times are in milliseconds. Each round adds nothing for its paused second and 2000 for the
    // two seconds after it, so four rounds lead from 500 to 8500.
    int expected = 500;
    for (const auto& pause : pauses) {
        pause(true);
        sound.play(sampleRate);
        EXPECT_EQ(music->time(), expected);
        pause(false);
        sound.play(2 * sampleRate);
        EXPECT_EQ(music->time(), expected += 2000);
    }
}

TEST_P(PlayerTest, AFloodOfEffectsTakesTheOldestEffectsVoicesAndSparesTheMusic)
{
    const auto music = sound.player("BGM_SYS", "bgm_result");
    music->start();
    const auto sheet = sound.system->loadSheet(support::contentFile("sound/SE_STGCMN.acb"));
    // A deque grows at its end without moving the players it already holds.
    std::deque<sound::Player> effects;
    for (int index = 0; index < 30; ++index) {
        effects.emplace_back(sound.system).setCue(sheet, sheet->cues()[index].name);
        effects.back().start();
    }
    EXPECT_EQ(music->status(), Status::Playing);
    // Of the 30 effects the first 7 have lost their voices, and the last 23 still play beside the
    // music.
    for (int index = 0; index < 30; ++index)
        EXPECT_EQ(effects[index].status() == Status::Playing, index >= 7) << index;
    for (const float sample : sound.play(sampleRate / 2))
        ASSERT_LE(std::abs(sample), 1.0f);

    // Destroying the players does not free the sheet at once; the sound has to run on a little
    // first.
    effects.clear();
    EXPECT_TRUE(sound.system->isInUse(*sheet));
    sound.play(sampleRate / 60);
    EXPECT_FALSE(sound.system->isInUse(*sheet));
}

TEST(Player, VolumesAndCurvesShapeWhatIsHeard)
{
    struct Heard {
        float rms;
        int crossings;
    };
    const auto hear = [](const char* sheet, const char* cue, const auto& change) {
        // Each call gets a system of its own, so no change reaches the next measurement.
        support::OfflineSound sound;
        const auto player = sound.player(sheet, cue);
        change(*sound.system, *player);
        player->start();
        // The sound has to be played before levels() is read, hence the separate statement.
        const int crossings = zeroCrossings(sound.play(sampleRate / 10));
        return Heard{sound.system->levels().rms, crossings};
    };
    const auto music = [&](const auto& change) { return hear("BGM_STG_COMET", "bgm_stg", change); };
    const Heard plain = music([](auto&, auto&) {});
    ASSERT_GT(plain.rms, 0.01f);
    EXPECT_FLOAT_EQ(music([](auto&, auto& player) { player.setVolume(0.5f); }).rms, plain.rms / 2);
    EXPECT_FLOAT_EQ(music([](auto& system, auto&) { system.setBusVolume(1, 0.5f); }).rms, plain.rms / 2);
    EXPECT_FLOAT_EQ(music([](auto& system, auto&) { system.setCategoryVolume(stageMusic, 0.5f); }).rms, plain.rms / 2);
    EXPECT_EQ(music([](auto& system, auto&) { system.setCategoryControl(stageMusic, musicVolume, 0); }).rms, 0);
    EXPECT_LT(music([](auto& system, auto&) { system.setCategoryControl(stageMusic, behindGate, 1); }).crossings,
              plain.crossings / 2);
    EXPECT_LT(music([](auto&, auto& player) { player.setControl("NOISE", 0); }).crossings, plain.crossings / 2);

    const auto burst = [&](float count) {
        return hear("SE_STGCMN", "SE_GAME_BURST", [=](auto&, auto& player) { player.setVariable("BurstNum", count); });
    };
    EXPECT_GT(burst(0.07f).crossings, burst(0).crossings * 3 / 2);
}

TEST(Player, ACueWhoseBankWasNotLoadedFailsToStart)
{
    support::OfflineSound sound;
    sound::Player player(sound.system);
    ASSERT_TRUE(player.setCue(sound.system->loadSheet(support::contentFile("sound/BGM_SYS.acb")), "bgm_menu"));
    EXPECT_EQ(player.start(), sound::noPlayback);
    EXPECT_EQ(player.status(), Status::Failed);
}

TEST(Player, ADevicePlaysOnItsOwnThreadOnceTheWavesAreDecoded)
{
    // The driver has to be named before the system opens its device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    support::OfflineSound sound(Output::Device);
    ASSERT_EQ(sound.system->output(), Output::Device);
    const auto effect = sound.player("SE_SYS", "SE_SYS_OK");
    effect->start();
    float loudest = 0;
    // Waits at most 6000 times 10 ms, one minute. The loudest value is gathered along the way,
    // because the level can fall again before the end is noticed.
    for (int tries = 0; tries < 6000 && effect->status() != Status::Ended; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loudest = std::max(loudest, sound.system->levels().peakHold);
    }
    EXPECT_EQ(effect->status(), Status::Ended);
    EXPECT_GT(loudest, 0.05f);
}

TEST(Player, WithoutADeviceTheFramesKeepTheTime)
{
    setenv("SDL_AUDIODRIVER", "absent", 1);
    support::OfflineSound sound(Output::Device);
    const auto music = sound.player("BGM_SYS", "bgm_menu");
    music->start();
    // 18,000 frames of 1/60 second make 300 seconds, or 300,000 ms.
    for (int frame = 0; frame < 60 * 300; ++frame)
        sound.system->update(1.0f / 60);
    EXPECT_EQ(music->time(), 300'000);
}

}  // namespace
