/*
 * Turns touches into scrolling and stage choices, walks the dancer along the paths, moves the
 * camera and keeps icons in time with the music. A touch is judged in design coordinates; it drags
 * the map and may also hold a stage button, whose release sets targetStageIndex and starts the
 * walk. updateCharactorMoveAnimation then advances currentStageIndex by one stage per path until
 * the two indices meet, and opens the stage or its drama. Camera targets are map positions,
 * clamped to the scroll range for most moves, and the icons pulse while the dancer stands still.
 */
#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Widget.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/drama/CharaGekiLayer.h"
#include "screens/localmap/LocalMapLayer.h"
#include "shell/guide/TutorialOutGame.h"

#include <cmath>

using namespace engine;
using namespace engine::act;

namespace {

// The band between the menu bar and the status bar of the design screen.
constexpr float BAND_RIGHT = 640;
constexpr float BAND_BOTTOM = 80;
constexpr float BAND_TOP = 974;
// A factor on the map timeline's normal speed. Other animations on that timeline have to set the
// speed back before they play.
constexpr float WALK_SPEED = 2.5f;
constexpr float INERTIA_STOP = 0.4f;
// Applied once per call without regard to the frame time, so the length of the glide depends on
// how often updateInertia runs.
constexpr float INERTIA_DECAY = 0.86f;
// Added to the larger side of a button, so a small icon grows by a larger share than a big one.
constexpr float PULSE_GROWTH = 14;
constexpr float SHRINK_STEP = 0.01f;
constexpr double MILLISECONDS = 1000;

// The player reports milliseconds, while the beat calculations take seconds.
double menuMusicSeconds()
{
    return static_cast<double>(SoundUtils::getBgmTime(SoundUtils::getLastedBgmPlayer(true))) / MILLISECONDS;
}

float largerSide(const Node* node)
{
    const Size size = node->getContentSize();
    return std::max(size.width, size.height);
}

}  // namespace

// Removes the offset of the design area on the screen. _hitStageButton subtracts the same offset
// from the button's world position, so both must change together.
Vec2 LocalMapLayer::correctTouchPoint(const Touch& touch) const
{
    return touch.location - designOffset;
}

bool LocalMapLayer::judgementTouchMapScroll(Vec2 point)
{
    return point.x > 0 && point.x <= BAND_RIGHT && point.y >= BAND_BOTTOM && point.y <= BAND_TOP;
}

bool LocalMapLayer::_hitStageButton(Widget* button, Vec2 point) const
{
    if (!button)
        return false;
    // The middle of the button's bottom edge is the anchor of the hit area. With a width of 100, a
    // height of 80 and a mapScale of 0.5, the area reaches 25 to either side and 40 upwards.
    // Points exactly on the border do not count.
    const Vec2 base = button->toWorld({button->getContentSize().width / 2, 0}) - designOffset;
    const Size size = button->getContentSize();
    const float halfWidth = size.width * 0.5f * mapScale;
    return point.x > base.x - halfWidth && point.x < base.x + halfWidth && point.y > base.y &&
           point.y < base.y + size.height * mapScale;
}

void LocalMapLayer::_scaleStageSprite(Widget* button, bool enlarged)
{
    Node* parent = button ? button->getParent() : nullptr;
    Node* sprite = parent ? parent->getChildByName("Sprite_1") : nullptr;
    if (!sprite)
        return;
    const float side = largerSide(button);
    // A side of 100 with an expand value of 10 gives a scale of 1.1. A button without size falls
    // back to 1, which avoids a division by zero.
    sprite->setScale(enlarged && side > 0 ? (side + touchInStageIconExpandValue) / side : 1);
}

// Once the button is dropped, further moves do nothing but scroll, and updateCurrentStageIcon no
// longer leaves its icon out when it resets the scales.
void LocalMapLayer::_clearPress()
{
    pressedButton = nullptr;
    pressedStill = false;
    pressedInside = false;
}

bool LocalMapLayer::onTouchBegan(const Touch& touch)
{
    // One finger at a time: a second finger, or a touch that the manager already tracks, is
    // refused.
    if (touch.id > 0 || _touchManager.getIsTouch())
        return false;
    const Vec2 point = correctTouchPoint(touch);
    touchStart = point;
    if (!judgementTouchMapScroll(point))
        return false;
    touchButtonBegan(nullptr);
    dragging = true;
    // Withdraws an earlier choice. A walk that arrives without SELECT_WALKING opens neither a
    // drama nor the setup.
    selectState = SELECT_NONE;
    touchLast = point;
    // The first button hit wins, so where areas overlap the order of stageButtons decides.
    for (Widget* button : stageButtons) {
        if (!_hitStageButton(button, point))
            continue;
        pressedButton = button;
        pressedInside = pressedStill = true;
        _scaleStageSprite(button, true);
        touchButtonBegan(button);
        break;
    }
    return true;
}

