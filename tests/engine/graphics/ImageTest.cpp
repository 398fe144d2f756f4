#include "engine/graphics/Image.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <stb_image_write.h>

using namespace engine;
using testing::Contains;

namespace {

using WriteTo = int (*)(stbi_write_func*, void*, int, int, int, const void*);

/// Two by two pixels in a format that the system's writer knows.
std::string written(WriteTo write)
{
    const Image image = Image::filled(2, 2, colors::red);
    std::string bytes;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    write(append, &bytes, image.width, image.height, 4, image.pixels.data());
    return bytes;
}

std::string jpeg()
{
    return written([](stbi_write_func* to, void* context, int width, int height, int depth, const void* pixels) {
        return stbi_write_jpg_to_func(to, context, width, height, depth, pixels, 90);
    });
}

/// A JPEG whose first Huffman table counts more than 256 codes: the decoder once wrote past its room for them.
std::string overfullJpeg()
{
    std::string bytes = jpeg();
    const size_t counts = bytes.find("\xff\xc4") + 5;  // past the marker, the length, and the class and number
    bytes[counts] = '\xff';
    bytes[counts + 1] = '\x02';
    return bytes;
}

/// A PNG whose first chunk of image data is empty, which the decoder once copied to a null pointer.
std::string pngOfAnEmptyFirstChunk()
{
    const std::vector<uint8_t> png = Image::filled(2, 2, colors::red).encodePng();
    std::string bytes(png.begin(), png.end());
    const size_t data = bytes.find("IDAT") - 4;
    return bytes.insert(data, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
}

/// A PNG whose image data claims two GiB, which the decoder once made room for before finding the file's end.
std::string pngOfAChunkPastItsEnd()
{
    const std::vector<uint8_t> png = Image::filled(2, 2, colors::red).encodePng();
    std::string bytes(png.begin(), png.end());
    bytes.replace(bytes.find("IDAT") - 4, 4, "\x7f\xff\xff\xff");
    return bytes;
}

std::span<const uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

using ImageTest = support::EngineTest;

// Pictures come from packs and web pages. The game ships PNG and JPEG; every other kind of file is refused on its first
// bytes, before a decoder reads on. A 16-bit PPM once made the decoder read far past the end of its 16 bytes.
TEST_F(ImageTest, OnlyPngAndJpegAreRead)
{
    const std::vector<uint8_t> png = Image::filled(2, 2, colors::red).encodePng();
    const struct {
        const char* kind;
        std::string bytes;
        bool read;
    } cases[] = {
        {"PNG", {png.begin(), png.end()}, true},
        {"JPEG", jpeg(), true},
        {"16-bit PPM", "P6 4096 1 65535\n", false},
        {"16-bit PGM", "P5 4096 4096 65535\n", false},
        {"8-bit PPM", std::string("P6 2 1 255\n\xff\0\0\xff\0\0", 17), false},
        {"BMP", written(stbi_write_bmp_to_func), false},
        {"TGA", written(stbi_write_tga_to_func), false},
        {"GIF", std::string("GIF89a\2\0\2\0\0\0\0;", 14), false},
        {"PNG signature alone", "\x89PNG\r\n\x1a\n", false},
        {"JPEG start alone", "\xff\xd8\xff", false},
        {"JPEG of a table of over 256 codes", overfullJpeg(), false},
        {"PNG of an empty first chunk of image data", pngOfAnEmptyFirstChunk(), false},
        {"PNG of a chunk past its end", pngOfAChunkPastItsEnd(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Image::measure(bytesOf(c.bytes)).has_value(), c.read) << c.kind;
        const std::optional<Image> image = Image::decode(bytesOf(c.bytes));
        ASSERT_EQ(image.has_value(), c.read) << c.kind;
        EXPECT_EQ(Texture::decode(bytesOf(c.bytes)) != nullptr, c.read) << c.kind;
        EXPECT_EQ(Texture::createEncoded({c.bytes.begin(), c.bytes.end()}) != nullptr, c.read) << c.kind;
        if (image) {
            EXPECT_EQ(image->width, 2) << c.kind;
            const Rgba pixel = image->at(1, 1);  // a JPEG's red is near red
            EXPECT_GE(pixel.r, 250) << c.kind;
            EXPECT_LE(std::max(pixel.g, pixel.b), 5) << c.kind;
        }
    }
}

// The decoder takes no more at once than the largest picture needs, which is still read whole; the same data under a
// header of one row fewer unpacks to more than its picture holds, which needs more room, and is refused.
TEST_F(ImageTest, TheLargestPictureIsReadAndNoMore)
{
    Image largest = Image::filled(LARGEST_PICTURE_SIDE, LARGEST_PICTURE_SIDE, colors::blue);
    largest.pixels[0] = 255;
    std::vector<uint8_t> png = largest.encodePng();
    const std::optional<Image> image = Image::decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, LARGEST_PICTURE_SIDE);
    EXPECT_EQ(image->at(0, 0).rgb(), (Rgb{255, 0, 255}));
    EXPECT_EQ(image->at(LARGEST_PICTURE_SIDE - 1, LARGEST_PICTURE_SIDE - 1).rgb(), colors::blue);

    constexpr size_t HEIGHT_AT = 8 + 8 + 4;  // past the signature, the header chunk's length and kind, and the width
    ASSERT_EQ(png[HEIGHT_AT + 2], LARGEST_PICTURE_SIDE >> 8);
    png[HEIGHT_AT + 3] = 0xff;
    png[HEIGHT_AT + 2] -= 1;
    EXPECT_EQ(Image::measure(png)->height, LARGEST_PICTURE_SIDE - 1);
    EXPECT_FALSE(Image::decode(png));
}

TEST_F(ImageTest, ALayoutsSpriteOfAnotherKindOfPictureIsAMiss)
{
    const support::ScratchAssets assets;
    assets.write("p.ppm", "P6 4096 1 65535\n");
    Node* root = LayoutLoader::load(
        {"p.csb", R"({"root": {"children": [{"kind": "sprite", "name": "Sprite", "picture": "p.ppm"}]}})"});
    ASSERT_TRUE(root);
    show(root);
    stepFrames(2);
    EXPECT_EQ(pixelAt({1, 1}), colors::black);
    EXPECT_THAT(Misses::take(), Contains(Miss{"picture", "p.ppm"}));
}

}  // namespace
