/*
 * Lets a step machine poll for the events of a timeline. resetSequenceTimeline empties the store
 * of event names and hooks a callback onto the timeline that fills it; play does the same and then
 * starts the animation. The callback holds the store weakly, so a timeline that outlives the
 * sequence finds nothing to fill.
 */
#include "ui/pemo/beat/ChainedSequence.h"

using namespace engine;

namespace Pemo {

void ChainedSequence::resetSequenceTimeline(Timeline* timeline, const std::string& animation, FrameHandler handler)
{
    _arrivals->names.clear();
    _arrivals->handler = std::move(handler);
    _timeline = timeline;
    if (!timeline)
        return;

    const FrameRange current{timeline->getStartFrame(), timeline->getEndFrame()};
    // A timeline already on this animation is moved to its end, so that isEndSequence is true
    // until the animation is started.
    if (timeline->hasAnimation(animation) && timeline->getAnimation(animation) == current)
        timeline->setCurrentFrame(current.end);

    timeline->setOnEvent([link = std::weak_ptr(_arrivals)](const FrameEvent& event) {
        const auto arrivals = link.lock();
        if (!arrivals)
            return;
        // A copy, because the handler may reset the sequence and so replace itself while it runs.
        if (const FrameHandler onFrame = arrivals->handler)
            onFrame(event);
        arrivals->names.insert(event.name);
    });
}

void ChainedSequence::play(const Node* layout, const std::string& animation, FrameHandler handler)
{
    resetSequenceTimeline(Timeline::of(layout), animation, std::move(handler));
    // Without the animation the timeline is dropped, which makes isEndSequence true and keeps a
    // waiting step from hanging.
    if (_timeline && !_timeline->play(animation))
        _timeline = nullptr;
}

bool ChainedSequence::isEndSequence() const
{
    return !_timeline || _arrivals->names.contains("EndSequence") ||
           _timeline->getCurrentFrame() >= _timeline->getEndFrame();
}

void ChainedSequence::endSequence()
{
    if (_timeline && _timeline->getCurrentFrame() < _timeline->getEndFrame())
        _timeline->pauseAt(_timeline->getEndFrame());
}

bool ChainedSequence::getEventFrameOffset(const std::string& name, int32_t& frames) const
{
    if (!_timeline)
        return false;
    const auto& events = _timeline->getData().events;
    const auto last = std::ranges::find(events.rbegin(), events.rend(), name, &FrameEvent::name);
    if (last == events.rend())
        return false;
    // Event at 40 and current frame 25 give 15; at frame 50 the result is -10.
    frames = last->frame - _timeline->getCurrentFrame();
    return true;
}

}  // namespace Pemo
