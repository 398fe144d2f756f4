#include "sound/data/Wave.h"

#include "sound/data/Cue.h"

#include <algorithm>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace sound {
namespace {

std::size_t readFromMemory(void* destination, std::size_t size, std::size_t count, void* source)
{
    auto& rest = *static_cast<std::string_view*>(source);
    const std::size_t items = std::min(count, rest.size() / size);
    rest.remove_prefix(rest.copy(static_cast<char*>(destination), items * size));
    return items;
}

/// The seconds of sound that a wave's samples first get room for. Past them the room doubles while the decoder keeps
/// yielding, so that the length that a wave claims costs nothing until its bytes really hold it.
constexpr std::size_t firstRoomSeconds = 4;

/// Decodes at most `most` interleaved samples into room that grows up to `room`, and answers how many came.
std::size_t decodeInto(std::vector<std::int16_t>& samples, std::size_t most, std::size_t room, std::size_t channels,
                       std::string_view encoded)
{
    const std::size_t firstRoom = firstRoomSeconds * sampleRate * channels;
    OggVorbis_File file;
    if (ov_open_callbacks(&encoded, &file, nullptr, 0, {readFromMemory, nullptr, nullptr, nullptr}) != 0)
        return 0;
    constexpr int littleEndian = 0, wordSize = 2, isSigned = 1;
    std::size_t used = 0;
    while (used < most) {
        if (used == samples.size()) {
            const std::size_t grown = std::min(room, std::max(samples.size() * 2, firstRoom));
            samples.reserve(grown);
            samples.resize(grown);
        }
        const std::size_t space = (std::min(samples.size(), most) - used) * sizeof(std::int16_t);
        const auto bytes = ov_read(&file, reinterpret_cast<char*>(samples.data() + used), static_cast<int>(space),
                                   littleEndian, wordSize, isSigned, nullptr);
        if (bytes <= 0)
            break;
        used += static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    }
    ov_clear(&file);
    return used;
}

}  // namespace

void Samples::decode()
{
    const std::size_t channels = _wave.channels;
    const std::size_t most = std::size_t{_wave.frames} * channels;
    // The room ends one frame past the claimed length, for the silent frame that follows the last.
    const std::size_t decoded = decodeInto(_data, most, most + channels, channels, _wave.encoded) / channels;
    _data.resize(decoded * channels);
    _data.resize((decoded + 1) * channels);
    _frames = static_cast<std::uint32_t>(decoded);
    _isReady.store(true, std::memory_order_release);
}

}  // namespace sound
