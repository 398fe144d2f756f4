/*
 * Checks how a mail message with URL tags becomes text with links that can be tapped, along with
 * the shortening of titles and the count of days left. takeUrlSpans strips the tags and reports
 * where the addresses stand, and splitLinkLines groups the glyphs of a link into lines. On screen
 * formatUrlMessage lays a text over the hidden letters of an address and adds touch areas. The
 * positions found in the stripped text return in the names of those nodes, so the first half of
 * the tests explains the numbers in the last.
 */
#include "screens/mail/MailLayer.h"
#include "engine/services/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

using Span = std::tuple<int32_t, int32_t, std::string>;

// takeUrlSpans changes the text it is given, so the plain text is read back from the same string
// after the call. The spans become tuples, which can be compared with the expected lists directly.
// The pointer plain must not be null.
std::vector<Span> spansOf(const std::string& message, std::string* plain)
{
    std::u16string text = utf::toUtf16(message);
    std::vector<Span> spans;
    for (const MailLayer::UrlReplace& span : MailLayer::takeUrlSpans(text)) {
        // Both forms of the address in a span have to agree.
        EXPECT_EQ(utf::toUtf8(span.url16), span.url);
        spans.emplace_back(span.start, span.end, span.url);
    }
    *plain = utf::toUtf8(text);
    return spans;
}

TEST(MailLinks, LoseTheirTagsAndKeepTheirPlaceInTheText)
{
    // Positions count UTF-16 units in the text without its tags, and the end is exclusive. In the
    // first case the address follows 4 units and is 13 long, hence 4 to 17. In the Japanese case
    // "日本 " counts as 3 units, not as its 7 bytes.
    const struct {
        const char* message;
        const char* plain;
        std::vector<Span> spans;
    } cases[] = {
        {"See <URL>https://a.b/c</URL> now.", "See https://a.b/c now.", {{4, 17, "https://a.b/c"}}},
        {"At the end <URL>x:y</URL>", "At the end x:y", {{11, 14, "x:y"}}},
        {"<URL>a:b</URL> and <URL>c:d</URL>", "a:b and c:d", {{0, 3, "a:b"}, {8, 11, "c:d"}}},
        {"Plain text", "Plain text", {}},
        {"Never <URL>closed", "Never closed", {}},
        // A closing tag before its opening one takes that one with it; the search goes on.
        {"Wrong </URL>way<URL> round", "Wrong way round", {}},
        {"</URL>x<URL>y <URL>z:w</URL>", "xy z:w", {{3, 6, "z:w"}}},
        {"Empty <URL></URL>pair", "Empty pair", {}},
        {"日本 <URL>https://例え.jp</URL>", "日本 https://例え.jp", {{3, 16, "https://例え.jp"}}},
    };
    for (const auto& c : cases) {
        std::string plain;
        EXPECT_EQ(spansOf(c.message, &plain), c.spans) << c.message;
        EXPECT_EQ(plain, c.plain) << c.message;
    }
}

TEST(MailLinks, GetATouchAreaForEachLineAndNoneForBlanks)
{
    using Glyph = std::optional<MailLayer::GlyphBox>;
    // The boxes differ only in their last value. The step of 30 from 100 to 70 is more than the 15
    // passed to splitLinkLines, so going from one to the other begins a new line.
    const Glyph top = MailLayer::GlyphBox{0, 10, 100};
    const Glyph next = MailLayer::GlyphBox{0, 10, 70};
    const auto lines = [](const std::vector<Glyph>& glyphs) {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const MailLayer::LinkLine& line : MailLayer::splitLinkLines(glyphs, 15))
            found.emplace_back(line.first, line.last);
        return found;
    };
    using Lines = std::vector<std::pair<int32_t, int32_t>>;
    // First and last are both inclusive, and they index the whole list with its blanks.
    EXPECT_EQ(lines({top, top, top}), (Lines{{0, 2}}));
    EXPECT_EQ(lines({top, top, next, next}), (Lines{{0, 1}, {2, 3}}));
    // After a blank the next line begins on the next glyph that exists, and trailing blanks make nothing.
    EXPECT_EQ(lines({top, std::nullopt, std::nullopt, top, std::nullopt}), (Lines{{0, 0}, {3, 3}}));
    // A leading blank is skipped, so the first line begins at index 1.
    EXPECT_EQ(lines({std::nullopt, top, next}), (Lines{{1, 1}, {2, 2}}));
    EXPECT_EQ(lines({std::nullopt, std::nullopt}), Lines{});
    EXPECT_EQ(lines({}), Lines{});
}

