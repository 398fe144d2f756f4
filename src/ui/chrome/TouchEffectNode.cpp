/*
 * Keeps one particle system that starts at a touch, moves with it and stops when the touch ends or
 * is cancelled. init() makes the particles before the listener, whose callbacks use them without a
 * null check.
 */
#include "ui/chrome/TouchEffectNode.h"

#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

/// Below what the battle pauses, so that the sparkle goes on over its pause menu.
constexpr int32_t UPDATE_PRIORITY = -1;

}  // namespace

bool TouchEffectNode::init()
{
    _sparkle = ParticleSystem::create("stage/particle/touch_a.plist");
    if (!_sparkle)
        return false;
    _sparkle->setBlend(Blend::Normal);
    _sparkle->stop();
    _sparkle->setOnEnterTransitionFinished([this] { _sparkle->scheduleUpdate(UPDATE_PRIORITY); });
    addChild(_sparkle);
    _listen();
    return true;
}

void TouchEffectNode::_listen()
{
    TouchListener* listener = listenToTouches(false);
    listener->onBegan = [this](const Touch& touch) {
        _sparkle->setPosition(toLocal(touch.location));
        _sparkle->restart();
        return true;
    };
    listener->onMoved = [this](const Touch& touch) {
        _sparkle->setPosition(toLocal(touch.location));
        // Restarts only after the emission has stopped, so that a drag does not begin the sparkle
        // anew at each move.
        if (!_sparkle->isEmitting())
            _sparkle->restart();
    };
    listener->onEnded = listener->onCancelled = [this](const Touch&) { _sparkle->stop(); };
}
