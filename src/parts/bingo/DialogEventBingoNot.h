#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Says that no event bingo sheet is running, and leads back to the normal bingo.
class DialogEventBingoNot : public TNodeObject<DialogEventBingoNot, DialogBase> {
public:
    DialogEventBingoNot()
        : TNodeObject({.opening = DialogOpening::Scrolled, .buttonsJoinLock = false, .dropsLockOnExit = true})
    {}
    static constexpr const char* CSB_FILE = "menu/03_home/ui_03_DialogEventBingoNot.csb";

    void setup();
    void setTransitionCallback(std::function<void()> callback) { _onTransition = std::move(callback); }
    void update(float) override {}

private:
    std::function<void()> _onTransition;
};
