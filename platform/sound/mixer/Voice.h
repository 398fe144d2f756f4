#pragma once

#include "sound/data/Cue.h"
#include "sound/mixer/NoticeQueue.h"

namespace sound {

class Samples;

/// The mixer's side of one playback. The main thread owns an idle voice entirely; from `start` until it is idle
/// again it only touches the atomics, and the mixing thread owns the rest.
class Voice {
public:
    struct Setup {
        PlaybackId playback = noPlayback;
        const Cue* cue = nullptr;
        std::array<const Samples*, maxTracks> samples{};  ///< all null when nobody listens
        int firstBlock = 0;
        std::int64_t startFrame = 0;
        double speed = 1;
    };

    /// What may change while the voice plays.
    struct Knobs {
        std::array<std::atomic<float>, maxTracks> gains{};
        std::atomic<float> muffle = 0;
        std::atomic<bool> isPaused = false;
        std::atomic<bool> isStopping = false;
        std::atomic<int> requestedBlock = noBlock;
    };

    /// The cue and the samples must stay until the voice is idle. Set the knobs first.
    void start(const Setup& setup);
    bool isIdle() const { return !_isActive.load(std::memory_order_acquire); }
    /// False while its samples are being decoded; time stands still until then.
    bool isReady() const;
    std::int64_t framesPlayed() const { return _framesPlayed.load(std::memory_order_relaxed); }

    /// Adds the next frames to a stereo buffer; without a buffer the time passes all the same.
    void run(float* output, int frames, NoticeQueue& notices);

    /// The most frames that one `run` may be given a buffer for.
    static constexpr int longestRun = 512;

    Knobs knobs;

private:
    /// A place in the cue.
    struct Cursor {
        int block = noBlock;
        double position = 0;
    };

    const Cue::Block& _block(const Cursor& cursor) const { return _setup.cue->blocks[cursor.block]; }
    void _advance(float* buffer, std::int64_t frames, NoticeQueue* notices);
    std::int64_t _framesUntilTurn() const;
    void _noticeEvents(double until, NoticeQueue& notices) const;
    void _enterNextBlock(NoticeQueue* notices);
    void _mix(float* buffer, int frames, bool fadeOut);
    void _mixClip(float* buffer, int frames, std::size_t track, const Cursor& cursor, float targetGain) const;
    void _filterInto(float* output, const float* buffer, int frames);

    Setup _setup;
    Cursor _current;
    Cursor _ringing;  ///< goes on through the previous block's tail
    std::array<float, maxTracks> _gains{};
    float _muffle = 0;
    std::array<float, 2 * outputChannels> _filter{};
    bool _hasRun = false;
    std::atomic<std::int64_t> _framesPlayed = 0;
    std::atomic<bool> _isActive = false;
};

}  // namespace sound
