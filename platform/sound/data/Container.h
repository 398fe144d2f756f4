#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

/// A file's contents, as the engine reads them.
using Bytes = std::string;

/// The key that enciphered files are read with, when there is one.
using Key = std::optional<std::uint64_t>;

/// Takes the envelope off a project, sheet or bank. Fails on another kind of file, on damage and on the wrong key.
std::optional<Bytes> openContainer(Bytes file, std::string_view magic, Key key);

/// Reads little-endian values. Past the end it yields zeroes and stays failed, so callers check once, at the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : _rest(bytes) {}

    std::uint8_t byte() { return static_cast<std::uint8_t>(_number(1)); }
    std::uint32_t word() { return _number(4); }
    std::int32_t integer() { return static_cast<std::int32_t>(word()); }
    /// Fails on infinities and NaN.
    float real();
    std::string text() { return std::string(take(byte())); }
    std::string_view take(std::size_t count);

    /// A 16-bit count followed by that many items.
    template <typename ReadItem>
    auto list(ReadItem readItem)
    {
        std::vector<decltype(readItem())> items;
        for (std::uint32_t count = _number(2); count > 0 && !_failed; --count)
            items.push_back(readItem());
        return items;
    }

    void require(bool condition) { _failed = _failed || !condition; }
    bool failed() const { return _failed; }
    std::string_view rest() const { return _rest; }

private:
    std::uint32_t _number(std::size_t size);

    std::string_view _rest;
    bool _failed = false;
};

}  // namespace sound
