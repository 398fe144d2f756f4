#include "engine/graphics/Image.h"

#include "engine/services/Files.h"

#include <limits>
#include <string_view>

// The decoder is built here, of the system's header, with the two kinds of picture that the game ships and nothing
// else: the system's library reads every kind it knows, some of them unsafely, and is not built under our sanitizers.
// Static, so that it never meets the library's copy of the same names.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS engine::LARGEST_PICTURE_SIDE
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

constexpr int32_t channels = 4;

/// Whether the bytes begin as a PNG or a JPEG does. Nothing else reaches the decoder.
bool isPngOrJpeg(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG\r\n\x1a\n") || text.starts_with("\xff\xd8\xff");
}

}  // namespace

std::optional<PictureSides> Image::measure(std::span<const uint8_t> bytes)
{
    PictureSides sides;
    if (!isPngOrJpeg(bytes) || bytes.size() > size_t{std::numeric_limits<int>::max()} ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &sides.width, &sides.height, nullptr) ||
        sides.width > LARGEST_PICTURE_SIDE || sides.height > LARGEST_PICTURE_SIDE)
        return std::nullopt;
    return sides;
}

std::optional<Image> Image::decode(std::span<const uint8_t> bytes)
{
    if (!measure(bytes))
        return std::nullopt;
    Image image;
    const std::unique_ptr<uint8_t, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &image.width, &image.height, nullptr,
                              channels),
        stbi_image_free);
    if (!decoded)
        return std::nullopt;
    image.pixels.assign(decoded.get(), decoded.get() + size_t(image.width) * image.height * channels);
    return image;
}

Image Image::filled(int32_t width, int32_t height, Rgba color)
{
    Image image{width, height};
    for (int32_t i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    return image;
}

Rgba Image::at(int32_t x, int32_t y) const
{
    const uint8_t* pixel = &pixels.at((size_t(y) * width + x) * channels);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::vector<uint8_t> Image::encodePng() const
{
    std::vector<uint8_t> bytes;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<uint8_t>*>(context);
        out.insert(out.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), width * channels);
    return bytes;
}

bool Image::savePng(const std::string& path) const
{
    const std::vector<uint8_t> bytes = encodePng();
    return !bytes.empty() && Files::write(std::filesystem::absolute(path), std::string(bytes.begin(), bytes.end()));
}

}  // namespace engine
