/*
 * Checks how text is broken into lines, turned into glyph bitmaps and drawn as labels. Two tests
 * call the line breaker and the distance field directly with small worked inputs; the others show
 * labels through a fixture and read back pixels, letter boxes and draw calls. Asking a label for
 * its size lays it out, which places its glyphs on the pages of an atlas, so the tests that look
 * into an atlas ask for a size or a letter first. Atlases of one font can share pages, which is
 * why some tests keep a second label around.
 */
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/text/DistanceField.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontSizes.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// Each character is one unit wide and a line holds five, so the expected breaks can be counted by
// hand. In "ab cd  ef" the first five characters fill the line and both spaces at the break
// vanish.
TEST(LineBreaker, BreaksBetweenWordsAndJapaneseCharacters)
{
    // The last two cases move a character down early: 。 may not begin a line, so お goes with it,
    // and 「 may not end one, although it would be the fifth character.
    const std::pair<std::u32string, std::string> cases[] = {{U"one two three", "one|two|three"},
                                                            {U"ab cd  ef", "ab cd|ef"},
                                                            {U"a\n\nb\n", "a||b|"},
                                                            {U"unbreakable", "unbre|akabl|e"},
                                                            {U"あいうえおかき", "あいうえお|かき"},
                                                            {U"あいうえお。か", "あいうえ|お。か"},
                                                            {U"あいうえ「お」", "あいうえ|「お」"}};
    for (const auto& [text, expected] : cases) {
        std::string lines;
        // Every line gets a bar in front, so an empty line still shows: "a", nothing, "b", nothing
        // becomes "|a||b|".
        for (const TextLine& line : breakLines(text, std::vector<float>(text.size(), 1), 5, WrapMode::Word))
            lines += "|" + utf::toUtf8(text.substr(line.begin, line.end - line.begin));
        // Drops the bar before the first line. If no line came back, substr would throw, as 1 is
        // past the end of an empty string.
        EXPECT_EQ(lines.substr(1), expected);
    }
}

// The field is 16 pixels wide for a glyph of 10, a margin of 3 on each side. The glyph's left edge
// lies between columns 2 and 3, so the values pass 128 there: 120 half a pixel outside, 136 half a
// pixel inside.
TEST(DistanceField, FallsSixteenLevelsAPixelAcrossAnEdge)
{
    const GlyphBitmap field = makeDistanceField({.width = 10, .height = 10, .pixels = std::vector<uint8_t>(100, 255)});
    ASSERT_EQ(field.width, 16);
    // Row 8 is far enough from the top and bottom edges that the left edge is the nearest for all
    // six columns.
    EXPECT_THAT(std::vector(&field.pixels[8 * 16], &field.pixels[8 * 16 + 6]),
                testing::ElementsAre(88, 104, 120, 136, 152, 168));
}

// Shows labels of the test font at a fixed place. Google Test builds a new fixture for each test,
// so fonts written to the assets by one test belong to that test's fixture.
class LabelTest : public support::EngineTest {
protected:
    // The position is the centre of the label's box, which the overflow test relies on when the
    // box grows.
    Label* label(const std::string& text, float size = 24)
    {
        Label* made = show(Label::create(text, assets.FONT, size));
        made->setPosition(320, 500);
        return made;
    }

    support::ScratchAssets assets;
};

TEST_F(LabelTest, OverflowDecidesWhatALongTextDoes)
{
    // The text has 36 characters, so letter 35 below is its last.
    Label* text = label("Lanterns sway over the river tonight");
    text->setDimensions({150, 40});
    // Taken while the box is still fixed at 150 by 40: Grow must keep this number of lines and its
    // width, and change only the height.
    const int32_t lines = text->getLineCount();
    EXPECT_GT(lines, 2);

    text->setOverflow(Overflow::Grow);
    EXPECT_EQ(text->getBoundingBox().size, Size(150, lines * text->getLineHeight()));
    EXPECT_EQ(text->getBoundingBox().center(), Vec2(320, 500));

    // Clamp keeps the box, so the first letter is there and the last, which no longer fits, is
    // null.
    text->setOverflow(Overflow::Clamp);
    EXPECT_NE(text->getLetter(0), nullptr);
    EXPECT_EQ(text->getLetter(35), nullptr);

    text->setOverflow(Overflow::Shrink);
    EXPECT_LT(text->getShownFontSize(), 24);
    // Letter positions are in the label's own space, so they are compared with a box at the
    // origin, not at (320, 500).
    EXPECT_TRUE(Rect(0, 0, 150, 40).contains(text->getLetter(35)->getPosition()));
}

