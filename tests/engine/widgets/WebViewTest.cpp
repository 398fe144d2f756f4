/*
 * Checks how web addresses are resolved, how a view loads and reports pages, and how a page limits
 * what it holds. The view tests start a load and then step frames, since pages arrive and
 * callbacks run only as frames pass. The page tests drive the same cycle by hand: lay out, take
 * the requests this raised, supply bytes for them, then lay out again to see the result. What a
 * page refuses is added to a shared list of misses, so those tests empty the list before they
 * start.
 */
#include "engine/services/Misses.h"
#include "engine/services/PendingWork.h"
#include "engine/services/Utf.h"
#include "engine/text/FontConfig.h"
#include "engine/widgets/web/WebAddress.h"
#include "engine/widgets/web/WebPage.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>
#include <httplib.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// A reference is resolved against the address of the page that holds it. In the first case the
// slash inside the query does not count as a folder, so the picture is found in /x/, and its
// fragment is dropped. A path from the root stays on the page's host, and one starting with two
// slashes changes the host but keeps the scheme.
TEST(WebAddress, KeepsRemotePagesAwayFromFiles)
{
    const std::array<std::string, 3> cases[] = {{"https://a.test/x/y?q=/z", "pic.png#top", "https://a.test/x/pic.png"},
                                                {"https://a.test/x/y", "/etc/passwd", "https://a.test/etc/passwd"},
                                                {"https://a.test", "y", "https://a.test/y"},
                                                {"https://a.test/x", "//b.test/y", "https://b.test/y"},
                                                {"https://a.test/x", "file:///etc/passwd", ""},
                                                {"html/terms.html", "style.css", "html/style.css"},
                                                {"html/terms.html", "../../secret", ""},
                                                {"", "dat/sysmes.json", ""}};
    for (const auto& [base, reference, expected] : cases)
        EXPECT_EQ(resolveWebAddress(base, reference), expected) << reference;
}

// Shows one view and logs what it reports, finished and failed loads in one list, so that a test
// can check their order as well.
class WebViewTest : public support::EngineTest {
protected:
    void SetUp() override
    {
        web = show(WebView::create());
        // With its corner at the bottom left and 400 by 400 in size, the view's points are the
        // screen's: y = 350 is 50 below its top.
        web->setAnchorPoint(anchor::bottomLeft);
        web->setContentSize({400, 400});
        web->setOnFinished([this](const std::string& address) { heard.push_back(address); });
        web->setOnFailed([this](const std::string& address) { heard.push_back("failed " + address); });
    }

    support::ScratchAssets assets;
    WebView* web = nullptr;
    std::vector<std::string> heard;
};

// The picture is 100 high and the div 1,500, so the link lies far below the view until it is
// scrolled.
TEST_F(WebViewTest, ShowsAStyledPageScrollsItAndFollowsALink)
{
    assets.writePicture("html/red.png", 100, 100, colors::red);
    assets.write("html/page.css",
                 "body { margin: 0 } div { height: 1500px; background: #0000ff } a { display: block }");
    assets.write("html/page.html",
                 "<link rel=stylesheet href=page.css><img src=red.png><div></div><a href=next.html>On</a>");
    assets.write("html/next.html", "<p>Arrived</p>");
    web->loadFile("html/page.html");
    // Loading reports nothing from within the call; the callback comes with a later frame.
    EXPECT_TRUE(heard.empty());
    stepFrames(2);
    // Inside the picture, 50 from the left and from the top. The second point is to the right of
    // it on the same line, where the page is still blank.
    EXPECT_EQ(pixelAt({50, 350}), colors::red);
    EXPECT_EQ(pixelAt({300, 350}), colors::white);

    web->scrollToBottom();
    EXPECT_EQ(pixelAt({300, 350}), colors::blue);
    // At the bottom of the page the link is the last line, and as a block it can be hit across its
    // whole width.
    tap({12, 12});
    stepFrames(2);
    EXPECT_THAT(web->getShownText(), testing::HasSubstr("Arrived"));
    EXPECT_THAT(heard, ElementsAre("html/page.html", "html/next.html"));
}

