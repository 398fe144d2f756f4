/*
 * Moves each target through its states, from `Delayed` over `Acting` to `Leaving` and `Left`, and
 * erases it once it is `Finished` and erasable. An acting target runs at most one command per
 * update; the command index picks both the command and its action in the route, which a leader
 * shares with its followers. `routePosition` holds the unrotated place on the route and `position`
 * the place on the board. Time that a finished wait or path did not use is taken off
 * `routeTimeElapsed`, because the next command starts only in the next update.
 */
#include "battle/engine/chart/player/CTurnPlayer.h"

#include <bit>
#include <utility>

using engine::Vec2;
using Motion = InspirationDataAccessor::Motion;
using enum eInspirationActionType;

namespace {

/// Targets that sink below this line, into the dancers' booths, leave.
constexpr float BOTTOM_EXIT = 300;
constexpr float DISAPPEAR_SOON_TIME = 10;

/// Spends the frame's distance on the moves; true once the last one has been run.
bool runMoves(Motion& motion, const std::vector<un_insp_move>& moves)
{
    float left = motion.frameDistance;
    for (; chart::hasIndex(moves, motion.moveIndex); ++motion.moveIndex) {
        const un_insp_move& move = moves[motion.moveIndex];
        const Vec2 direction = Vec2::fromAngle(move.angle);
        // With a length of 10, 7 already covered and 5 left, the move ends: 3 are spent on it and
        // the next move gets 2. A move that is used up exactly ends in the next update.
        if (move.length >= motion.distanceOnMove + left) {
            motion.distanceOnMove += left;
            motion.routePosition = motion.segmentStart + direction * motion.distanceOnMove;
            return false;
        }
        motion.segmentStart += direction * move.length;
        motion.routePosition = motion.segmentStart;
        left -= move.length - std::exchange(motion.distanceOnMove, 0.0f);
    }
    // Distance left after the last move becomes unused time: 2 left at speed 40 takes off 0.05.
    // The test keeps a speed of 0 from dividing.
    if (motion.speed > 0)
        motion.routeTimeElapsed -= left / motion.speed;
    return true;
}

// The next command starts from the point reached, with its own clock and moves. The speed carries
// over.
void advanceCommand(Motion& motion)
{
    motion.aimed = false;
    motion.moveIndex = 0;
    motion.timeInCommand = 0;
    motion.distanceOnMove = 0;
    motion.segmentStart = motion.routePosition;
    ++motion.commandIndex;
}

// The route position itself stays unrotated, so the rotation is applied afresh each time and never
// adds up.
Vec2 rotatedPosition(const TurnDataAccessor& target)
{
    const st_insp_header& header = *target.getInspHeader();
    if (header.rotation == 0)
        return target.motion.routePosition;
    const Vec2 center = header.rotationCenter + target.getInspGroup()->offset;
    return center + (target.motion.routePosition - center).rotated(header.rotation);
}

}  // namespace

