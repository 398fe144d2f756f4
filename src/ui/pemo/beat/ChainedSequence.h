#pragma once

#include "engine/layout/Timeline.h"

#include <set>

namespace Pemo {

/// Collects the event frames that a timeline passes, for a step machine to poll. Either may go before the other.
class ChainedSequence {
public:
    using FrameHandler = std::function<void(const engine::FrameEvent&)>;

    ChainedSequence() = default;
    ChainedSequence(const ChainedSequence&) = delete;
    ChainedSequence& operator=(const ChainedSequence&) = delete;
    virtual ~ChainedSequence() = default;

    /// Forgets the events so far and follows this timeline. It does not start the animation.
    void resetSequenceTimeline(engine::Timeline* timeline, const std::string& animation, FrameHandler handler = {});
    /// Resets on a layout's timeline and plays the animation once.
    void play(const engine::Node* layout, const std::string& animation, FrameHandler handler = {});
    engine::Timeline* getTimeline() const { return _timeline; }

    /// True once for an event that has arrived.
    bool digestEvent(const std::string& name) { return _arrivals->names.erase(name) > 0; }
    /// True without a timeline, after the event "EndSequence", and on the last frame.
    bool isEndSequence() const;
    /// Skips to the last frame.
    void endSequence();
    /// How many frames lie ahead of the last event of that name; false, leaving `frames` alone, when there is none.
    bool getEventFrameOffset(const std::string& name, int32_t& frames) const;

private:
    struct Arrivals {
        FrameHandler handler;
        std::set<std::string> names;
    };

    engine::Weak<engine::Timeline> _timeline;
    const std::shared_ptr<Arrivals> _arrivals = std::make_shared<Arrivals>();
};

}  // namespace Pemo
