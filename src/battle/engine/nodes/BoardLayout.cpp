/*
 * Loads an animated layout together with its timeline and ties follow-up actions to the ends of
 * its animations.
 */
#include "battle/engine/nodes/BoardLayout.h"

#include "engine/layout/LayoutLoader.h"

using engine::Timeline;

BoardLayout BoardLayout::create(const std::string& file, [[maybe_unused]] int32_t priority)
{
    // TODO(LayoutCache): createNodeAndTimeline(file, priority)
    engine::Node* root = engine::LayoutLoader::loadAnimated(file);
    return {root, Timeline::of(root)};
}

BoardLayout BoardLayout::recycle(const std::string& file, int32_t priority)
{
    // TODO(LayoutCache): take a recycled node with its timeline
    const BoardLayout layout = create(file, priority);
    // Puts scale, visibility, opacity and colour back to neutral, so earlier use of a node cannot
    // show.
    if (engine::Node* root = layout.root) {
        root->setScale(1);
        root->setVisible(true);
        root->setOpacity(255);
        root->setColor(engine::colors::white);
    }
    return layout;
}

void BoardLayout::chainAnimations(engine::Node* owner, std::initializer_list<const char*> finalAnimations) const
{
    if (!timeline)
        return;
    // The callback holds a plain pointer, since an owning one would make the timeline keep itself
    // alive.
    timeline->setOnEnd("in", [played = timeline.get()] { played->play("loop", true); });
    // Each final animation ends by removing the owner from its parent.
    for (const char* animation : finalAnimations)
        timeline->setOnEnd(animation, engine::guarded(owner, [owner] { owner->removeFromParent(); }));
}
