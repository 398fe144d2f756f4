#include "engine/graphics/Image.h"

#include "engine/services/Files.h"

#include <limits>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {
constexpr int32_t channels = 4;
}

std::optional<Image> Image::decode(std::span<const uint8_t> bytes)
{
    Image image;
    if (bytes.size() > size_t{std::numeric_limits<int>::max()} ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &image.width, &image.height, nullptr) ||
        image.width > LARGEST_PICTURE_SIDE || image.height > LARGEST_PICTURE_SIDE)
        return std::nullopt;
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
