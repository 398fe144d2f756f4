#pragma once

#include "shell/scene/eSceneID.h"

class SceneBaseLayer;

/// A new layer of the screen's class, after its `init`; null when that fails or the id has no screen.
SceneBaseLayer* createSceneLayer(eSceneID id);
