#pragma once

#include <optional>
#include <type_traits>

namespace ui {

/// The bookkeeping of a step machine over an `enum class` of named steps: the step it is in, how long it has been
/// there, and a step that a touch asked for, which the machine takes up when it is ready.
///
///     void DialogShop::update(float dt)
///     {
///         _steps.run(dt, [this](State state) {
///             switch (state) {
///             case State::OpenAgeVerification:
///                 _ageVerification->openDialog();
///                 return _steps.go(State::WaitAgeVerification);
///             case State::WaitAgeVerification:
///                 if (!_ageVerification->isVisible())
///                     _steps.go(State::CheckBirthDateAgain);
///                 return;
///             ...
///             }
///         });
///     }
template <class State>
class StepMachine {
    static_assert(std::is_enum_v<State> && !std::is_convertible_v<State, std::underlying_type_t<State>>,
                  "a step machine runs over an enum class of named steps");

public:
    explicit StepMachine(State initial) : _state(initial) {}

    State state() const { return _state; }
    bool is(State state) const { return _state == state; }
    /// Seconds since the machine came into this step.
    float time() const { return _time; }

    /// Moves to a step; the time starts again only when the step is another.
    void set(State state)
    {
        if (state != _state)
            _time = 0;
        _state = state;
    }
    /// Moves, and has `run` call its body again in the same frame.
    void go(State state)
    {
        set(state);
        _moved = true;
    }

    void tick(float dt) { _time += dt; }
    /// Starts the time in this step again, for a wait that a new cause prolongs.
    void restartTime() { _time = 0; }
    /// Counts the time and calls the body with the step until a pass leaves the step where it was.
    template <class Body>
    void run(float dt, Body&& body)
    {
        tick(dt);
        runAgain(body);
    }
    template <class Body>
    void runAgain(Body&& body)
    {
        do {
            _moved = false;
            body(_state);
        } while (_moved);
    }

    /// A step asked for from outside the machine.
    void request(State state) { _requested = state; }
    std::optional<State> requested() const { return _requested; }
    /// True once, when that step was asked for; the request is then gone.
    bool take(State state)
    {
        if (_requested != state)
            return false;
        _requested.reset();
        return true;
    }
    void dropRequest() { _requested.reset(); }

private:
    State _state;
    float _time = 0;
    bool _moved = false;
    std::optional<State> _requested;
};

}  // namespace ui