TEST(MailTitles, CountWideCharactersTwiceAndNeverSplitAPair)
{
    const auto repeat = [](const std::string& unit, int32_t times) {
        std::string text;
        for (int32_t i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    // A title may be 28 wide, with these characters counting 2 and Latin letters 1. A longer one
    // keeps at most 27 and gains the ellipsis: 14 wide characters fit exactly, 15 are cut to 13,
    // which is 26.
    EXPECT_EQ(MailLayer::shortenTitle(repeat("灯", 14)), repeat("灯", 14));
    EXPECT_EQ(MailLayer::shortenTitle(repeat("灯", 15)), repeat("灯", 13) + "…");
    EXPECT_EQ(MailLayer::shortenTitle(repeat("a", 28)), repeat("a", 28));
    EXPECT_EQ(MailLayer::shortenTitle(repeat("a", 29)), repeat("a", 27) + "…");
    // Each of these is two units of width 2: seven fit, and an eighth cuts back to six, not to six and a half.
    EXPECT_EQ(MailLayer::shortenTitle(repeat("🏮", 7)), repeat("🏮", 7));
    EXPECT_EQ(MailLayer::shortenTitle(repeat("🏮", 8)), repeat("🏮", 6) + "…");
    // The letter and six lanterns take 25, and half of the next pair would fill the 27 exactly.
    // The cut must still fall before the whole pair.
    EXPECT_EQ(MailLayer::shortenTitle("a" + repeat("🏮", 8)), "a" + repeat("🏮", 6) + "…");
    EXPECT_EQ(MailLayer::shortenTitle(""), "");
    // The bytes ff and fe never occur in UTF-8. A title that cannot be decoded comes back
    // unchanged, even though it is longer than the limit.
    const std::string broken = "\xff\xfe" + repeat("a", 40);
    EXPECT_EQ(MailLayer::shortenTitle(broken), broken);
}

// The time left is cut down to whole days and held between 0 and 99, so a limit already passed
// gives 0 and never a negative number.
TEST(MailLimits, ShowWholeDaysFromNoneToNinetyNine)
{
    constexpr int32_t now = 1'768'014'000, day = 86'400;
    EXPECT_EQ(MailLayer::daysLeft(now - 1, now), 0);
    EXPECT_EQ(MailLayer::daysLeft(now, now), 0);
    EXPECT_EQ(MailLayer::daysLeft(0, now), 0);
    // One second short of a full day still counts as none.
    EXPECT_EQ(MailLayer::daysLeft(now + day - 1, now), 0);
    EXPECT_EQ(MailLayer::daysLeft(now + 3 * day + 5, now), 3);
    EXPECT_EQ(MailLayer::daysLeft(now + 200 * day, now), 99);
    // The difference is about 3.9 thousand million, more than an int32_t holds, so it has to be
    // computed in a wider type to reach the cap of 99.
    EXPECT_EQ(MailLayer::daysLeft(INT32_MAX, -now), 99);
}

// Puts a real text into a scroll view, because the places of the links depend on how the letters
// are laid out.
class MailLinksOnScreen : public support::GameTest {
protected:
    /// A message in a text as wide as the detail dialog's, in a scroll view.
    std::vector<Node*> format(const std::string& message, float width)
    {
        auto* view = show(ScrollView::create({480, 400}));
        auto* text = Text::create(message, "fonts/Display.ttf", 24);
        text->setAnchorPoint({0, 1});
        text->setTextAreaSize({width, 0});
        text->setPosition(20, 380);
        view->addChild(text);
        _text = text;
        auto* layer = show(engine::create<MailLayer>());
        // The text still holds the raw message with its tags at this point; formatting replaces it
        // and adds the link nodes beside it.
        layer->formatUrlMessage(message, view, text);
        return view->getInnerContainer()->getChildren();
    }

    // Keeps the order of the nodes. The prefix "Link" matches both the overlaid texts and the
    // touch areas.
    static std::vector<std::string> named(const std::vector<Node*>& nodes, std::string_view prefix)
    {
        std::vector<std::string> names;
        for (const Node* node : nodes) {
            if (node->getName().starts_with(prefix))
                names.push_back(node->getName());
        }
        return names;
    }

    Text* _text = nullptr;
};

TEST_F(MailLinksOnScreen, LayTheAddressOverItsPlaceWithATouchAreaPerLine)
{
    const std::vector<Node*> shown = format("Go to <URL>https://orvn.example/rules</URL> now.", 440);
    EXPECT_EQ(_text->getString(), "Go to https://orvn.example/rules now.");
    // The name carries the start of the address, 6 units after "Go to ", and then the number of
    // the area, counted from 0.
    EXPECT_THAT(named(shown, "LinkArea"), ElementsAre("LinkArea_6_0"));
    ASSERT_THAT(named(shown, "LinkText"), ElementsAre("LinkText_6_0"));
    auto* overlay = static_cast<Text*>(_text->getParent()->find("LinkText_6_0"));
    EXPECT_EQ(overlay->getString(), "https://orvn.example/rules");
    // The letters under the overlay are hidden, so that the address is not drawn twice, while the
    // text around it stays visible.
    EXPECT_FALSE(_text->getLetter(6)->isVisible());
    EXPECT_TRUE(_text->getLetter(0)->isVisible());
    // The overlay's first letter lies where the hidden one does.
    const Rect under = _text->getLetter(6)->getBoundingBox();
    const Vec2 hidden = _text->getParent()->toLocal(_text->getRenderer()->toWorld(under.origin));
    const Vec2 over =
        _text->getParent()->toLocal(overlay->getRenderer()->toWorld(overlay->getLetter(0)->getBoundingBox().origin));
    EXPECT_NEAR(hidden.x, over.x, 0.5);
    EXPECT_NEAR(hidden.y, over.y, 0.5);

    // At a width of 300 this address cannot stay on one line. The exact number of areas depends on
    // the font, so the check asks for at least two.
    const std::vector<Node*> wrapped =
        format("The route: <URL>https://orvn.example/festival/lanterns/the-night-parade-route</URL>", 300);
    EXPECT_GE(named(wrapped, "LinkArea").size(), 2u);
}

TEST_F(MailLinksOnScreen, LeaveBrokenTagsAsPlainText)
{
    EXPECT_THAT(named(format("Never <URL>closed", 440), "Link"), IsEmpty());
    EXPECT_EQ(_text->getString(), "Never closed");
    EXPECT_THAT(named(format("Wrong </URL>way<URL> round", 440), "Link"), IsEmpty());
    EXPECT_EQ(_text->getString(), "Wrong way round");
    // The blank inside the address ends one area and the next letter begins another, just as in
    // splitLinkLines.
    EXPECT_THAT(named(format("A gap: <URL>https://a.b/c d</URL>", 440), "LinkArea"),
                ElementsAre("LinkArea_7_0", "LinkArea_7_1"));
}

}  // namespace
