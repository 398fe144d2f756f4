/*
 * Checks how touches, keys and named events reach their listeners, how the director swaps scenes,
 * and how a view maps design units to pixels. The fixture keeps one log: handlers made by its
 * helpers append words to it, the tests drive input and frames by hand, and the log must then
 * match in content and order. Where the set-up itself leaves entries, takeLog() clears them first.
 * The view test uses no fixture and compares plain numbers.
 */
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class EventTest : public support::EngineTest {
protected:
    // Returns the listener so that a test can replace a callback or change the swallow flag
    // afterwards. Returning true from onBegan claims the touch, without which no end or cancel
    // would be logged.
    TouchListener* logTouches(Node* node, const std::string& name, bool swallows)
    {
        TouchListener* listener = node->listenToTouches(swallows);
        listener->onBegan = [=, this](const Touch&) {
            log.push_back(name + " began");
            return true;
        };
        listener->onEnded = [=, this](const Touch&) { log.push_back(name + " ended"); };
        listener->onCancelled = [=, this](const Touch&) { log.push_back(name + " cancelled"); };
        return listener;
    }

    auto note(std::string word)
    {
        // The parameter pack lets one lambda serve callbacks without arguments, such as
        // setOnEnter, and those that get an event by reference. The word is copied because the
        // callback runs after note() has returned.
        return [this, word](auto&...) { log.push_back(word); };
    }

    Scene* makeScene(const std::string& name, Rgb color)
    {
        Scene* made = Scene::create();
        made->add<ColorLayer>(color);
        made->setOnEnter(note(name + " enters"));
        made->setOnEnterTransitionFinished(note(name + " settles"));
        made->setOnExitTransitionStarted(note(name + " starts to leave"));
        made->setOnExit(note(name + " exits"));
        return made;
    }

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
    // Runs before the fixture's members are destroyed, so a handler called during the reset still
    // finds the log.
    void TearDown() override { director().reset(); }

    std::vector<std::string> log;
};

TEST_F(EventTest, ListenersHearInPriorityAndFrontToBackOrder)
{
    const auto listener = [&](Node* parent, int32_t zOrder, const char* name) {
        Node* node = Node::create();
        parent->addChild(node, zOrder);
        node->listenTo("ping", note(name));
        return node;
    };
    // A negative priority is heard before the node listeners and a positive one after them,
    // whatever the order of subscribing.
    const Subscription after = events().subscribe("ping", note("after"), 1);
    // The global z order outranks the local one: -5 alone would put this node behind its siblings.
    listener(scene(), -5, "lifted")->setGlobalZOrder(1);
    listener(scene(), 1, "front");
    Node* parent = listener(scene(), 0, "parent");
    // A child below zero lies behind its parent and so hears after it. Among equal z orders the
    // later child is in front, hence newer before older.
    listener(parent, -1, "behind");
    listener(parent, 0, "older");
    listener(parent, 0, "newer");
    const Subscription before = events().subscribe("ping", note("before"), -2);

    events().dispatch("ping");
    EXPECT_THAT(log, ElementsAre("before", "lifted", "front", "newer", "older", "parent", "behind", "after"));
}

TEST_F(EventTest, CustomEventsNestAndSurviveChangesToTheirListeners)
{
    Subscription first, second, added;
    // Depth 0 dispatches depth 1 from inside the handler, and the inner run ends both
    // subscriptions before the outer one goes on. So "second" is never heard, and a listener added
    // during a dispatch waits for the next one. Both runs assign to added, yet the last dispatch
    // logs it once: the assignment ended the earlier subscription.
    first = events().subscribe("count", [&](CustomEvent& event) {
        const int depth = *event.get<int>();
        log.push_back("first " + std::to_string(depth));
        if (const int deeper = depth + 1; deeper < 2)
            events().dispatch("count", &deeper);
        first.reset();
        second.reset();
        added = events().subscribe("count", note("added"));
    });
    second = events().subscribe("count", note("second"));

    const int start = 0;
    events().dispatch("count", &start);
    events().dispatch("count", &start);
    EXPECT_THAT(log, ElementsAre("first 0", "first 1", "added"));
}

