/*
 * Flies a rocket in a straight line from a broken shooter and tests what it passes. setup turns
 * the shooter's type into a direction, a velocity and an angle; each update moves the rocket and
 * keeps the previous position, from which checkHitTestCircle builds the stretch to test. The
 * status goes from playing to ending to removed, or straight to removed off the board.
 */
#include "screens/battle/board/ShooterBurstNode.h"

#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/chart/reader/CTurnParser.h"

using engine::Vec2;

namespace {

constexpr float RADIANS_PER_DEGREE = 0.017453292f;

Vec2 directionOf(eInspirationType type)
{
    static constexpr Vec2 DIRECTIONS[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    // The table runs clockwise from up, so the shooter types must keep that order in their enum.
    // Normalizing keeps diagonals as fast as the rest: (1, 1) becomes about (0.707, 0.707).
    const int32_t index = static_cast<int32_t>(type) - static_cast<int32_t>(eInspirationType::ShooterUp);
    return DIRECTIONS[checkTypeIsShooter(type) ? index : 0].normalized();
}

bool isOnBoard(Vec2 point)
{
    return point.x >= 0 && point.x < CTurnParser::getInspAreaW() && point.y >= 0 &&
           point.y < CTurnParser::getInspAreaH();
}

}  // namespace

void ShooterBurstNode::setup(engine::Node* parent, const Vec2& position, eInspirationType type)
{
    BurstNode::setup(parent, position, eBurstLevel::Shooter, true, 0, 0);
    if (!mLayout.root || !mController)
        return;
    const Vec2 direction = directionOf(type);
    mHitOffset = -direction * getHitTestRadius();
    mVelocity = direction * static_cast<float>(mController->getShooterSpeed());
    mAngle = getShooterDegrees(type) * RADIANS_PER_DEGREE;
    mLayout.root->setRotation(getShooterDegrees(type));
}

void ShooterBurstNode::setupGraphics(const std::string&)
{
    BurstNode::setupGraphics(CSB_SHOOTER);
    mLayout.chainAnimations(this, {"out"});
}

void ShooterBurstNode::update(float dt)
{
    if (!_start(dt, "in"))
        return;
    // The start of the last step is tested, not its end, so the step that crosses the edge still
    // counts before the rocket is removed.
    if (!isOnBoard(mPrevPosition))
        return setStatus(Status::Removed, true);
    mPrevPosition = mPosition;
    mPosition += mVelocity * dt;
    mLayout.root->setPosition(mPosition);

    if (mStatus == Status::Playing && mRemainTime < 0) {
        mLayout.play("out");
        setStatus(Status::Ending, false);
    } else if (mStatus == Status::Ending && !mLayout.isPlaying()) {
        setStatus(Status::Removed, true);
    }
}

bool ShooterBurstNode::checkHitTestCircle(const Vec2& center, float radius) const
{
    // No step has been taken yet, so there is no stretch to test.
    if (mPrevPosition == Vec2{})
        return BurstNode::checkHitTestCircle(center, radius);
    // The target is turned into a frame in which the rocket flies straight up.
    const float reach = _getReach();
    // A step of 10 gives a rectangle 10 + reach long and 2 * reach wide.
    const float length = mPrevPosition.distance(mPosition) + reach;
    const engine::Rect trail(mPosition + mHitOffset - Vec2{reach, length}, {2 * reach, length});
    return _touches(trail, mPosition + (center - mPosition).rotated(mAngle), radius);
}
