/*
 * Switches screens by id and decides whether the loading scene goes in between. A switch that
 * needs it is turned into one to the loading scene, with the real target kept in loadingNext; the
 * later switch out of loading then goes direct. Building a scene makes the layer, briefs it if it
 * is the loading one, initialises it and wraps it with bars and touch effects. All steps share
 * _state, so the order in which they read and write it matters.
 */
#include "shell/scene/CustomSceneManager.h"

#include "base/app/SingletonSlot.h"
#include "engine/app/Director.h"
#include "engine/services/Misses.h"
#include "session/NetworkLogic.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/chrome/TouchEffectNode.h"
#include "ui/nodes/NodeUtils.h"

#include <utility>

namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr float QUICK_FADE_SECONDS = 0.1f;
constexpr int32_t LETTER_BOX_Z = 10000;
constexpr int32_t TOUCH_EFFECT_Z = 20000;

}  // namespace

CustomSceneManager* CustomSceneManager::getInstance()
{
    return SingletonSlot<CustomSceneManager>::current();
}

eLoadingLevel CustomSceneManager::calcLoadingLevel(eSceneID from, eSceneID to)
{
    // Leaving the loading scene must count as direct, or the second half of a switch would be sent
    // back into loading. The screen being left is tested before the target, so
    // SCENE_RESERVED_40001 to SCENE_RESULT gives none, while SCENE_HOME to SCENE_RESULT gives
    // quick.
    if (from == SCENE_LOADING || (from == SCENE_TITLE_MOVIE && to == SCENE_TITLE))
        return LOADING_NONE;
    if (from == SCENE_RESERVED_40001)
        return to == SCENE_STAGE ? LOADING_FULL : LOADING_NONE;

    switch (to) {
    case SCENE_GACHA_CUTSCENE:
    case SCENE_GACHA_RESULT:
    case SCENE_RESERVED_40001: return LOADING_NONE;
    case SCENE_RESULT:
    case SCENE_TITLE_MOVIE: return LOADING_QUICK;
    default: return LOADING_FULL;
    }
}

bool CustomSceneManager::isUseLetterBox(eSceneID id)
{
    return id != SCENE_TITLE && id != SCENE_RESERVED_40001 && id != SCENE_RESERVED_40002;
}

eSceneID CustomSceneManager::getBackSceneID(eSceneID id) const
{
    switch (id) {
    case SCENE_TITLE_MOVIE:
    case SCENE_HOME:
    case SCENE_RESOURCE_DOWNLOAD:
    case SCENE_RESOURCE_RECOVER:
    case SCENE_RESERVED_40002: return SCENE_TITLE;

    case SCENE_WORLD_MAP:
    case SCENE_RESERVED_10007:
    case SCENE_CHARA_ORGANIZATION:
    case SCENE_RESERVED_10010:
    case SCENE_CHARA_STRENGTHEN:
    case SCENE_GACHA_RESULT:
    case SCENE_END_CONTENTS_BATTLE:
    case SCENE_MAIL:
    case SCENE_MEDAL_TRADE:
    case SCENE_IROIRO:
    case SCENE_USER_INFORMATION:
    case SCENE_CHARACTER_LIST:
    case SCENE_MATERIAL_LIST:
    case SCENE_SHOP_PORTAL: return SCENE_HOME;

    case SCENE_LOCAL_MAP: return SCENE_WORLD_MAP;

    case SCENE_LIVE_LOCAL_MAP:
    case SCENE_ADVENT_EVENT: return SCENE_EVENT;

    // toReplaceScene refuses SCENE_NONE, so toBackScene answers false for a screen without a way
    // back.
    default: return SCENE_NONE;
    }
}

bool CustomSceneManager::initialize()
{
    _state = {};
    return true;
}

bool CustomSceneManager::toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting)
{
    if (id <= SCENE_NONE)
        return false;

    // Building a scene may already change the ids, the transition and the layer before it fails,
    // so the whole state is copied here and put back on failure.
    const State before = _state;
    if (calcLoadingLevel(_state.current, id) != LOADING_NONE) {
        // From SCENE_HOME to SCENE_WORLD_MAP, loadingNext becomes SCENE_WORLD_MAP, id becomes
        // SCENE_LOADING and previous becomes SCENE_HOME. The last has to happen before genScene,
        // because _briefLoadingLayer takes the route's start from previous.
        _state.loadingNext = std::exchange(id, SCENE_LOADING);
        _rememberCurrent();
    }
    if (toReplaceSceneDirect(id, genScene(id, intent, setting)))
        return true;

    engine::Misses::record("scene", std::to_string(id));
    _state = before;
    return false;
}

