#pragma once

#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"

#include <set>

/// What the menu's parts share about the screens they lead to.
namespace MenuScenes {

/// The screen being built: the one that the loading scene is loading, while it shows.
eSceneID getShownSceneID();
/// Screens that are not there yet; a button that leads to one does nothing. Tests may change the set.
std::set<eSceneID>& getMissingScenes();
bool isMissing(eSceneID scene);
/// With the menu's fade.
void replaceScene(eSceneID scene, const Intent* intent);

}  // namespace MenuScenes
