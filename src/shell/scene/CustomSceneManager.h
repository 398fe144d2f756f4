#pragma once

#include "engine/base/Object.h"
#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"

class SceneBaseLayer;

namespace engine {
class Scene;
struct Transition;
}  // namespace engine

enum eTransitionMode : int32_t {
    TRANSITION_NONE = 0,
    TRANSITION_FADE = 1,
    TRANSITION_QUICK_FADE = 2,
    TRANSITION_CROSS_FADE = 3,
};

/// How much of the loading scene lies between two screens.
enum eLoadingLevel : int32_t {
    LOADING_NONE = 0,
    LOADING_QUICK = 1,
    LOADING_FULL = 2,
};

/// The switch that the loading screen serves, which the scene manager tells it as it makes it.
struct LoadingRoute {
    eSceneID from = SCENE_NONE;
    eSceneID to = SCENE_NONE;
    eTransitionMode transition = TRANSITION_NONE;
    bool isQuick = false;  ///< leaves the caches alone, and neither downloads nor preloads
};

/// The screen that stands between two others while the next one gets ready (screens/boot/LoadingLayer.h).
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;
    virtual void setRoute(const LoadingRoute& route) = 0;
};

/// Switches screens by id. A switch that yields no scene answers false, changes nothing and is recorded as a miss.
class CustomSceneManager {
public:
    /// Makes a new layer of the screen of an id, or null; the application gives the one that knows every screen.
    using LayerMaker = SceneBaseLayer* (*)(eSceneID id);

    /// The one that the application holds in its slot; null while none does.
    static CustomSceneManager* getInstance();

    static eLoadingLevel calcLoadingLevel(eSceneID from, eSceneID to);
    static bool isUseLetterBox(eSceneID id);

    explicit CustomSceneManager(LayerMaker makeLayer = nullptr) : _makeLayer(makeLayer) {}
    virtual ~CustomSceneManager() = default;

    /// Forgets every id and the pending transition.
    virtual bool initialize();
    virtual void finalize() {}

    /// The switch that screens use: through the loading scene where the rules ask for it.
    virtual bool toReplaceScene(eSceneID id, const Intent* intent = nullptr, engine::Object* setting = nullptr);
    /// To the screen that the back key leads to, if there is one.
    virtual bool toBackScene(const Intent* intent = nullptr, engine::Object* setting = nullptr);
    /// To the screen shown before this one, which is then forgotten.
    virtual bool toPrevScene(const Intent* intent = nullptr, engine::Object* setting = nullptr);
    /// Shows a scene that is already built.
    virtual bool toReplaceSceneDirect(eSceneID id, engine::Scene* scene);

    /// For the next switch only.
    virtual void setTransitionMode(eTransitionMode mode) { _state.transition = mode; }

    virtual eSceneID getCurrentSceneID() const { return _state.current; }
    /// Never the loading scene.
    virtual eSceneID getPrevSceneID() const { return _state.previous; }
    virtual eSceneID getLoadingNextSceneID() const { return _state.loadingNext; }
    virtual eSceneID getBackSceneID(eSceneID id) const;
    /// The layer of the scene last built, while it lives.
    virtual SceneBaseLayer* getCurrentScenePtr() const { return _state.layer.get(); }

    /// A new layer that has not seen an intent yet; null for an id without one.
    virtual SceneBaseLayer* genLayer(eSceneID id);
    /// Builds a scene around an initialised layer.
    virtual engine::Scene* genScene(eSceneID id, SceneBaseLayer* layer);
    /// Makes and initialises the layer too; null when either fails.
    virtual engine::Scene* genScene(eSceneID id, const Intent* intent, engine::Object* setting);
    /// Uses up the pending transition.
    virtual engine::Transition genTransitionScene();

private:
    struct State {
        eTransitionMode transition = TRANSITION_NONE;
        eSceneID loadingNext = SCENE_NONE;
        eSceneID current = SCENE_NONE;
        eSceneID previous = SCENE_NONE;
        engine::Weak<SceneBaseLayer> layer;
    };

    void _rememberCurrent();
    void _briefLoadingLayer(SceneBaseLayer* layer);

    LayerMaker _makeLayer;
    State _state;
};