void LocalMapLayer::onTouchMoved(const Touch& touch)
{
    const Vec2 point = correctTouchPoint(touch);
    if (dragging && !TutorialOutGame::getIsTutorialPlaying() && _mapNode) {
        const Vec2 delta = point - touchLast;
        // Averages the new movement with the previous velocity, which smooths jitter before the
        // glide. Two moves of 10 from rest give 5 and then 7.5.
        scrollVelocity = (delta.y + scrollVelocity) * 0.5f;
        Vec2 position = _mapNode->getPosition();
        // Both limits are 0, so a sideways movement is accepted only if it ends exactly at 0.
        if (position.x + delta.x >= 0 && position.x + delta.x <= 0)
            position.x += delta.x;
        // A movement that would pass a limit is dropped whole, not shortened. With scrollLowerY at
        // -800 and the map at -795, a delta of -10 leaves it at -795.
        if (position.y + delta.y >= scrollLowerY && position.y + delta.y <= 0)
            position.y += delta.y;
        _mapNode.setPosition(position);
        touchLast = point;
    }
    Widget* button = pressedButton.get();
    if (!button)
        return;
    // The fraction is cut off first, so with a threshold of 10 a distance of 10.9 still counts as
    // holding still and 11 does not. Once lost, pressedStill does not return during this touch, so
    // a drag cannot end as a tap.
    if (std::trunc(std::abs(touchStart.y - point.y)) > thresholdTouchPosMoveValue ||
        std::trunc(std::abs(touchStart.x - point.x)) > thresholdTouchPosMoveValue)
        pressedStill = false;
    pressedInside = _hitStageButton(button, point) && pressedStill;
    _scaleStageSprite(button, pressedInside);
}

void LocalMapLayer::onTouchEnded(const Touch& touch)
{
    const Vec2 point = correctTouchPoint(touch);
    Widget* button = pressedButton.get();
    if (button) {
        _scaleStageSprite(button, false);
        if (_hitStageButton(button, point) && pressedStill && button->getName() == "stageButton") {
            // The tag is the stage index counted from 0, while the schedule checks take the stage
            // number, one higher.
            const int32_t tag = button->getTag();
            if (!_isStageTimeStart(tag + 1) && _callDialogStageNotInSession(tag + 1))
                return;
            targetStageIndex = cameraStageIndex = tag;
            selectStageFunc();
            selectState = SELECT_WALKING;
            dragging = false;
            _clearPress();
            // No walking sound if the dancer already stands there; the call below then counts as
            // an arrival straight away.
            if (currentStageIndex != targetStageIndex)
                walkLoop = SoundUtils::playSe(SE_SYS_STG_WALK_LP);
            // If the stage has a starting drama that was already played and no replay is asked
            // for, the dancer walks one path and is then put at the goal.
            arriveDirectly = isStageNumStartCharagekiExist(targetStageIndex) &&
                             isStageNumCharagekiPlayed(targetStageIndex, true) && !_storyReplay();
            updateCharactorMoveAnimation(false);
            return;
        }
    }
    _clearPress();
    dragging = false;
    touchButtonEnd(nullptr);
}

void LocalMapLayer::onTouchCancelled(const Touch&)
{
    _clearPress();
    dragging = false;
    touchButtonEnd(nullptr);
}

// The walk

