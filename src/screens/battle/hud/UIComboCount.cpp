/*
 * Shows the combo as a number that catches up with the battle's count as marks fly into it.
 * registComboEffect starts the flights and keeps their actions; update adds one for each that is
 * done, and takes the count from the readout only when none is left in the air. A change then
 * refreshes the texts, animation, size, bonus and praise together. The popups are layouts of their
 * own that leave when their animation ends. setup has to come first, as update does nothing
 * without a readout and count texts.
 */
#include "screens/battle/hud/UIComboCount.h"

#include "base/app/GameApp.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/widgets/Text.h"
#include "screens/battle/board/BoardLayout.h"
#include "ui/nodes/LayoutCache.h"

#include <cmath>
#include <fmt/format.h>

using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr float MARK_SPEED = 1500;  // points a second
constexpr float MARK_STAGGER = 0.02f;
constexpr float MARK_SPREAD = 0.2f;
constexpr float MARK_LIFT = 50;
constexpr float PRAISE_FADE = 0.1f;
constexpr float POPUP_MARGIN_X = 50;
constexpr float POPUP_MARGIN_Y = 100;
constexpr int32_t PERCENT_MARK = 99;

std::string bonusText(double bonus)
{
    return fmt::format("x{:.2f}", bonus);
}

/// Plays once and lets the layout go at its end; false without a timeline or that animation.
bool playAndRemove(const BoardLayout& layout, const char* animation)
{
    // On false no end callback has been set, so the layout will not remove itself and the caller
    // has to deal with it.
    if (!layout.timeline || !layout.timeline->hasAnimation(animation))
        return false;
    engine::Node* root = layout.root;
    layout.timeline->setOnEnd(animation, engine::guarded(root, [root] { root->removeFromParent(); }));
    return layout.play(animation);
}

}  // namespace

// With a requirement of 10 and a total of 30, a combo of 9 gives 0.6, 10 to 29 give 0.8, and 30
// gives 1. A total no higher than the requirement leaves out the middle size.
float UIComboCount::tierScale(int32_t combo, int32_t requirement, int32_t total)
{
    if (combo < requirement)
        return 0.6f;
    if (combo < total)
        return 0.8f;
    return 1.0f;
}

// On a design 640 wide, x is held between 50 and 590, so 20 becomes 50. std::clamp needs its lower
// bound not to exceed the upper, so the design must be at least 100 wide and 200 high.
Vec2 UIComboCount::clampPopupPosition(Vec2 position)
{
    const engine::Size design = GameApp::getDesignSize();
    return {std::clamp(position.x, POPUP_MARGIN_X, design.width - POPUP_MARGIN_X),
            std::clamp(position.y, POPUP_MARGIN_Y, design.height - POPUP_MARGIN_Y)};
}

void UIComboCount::setup(StageReadout* readout)
{
    mController = readout;
    const BoardLayout layout = BoardLayout::create(LAYOUT, BoardLayout::LASTING);
    if (!layout.root)
        return;
    mLayout = layout.root;
    mTimeline = layout.timeline;
    if (mTimeline)
        mTimeline->pauseAt(0);
    addChild(mLayout);
    mCountTexts = mLayout->findAll<engine::Text>("//count");
    mBonusText = mLayout->tryFind<engine::Text>("//bonus/text");
    mChainCountNodes = mLayout->tryFind<engine::Node>("chain/count");
    // The position is in the space of the target's parent, so that parent is kept as well for
    // registComboEffect to convert from.
    if (const engine::Node* target = mLayout->tryFind<engine::Node>("//chain_ef_root")) {
        mFlyTarget = target->getPosition();
        mFlyTargetParent = target->getParent();
    }
}

