/*
 * Moves a position through the current frame range and shows each track there through its player.
 * A step works out a target, walks to it by way of the frames that have an event or an end, and
 * fires callbacks at each. Seeking and starting a range share one jump, which fires nothing. Jumps
 * and stops raise a counter, from which a running step learns that a callback has taken over, and
 * gives up the rest of its way.
 */
#include "engine/layout/Timeline.h"

#include "engine/layout/LayoutIndex.h"
#include "engine/layout/TrackPlayer.h"
#include "engine/services/Misses.h"

namespace engine {
namespace {

/// Sixty steps of a float 1/60 s must count as sixty frames.
constexpr double ROUNDING_ALLOWANCE = 1e-4;
/// Bounds the work of one step that is enormously longer than its loop.
constexpr int32_t MOST_PASSES_IN_A_STEP = 1000;

// The current frame is the position cut down, so a drifted 9.99999 would still count as frame 9.
// This makes it 10, while 9.99 stays as it is.
double snapped(double position)
{
    const double whole = std::round(position);
    return std::abs(position - whole) < ROUNDING_ALLOWANCE ? whole : position;
}

}  // namespace

Timeline* Timeline::of(const Node* node)
{
    if (!node)
        return nullptr;
    Timeline* latest = nullptr;
    for (Action* action : node->getActions()) {
        if (auto* timeline = dynamic_cast<Timeline*>(action))
            latest = timeline;
    }
    return latest;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : _data(std::move(data)), _range{0, _data->duration}, _speed(_data->speed)
{}

Timeline::~Timeline() = default;

const FrameRange* Timeline::_find(std::string_view animation) const
{
    const auto found = _data->animations.find(animation);
    if (found != _data->animations.end())
        return &found->second;
    Misses::record("animation", _data->file + ": " + std::string(animation));
    return nullptr;
}

FrameRange Timeline::getAnimation(std::string_view animation) const
{
    const FrameRange* range = _find(animation);
    return range ? *range : FrameRange();
}

bool Timeline::play(std::string_view animation, bool loop)
{
    const FrameRange* range = _find(animation);
    if (!range)
        return false;
    std::string name(animation);  // the argument may be a view of the member
    playRange(*range, loop);
    _animation = std::move(name);
    return true;
}

bool Timeline::playThen(std::string_view animation, std::function<void()> onEnd)
{
    setOnEnd(animation, std::move(onEnd));
    return play(animation);
}

void Timeline::playRange(FrameRange range, int32_t fromFrame, bool loop)
{
    _range = {range.start, std::max(range.start, range.end)};
    _animation.clear();
    _loops = loop;
    _playing = true;
    _jumpTo(std::clamp(fromFrame, _range.start, _range.end));
}

bool Timeline::isPlaying(std::string_view animation) const
{
    return _playing && hasAnimation(animation) && getAnimation(animation).contains(getCurrentFrame());
}

void Timeline::setCurrentFrame(int32_t frame)
{
    if (!_range.contains(frame))
        return;
    // Holding a playing timeline on one frame must not fire that frame's events again and again.
    const bool isPassed = frame < _range.end && frame < _firstUnpassedFrame && frame == _soughtFrame;
    // After a seek to 10, a step fires frame 10 and makes 11 the first unpassed frame. A second
    // seek to 10 would set that back to 10, so the 11 is put back after the jump. The cap leaves
    // the range's end still to fire.
    const int32_t firstUnpassed = _firstUnpassedFrame;
    _jumpTo(frame);
    _soughtFrame = frame;
    if (isPassed)
        _firstUnpassedFrame = std::min(firstUnpassed, _range.end);
}

void Timeline::pauseAt(int32_t frame)
{
    // Resuming plays on to the end chosen here. With a range ending at 40 and a duration of 120,
    // pausing at 30 gives 30 to 40, and pausing at 50 gives 50 to 120.
    _range = {frame, std::max(frame, frame <= _range.end ? _range.end : getDuration())};
    _animation.clear();
    _playing = false;
    _jumpTo(frame);
}

bool Timeline::pauseAtStart(std::string_view animation)
{
    if (!play(animation))
        return false;
    pause();
    return true;
}

bool Timeline::pauseAtEnd(std::string_view animation)
{
    if (!pauseAtStart(animation))
        return false;
    _jumpTo(_range.end);
    return true;
}

int32_t Timeline::getCurrentFrame() const
{
    return static_cast<int32_t>(_position);
}

void Timeline::setOnEnd(std::string_view animation, std::function<void()> callback)
{
    if (!callback)
        _onEnd.erase(std::string(animation));
    else if (_find(animation))
        _onEnd[std::string(animation)] = std::move(callback);
}

Node* Timeline::getNode(int32_t nodeId) const
{
    return _index ? _index->getNode(nodeId) : nullptr;
}

void Timeline::editKeys(const std::function<void(const Track&, Node*, KeyFrame&)>& edit)
{
    // Other timelines may share the data, so the edit is made on a copy. Tracks keep their number
    // and order, by which the players are matched to them.
    auto edited = std::make_shared<TimelineData>(*_data);
    for (Track& track : edited->tracks) {
        for (KeyFrame& key : track.keys)
            edit(track, getNode(track.nodeId), key);
    }
    _data = std::move(edited);
    _show(false);
}

void Timeline::start(Node* target)
{
    Action::start(target);
    _index = LayoutIndex::of(target);
    _players.clear();
    if (!_index)
        return;
    _index->reviveNested();
    for (const Track& track : _data->tracks)
        _players.emplace_back(getNode(track.nodeId));
    _show(true);
}

void Timeline::stop()
{
    ++_takeovers;
    _players.clear();
    _index = nullptr;
    Action::stop();
}

void Timeline::_jumpTo(int32_t frame)
{
    ++_takeovers;
    _position = frame;
    // The frame landed on counts as not yet passed, so its events fire in the next step if the
    // timeline is playing.
    _firstUnpassedFrame = frame;
    _soughtFrame = -1;
    _show(true);
}

void Timeline::_show(bool afresh)
{
    for (size_t i = 0; i < _players.size(); ++i)
        _players[i].show(_data->tracks[i], _position, afresh);
}

void Timeline::step(float dt)
{
    if (!_playing || _speed <= 0)
        return;
    // A callback may drop the last other reference to this timeline; this one keeps it alive until
    // the step returns.
    const Ref<Timeline> held = this;
    double target = snapped(_position + double{dt} * FRAMES_PER_SECOND * _speed);
    // Each pass plays to the range's end at most and carries the rest over. Looping over 0 to 10,
    // a step of 5 frames from 8 aims at 13, plays to 10, jumps to 0 and goes on to 3.
    for (int32_t pass = 0; pass < MOST_PASSES_IN_A_STEP; ++pass) {
        if (!_advanceTo(std::min<double>(target, _range.end)) || target < _range.end || !_loops)
            return;
        _jumpTo(_range.start);
        // With no length to subtract, the target would never shrink, and one step would repeat the
        // frame up to the limit.
        if (_range.length() == 0)
            return;
        target -= _range.length();
    }
}

/// Stops at every frame on the way that has something to tell. False when a callback has taken over or paused.
bool Timeline::_advanceTo(double position)
{
    for (int32_t frame; (frame = _nextNotableFrame(_firstUnpassedFrame)) <= position;) {
        _position = std::max<double>(_position, frame);
        // Set before the callbacks run: one that pauses does not make the frame fire again on
        // resuming, and one that jumps keeps the mark its jump has set.
        _firstUnpassedFrame = frame + 1;
        _show(false);
        if (!_passFrame(frame) || !_playing)
            return false;
    }
    _position = position;
    _show(false);
    if (position >= _range.end && !_loops)
        _playing = false;
    return true;
}

/// The first frame from that one on with an event or an end; beyond the range when there is none left.
int32_t Timeline::_nextNotableFrame(int32_t from) const
{
    int32_t next = std::max(from, _range.end);
    const auto event = std::ranges::lower_bound(_data->events, from, {}, &FrameEvent::frame);
    if (event != _data->events.end())
        next = std::min(next, event->frame);
    // A named animation stops only at its own end, which is the range's. A bare range also stops
    // at the end of each animation that has a callback.
    if (!_animation.empty())
        return next;
    for (const auto& [animation, callback] : _onEnd) {
        if (const int32_t end = getAnimation(animation).end; end >= from)
            next = std::min(next, end);
    }
    return next;
}

bool Timeline::_passFrame(int32_t frame)
{
    // Held here because a callback may edit the keys, which replaces the data while its events are
    // being walked.
    const auto data = _data;
    const bool isLast = frame == _range.end;
    const std::string played = _animation;
    const uint32_t takeovers = _takeovers;
    for (const FrameEvent& event : std::ranges::equal_range(data->events, frame, {}, &FrameEvent::frame)) {
        if (const auto onEvent = _onEvent; onEvent && getTarget())
            onEvent(event);
    }
    if (_takeovers != takeovers)
        return false;

    // Cleared before the end callbacks, so that one which starts playing again is not undone.
    if (isLast && !_loops)
        _playing = false;
    for (const auto& [animation, range] : data->animations) {
        const auto found =
            range.end == frame && (played.empty() || played == animation) ? _onEnd.find(animation) : _onEnd.end();
        // Called through a copy, as the callback may replace or remove itself in the map.
        if (found != _onEnd.end() && _takeovers == takeovers)
            std::function{found->second}();
    }
    if (isLast && _onLastFrame && _takeovers == takeovers)
        std::function{_onLastFrame}();
    return _takeovers == takeovers;
}

}  // namespace engine
