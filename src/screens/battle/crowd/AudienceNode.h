/*
 * Pairs a scene node with the timeline that animates it, so the crowd can handle both as one.
 */
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Timeline;
}

/// One spectator of the crowd.
class AudienceNode : public engine::Node {
public:
    static AudienceNode* create(engine::Timeline* timeline) { return engine::create<AudienceNode>(timeline); }
    explicit AudienceNode(engine::Timeline* timeline);

    /// Nothing without a timeline.
    void play(const std::string& name, bool loop);
    engine::Timeline* getTimeline() const { return mTimeline; }

private:
    // Null when the layout came without a timeline.
    engine::Ref<engine::Timeline> mTimeline;
};