void UIComboCount::update(float)
{
    if (!mController || mCountTexts.empty())
        return;
    // The drop in size is the number of marks that landed since the last frame: with 5 in the air
    // and 2 done, 3 stay and a combo of 10 becomes 12.
    const size_t flying = mFlyActions.size();
    std::erase_if(mFlyActions, [](const engine::Ref<engine::Action>& action) { return action->isDone(); });
    bool changed = false;
    if (const auto landed = static_cast<int32_t>(flying - mFlyActions.size()); landed > 0) {
        mCombo = std::min(mCombo + landed, MAX_COMBO);
        changed = true;
    }
    // Reading the real count earlier would make the number jump ahead of marks still flying. This
    // step also corrects any difference the marks left, and lets the number fall.
    if (mFlyActions.empty()) {
        const int32_t actual = std::min(mController->getComboCount(true), MAX_COMBO);
        if (actual != mCombo) {
            mCombo = actual;
            changed = true;
        }
    }
    if (!changed)
        return;

    std::string picture;
    const int32_t praise = mController->calcPraiseLevel(mCombo, &picture);
    // Praise appears only on passing the highest level so far; a falling combo does not lower that
    // level, so the same praise is not repeated until resetComboCount.
    if (praise > mPraiseLevel) {
        mPraiseLevel = praise;
        showPraisePopup({0, 0}, picture, this, 1);
    }
    const std::string shown = std::to_string(mCombo);
    for (engine::Text* text : mCountTexts)
        text->setString(shown);
    // Goes by the number reached, not the tens passed: two marks landing together on 9 give 11 and
    // play the ordinary animation.
    if (mTimeline)
        mTimeline->play(mCombo % 10 == 0 ? "add2" : "add");
    if (mChainCountNodes)
        mChainCountNodes->setScale(tierScale(mCombo, mController->getChainRequirement(), mController->getChainTotal()));
    if (mBonusText)
        _writeBonus({mBonusText.get()}, mCombo);
}

// Splits the combo into its plain and fever parts. A combo of 12 with 8 outside fever is 8 and 4;
// a shown 6, still behind those 8, counts as plain throughout. The readout must be set, which both
// callers check.
void UIComboCount::_writeBonus(const std::vector<engine::Text*>& texts, int32_t combo) const
{
    int32_t plain = combo;
    int32_t fever = 0;
    if (const int32_t withoutFever = mController->getComboCount(false); withoutFever < combo) {
        plain = withoutFever;
        fever = combo - plain;
    }
    const std::string text = bonusText(mController->calcComboDamageBonus(plain, fever));
    for (engine::Text* node : texts)
        node->setString(text);
}

void UIComboCount::resetComboCount()
{
    if (mTimeline)
        mTimeline->play("init");
    // Marks still on their way must not add to the new count when they land. With no flights left,
    // the next update takes the battle's count again.
    mFlyActions.clear();
    mCombo = 0;
    mPraiseLevel = 0;
}

void UIComboCount::registComboEffect(engine::Node* parent, int32_t zOrder, Vec2 from, int32_t count)
{
    if (count < 1 || !parent)
        return;
    const auto turn = static_cast<float>(engine::Random::shared().below(360));
    const engine::Node* frame = mFlyTargetParent ? mFlyTargetParent : this;
    // Worked out once, in the space the marks live in, so a counter that moves later is not
    // followed. Without a target node the landing point is taken in this node's own space.
    const Vec2 landing = parent->toLocal(frame->toWorld(mFlyTarget));
    for (int32_t i = 0; i < count; ++i) {
        const BoardLayout mark = BoardLayout::recycle(MARK_LAYOUT, BoardLayout::SHORT_LIVED);
        if (!mark.root)
            return;
        mark.root->setVisible(false);
        mark.root->setPosition(from);
        parent->addChild(mark.root, zOrder);
        engine::Action* flight = nullptr;
        if (count == 1) {
            const float seconds = (landing - from).length() / MARK_SPEED;
            flight = act::sequence(act::show(), act::moveTo(seconds, landing), act::removeSelf());
        } else {
            // Several marks first spread evenly over a circle of radius 50, begun at a random
            // angle. With 4 marks and a turn of 0, the first goes 50 up and the second 50 to the
            // left.
            const float radians = turn * 3.14159265f / 180 + 2 * 3.14159265f * static_cast<float>(i) / count;
            const Vec2 spread = from + Vec2{-MARK_LIFT * std::sin(radians), MARK_LIFT * std::cos(radians)};
            // Measured from the spread point, so the time fits the distance left: 600 points take
            // 0.4 seconds.
            const float seconds = (landing - spread).length() / MARK_SPEED;
            flight = act::sequence(act::delay(MARK_STAGGER * static_cast<float>(i)), act::show(),
                                   act::cubicOut(act::moveTo(MARK_SPREAD, spread)),
                                   act::cubicIn(act::moveTo(seconds, landing)), act::removeSelf());
        }
        // The reference lets update still ask the action whether it is done after the mark has
        // removed itself.
        mFlyActions.emplace_back(mark.root->runAction(flight));
    }
}

