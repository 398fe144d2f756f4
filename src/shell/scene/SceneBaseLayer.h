#pragma once

#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"

class ServerAPICall;

/// The base of every screen. The loading scene calls the operations from `precreateCsbFilename` to `initCamera` in
/// order; a direct switch calls only the last two. The intent and the setting record may be null.
class SceneBaseLayer : public engine::Layer {
public:
    SceneBaseLayer();
    ~SceneBaseLayer() override;

    virtual ServerAPICall* getServerAPICall() { return _serverCall.get(); }

    /// The layouts to build ahead, one a frame.
    virtual std::vector<std::string> precreateCsbFilename() { return {}; }

    /// A screen that needs the server before it can be shown sends its requests on the call object, answers true and
    /// runs the completion after the last of them.
    virtual bool requestInitConnection(ServerAPICall*, const engine::HttpClient::Completion&) { return false; }

    /// These two run on a worker thread.
    virtual void preloadFile() {}
    virtual void preloadFile(const Intent*, engine::Object* /*setting*/) {}

    /// Called once a frame until it answers true.
    virtual bool preinit(const Intent*, engine::Object* /*setting*/) { return true; }

    virtual bool initWithIntent(const Intent*, engine::Object* /*setting*/) { return Layer::init(); }
    virtual void initCamera(engine::Scene*) {}

    /// The shell never calls these two.
    virtual bool genDebugUI() { return false; }
    virtual bool createInitConnection(const Intent*, engine::Object* /*setting*/) { return false; }

private:
    std::unique_ptr<ServerAPICall> _serverCall;
};