TEST_F(WebViewTest, PostsAFormAndFetchesThePagesStyles)
{
    httplib::Server server;
    server.Post("/help/page", [](const auto& request, auto& answer) {
        answer.set_content("<link rel=stylesheet href=page.css><p>" + request.get_param_value("name"), "text/html");
    });
    server.Get("/help/page.css",
               [](const auto&, auto& answer) { answer.set_content("html { background: #00f }", "text/css"); });
    // The port is bound before the thread starts, so the address is known here and the request
    // cannot come before the port is taken.
    const std::string url = fmt::format("http://127.0.0.1:{}/help/page", server.bind_to_any_port("127.0.0.1"));
    // One request per connection, so the server is not left holding an idle connection open when
    // it is stopped.
    server.set_keep_alive_max_count(1);
    // The thread joins when it goes out of scope, and it ends only once the server is stopped. An
    // ASSERT that returned before the stop below would therefore hang the test.
    std::jthread serving([&] { server.listen_after_bind(); });

    web->postUrl(url, "name=Mika");
    // The page comes first and its style sheet second. The frame after each wait hands over the
    // answer, and the first of them is what raises the request for the sheet.
    for (int request = 0; request < 2; ++request) {
        EXPECT_TRUE(PendingWork::waitFor(PendingWork::Kind::Request, std::chrono::seconds(60)));
        stepFrames(1);
    }
    server.stop();
    // The sheet's own load is not reported, only the page's.
    EXPECT_THAT(heard, ElementsAre(url));
    EXPECT_THAT(web->getShownText(), testing::HasSubstr("Mika"));
    EXPECT_EQ(pixelAt({300, 100}), colors::blue);
}

TEST_F(WebViewTest, ReportsFailuresButNotAbandonedLoads)
{
    // Replaced at once by the next load, so it is abandoned and must not be heard of.
    web->loadHtml("<p>Never</p>");
    web->loadFile("absent.html");
    stepFrames(2);
    web->loadUrl("file:///etc/passwd");
    // Steps until the view is done rather than for a fixed number of frames. The next load must
    // not start earlier, or this failure would be abandoned too.
    while (web->isLoading())
        stepFrames(1);
    web->loadHtml("<p>Never</p>");
    web->removeFromParent();
    // Lets go of what the pool still holds, so the frames below run after the view was removed in
    // the middle of a load. The view is not used after this.
    ReleasePool::drain();
    stepFrames(2);
    EXPECT_THAT(heard, ElementsAre("failed absent.html", "failed file:///etc/passwd"));
}

/// A page of pictures, one a line, each as tall as it is; it asks for them all.
std::vector<std::string> pictures(size_t count, std::string& html)
{
    // Without margins and with every picture as a block, the page's height is the sum of its
    // pictures' heights.
    html = "<body style='margin: 0'>";
    std::vector<std::string> addresses;
    for (size_t i = 0; i < count; ++i) {
        // Kept in page order, which the tests compare with the order of the requests.
        addresses.push_back(fmt::format("p{}.png", i));
        html += fmt::format("<img src={} style='display: block'>", addresses.back());
    }
    return addresses;
}

std::string png(int32_t width, int32_t height)
{
    // An opaque white picture: it packs into a small file however many bytes it takes once
    // decoded. The sides are widened before they are multiplied, so the product is not computed in
    // 32 bits.
    const Image picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0xFF)};
    const std::vector<uint8_t> bytes = picture.encodePng();
    return {bytes.begin(), bytes.end()};
}

