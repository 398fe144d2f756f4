/*
 * Writes small JSON layouts to scratch assets, loads them through LayoutLoader and checks the
 * nodes, timelines and misses that come back. The loader keeps parsed files by name, so a test
 * that rewrites a file must first drop the parsed copy with purge or takeParsed, or it would be
 * given the old content. Font and outline sizes out of range are brought to the nearest limit,
 * while a malformed file yields null and one miss.
 */
#include "engine/services/Misses.h"
#include "engine/text/FontSizes.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>

using namespace engine;

namespace {

class LayoutLoaderTest : public support::EngineTest {
protected:
    support::ScratchAssets assets;
};

TEST_F(LayoutLoaderTest, BuildsEveryKind)
{
    assets.writePicture("red.png", 20, 10, colors::red);
    assets.write("all.csb", R"({"root": {"opacity": 128, "children": [
        {"kind": "sprite", "name": "Sprite", "picture": "red.png", "position": [5, 6], "custom": "note"},
        {"kind": "image", "name": "Image", "picture": "red.png", "size": [50, 40]},
        {"kind": "text", "name": "Text", "text": "Hi", "size": [200, 0], "outline": {"color": "#102030", "size": 3}},
        {"kind": "button", "name": "Button", "picture": "red.png", "title": {"text": "OK"}, "enabled": false},
        {"kind": "scroll", "name": "List", "size": [100, 100], "innerSize": [100, 300], "children": [
            {"kind": "check", "name": "Check", "selected": true}]},
        {"kind": "bar", "name": "Bar", "picture": "red.png", "percent": 25},
        {"kind": "slider", "name": "Slider", "picture": "red.png", "percent": 30}]}})");
    int reported = 0;
    Node* root = LayoutLoader::load("all.csb", [&](Node*) { ++reported; });

    // The callback hears of nine nodes: the root, its seven children and the check box inside the
    // list.
    EXPECT_EQ(reported, 9);
    // The sprite is centred on its position: 5 - 20 / 2 = -5 and 6 - 10 / 2 = 1.
    EXPECT_EQ(root->find<Sprite>("Sprite")->getBoundingBox(), Rect(-5, 1, 20, 10));
    EXPECT_EQ(root->find("Sprite")->getCustomProperty(), "note");
    // Setting the 20 by 10 picture again must not shrink the view, whose size comes from the
    // layout.
    root->find<ImageView>("Image")->setPicture("red.png");
    EXPECT_EQ(root->find<ImageView>("Image")->getRenderer()->getContentSize(), Size(50, 40));
    EXPECT_EQ(root->find<Text>("Text")->getRenderer()->getEffectColor(), Rgba(0x10, 0x20, 0x30, 255));
    // The layout gives a height of 0, which leaves the height to the text.
    EXPECT_GT(root->find<Text>("Text")->getContentSize().height, 24);
    EXPECT_EQ(root->find<Button>("Button")->getTitle(), "OK");
    EXPECT_FALSE(root->find<Button>("Button")->isEnabled());
    // A list opens at its top: with y upwards, content 300 high in a view of 100 sits at 100 - 300
    // = -200.
    EXPECT_EQ(root->find<ScrollView>("List")->getInnerPosition(), Vec2(0, -200));
    EXPECT_TRUE(root->find<CheckBox>("List/Check")->isSelected());
    // Only the root sets an opacity; it has to pass through the list to reach the check box.
    EXPECT_EQ(root->find("List/Check")->getDisplayedColor().a, 128);
    // The bar shows 25 percent of the picture's width of 20.
    EXPECT_EQ(root->find<LoadingBar>("Bar")->getRenderer()->getContentSize().width, 5);
    EXPECT_EQ(root->find<Slider>("Slider")->getPercent(), 30);
    EXPECT_TRUE(Misses::take().empty());
}

TEST_F(LayoutLoaderTest, NestedLayoutsRunTheirOwnTimelinesEvenAfterRecycling)
{
    // The animation turns the dot one degree a frame, so its angle tells how many frames have
    // played.
    assets.write("inner.csb", R"({"root": {"name": "Root", "children": [{"name": "Dot", "id": 1}]}, "timeline": {
        "animations": {"spin": [0, 90]}, "tracks": [{"node": 1, "property": "rotation", "keys": [[0, 0], [90, 90]]}]}})");
    // Looping starts by itself, while Cued stands still until the outer track starts it at frame
    // 4.
    assets.write("outer.csb", R"({"root": {"children": [
        {"kind": "layout", "file": "inner.csb", "name": "Looping", "animation": "spin", "loop": true},
        {"kind": "layout", "file": "inner.csb", "name": "Cued", "id": 1, "tag": 7}]}, "timeline": {
        "animations": {"go": [0, 8]}, "tracks": [{"node": 1, "property": "play", "keys": [[4, {"animation": "spin"}]]}]}})");
    // This reference keeps the tree alive while it is out of the scene further down.
    const Ref<Node> root = show(LayoutLoader::loadAnimated("outer.csb"));
    Timeline::of(root)->play("go");
    stepFrames(10);

    EXPECT_FLOAT_EQ(root->find("Looping/Dot")->getRotation(), 10);
    // Cued was started at frame 4 of 10, so it has played about 6. The tolerance leaves open
    // whether it also steps in the frame that starts it.
    EXPECT_NEAR(root->find("Cued/Dot")->getRotation(), 6, 1);
    EXPECT_EQ(root->find("Cued")->getActionByTag(7), Timeline::of(root->find("Cued")));

    root->removeFromParent();
    // The recycled tree gets a fresh outer timeline, but Looping keeps its own and goes on from 10
    // to 15 instead of starting over.
    show(root.get())->runAction(LayoutLoader::loadTimeline("outer.csb"));
    stepFrames(5);
    EXPECT_FLOAT_EQ(root->find("Looping/Dot")->getRotation(), 15);
}

