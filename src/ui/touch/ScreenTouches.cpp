/*
 * Installs a touch listener on a screen whose claims and release depend on the given rules and on
 * the button lock. The lock is kept as a plain pointer, so it must live as long as the listener if
 * the rules consult it.
 */
#include "ui/touch/ScreenTouches.h"

#include "engine/events/Listeners.h"
#include "engine/scene/Node.h"
#include "ui/touch/TouchManager.h"

namespace ui {

engine::TouchListener* listenToTouches(engine::Node* screen, TouchManager* lock, ScreenTouches rules)
{
    engine::TouchListener* listener = screen->listenToTouches(rules.swallows);
    listener->onBegan = [lock, rules](const engine::Touch& touch) {
        // Ids start at 0 for the first finger.
        if (rules.firstFinger && touch.id != 0)
            return false;
        return !rules.whileUnlocked || !lock->getIsTouch();
    };
    if (rules.release != Release::Never)
        listener->onEnded = [lock, rules](const engine::Touch&) {
            if (rules.release == Release::Always || lock->getIsTouch())
                lock->touchButtonEnd();
        };
    return listener;
}

}  // namespace ui
