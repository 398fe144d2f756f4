/*
 * Asks an optional gate on each update of a sequence or a delay, and jumps to the end when it
 * answers true.
 */
#include "ui/actions/GatedActions.h"

CustomSequence* CustomSequence::create(engine::ActionList actions, ActionGate gate)
{
    return actions.empty() ? nullptr : engine::make<CustomSequence>(std::move(actions), std::move(gate));
}

void CustomSequence::update(float progress)
{
    if (_gate && _gate()) {
        skipToEnd();
        // The base update below then gets the end of the sequence within this same call.
        progress = 1;
    }
    Sequence::update(progress);
}

CustomDelayTime* CustomDelayTime::create(float seconds, ActionGate gate)
{
    return engine::make<CustomDelayTime>(seconds, std::move(gate));
}

void CustomDelayTime::update(float)
{
    if (_gate && _gate())
        skipToEnd();
}
