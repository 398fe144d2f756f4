/*
 * Splits a crowd of fixed size between two sides and animates it. Each update first sets the head
 * count of both sides from the enemy's hit point rate, then bounces or cheers the spectators that
 * have no action running. _setSide adds and removes spectators for either side, and the actions it
 * starts also tell _updateIdleAudience to leave those nodes alone. Until setup supplies a readout,
 * update does nothing.
 */
#include "screens/battle/crowd/AudienceDrawLayer.h"

#include "base/app/GameApp.h"
#include "engine/actions/Actions.h"
#include "engine/services/Random.h"
#include "screens/battle/board/BoardLayout.h"
#include "screens/battle/crowd/AudienceNode.h"

#include <cmath>
#include <fmt/format.h>

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr float HIGH_JUMP = 100;
constexpr float LOW_JUMP = 10;
constexpr float SQUASH_X = 0.05f;
constexpr float SQUASH_Y = 0.1f;

}  // namespace

int32_t AudienceDrawLayer::playerShareOf(double enemyHpRate)
{
    // The cast drops the fraction, so a spectator changes sides only after a full twentieth of the
    // hit points: a rate of 0.88 gives 2.4 and so 2. The clamp covers rates outside 0 to 1.
    return std::clamp(static_cast<int32_t>((1 - enemyHpRate) * AUDIENCE), 0, AUDIENCE);
}

void AudienceDrawLayer::setup(StageReadout* readout)
{
    mController = readout;
    mDesignRect = GameApp::getDesignRect();
}

float AudienceDrawLayer::_beat() const
{
    return mController ? static_cast<float>(mController->getSecPerBeat()) : 0.5f;
}

void AudienceDrawLayer::resetAudience()
{
    // Emptying both sides makes the total differ from AUDIENCE, so _updateAudience refills them
    // with fade-ins instead of runs across.
    _setPlayerAudienceAction(0, false);
    _setEnemyAudienceAction(0, false);
    mAction = Normal;
}

void AudienceDrawLayer::update(float)
{
    _updateAudience();
    _updateIdleAudience();
}

void AudienceDrawLayer::_moveAudienceAction(int32_t player, int32_t enemy)
{
    // The player's side goes first: when it grows, its newcomers still find the enemy's spectators
    // to start from, before that side is cut down.
    _setPlayerAudienceAction(player, true);
    _setEnemyAudienceAction(enemy, true);
}

void AudienceDrawLayer::_updateAudience()
{
    if (!mController)
        return;
    const auto progress = mController->getStageProgress();
    if (progress == StageProgress::EnemyEnter || progress == StageProgress::NextPart)
        return;
    const int32_t player = playerShareOf(mController->getEnemyHpRate());
    const bool inBattle = progress >= StageProgress::Playing && progress <= StageProgress::Lost;
    // Spectators run across only once all twenty stand; until then the sides are filled with
    // fade-ins. The range test above relies on the order of the StageProgress values.
    if (inBattle && mPlayerAudience.size() + mEnemyAudience.size() == AUDIENCE) {
        _moveAudienceAction(player, AUDIENCE - player);
        return;
    }
    _setPlayerAudienceAction(player, false);
    _setEnemyAudienceAction(AUDIENCE - player, false);
}

AudienceNode* AudienceDrawLayer::_createAudienceNode()
{
    const int32_t attribute = mController ? mController->getEnemyLeaderAttribute() : 0;
    const BoardLayout layout =
        BoardLayout::create(fmt::format("stage/audience{}.csb", attribute), BoardLayout::LASTING);
    AudienceNode* node = AudienceNode::create(layout.timeline);
    if (layout.timeline)
        layout.timeline->pauseAt(0);
    // The fades run on this outer node, so its opacity has to carry down to the layout inside it.
    node->setCascadeOpacity(true);
    if (layout.root) {
        layout.root->setName("name_audience");
        node->addChild(layout.root);
    }
    addChild(node);
    return node;
}

