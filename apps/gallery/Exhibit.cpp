/*
 * Loads a layout, plays it to the wanted pose and measures what is visible of it. Exhibit::load
 * opens the nested timelines first, starts the root's own through playTo, steps the director until
 * that has finished, and takes the bounds before it detaches the root. It needs a running scene to
 * add the layout to.
 */
#include "Exhibit.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace gallery {
namespace {

// Tried in this order: a layout that has both "in" and "show" opens with "in".
constexpr std::string_view OPENING_NAMES[] = {"open", "animation_00", "in", "show", "appear", "play"};
constexpr float FRAME_TIME = 1 / Timeline::FRAMES_PER_SECOND;
/// Long enough for particles to spread.
constexpr int32_t LEAST_FRAMES = 20;
constexpr Rect LARGEST_BOUNDS(-700, -800, 1700, 2400);
constexpr Rect SMALLEST_BOUNDS(-8, -8, 16, 16);

std::string findOpening(const Timeline& timeline)
{
    for (const std::string_view name : OPENING_NAMES) {
        if (timeline.hasAnimation(name))
            return std::string(name);
    }
    return {};
}

// Picks the animation with the lowest start frame, or an empty string when the layout has none.
std::string findFirst(const Timeline& timeline)
{
    const auto& animations = timeline.getData().animations;
    const auto first = std::ranges::min_element(animations, {}, [](const auto& entry) { return entry.second.start; });
    return first == animations.end() ? std::string() : first->first;
}

/// In the game, code opens the nested frames and buttons.
void openNested(const Node* root)
{
    for (const Node* node : root->findAll("//.*")) {
        Timeline* timeline = Timeline::of(node);
        if (const std::string opening = timeline ? findOpening(*timeline) : "";
            !opening.empty() && !timeline->isPlaying())
            timeline->pauseAtEnd(opening);
    }
}

/// Starts playing towards the pose, and returns the animation's name.
std::string playTo(Timeline& timeline, const Pose& pose)
{
    // With a frame but no name, the frame counts from the start of the whole timeline, and the
    // empty result keeps the caption to the file's name.
    if (pose.animation.empty() && pose.frame) {
        timeline.playRange({0, *pose.frame}, false);
        return {};
    }
    std::string animation = pose.animation.empty() ? findOpening(timeline) : pose.animation;
    if (animation.empty())
        animation = findFirst(timeline);
    if (!animation.empty()) {
        const FrameRange range = timeline.getAnimation(animation);
        // The pose's frame is relative: frame 5 of an animation that starts at 40 plays from 40 to
        // 45.
        timeline.playRange({range.start, pose.frame ? range.start + *pose.frame : range.end}, false);
    }
    return animation;
}

// Grows the bounds by each visible node that has a size. A hidden node hides its children too, and
// a clipping panel counts with its own box only, since its children cannot show outside it.
void includeVisible(const Node* node, std::optional<Rect>& bounds)
{
    if (!node->isVisible())
        return;
    if (!node->getContentSize().isEmpty())
        bounds = bounds ? bounds->united(node->getScreenBox()) : node->getScreenBox();
    if (const auto* panel = dynamic_cast<const Panel*>(node); panel && panel->isClippingEnabled())
        return;
    for (const Node* child : node->getChildren())
        includeVisible(child, bounds);
}

}  // namespace

std::optional<Exhibit> Exhibit::load(const std::string& file, const Pose& pose)
{
    const Ref<Node> root = LayoutLoader::loadAnimated(file, LayoutCreateNodeCallback);
    if (!root)
        return std::nullopt;
    director().getRunningScene()->addChild(root);
    openNested(root);

    Timeline* timeline = Timeline::of(root);
    const std::string animation = timeline ? playTo(*timeline, pose) : "";
    // Runs at least 20 frames, then goes on while the root's timeline plays. The speed test is
    // there because a timeline at speed 0 would never reach its end.
    for (int32_t frame = 0; frame < LEAST_FRAMES || (timeline && timeline->isPlaying() && timeline->getSpeed() > 0);
         ++frame)
        director().step(FRAME_TIME);

    std::optional<Rect> bounds;
    includeVisible(root, bounds);
    root->removeFromParent();
    // A layout that shows nothing gets the box of 16 by 16 around the origin, and a sprawling one
    // is cut to at most 1700 by 2400.
    return Exhibit{animation.empty() ? file : file + " (" + animation + ")", root,
                   bounds.value_or(SMALLEST_BOUNDS).intersection(LARGEST_BOUNDS)};
}

}  // namespace gallery
