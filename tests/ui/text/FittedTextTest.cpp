/*
 * Checks how a label's font size is chosen from master data by screen and text length. The three
 * entry points, which set plain text, set marked text or measure text already shown, have to agree
 * on the size. Every label starts at the layout's size, so a label that still has it was left
 * alone.
 */
#include "ui/text/FittedText.h"

#include "engine/widgets/Text.h"
#include "support/EngineTest.h"
#include "support/MasterData.h"
#include "support/ScratchAssets.h"
#include "ui/nodes/Element.h"

using namespace engine;

namespace {

constexpr int32_t SCREEN = 13;
constexpr int32_t UNSIZED_SCREEN = 14;
constexpr float LAYOUT_SIZE = 30;

class FittedText : public support::EngineTest {
protected:
    void SetUp() override
    {
        // Screen 13 leads to size set 4, which gives 24 for up to 4 characters and 20 for up to 8.
        // Screen 14 has no row, so its labels have nothing to look up.
        ASSERT_TRUE(master.patch("m_text_size_screen_info", {R"("screen_id": 13, "textsize_id": 4)"})
                        .patch("m_text_size_param", {R"("textsize_id": 4, "word_count": 4, "textsize": 24)",
                                                     R"("textsize_id": 4, "word_count": 8, "textsize": 20)"})
                        .load());
    }

    Text* label() { return show(Text::create("", assets.FONT, LAYOUT_SIZE)); }

    support::ScratchAssets assets;
    support::MasterData master;
};

TEST_F(FittedText, TakesTheScreensSizeForTheTextsLengthOrKeepsTheLayouts)
{
    // "abc" fits the row for 4, and "abcdefg", with 7 characters, needs the row for 8. The 12
    // characters of "far too long" exceed both rows and take the size of the longest one instead
    // of falling back to the layout's 30.
    const std::tuple<int32_t, std::string, float> cases[] = {{SCREEN, "abc", 24},
                                                             {SCREEN, "abcdefg", 20},
                                                             {SCREEN, "far too long", 20},
                                                             {UNSIZED_SCREEN, "abc", LAYOUT_SIZE}};
    for (const auto& [screen, text, size] : cases) {
        Text* plain = label();
        ui::fitText(plain, screen, text);
        EXPECT_EQ(std::pair(plain->getString(), plain->getFontSize()), std::pair(text, size)) << text;

        Text* marked = label();
        ui::formatInto(marked, screen, text);
        EXPECT_EQ(std::pair(marked->getString(), marked->getFontSize()), std::pair(text, size)) << text;

        Text* shown = label();
        shown->setString(text);
        ui::fitShownText(shown, screen);
        EXPECT_EQ(shown->getFontSize(), size) << text;
    }
    // A null label has to be accepted and ignored.
    ui::fitShownText(nullptr, SCREEN);
}

TEST_F(FittedText, AMarkedTextIsSizedByItsWholeMarkupAndDrawnInBlackLetters)
{
    Text* marked = label();
    // The markup is 25 characters long, beyond the row for 8, so the size is 20. The three letters
    // that are shown would have given 24. The c outside the tag is drawn in black, not in the
    // white of the label.
    ui::formatInto(marked, SCREEN, "[color FF0000]ab[/color]c");
    EXPECT_EQ(marked->getString(), "abc");
    EXPECT_EQ(marked->getFontSize(), 20) << "the length counted is that of the markup, as the master data expects";
    EXPECT_EQ(marked->getTextColor().rgb(), colors::white) << "the letters carry the colours";
    EXPECT_EQ(marked->getRenderer()->getLetter(0)->getColor(), colors::red);
    EXPECT_EQ(marked->getRenderer()->getLetter(2)->getColor(), colors::black);
}

}  // namespace
