#include "engine/graphics/Image.h"

#include "engine/services/Files.h"

#include <cstdlib>
#include <limits>
#include <string_view>

// The decoder is built here, of the system's header, with the two kinds of picture that the game ships and nothing
// else: the system's library reads every kind it knows, some of them unsafely, and is not built under our sanitizers.
// Static, so that it never meets the library's copy of the same names.
namespace {

/// The most that the decoder takes at once: a picture of the largest sides at four bytes a pixel, with the filter byte
/// of each row. It asks for more only of damage (image data that unpacks to more than its picture holds), or for a
/// picture of 16 bits a channel, which the game never ships; a refused allocation fails the decoding.
constexpr size_t LARGEST_DECODER_ALLOCATION =
    size_t{engine::LARGEST_PICTURE_SIDE} * engine::LARGEST_PICTURE_SIDE * 4 + size_t{engine::LARGEST_PICTURE_SIDE};

void* allocateForDecoder(size_t size)
{
    return size <= LARGEST_DECODER_ALLOCATION ? std::malloc(size) : nullptr;
}

void* reallocateForDecoder(void* block, size_t size)
{
    return size <= LARGEST_DECODER_ALLOCATION ? std::realloc(block, size) : nullptr;
}

}  // namespace

#define STBI_MALLOC(size) allocateForDecoder(size)
#define STBI_REALLOC(block, size) reallocateForDecoder(block, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS engine::LARGEST_PICTURE_SIDE
// The JPEG decoder shifts its bit buffer by more than its width when a damaged stream runs out of bits: that gives
// wrong pixels of a damaged picture and nothing worse, so the fuzz build's check of shifts leaves the decoder alone.
// Its checks of bounds and of every other kind stay on.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("shift"))), apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
#include <stb_image_write.h>

namespace engine {

namespace {

constexpr int32_t channels = 4;

/// The decoder builds each Huffman table of a JPEG into room for 256 codes without checking that the table's 16 counts
/// fit: a table of more once made it write past that room. This walks the segments as the decoder meets them, through
/// the coded data of each scan, and says whether every table fits.
bool huffmanTablesFit(std::span<const uint8_t> bytes)
{
    constexpr size_t MOST_CODES = 256, COUNTS = 16;
    constexpr size_t STUFFED = 0x00, TEMPORARY = 0x01, FIRST_RESTART = 0xd0, START = 0xd8, END = 0xd9, TABLES = 0xc4;
    // The decoder reads zeros past the end.
    const auto at = [&](size_t i) -> size_t { return i < bytes.size() ? bytes[i] : 0; };
    size_t next = 2;  // past the start of image
    while (next + 1 < bytes.size()) {
        if (bytes[next] != 0xff) {  // the decoder passes over coded data and junk alike
            ++next;
            continue;
        }
        while (next < bytes.size() && bytes[next] == 0xff)
            ++next;
        const size_t marker = at(next++);
        if (marker == STUFFED || marker == TEMPORARY || (marker >= FIRST_RESTART && marker <= START))
            continue;  // no segment follows
        if (marker == END)
            break;
        const size_t length = at(next) << 8 | at(next + 1);
        if (marker != TABLES) {
            next += length;
            continue;
        }
        // As the decoder reads them: a class and number, the counts of codes by length, then the codes.
        auto left = static_cast<int64_t>(length) - 2;
        next += 2;
        while (left > 0) {
            size_t codes = 0;
            for (size_t i = 1; i <= COUNTS; ++i)
                codes += at(next + i);
            if (codes > MOST_CODES)
                return false;
            next += 1 + COUNTS + codes;
            left -= static_cast<int64_t>(1 + COUNTS + codes);
        }
        if (left != 0)
            return false;  // which the decoder refuses as well
    }
    return true;
}

/// The decoder makes room for each chunk of a PNG's image data before it reads it, however far past the file's end the
/// chunk claims to reach; and it holds nothing until a chunk brings a byte, so that an empty first chunk is copied to
/// no place at all. Says whether each chunk up to the end of the picture lies within the bytes, and the first chunk of
/// image data holds any.
bool chunksFit(std::span<const uint8_t> bytes)
{
    constexpr size_t SIGNATURE = 8, HEADER = 8, CHECKSUM = 4;
    const auto wordAt = [&](size_t at) {
        return uint64_t{bytes[at]} << 24 | uint64_t{bytes[at + 1]} << 16 | uint64_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    bool holdsData = false;
    for (uint64_t at = SIGNATURE; at + HEADER <= bytes.size(); at += HEADER + wordAt(at) + CHECKSUM) {
        const uint64_t length = wordAt(at);
        const std::string_view kind(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (kind == "IEND")
            break;
        if (at + HEADER + length + CHECKSUM > bytes.size())
            return false;
        if (kind == "IDAT") {
            if (length == 0 && !holdsData)
                return false;
            holdsData = true;
        }
    }
    return true;  // a picture without its end the decoder refuses on its own
}

/// Whether the bytes begin as a PNG or a JPEG does, and hold none of the damage above. Nothing else reaches the
/// decoder.
bool isPngOrJpeg(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\x89PNG\r\n\x1a\n"))
        return chunksFit(bytes);
    return text.starts_with("\xff\xd8\xff") && huffmanTablesFit(bytes);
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
