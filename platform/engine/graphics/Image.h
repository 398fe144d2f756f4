#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pixels in memory: four bytes each, not premultiplied, top row first.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;

    /// Reads a PNG or a JPEG; nothing when the bytes are damaged.
    static std::optional<Image> decode(std::span<const uint8_t> bytes);
    static Image filled(int32_t width, int32_t height, Rgba color);

    /// y counts from the top.
    Rgba at(int32_t x, int32_t y) const;
    std::vector<uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;
};

}  // namespace engine
