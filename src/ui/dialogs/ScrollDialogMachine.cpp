/*
 * Drives a scroll dialog through its steps, once per frame: build and unroll, rest open, then run
 * the closing callback, roll up and close. Build falls through to Appear and CloseBegin to
 * Closing, so each pair shares one update.
 */
#include "ui/dialogs/ScrollDialogMachine.h"

#include "ui/dialogs/ScrollDialogSteps.h"

namespace ui {

void ScrollDialogMachine::update(float dt, engine::Node* root, engine::Node* layout, engine::Timeline* frame)
{
    _steps.tick(dt);
    switch (_steps.state()) {
    case Step::Build:
        if (_build)
            _build();
        _steps.set(Step::Appear);
        [[fallthrough]];
    case Step::Appear:
        if (unrollScroll(layout, frame, _steps.time(), _sound))
            _steps.set(Step::Open);
        break;
    case Step::Open: break;
    case Step::CloseBegin:
        // Runs a copy, so a callback that sets another through `onClosing` does not destroy the
        // function it is running in.
        if (const auto closing = _closing)
            closing();
        _steps.set(Step::Closing);
        [[fallthrough]];
    case Step::Closing:
        rollUpScroll(layout, frame);
        _dialog.DialogBase::closeDialog(false);
        _steps.set(Step::Closed);
        break;
    case Step::Closed: break;
    case Step::Idle: _steps.set(Step::Closed); break;
    }
    _steps.follow(_dialog, root, Step::Build, Step::CloseBegin, {Step::CloseBegin, Step::Closing, Step::Closed});
}

void ScrollDialogMachine::close()
{
    if (!_steps.is(Step::CloseBegin) && !_steps.is(Step::Closing) && !_steps.is(Step::Closed))
        _steps.set(Step::CloseBegin);
}

}  // namespace ui
