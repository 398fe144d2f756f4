#pragma once

#include "shell/scene/eSceneID.h"

#include <string>
#include <string_view>

namespace journey {

/// A journey names a scene as eSceneID.h does, in small letters and without "SCENE_": `home`, `local_map`. Throws
/// for a word that names none, a number included.
eSceneID sceneNamed(std::string_view name);

/// The name of a scene as a journey writes it, or its number where eSceneID.h names none.
std::string sceneName(eSceneID id);

}  // namespace journey
