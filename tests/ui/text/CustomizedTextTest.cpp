/*
 * Checks customized fonts and labels, the atlas cache behind them, and text whose letters get
 * their own colours. The first tests work upwards from glyph bitmaps to shared atlases and to
 * character maps cut from a picture. The later ones set a string and then read back both the
 * string that is shown and the colours of its letters, so letter indexes count the characters left
 * after markup or pronouns have been handled. Fonts and pictures come from the fixture's scratch
 * assets.
 */
#include "ui/text/CustomizedText.h"

#include "data/master/records/PlayerRecords.h"
#include "engine/layout/ObjectFactory.h"
#include "support/EngineTest.h"
#include "support/MasterData.h"
#include "support/ScratchAssets.h"
#include "ui/text/CustomizedFontAtlasCache.h"
#include "ui/text/CustomizedFontCharMap.h"
#include "ui/text/CustomizedLabel.h"
#include "ui/text/RichText.h"

using namespace engine;

namespace {

class CustomizedTextTest : public support::EngineTest {
protected:
    support::ScratchAssets assets;
    const std::string font = assets.FONT;
};

TEST_F(CustomizedTextTest, OnlyTheVerticalFormsDifferFromTheEnginesGlyphs)
{
    const auto plain = Font::create({font, 32});
    const auto customized = CustomizedFontFreeType::create(font, 32, GlyphSet::Dynamic, "", false, 0);
    EXPECT_EQ(customized->getGlyphBitmap(u'あ').pixels, plain->renderGlyph(U'あ').pixels);
    EXPECT_FALSE(customized->getGlyphBitmap(u'ー').empty());
    EXPECT_NE(CustomizedLabel::create("ー", font, 32)->getAtlas(), Label::create("ー", font, 32)->getAtlas());
    EXPECT_EQ(CustomizedLabel::createWithTTF("text", "absent.ttf", 32), nullptr);
}

TEST_F(CustomizedTextTest, AtlasesAreSharedByKeyUntilTheLastHolderLetsGo)
{
    // A Weak pointer does not keep the atlas alive, so its survival past the frame shows that a
    // counted holder remains. The second request differs in its last field alone and still gets
    // the same atlas, so that field is no part of the key. Two requests make two holders, hence
    // the count of 2.
    const Weak<FontAtlas> atlas = CustomizedFontAtlasCache::getFontAtlasTTF({font, 20, 2, false});
    stepFrames();
    EXPECT_EQ(CustomizedFontAtlasCache::getFontAtlasTTF({font, 20, 2, true}), atlas.get());
    EXPECT_EQ(atlas->getReferenceCount(), 2);
    EXPECT_TRUE(CustomizedFontAtlasCache::releaseFontAtlas(atlas));
    // The release above leaves one holder. Unloading the font drops the atlas regardless, so the
    // next release finds nothing to let go and returns false.
    CustomizedFontAtlasCache::unloadFontAtlasTTF(font);
    EXPECT_FALSE(CustomizedFontAtlasCache::releaseFontAtlas(atlas));
    EXPECT_FALSE(atlas);
}

TEST_F(CustomizedTextTest, ACharacterMapIsCutIntoWholeCells)
{
    assets.writePicture("fonts/digits.png", 35, 40, colors::white);
    // A 35 by 40 picture holds three whole columns of 10 and two rows of 20, and the last 5 pixels
    // of width are ignored. That makes six cells, for '0' to '5'. '4' is cell 4, in row 1 and
    // column 1, so its source starts at (10, 20), while '6' would be a seventh cell.
    assets.write("fonts/digits.plist",
                 R"({"texture": "digits.png", "itemWidth": 10, "itemHeight": 20, "firstChar": 48})");
    const FontAtlas* atlas = CustomizedFontCharMap::create("fonts/digits.plist")->createFontAtlas();
    EXPECT_EQ(atlas->find(U'4')->source, Rect(10, 20, 10, 20));
    EXPECT_EQ(atlas->find(U'6'), nullptr);
}

TEST_F(CustomizedTextTest, PronounsAreRemovedOrReplacedAndTinted)
{
    support::MasterData master;
    ASSERT_TRUE(master
                    .patch("pronoun", {R"("id": 1, "text": "$A", "color_r": 255, "color_g": 0, "color_b": 0)",
                                       R"("id": 2, "text": "$B", "color_r": 0, "color_g": 0, "color_b": 255)",
                                       R"("id": 3, "text": "")"})
                    .load());
    CustomizedText* text = CustomizedText::create("x$Ay$A", font, 24, true);
    EXPECT_EQ(text->getString(), "xy");

    // The $A in x$Ay becomes "$A$B", and the $B in that result then becomes "b", giving "x$Aby".
    // The new $A is not replaced again, which would never end. Letters 1 and 2 are the literal $A
    // in red, letter 3 is the blue b, and the y after them is white again.
    text->_pronounResolver = [](const PronounInfo& pronoun) { return pronoun.id == 1 ? "$A$B" : "b"; };
    text->setString("x$Ay");
    EXPECT_EQ(text->getString(), "x$Aby");
    for (const auto& [index, color] :
         {std::pair(0, colors::white), {2, colors::red}, {3, colors::blue}, {4, colors::white}})
        EXPECT_EQ(text->getLetter(index)->getColor(), color) << index;
}

TEST_F(CustomizedTextTest, StandsInForALoadedText)
{
    Node* root = LayoutLoader::load({"flag.csb", R"({"root": {"children": [
        {"kind": "text", "name": "Caption", "tag": 4, "text": "Harbour", "fontSize": 30, "size": [120, 80],
         "position": [10, 20], "rotation": 5, "outline": {"size": 2}, "children": [{"name": "Mark"}]},
        {"name": "Front"}]}})"});
    Text* source = root->find<Text>("Caption");
    auto* text = dynamic_cast<CustomizedText*>(ObjectFactory::create("CustomizedText"));
    text->standinUiText(source);

    EXPECT_EQ(root->find("Caption/Mark")->getParent(), text);
    EXPECT_EQ(root->find("Caption_original"), source);
    EXPECT_EQ(root->getChildren().back()->getName(), "Front");
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(text->getTag(), 4);
    // Letter 6 is the last of "Harbour". Its box matches only if font size, alignment in the box,
    // position and rotation all agree, since an error in one of them shows most at the far end.
    EXPECT_EQ(text->getLetter(6)->getScreenBox(), source->getLetter(6)->getScreenBox());
}

TEST_F(CustomizedTextTest, MarkupTintsItsRunsAndAnUnclosedTagStaysText)
{
    Text* text = Text::create("", font, 24);
    text->setTextColor(colors::green);
    RichText(text).setRichString("あ[color F00]いう[/color]e[color 00F]x");
    EXPECT_EQ(text->getString(), "あいうe[color 00F]x");
    for (const auto& [index, color] :
         {std::pair(0, colors::green), {1, colors::red}, {2, colors::red}, {3, colors::green}})
        EXPECT_EQ(text->getLetter(index)->getColor(), color) << index;

    // With four digits each one is doubled, so 8 becomes an alpha of 0x88. Six digits leave the
    // alpha at 255, and with eight the last pair is the alpha, 0x80 being 128.
    EXPECT_EQ(RichText::extractColor("1238"), Rgba(0x11, 0x22, 0x33, 0x88));
    EXPECT_EQ(RichText::extractColor("102030"), Rgba(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(RichText::extractColor("00FF0080"), Rgba(0, 255, 0, 128));
}

}  // namespace
