#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pictures come in downloaded packs and web pages, and are refused when wider or taller than this. The largest picture
/// that the game draws is 2,400 on a side (the map's backgrounds), and 4,096 is the largest texture that the phones it
/// runs on are sure to take; at this size a picture still takes 64 MiB.
inline constexpr int32_t LARGEST_PICTURE_SIDE = 4096;

/// The width and height that a picture's header gives.
struct PictureSides {
    int32_t width = 0;
    int32_t height = 0;
};

/// Pixels in memory: four bytes each, not premultiplied, top row first.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;

    /// Reads a PNG or a JPEG; nothing when the bytes are damaged, the picture is too large, or the file is of any other
    /// kind (those are refused on their first bytes, before a decoder sees them). Only the header is read of one that
    /// is too large.
    static std::optional<Image> decode(std::span<const uint8_t> bytes);
    /// A PNG's or a JPEG's sides from its header, under the same rules as decode().
    static std::optional<PictureSides> measure(std::span<const uint8_t> bytes);
    static Image filled(int32_t width, int32_t height, Rgba color);

    /// y counts from the top.
    Rgba at(int32_t x, int32_t y) const;
    std::vector<uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;
};

}  // namespace engine
