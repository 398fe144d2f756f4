#pragma once

#include "sound/Status.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace sound {

/// Something that happened while mixing.
struct Notice {
    enum class Kind { BlockEntered, SequenceEvent };

    Kind kind = Kind::BlockEntered;
    PlaybackId playback = noPlayback;
    int block = 0;
    std::int64_t framesPlayed = 0;  ///< of the voice where the block began
};

/// Carries notices from the one thread that mixes to the one that reads them, without locks.
class NoticeQueue {
public:
    /// Drops the notice when the reader is minutes behind.
    void push(const Notice& notice)
    {
        const std::uint32_t written = _written.load(std::memory_order_relaxed);
        if (written - _read.load(std::memory_order_acquire) == capacity)
            return;
        _notices[written % capacity] = notice;
        _written.store(written + 1, std::memory_order_release);
    }

    std::optional<Notice> pop()
    {
        const std::uint32_t read = _read.load(std::memory_order_relaxed);
        if (read == _written.load(std::memory_order_acquire))
            return std::nullopt;
        const Notice notice = _notices[read % capacity];
        _read.store(read + 1, std::memory_order_release);
        return notice;
    }

private:
    static constexpr std::uint32_t capacity = 1024;

    std::array<Notice, capacity> _notices;
    std::atomic<std::uint32_t> _written = 0;
    std::atomic<std::uint32_t> _read = 0;
};

}  // namespace sound