bool CustomSceneManager::toBackScene(const Intent* intent, engine::Object* setting)
{
    return toReplaceScene(getBackSceneID(_state.current), intent, setting);
}

bool CustomSceneManager::toPrevScene(const Intent* intent, engine::Object* setting)
{
    if (!toReplaceScene(_state.previous, intent, setting))
        return false;
    // Cleared only after the switch, which itself writes the screen being left into previous. A
    // second call in a row is therefore refused instead of bouncing between two screens.
    _state.previous = SCENE_NONE;
    return true;
}

bool CustomSceneManager::toReplaceSceneDirect(eSceneID id, engine::Scene* scene)
{
    if (id <= SCENE_NONE || !scene)
        return false;
    // Must come before current is overwritten. After a switch through loading this is a repeat
    // that stores the same id.
    _rememberCurrent();
    _state.current = id;
    engine::director().replaceScene(scene, genTransitionScene());
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->setCurrentSceneID(id);
    return true;
}

SceneBaseLayer* CustomSceneManager::genLayer(eSceneID id)
{
    return _makeLayer ? _makeLayer(id) : nullptr;
}

engine::Scene* CustomSceneManager::genScene(eSceneID id, const Intent* intent, engine::Object* setting)
{
    SceneBaseLayer* layer = genLayer(id);
    if (!layer)
        return nullptr;
    // Briefed before initWithIntent, so that the loading layer already has its route while it
    // initialises.
    if (id == SCENE_LOADING)
        _briefLoadingLayer(layer);
    return layer->initWithIntent(intent, setting) ? genScene(id, layer) : nullptr;
}

engine::Scene* CustomSceneManager::genScene(eSceneID id, SceneBaseLayer* layer)
{
    auto* scene = engine::Scene::create();
    layer->initCamera(scene);
    scene->addChild(layer);
    _state.layer = layer;
    // A frame of the design's own proportions needs no bars, and then there is no node to add.
    if (engine::Node* bars = isUseLetterBox(id) ? NodeUtils::createLetterBoxNode(true, true) : nullptr)
        scene->addChild(bars, LETTER_BOX_Z);
    scene->addChild(TouchEffectNode::create(), TOUCH_EFFECT_Z);
    return scene;
}

engine::Transition CustomSceneManager::genTransitionScene()
{
    // Reading the mode also resets it, so a fade asked for once doesn't carry over to the
    // following switch.
    switch (std::exchange(_state.transition, TRANSITION_NONE)) {
    case TRANSITION_FADE: return engine::Transition::fade(FADE_SECONDS);
    case TRANSITION_QUICK_FADE: return engine::Transition::fade(QUICK_FADE_SECONDS);
    case TRANSITION_CROSS_FADE: return engine::Transition::crossFade(FADE_SECONDS);
    default: return {};
    }
}

void CustomSceneManager::_rememberCurrent()
{
    // Skipping the loading scene keeps previous at the last real screen: after SCENE_HOME, loading
    // and SCENE_WORLD_MAP it is still SCENE_HOME.
    if (_state.current != SCENE_LOADING)
        _state.previous = _state.current;
}

void CustomSceneManager::_briefLoadingLayer(SceneBaseLayer* layer)
{
    const bool isQuick = calcLoadingLevel(_state.previous, _state.loadingNext) == LOADING_QUICK;
    // Replaces whatever mode was asked for, so a quick switch fades for 0.1 seconds even after a
    // request for the 0.5 second fade. The route below gets the mode now, since genTransitionScene
    // resets it later in the same switch.
    if (isQuick)
        _state.transition = TRANSITION_QUICK_FADE;
    if (auto* loading = dynamic_cast<LoadingScreen*>(layer))
        loading->setRoute({_state.previous, _state.loadingNext, _state.transition, isQuick});
}