TEST_F(LabelTest, LettersCountInUtf16AndCanBeTintedAndHidden)
{
    // The first character lies outside the basic plane and takes two UTF-16 units, 0 and 1. The
    // space is 2 and the squares are 3 and 4, which makes five. The second half of a pair and a
    // space have no letter.
    Label* text = label("\U00020B9F ■■", 80);
    EXPECT_EQ(text->getStringLength(), 5);
    EXPECT_EQ(text->getLetter(1), nullptr);
    EXPECT_EQ(text->getLetter(2), nullptr);
    // Both places are noted before the second square is hidden, so the pixel checked later is
    // where it used to be.
    const Vec2 third = text->getLetter(3)->getWorldPosition();
    const Vec2 fourth = text->getLetter(4)->getWorldPosition();

    text->getLetter(3)->setColor(colors::red);
    text->getLetter(4)->setVisible(false);
    EXPECT_EQ(pixelAt(third), colors::red);
    EXPECT_EQ(pixelAt(fourth), colors::black);

    // Only a space is added, so the squares keep their indices. Both are white again: a tint or a
    // hidden state does not outlast the text it was set on.
    text->setString("\U00020B9F ■■ ");
    EXPECT_EQ(pixelAt(text->getLetter(3)->getWorldPosition()), colors::white);
    EXPECT_EQ(pixelAt(text->getLetter(4)->getWorldPosition()), colors::white);
}

TEST_F(LabelTest, AnOutlineSurroundsTheGlyphInOneDrawCallAndSurvivesANewRenderer)
{
    Label* text = label("■", 80);
    text->setTextColor(colors::green);
    text->enableOutline(colors::blue, 8);
    events().dispatch(eventNames::rendererRecreated);

    // The letter's box includes its outline: 5 pixels in from the left is still within the 8 of
    // the stroke.
    const Rect box = text->getLetter(0)->getScreenBox();
    EXPECT_EQ(pixelAt(box.center()), colors::green);
    EXPECT_EQ(pixelAt({box.minX() + 5, box.center().y}), colors::blue);
    EXPECT_EQ(countDrawCalls(), 1);
}

// A drama's outline command and a layout's outline both come from downloaded files.
TEST_F(LabelTest, AnOutlineFarTooWideIsDrawnAtTheWidestAndItsGlyphsStaySmall)
{
    for (const int32_t size : {20000, 40000000}) {
        Label* text = label("A", 24);
        text->enableOutline(colors::blue, size);
        EXPECT_EQ(text->getOutlineSize(), LARGEST_OUTLINE_SIZE) << size;

        // The font is also built without a label, so that it has to limit the outline by itself
        // and cannot lean on the label's limit.
        FontConfig config;
        config.file = assets.FONT;
        config.size = 24;
        config.outlineSize = size;
        const std::unique_ptr<Font> font = Font::create(config);
        ASSERT_TRUE(font);
        ASSERT_EQ(font->getOutlineSize(), LARGEST_OUTLINE_SIZE) << size;
        const GlyphBitmap glyph = font->renderGlyph(U'A');
        // The stroke reaches the widest outline around a glyph of at most the font's size, and no further.
        EXPECT_EQ(glyph.channels, 2);
        // Wider than the stroke's two sides together, so the outline was really drawn at its limit
        // and not dropped.
        EXPECT_GT(glyph.width, 2 * LARGEST_OUTLINE_SIZE);
        EXPECT_LE(glyph.width, 24 + 2 * LARGEST_OUTLINE_SIZE + 2);
        EXPECT_LE(glyph.height, 24 + 2 * LARGEST_OUTLINE_SIZE + 2);
    }
}

TEST_F(LabelTest, OutlinedLettersBetweenPicturesOfASheetShareTheirCall)
{
    const Ref<Texture> sheet = Texture::create(Image::filled(8, 8, colors::white));
    // Each picture uses the inner 6 by 6 pixels of the sheet and is scaled up to the given
    // rectangle, hence the division by 6.
    const auto picture = [this, &sheet](const Rect& rect, Rgb color) {
        Sprite* sprite = show(Sprite::create(sheet.get()));
        sprite->setTextureRect({1, 1, 6, 6});
        sprite->setAnchorPoint(anchor::bottomLeft);
        sprite->setPosition(rect.origin);
        sprite->setScale(rect.size.width / 6, rect.size.height / 6);
        sprite->setColor(color);
        return sprite;
    };
    picture({0, 0, 640, 1136}, colors::red);
    Label* text = label("■", 80);
    text->setTextColor(colors::green);
    text->enableOutline(colors::blue, 8);
    const Rect box = text->getLetter(0)->getScreenBox();
    // Over the letter's right half.
    picture({box.center().x + 10, 0, 640, 1136}, colors::yellow);

    // Red picture, outlined letter and yellow picture overlap and so must be drawn in this order;
    // still they take a single call. The four pixels below prove that the order held.
    EXPECT_EQ(countDrawCalls(), 1);
    EXPECT_EQ(pixelAt(box.center()), colors::green);
    EXPECT_EQ(pixelAt({box.minX() + 5, box.center().y}), colors::blue);
    EXPECT_EQ(pixelAt({box.minX() - 5, box.center().y}), colors::red);
    EXPECT_EQ(pixelAt({box.maxX() - 5, box.center().y}), colors::yellow);
}

