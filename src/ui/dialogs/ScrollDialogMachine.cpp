#include "ui/dialogs/ScrollDialogMachine.h"

#include "ui/dialogs/ScrollDialogSteps.h"

namespace ui {

void ScrollDialogMachine::update(float dt, engine::Node* root, engine::Node* layout, engine::Timeline* frame)
{
    _steps.tick(dt);
    switch (_steps.state()) {
    case BUILD:
        if (_build)
            _build();
        _steps.set(APPEAR);
        [[fallthrough]];
    case APPEAR:
        if (unrollScroll(layout, frame, _steps.time(), _sound))
            _steps.set(OPEN);
        break;
    case OPEN: break;
    case CLOSE_BEGIN:
        if (const auto closing = _closing)
            closing();
        _steps.set(CLOSING);
        [[fallthrough]];
    case CLOSING:
        rollUpScroll(layout, frame);
        _dialog.DialogBase::closeDialog(false);
        _steps.set(CLOSED);
        break;
    case CLOSED: break;
    case IDLE: _steps.set(CLOSED); break;
    }
    _steps.follow(_dialog, root, BUILD, CLOSE_BEGIN, {CLOSE_BEGIN, CLOSING, CLOSED});
}

void ScrollDialogMachine::close()
{
    if (!_steps.is(CLOSE_BEGIN) && !_steps.is(CLOSING) && !_steps.is(CLOSED))
        _steps.set(CLOSE_BEGIN);
}

}  // namespace ui
