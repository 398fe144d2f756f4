#include "shell/scene/SceneBaseLayer.h"

#include "net/call/ServerAPICall.h"

SceneBaseLayer::SceneBaseLayer() : _serverCall(std::make_unique<ServerAPICall>()) {}

SceneBaseLayer::~SceneBaseLayer() = default;
