#pragma once

#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"
#include "ui/dialogs/BackStack.h"

#include <initializer_list>
#include <string>
#include <vector>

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

    /// What the back button and the back key do: closes the front-most dialog, or leaves.
    void backButtonFunc() { _back.press(); }

protected:
    /// `before`, the layouts of the menu bar and of the dialog manager, then each list of `after`: what a screen that
    /// places the chrome builds ahead.
    ///
    ///     return withChromeLayouts({CSB_FILE_NAME}, {TeamOrganizationNode::precreateCsbFilename()});
    static std::vector<std::string> withChromeLayouts(std::vector<std::string> before = {},
                                                      std::initializer_list<std::vector<std::string>> after = {});

    /// The screen states its steps once and gives the chrome `.backStack = &_back`.
    ui::BackStack _back;

private:
    std::unique_ptr<ServerAPICall> _serverCall;
};
