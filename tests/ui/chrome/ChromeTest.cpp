/*
 * Checks two helpers of the screen chrome: the anchors that give a menu bar's back button its
 * action, and the player that runs timeline animations in sequence. Both report through callbacks
 * that append to one `log`, so comparing that string covers which callback ran and in what order.
 */
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"
#include "ui/Ui.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/TimelineSerialPlayer.h"

using namespace engine;

namespace {

class Chrome : public support::EngineTest {
protected:
    Button* addMenu(Node* parent, float y)
    {
        Node* menu = parent->add<Node>();
        menu->setName(BackButton::getSearchRootName());
        Button* button = menu->add<Button>();
        button->setName("pq_back_button");
        button->setFixedSize({100, 100});
        button->setPosition(100, y);
        return button;
    }

    void addAnchor(Node* parent, const std::string& name)
    {
        auto* anchor = parent->add<BackButton>();
        anchor->setup();
        anchor->setTouchManager(&lock);
        anchor->setTouchFunc([this, name] { log += name; });
    }

    TouchManager lock;
    std::string log;
};

TEST_F(Chrome, EachAnchorTakesTheNearestMenuBarOnceThereIsOne)
{
    Node* dialog = show(Node::create());
    addAnchor(scene(), "screen ");
    addAnchor(dialog->add<Node>(), "dialog ");
    // The anchors run for two frames with no menu bar to find, so they must keep looking after the
    // first miss.
    stepFrames(2);
    const Button* outer = addMenu(scene(), 100);
    const Button* inner = addMenu(dialog, 400);
    stepFrames();

    tap(inner);
    tap(outer);
    // With the lock already held, the next tap on the outer button must add nothing to the log.
    lock.touchButtonBegin();
    tap(outer);
    EXPECT_EQ(log, "dialog screen ");
}

TEST_F(Chrome, AnimationsPlayOneAfterAnother)
{
    support::ScratchAssets assets;
    assets.write("steps.csb", R"({"root": {"id": 1}, "timeline": {"animations": {"a": [0, 5], "b": [6, 12]},
        "tracks": [{"node": 1, "property": "skew", "keys": [[0, [0, 0]]]}]}})");
    const auto note = [this](const char* word) { return [this, word] { log += word; }; };
    TimelineSerialPlayer player;
    player.setup(ui::load("steps.csb", scene()), note("done"));
    EXPECT_FALSE(player.play());
    player.registerAnimation("a", note("(a "), note("a) "));
    player.registerAnimation("b", note("(b "), note("b) "));
    player.registerAnimation("a");

    EXPECT_TRUE(player.play());
    EXPECT_FALSE(player.registerAnimation("a"));
    // After seven steps `a`, frames 0 to 5, is over, and `b`, frames 6 to 12, has begun but not
    // ended.
    stepFrames(7);
    EXPECT_EQ(log, "(a a) (b ");
    stepFrames(60);
    EXPECT_EQ(log, "(a a) (b b) done");
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
