#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/GlyphStore.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>

#include <set>

using namespace engine;
using testing::Contains;

namespace {

/// The game's font with its em set to that many units: two bytes of its 'head' table, as a damaged pack may hold it.
std::string fontWithEm(uint16_t em)
{
    std::string font = Files::read(support::ScratchAssets::FONT).value_or("");
    const auto number = [&](size_t at, size_t bytes) {
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<uint8_t>(font.at(at + i));
        return value;
    };
    constexpr size_t DIRECTORY = 12;
    constexpr size_t RECORD = 16;
    constexpr size_t EM_IN_HEAD = 18;
    for (size_t table = 0; table < number(4, 2); ++table) {
        const size_t record = DIRECTORY + table * RECORD;
        if (font.compare(record, 4, "head") != 0)
            continue;
        const size_t at = number(record + 8, 4) + EM_IN_HEAD;
        font.at(at) = static_cast<char>(em >> 8);
        font.at(at + 1) = static_cast<char>(em & 0xFF);
        return font;
    }
    ADD_FAILURE() << "the font has no head table";
    return font;
}

/// Full-width kana, each one em wide in the game's font.
std::u32string kana(size_t count)
{
    std::u32string text;
    for (char32_t character = U'ぁ'; text.size() < count; ++character)
        text += character;
    return text;
}

class GlyphBudgetTest : public support::EngineTest {
protected:
    Label* label(const std::u32string& text, const std::string& font, float size, int32_t outline = 0)
    {
        Label* made = show(Label::create(utf::toUtf8(text), font, size));
        if (outline > 0)
            made->enableOutline(colors::blue, outline);
        made->setPosition(320, 500);
        made->getContentSize();  // lays it out
        return made;
    }

    static std::set<int32_t> pagesOf(const Label& text, std::u32string_view characters)
    {
        std::set<int32_t> pages;
        for (const char32_t character : characters) {
            const LetterDefinition* letter = text.getAtlas()->find(character);
            if (letter && !letter->source.size.isEmpty())
                pages.insert(letter->page);
        }
        return pages;
    }

