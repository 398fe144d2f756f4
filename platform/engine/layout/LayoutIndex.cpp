#include "engine/layout/LayoutIndex.h"

namespace engine {

LayoutIndex* LayoutIndex::of(const Node* root)
{
    // A root that is itself a nested layout has two; the later one is the outer file's.
    LayoutIndex* latest = nullptr;
    for (Node* part : root->getParts()) {
        if (auto* index = dynamic_cast<LayoutIndex*>(part))
            latest = index;
    }
    return latest;
}

Node* LayoutIndex::getNode(int32_t id) const
{
    const auto found = _nodes.find(id);
    return found == _nodes.end() ? nullptr : found->second.get();
}

void LayoutIndex::addNested(Node* root, Timeline* timeline)
{
    timeline->setTag(root->getTag());
    root->runAction(timeline);
    _nested.push_back({root, timeline});
}

void LayoutIndex::reviveNested() const
{
    for (const auto& [root, timeline] : _nested) {
        if (root && root != getParent() && !Timeline::of(root))
            root->runAction(timeline);
    }
}

}  // namespace engine
