/*
 * Plays touches and keys into widgets placed in a test scene, then checks what they report, where
 * they end up or what they draw. Small helpers place the widgets, and the fixture gathers button
 * phases, clicks and edit box calls in order, so that a test can compare whole gestures with one
 * expected list. Coordinates have y pointing up; buttons, bars and sliders are placed by their
 * centre, panels and lists by their lower left corner.
 */
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>

using namespace engine;
using enum TouchPhase;
using testing::ElementsAre;

namespace {

// The fixture is itself the edit box's delegate, so the box's calls land in `heard` in the order
// they come.
class WidgetTest : public support::EngineTest, public EditBoxDelegate {
protected:
    template <class T>
    T* place(Node* parent, Vec2 position, Size size = {100, 100})
    {
        T* widget = parent->add<T>();
        widget->setFixedSize(size);
        widget->setPosition(position);
        return widget;
    }

    // Buttons made here share `phases` and `clicks`, so counts add up when several take one tap.
    // Moved is dropped: the expected lists hold only how a press starts and ends.
    Button* button(Node* parent, Vec2 position)
    {
        auto* made = place<Button>(parent, position);
        made->setOnTouch([this](TouchPhase phase) {
            if (phase != Moved)
                phases.push_back(phase);
        });
        made->setOnClick([this] { ++clicks; });
        return made;
    }

    /// 400 high at the scene's origin, showing the top of 1000.
    ScrollView* list()
    {
        // At the top the inner position is 400 - 1000 = -600, so a child at inner y 800 appears at
        // scene y 200.
        auto* view = place<ScrollView>(scene(), {}, {300, 400});
        view->setInnerSize({300, 1000});
        return view;
    }