// A picture of the largest sides takes 4096 * 4096 * 4 bytes, all that a page's pictures may take: the first is kept,
// the second is just past the budget and the rest far past it.
TEST(WebPage, KeepsItsPicturesToTheirBytesAndShowsTheRestAsEmptyBoxes)
{
    Misses::take();
    std::string html;
    const std::vector<std::string> addresses = pictures(40, html);
    WebPage page(html);
    // Laying out is what finds the pictures, so it has to come before the requests are taken.
    page.layOut(400, 400);
    EXPECT_EQ(page.takeRequests(), addresses);
    const std::string large = png(LARGEST_PICTURE_SIDE, LARGEST_PICTURE_SIDE);
    for (const std::string& address : addresses)
        page.supply(address, large);
    page.layOut(400, 400);
    // Only the first picture adds height; the 39 refused ones add none.
    EXPECT_EQ(page.getHeight(), LARGEST_PICTURE_SIDE);
    const std::vector<Miss> misses = Misses::take();
    EXPECT_EQ(misses.size(), addresses.size() - 1);
    EXPECT_THAT(misses, testing::Contains(Miss{"picture", "p1.png"}));
    EXPECT_THAT(misses, testing::Contains(Miss{"picture", "p39.png"}));
}

// Turns each pair of digits into a byte, so "ffd8" gives 0xFF and 0xD8. A last digit without a
// partner is ignored.
std::string fromHex(std::string_view hex)
{
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

// The sides are read from a PNG's or a JPEG's header before it is decoded; any other format is refused unread, such as
// a PPM whose samples are wider than a byte, which the system's decoder reads far past its end.
TEST(WebPage, TakesPngAndJpegPicturesAndRefusesOtherFormatsBeforeTheyAreDecoded)
{
    Misses::take();
    // A red JPEG of 4 by 2 pixels.
    const std::string jpeg =
        fromHex("ffd8ffe000104a46494600010200000100010000fffe00104c61766335392e33372e31303000ffdb004300083c3c473c4752"
                "5252525252615a61656565616161616565656c6c6c7f7f7f6c6c6c65656c6c78787f7f8a8e8a83837f838e8e969696b4b4ac"
                "acd2d2d9ffffffffc4004c000101000000000000000000000000000000060101010000000000000000000000000000060710"
                "0100000000000000000000000000000000110100000000000000000000000000000000ffc000110800020004030122000211"
                "00031100ffda000c03010002110311003f008b00517f7fffd9");
    const std::pair<std::string, std::string> pictures[] = {
        {"a.jpg", jpeg}, {"b.ppm", "P6 4096 1 65535\n"}, {"c.png", png(3, 5)}, {"d.gif", "GIF89a"}};
    std::string html = "<body style='margin: 0'>";
    for (const auto& [address, bytes] : pictures)
        html += fmt::format("<img src={} style='display: block'>", address);
    WebPage page(html);
    page.layOut(400, 400);
    // All four are asked for: the format is judged by the bytes that arrive, not by the ending of
    // the name.
    ASSERT_EQ(page.takeRequests().size(), std::size(pictures));
    for (const auto& [address, bytes] : pictures)
        page.supply(address, bytes);
    page.layOut(400, 400);
    // The JPEG is 2 high and the PNG 5; the two refused pictures add nothing.
    EXPECT_EQ(page.getHeight(), 2 + 5);
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"picture", "b.ppm"}, Miss{"picture", "d.gif"}));
    const Rgba red = page.paint(0, 8).at(1, 1);
    // JPEG does not keep colours exactly, so the red is checked within limits.
    EXPECT_GT(red.r, 0xF0);
    EXPECT_LT(red.g, 0x10);
}

// Cut at the bound, between two characters: the last one, three bytes long, is across it when the page is one byte
// longer.
TEST(WebPage, CutsItsTextToItsLongestBetweenTwoCharacters)
{
    constexpr size_t LONGEST = WebPage::LONGEST_TEXT;
    const struct {
        size_t bytes;
        size_t shown;
    } cases[] = {{LONGEST, LONGEST - 3}, {LONGEST + 1, LONGEST - 5}, {size_t{8} << 20, LONGEST - 3}};
    // The tag takes 3 bytes and the kana 3, so the page is exactly the given number of bytes. At
    // the bound all but the tag is shown. One byte more and the kana is dropped whole, leaving
    // LONGEST + 1 - 6 letters. At 8 MB the cut falls among the letters, so only the tag's 3 bytes
    // are missing.
    for (const auto& [bytes, shown] : cases) {
        Misses::take();
        WebPage page("<p>" + std::string(bytes - 6, 'a') + "あ");
        page.layOut(400, 400);
        EXPECT_EQ(page.getText().size(), shown) << bytes;
        const std::vector<Miss> misses = bytes > LONGEST ? std::vector{Miss{"page text", "html"}} : std::vector<Miss>{};
        EXPECT_EQ(Misses::take(), misses) << bytes;
    }
}