Vec2 AudienceDrawLayer::_choiceAudiencePosition(bool playerSide) const
{
    engine::Random& random = engine::Random::shared();
    if (playerSide)
        return {static_cast<float>(random.integer(0, static_cast<int32_t>(mDesignRect.size.width))),
                static_cast<float>(random.integer(30, 200))};
    // x falls at 0 to 220 or 420 to 640, which keeps the middle of the back row free.
    const int32_t x = (random.next() & 1) ? random.integer(100, 320) : random.integer(-320, -100);
    return {static_cast<float>(320 + x), static_cast<float>(810 - static_cast<int32_t>(random.next() % 60))};
}

void AudienceDrawLayer::_setSide(bool playerSide, int32_t count, bool animate)
{
    auto& side = playerSide ? mPlayerAudience : mEnemyAudience;
    const auto& other = playerSide ? mEnemyAudience : mPlayerAudience;
    const int32_t surplus = static_cast<int32_t>(side.size()) - count;
    if (surplus >= 1) {
        for (int32_t i = 0; i < surplus; ++i)
            side[static_cast<size_t>(i)]->removeFromParent();
        side.erase(side.begin(), side.begin() + surplus);
        return;
    }
    engine::Random& random = engine::Random::shared();
    const float beat = _beat();
    for (int32_t i = 0; i < -surplus; ++i) {
        AudienceNode* node = _createAudienceNode();
        const Vec2 target = _choiceAudiencePosition(playerSide);
        if (animate && !other.empty()) {
            // No spectator really changes sides: a new one starts where a random one of the other
            // side stands, hops for a beat and reaches its target three beats later. If the other
            // side is empty, it fades in as below.
            node->setPosition(other[random.next() % other.size()]->getPosition());
            if (playerSide) {
                node->setRotation(0);
                node->runAction(act::sequence(
                    act::spawn(act::jumpBy(beat, {0, 0}, HIGH_JUMP, 1), act::rotateBy(beat, engine::Vec3{0, 360, 0})),
                    act::jumpTo(3 * beat, target, LOW_JUMP, 1)));
            } else {
                node->runAction(
                    act::sequence(act::jumpBy(beat, {0, 0}, HIGH_JUMP, 1), act::jumpTo(3 * beat, target, LOW_JUMP, 1)));
            }
        } else if (playerSide) {
            node->setPosition(
                static_cast<float>(random.integer(-200, static_cast<int32_t>(mDesignRect.size.width) + 200)),
                static_cast<float>(random.integer(200, 600)));
            node->setOpacity(0);
            node->runAction(act::sequence(act::delay(random.real(0, 1)),
                                          act::spawn(act::fadeIn(beat), act::jumpTo(3 * beat, target, LOW_JUMP, 1))));
        } else {
            node->setPosition(target);
            node->setOpacity(0);
            node->runAction(act::sequence(act::delay(random.real(0, 1)),
                                          act::spawn(act::fadeIn(beat), act::jumpBy(beat, {0, 0}, HIGH_JUMP, 1))));
        }
        // The lower a target stands, the further in front it is drawn: y 100 sorts 700 above y
        // 800. The depth is that of the target from the start, even during the run.
        node->setLocalZOrder(static_cast<int32_t>(mDesignRect.size.height - target.y));
        side.emplace_back(node);
    }
}

void AudienceDrawLayer::_updateIdleAudience()
{
    if (!mController)
        return;
    const double beat = mController->getCurrentBeat();
    const auto f = static_cast<float>(beat - std::floor(beat));
    engine::Random& random = engine::Random::shared();
    const auto squash = [f](AudienceNode* node) { node->setScale(1 + SQUASH_X * f, 1 - SQUASH_Y * f); };
    for (AudienceNode* node : mEnemyAudience) {
        // Scale 1 clears the squash left from the last idle frame while a jump or run plays.
        if (!node->getActions().empty())
            node->setScale(1);
        else
            squash(node);
    }
    for (AudienceNode* node : mPlayerAudience) {
        if (!node->getActions().empty()) {
            node->setScale(1);
        } else if (mAction == Normal) {
            squash(node);
        } else {
            node->setScale(1);
            const char* jump = (random.next() & 1) ? "01jump" : "00jump";
            // The pending delay counts as an action, so no second jump is queued meanwhile; once
            // it has run, a later update draws a new one.
            node->runAction(act::sequence(act::delay(_beat() * static_cast<float>(random.integer(1, 5))),
                                          [node, jump] { node->play(jump, false); }));
        }
    }
}
