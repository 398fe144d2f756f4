/*
 * Checks which touches a full-screen listener claims and what the end of a claimed touch does to
 * the shared lock. A claimed touch is seen indirectly, because the listener behind the screen
 * counts those that get through. The release is seen through a button that comes back on when the
 * lock's end runs. Touches land beside that button, so it never takes them itself.
 */
#include "ui/touch/ScreenTouches.h"

#include "engine/events/Listeners.h"
#include "support/EngineTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr Vec2 BESIDE_THE_BUTTON{320, 800};

/// A screen in front of a listener that counts the touches that reach it, and a button on the screen's lock.
class ScreenTouches : public support::EngineTest {
protected:
    ScreenTouches()
    {
        TouchListener* behind = show(Node::create())->listenToTouches(false);
        // Returning true accepts the touch, and the count rises before that, so one touch that
        // gets through is enough to be seen.
        behind->onBegan = [this](const Touch&) { return ++reachedBehind, true; };
        button = show(Button::create());
        button->setFixedSize({200, 80});
        button->setPosition(320, 200);
        buttons.add(button);
    }

    Layer* addScreen(ui::ScreenTouches rules)
    {
        // The order of 1 puts the screen in front of the listener and the button, so it is asked
        // first.
        Layer* screen = show(Layer::create(), 1);
        ui::listenToTouches(screen, &lock, rules);
        return screen;
    }

    TouchManager lock;
    ButtonGroup buttons{&lock};
    Button* button = nullptr;
    int32_t reachedBehind = 0;
};

TEST_F(ScreenTouches, ClaimsOnlyTheTouchesThatItsRulesAllow)
{
    struct Case {
        ui::ScreenTouches rules;
        int32_t finger;
        bool locked;
        bool claimed;
    };
    // Without rules even a second finger under a held lock is claimed. Each rule that is set can
    // refuse a touch alone: in the sixth row the lock is free, yet finger 1 fails the first-finger
    // rule.
    const Case cases[] = {
        {{}, 1, true, true},
        {{.firstFinger = true}, 0, false, true},
        {{.firstFinger = true}, 1, false, false},
        {{.whileUnlocked = true}, 0, false, true},
        {{.whileUnlocked = true}, 0, true, false},
        {{.firstFinger = true, .whileUnlocked = true}, 1, false, false},
        {{.swallows = false}, 0, false, false},  // claimed, and passed on
    };
    for (const auto& [rules, finger, locked, claimed] : cases) {
        Layer* screen = addScreen(rules);
        if (locked)
            lock.touchButtonBegin();
        reachedBehind = 0;
        touchDown(BESIDE_THE_BUTTON, finger);
        touchUp(BESIDE_THE_BUTTON, finger);
        EXPECT_EQ(reachedBehind == 0, claimed) << "finger " << finger << (locked ? ", locked" : "");
        // The lock is released and the screen removed before the next case, as a screen left
        // behind would go on claiming touches by its old rules.
        lock.touchButtonEnd();
        screen->removeFromParent();
    }
}

TEST_F(ScreenTouches, TheEndOfAClaimedTouchFreesTheLockAsAsked)
{
    struct Case {
        ui::Release release;
        bool locked;
        bool freed;
    };
    // Always runs the lock's end even when nothing holds the lock, whereas WhileHeld does so just
    // when it is held. Never leaves a held lock as it is.
    const Case cases[] = {
        {ui::Release::Never, true, false},      {ui::Release::Always, true, true},
        {ui::Release::Always, false, true},     {ui::Release::WhileHeld, true, true},
        {ui::Release::WhileHeld, false, false},
    };
    for (const auto& [release, locked, freed] : cases) {
        Layer* screen = addScreen({.release = release});
        // A button that a screen turned off by hand tells whether the lock's end ran.
        button->setTouchEnabled(false);
        // Sets the flag outright in both directions, which also clears the lock that the Never
        // case leaves held.
        lock.setIsTouch(locked);
        tap(BESIDE_THE_BUTTON);
        EXPECT_EQ(button->isTouchEnabled(), freed) << static_cast<int32_t>(release) << (locked ? ", locked" : "");
        EXPECT_EQ(lock.getIsTouch(), locked && !freed);
        screen->removeFromParent();
    }
}

}  // namespace
