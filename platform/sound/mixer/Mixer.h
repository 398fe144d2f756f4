#pragma once

#include "sound/mixer/Voice.h"

#include <span>

namespace sound {

/// The loudness of the first output channel, with 1 as full scale.
struct Levels {
    float rms = 0;
    float peak = 0;
    float peakHold = 0;  ///< the highest peak of about the last second
};

/// Sums the voices. `render` and `skip` belong to the mixing thread and neither lock nor allocate.
class Mixer {
public:
    /// More than may play at once, because a stopped voice is busy until it has faded.
    static constexpr std::size_t voiceCount = 64;

    /// Fills a buffer of interleaved stereo frames.
    void render(std::span<float> output);
    /// Lets time pass exactly as `render` does, but touches no sample.
    void skip(int frames);

    Voice& voice(std::size_t index) { return _voices[index]; }
    NoticeQueue& notices() { return _notices; }
    Levels levels() const { return {_rms, _peak, _peakHold}; }

private:
    void _runVoices(float* output, int frames);
    void _limit(std::span<float> output);
    void _measure(std::span<const float> output);

    std::array<Voice, voiceCount> _voices;
    NoticeQueue _notices;
    float _limiterGain = 1;
    int _heldFrames = 0;
    std::atomic<float> _rms = 0;
    std::atomic<float> _peak = 0;
    std::atomic<float> _peakHold = 0;
};

}  // namespace sound
