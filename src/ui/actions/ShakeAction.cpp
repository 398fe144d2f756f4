/*
 * Moves a node by a random offset on each update, taking the previous offset back first so that
 * the offsets never add up. Starting forgets any old offset, and stopping takes the last one back.
 */
#include "ui/actions/ShakeAction.h"

#include "engine/scene/Node.h"
#include "engine/services/Random.h"

ShakeAction* ShakeAction::create(float seconds, engine::Vec2 amplitude)
{
    auto* shake = engine::make<ShakeAction>();
    return shake->initWithDuration(seconds, amplitude) ? shake : nullptr;
}

bool ShakeAction::initWithDuration(float seconds, engine::Vec2 amplitude)
{
    setDuration(seconds);
    _amplitude = amplitude;
    return true;
}

void ShakeAction::start(engine::Node* target)
{
    _offset = {};
    Action::start(target);
}

void ShakeAction::update(float progress)
{
    _rewind();
    // Progress against seconds: a shake shorter than a second comes to rest before it ends.
    if (!getTarget() || progress >= getDuration())
        return;
    const float across = engine::Random::shared().real();
    const float up = engine::Random::shared().real();
    // Spreads the random number round zero: with an amplitude of 10, a value of 0.25 gives 0.25 *
    // 2 * 10 - 10 = -5.
    _offset = _amplitude.scaled({across * 2, up * 2}) - _amplitude;
    getTarget()->setPosition(getTarget()->getPosition() + _offset);
}

void ShakeAction::stop()
{
    // This comes before the base stop, after which there is no target left to move.
    _rewind();
    Action::stop();
}

void ShakeAction::_rewind()
{
    // The offset is cleared as it is taken back, so a second rewind moves nothing.
    if (getTarget() && _offset != engine::Vec2())
        getTarget()->setPosition(getTarget()->getPosition() - std::exchange(_offset, {}));
}
