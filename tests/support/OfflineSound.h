#pragma once

#include "sound/Player.h"
#include "sound/System.h"

namespace support {

/// A file of the built content, such as "sound/SE_SYS.acb", by its absolute path.
std::string contentFile(const std::string& name);

/// A sound system with the game's project, whose output goes to the caller or to nobody.
struct OfflineSound {
    explicit OfflineSound(sound::Output output = sound::Output::Caller);

    /// A player for a cue of one of the game's sheets. Throws when there is none.
    std::unique_ptr<sound::Player> player(const std::string& sheet, const std::string& cue);
    /// Lets that many frames pass and then updates. Returns them, interleaved, when somebody listens.
    std::vector<float> play(int frames);

    std::shared_ptr<sound::System> system;
};

/// Plays a stage song in uneven steps while asking for random blocks, and returns by how many samples the worst
/// boundary missed the place that the tempo gives it.
std::int64_t worstBlockError(const std::string& sheet, int seconds, sound::Output output);

}  // namespace support
