#include "shell/scene/SceneBaseLayer.h"

SceneBaseLayer::SceneBaseLayer() = default;

SceneBaseLayer::~SceneBaseLayer() = default;
