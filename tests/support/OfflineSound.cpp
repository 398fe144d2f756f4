/*
 * Plays the game's sound in steps of as many frames as the caller picks. Players share ownership
 * of one system, set up with the game's project. The block check steps a song unevenly, works out
 * from tempo and block lengths when each boundary is due, and compares that with the moment its
 * callback comes.
 */
#include "support/OfflineSound.h"

#include "engine/services/Files.h"
#include "support/Paths.h"

#include <random>

namespace support {

std::string contentFile(const std::string& name)
{
    return (contentFolder() / "files" / name).string();
}

OfflineSound::OfflineSound(sound::Output output) : system(std::make_shared<sound::System>(output))
{
    system->setProject(engine::Files::readText(contentFile("sound/ORVN.acf")));
}

std::unique_ptr<sound::Player> OfflineSound::player(const std::string& sheet, const std::string& cue)
{
    const std::string path = contentFile("sound/" + sheet);
    auto player = std::make_unique<sound::Player>(system);
    if (!player->setCue(system->loadSheet(path + ".acb", engine::Files::exists(path + ".awb") ? path + ".awb" : ""),
                        cue))
        throw std::runtime_error("no cue " + cue + " in " + sheet);
    return player;
}

std::vector<float> OfflineSound::play(int frames)
{
    std::vector<float> output(system->output() == sound::Output::Caller ? frames * sound::outputChannels : 0);
    system->render(output);
    // The cast keeps the fraction of a second that a whole-number division would drop.
    system->update(static_cast<float>(frames) / sound::sampleRate);
    return output;
}

std::int64_t worstBlockError(const std::string& sheet, int seconds, sound::Output output)
{
    constexpr int beatsOfBlock[] = {8, 28, 4, 16, 8, 4, 4, 4, 4, 4, 8, 4, 4, 4};
    // Random requests leave out blocks 4 and 13.
    constexpr int blocksThatGoOn[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    constexpr int watchedFrames = 200;  // before a boundary, time passes a frame at a time

    OfflineSound sound(output);
    const auto song = sound.system->loadSheet(contentFile("sound/" + sheet + ".acb"));
    // The cue's user data is its tempo in beats per minute: 120 makes a beat half a second of
    // frames.
    const std::int64_t framesPerBeat = sound::sampleRate * 60 / std::stoi(song->findCue("bgm_stg")->userData);
    sound::Player player(sound.system);
    player.setCue(song, "bgm_stg");

    // The fixed seed repeats the same steps and block requests on each run.
    std::minstd_rand random(1);
    std::int64_t now = 0;
    std::int64_t due = beatsOfBlock[0] * framesPerBeat;
    std::int64_t worst = 0;
    player.setBlockCallback([&](sound::PlaybackId playback, int block, std::int64_t) {
        worst = std::max(worst, std::abs(now - due));
        // `block` is the one now starting, so its length gives the next boundary.
        due += beatsOfBlock[block] * framesPerBeat;
        if (random() % 2 == 0)
            player.setNextBlock(playback, blocksThatGoOn[random() % std::size(blocksThatGoOn)]);
    });
    player.start();
    while (now < std::int64_t{seconds} * sound::sampleRate) {
        // Steps are random, up to 2000 frames, but stop 200 short of the boundary. From there the
        // difference is zero or less and clamps to 1, so the callback is timed to the frame.
        const auto frames = std::clamp<std::int64_t>(due - watchedFrames - now, 1, 1 + random() % 2000);
        now += frames;
        sound.play(static_cast<int>(frames));
    }
    // If a callback never came, `now` has run past `due` and that delay counts; otherwise the
    // difference is not positive and changes nothing.
    return std::max(worst, now - due);
}

}  // namespace support
