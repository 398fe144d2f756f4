// A picture, as the packs and the web pages deliver it: each input is one file, decoded when it is a PNG or a JPEG.

#include "Fuzz.h"

#include "engine/graphics/Image.h"

#include <cstdlib>
#include <stb_image_write.h>

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> pictures;
    for (std::string& picture : contentFiles("ui", ".png", 8))
        if (picture.size() < 64 * 1024)
            pictures.push_back(std::move(picture));
    // One row wider than any picture that the game draws: only its header is read.
    const std::vector<uint8_t> wide = engine::Image::filled(engine::LARGEST_PICTURE_SIDE + 1, 1, {}).encodePng();
    pictures.emplace_back(wide.begin(), wide.end());
    // A small one with an empty first chunk of image data, which the decoder once copied to a null pointer.
    const std::vector<uint8_t> dot = engine::Image::filled(2, 2, engine::colors::red).encodePng();
    std::string empty(dot.begin(), dot.end());
    empty.insert(empty.find("IDAT") - 4, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
    pictures.push_back(std::move(empty));
    // The content holds no JPEG: one made by the system's writer, of a few colours.
    engine::Image photo = engine::Image::filled(24, 16, engine::colors::yellow);
    for (size_t i = 0; i < photo.pixels.size(); i += 12)
        photo.pixels[i] = 0;
    std::string jpeg;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &jpeg, photo.width, photo.height, 4, photo.pixels.data(), 80);
    pictures.push_back(jpeg);
    // The same with a Huffman table of more than 256 codes, which once made the decoder write past its room for them.
    const size_t counts = jpeg.find("\xff\xc4") + 5;
    jpeg[counts] = '\xff';
    jpeg[counts + 1] = '\x02';
    pictures.push_back(std::move(jpeg));
    // Of a kind that the game does not read: a 16-bit PPM of these 16 bytes once made the decoder read far past them.
    pictures.emplace_back("P6 4096 1 65535\n");
    return pictures;
}

void setUp() {}

void tearDown() {}

void feed(std::string_view input)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    if (const std::optional<engine::Image> image = engine::Image::decode({bytes, input.size()})) {
        // The pixels are all there.
        if (image->pixels.size() != size_t(image->width) * size_t(image->height) * 4)
            std::abort();
    }
}

}  // namespace fuzz