    void editBoxEditingDidBegin(EditBox*) override { heard.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { heard.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { heard.push_back(text); }
    void editBoxReturn(EditBox*) override { heard.push_back("return"); }

    support::ScratchAssets assets;
    std::vector<TouchPhase> phases;
    std::vector<std::string> heard;
    int clicks = 0;
};

TEST_F(WidgetTest, APressEndsOnTheButtonOrIsCancelled)
{
    // The button covers 150 to 250 on both axes, so a release at x 400 is off it: the press is
    // cancelled and gives no click.
    Button* pressed = button(scene(), {200, 200});
    drag({210, 210}, {400, 210});
    EXPECT_EQ(pressed->getTouchBeganPosition(), Vec2(210, 210));
    EXPECT_EQ(pressed->getTouchEndPosition(), Vec2(400, 210));

    touchDown({200, 200});
    touchCancel({200, 200});

    // A finger may leave and come back before it lifts. The second finger, number 1, adds no phase
    // and no click of its own.
    touchDown({200, 200});
    touchMove({400, 200});
    EXPECT_FALSE(pressed->isHighlighted());
    touchMove({200, 200});
    touchDown({210, 200}, 1);
    touchUp({210, 200}, 1);
    touchUp({200, 200});
    EXPECT_THAT(phases, ElementsAre(Began, Cancelled, Began, Cancelled, Began, Ended));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, HiddenDisabledAndClippedButtonsTakeNoPress)
{
    auto* panel = place<Panel>(scene(), {}, {200, 200});
    // The button spans x 150 to 250 but the panel ends at 200: 240 hits only the clipped half, 160
    // the visible one.
    button(panel, {200, 100});
    panel->setClippingEnabled(true);
    tap({240, 100});
    panel->setEnabled(false);
    tap({160, 100});
    panel->setEnabled(true);
    panel->setVisible(false);
    tap({160, 100});
    EXPECT_EQ(clicks, 0);
    panel->setVisible(true);
    tap({160, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, SwallowingCanBeSwitchedOff)
{
    button(scene(), {200, 200});
    Button* front = button(scene(), {200, 200});
    tap(front);
    EXPECT_EQ(clicks, 1);
    front->setSwallowTouches(false);
    // Now the tap reaches both buttons, so the count goes from 1 to 3.
    tap(front);
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetTest, AHandlerMayReplaceItselfAndRemoveItsButton)
{
    const Weak<Button> doomed = button(scene(), {200, 200});
    // Forty characters exceed the usual in-place string buffer, so `word` lives on the heap. It is
    // read after the handler was replaced and the button removed, so its captures must last until
    // the call returns.
    doomed->setOnTouch([this, word = std::string(40, 'x')](Widget* sender, TouchPhase phase) {
        if (phase != Ended)
            return;
        sender->setOnTouch(nullptr);
        sender->removeFromParent();
        heard.push_back(word.substr(0, 1));
    });
    tap(doomed.get());
    EXPECT_THAT(heard, ElementsAre("x"));
    EXPECT_FALSE(doomed);
}

TEST_F(WidgetTest, DraggingAListCancelsThePressButTremblingDoesNot)
{
    for (const bool swallows : {true, false}) {
        phases.clear();
        ScrollView* view = list();
        view->setInertiaEnabled(false);
        button(view, {150, 800})->setSwallowTouches(swallows);

        // Four units leave the list at -600 and the press ends normally; a hundred move it to -500
        // and cancel the press.
        drag({150, 200}, {150, 204});
        EXPECT_EQ(view->getInnerPosition().y, -600);
        drag({150, 200}, {150, 300});
        EXPECT_NEAR(view->getInnerPosition().y, -500, 0.01);
        EXPECT_THAT(phases, ElementsAre(Began, Ended, Began, Cancelled));
        view->removeFromParent();
    }
}

TEST_F(WidgetTest, AListGlidesAfterAFlickAndSpringsBackFromItsEdge)
{
    ScrollView* view = list();
    drag({150, 100}, {150, 200});
    stepSeconds(3);
    // The drag alone ends near -500, so anything above -450 comes from gliding on after the
    // release.
    EXPECT_GT(view->getInnerPosition().y, -450);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToTop(0.5f);
    stepSeconds(0.6f);
    // The list is already at its top, so without bounce this pull of 200 moves nothing.
    drag({150, 300}, {150, 100});
    EXPECT_EQ(view->getInnerPosition().y, -600);

    view->setBounceEnabled(true);
    drag({150, 300}, {150, 100});
    EXPECT_LT(view->getInnerPosition().y, -650);
    stepSeconds(2);
    EXPECT_EQ(view->getInnerPosition().y, -600);
}

TEST_F(WidgetTest, AListRecoversWhenThePressedRowIsRemoved)
{
    ScrollView* view = list();
    Button* row = button(view, {150, 800});
    touchDown({150, 200});
    touchMove({150, 250});
    // The row holding the press goes away in mid-drag, yet the release must still end the list's
    // drag.
    row->removeFromParent();
    touchUp({150, 250});
    EXPECT_FALSE(view->isDragging());
}

TEST_F(WidgetTest, ASliderFollowsTheFingerWithinItsRange)
{
    auto* slider = place<Slider>(scene(), {200, 200}, {200, 40});
    slider->setMaxPercent(10);
    std::vector<Slider::Event> events;
    slider->setOnEvent([&](Slider::Event event) { events.push_back(event); });
    // The slider spans 100 to 300, so 160 is 60 / 200 = 30 % of the way, which is 3 of 10.
    tap({160, 200});
    EXPECT_EQ(slider->getPercent(), 3);
    EXPECT_THAT(events, ElementsAre(Slider::Event::Pressed, Slider::Event::Changed, Slider::Event::Released));
    drag({160, 200}, {600, 200});
    EXPECT_EQ(slider->getPercent(), 10);
}

TEST_F(WidgetTest, BarsFillFromEitherSideAndDarkButtonsAreGrey)
{
    assets.writePicture("red.png", 10, 10, colors::red);
    auto* bar = place<LoadingBar>(scene(), {200, 200});
    bar->setPicture("red.png");
    // The bar spans 150 to 250: a quarter fills 150 to 175 from the left, or 225 to 250 from the
    // right.
    bar->setPercent(25);
    EXPECT_EQ(pixelAt({170, 200}), colors::red);
    EXPECT_EQ(pixelAt({180, 200}), colors::black);
    bar->setDirection(LoadingBar::Direction::Right);
    EXPECT_EQ(pixelAt({170, 200}), colors::black);
    EXPECT_EQ(pixelAt({230, 200}), colors::red);

    Button* dark = button(scene(), {400, 400});
    dark->setPicture("red.png");
    dark->setBright(false);
    const Rgb gray = pixelAt({440, 440});
    EXPECT_GT(gray.r, 0);
    EXPECT_EQ(gray.r, gray.b);
}

TEST_F(WidgetTest, AnEditBoxFiltersTypingAndEndsBeforeItReturns)
{
    auto* box = place<EditBox>(scene(), {200, 200});
    box->setDelegate(this);
    box->setInputMode(EditBox::InputMode::Numeric);
    box->setMaxLength(3);
    tap(box);
    // The letters are filtered out and the fourth digit exceeds the length, which leaves 123,
    // reported once for the whole string.
    type("1a2あ34");
    input().pressKey(Key::Backspace);
    input().pressKey(Key::Enter);
    type("9");
    EXPECT_THAT(heard, ElementsAre("began", "123", "12", "ended", "return"));

    heard.clear();
    tap(box);
    tap({500, 500});
    tap(box);
    // Removing the box while it is edited sends no further call, so the last entry is "began" and
    // the 9 goes unheard.
    box->removeFromParent();
    type("9");
    EXPECT_THAT(heard, ElementsAre("began", "ended", "return", "began"));
}

}  // namespace
