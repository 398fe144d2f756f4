/*
 * Shows the hand's looping tap, or replaces it with a repeated drag.
 */
#include "parts/drama/TapFinger.h"

#include "engine/Engine.h"
#include "engine/layout/Timeline.h"
#include "parts/drama/ActionTags.h"

using namespace engine;

namespace nsCharaGeki {

namespace {

constexpr float DRAG_EASE_RATE = 4;

}

bool TapFinger::init()
{
    _layout = ui::load(CSB_FILE_NAME, this).loop(ANIMATION_TAP);
    return true;
}

void TapFinger::indicateDrag(Vec2 target, float duration)
{
    // The tap would otherwise go on playing during the drag.
    if (Timeline* timeline = _layout.getTimeline())
        timeline->pause();
    const Vec2 start = getPosition();
    stopActionByTag(TAG_MOVE);
    // Placing the hand at the start first makes each round run the same way, since moveTo leaves
    // it at the target.
    runAction(act::tagged(
        TAG_MOVE,
        act::forever(act::sequence(act::place(start), act::easeInOut(act::moveTo(duration, target), DRAG_EASE_RATE)))));
}

}  // namespace nsCharaGeki