TEST_F(EventTest, ASwallowedTouchStopsThereAndOnlyClaimantsHearItsEnd)
{
    logTouches(show(Node::create()), "back", false);
    TouchListener* middle = logTouches(show(Node::create()), "middle", true);
    // Declining the touch makes the swallow flag count for nothing: the touch goes on to middle,
    // and this listener hears no end.
    logTouches(show(Node::create()), "refuser", true)->onBegan = [](const Touch&) { return false; };
    logTouches(show(Node::create()), "front", false);

    tap({1, 1});
    EXPECT_THAT(takeLog(), ElementsAre("front began", "middle began", "front ended", "middle ended"));
    middle->swallows = false;
    touchDown({1, 1});
    EXPECT_THAT(takeLog(), ElementsAre("front began", "middle began", "back began"));
}

TEST_F(EventTest, FingersAreTrackedApart)
{
    std::vector<Touch> moves;
    logTouches(scene(), "", true)->onMoved = [&](const Touch& touch) { moves.push_back(touch); };
    touchDown({10, 10}, 0);
    touchDown({50, 50}, 1);
    touchMove({20, 10}, 0);
    touchUp({20, 10}, 0);
    // Finger 0 is already up, so this move belongs to no touch and is not reported.
    touchMove({99, 99}, 0);
    touchMove({50, 55}, 1);
    touchMove({50, 58}, 1);

    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].delta(), Vec2(10, 0));
    EXPECT_EQ(moves[2].id, 1);
    // The delta counts from the previous move, 58 - 55 = 3, not from the start, which would give
    // 8.
    EXPECT_EQ(moves[2].delta(), Vec2(0, 3));
    EXPECT_EQ(moves[2].startLocation, Vec2(50, 50));
}

TEST_F(EventTest, AHandlerMayReplaceItselfAndRemoveNodes)
{
    Node* back = show(Node::create());
    Node* front = show(Node::create());
    logTouches(back, "back", false);
    TouchListener* listener = logTouches(front, "front", false);
    // Clearing onEnded drops the function that is still running, yet its captures are used
    // afterwards, so the caller must keep it alive. Forty characters are too long for the usual
    // in-place string buffer, which puts the word on the heap. The back node leaves before its
    // turn and logs no end.
    listener->onEnded = [=, this, word = std::string(40, 'x')](const Touch&) {
        listener->onEnded = nullptr;
        front->removeFromParent();
        back->removeFromParent();
        log.push_back(word.substr(0, 1) + front->getName());
    };
    tap({1, 1});
    tap({1, 1});
    EXPECT_THAT(log, ElementsAre("front began", "back began", "x"));
}

TEST_F(EventTest, TheBackKeyGoesToTheTextFocusAndThenToTheFrontMostNode)
{
    struct Field : TextReceiver {
        void onTextInserted(const std::string& utf8) override { text += utf8; }
        void onBackspace() override { text.pop_back(); }
        void onReturn() override {}
        void onFocusLost() override { text += "."; }
        std::string text;
    } field;
    show(Node::create())->listenToKeys()->onReleased = note("back");
    show(Node::create())->listenToKeys()->onReleased = [&](KeyEvent& event) {
        log.push_back("front");
        event.stopPropagation();
    };

    input().setTextFocus(&field);
    type("Mikaa");
    input().pressKey(Key::Backspace);
    // The first press takes the focus from the field, which adds the full stop, and goes no
    // further. Text typed after that reaches nobody, and the second press goes to the nodes.
    pressBack();
    type("lost");
    EXPECT_EQ(field.text, "Mika.");
    EXPECT_THAT(log, IsEmpty());
    pressBack();
    EXPECT_THAT(log, ElementsAre("front"));
}

using DirectorTest = EventTest;

TEST_F(DirectorTest, ASceneIsReplacedAtTheEndOfTheFrameAndTheLastRequestWins)
{
    director().replaceScene(makeScene("a", colors::red));
    stepFrames();
    takeLog();
    const Weak<Scene> old = scene();
    // The request is carried out after this callback, so the old scene is still current here. The
    // scene named "dropped" never enters and leaves no trace in the log.
    old->schedule("switch", [&] {
        director().replaceScene(makeScene("dropped", colors::green));
        director().replaceScene(makeScene("b", colors::blue));
        EXPECT_EQ(scene(), old);
    });
    stepFrames();
    EXPECT_THAT(log, ElementsAre("a starts to leave", "a exits", "b enters", "b settles"));
    EXPECT_FALSE(old);
}

