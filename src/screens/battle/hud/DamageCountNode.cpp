/*
 * Shows a damage or heal number and rolls it to a new value. init must find the layout and its
 * timeline; after that setFormat picks the sign and animation, and setCount either writes the
 * value at once or schedules update to interpolate it. Each change of the number ends in _write,
 * which also refits it to the allowed width.
 */
#include "screens/battle/hud/DamageCountNode.h"

#include "battle/engine/records/DamageRecords.h"
#include "engine/text/Label.h"
#include "engine/widgets/Text.h"
#include "screens/battle/board/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* COUNT_PATH = "pq_color/pq_count";

}  // namespace

DamageCountNode::Colors DamageCountNode::colorsOf(eColorIndex color)
{
    switch (color) {
    case eColorIndex::Blue: return {{0, 64, 151}, {125, 204, 243}};
    case eColorIndex::Green: return {{0, 114, 49}, {227, 232, 128}};
    case eColorIndex::Red: return {{215, 0, 15}, {244, 177, 177}};
    case eColorIndex::Yellow: return {{219, 79, 3}, {255, 243, 98}};
    case eColorIndex::Pink: return {{227, 0, 127}, {249, 219, 232}};
    case eColorIndex::Poison: return {{255, 0, 255}, {127, 0, 127}};
    default: return {{255, 255, 255}, {127, 127, 127}};
    }
}

bool DamageCountNode::init()
{
    if (!Node::init())
        return false;
    const BoardLayout layout = BoardLayout::create(LAYOUT, BoardLayout::SHORT_LIVED);
    if (!layout.root)
        return false;
    if (!layout.timeline) {
        // The root has not been added to this node yet, so it is cleaned up here before being
        // given up.
        layout.root->cleanup();
        return false;
    }
    mCsbNode = layout.root;
    mTimeline = layout.timeline;
    // Colour and opacity cascade through both nodes, so a fade or tint run on this node reaches
    // the digits.
    for (engine::Node* node : {static_cast<engine::Node*>(this), mCsbNode}) {
        node->setScale(1);
        node->setVisible(true);
        node->setOpacity(255);
        node->setColor(engine::colors::white);
        node->setCascadeColor(true);
        node->setCascadeOpacity(true);
    }
    addChild(mCsbNode);
    mCountText = mCsbNode->tryFind<engine::Text>(COUNT_PATH);
    return true;
}

void DamageCountNode::setColorIndex(eColorIndex color)
{
    if (!mCountText)
        return;
    const Colors colors = colorsOf(color);
    mCountText->enableOutline(colors.outline, mCountText->getRenderer()->getOutlineSize());
    mCountText->setTextColor(colors.text);
}

void DamageCountNode::setFormat(bool playerSide, bool damage, bool critical, bool rewriteNow)
{
    const char* animation = "normal";
    bool loops = false;
    // The player's damage takes the looping animation whether critical or not. A heal ignores the
    // critical flag too and plays "normal" with a plus sign.
    if (playerSide && damage) {
        mFormat = "%d";
        animation = "p_damage";
        loops = true;
    } else if (damage) {
        mFormat = "%d";
        animation = critical ? "e_critical" : "normal";
    } else {
        mFormat = "+%d";
    }
    if (mTimeline)
        mTimeline->play(animation, loops);
    if (rewriteNow)
        _write();
}

void DamageCountNode::setCount(int32_t value, float seconds)
{
    unscheduleUpdate();
    mRemainTime = mDuration = 0;
    if (seconds <= 0) {
        mCount = mStartCount = mTargetCount = value;
        _write();
        return;
    }
    // A new roll starts from the number now shown, even in the middle of another roll, so the
    // digits do not jump.
    mStartCount = mCount;
    mTargetCount = value;
    mDuration = mRemainTime = seconds;
    scheduleUpdate();
}

int32_t DamageCountNode::countOf(double power)
{
    return truncateToInt(std::ceil(power));
}

void DamageCountNode::update(float dt)
{
    // The roll is over, but update stays scheduled for as long as an action runs on the node.
    if (mRemainTime <= 0 || mDuration <= 0) {
        // A hop that swells the whole number must still keep it within its width.
        if (getActions().empty())
            unscheduleUpdate();
        _fit();
        return;
    }
    mRemainTime = std::max(mRemainTime - dt, 0.f);
    // The remaining share of the distance is added to the target. Rolling from 0 to 100 in 2
    // seconds, after 0.5 seconds 1.5 / 2 = 0.75 is left, giving 100 - 75 = 25. At 0 left it is
    // exactly the target. The difference is taken in double because two int32_t values far apart
    // could overflow.
    mCount = static_cast<int32_t>(static_cast<double>(mTargetCount) +
                                  mRemainTime / mDuration *
                                      (static_cast<double>(mStartCount) - static_cast<double>(mTargetCount)));
    mCountText = mCsbNode ? mCsbNode->tryFind<engine::Text>(COUNT_PATH) : nullptr;
    _write();
}

void DamageCountNode::setFitWidth(float width)
{
    mFitWidth = std::max(width, 0.f);
    _fit();
}

void DamageCountNode::_fit()
{
    if (!mCsbNode || !mCountText)
        return;
    // The node's own scale counts too: a number that grows for a moment grows only as far as its width allows.
    const float width =
        mCountText->getUnwrappedSize().width * std::abs(mCountText->getScaleX()) * std::abs(getScaleX());
    // The layout's own scale is not part of the measured width, so repeated calls do not shrink it
    // further. A text 200 wide on a node scaled 1.5 measures 300; with a limit of 150 the layout
    // is scaled to 0.5.
    mCsbNode->setScale(mFitWidth > 0 && width > mFitWidth ? mFitWidth / width : 1.f);
}

void DamageCountNode::_write()
{
    if (!mCountText)
        return;
    const std::string number = std::to_string(mCount);
    // Just the first character of the format counts; it is not used as a printf pattern. 120
    // becomes "+120" for a heal.
    mCountText->setString(mFormat.front() == '+' ? "+" + number : number);
    _fit();
}