void LocalMapLayer::updateCharactorMoveAnimation(bool fromAnimationEnd)
{
    disableTouchButton(nullptr);
    // Under arriveDirectly the indices may still differ here. That case is noted in moved, and the
    // dancer and the map are then set to the goal without further steps.
    const bool arrived = currentStageIndex == targetStageIndex || (arriveDirectly && fromAnimationEnd);
    if (arrived) {
        if (walkLoop) {
            walkLoop->requestStop();
            walkLoop = nullptr;
        }
        if (selectState != SELECT_WALKING)
            return;
        _unlockAll();
        const bool moved = currentStageIndex != targetStageIndex;
        if (moved)
            currentStageIndex = targetStageIndex;
        selectState = SELECT_PREPARED;
        events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);

        const StageInfo* stage = currentStageIndex < static_cast<int32_t>(stages.size())
                                     ? stages[static_cast<size_t>(currentStageIndex)]
                                     : nullptr;
        // The drama is skipped only when it was already played, no replay is asked for and the
        // first tutorials are over.
        const bool skipDrama = isCurrentCharaStageNumCharagekiPlayed(true) && !_storyReplay() &&
                               TutorialOutGame::isFirstTimeTutorialAllEnded();
        if (!skipDrama && stage && stage->chara_geki_stg_start > 0) {
            const int32_t scenario = TutorialOutGame::getStageScenarioId(stage->stage_id);
            // A scenario given by the tutorial takes the place of the one in the stage data; 0 or
            // less means there is none.
            playCharagekiStageStart(scenario > 0 ? scenario : stage->chara_geki_stg_start);
            walkState = WALK_IDLE;
            return;
        }
        openSetup(true);
        walkState = WALK_IDLE;
        if (moved) {
            if (_charaNode && currentStageIndex < static_cast<int32_t>(charaPositions.size()))
                _charaNode.setPosition(charaPositions[static_cast<size_t>(currentStageIndex)]);
            setMapPos();
        }
        return;
    }

    const bool backward = currentStageIndex > targetStageIndex;
    if (backward ? walkState == WALK_FORWARD : walkState == WALK_BACKWARD)
        return;  // a reversal waits for the step under way
    walkState = backward ? WALK_BACKWARD : WALK_FORWARD;
    // Path names use stage numbers, hence the offsets. From index 2 the way forward is "3_4" and
    // the way back is "3_2".
    const int32_t from = currentStageIndex + 1;
    const int32_t to = backward ? currentStageIndex : currentStageIndex + 2;
    // Moved on before the path plays, so during a step currentStageIndex already names the stage
    // being walked to.
    currentStageIndex += backward ? -1 : 1;
    const std::string path = formatText("%d_%d", from, to);
    if (!_mapTimeline || !_mapTimeline->hasAnimation(path)) {
        // A path that the map lacks would never report its end and leave the buttons locked: count it as walked.
        if (_charaNode && currentStageIndex < static_cast<int32_t>(charaPositions.size()))
            _charaNode.setPosition(charaPositions[static_cast<size_t>(currentStageIndex)]);
        // Goes through an action with fromAnimationEnd set, so a missing path continues the walk
        // as a finished one would, without calling itself directly.
        runAction(call([this] { updateCharactorMoveAnimation(true); }));
        return;
    }
    _mapTimeline->setSpeed(_mapNormalSpeed * WALK_SPEED);
    _mapTimeline->play(path, false);
}

// The camera

Vec2 LocalMapLayer::_clampMap(Vec2 position) const
{
    return {std::clamp(position.x, 0.0f, 0.0f), std::clamp(position.y, scrollLowerY, 0.0f)};
}

// Gives the map position that brings a point to the middle of the screen, shifted by charaDiffY.
// With a design height of 1000, a point at y 900, a mapScale of 1 and no shift, y becomes -400.
// The result is not clamped.
Vec2 LocalMapLayer::_cameraTargetForPoint(Vec2 point, bool keepX) const
{
    const Size design = GameApp::getDesignSize();
    const float x = keepX && _mapNode ? _mapNode->getPosition().x : -(point.x * mapScale - design.width / 2);
    return {x, -(point.y * mapScale - design.height / 2) - charaDiffY};
}

// Clamped here so that callers can compare it exactly with the map's position and detect that no
// move is needed. A null icon counts as a point at the origin.
Vec2 LocalMapLayer::_cameraTargetForIcon(Node* icon) const
{
    return _clampMap(_cameraTargetForPoint(icon ? icon->getPosition() : Vec2(), true));
}

void LocalMapLayer::updateMapPos(float dt)
{
    if (!_mapNode || cameraStageIndex < 0 || cameraStageIndex >= static_cast<int32_t>(charaPositions.size()))
        return;
    const Vec2 target = _cameraTargetForPoint(charaPositions[static_cast<size_t>(cameraStageIndex)], false);
    Vec2 position = _mapNode->getPosition();
    if (position == target)
        return;
    const Vec2 clamped = _clampMap(target);
    const float step = dt * cameraSpeed;
    // Moves by at most one step and stops on the goal instead of swinging around it: from -12 with
    // a step of 5 and a goal of -10 it lands on -10.
    const auto approach = [step](float value, float goal) {
        return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
    };
    position = {approach(position.x, clamped.x), approach(position.y, clamped.y)};
    _mapNode.setPosition(position);
}

// Jumps to the target stage in one go, where updateMapPos would glide to the camera stage.
void LocalMapLayer::setMapPos()
{
    if (!_mapNode || targetStageIndex < 0 || targetStageIndex >= static_cast<int32_t>(charaPositions.size()))
        return;
    _mapNode.setPosition(
        _clampMap(_cameraTargetForPoint(charaPositions[static_cast<size_t>(targetStageIndex)], false)));
}

