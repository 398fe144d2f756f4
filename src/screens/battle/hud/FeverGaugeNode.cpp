/*
 * Fills the fever gauge from the readout and makes it blink while a fever runs or the gauge is
 * full. setup has to find the layout and its bar first; until then update does nothing. The blink
 * is a tagged endless action on the bar, so the action itself is the record of whether it blinks.
 */
#include "screens/battle/hud/FeverGaugeNode.h"

#include "engine/actions/Actions.h"
#include "engine/widgets/LoadingBar.h"
#include "ui/nodes/LayoutCache.h"

namespace act = engine::act;

namespace {

constexpr int32_t BLINK_TAG = 0xFE;
constexpr float BLINK_HALF = 0.5f;

}  // namespace

void FeverGaugeNode::setup(StageReadout* readout)
{
    mController = readout;
    mLayout = LayoutCache::createNode(LAYOUT);
    if (!mLayout)
        return;
    mGauge = mLayout->tryFind<engine::LoadingBar>("//pq_gauge");
    if (mGauge)
        mGaugeWorldPos = mGauge->getWorldPosition();
    addChild(mLayout);
}

engine::Vec2 FeverGaugeNode::getGaugePosition() const
{
    const engine::Node* gauge = mLayout ? mLayout->getChildByName("gauge_fever") : nullptr;
    return gauge ? gauge->getPosition() : engine::Vec2{};
}

float FeverGaugeNode::fillOf(const StageReadout& readout)
{
    // Despite its name the value is used as a share, where 1 is a full gauge.
    double fill = readout.getFeverPointPercent();
    if (readout.isFever()) {
        // the share of the fever turn that is left; a turn without length is over at once
        const double length = readout.getTurnLength();
        // With a turn length of 10 and 4 remaining, 6 are used up and the gauge stands at 1 - 0.6
        // = 0.4.
        fill = length > 0 ? 1 - (length - readout.getTurnRemainTime()) / length : 1;
    } else if (readout.isFeverGaugeFull()) {
        fill = 1;
    }
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

bool FeverGaugeNode::isBlinking() const
{
    return mGauge && mGauge->getActionByTag(BLINK_TAG);
}

void FeverGaugeNode::update(float)
{
    if (!mGauge || !mController)
        return;
    const bool blinks = mController->isFever() || mController->isFeverGaugeFull();
    // The blink starts just when the bar has no action at all, otherwise each update would add
    // another one.
    if (blinks && mGauge->getActions().empty()) {
        mGauge->runAction(
            act::tagged(BLINK_TAG, act::forever(act::sequence(act::tintTo(BLINK_HALF, engine::colors::white),
                                                              act::tintTo(BLINK_HALF, RESTING)))));
    } else if (!blinks && isBlinking()) {
        mGauge->stopActionByTag(BLINK_TAG);
        // The tint may be stopped halfway between white and the resting colour, so the colour is
        // put back by hand.
        mGauge->setColor(RESTING);
    }
    mGauge->setPercent(fillOf(*mController) * 100);
}
