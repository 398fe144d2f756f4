#pragma once

#include "sound/data/Container.h"

#include <atomic>
#include <memory>

namespace sound {

/// An Ogg Vorbis recording inside a sheet or its bank.
struct Wave {
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::uint32_t frames = 0;
    bool isInBank = false;
    std::shared_ptr<const Bytes> file;  ///< keeps `encoded` alive; null when the sheet was loaded without its bank
    std::string_view encoded;
};

/// A wave's sound, decoded on one thread and read on another once it is ready.
class Samples {
public:
    explicit Samples(Wave wave) : _wave(std::move(wave)) {}

    /// Whatever cannot be decoded stays silent.
    void decode();

    bool isReady() const { return _isReady.load(std::memory_order_acquire); }
    const Wave& wave() const { return _wave; }
    /// Interleaved frames, with one silent frame after the last so that interpolation needs no special case.
    const std::int16_t* data() const { return _data.data(); }
    /// The frames that the wave's bytes really held, at most what it claims; past them it is silent.
    std::uint32_t frames() const { return _frames; }

private:
    Wave _wave;
    std::vector<std::int16_t> _data;
    std::uint32_t _frames = 0;
    std::atomic<bool> _isReady = false;
};

}  // namespace sound
