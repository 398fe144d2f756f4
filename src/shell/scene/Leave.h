#pragma once

#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"

namespace engine {
class Object;
}  // namespace engine

namespace ui {

/// Leaves the running screen for that one through the fade, in one call:
///
///     ui::leave(SCENE_IROIRO);
///
/// False when the scene manager refuses the switch, as for a screen that cannot be made.
bool leave(eSceneID scene, const Intent* intent = nullptr, engine::Object* setting = nullptr);
/// The same without asking for the fade, for a switch that goes straight on, as into a battle once it is set up: a
/// fade asked for before, or the loading screen's own, still plays.
bool leaveWithoutFade(eSceneID scene, const Intent* intent = nullptr, engine::Object* setting = nullptr);
/// The same, for the screen that the scene table names as the way back from this one.
bool leaveBack(const Intent* intent = nullptr);
/// The same, for the screen that was shown before this one.
bool leavePrevious(const Intent* intent = nullptr);

}  // namespace ui
