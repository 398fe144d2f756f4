/*
 * Builds a coloured light from a layout and drives its animations by name. The root node is all
 * that a caller keeps, since later calls find the timeline through it. Removal hangs on the end of
 * an animation, so a light told to go out leaves its parent once "out" has finished.
 */
#include "screens/battle/crowd/PhraseLight.h"

#include "screens/battle/board/BoardLayout.h"

namespace {

void removeAtEndOf(engine::Timeline* timeline, engine::Node* node, const std::string& animation)
{
    timeline->setOnEnd(animation, engine::guarded(node, [node] { node->removeFromParent(); }));
}

}  // namespace

engine::Node* PhraseLight::createPhraseLightNode(engine::Rgb color, bool none, double tempoRatio)
{
    if (none)
        return nullptr;
    const BoardLayout light = BoardLayout::create(LAYOUT, BoardLayout::LASTING);
    if (!light.root)
        return nullptr;
    light.root->setColor(color);
    if (light.timeline) {
        light.timeline->setSpeed(static_cast<float>(tempoRatio));
        removeAtEndOf(light.timeline, light.root, "out");
    }
    return light.root;
}

void PhraseLight::setPhraseLightAction(engine::Node* node, const std::string& name, bool removeAtEnd)
{
    engine::Timeline* timeline = node ? engine::Timeline::of(node) : nullptr;
    if (!timeline)
        return;
    // The end handler is set before play, so it is in place when the animation starts.
    if (removeAtEnd)
        removeAtEndOf(timeline, node, name);
    timeline->play(name);
}

bool PhraseLight::removePhraseLight(engine::Node* node)
{
    if (!node)
        return false;
    setPhraseLightAction(node, "out", true);
    return true;
}