TEST_F(DirectorTest, AFadeGoesThroughBlackWithInputOff)
{
    director().replaceScene(makeScene("a", colors::red));
    stepFrames();
    logTouches(scene(), "a", true);
    touchDown({1, 1});
    takeLog();

    director().replaceScene(makeScene("b", colors::blue), Transition::fade(1));
    stepFrames();
    logTouches(scene(), "b", true);
    // The switch has already cancelled the touch held on a, and input stays off during the fade,
    // so neither this release nor the tap is logged.
    touchUp({1, 1});
    tap({1, 1});
    EXPECT_THAT(takeLog(), ElementsAre("a starts to leave", "b enters", "a cancelled"));

    stepFrames(12);
    // At a quarter of the fade red is halfway to black, 255 / 2 = 127.5. Thirty frames, or half a
    // second, later blue has come up by half.
    EXPECT_NEAR(pixelAt({5, 5}).r, 128, 2);
    stepFrames(30);
    EXPECT_NEAR(pixelAt({5, 5}).b, 128, 2);
    stepFrames(15);
    tap({1, 1});
    EXPECT_THAT(log, ElementsAre("a exits", "b settles", "b began", "b ended"));
}

TEST_F(DirectorTest, ACrossFadeMixesBothScenesAndYieldsToAThird)
{
    director().replaceScene(makeScene("a", colors::red));
    stepFrames();
    director().replaceScene(makeScene("b", colors::blue), Transition::crossFade(1));
    // The first frame starts the transition and the other 15 advance it by 15 / 60 = 0.25, giving
    // red 255 * 0.75 = 191 and blue 255 * 0.25 = 64.
    stepFrames(16);
    const Rgb mixed = pixelAt({5, 5});
    EXPECT_NEAR(mixed.r, 191, 2);
    EXPECT_NEAR(mixed.b, 64, 2);

    takeLog();
    // A new request ends the running cross-fade first, so b still settles before it leaves, and
    // input comes back on.
    director().replaceScene(makeScene("c", colors::green));
    stepFrames();
    EXPECT_THAT(log, ElementsAre("a exits", "b settles", "b starts to leave", "b exits", "c enters", "c settles"));
    EXPECT_TRUE(events().isInputEnabled());
}

TEST_F(DirectorTest, TheBackgroundCancelsTouchesAndTellsTheApplicationOnce)
{
    struct Game : Application {
        bool onLaunch() override { return true; }
        void onEnterBackground() override
        {
            ++notices;
            director().stopFrames();
        }
        void onEnterForeground() override { director().startFrames(); }
        int32_t notices = 0;
    } game;
    logTouches(scene(), "finger", true);
    touchDown({1, 1});
    scene()->schedule("tick", note("tick"));

    director().enterBackground();
    // The second call changes nothing, as the notice count shows. With frames stopped, the five
    // steps below run no tick; the single one comes after the return.
    director().enterBackground();
    stepFrames(5);
    director().enterForeground();
    stepFrames();
    EXPECT_THAT(log, ElementsAre("finger began", "finger cancelled", "tick"));
    EXPECT_EQ(game.notices, 1);
}

TEST(ViewTest, FitsTheDesignToTheFrame)
{
    // ShowAll takes the smaller scale, min(1000 / 640, 568 / 1136) = 0.5, so the design is 320
    // pixels wide and starts at (1000 - 320) / 2 = 340. World y runs up and pixel y down, which
    // puts the origin at the frame's full height.
    const struct {
        Size frame;
        Fit fit;
        Size visible;
        Vec2 originPixel;
    } cases[] = {
        {{1080, 2160}, Fit::FixedWidth, {640, 1280}, {0, 2160}},
        {{1704, 2272}, Fit::FixedHeight, {852, 1136}, {0, 2272}},
        {{1000, 568}, Fit::ShowAll, {640, 1136}, {340, 568}},
    };
    for (const auto& [frame, fit, visible, originPixel] : cases) {
        View fitted;
        fitted.setFrameSize(frame);
        fitted.setDesignResolution({640, 1136}, fit);
        EXPECT_EQ(fitted.getVisibleSize(), visible);
        EXPECT_EQ(fitted.toPixel({0, 0}), originPixel);
        EXPECT_EQ(fitted.toWorld(fitted.toPixel({64, 128})), Vec2(64, 128));
    }

    View notched;
    notched.setFrameSize({1280, 2560});
    notched.setDesignResolution({640, 1136}, Fit::FixedWidth);
    // Insets are in pixels. At scale 1280 / 640 = 2 they take 50 units off the top and 20 off the
    // bottom, leaving 1280 - 70 = 1210.
    notched.setUnsafeInsets({.top = 100, .bottom = 40});
    EXPECT_EQ(notched.getSafeArea(), Rect(0, 20, 640, 1210));
}

}  // namespace
