#pragma once

#include "base/sound/SoundIndex.h"

#include <functional>
#include <vector>

namespace ui {

/// What the back button and the back key do, as data: the steps run in the order they were added until one of them
/// ends the press, and the way out runs when none did. A screen states its dialogs front-most first:
///
///     _back.close(&_confirm).close(&_result).sound().leave([this] { _leave(); });
///
/// and the chrome's back action is `[this] { _back.press(); }`.
///
/// The dialogs are read through the members that hold them, so that one made or replaced later is still meant.
class BackStack {
public:
    /// Closes the dialog that the member points at, if it is shown, and ends the press.
    template <class Dialog>
    BackStack& close(Dialog* const* dialog)
    {
        return closeWith([dialog] {
            if (!*dialog || !(*dialog)->isVisible())
                return false;
            (*dialog)->closeDialog();
            return true;
        });
    }
    /// Ends the press when it answers true: for something that closes a part of its own, as `closeSomething` does.
    BackStack& closeWith(std::function<bool()> closes);
    /// Plays once the step before has ended the press, for a screen whose sound follows the close:
    ///
    ///     _back.close(&_detail).thenSound().close(&_confirm).thenSound().leave([this] { _askToLeave(); });
    BackStack& thenSound(eSE_INDEX se = SE_SYS_CANSEL);
    /// The press does nothing further while it answers true, as while a request is out or the screen is leaving.
    BackStack& ignoreWhile(std::function<bool()> busy);
    /// Plays at this point of the press.
    BackStack& sound(eSE_INDEX se = SE_SYS_CANSEL);
    /// What the press does when no step ended it.
    BackStack& leave(std::function<void()> action);

    /// Runs the steps, and the way out when none ended the press. Answers whether the way out ran.
    bool press() const;

private:
    std::vector<std::function<bool()>> _steps;  // each answers whether it ends the press
    std::function<void()> _leave;
};

}  // namespace ui
