#pragma once

#include "ui/dialogs/DialogSteps.h"

#include <functional>

namespace engine {
class Timeline;
}

namespace ui {

/// The opening and closing of a dialog whose layout unrolls a scroll frame. When the dialog opens, `build` fills
/// the layout and the frame unrolls; `close` (or a close from outside) runs `closing`, rolls the frame up and closes
/// the dialog:
///
///     void DialogIconDetail::update(float dt)
///     {
///         _scroll.update(dt, _container, _layout, LayoutCache::getTimelineFromNode(_frame));
///     }
///
/// Closing the dialog itself (DialogBase::closeDialog) closes it too; an override of closeDialog must not call
/// `close`, since opening closes the dialog first.
class ScrollDialogMachine {
public:
    /// The numbers that the dialogs built on it have always shown their tests.
    enum class Step : int32_t { Idle = 0, Build = 1, Appear = 2, Open = 5, CloseBegin = 6, Closing = 7, Closed = 8 };

    explicit ScrollDialogMachine(DialogBase& dialog, Step initial = Step::Idle) : _dialog(dialog), _steps(initial) {}

    void onBuild(std::function<void()> build) { _build = std::move(build); }
    void onClosing(std::function<void()> closing) { _closing = std::move(closing); }
    /// The unrolling sounds unless this is off.
    void setSound(bool sound) { _sound = sound; }

    /// One frame: the steps, then the dialog's status. `root` shows while the dialog is open.
    void update(float dt, engine::Node* root, engine::Node* layout, engine::Timeline* frame);
    /// Begins to close in the next update, unless it is closing already.
    void close();

    Step step() const { return _steps.state(); }
    bool isOpen() const { return _steps.is(Step::Open); }
    float time() const { return _steps.time(); }

private:
    DialogBase& _dialog;
    DialogSteps<Step> _steps;
    std::function<void()> _build;
    std::function<void()> _closing;
    bool _sound = true;
};

}  // namespace ui
