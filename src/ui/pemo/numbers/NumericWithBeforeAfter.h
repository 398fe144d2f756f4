#pragma once

#include "ui/nodes/Element.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/steps/StepMachine.h"

namespace Pemo {

/// A number that is about to change: it blinks between its two values, or counts from one to the other. The owner
/// fills in the public members and calls update every frame, before that of the phaser.
class NumericWithBeforeAfter {
public:
    /// Keeps the numbers of a screen blinking together.
    class Phaser {
    public:
        enum class Phase : uint8_t {
            Hide = 1,   ///< The old value, for good.
            Show,       ///< The new value, for good.
            Warmup,     ///< The new value, before the blinking begins.
            Disappear,  ///< The old value; takes turns with the next.
            Appear,
        };

        void applyDefaults();
        void hide() { _set(Phase::Hide); }
        void show() { _set(Phase::Show); }
        void warmup() { _set(Phase::Warmup); }
        void disappear() { _set(Phase::Disappear); }
        void appear() { _set(Phase::Appear); }
        void update(float dt);
        Phase getPhase() const { return _steps.state(); }
        /// Whether a call has set the phase since the last update.
        bool isSet() const { return _isSet; }

        float warmupSeconds = 2;
        float disappearSeconds = 1;
        float appearSeconds = 1;

    private:
        void _set(Phase phase);
        void _moveOnAfter(float seconds, Phase next);

        ui::StepMachine<Phase> _steps{Phase::Hide};
        bool _isSet = false;
    };

    enum class DriveMode : int32_t { None, FollowPhaser, CountUp };
    enum class ColorMode : int32_t { Neutral = 1, AnyChange, GainOrLoss };
    /// `After` is also what a count passes through.
    enum class DrawKind : int32_t { Warmup = 3, Before, After };

    virtual ~NumericWithBeforeAfter() = default;

    void applyDefaults();
    void update(float dt);
    void rewind() { _rewinds = true; }
    /// Starts the count, now and after every rewind until applyDefaults.
    void ignite() { _isIgnited = true; }
    float getDifference() const { return static_cast<float>(after - before); }
    engine::Rgb getColor(double value) const;

    DriveMode driveMode = DriveMode::None;
    ColorMode colorMode = ColorMode::GainOrLoss;
    double before = 0;
    double after = 0;
    double current = 0;
    /// An arrow or the like, shown with the new value.
    ui::Element indicator;
    const Phaser* phaser = nullptr;
    std::function<void(DrawKind, double value, engine::Rgb color)> draw;
    engine::Rgb positiveColor = Colors::getColorPositive();
    engine::Rgb negativeColor = Colors::getColorNegative();
    engine::Rgb neutralColor = Colors::getColorNewtral();

    float delaySeconds = 0;
    float countSeconds = 0.6f;
    float holdSeconds = 0;
    std::function<void()> onFinished;

    /// These two are the owner's to use.
    ChainedSequence sequence;
    std::function<void()> ownerFunction;

private:
    enum class State { Choose, Follow, Rewind, AwaitIgnition, Delay, Count, Hold, Finish, Finished };

    /// Gives the state to go on with at once, or nothing to wait for the next frame.
    std::optional<State> _step(State state);
    std::optional<State> _choose();
    std::optional<State> _count();
    void _showPhase(Phaser::Phase phase);
    void _show(DrawKind kind, double value, bool indicated);

    ui::StepMachine<State> _steps{State::Choose};
    Phaser::Phase _shownPhase = Phaser::Phase::Hide;
    bool _rewinds = true;
    bool _isIgnited = false;
};

}  // namespace Pemo
