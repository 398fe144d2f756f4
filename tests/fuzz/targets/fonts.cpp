// A font file, as a pack may hold it under any name that a layout's `font` gives, drawn at the smallest and largest
// sizes with the widest outline. An input is laid over the start of the game's own font, where its table directory and
// its head, metrics and character map lie, so that small inputs reach every table.

#include "Fuzz.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/text/FontSizes.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

#include <memory>

namespace {

constexpr const char* GAME_FONT = "fonts/FGFont.ttf";
constexpr const char* FONT = "fuzz.otf";
constexpr size_t SEED_BYTES = 1024;
constexpr std::string_view TEXT = "Aあ■ﾊ↑ 一";

std::unique_ptr<support::HeadlessEngine> headless;
std::unique_ptr<support::TemporaryFolder> folder;
std::string gameFont;

/// The game's font with its em set to 16 units: its glyphs would be 62 times their size.
std::string withTinyEm(std::string font)
{
    const auto number = [&](size_t at) {
        return static_cast<size_t>(static_cast<uint8_t>(font[at])) << 8 | static_cast<uint8_t>(font[at + 1]);
    };
    constexpr size_t DIRECTORY = 12;
    constexpr size_t RECORD = 16;
    constexpr size_t EM_IN_HEAD = 18;
    for (size_t record = DIRECTORY; record + RECORD <= font.size(); record += RECORD) {
        if (font.compare(record, 4, "head") == 0) {
            const size_t at = (number(record + 8) << 16 | number(record + 10)) + EM_IN_HEAD;
            font.at(at) = 0;
            font.at(at + 1) = 16;
            return font;
        }
    }
    return font;
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const std::string font = fileText(support::contentFolder() / "files" / GAME_FONT);
    if (font.empty())
        return {};
    return {font.substr(0, SEED_BYTES), withTinyEm(font).substr(0, SEED_BYTES)};
}

void setUp()
{
    headless = std::make_unique<support::HeadlessEngine>();
    folder = std::make_unique<support::TemporaryFolder>();
    engine::Files::addSearchPath(folder->path().string(), true);
    gameFont = fileText(support::contentFolder() / "files" / GAME_FONT);
}

void tearDown()
{
    headless.reset();
    folder.reset();
}

void feed(std::string_view input)
{
    std::string font = gameFont;
    font.replace(0, std::min(input.size(), font.size()), input);
    engine::Files::write(folder->path() / FONT, font);
    engine::FontLibrary::shared()->forgetFiles(FONT);
    engine::FontAtlasCache::shared().forget(FONT);

    for (const float size : {1.f, 24.f, engine::LARGEST_LABEL_FONT_SIZE}) {
        engine::Label* label = engine::Label::create(std::string(TEXT), FONT, size);
        label->enableOutline(engine::colors::blue, engine::LARGEST_OUTLINE_SIZE);
        engine::director().getRunningScene()->addChild(label);
        engine::director().step(support::HeadlessEngine::frameTime);
        label->removeFromParent();
    }
    engine::director().step(support::HeadlessEngine::frameTime);  // lets go of what nothing holds
    engine::FontAtlasCache::shared().forget(FONT);
    engine::Misses::take();
}

}  // namespace fuzz
