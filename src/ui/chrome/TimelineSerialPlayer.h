#pragma once

#include "engine/scene/Node.h"

/// Plays animations of one layout one after another. It may be destroyed while it plays.
class TimelineSerialPlayer {
public:
    using Callback = std::function<void()>;

    struct st_play_info {
        std::string animation;
        Callback onStart;
        Callback onEnd;
    };

    TimelineSerialPlayer() = default;
    TimelineSerialPlayer(const TimelineSerialPlayer&) = delete;
    TimelineSerialPlayer& operator=(const TimelineSerialPlayer&) = delete;

    /// These two are refused while it plays.
    bool setup(engine::Node* target, Callback onFinished = {});
    bool registerAnimation(const std::string& animation, Callback onStart = {}, Callback onEnd = {});
    /// False when there is nothing to play.
    bool play();
    bool isPlaying() const { return _playing; }

private:
    void _play(size_t index);
    void _finish();

    bool _playing = false;
    Callback _onFinished;
    engine::Ref<engine::Node> _target;
    std::vector<st_play_info> _list;
    const std::shared_ptr<TimelineSerialPlayer*> _self = std::make_shared<TimelineSerialPlayer*>(this);
};
