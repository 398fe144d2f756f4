/*
 * Checks buttons that share one touch lock through their groups. A press takes the lock, which
 * turns the other joined buttons off until the lock is released. The tests record actions in a
 * string, so its order shows which button acted and when. They also cover presses that end outside
 * the button, actions that keep the lock, and locks, groups or buttons that go away early.
 */
#include "support/EngineTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

class ButtonLock : public support::EngineTest {
protected:
    ButtonLock() { group.setTouchManager(&lock); }

    Button* addButton(float y)
    {
        Button* button = show(Button::create());
        button->setFixedSize({200, 80});
        button->setPosition(320, y);
        return button;
    }

    TouchManager lock;
    ButtonGroup group;
    std::string log;
};

TEST_F(ButtonLock, OnlyTheFirstOfTwoFingersActs)
{
    ButtonGroup other;
    other.setTouchManager(&lock);
    group.wire(addButton(200), [&] { log += "a"; });
    other.wire(addButton(400), [&] { log += "b"; });

    // Finger 0 takes the lock, so finger 1 gets nothing from the other group's button, although it
    // is lifted first. Once finger 0 is up the lock is free and the tap adds the b. Had finger 1
    // acted, the log would begin with "b".
    touchDown({320, 200}, 0);
    touchDown({320, 400}, 1);
    touchUp({320, 400}, 1);
    touchUp({320, 200}, 0);
    tap({320, 400});
    EXPECT_EQ(log, "ab");
}

TEST_F(ButtonLock, AHolderGrowsWhileHeldAndShrinksWithoutActingWhenTheFingerLeaves)
{
    Node* holder = show(Node::create());
    Button* button = addButton(0);
    button->setPosition({});
    holder->addChild(button);
    holder->setPosition(320, 200);
    // Wiring a holder finds the button inside it and returns that button, but the holder is what
    // grows and moves to the front.
    EXPECT_EQ(group.wire(holder, [&] { log += "a"; }), button);

    touchDown({320, 200});
    stepFrames(4);
    EXPECT_FLOAT_EQ(holder->getScale(), 1.2f);
    EXPECT_EQ(holder->getLocalZOrder(), 1);

    touchMove({320, 900});
    touchUp({320, 900});
    stepFrames(4);
    EXPECT_FLOAT_EQ(holder->getScale(), 1);
    EXPECT_EQ(holder->getLocalZOrder(), 0);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(lock.getIsTouch());
}

TEST_F(ButtonLock, ALockThatTheActionTakesIsKept)
{
    // The action takes the lock for itself, so the end of the press must not release it. The
    // button stays off until the explicit touchButtonEnd below.
    Widget* button = group.wire(addButton(200), [&] { lock.touchButtonBegin(); });
    tap(button);
    EXPECT_FALSE(button->isTouchEnabled());

    button->setUserData(button);
    lock.touchButtonEnd();
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_FALSE(button->swallowsTouches());
}

TEST_F(ButtonLock, AGroupMadeWithItsLockJoinsIt)
{
    ButtonGroup joined{&lock};
    // With false the group still reports the lock as its manager but does not join it, so its
    // button stays touchable while the lock is held.
    ButtonGroup apart{&lock, false};
    Widget* held = group.wire(addButton(200), [] {});
    Widget* locked = joined.wire(addButton(400), [] {});
    Widget* free = apart.wire(addButton(600), [] {});
    EXPECT_EQ(joined.getTouchManager(), &lock);
    EXPECT_EQ(apart.getTouchManager(), &lock);

    lock.touchButtonBegin(held);
    EXPECT_FALSE(locked->isTouchEnabled());
    EXPECT_TRUE(free->isTouchEnabled());
}

TEST_F(ButtonLock, LockGroupAndButtonMayGoInAnyOrder)
{
    auto brief = std::make_unique<ButtonGroup>();
    brief->setTouchManager(&lock);
    // The action destroys its own group and then writes to the log through its captures, so the
    // callable has to outlive the group until it returns. The second tap adds nothing, and the
    // lock must end up free even though the group is gone.
    Widget* orphan = brief->wire(addButton(200), [&] { brief.reset(), log += "a"; }, {.releasesLast = true});
    group.wire(addButton(400), {})->removeFromParent();
    stepFrames();
    tap(orphan);
    tap(orphan);
    EXPECT_EQ(log, "a");
    EXPECT_FALSE(lock.getIsTouch());

    // The temporary lock dies at the end of this statement, so the group must notice and report
    // none. A button wired afterwards still acts, just without a lock.
    group.setTouchManager(std::make_unique<TouchManager>().get());
    EXPECT_FALSE(group.getTouchManager());
    tap(group.wire(addButton(600), [&] { log += "b"; }));
    EXPECT_EQ(log, "ab");
}

}  // namespace