    support::ScratchAssets assets;
};

// A kana is 1,000 units wide: at an em of E units and a size of S pixels its advance is 1000 * S / E, and the bound is
// 8 * S, so an em of 125 is at it and 124 just past.
TEST_F(GlyphBudgetTest, AGlyphPastEightEmsIsRefusedBeforeItIsDrawnAndRecorded)
{
    struct Case {
        uint16_t em;
        float size;
        int32_t outline;
        int advance;  ///< 0 for a refused glyph
    };
    const Case cases[] = {{1000, 40, 0, 40}, {125, 40, 0, 320}, {125, 40, 4, 320}, {124, 40, 0, 0},
                          {124, 40, 4, 0},   {16, 512, 0, 0},   {16, 512, 64, 0}};
    for (const Case& test : cases) {
        const std::string file = fmt::format("em{}.ttf", test.em);
        assets.write(file, fontWithEm(test.em));
        const std::unique_ptr<Font> font = Font::create({file, test.size, test.outline});
        ASSERT_TRUE(font) << file;

        const GlyphBitmap glyph = font->renderGlyph(U'あ');
        EXPECT_EQ(glyph.advance, test.advance) << file << " " << test.outline;
        EXPECT_EQ(font->getAdvance(U'あ'), test.advance) << file;
        EXPECT_EQ(glyph.empty(), test.advance == 0) << file;
        EXPECT_LE(glyph.width, 8 * test.size + 2 * test.outline + 2) << file;
        if (test.advance == 0)
            EXPECT_THAT(Misses::take(), Contains(Miss{"glyph", file}));
        else
            EXPECT_TRUE(Misses::take().empty()) << file;
    }
}

TEST_F(GlyphBudgetTest, TheTextOfARefusedFontGoesOnWithoutItsGlyphs)
{
    assets.write("em16.ttf", fontWithEm(16));
    Label* damaged = label(U"あいう", "em16.ttf", 512);
    EXPECT_EQ(damaged->getAtlas()->find(U'あ'), nullptr);
    EXPECT_THAT(Misses::take(), Contains(Miss{"glyph", "em16.ttf"}));

    Label* sound = label(U"■", support::ScratchAssets::FONT, 80);
    EXPECT_EQ(pixelAt(sound->getLetter(0)->getWorldPosition()), colors::white);
}

// An outlined kana of 200 pixels takes a page to itself, so 40 of them would take 40 pages.
TEST_F(GlyphBudgetTest, ASetOfPagesStopsAtItsBudgetAndItsTextKeepsItsWidth)
{
    const std::u32string many = kana(40);
    Label* text = label(many, support::ScratchAssets::FONT, 200, 64);
    ASSERT_EQ(text->getStringLength(), 40);

    EXPECT_EQ(text->getAtlas()->getPages()->getPageCount(), GlyphPages::MOST_PAGES);
    EXPECT_LE(pagesOf(*text, many).size(), GlyphPages::MOST_PAGES);
    EXPECT_TRUE(text->getAtlas()->getPages()->isFull());
    EXPECT_EQ(text->getContentSize().width, 40 * 200);
    EXPECT_THAT(Misses::take(), Contains(Miss{"glyph pages", support::ScratchAssets::FONT}));

    // Texts of other sets are drawn as before, and a new renderer gives the full set a fresh start.
    Label* plain = label(U"■", support::ScratchAssets::FONT, 80);
    EXPECT_EQ(pixelAt(plain->getLetter(0)->getWorldPosition()), colors::white);
    text->removeFromParent();
    events().dispatch(eventNames::rendererRecreated);
    Label* outlined = label(U"■", support::ScratchAssets::FONT, 80, 8);
    outlined->setTextColor(colors::green);
    EXPECT_EQ(pixelAt(outlined->getLetter(0)->getWorldPosition()), colors::green);
    EXPECT_TRUE(Misses::take().empty());
}

TEST_F(GlyphBudgetTest, AllSetsTogetherKeepToTheirBytes)
{
    const std::string font = Files::read(support::ScratchAssets::FONT).value_or("");
    const std::u32string many = kana(20);
    constexpr int64_t OUTLINED_PAGE = int64_t{GlyphPages::PAGE_SIZE} * GlyphPages::PAGE_SIZE * 2;
    constexpr int64_t FULL_SETS = GlyphPages::MOST_BYTES / (OUTLINED_PAGE * int64_t{GlyphPages::MOST_PAGES});
    std::vector<Label*> texts;
    for (int64_t copy = 0; copy <= FULL_SETS; ++copy) {
        const std::string file = fmt::format("copy{}.ttf", copy);
        assets.write(file, font);
        texts.push_back(label(many, file, 200, 64));
        EXPECT_LE(GlyphPages::getBytesInAll(), GlyphPages::MOST_BYTES);
    }
    EXPECT_EQ(texts.front()->getAtlas()->getPages()->getPageCount(), GlyphPages::MOST_PAGES);
    EXPECT_TRUE(pagesOf(*texts.back(), many).empty());
    EXPECT_EQ(texts.back()->getContentSize().width, 20 * 200);
    EXPECT_THAT(Misses::take(), Contains(Miss{"glyph pages", fmt::format("copy{}.ttf", FULL_SETS)}));
}

TEST_F(GlyphBudgetTest, ALabelsTextIsCutToItsLongest)
{
    for (const size_t length : {Label::LONGEST_TEXT, Label::LONGEST_TEXT + 1, size_t{8} << 20}) {
        Label* text = Label::create();
        text->setName("long");
        text->setString(utf::toUtf8(std::u32string(length, U'あ')));
        EXPECT_EQ(utf::length(text->getString()), std::min(length, Label::LONGEST_TEXT));
        const std::vector<Miss> misses =
            length > Label::LONGEST_TEXT ? std::vector{Miss{"text", "long"}} : std::vector<Miss>{};
        EXPECT_EQ(Misses::take(), misses) << length;
    }
}

TEST_F(GlyphBudgetTest, GlyphsDrawnAheadKeepToTheirBytes)
{
    // Kana and the first ideographs: some 80 MB of outlined glyphs at this size.
    std::u32string many = kana(80);
    for (char32_t character = U'一'; many.size() < 400; ++character)
        many += character;
    GlyphStore::shared().prepare({support::ScratchAssets::FONT, 200, 64}, many);
    // The store stops once it is past its budget, so one glyph at most lies beyond it.
    constexpr size_t LARGEST = size_t{FontAtlas::LARGEST_GLYPH_SIDE} * FontAtlas::LARGEST_GLYPH_SIDE * 2;
    EXPECT_LE(GlyphStore::shared().getBytes(), GlyphStore::MOST_BYTES + LARGEST);
    EXPECT_LT(GlyphStore::shared().size(), many.size());
    EXPECT_GT(GlyphStore::shared().size(), GlyphStore::MOST_BYTES / LARGEST);
    GlyphStore::shared().clear();
}

}  // namespace