TEST_F(LayoutLoaderTest, FontSizesStayWithinWhatAScreenCanShow)
{
    // The sizes are text so that they enter the JSON exactly as written, among them an exponent
    // and a whole number too large for 64 bits.
    const std::pair<const char*, float> cases[] = {{"1e30", LARGEST_LABEL_FONT_SIZE},
                                                   {"99999999999999999999", LARGEST_LABEL_FONT_SIZE},
                                                   {"50000", LARGEST_LABEL_FONT_SIZE},
                                                   {"-3", 1},
                                                   {"0", 1},
                                                   {"30", 30}};
    for (const auto& [size, expected] : cases) {
        assets.write("sized.csb", fmt::format(R"({{"root": {{"children": [{{"kind": "text", "name": "Text",
            "text": "Lanterns", "size": [200, 40], "fontSize": {}, "font": "{}"}}]}}}})",
                                              size, assets.FONT));
        LayoutLoader::purge();
        Node* root = LayoutLoader::load("sized.csb");
        ASSERT_NE(root, nullptr) << size;
        const Label* label = root->find<Text>("Text")->getRenderer();
        EXPECT_EQ(label->getFontSize(), expected) << size;
        // The size shown may be smaller than the size asked for, so only its upper bound is
        // checked.
        EXPECT_LE(label->getShownFontSize(), expected) << size;
    }
}

TEST_F(LayoutLoaderTest, OutlinesStayWithinWhatAGlyphCanCarry)
{
    // The values 65 and 64 test both sides of the limit, and a negative size becomes no outline at
    // all.
    const std::pair<int64_t, int32_t> cases[] = {{20000, LARGEST_OUTLINE_SIZE},
                                                 {40000000, LARGEST_OUTLINE_SIZE},
                                                 {65, LARGEST_OUTLINE_SIZE},
                                                 {64, 64},
                                                 {4, 4},
                                                 {-3, 0}};
    for (const auto& [size, expected] : cases) {
        assets.write("outlined.csb", fmt::format(R"({{"root": {{"children": [{{"kind": "text", "name": "Text",
            "text": "A", "font": "{}", "outline": {{"size": {}}}}}]}}}})",
                                                 assets.FONT, size));
        LayoutLoader::purge();
        Node* root = LayoutLoader::load("outlined.csb");
        ASSERT_NE(root, nullptr) << size;
        EXPECT_EQ(root->find<Text>("Text")->getRenderer()->getOutlineSize(), expected) << size;
    }
}

// The purged files are forgotten at once, and what was taken frees them on another thread.
TEST_F(LayoutLoaderTest, ParsedFilesTakenByAPurgeAreReadAnewAndFreedWhereverTheyGo)
{
    assets.write("taken.csb", R"({"root": {"children": [{"kind": "node", "name": "Old"}]}})");
    ASSERT_NE(LayoutLoader::load("taken.csb"), nullptr);
    std::shared_ptr<const void> taken = LayoutLoader::takeParsed();
    ASSERT_NE(taken, nullptr);
    // No purge follows this rewrite, so "New" can be found only if takeParsed left the loader
    // without its parsed copy.
    assets.write("taken.csb", R"({"root": {"children": [{"kind": "node", "name": "New"}]}})");
    Node* root = LayoutLoader::load("taken.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->find("New"), nullptr);
    // The move gives the thread this test's only reference, and the join ensures that it is
    // released before the loader is used again.
    std::thread([taken = std::move(taken)]() mutable { taken.reset(); }).join();
    EXPECT_NE(LayoutLoader::load("taken.csb")->find("New"), nullptr);
}

TEST_F(LayoutLoaderTest, ADamagedFileGivesNothingAndAMiss)
{
    // Three cases share this start and differ in their keys: none at all, a single number where a
    // position needs two, and frames that run back from 5 to 1.
    const std::string tracks = R"({"root": {}, "timeline": {"tracks": [{"node": 1, )";
    // The cases go from text that is no JSON object to well-formed JSON with impossible content.
    // One layout nests itself, which would never end if the loader did not stop it, and one
    // animation starts at frame 9 but ends at 2.
    for (const std::string& text :
         std::vector<std::string>{"", "[1, 2]", R"({"root": {"children": [)", R"({"root": 3})",
                                  R"({"root": {"children": [{"kind": "teapot"}]}})",
                                  R"({"root": {"children": [{"kind": "layout", "file": "bad.csb"}]}})",
                                  R"({"root": {}, "timeline": {"animations": {"open": [9, 2]}}})",
                                  tracks + R"("property": "position", "keys": []}]}})",
                                  tracks + R"("property": "position", "keys": [[0, 5]]}]}})",
                                  tracks + R"("property": "opacity", "keys": [[5, 0], [1, 0]]}]}})"}) {
        assets.write("bad.csb", text);
        LayoutLoader::purge();
        EXPECT_EQ(LayoutLoader::loadAnimated("bad.csb"), nullptr) << text;
        // Exactly one miss is expected each round, so the layout that nests itself must not report
        // one for every level.
        EXPECT_THAT(Misses::take(), testing::ElementsAre(Miss{"layout", "bad.csb"})) << text;
    }
}

}  // namespace