void CTurnPlayer::_updateAccessors(float dt)
{
    for (size_t i = 0; i < _accessors.size();) {
        TurnDataAccessor& target = *_accessors[i];
        if (!_updateAccessor(target, dt)) {
            // Must come before the erase, since it still needs the target's emitter, chain value
            // and colour.
            _retire(target);
            _accessors.erase(_accessors.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        _TurnGroupEmitter& emitter = *target.getEmitter();
        // A finished target that cannot be erased yet keeps its group in the list, but no longer
        // counts as live.
        if (target.getState() == State::Finished) {
            ++emitter.endedCount;
        } else {
            ++emitter.liveCount;
            emitter.liveCountWithoutNoise += target.getNoiseType() == eNoiseType::None;
        }
        ++i;
    }
}

bool CTurnPlayer::_updateAccessor(TurnDataAccessor& target, float dt)
{
    const st_insp_header& header = *target.getInspHeader();
    // Runs in every state, the delay included: a lifetime of 5 with a delay of 2 leaves 3 for
    // acting.
    target._life.time += dt;
    target.motion.timeInCommand += dt;
    target.motion.frameDistance = header.speed * dt;

    switch (target.getState()) {
    case State::Delayed:
        if (target.motion.timeInCommand >= header.delay) {
            target._life.state = State::Acting;
            // Only the time beyond the delay is played: a delay of 2 reached at 2.1 passes on 0.1.
            _calcAction(target, std::exchange(target.motion.timeInCommand, 0.0f) - header.delay);
        }
        break;
    case State::Acting: _calcAction(target, dt); break;
    case State::Leaving:
        if (target._life.time >= target._life.disappearEndTime) {
            target._life.state = State::Left;
            _receiver->callEventFunc(InspirationDataEvent::DisappearEnd, &target);
        }
        break;
    case State::Left: break;
    case State::Finished:
        // A target may stay finished for several updates; the exchange makes sure that the leader
        // loses this support only once.
        if (TurnDataAccessor* parent = std::exchange(target._traceParent, nullptr))
            parent->removeSupport();
        return !target.isErasable();
    }
    return true;
}

void CTurnPlayer::_retire(TurnDataAccessor& target)
{
    target.getEmitter()->checkFullChain(target.getChainValue());
    // The receiver was given a plain pointer, which must go before the target does.
    if (target._life.needAppearNotice)
        _receiver->removeFromAppearNoticeAry(&target);
    // The lowest colour bit gives the index: bit 2 counts for colour 2. Without a colour the
    // result is 32, which the range test turns away.
    const int32_t color = std::countr_zero(target.getCurrentColorFlgs());
    if (target._life.countedAsTaken && target.countsAsInspiration() && color < COLOR_INDEX_COUNT)
        ++_takenCounts[color];
}

void CTurnPlayer::_calcAction(TurnDataAccessor& target, float dt)
{
    const int32_t lifetime = target.getInspHeader()->lifetime;
    // A lifetime below 1 means no limit. A pending fever change sends off acting targets even
    // while they are selected.
    if (_receiver->isWaitFeverChange() || (lifetime >= 1 && target._life.time > static_cast<float>(lifetime)))
        return _instructAccessorToDisappear(target, true);
    const CInspCommandInfo* command =
        target._inspiration->getCommandInfo(target.motion.commandIndex, eTraceStatus::Traced);
    // Without a command the target stays where it is, still acting, until its lifetime or an
    // instruction ends it.
    if (!command)
        return;

    const bool isOver = _runCommand(target, *command, dt);
    if (command->getAction()) {
        target.motion.position = rotatedPosition(target);
        _checkBottomExit(target, command->getActionType());
    }
    // Sent once, when less than 10 of the route time is left: with a route time of 25, after 15
    // have elapsed. Followers go by their leader's route time.
    if (!target._life.disappearSoonSent &&
        target.getDisappearTime() < target.motion.routeTimeElapsed + DISAPPEAR_SOON_TIME) {
        target._life.disappearSoonSent = true;
        _receiver->callEventFunc(InspirationDataEvent::DisappearSoon, &target);
    }
    if (isOver)
        advanceCommand(target.motion);
}

bool CTurnPlayer::_runCommand(TurnDataAccessor& target, const CInspCommandInfo& command, float dt)
{
    // Speed changes and skills are over in the update that runs them. They still take up an index,
    // so the route needs matching entries to keep later actions in step.
    if (const auto* change = command.getSetInspiration())
        target.motion.speed = change->speed.value_or(target.motion.speed);
    else if (const st_cmd_skill* skill = command.getSkill())
        _receiver->callEnemySkill(skill, &target);
    else
        return _runAction(target, (*target.motion.route)[target.motion.commandIndex], dt);
    return true;
}

bool CTurnPlayer::_runAction(TurnDataAccessor& target, st_insp_action& action, float dt)
{
    Motion& motion = target.motion;
    // Negative while the wait still runs: a wait of 2 at 2.25 gives 0.25.
    const float overshoot = motion.timeInCommand - static_cast<float>(action.wait);
    motion.routeTimeElapsed += dt;
    switch (action.type) {
    // `front()` needs an appear action to have at least one move.
    case Appear: return _runAppear(target, action.moves.front());
    case Disappear:
        // A selected target stays until it is released, however long its wait is over.
        if (overshoot < 0 || target.isSelected())
            return false;
        _instructAccessorToDisappear(target, true);
        return true;
    case Wait:
        if (overshoot < 0)
            return target.getInspHeader()->speedTrace;
        motion.routeTimeElapsed -= overshoot;
        return true;
    case ToTouch:
        // The leader aims once per command and writes the angle into the shared route. Followers
        // come later in the list and find it there, so they take the same path even if the touch
        // has moved on.
        if (!target._inspiration->getTraceOrigin() && !std::exchange(motion.aimed, true))
            action.moves.front().angle = (_touchPosition - motion.segmentStart).angle();
        [[fallthrough]];
    case Straight:
    case CircleSegments:
    case BezierSegments:
    case SplineSegments: return runMoves(motion, action.moves);
    default: _instructAccessorToDisappear(target, true); return false;
    }
}

bool CTurnPlayer::_runAppear(TurnDataAccessor& target, un_insp_move& move)
{
    const InspirationDataAccessor* source = target.getEmitter()->source;
    // Relies on the order of the states, in which `Leaving` and those after it mean that the
    // source is going or gone. The target has not been announced yet, so it leaves unreported.
    if (source && source->getState() >= State::Leaving) {
        _instructAccessorToDisappear(target, false);
        return false;
    }
    _initAccessorOnAppear(target, move);
    _receiver->addAppearNotice(&target);
    // Time spent before appearing does not count towards the route.
    target.motion.routeTimeElapsed = 0;
    return true;
}

void CTurnPlayer::_initAccessorOnAppear(TurnDataAccessor& target, un_insp_move& move)
{
    const CInspGroupInfo& group = *target.getInspGroupPtr();
    const st_insp_header& header = *target.getInspHeader();
    if (!target._inspiration->getTraceOrigin()) {
        // The route is shared, so the followers appear at the same point.
        const Vec2 shift = group.isUsePrevAppearRandom(true) ? group.getPrevAppearRand() : move.drawSpread();
        move.offset += shift;
        if (target.getIndexInGroup() == 0)
            _receiver->onAppearRandFix(&target, shift.x, shift.y);
    }
    target.fixInspirationType(_receiver->getCurrentTurnInfo());
    target.setColorFlgs(header.colorFlags);
    target.motion.speed = header.speed;
    // The offsets add up: a move at (10, 0), a header at (0, 5) and a group at (100, 200) give
    // (110, 205), to which the source's unrotated position is added.
    target.motion.routePosition = move.offset + header.offset + group.getGroup().offset;
    if (const InspirationDataAccessor* source = target.getEmitter()->source)
        target.motion.routePosition += source->motion.routePosition;
}

void CTurnPlayer::_checkBottomExit(TurnDataAccessor& target, eInspirationActionType action)
{
    // Circles are exempt: they may dip below the line and come up again.
    const bool canExit =
        action == Straight || action == ToTouch || action == BezierSegments || action == SplineSegments;
    // A target marked `startLow` may rise from below the line: at 250 it stays, reaching 300
    // clears the mark, and sinking to 299 afterwards sends it off.
    if (target.motion.position.y >= BOTTOM_EXIT)
        target.motion.startLow = false;
    else if (canExit && !target.motion.startLow && !target.isSelected())
        _instructAccessorToDisappear(target, true);
}

void CTurnPlayer::_instructAccessorToDisappear(TurnDataAccessor& target, bool report)
{
    // Later instructions are ignored, so the start of leaving is reported once at most. The state
    // changes before the event, so a handler already sees the target leaving.
    if (target.getState() >= State::Leaving)
        return;
    target._life.state = State::Leaving;
    if (report)
        _receiver->callEventFunc(InspirationDataEvent::DisappearStart, &target);
}

void CTurnPlayer::_instructAccessorsToDisappear(bool ofBossSkills)
{
    // Walked by index, as the event may lead the receiver to add targets.
    for (size_t i = 0; i < _accessors.size(); ++i)
        if (_accessors[i]->getInspGroupPtr()->isBossSkill() == ofBossSkills)
            _instructAccessorToDisappear(*_accessors[i], true);
}
