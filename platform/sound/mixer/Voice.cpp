/*
 * Plays a cue's blocks by moving a cursor through them at the voice's speed, and mixes the tracks'
 * clips at that place. When a block ends, a second cursor carries its tail on while the first
 * enters the next block. Time is cut into spans that end where a block or the last tail does, and
 * it passes the same way without a buffer. What was mixed goes through a filter before it joins
 * the output.
 */
#include "sound/mixer/Voice.h"

#include "sound/data/Wave.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

/// Gains and the filter glide by this much a frame, because a jump would click.
constexpr float gainSlope = 1.0f / 400;
constexpr float muffleSlope = 1.0f / 4000;
constexpr float muffledOpenness = 0.07f;  // a corner near 500 Hz
constexpr float fullScale = 32768;

float glide(float value, float target, float step)
{
    return std::clamp(target, value - step, value + step);
}

}  // namespace

void Voice::start(const Setup& setup)
{
    _setup = setup;
    _current = {setup.firstBlock, 0};
    _ringing = {};
    _gains = {};
    _filter = {};
    _hasRun = false;
    _framesPlayed = 0;
    // A stop or a block request left from the previous playback must go before the seek below,
    // which would take up the request at the first block's end.
    knobs.isStopping = false;
    knobs.requestedBlock = noBlock;
    // Seeking walks the blocks as playing does, so a start frame past the first block lands in a
    // later one and counts as played. It is done before the release store hands the voice to the
    // mixing thread.
    _advance(nullptr, setup.startFrame, nullptr);
    _isActive.store(true, std::memory_order_release);
}

bool Voice::isReady() const
{
    return std::ranges::all_of(_setup.samples, [](const Samples* samples) { return !samples || samples->isReady(); });
}

void Voice::run(float* output, int frames, NoticeQueue& notices)
{
    // Read once, so that a stop that arrives during this run waits for the next one and still gets
    // its fade.
    const bool isStopping = knobs.isStopping;
    const bool moves = !isStopping && !knobs.isPaused && isReady();
    if (moves && !_hasRun) {
        std::ranges::copy(knobs.gains, _gains.begin());
        _muffle = knobs.muffle;
        _hasRun = true;
    }

    if (output && _hasRun) {
        std::array<float, longestRun * outputChannels> buffer{};
        if (moves)
            _advance(buffer.data(), frames, &notices);
        else
            _mix(buffer.data(), frames, true);  // fades out on what would come next, without moving there
        _filterInto(output, buffer.data(), frames);
    } else if (moves) {
        _advance(nullptr, frames, &notices);
    }

    if (isStopping || (_current.block == noBlock && _ringing.block == noBlock))
        _isActive.store(false, std::memory_order_release);
}

void Voice::_advance(float* buffer, std::int64_t frames, NoticeQueue* notices)
{
    while (frames > 0 && (_current.block != noBlock || _ringing.block != noBlock)) {
        const std::int64_t span = std::min(frames, _framesUntilTurn());
        const double distance = static_cast<double>(span) * _setup.speed;
        if (buffer) {
            _mix(buffer, static_cast<int>(span), false);
            buffer += span * outputChannels;
        }
        if (notices && _current.block != noBlock)
            _noticeEvents(_current.position + distance, *notices);

        frames -= span;
        _framesPlayed.fetch_add(span, std::memory_order_relaxed);
        _current.position += distance;
        _ringing.position += distance;
        if (_current.block != noBlock && _current.position >= _block(_current).frames)
            _enterNextBlock(notices);
        if (_ringing.block != noBlock && _ringing.position >= _block(_ringing).audibleFrames)
            _ringing = {};
    }
}

std::int64_t Voice::_framesUntilTurn() const
{
    const double distance = _current.block != noBlock ? _block(_current).frames - _current.position
                                                      : _block(_ringing).audibleFrames - _ringing.position;
    // Rounding up makes the span reach the turn, and the minimum of 1 keeps the loop moving. With
    // 100 frames left at speed 1.5 the span is 67, the position moves by 100.5, and the next block
    // starts at 0.5.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(distance / _setup.speed)));
}