TEST_F(LabelTest, SizesOfOneFontShareTheirPagesAndAreDrawnInOneCall)
{
    Label* small = label("■", 40);
    Label* large = label("■", 80);
    // Moves the large square off the small one, so that each can be read on its own.
    large->setPositionY(300);
    ASSERT_NE(small->getAtlas(), large->getAtlas());
    EXPECT_EQ(small->getAtlas()->getPages(), large->getAtlas()->getPages());
    EXPECT_EQ(countDrawCalls(), 1);

    // A new renderer empties the shared pages for both sizes, and both are drawn again.
    events().dispatch(eventNames::rendererRecreated);
    EXPECT_EQ(pixelAt(small->getLetter(0)->getWorldPosition()), colors::white);
    EXPECT_EQ(pixelAt(large->getLetter(0)->getWorldPosition()), colors::white);
    EXPECT_EQ(countDrawCalls(), 1);

    // Clearing one size leaves the other its glyphs, and the cleared one packs onto pages of its own.
    small->getAtlas()->clear();
    EXPECT_NE(large->getAtlas()->find(U'■'), nullptr);
    EXPECT_NE(small->getAtlas()->getPages(), large->getAtlas()->getPages());
    EXPECT_EQ(pixelAt(small->getLetter(0)->getWorldPosition()), colors::white);
    EXPECT_EQ(pixelAt(large->getLetter(0)->getWorldPosition()), colors::white);
}

TEST_F(LabelTest, AnAtlasOutlivesItsLabelsSoThatTheSharedPagesDoNotTakeItsGlyphsTwice)
{
    label("■", 40);  // keeps the shared pages alive, as the texts of a screen always do
    Label* passing = label("■", 80);
    // Lays the text out, which places the glyph. Without it, find could return null and the
    // dereference below would fail.
    ASSERT_GT(passing->getContentSize().width, 0);
    // A weak reference, so the test itself does not keep the atlas alive.
    const Weak<FontAtlas> atlas = passing->getAtlas();
    // Copied by value, to compare with what the atlas holds after the label has gone.
    const LetterDefinition placed = *atlas->find(U'■');
    passing->removeFromParent();
    stepFrames();

    // A screen shown again asks for the same size: it gets the same atlas, and its glyph where it was.
    Label* again = label("■", 80);
    ASSERT_GT(again->getContentSize().width, 0);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(again->getAtlas(), atlas.get());
    EXPECT_EQ(again->getAtlas()->find(U'■')->source, placed.source);
    EXPECT_EQ(again->getAtlas()->find(U'■')->page, placed.page);
}

TEST_F(LabelTest, ManyGlyphsSpillOntoFurtherPages)
{
    std::u32string kana;
    // These 82 kana at size 100 need more than one page. The filler is hidden but still laid out,
    // so its glyphs take the room and the square lands on a later page.
    for (char32_t character = U'ぁ'; character < U'ん'; ++character)
        kana += character;
    Label* filler = label(utf::toUtf8(kana), 100);
    filler->setVisible(false);
    ASSERT_GT(filler->getContentSize().width, 0);

    Label* text = label("■", 100);
    EXPECT_EQ(pixelAt(text->getLetter(0)->getWorldPosition()), colors::white);
    EXPECT_GT(text->getAtlas()->find(U'■')->page, 0);
}

TEST_F(LabelTest, ADamagedFontLeavesItEmptyAndAnUnknownNameMeansTheSystemFont)
{
    assets.write("bad.ttf", "not a font");
    Label* text = label("Hello");
    EXPECT_FALSE(text->setFontConfig({"bad.ttf"}));
    // The label had a size before; a font that fails to load takes its text away instead of
    // keeping the old font.
    EXPECT_EQ(text->getContentSize(), Size());
    EXPECT_THAT(Misses::take(), testing::ElementsAre(Miss{"font", "bad.ttf"}));

    text = Label::create("Hello", "Some Sans", 24);
    EXPECT_GT(text->getContentSize().width, 24);
    // Text in the system font has a size but no single letters to reach.
    EXPECT_EQ(text->getLetter(0), nullptr);
}

}  // namespace

TEST_F(LabelTest, HalfWidthKatakanaThatTheFaceLacksAreDrawnWithTheFullWidthForms)
{
    Label* half = label("ﾊｲｽｺｱ", 40);
    Label* full = label("ハイスコア", 40);
    ASSERT_NE(half->getLetter(0), nullptr);
    // Equal sizes mean that the half-width text also takes full-width advances, not half of them.
    EXPECT_EQ(half->getContentSize(), full->getContentSize());
    EXPECT_EQ(half->getLetter(4)->getContentSize(), full->getLetter(4)->getContentSize());
}

TEST_F(LabelTest, UpAndDownArrowsThatTheFaceLacksAreDrawnAsTriangles)
{
    for (const auto& [arrow, triangle] : {std::pair{"↑", "▲"}, std::pair{"↓", "▼"}}) {
        Label* drawn = label(arrow, 40);
        Label* standIn = label(triangle, 40);
        // Guards the dereference below, since a character without a glyph would give a null
        // letter.
        ASSERT_NE(drawn->getLetter(0), nullptr) << arrow;
        EXPECT_EQ(drawn->getLetter(0)->getContentSize(), standIn->getLetter(0)->getContentSize()) << arrow;
    }
}
