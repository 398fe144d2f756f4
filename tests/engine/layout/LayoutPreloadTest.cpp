#include "engine/layout/LayoutPreload.h"
#include "engine/services/Misses.h"
#include "engine/services/WorkerThread.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/text/GlyphStore.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace engine;

namespace {

constexpr int32_t SCREENS = 12;

/// Each screen is a layout that nests a part of its own, and each of the two has a sheet; every sheet cuts its frame
/// from one shared page, which has a white point, as the interface's sheet has.
class LayoutPreloadTest : public support::EngineTest {
protected:
    LayoutPreloadTest() : support::EngineTest()
    {
        assets.writePicture("page.png", 16, 16, colors::white);
        for (int32_t screen = 0; screen < SCREENS; ++screen) {
            for (const char* part : {"screen", "part"}) {
                assets.write(fmt::format("{}{}.plist", part, screen),
                             fmt::format(R"({{"texture": "page.png", "white": [8, 8], "frames": {{
                                 "{}{}": {{"rect": [0, 0, 16, 16]}}}}}})",
                                         part, screen));
            }
            assets.write(fmt::format("part{}.csb", screen),
                         fmt::format(R"({{"sheets": ["part{0}.plist"], "root": {{"children": [
                             {{"kind": "sprite", "name": "Dot", "picture": "part{0}"}}]}}}})",
                                     screen));
            assets.write(fmt::format("screen{}.csb", screen),
                         fmt::format(R"({{"sheets": ["screen{0}.plist"], "root": {{"children": [
                             {{"kind": "sprite", "name": "Back", "picture": "screen{0}"}},
                             {{"kind": "layout", "file": "part{0}.csb", "name": "Part"}}]}}}})",
                                     screen));
        }
    }
    ~LayoutPreloadTest() override
    {
        LayoutLoader::purge();
        spriteFrames().clear();
        textures().clear();
    }

    static std::string screen(int32_t index) { return fmt::format("screen{}.csb", index); }

    support::ScratchAssets assets;
};

TEST_F(LayoutPreloadTest, LoadsTheSheetsOfALayoutAndOfThoseNestedInItWithoutBuildingANode)
{
    preloadLayout(screen(0));

    EXPECT_TRUE(spriteFrames().isSheetLoaded("screen0.plist"));
    EXPECT_TRUE(spriteFrames().isSheetLoaded("part0.plist"));
    EXPECT_FALSE(spriteFrames().isSheetLoaded("screen1.plist"));
    EXPECT_EQ(spriteFrames().find("part0")->texture, textures().find("page.png"));
    EXPECT_TRUE(Misses::take().empty());
}

TEST_F(LayoutPreloadTest, ALayoutThatNestsItselfOrIsMissingEndsThePreloading)
{
    assets.write("loop.csb", R"({"sheets": ["screen0.plist"], "root": {"children": [
        {"kind": "layout", "file": "loop.csb"}, {"kind": "layout", "file": "absent.csb"}]}})");
    preloadLayout("loop.csb");

    EXPECT_TRUE(spriteFrames().isSheetLoaded("screen0.plist"));
    EXPECT_THAT(Misses::take(), testing::ElementsAre(Miss{"layout", "absent.csb"}));
}

// The loading scene's worker preloads the next screen's layouts while the main thread goes on building and drawing:
// here both reach the same files, sheets and page at once, from opposite ends.
TEST_F(LayoutPreloadTest, AWorkerPreloadsWhileTheMainThreadBuildsAndDrawsTheSameLayouts)
{
    WorkerThread worker;
    worker.start([] {
        for (int32_t index = 0; index < SCREENS; ++index)
            preloadLayout(screen(index));
    });
    for (int32_t index = SCREENS - 1; index >= 0; --index) {
        Node* root = show(LayoutLoader::load(screen(index)));
        ASSERT_NE(root, nullptr) << index;
        root->setPosition(50, 50);
        EXPECT_EQ(pixelAt({50, 50}), colors::white) << index;
        root->removeFromParent();
    }
    worker.join();

    for (int32_t index = 0; index < SCREENS; ++index) {
        EXPECT_TRUE(spriteFrames().isSheetLoaded(fmt::format("part{}.plist", index))) << index;
        EXPECT_EQ(spriteFrames().find(fmt::format("screen{}", index))->texture, textures().find("page.png"));
    }
    EXPECT_TRUE(textures().find("page.png")->getWhitePoint().has_value());
    EXPECT_TRUE(Misses::take().empty());
}

// A worker that preloads a layout also draws the glyphs of its texts, in each text's style, and the texts that the
// main thread builds then take them all: the screen looks just as it does when the main thread draws them itself.
TEST_F(LayoutPreloadTest, TheTextsOfAPreloadedLayoutAreDrawnAheadJustAsTheirAtlasesDrawThem)
{
    assets.write("texts.csb", fmt::format(R"({{"root": {{"children": [
        {{"kind": "text", "text": "Lantern Lane", "font": "{0}", "fontSize": 30, "position": [40, 900]}},
        {{"kind": "text", "text": "Stage 1-3", "font": "{0}", "fontSize": 26, "position": [40, 800],
          "outline": {{"color": "#2b2338", "size": 3}}}},
        {{"kind": "text", "text": "FEVER!", "font": "{0}", "position": [40, 700], "glow": "#ffc857",
          "outline": {{"color": "#000000"}}}},
        {{"kind": "button", "position": [40, 600], "size": [200, 64],
          "title": {{"text": "OK", "font": "{0}", "fontSize": 28, "outline": {{"color": "#14102e"}}}}}}]}}}})",
                                          assets.FONT));
    const auto drawTexts = [this] {
        Node* root = show(LayoutLoader::load("texts.csb"));
        Image image = director().capture();
        root->removeFromParent();
        FontAtlasCache::shared().purge();
        return image;
    };
    const Image drawnHere = drawTexts();
    ASSERT_NE(std::ranges::adjacent_find(drawnHere.pixels, std::not_equal_to{}), drawnHere.pixels.end());

    WorkerThread worker;
    worker.start([] {
        preloadLayout("texts.csb");
        GlyphStore::shared().closeFonts();
    });
    worker.join();
    EXPECT_EQ(GlyphStore::shared().size(), 23u);  // the letters of each style, a letter of a style once
    const Image drawnAhead = drawTexts();

    EXPECT_EQ(GlyphStore::shared().size(), 0u);
    EXPECT_EQ(drawnAhead.pixels, drawnHere.pixels);
    EXPECT_TRUE(Misses::take().empty());
    GlyphStore::shared().clear();
}

}  // namespace