void Voice::_noticeEvents(double until, NoticeQueue& notices) const
{
    for (const std::uint32_t position : _block(_current).events) {
        // The range is half open, so an event on the edge between two spans is reported by the
        // second alone.
        if (position >= _current.position && position < until)
            notices.push({Notice::Kind::SequenceEvent, _setup.playback, _current.block});
    }
}

void Voice::_enterNextBlock(NoticeQueue* notices)
{
    const Cue::Block& ended = _block(_current);
    // The exchange uses a request up, so it replaces the block's own successor once.
    const int requested = knobs.requestedBlock.exchange(noBlock);
    // The old cursor keeps its position past the block's end, so the tail goes on without a seam.
    _ringing = _current;
    _current = {requested != noBlock ? requested : ended.next, _current.position - ended.frames};
    if (notices && _current.block != noBlock)
        notices->push({Notice::Kind::BlockEntered, _setup.playback, _current.block, framesPlayed()});
}

void Voice::_mix(float* buffer, int frames, bool fadeOut)
{
    for (std::size_t track = 0; track < _setup.cue->tracks.size(); ++track) {
        const float target = fadeOut ? 0.0f : knobs.gains[track].load(std::memory_order_relaxed);
        if (target == 0 && _gains[track] == 0)
            continue;
        _mixClip(buffer, frames, track, _current, target);
        _mixClip(buffer, frames, track, _ringing, target);
        // Both clips start from the same gain, so it moves on only after them, by as much as a
        // frame-by-frame glide over the whole span.
        _gains[track] = glide(_gains[track], target, gainSlope * static_cast<float>(frames));
    }
}

void Voice::_mixClip(float* buffer, int frames, std::size_t track, const Cursor& cursor, float targetGain) const
{
    if (cursor.block == noBlock)
        return;
    const Cue::Clip& clip = _block(cursor).clips[track];
    const Samples& samples = *_setup.samples[track];
    const std::uint32_t channels = samples.wave().channels;
    // Cursors count frames at the output rate and clips count the wave's own, so a wave at half
    // the output rate steps by 0.5 at speed 1.
    const double rateRatio = static_cast<double>(samples.wave().rate) / sampleRate;
    const double step = _setup.speed * rateRatio;

    double position = cursor.position * rateRatio;
    float gain = _gains[track];
    // Past what the wave's bytes held, the clip is silent.
    const std::uint32_t held = samples.frames() > clip.start ? samples.frames() - clip.start : 0;
    const std::uint32_t end = std::min(clip.frames, held);
    for (int frame = 0; frame < frames && position < end; ++frame, position += step) {
        const auto whole = static_cast<std::uint32_t>(position);
        const auto fraction = static_cast<float>(position - whole);
        const std::int16_t* source = samples.data() + std::size_t{clip.start + whole} * channels;
        gain = glide(gain, targetGain, gainSlope);
        for (std::uint32_t side = 0; side < outputChannels; ++side) {
            // The modulo feeds a mono wave to both sides. The following frame exists even at the
            // very end, thanks to the silent one that decoding appends.
            const float here = source[side % channels];
            const float next = source[side % channels + channels];
            *buffer++ += (here + (next - here) * fraction) * gain / fullScale;
        }
    }
}

void Voice::_filterInto(float* output, const float* buffer, int frames)
{
    _muffle = glide(_muffle, knobs.muffle, muffleSlope * static_cast<float>(frames));
    // A muffle of 0 gives an openness of 1, which lets the signal through unchanged; 1 gives 0.07.
    // The two smoothing stages in a row use the first and the second half of the filter's memory.
    const float openness = std::pow(muffledOpenness, _muffle);
    for (int index = 0; index < frames * outputChannels; ++index) {
        float& first = _filter[index % outputChannels];
        float& second = _filter[index % outputChannels + outputChannels];
        first = buffer[index] * openness + first * (1 - openness);
        second = first * openness + second * (1 - openness);
        output[index] += second;
    }
}

}  // namespace sound
