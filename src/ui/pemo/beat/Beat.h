#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Timeline;
}

namespace Pemo {

/// Loops the timeline's current range from the frame that the music's time calls for. Call it every frame.
void rideTheBeat(engine::Timeline* timeline, float bpm, float beatsPerLoop, float musicMs, float loopOffset);
/// The same for the menu's music.
void rideTheBeat(engine::Timeline* timeline, float beatsPerLoop = 1, float loopOffset = 0);

engine::Timeline* getTimelineFromNode(const engine::Node* node);
engine::Node* loaderCache_createNodeAndTimeline(const std::string& file, int32_t tag = 1234);
/// Visits the root and every nested layout that has the animation, parents first.
void processAllNodesWhichHasTargetAnim(engine::Node* root, const std::string& animation,
                                       const std::function<void(engine::Node*)>& visit);

/// Keeps the playing timelines of some layouts on the beat, for as long as its owner calls `update` each frame.
/// ui::Element::loopToBeat does the same without an owner.
class AnimationIntoBeat {
public:
    virtual ~AnimationIntoBeat() = default;

    /// Takes the layouts of the subtree that have the animation, and starts it on them if asked.
    void registerNodeRecursively(engine::Node* root, const std::string& animation, bool play);
    void addNodesByRoot(engine::Node* root, const std::string& animation = "rhythm", bool play = true);
    /// Also lets go of the layouts that nothing else holds.
    void update(float dt = 0);
    void clearNodes() { _nodes.clear(); }
    int32_t getNodesCount() const { return static_cast<int32_t>(_nodes.size()); }

private:
    std::vector<engine::Ref<engine::Node>> _nodes;
};

/// Puts timelines into the loop and phase of a leading one.
class Conductor {
public:
    void setLeader(engine::Timeline* leader);
    engine::Timeline* getLeader() const { return _leader; }
    void adjust(engine::Timeline* follower) const;

private:
    engine::Weak<engine::Timeline> _leader;
};

}  // namespace Pemo
