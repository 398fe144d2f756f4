/*
 * Loads board layouts together with their timelines, new or recycled, and links their animations
 * so that a node can remove itself when its last one ends.
 */
#include "screens/battle/board/BoardLayout.h"

#include "ui/nodes/LayoutCache.h"

using engine::Timeline;

BoardLayout BoardLayout::create(const std::string& file, int32_t priority)
{
    engine::Node* root = LayoutCache::createNodeAndTimeline(file, priority);
    return {root, Timeline::of(root)};
}

// Only scale, visibility, opacity and colour are reset; the caller must set anything else it
// changes, such as position.
BoardLayout BoardLayout::recycle(const std::string& file, int32_t priority)
{
    engine::Node* root = LayoutCache::createRecycleNodeAndTimeline(file, priority);
    if (root) {
        root->setScale(1);
        root->setVisible(true);
        root->setOpacity(255);
        root->setColor(engine::colors::white);
    }
    return {root, Timeline::of(root)};
}

void BoardLayout::chainAnimations(engine::Node* owner, std::initializer_list<const char*> finalAnimations) const
{
    if (!timeline)
        return;
    // Holds a plain pointer: a Ref inside the timeline's own callback would keep the timeline
    // alive.
    timeline->setOnEnd("in", [played = timeline.get()] { played->play("loop", true); });
    for (const char* animation : finalAnimations)
        timeline->setOnEnd(animation, engine::guarded(owner, [owner] { owner->removeFromParent(); }));
}
