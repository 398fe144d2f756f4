#include "engine/services/PendingWork.h"
#include "engine/widgets/web/WebAddress.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>
#include <httplib.h>

using namespace engine;
using testing::ElementsAre;

namespace {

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

class WebViewTest : public support::EngineTest {
protected:
    void SetUp() override
    {
        web = show(WebView::create());
        web->setAnchorPoint(anchor::bottomLeft);
        web->setContentSize({400, 400});
        web->setOnFinished([this](const std::string& address) { heard.push_back(address); });
        web->setOnFailed([this](const std::string& address) { heard.push_back("failed " + address); });
    }

    support::ScratchAssets assets;
    WebView* web = nullptr;
    std::vector<std::string> heard;
};

TEST_F(WebViewTest, ShowsAStyledPageScrollsItAndFollowsALink)
{
    assets.writePicture("html/red.png", 100, 100, colors::red);
    assets.write("html/page.css",
                 "body { margin: 0 } div { height: 1500px; background: #0000ff } a { display: block }");
    assets.write("html/page.html",
                 "<link rel=stylesheet href=page.css><img src=red.png><div></div><a href=next.html>On</a>");
    assets.write("html/next.html", "<p>Arrived</p>");
    web->loadFile("html/page.html");
    EXPECT_TRUE(heard.empty());
    stepFrames(2);
    EXPECT_EQ(pixelAt({50, 350}), colors::red);
    EXPECT_EQ(pixelAt({300, 350}), colors::white);

    web->scrollToBottom();
    EXPECT_EQ(pixelAt({300, 350}), colors::blue);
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
    const std::string url = fmt::format("http://127.0.0.1:{}/help/page", server.bind_to_any_port("127.0.0.1"));
    server.set_keep_alive_max_count(1);
    std::jthread serving([&] { server.listen_after_bind(); });

    web->postUrl(url, "name=Mika");
    for (int request = 0; request < 2; ++request) {
        EXPECT_TRUE(PendingWork::waitFor(PendingWork::Kind::Request, std::chrono::seconds(60)));
        stepFrames(1);
    }
    server.stop();
    EXPECT_THAT(heard, ElementsAre(url));
    EXPECT_THAT(web->getShownText(), testing::HasSubstr("Mika"));
    EXPECT_EQ(pixelAt({300, 100}), colors::blue);
}

TEST_F(WebViewTest, ReportsFailuresButNotAbandonedLoads)
{
    web->loadHtml("<p>Never</p>");
    web->loadFile("absent.html");
    stepFrames(2);
    web->loadUrl("file:///etc/passwd");
    while (web->isLoading())
        stepFrames(1);
    web->loadHtml("<p>Never</p>");
    web->removeFromParent();
    ReleasePool::drain();
    stepFrames(2);
    EXPECT_THAT(heard, ElementsAre("failed absent.html", "failed file:///etc/passwd"));
}

}  // namespace
