/*
 * Makes the frames and changes the scenes. replaceScene() only notes a request; step() acts on it
 * after input, hooks, actions and timers have run, so a callback among them never loses its scene
 * halfway to a replacement. During a transition _outgoingScene and _scene are both alive, until
 * _finishTransition() lets the old one go. Drawing is separate: buildDrawList() reads the present
 * state and advances nothing.
 */
#include "engine/app/Director.h"

#include "engine/Engine.h"
#include "engine/actions/Timing.h"
#include "engine/graphics/Rasterizer.h"
#include "engine/net/Transfers.h"
#include "engine/services/SettingsStore.h"

namespace engine {

namespace {

const char* const beforeUpdateEvent = "director_before_update";
constexpr float shortestFrame = 1e-6f;

// Used where a scene or overlay changes at once. A transition makes the same calls in two parts,
// in _beginSceneChange() and _finishTransition().
void enter(Node& root)
{
    root.onEnter();
    root.onEnterTransitionFinished();
}

void leave(Node& root)
{
    root.onExitTransitionStarted();
    root.onExit();
    root.cleanup();
}

}  // namespace

void Director::replaceScene(Scene* scene, Transition transition)
{
    if (!scene || scene == _scene)
        return;
    // A waiting scene that is displaced has never entered, so it gets cleanup() but no exit calls.
    if (_nextScene && _nextScene != scene)
        _nextScene->cleanup();
    _nextScene = scene;
    _nextTransition = transition;
}

void Director::setOverlay(Node* overlay)
{
    // The old overlay is held here until leave() is done, while getOverlay() already gives the new
    // one to its callbacks.
    const Ref<Node> previous = std::exchange(_overlay, overlay);
    if (previous)
        leave(*previous);
    if (overlay)
        enter(*overlay);
}

bool Director::launch()
{
    const ReleasePool pool;
    return Application::current() && Application::current()->onLaunch();
}

void Director::enterBackground()
{
    // exchange() sets the new state and returns the old one, so a second call in a row stops here.
    if (std::exchange(_inBackground, true))
        return;
    const ReleasePool pool;
    input().cancelTouches();
    if (Application* application = Application::current())
        application->onEnterBackground();
    SettingsStore::flushShared();
}

void Director::enterForeground()
{
    if (!std::exchange(_inBackground, false))
        return;
    const ReleasePool pool;
    if (Application* application = Application::current())
        application->onEnterForeground();
}

Subscription Director::beforeUpdate(std::function<void(float)> hook)
{
    // The hook reads _deltaTime when the event comes; step() sets it before dispatching.
    return events().subscribe(beforeUpdateEvent, [this, hook = std::move(hook)](CustomEvent&) { hook(_deltaTime); });
}

void Director::step(float dt)
{
    if (_framesStopped)
        return;
    // Declared first, so it ends last, after the scene change.
    const ReleasePool pool;
    // Lifts a zero or negative time to a tiny positive one, which keeps getDeltaTime() above 0.
    _deltaTime = std::max(dt, shortestFrame);
    ++_frameCount;
    _drawList.clear();

    input().deliver();
    Transfers::deliver();
    events().dispatch(beforeUpdateEvent);
    actionRunner().step(_deltaTime);
    scheduler().step(_deltaTime);

    // Advanced before a waiting change begins, so a new transition is first drawn at progress 0.
    if (_outgoingScene)
        _advanceTransition(_deltaTime);
    if (_nextScene)
        _beginSceneChange();
    SettingsStore::flushShared();
}

void Director::_beginSceneChange()
{
    // A change that arrives during a transition completes that one at once, so there is never more
    // than one outgoing scene.
    if (_outgoingScene)
        _finishTransition();
    // Taken out before any callback runs, so a replaceScene() called from onEnter() waits for the
    // next frame and is not lost.
    const Ref<Scene> incoming = std::move(_nextScene);
    _transition = _nextTransition;

    // The first scene has nothing to replace. A length of 0 must not go further, as
    // _drawTransition() divides by it.
    if (!_scene || _transition.kind == Transition::Kind::None || _transition.seconds <= 0) {
        if (_scene)
            leave(*_scene);
        _scene = incoming;
        return enter(*incoming);
    }

    _outgoingScene = std::exchange(_scene, incoming);
    _transitionElapsed = 0;
    if (_transition.kind == Transition::Kind::CrossFade) {
        _crossFadePicture = RenderTarget::create(visibleSize());
        _crossFadePicture->setPosition(visibleSize().center());
    }
    events().setInputEnabled(false);
    _outgoingScene->onExitTransitionStarted();
    incoming->onEnter();
}

void Director::_advanceTransition(float dt)
{
    _transitionElapsed += dt;
    if (hasReached(_transitionElapsed, _transition.seconds))
        _finishTransition();
}

void Director::_finishTransition()
{
    // Emptied before the callbacks, so the transition is already over for them, while the local
    // reference keeps the scene until cleanup() is done.
    const Ref<Scene> outgoing = std::move(_outgoingScene);
    _crossFadePicture = nullptr;
    events().setInputEnabled(true);
    outgoing->onExit();
    outgoing->cleanup();
    _scene->onEnterTransitionFinished();
}

DrawList& Director::buildDrawList()
{
    _drawList.clear();
    if (_outgoingScene)
        _drawTransition();
    else if (_scene)
        _scene->visit(_drawList, {});
    if (_overlay)
        _overlay->visit(_drawList, {});
    _drawList.finish();
    return _drawList;
}

void Director::_drawTransition()
{
    constexpr float aboveEverything = std::numeric_limits<float>::max();
    const float progress = _transitionElapsed / _transition.seconds;
    if (_crossFadePicture) {
        _scene->visit(_drawList, {});
        // The old scene is painted into a picture that fades out as a whole over the new one.
        // After a quarter of the time its opacity is 191.
        _crossFadePicture->paint(_outgoingScene, colors::black);
        _crossFadePicture->setOpacity(static_cast<uint8_t>(255 * (1 - progress)));
        _crossFadePicture->setGlobalZOrder(aboveEverything);
        return _crossFadePicture->visit(_drawList, {});
    }

    (progress < 0.5f ? _outgoingScene : _scene)->visit(_drawList, {});
    // The cover rises to 255 at the middle, just where the scenes are swapped, and falls again. At
    // progress 0.25 it is 127.
    const auto cover = static_cast<uint8_t>(255 * (1 - std::abs(2 * progress - 1)));
    _drawList.setGlobalZ(aboveEverything);
    _drawList.addQuad({}, {}, Quad::plain(view().getVisibleRect(), {_transition.color, cover}));
}

Image Director::capture()
{
    const Size frame = view().getFrameSize();
    return Rasterizer::get().capture(buildDrawList(), {view().getViewport(), visibleSize()},
                                     static_cast<int32_t>(frame.width), static_cast<int32_t>(frame.height));
}

void Director::reset()
{
    {
        const ReleasePool pool;
        setOverlay(nullptr);
        // During a transition both scenes run and both must leave; one that still waits only needs
        // cleanup().
        for (Scene* scene : {_outgoingScene, _scene, _nextScene}) {
            if (scene && scene->isRunning())
                leave(*scene);
            else if (scene)
                scene->cleanup();
        }
        *this = {};
        scheduler().clear();
        input().clear();
        events().resetInput();
    }
    // The inner pool has ended by now, so what the scenes released goes before the caches are
    // cleared.
    const ReleasePool pool;
    events().dispatch(eventNames::directorReset);
    spriteFrames().clear();
    textures().clear();
    programs().clear();
}

Director& director()
{
    // Never deleted, so no scene is torn down at program exit after other statics have gone.
    static auto* instance = new Director;
    return *instance;
}

}  // namespace engine
