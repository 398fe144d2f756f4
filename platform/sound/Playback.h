#pragma once

#include "sound/data/CueSheet.h"
#include "sound/mixer/Voice.h"

namespace sound {

class Player;

/// What a player hands to its playbacks when they start, and again whenever it applies its settings.
struct PlaybackSettings {
    float volume = 1;
    int priority = 0;  ///< added to the cue's
    std::map<std::string, std::string> selectors;
    Inputs inputs;
};

/// The main thread's side of one sounding cue. It keeps alive what its voice reads.
struct Playback {
    PlaybackId id = noPlayback;
    Voice* voice = nullptr;
    Player* owner = nullptr;  ///< null once it has been stopped
    std::shared_ptr<CueSheet> sheet;
    const Cue* cue = nullptr;
    std::vector<std::shared_ptr<Samples>> samples;
    PlaybackSettings settings;
    bool isPaused = false;
    bool isHeld = false;  ///< prepared, and waiting to be released

    int priority() const { return cue->priority + settings.priority; }
    bool isLive() const { return owner && !voice->isIdle(); }
};

}  // namespace sound
