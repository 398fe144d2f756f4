/*
 * Drives a number that blinks in time with a shared Phaser or counts from its old value to its new
 * one. Both classes run on a step machine; for the number, _step names the next state or waits for
 * another frame. Whatever is drawn passes through _show, which sets the indicator and hands value
 * and colour to the draw callback. The number has to be updated before its phaser, whose update
 * clears the isSet mark that the number reads.
 */
#include "ui/pemo/numbers/NumericWithBeforeAfter.h"

namespace Pemo {

void NumericWithBeforeAfter::Phaser::applyDefaults()
{
    const Phaser defaults;
    warmupSeconds = defaults.warmupSeconds;
    disappearSeconds = defaults.disappearSeconds;
    appearSeconds = defaults.appearSeconds;
}

void NumericWithBeforeAfter::Phaser::_set(Phase phase)
{
    // A phase set again starts its time again.
    _steps.set(phase);
    _steps.restartTime();
    _isSet = true;
}

void NumericWithBeforeAfter::Phaser::update(float dt)
{
    _isSet = false;
    _steps.run(dt, [this](Phase phase) {
        // With the default times the new value shows for 2 seconds, then old and new take turns of
        // 1 second each. Hide and Show last until another call.
        switch (phase) {
        case Phase::Warmup: return _moveOnAfter(warmupSeconds, Phase::Disappear);
        case Phase::Disappear: return _moveOnAfter(disappearSeconds, Phase::Appear);
        case Phase::Appear: return _moveOnAfter(appearSeconds, Phase::Disappear);
        case Phase::Hide:
        case Phase::Show: return;
        }
    });
}

void NumericWithBeforeAfter::Phaser::_moveOnAfter(float seconds, Phase next)
{
    // Sets the step directly, so isSet stays false; numbers notice this move by the changed phase.
    if (_steps.time() > seconds)
        _steps.set(next);
}

void NumericWithBeforeAfter::applyDefaults()
{
    const NumericWithBeforeAfter defaults;
    positiveColor = defaults.positiveColor;
    negativeColor = defaults.negativeColor;
    neutralColor = defaults.neutralColor;
    colorMode = defaults.colorMode;
    delaySeconds = defaults.delaySeconds;
    countSeconds = defaults.countSeconds;
    holdSeconds = defaults.holdSeconds;
    _rewinds = true;
    _isIgnited = false;
}

engine::Rgb NumericWithBeforeAfter::getColor(double value) const
{
    switch (colorMode) {
    case ColorMode::Neutral: return neutralColor;
    case ColorMode::AnyChange: return value != before ? positiveColor : neutralColor;
    // Measured against the old value: in a count from 10 down to 4, the 7 on the way is already
    // negative, while the 10 is neutral.
    case ColorMode::GainOrLoss: return value > before ? positiveColor : value < before ? negativeColor : neutralColor;
    }
    return Colors::getColorBlack();
}

void NumericWithBeforeAfter::update(float dt)
{
    _steps.run(dt, [this](State state) {
        if (const std::optional<State> next = _step(state))
            _steps.go(*next);
    });
}

std::optional<NumericWithBeforeAfter::State> NumericWithBeforeAfter::_step(State state)
{
    const auto when = [](bool ready, State next) { return ready ? std::optional(next) : std::nullopt; };
    // Relies on the order of the enum. Choose and Follow precede Rewind, so blinking is not
    // disturbed, and Finish is spared so that onFinished still runs before the rewind.
    if (_rewinds && state > State::Rewind && state != State::Finish)
        return State::Rewind;

    switch (state) {
    case State::Choose: return _choose();
    case State::Follow:
        // A phase set again must be redrawn even if it is the same one. The time test stops Follow
        // and Choose from alternating endlessly within a frame, as isSet holds until the phaser's
        // next update.
        return when(!phaser || phaser->getPhase() != _shownPhase || (_steps.time() > 0 && phaser->isSet()),
                    State::Choose);
    case State::Rewind:
        // Cleared here, or the test above would send AwaitIgnition straight back to Rewind.
        _rewinds = false;
        current = before;
        _show(DrawKind::Before, before, false);
        return State::AwaitIgnition;
    // With equal values there is nothing to count, so delay and hold are skipped too, yet
    // onFinished is still called.
    case State::AwaitIgnition: return when(_isIgnited, before == after ? State::Finish : State::Delay);
    case State::Delay: return when(_steps.time() >= delaySeconds, State::Count);
    case State::Count: return _count();
    case State::Hold: return when(_steps.time() >= holdSeconds, State::Finish);
    case State::Finish:
        // Runs a copy, so the callback may replace onFinished while it is running.
        if (const auto callback = onFinished)
            callback();
        return State::Finished;
    case State::Finished: break;
    }
    return std::nullopt;
}

std::optional<NumericWithBeforeAfter::State> NumericWithBeforeAfter::_choose()
{
    if (driveMode == DriveMode::CountUp)
        return State::Rewind;
    if (driveMode != DriveMode::FollowPhaser || !phaser)
        return std::nullopt;
    _showPhase(phaser->getPhase());
    return State::Follow;
}

std::optional<NumericWithBeforeAfter::State> NumericWithBeforeAfter::_count()
{
    // Tested before the division, so a countSeconds of 0 ends at once and never divides. From 100
    // to 160 in 0.6 seconds, 0.3 seconds gives 130; the last step takes `after` itself, free of
    // rounding.
    const bool ends = _steps.time() >= countSeconds;
    current = ends ? after : before + (after - before) * _steps.time() / countSeconds;
    _show(DrawKind::After, current, true);
    return ends ? std::optional(State::Hold) : std::nullopt;
}

void NumericWithBeforeAfter::_showPhase(Phaser::Phase phase)
{
    using Phase = Phaser::Phase;
    _shownPhase = phase;
    // Without a change, Warmup and Appear fall through to the old value and the indicator stays
    // hidden.
    const bool changes = after != before;
    if (phase == Phase::Show || (phase == Phase::Appear && changes))
        _show(DrawKind::After, after, changes);
    else if (phase == Phase::Warmup && changes)
        _show(DrawKind::Warmup, after, true);
    else
        _show(DrawKind::Before, before, false);
}

void NumericWithBeforeAfter::_show(DrawKind kind, double value, bool indicated)
{
    indicator.setVisible(indicated);
    if (draw)
        draw(kind, value, getColor(value));
}

}  // namespace Pemo
