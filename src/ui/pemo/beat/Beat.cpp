/*
 * Keeps looping layout animations in time with the music. rideTheBeat turns a music time into a
 * frame of the timeline's range and plays on from there; its shorter form takes tempo and time
 * from the background music. AnimationIntoBeat collects layouts through the recursive walk and
 * applies rideTheBeat to them on each update. Conductor does without the music and copies range
 * and frame from another timeline.
 */
#include "ui/pemo/beat/Beat.h"

#include "base/sound/SoundUtils.h"
#include "engine/layout/Timeline.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace Pemo {

void rideTheBeat(Timeline* timeline, float bpm, float beatsPerLoop, float musicMs, float loopOffset)
{
    // Tempo and beats both end up in divisors; a zero in either leaves the timeline as it is.
    if (!timeline || bpm == 0 || beatsPerLoop == 0)
        return;
    const float beatMs = 60000 / bpm;
    const float loopMs = beatsPerLoop * beatMs;
    // The offset is a share of a loop. At 120 bpm and 2 beats a loop lasts 1000 ms, so 0.25 moves
    // the position by 250 ms.
    float position = musicMs + loopMs * loopOffset;
    // Lifts a position before the music's start by whole loops: with a loop of 1000 ms, -300
    // becomes 700.
    if (position <= 0)
        position += loopMs * std::trunc((loopMs - position) / loopMs);
    // A second pass, because a sliver below zero rounds up to a whole loop in the first.
    position -= loopMs * std::trunc(position / loopMs);

    const FrameRange range{timeline->getStartFrame(), timeline->getEndFrame()};
    const auto frames = static_cast<float>(range.length());
    // At 700 of 1000 ms, a range that starts at 0 with a length of 60 is entered at frame 42.
    timeline->playRange(range, range.start + static_cast<int32_t>(frames * position / loopMs), true);
    const int32_t naturalMs = range.length() * 1000 / 60;
    timeline->setSpeed(static_cast<float>(naturalMs) / beatMs);
}

void rideTheBeat(Timeline* timeline, float beatsPerLoop, float loopOffset)
{
    const SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true);
    rideTheBeat(timeline, static_cast<float>(SoundUtils::getBgmBpm(music)), beatsPerLoop,
                static_cast<float>(SoundUtils::getBgmTime(music)), loopOffset);
}

Timeline* getTimelineFromNode(const Node* node)
{
    return LayoutCache::getTimelineFromNode(node);
}

Node* loaderCache_createNodeAndTimeline(const std::string& file, int32_t tag)
{
    return LayoutCache::createNodeAndTimeline(file, tag);
}

void processAllNodesWhichHasTargetAnim(Node* root, const std::string& animation,
                                       const std::function<void(Node*)>& visit)
{
    if (!root || !visit || animation.empty())
        return;
    if (const Timeline* timeline = getTimelineFromNode(root); timeline && timeline->hasAnimation(animation))
        visit(root);
    // Iterates over a copy that holds references, because visit may add or remove children during
    // the walk.
    for (Node* child : std::vector<Ref<Node>>(root->getChildren().begin(), root->getChildren().end()))
        processAllNodesWhichHasTargetAnim(child, animation, visit);
}

void AnimationIntoBeat::registerNodeRecursively(Node* root, const std::string& animation, bool play)
{
    processAllNodesWhichHasTargetAnim(root, animation, [&](Node* node) {
        // A layout already taken is neither added twice nor started again.
        if (std::ranges::find(_nodes, node, &Ref<Node>::get) != _nodes.end())
            return;
        _nodes.emplace_back(node);
        if (play)
            getTimelineFromNode(node)->play(animation, true);
    });
}

void AnimationIntoBeat::addNodesByRoot(Node* root, const std::string& animation, bool play)
{
    registerNodeRecursively(root, animation, play);
}

void AnimationIntoBeat::update(float)
{
    // A count of 1 means that only this list still holds the layout.
    std::erase_if(_nodes, [](const Ref<Node>& node) { return node->getReferenceCount() == 1; });
    for (const Node* node : _nodes) {
        // Paused timelines are skipped, since rideTheBeat would set them playing again.
        if (Timeline* timeline = getTimelineFromNode(node); timeline && timeline->isPlaying())
            rideTheBeat(timeline);
    }
}

void Conductor::setLeader(Timeline* leader)
{
    _leader = leader;
}

// Does nothing once the leader is gone, as it is held weakly.
void Conductor::adjust(Timeline* follower) const
{
    if (follower && _leader)
        follower->playRange({_leader->getStartFrame(), _leader->getEndFrame()}, _leader->getCurrentFrame(), true);
}

}  // namespace Pemo
