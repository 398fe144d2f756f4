/*
 * Plays one-shot layout animations in two ways. playDisposable leaves the removal to the end of
 * the animation and keeps no record of the effect, while play stores the node with its timeline in
 * _running for update to clear away. Effects from play therefore stay until update runs, which
 * init arranges for every frame.
 */
#include "screens/battle/view/EffectManager.h"

#include "engine/Engine.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t EFFECT_TIMELINE_TAG = 10000;

}  // namespace

engine::Node* EffectManager::playDisposable(const std::string& layout, const char* animation, engine::Node* parent,
                                            int32_t zOrder)
{
    if (!animation)
        return nullptr;
    LayoutCache::loadData(layout);
    engine::Node* node = LayoutCache::createNodeAndTimeline(layout, EFFECT_TIMELINE_TAG);
    engine::Timeline* timeline = engine::Timeline::of(node);
    if (!timeline || !timeline->playThen(animation, [node] { node->removeFromParent(); }))
        return nullptr;
    // The animation is already started here; without a parent, the caller gets a node that is in
    // no scene.
    if (parent)
        parent->addChild(node, zOrder);
    return node;
}

void EffectManager::init()
{
    engine::scheduler().scheduleUpdate(this, 0, [this](float dt) { update(dt); });
}

void EffectManager::finalize()
{
    engine::scheduler().unscheduleUpdate(this);
}

engine::Node* EffectManager::play(const std::string& layout, const char* animation, engine::Node* parent,
                                  engine::Vec2 position)
{
    engine::Node* node = LayoutCache::createNodeAndTimeline(layout, EFFECT_TIMELINE_TAG);
    if (!node)
        return nullptr;
    node->setPosition(position);
    engine::Timeline* timeline = engine::Timeline::of(node);
    if (timeline && animation)
        timeline->play(animation);
    if (parent)
        parent->addChild(node);
    _running.push_back({node, timeline});
    return node;
}

void EffectManager::update(float)
{
    // An effect without a timeline counts as stopped and goes at the next update. The entry's Ref
    // holds the node while it leaves its parent.
    std::erase_if(_running, [](const Effect& effect) {
        if (effect.timeline && effect.timeline->isPlaying())
            return false;
        effect.node->removeFromParent();
        return true;
    });
}
