#include "sound/data/Wave.h"

#include <algorithm>
#include <span>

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

void decodeInto(std::span<char> output, std::string_view encoded)
{
    OggVorbis_File file;
    if (ov_open_callbacks(&encoded, &file, nullptr, 0, {readFromMemory, nullptr, nullptr, nullptr}) != 0)
        return;
    constexpr int littleEndian = 0, wordSize = 2, isSigned = 1;
    while (!output.empty()) {
        const auto bytes =
            ov_read(&file, output.data(), static_cast<int>(output.size()), littleEndian, wordSize, isSigned, nullptr);
        if (bytes <= 0)
            break;
        output = output.subspan(static_cast<std::size_t>(bytes));
    }
    ov_clear(&file);
}

}  // namespace

void Samples::decode()
{
    _data.resize((_wave.frames + 1) * _wave.channels);
    const std::size_t bytes = _wave.frames * _wave.channels * sizeof(std::int16_t);
    decodeInto({reinterpret_cast<char*>(_data.data()), bytes}, _wave.encoded);
    _isReady.store(true, std::memory_order_release);
}

}  // namespace sound
