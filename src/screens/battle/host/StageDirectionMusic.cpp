/*
 * Helpers that steer the music after an enemy falls, and that play animations, remove nodes and
 * set character sprites. `exitTransition` only decides, while the callback built on it passes the
 * request to the sound kit. The struct keeps no state between calls.
 */
#include "screens/battle/host/StageDirectionMusic.h"

#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageTypes.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/Ui.h"

StageDirectionMusic::Answer StageDirectionMusic::exitTransition(int32_t entered)
{
    if (entered == SoundBlock::PRBreak)
        return {.done = true};
    if (entered == SoundBlock::Game0 || entered == SoundBlock::Game1 || entered == SoundBlock::Game2)
        return {};
    // The callback is done as soon as it has asked, without waiting for the break to begin.
    return {.done = true, .request = SoundBlock::PRBreak};
}

std::function<bool(int32_t, int32_t)> StageDirectionMusic::makeExitCallback()
{
    return [](int32_t, int32_t entered) {
        const Answer answer = exitTransition(entered);
        if (answer.request >= 0)
            SoundUtils::changeStageBgmBlock(answer.request);
        return answer.done;
    };
}

bool StageDirectionMusic::playThen(engine::Node* node, const std::string& animation, std::function<void()> onEnd)
{
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(node);
    if (!timeline || !timeline->hasAnimation(animation))
        return false;
    // The end action is set before the animation starts. When this method returns false, the
    // action has not been called and never will be.
    timeline->setOnEnd(animation, std::move(onEnd));
    timeline->play(animation, false);
    return true;
}

void StageDirectionMusic::removeWhenEnds(engine::Node* node, const std::string& animation)
{
    // This only registers the removal; the caller still has to play the animation.
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(node))
        timeline->setOnEnd(animation, [node] { node->removeFromParent(); });
}

void StageDirectionMusic::setCharaFrames(engine::Node* root, const std::string& path, int32_t unitId,
                                         const std::string& pose)
{
    // Unit id 0 leaves the sprites as they are.
    if (!root || unitId == 0)
        return;
    for (auto* sprite : NodeUtils::findChildren<engine::Sprite>(root, path))
        CharaSprite::setCharaSpriteFrameOnSprite(sprite, unitId, pose, false);
}

bool StageDirectionMusic::isOnStage(const engine::Node* node)
{
    return node && node->getParent() && node->isRunning();
}
