#pragma once

#include "engine/layout/TimelineData.h"
#include "engine/scene/Node.h"

namespace engine {

class LayoutIndex;
class TrackPlayer;

/// Animates a layout, at 60 frames a second, as an action on its root. It is never done; it rests when it is not
/// playing. Playing fires every event that it crosses and lands exactly on the end frame; seeking fires nothing.
/// Any callback may play, seek, replace callbacks or remove the layout.
class Timeline : public Action {
public:
    static constexpr float FRAMES_PER_SECOND = 60;

    /// The timeline that runs on a layout's root, whatever its tag; null when there is none or the node is null.
    static Timeline* of(const Node* node);

    explicit Timeline(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;

    // Playing. An unknown animation is a recorded miss and changes nothing.

    bool play(std::string_view animation, bool loop = false);
    /// Plays once, and makes `onEnd` the animation's end callback.
    bool playThen(std::string_view animation, std::function<void()> onEnd);
    void playRange(FrameRange range, bool loop) { playRange(range, range.start, loop); }
    void playRange(FrameRange range, int32_t fromFrame, bool loop);
    /// From a frame to the timeline's last.
    void playFrom(int32_t frame, bool loop) { playRange({frame, getDuration()}, loop); }
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    /// Whether it is playing and the current frame lies within that animation.
    bool isPlaying(std::string_view animation) const;
    bool isLooping() const { return _loops; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }

    // Seeking

    /// Shows a frame and goes on playing or resting. A frame outside the current range is ignored.
    void setCurrentFrame(int32_t frame);
    /// Rests on any frame, which becomes the start frame.
    void pauseAt(int32_t frame);
    /// Make the animation the current range, and rest on its first or last frame.
    bool pauseAtStart(std::string_view animation);
    bool pauseAtEnd(std::string_view animation);

    int32_t getCurrentFrame() const;
    /// Of the range that was last played.
    int32_t getStartFrame() const { return _range.start; }
    int32_t getEndFrame() const { return _range.end; }
    /// Empty after playing a range or pausing at a frame.
    const std::string& getAnimationName() const { return _animation; }
    /// The timeline's last frame.
    int32_t getDuration() const { return _data->duration; }

    // Animations

    bool hasAnimation(std::string_view animation) const { return _data->animations.contains(animation); }
    /// Frames 0 to 0, and a recorded miss, for an unknown one.
    FrameRange getAnimation(std::string_view animation) const;

    // Callbacks. An empty function removes one.

    /// Runs whenever playing reaches the animation's last frame, so once for each pass of a loop. It stays registered.
    void setOnEnd(std::string_view animation, std::function<void()> callback);
    void clearEndCallbacks() { _onEnd.clear(); }
    /// Runs whenever playing reaches the end of the current range, after the end callbacks.
    void setOnLastFrame(std::function<void()> callback) { _onLastFrame = std::move(callback); }
    void setOnEvent(std::function<void(const FrameEvent&)> callback) { _onEvent = std::move(callback); }

    // Keys

    const TimelineData& getData() const { return *_data; }
    /// The node of a track or an event; null until the timeline runs, and when the node is gone.
    Node* getNode(int32_t nodeId) const;
    /// Changes this timeline's keys, and no other's. Their frames must stay in order.
    void editKeys(const std::function<void(const Track&, Node*, KeyFrame&)>& edit);

    void start(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    /// A resting timeline of the same keys, without callbacks.
    Timeline* clone() const override { return make<Timeline>(_data); }

private:
    const FrameRange* _find(std::string_view animation) const;
    void _jumpTo(int32_t frame);
    void _show(bool afresh);
    bool _advanceTo(double position);
    bool _passFrame(int32_t frame);
    int32_t _nextNotableFrame(int32_t from) const;

    std::shared_ptr<const TimelineData> _data;
    Ref<LayoutIndex> _index;
    std::vector<TrackPlayer> _players;  // one for each track
    FrameRange _range;
    std::string _animation;
    double _position = 0;
    int32_t _firstUnpassedFrame = 0;
    int32_t _soughtFrame = -1;
    /// Counts jumps and stops, so that a step notices when a callback has taken over.
    uint32_t _takeovers = 0;
    float _speed;
    bool _playing = false;
    bool _loops = false;
    std::map<std::string, std::function<void()>, std::less<>> _onEnd;
    std::function<void()> _onLastFrame;
    std::function<void(const FrameEvent&)> _onEvent;
};

}  // namespace engine
