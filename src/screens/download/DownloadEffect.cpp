/*
 * Fills a screen with a crowd that grows with a progress value. The setup deals each figure a goal
 * in an arc below the origin and a start further out; update then sends hidden figures walking as
 * progress passes their thresholds and drives their states by hand. A figure walks in, stands, and
 * now and then jumps before it stands again.
 */
#include "screens/download/DownloadEffect.h"

#include "base/text/FormatText.h"
#include "engine/services/Random.h"
#include "ui/Ui.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr int32_t ROWS = 5;
constexpr float START_DISTANCE = 500;
constexpr float START_DROP = 40;  // the figures come from a little below their places
constexpr int32_t FRONT_Z = 1000;
constexpr float ARC_LOW = 110;
constexpr float ARC_HIGH = 270;
constexpr int32_t ROW_SHARE = 6;

constexpr const char* WALK = "02walk";
constexpr const char* STAND = "00normal";

engine::Random& chance()
{
    return engine::Random::shared();
}

}  // namespace

void DownloadEffectAudience::setup(engine::Vec2 start, engine::Vec2 goal)
{
    _start = start;
    _goal = goal;
    setPosition(start);
    _layout = ui::load(formatText(CSB_FILE_FORMAT, chance().integer(1, LOOKS)), this);
    setVisible(false);
}

void DownloadEffectAudience::beginWalk()
{
    // A figure sets out once; later calls leave its walk alone.
    if (!_steps.is(State::Background))
        return;
    setVisible(true);
    _steps.set(State::StartWalk);
}

void DownloadEffectAudience::setAnimation(const std::string& name, bool loop)
{
    if (loop)
        _layout.loop(name);
    else
        _layout.play(name);
}

void DownloadEffectAudience::update(float dt)
{
    _steps.run(dt, [this](State state) { _runStep(state); });
}

void DownloadEffectAudience::_runStep(State state)
{
    switch (state) {
    case State::Background: return;
    case State::StartWalk: setAnimation(WALK, true); return _steps.set(State::Walk);
    case State::Walk: {
        const float walked = _steps.time() / WALK_SECONDS;
        // Held at 1, so a long frame cannot carry the figure past its goal.
        setPosition(_start + (_goal - _start) * std::min(walked, 1.f));
        // Lower figures are drawn in front: y = -200 gives 1200, y = -100 gives 1100.
        setLocalZOrder(FRONT_Z - static_cast<int32_t>(getPosition().y));
        if (walked > 1)
            _steps.set(State::StartStand);
        return;
    }
    case State::StartStand: setAnimation(STAND, false); return _steps.set(State::Stand);
    case State::Stand:
        if (chance().integer(0, JUMP_ODDS) == 0)
            _steps.set(State::StartJump);
        return;
    case State::StartJump: setAnimation(STAND, false); return _steps.set(State::Jump);
    case State::Jump:
        if (!_layout.isPlaying())
            _steps.set(State::StartStand);
        return;
    }
}

// The cubic crowds the places towards both sides. Index 0 gives 0 degrees, 4 only 11.25 instead of
// an even 45, and 8 gives 90.
engine::Vec2 DownloadEffect::calculateGoalPosition(int32_t index, int32_t row)
{
    const double t = index / 16.0;
    const double side = t < 0.5 ? -1 : 1;
    const double d = 1 - side * (t - 0.5) * 2;
    const double angle = (0.5 + side * (1 - d * d * d) * 0.5) * std::numbers::pi;
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    // The arc reaches 270 at the sides but 110 straight down.
    const auto h = static_cast<int32_t>(sine * sine * ARC_LOW + cosine * cosine * ARC_HIGH);
    // Each row has its own band: with h = 270, row 0 starts at 45 and row 4 at 225, plus a random
    // part.
    const int32_t distance = chance().integer(0, h / ROW_SHARE - 1) + h * (row + 1) / ROW_SHARE;
    return {static_cast<float>(distance * cosine), static_cast<float>(-distance * sine)};
}

void DownloadEffect::setup()
{
    // The places are dealt out at random, so that the crowd fills up evenly.
    std::vector<int32_t> places(CROWD);
    std::iota(places.begin(), places.end(), 0);
    for (int32_t q = 1; q < CROWD; ++q)
        std::swap(places[static_cast<size_t>(q)], places[chance().below(static_cast<uint32_t>(q + 1))]);
    const int32_t rowOffset = chance().integer(0, ROWS - 1);

    for (const int32_t place : places) {
        // Neighbouring places get distant rows: with offset 0, places 0 to 4 take rows 0, 3, 1, 4,
        // 2.
        const int32_t row = (((rowOffset + place) % ROWS) * 3) % ROWS;
        const engine::Vec2 goal = calculateGoalPosition(place, row);
        // A goal at (0, -110) becomes the direction (0, -150) and so the start (0, -500).
        const engine::Vec2 start = engine::Vec2{goal.x, goal.y - START_DROP}.normalized() * START_DISTANCE;
        auto* figure = engine::create<DownloadEffectAudience>();
        figure->setup(start, goal);
        addChild(figure);
        _crowd.push_back(figure);
    }
}

void DownloadEffect::update(float dt)
{
    // Thresholds rise with n, so the loop can stop at the first one not reached. A jump in
    // progress starts several figures at once.
    for (size_t n = 0; n < _crowd.size() && _progress >= static_cast<float>(n + 1) * PROGRESS_PER_FIGURE; ++n) {
        if (_crowd[n]->isBackground())
            _crowd[n]->beginWalk();
    }
    for (DownloadEffectAudience* figure : _crowd)
        figure->update(dt);
}
