/*
 * Tests the small helpers of the menu window one at a time: the tap button, the balloons, the
 * layer toggle and the static conversions. The fixture writes a layout as JSON into scratch assets
 * and loads it, so node names and animation frames are known exactly. Callbacks append words to
 * `log`, and comparing the whole string checks which of them ran, in which order and how often.
 */
#include "chrome/MenuWindowNode_Kit.h"

#include "support/EngineTest.h"
#include "support/ScratchAssets.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

// Made for its edges: `pq_InfoImage03` is absent, so the run of pictures breaks after 02. `open`
// spans frames 0 to 10 and `close` 11 to 20. The one skew track has a single key of zero, which
// gives the layout a timeline without moving anything.
constexpr const char* LAYOUT = R"({
  "root": {"name": "Layer", "id": 1, "size": [640, 1136], "children": [
    {"kind": "panel", "name": "Swallow", "size": [640, 200], "position": [0, 900]},
    {"kind": "button", "name": "Tap", "position": [100, 100], "size": [100, 100]},
    {"kind": "button", "name": "Child", "position": [300, 100], "size": [100, 100]},
    {"name": "Speech", "children": [{"name": "IinfoImage_0", "children": [
      {"kind": "text", "name": "pq_Text", "text": "Before", "font": "fonts/FGFont.ttf"}]}]},
    {"name": "Diamonds", "children": [{"name": "DiamondSellNode", "children": [
      {"name": "pq_InfoImage01"}, {"name": "pq_InfoImage02"}, {"name": "pq_InfoImage04"}]}]}
  ]},
  "timeline": {"animations": {"open": [0, 10], "close": [11, 20]},
               "tracks": [{"node": 1, "property": "skew", "keys": [[0, [0, 0]]]}]}
})";

class MenuWindowKit : public support::EngineTest {
protected:
    MenuWindowKit()
    {
        assets.write("kit.csb", LAYOUT);
        layout = ui::load("kit.csb", scene());
        stepFrames();
    }

    Widget* widget(const char* name) const { return layout.find<Widget>(name); }
    Timeline* timeline() const { return layout.getTimeline(); }

    support::ScratchAssets assets;
    ui::Element layout;
    TouchManager lock;
    std::string log;
};

TEST_F(MenuWindowKit, ATapRunsTheOverrideOrThePressedFunctionOrTheSwitchAndThenTheEnd)
{
    // The override counts only when it is allowed as well. Otherwise the pressed function runs and
    // is given the switch, and without a pressed function the switch runs directly with the
    // scene's intent. The third row is not allowed, so its override stays silent and the log reads
    // `pressed switch(area) end`. The end function comes last in each row.
    const struct {
        bool allowed, withOverride, withPressed;
        const char* expected;
    } cases[] = {
        {true, true, true, "override(10005, pressed) end "}, {true, true, false, "override(10005, no pressed) end "},
        {false, true, true, "pressed switch(area) end "},    {false, true, false, "switch(area) end "},
        {true, false, false, "switch(area) end "},
    };
    for (const auto& [allowed, withOverride, withPressed, expected] : cases) {
        log.clear();
        const MenuWindowNode::SwitchFunc go = [this](Intent* intent) {
            log += intent && intent->contains("area") ? "switch(area) " : "switch ";
        };
        MenuWindowNode::PressedFunc pressed;
        if (withPressed) {
            pressed = [this](const MenuWindowNode::SwitchFunc& then) {
                log += "pressed ";
                Intent intent;
                MenuWindowNode::getValueMap(SCENE_WORLD_MAP, &intent);
                then(&intent);
            };
        }
        // Each pass sets up a new button on the same widget, and the exact log also shows that the
        // button of an earlier pass no longer answers.
        Ref<MenuWindowNode::TapButton> button = MenuWindowNode::TapButton::create();
        button->setup(widget("Tap"), &lock, allowed, SCENE_WORLD_MAP, pressed, go, [this] { log += "end "; });
        if (withOverride) {
            button->setOverrideSceneSwitchButtonPressedCallback(
                [this](eSceneID scene, const MenuWindowNode::PressedFunc& given, const MenuWindowNode::SwitchFunc&) {
                    log +=
                        fmt::format("override({}, {}) ", static_cast<int32_t>(scene), given ? "pressed" : "no pressed");
                });
        }
        tap(widget("Tap"));
        EXPECT_EQ(log, expected) << "allowed " << allowed << ", override " << withOverride;
        EXPECT_FALSE(lock.getIsTouch());
    }
}

