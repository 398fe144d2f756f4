// A web page, as the help and the notices deliver it, laid out and painted with what it asks for: a style sheet for an
// address that ends in ".css", a PPM whose samples are two bytes wide for one that ends in ".ppm", a picture of the
// largest sides for one that holds "big", and a small picture for any other.

#include "Fuzz.h"

#include "engine/graphics/Image.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/widgets/web/WebPage.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

#include <fmt/format.h>

#include <memory>

namespace {

constexpr int WIDTH = 600;
constexpr int HEIGHT = 800;
constexpr int STRIP = 512;
constexpr int ROUNDS = 3;

std::unique_ptr<support::HeadlessEngine> headless;
std::string smallPicture;
std::string largePicture;

std::string png(int32_t width, int32_t height)
{
    const engine::Image picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0x80)};
    const std::vector<uint8_t> bytes = picture.encodePng();
    return {bytes.begin(), bytes.end()};
}

std::string resourceFor(const std::string& address)
{
    if (address.ends_with(".css"))
        return "body { background: #f7eed8 } img { display: block; border: 2px solid #2b2338 } h1 { font-size: 3em }";
    if (address.ends_with(".ppm"))
        return "P6 4096 1 65535\n";
    return address.find("big") != std::string::npos ? largePicture : smallPicture;
}

/// Forty pictures of the largest sides, which would take 2.7 GB.
std::string manyLargePictures()
{
    std::string html = "<body>";
    for (int i = 0; i < 40; ++i)
        html += fmt::format("<img src=big{}.png>", i);
    return html;
}

/// Eighty kana in each of four large sizes, whose glyphs would take some 16 MB.
std::string fourLargeSizes()
{
    std::string kana;
    for (char32_t character = U'ぁ'; character < U'ぁ' + 80; ++character)
        kana += engine::utf::toUtf8(std::u32string(1, character));
    std::string html = "<link rel=stylesheet href=page.css>";
    for (const int size : {256, 255, 254, 253})
        html += fmt::format("<p style='font-size: {}px'><b>{}</b></p>", size, kana);
    return html;
}

/// Six thousand distinct ideographs at 200 pixels, each a glyph of its own.
std::string manyCharacters()
{
    std::u32string characters;
    for (char32_t character = U'一'; characters.size() < 6000; ++character)
        characters += character;
    return "<p style='font-size: 200px'>" + engine::utf::toUtf8(characters);
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> pages = contentFiles("help", ".html", 8);
    for (std::string& page : contentFiles("html", ".html", 8))
        pages.push_back(std::move(page));
    pages.push_back(manyLargePictures());
    pages.push_back(fourLargeSizes());
    pages.push_back(manyCharacters());
    pages.emplace_back("<img src=\"p.ppm\">");
    return pages;
}

void setUp()
{
    headless = std::make_unique<support::HeadlessEngine>();
    engine::Files::addSearchPath((support::contentFolder() / "files").string());
    smallPicture = png(8, 8);
    largePicture = png(engine::LARGEST_PICTURE_SIDE, engine::LARGEST_PICTURE_SIDE);
}

void tearDown()
{
    headless.reset();
}

void feed(std::string_view input)
{
    engine::WebPage page{std::string(input)};
    page.layOut(WIDTH, HEIGHT);
    for (int round = 0; round < ROUNDS; ++round) {
        const std::vector<std::string> requests = page.takeRequests();
        if (requests.empty())
            break;
        for (const std::string& address : requests)
            page.supply(address, resourceFor(address));
        page.layOut(WIDTH, HEIGHT);
    }
    page.paint(0, STRIP);
    page.paint(page.getHeight() - STRIP, STRIP);
    page.linkAt(WIDTH / 2, STRIP / 2);
    page.getText();
    engine::Misses::take();
}

}  // namespace fuzz
