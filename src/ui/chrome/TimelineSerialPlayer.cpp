/*
 * Plays registered animations on one node in order. Call setup first, as it empties the list, then
 * registerAnimation for each step, then play; while playing, the first two refuse and return
 * false. The end of each animation starts the next index, until _finish reports.
 */
#include "ui/chrome/TimelineSerialPlayer.h"

#include "ui/nodes/Element.h"

bool TimelineSerialPlayer::setup(engine::Node* target, Callback onFinished)
{
    if (_playing || !target)
        return false;
    _list.clear();
    _target = target;
    _onFinished = std::move(onFinished);
    return true;
}

bool TimelineSerialPlayer::registerAnimation(const std::string& animation, Callback onStart, Callback onEnd)
{
    if (_playing)
        return false;
    _list.push_back({animation, std::move(onStart), std::move(onEnd)});
    return true;
}

bool TimelineSerialPlayer::play()
{
    if (_list.empty())
        return false;
    _playing = true;
    _play(0);
    return true;
}

void TimelineSerialPlayer::_play(size_t index)
{
    const ui::Element target(_target);
    if (!target)
        return;
    if (!target.getTimeline() || index >= _list.size())
        return _finish();

    const st_play_info step = _list[index];
    const auto moveOn = [this, alive = std::weak_ptr(_self), onEnd = step.onEnd, index] {
        if (onEnd && !alive.expired())
            onEnd();
        // Checked again, since onEnd may have destroyed the player.
        if (!alive.expired())
            _play(index + 1);
    };
    // From here on only locals are used, the copied step and the ready moveOn among them, so
    // onStart may destroy the player.
    if (step.onStart)
        step.onStart();
    target.play(step.animation, moveOn);
}

/// The player is idle by the time it reports, so that the callback may set it up again or destroy it.
void TimelineSerialPlayer::_finish()
{
    // Keeps the node alive until the callback has returned.
    const engine::Ref<engine::Node> held = std::move(_target);
    _list.clear();
    _playing = false;
    // Runs a copy, so that a setup inside the callback can replace _onFinished.
    if (const Callback onFinished = _onFinished)
        onFinished();
}
