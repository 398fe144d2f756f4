/*
 * Sums the busy voices into a cleared buffer, in runs short enough for their own buffers, then
 * limits and measures the sum. The limiter's gain and the held peak carry over between calls, so
 * how loud one buffer was still shapes the next.
 */
#include "sound/mixer/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sound {

void Mixer::render(std::span<float> output)
{
    std::ranges::fill(output, 0.0f);
    const int frames = static_cast<int>(output.size() / outputChannels);
    for (int done = 0; done < frames; done += Voice::longestRun)
        _runVoices(output.data() + done * outputChannels, std::min(frames - done, Voice::longestRun));
    _limit(output);
    _measure(output);
}

void Mixer::skip(int frames)
{
    // Without a buffer to fill, one run may exceed longestRun.
    _runVoices(nullptr, frames);
}

void Mixer::_runVoices(float* output, int frames)
{
    for (Voice& voice : _voices) {
        if (!voice.isIdle())
            voice.run(output, frames, _notices);
    }
}

/// Ducks at once where many effects pile up, and recovers in about a quarter of a second.
void Mixer::_limit(std::span<float> output)
{
    constexpr float ceiling = 0.98f;
    constexpr float recovery = 1.0f / sampleRate;
    for (float& sample : output) {
        // Recovery comes first, so that the test below sees the gain that is about to be used: a
        // sample of 1.96 brings it to 0.5 and leaves at 0.98.
        _limiterGain = std::min(1.0f, _limiterGain + recovery);
        if (std::abs(sample) * _limiterGain > ceiling)
            _limiterGain = ceiling / std::abs(sample);
        sample *= _limiterGain;
    }
}

void Mixer::_measure(std::span<const float> output)
{
    const int frames = static_cast<int>(output.size() / outputChannels);
    // An empty buffer would divide by zero below.
    if (frames == 0)
        return;
    float peak = 0;
    float energy = 0;
    for (std::size_t index = 0; index < output.size(); index += outputChannels) {
        peak = std::max(peak, std::abs(output[index]));
        energy += output[index] * output[index];
    }
    _rms = std::sqrt(energy / static_cast<float>(frames));
    _peak = peak;
    _heldFrames += frames;
    if (peak >= _peakHold || _heldFrames > sampleRate) {
        _peakHold = peak;
        _heldFrames = 0;
    }
}

}  // namespace sound
