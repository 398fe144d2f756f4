#pragma once

#include "shell/scene/Leave.h"
#include "ui/steps/StepMachine.h"

namespace ui {

/// A screen machine's leave step: asks for the fade to `scene` and moves the machine on to `left`, the step that keeps
/// the screen's touch guard up until the scene is replaced. Without an intent of its own the next screen gets an empty
/// one.
///
///     case Step::Leave: return ui::leaveStep(_steps, Step::Left, back);
///     case Step::Left: _touchproof->activate(); return;
template <class Step>
void leaveStep(StepMachine<Step>& steps, Step left, eSceneID scene, const Intent* intent = nullptr)
{
    const Intent none;
    leave(scene, intent ? intent : &none);
    steps.go(left);
}

}  // namespace ui