void UIComboCount::playPlayerTurnMissAction()
{
    if (mController && mTimeline)
        mTimeline->play("miss");
}

void UIComboCount::playPlayerTurnComboBonusAction(engine::Node* parent, int32_t zOrder)
{
    if (!mController || !parent)
        return;
    const BoardLayout copy = BoardLayout::create(LAYOUT, BoardLayout::LASTING);
    if (!copy.root)
        return;
    const float scale = tierScale(mCombo, mController->getChainRequirement(), mController->getChainTotal());
    const std::string shown = std::to_string(mCombo);
    for (engine::Node* chain : copy.root->findAll<engine::Node>("chain/count")) {
        chain->setScale(scale);
        for (engine::Text* text : chain->findAll<engine::Text>("//count"))
            text->setString(shown);
    }
    for (engine::Text* text : copy.root->findAll<engine::Text>("//count"))
        text->setString(shown);
    _writeBonus(copy.root->findAll<engine::Text>("//bonus/text"), mCombo);
    // The layout's position is in this node's space; going through world space puts the copy right
    // over the counter, whatever its new parent.
    copy.root->setPosition(parent->toLocal(toWorld(mLayout ? mLayout->getPosition() : Vec2{})));
    parent->addChild(copy.root, zOrder);
    if (!playAndRemove(copy, "bonus"))
        copy.root->removeFromParent();
}

void UIComboCount::showComboBonusPopup(Vec2 position, engine::Node* parent, int32_t zOrder)
{
    if (!parent)
        return;
    const BoardLayout popup = BoardLayout::create(BONUS_LAYOUT, BoardLayout::LASTING);
    if (!popup.root || !popup.timeline)
        return;
    popup.root->setPosition(position);
    parent->addChild(popup.root, zOrder);
    if (!playAndRemove(popup, "play"))
        popup.root->removeFromParent();
}

void UIComboCount::showPraisePopup(Vec2 position, const std::string& frameName, engine::Node* parent, int32_t zOrder)
{
    if (frameName.empty() || !parent)
        return;
    const BoardLayout popup = BoardLayout::create(PRAISE_LAYOUT, BoardLayout::LASTING);
    if (!popup.root || !popup.timeline)
        return;
    auto* sprite = popup.root->tryFind<engine::Sprite>("root/Sprite");
    // Checked before the former praise is touched, so a picture that cannot be set leaves that one
    // on the screen.
    if (!sprite || !sprite->setPicture(frameName))
        return;
    if (mPraisePopup) {
        // The former popup may have finished and left its parent already; the reference held until
        // after this call keeps it valid.
        engine::Node* old = mPraisePopup;
        old->runAction(act::sequence(act::fadeOut(PRAISE_FADE), act::removeSelf()));
        mPraisePopup = nullptr;
    }
    playAndRemove(popup, "play");
    popup.root->setPosition(position);
    parent->addChild(popup.root, zOrder);
    mPraisePopup = popup.root;
}

void UIComboCount::showChainPopup(Vec2 position, int32_t count, bool fever, engine::Node* parent, int32_t zOrder)
{
    if (count < 2 || !parent)
        return;
    const BoardLayout popup = BoardLayout::create(fever ? FEVER_CHAIN_LAYOUT : CHAIN_LAYOUT, BoardLayout::LASTING);
    if (!popup.root)
        return;
    // Capped like the counter: in fever 1200 reads "999%". The mark beside it needs fever and at
    // least 100.
    const int32_t shown = std::min(count, MAX_COMBO);
    if (auto* text = popup.root->tryFind<engine::Text>("Node_1/pq_node/pq_count"))
        text->setString(fever ? fmt::format("{}%", shown) : std::to_string(shown));
    if (auto* mark = popup.root->tryFind<engine::Node>("Node_1/Sprite"))
        mark->setVisible(fever && shown > PERCENT_MARK);
    popup.root->setPosition(clampPopupPosition(position));
    parent->addChild(popup.root, zOrder);
    if (!playAndRemove(popup, "play"))
        popup.root->removeFromParent();
}
