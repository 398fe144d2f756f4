#include "ui/dialogs/BackStack.h"

#include "base/sound/SoundUtils.h"

#include <cassert>

namespace ui {

BackStack& BackStack::closeWith(std::function<bool()> closes)
{
    _steps.push_back(std::move(closes));
    return *this;
}

BackStack& BackStack::thenSound(eSE_INDEX se)
{
    assert(!_steps.empty() && "a sound after no step");
    if (_steps.empty())
        return *this;
    _steps.back() = [closes = std::move(_steps.back()), se] {
        if (!closes || !closes())
            return false;
        SoundUtils::playSe(se);
        return true;
    };
    return *this;
}

BackStack& BackStack::ignoreWhile(std::function<bool()> busy)
{
    return closeWith(std::move(busy));
}

BackStack& BackStack::sound(eSE_INDEX se)
{
    return closeWith([se] {
        SoundUtils::playSe(se);
        return false;
    });
}

BackStack& BackStack::leave(std::function<void()> action)
{
    _leave = std::move(action);
    return *this;
}

bool BackStack::press() const
{
    // A step may close the dialog that holds the screen, and the screen with it; the steps are run from a copy.
    const auto steps = _steps;
    for (const auto& step : steps) {
        if (step && step())
            return false;
    }
    if (const auto leave = _leave)
        leave();
    return true;
}

}  // namespace ui