void LocalMapLayer::updateInertia()
{
    if (scrollVelocity > -INERTIA_STOP && scrollVelocity < INERTIA_STOP) {
        scrollVelocity = 0;
        return;
    }
    // A velocity of 10 falls to 8.6 and then to about 7.4. The limit applies to the step alone, so
    // a fast flick glides at the limit for a while before it slows down.
    scrollVelocity *= INERTIA_DECAY;
    const float step = std::clamp(scrollVelocity, -inertiaLimitValue, inertiaLimitValue);
    if (!_mapNode)
        return;
    Vec2 position = _mapNode->getPosition();
    if (position.y + step >= scrollLowerY && position.y + step <= 0) {
        position.y += step;
        _mapNode.setPosition(position);
    }
}

// Runs onEnd after the move, or immediately if there is no map. Callers therefore set their
// waiting step before calling, since the callback may already replace it.
void LocalMapLayer::_cameraMove(Vec2 target, float seconds, std::function<void()> onEnd)
{
    if (!_mapNode)
        return onEnd ? onEnd() : void();
    _mapNode->runAction(sequence(quadInOut(moveTo(seconds, target)), call(std::move(onEnd))));
}

void LocalMapLayer::onTutorialCameraPan(const void* request)
{
    // The untyped pointer must refer to a PanRequest. Its position is used as given, without
    // clamping to the scroll range.
    const auto* pan = static_cast<const nsCharaGeki::PanRequest*>(request);
    if (!pan || !_mapNode)
        return;
    _mapNode->runAction(moveTo(pan->duration, {pan->x, pan->y}));
}

// Icons on the beat

void LocalMapLayer::updateCurrentStageIcon(float)
{
    if (!_mapNode || !_mapNode.isVisible())
        return;
    Node* pressedParent = pressedButton.get() ? pressedButton.get()->getParent() : nullptr;
    Node* target = targetStageIndex < static_cast<int32_t>(stageIcons.size())
                       ? stageIcons[static_cast<size_t>(targetStageIndex)].get()
                       : nullptr;
    if (currentStageIndex == targetStageIndex) {
        Node* button = target ? target->getChildByName("stageButton") : nullptr;
        if (walkState == WALK_IDLE && button && _decorationsRunning) {
            const float side = largerSide(button);
            const float k = side > 0 ? (side + PULSE_GROWTH) / side : 1;
            const double beat = _bpm.secToBeat(menuMusicSeconds());
            const float f = static_cast<float>(beat - std::floor(beat));
            // Largest on the beat and smallest halfway through, where half the growth remains.
            // With a side of 140, k is 1.1: the scale is 1.1 at the start of a beat, 1.05 in the
            // middle and 1.09 at nine tenths.
            target->setScale(1 + (k - 1) * (f < 0.5f ? 1 - f : f));
        }
        for (const Ref<Node>& icon : stageIcons) {
            if (icon && icon.get() != target && icon.get() != pressedParent)
                icon->setScale(1);
        }
    } else {
        // During a walk enlarged icons shrink a little per call instead of snapping back, so 1.1
        // takes about ten calls to reach 1. The target and the pressed icon are left alone.
        for (const Ref<Node>& icon : stageIcons) {
            if (!icon || icon.get() == target || icon.get() == pressedParent || icon->getScale() <= 1)
                continue;
            icon->setScale(std::max(1.0f, icon->getScale() - SHRINK_STEP));
        }
    }
    pulsedStageIndex = currentStageIndex;
}

void LocalMapLayer::updateNextStageIcon(float)
{
    // Waits for the end of "AppearAnim", as pausing the timeline at a rhythm frame would cut that
    // animation short.
    if (!nextBalloon || !nextBalloonAppeared)
        return;
    Timeline* timeline = nextBalloon.getTimeline();
    if (!timeline || !timeline->hasAnimation(ui::RHYTHM_ANIMATION))
        return;
    const FrameRange range = timeline->getAnimation(ui::RHYTHM_ANIMATION);
    const int32_t frames = range.end - range.start;
    // The frame is computed from the music's time instead of letting the timeline run, so the
    // balloon cannot drift away from the beat.
    timeline->pauseAt(range.start + LocalMapAnimation::frameAt(_bpm, frames, menuMusicSeconds()));
}

void LocalMapLayer::_setCharNodeJump()
{
    if (!_mapTimeline)
        return;
    _mapTimeline->setOnEnd("jump", [this] {
        if (_charaSprite)
            _charaSprite->setVisible(false);
    });
    // A walk leaves this timeline at the faster walking speed, so the normal speed is restored for
    // the jump.
    _mapTimeline->setSpeed(_mapNormalSpeed);
    _mapTimeline->play("jump", false);
}
