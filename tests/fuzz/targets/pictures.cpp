// A picture, as the packs and the web pages deliver it: each input is one PNG or JPEG file, decoded.

#include "Fuzz.h"

#include "engine/graphics/Image.h"

#include <cstdlib>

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