TEST(WebPage, KeepsItsStyleSheetsToTheirBytesTogether)
{
    const std::string margins = "body{margin:0}";
    // Has its margin set inline and serves as the measure: a page of the same height must have
    // applied b.css.
    WebPage unmargined("<body style='margin: 0'><p style='margin: 0'>x");
    unmargined.layOut(400, 400);
    // The rule is 14 bytes long. With room for 14 both sheets fill the limit exactly; with 13 the
    // second is one byte over and is refused.
    for (const size_t room : {margins.size(), margins.size() - 1}) {
        Misses::take();
        WebPage page("<link rel=stylesheet href=a.css><link rel=stylesheet href=b.css><p style='margin: 0'>x");
        page.layOut(400, 400);
        // The extra parentheses keep the macro from splitting its argument at the comma within the
        // braces.
        ASSERT_EQ(page.takeRequests(), (std::vector<std::string>{"a.css", "b.css"}));
        // One long comment, which uses up the bytes without changing any style. The 4 are its
        // opening and closing marks.
        page.supply("a.css", "/*" + std::string(WebPage::LONGEST_TEXT - room - 4, ' ') + "*/");
        page.supply("b.css", margins);
        page.layOut(400, 400);
        if (room == margins.size()) {
            EXPECT_TRUE(Misses::take().empty());
            EXPECT_EQ(page.getHeight(), unmargined.getHeight());
        } else {
            EXPECT_THAT(Misses::take(), ElementsAre(Miss{"page text", "b.css"}));
        }
    }
}

TEST(WebPage, AsksForSixtyFourPicturesAtMost)
{
    Misses::take();
    std::string html;
    std::vector<std::string> addresses = pictures(66, html);
    WebPage page(html);
    page.layOut(400, 400);
    // The page still names 66 pictures; only the expected requests are cut to the first 64.
    addresses.resize(64);
    EXPECT_EQ(page.takeRequests(), addresses);
    for (const std::string& address : addresses)
        page.supply(address, png(1, 1));
    page.layOut(400, 400);
    EXPECT_EQ(page.getHeight(), 64);
    // The two pictures past the limit are recorded although they were never asked for.
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"picture", "p64.png"}, Miss{"picture", "p65.png"}));
}

// At 256 pixels a kana takes some 50 KB: four sizes of 80 of them take 16 MB, twice what a page's glyphs may take.
TEST_F(WebViewTest, KeepsTheGlyphsOfAllItsSizesToTheirBytesAndTheRestTakeTheirRoom)
{
    std::string kana;
    for (char32_t character = U'ぁ'; character < U'ぁ' + 80; ++character)
        kana += utf::toUtf8(std::u32string(1, character));
    const auto heightOf = [](const std::string& html) {
        WebPage page("<body style='margin: 0'>" + html);
        page.layOut(400, 400);
        return page.getHeight();
    };
    std::string html;
    int alone = 0;
    // Sizes one pixel apart, so each needs glyphs of its own and none can be reused.
    for (const int size : {256, 255, 254, 253}) {
        const std::string paragraph = fmt::format("<p style='font-size: {}px; margin: 0'>{}</p>", size, kana);
        alone += heightOf(paragraph);
        html += paragraph;
    }
    // Each size alone takes about 4 MB, half of the budget, so nothing is refused yet.
    EXPECT_TRUE(Misses::take().empty());
    // Glyphs that are left out keep their advance, so the lines break as before and the height
    // stays the sum.
    EXPECT_EQ(heightOf(html), alone);
    // Recorded once for the page, not once for each glyph left out.
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"page glyphs", defaultFontFile()}));
}

}  // namespace
