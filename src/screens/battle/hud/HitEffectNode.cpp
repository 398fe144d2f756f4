/*
 * Prepares a one-shot animation in init, hidden, and plays it on the first showEffect. The
 * timeline's end callback then takes the node off its parent, so a caller that has shown it need
 * not remove it.
 */
#include "screens/battle/hud/HitEffectNode.h"

#include "screens/battle/board/BoardLayout.h"

#include <fmt/format.h>

namespace {

constexpr float EFFECT_SCALE = 2;

}  // namespace

// The number is padded to two digits: kind 3 gives ui_05_attackef03, while 0 or 5 falls back to
// the plain hit.
std::string HitEffectNode::layoutOf(int32_t kind)
{
    if (kind >= 1 && kind <= 4)
        return fmt::format("stage/ui_05_attackef{:02d}.csb", kind);
    return "stage/ui_05_ef_hit01.csb";
}

bool HitEffectNode::init(int32_t kind, bool critical)
{
    if (!Node::init())
        return false;
    const bool attack = kind >= 1 && kind <= 4;
    mAnimeName = attack ? (critical ? "critical" : "normal") : "hit";
    const BoardLayout layout = BoardLayout::recycle(layoutOf(kind), BoardLayout::SHORT_LIVED);
    if (!layout.root)
        return false;
    // Without a timeline nothing would end the effect, so the root is cleaned up and init fails.
    if (!layout.timeline) {
        layout.root->cleanup();
        return false;
    }
    mCsbNode = layout.root;
    mTimeline = layout.timeline;
    mCsbNode->setScale(EFFECT_SCALE);
    mCsbNode->setVisible(false);
    addChild(mCsbNode);
    mTimeline->setOnEnd(mAnimeName, engine::guarded(this, [this] { removeFromParent(); }));
    return true;
}

bool HitEffectNode::showEffect()
{
    if (mShown || !mCsbNode)
        return false;
    mShown = true;
    mCsbNode->setVisible(true);
    mTimeline->play(mAnimeName);
    return true;
}