TEST_F(MenuWindowKit, ADisabledButtonOnlyReleasesTheLock)
{
    Ref<MenuWindowNode::TapButton> button = MenuWindowNode::TapButton::create();
    button->setup(
        widget("Tap"), &lock, true, SCENE_MISSION, {}, [this](Intent*) { log += "switch "; },
        [this] { log += "end "; });
    // The button keeps a state of its own beside the widget's touch flag. With only the widget
    // enabled, the tap must run neither function, yet still free the lock that is taken by hand
    // below.
    button->setTouchEnabled(false);
    widget("Tap")->setTouchEnabled(true);  // as the lock leaves it when another button lets go

    lock.touchButtonBegin();
    tap(widget("Tap"));
    EXPECT_EQ(log, "");
    EXPECT_FALSE(lock.getIsTouch());

    button->setTouchEnabled(true);
    tap(widget("Tap"));
    EXPECT_EQ(log, "switch end ");
}

TEST_F(MenuWindowKit, ABalloonShowsOnlyWhileItHasSomethingToSay)
{
    Ref<MenuWindowNode::Balloon> balloon = MenuWindowNode::Balloon::create();
    balloon->setup(layout["Speech"], "Festival tonight");
    EXPECT_TRUE(layout["Speech"].isVisible());
    EXPECT_EQ(layout["//pq_Text"]->getShownText(), "Festival tonight");

    // An empty text hides the balloon and leaves the last text in the label.
    balloon->setText("");
    EXPECT_FALSE(layout["Speech"].isVisible());
    EXPECT_EQ(layout["//pq_Text"]->getShownText(), "Festival tonight");
}

TEST_F(MenuWindowKit, ALayerOpensAndClosesOneAnimationAtATime)
{
    Ref<MenuWindowNode::LayerToggleAnimation> toggle = MenuWindowNode::LayerToggleAnimation::create();
    // The last argument starts the layer closed: the timeline on 20, the end of `close`, the child
    // hidden and the panel not taking touches.
    toggle->setup(timeline(), "open", "close", widget("Swallow"), {widget("Child")}, false);
    EXPECT_FALSE(toggle->isOpened());
    EXPECT_FALSE(widget("Child")->isVisible());
    EXPECT_FALSE(widget("Swallow")->isTouchEnabled());
    EXPECT_EQ(timeline()->getCurrentFrame(), 20);

    toggle->open();
    EXPECT_TRUE(toggle->isOpened());
    EXPECT_TRUE(widget("Swallow")->isTouchEnabled());
    EXPECT_FALSE(widget("Child")->isVisible());  // until the animation has ended
    stepFrames(15);
    EXPECT_TRUE(widget("Child")->isVisible());

    toggle->close();
    EXPECT_FALSE(widget("Child")->isVisible());
    // Three frames into a `close` that runs from 11 to 20, so the two calls that follow must not
    // leave the layer open.
    stepFrames(3);
    toggle->open();  // the close still runs
    toggle->toggle();
    EXPECT_FALSE(toggle->isOpened());
    stepFrames(15);
    EXPECT_FALSE(widget("Swallow")->isTouchEnabled());

    toggle->open();
    stepFrames(15);
    // Opening a layer that is open already must not start the animation again.
    toggle->open();
    EXPECT_TRUE(toggle->isOpened());
    EXPECT_FALSE(timeline()->isPlaying());
}

TEST_F(MenuWindowKit, TheDiamondBalloonKeepsThePicturesUpToTheFirstGap)
{
    Ref<MenuWindowNode::MultiDiamondBalloon> diamonds = MenuWindowNode::MultiDiamondBalloon::create();
    diamonds->setup(layout["Diamonds"]);
    EXPECT_EQ(diamonds->getPictureCount(), 2u);
    EXPECT_FALSE(layout["//pq_InfoImage01"].isVisible());
    EXPECT_FALSE(layout["//pq_InfoImage02"].isVisible());

    // The height picks one of the taken pictures, counted from 1, and the other stays hidden.
    diamonds->setHeight(2);
    EXPECT_FALSE(layout["//pq_InfoImage01"].isVisible());
    EXPECT_TRUE(layout["//pq_InfoImage02"].isVisible());
    EXPECT_TRUE(layout["//pq_InfoImage04"].isVisible());  // never taken
}

TEST_F(MenuWindowKit, TheIntentOfTheWorldMapAsksForTheAreas)
{
    Intent intent;
    // The mission adds nothing, so the same intent can serve for the world map, which sets `area`.
    // A null intent must be accepted too.
    MenuWindowNode::getValueMap(SCENE_MISSION, &intent);
    EXPECT_TRUE(intent.empty());
    MenuWindowNode::getValueMap(SCENE_WORLD_MAP, &intent);
    EXPECT_TRUE(engine::valueOr(intent, "area", false));
    MenuWindowNode::getValueMap(SCENE_WORLD_MAP, nullptr);

    // Counts below 1 give an empty badge and counts above 99 are capped, so 107 reads `99`.
    const std::pair<int32_t, const char*> badges[] = {{-3, ""}, {0, ""}, {1, "1"}, {99, "99"}, {107, "99"}};
    for (const auto& [count, text] : badges)
        EXPECT_EQ(MenuWindowNode::convertIntegerToBadgeString(count), text) << count;
}

}  // namespace
