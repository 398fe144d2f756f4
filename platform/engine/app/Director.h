#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/scene/Scene.h"

namespace engine {

class RenderTarget;

/// How one scene gives way to the next. Touches and keys are off meanwhile.
struct Transition {
    enum class Kind { None, Fade, CrossFade };

    /// Out to a colour, and in from it.
    static Transition fade(float seconds, Rgb color = colors::black) { return {Kind::Fade, seconds, color}; }
    static Transition crossFade(float seconds) { return {Kind::CrossFade, seconds}; }

    Kind kind = Kind::None;
    float seconds = 0;
    Rgb color = colors::black;
};

/// Owns the running scene and makes the frames. It needs no window: a test or a journey sets the view's frame size,
/// calls launch() and then step(), and captures a picture only when it wants one.
class Director {
public:
    /// Shows a scene from the end of this frame's updates, or of the next frame's when called between frames.
    /// Without a transition the old scene exits and then the new one enters. With one, the new scene enters at the
    /// start and the old one exits at the end; only then is the new one told that the transition has finished.
    void replaceScene(Scene* scene, Transition transition = {});
    /// During a transition, the incoming scene.
    Scene* getRunningScene() const { return _scene; }
    /// Whether a replacement waits or a transition runs.
    bool isChangingScene() const { return _nextScene || _outgoingScene; }
    /// A node that runs and is drawn above every scene.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return _overlay; }

    /// Tells the current application that it may start.
    bool launch();
    /// Cancel the touches and tell the application; each does nothing when the state is already that.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }
    /// While the frames are stopped, step() does nothing.
    void stopFrames() { _framesStopped = true; }
    void startFrames() { _framesStopped = false; }
    bool areFramesStopped() const { return _framesStopped; }
    /// Asks whoever runs the frames to end.
    void quit() { _quitRequested = true; }
    bool isQuitRequested() const { return _quitRequested; }

    void setFrameInterval(float seconds) { _frameInterval = seconds; }
    float getFrameInterval() const { return _frameInterval; }
    /// This frame's time; always above 0.
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getFrameCount() const { return _frameCount; }
    /// Calls a function in every frame, after the input and before the actions, for as long as the result is kept.
    [[nodiscard]] Subscription beforeUpdate(std::function<void(float dt)> hook);

    /// One frame without drawing: input, finished background work, hooks, actions, updates, timers, the scene
    /// change, changed settings, and last the release pool.
    void step(float dt);
    /// Collects what the present state looks like. Needs no graphics driver.
    DrawList& buildDrawList();
    /// Rasterises the present state at the frame size, opening a hidden graphics context if there is no window.
    Image capture();

    /// Ends the scene and forgets every schedule and cached picture. Listeners of fixed priority stay with their
    /// owners.
    void reset();

private:
    void _beginSceneChange();
    void _advanceTransition(float dt);
    void _finishTransition();
    void _drawTransition();

    Ref<Scene> _scene;
    Ref<Scene> _nextScene;
    Ref<Scene> _outgoingScene;
    Ref<Node> _overlay;
    Transition _nextTransition;
    Transition _transition;
    float _transitionElapsed = 0;
    Ref<RenderTarget> _crossFadePicture;
    DrawList _drawList;

    float _frameInterval = 1.f / 60;
    float _deltaTime = 1.f / 60;
    uint64_t _frameCount = 0;
    bool _inBackground = false;
    bool _framesStopped = false;
    bool _quitRequested = false;
};

Director& director();

}  // namespace engine
