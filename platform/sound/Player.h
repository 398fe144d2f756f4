#pragma once

#include "sound/Playback.h"

#include <functional>

namespace sound {

class System;

/// Plays one cue, any number of times at once. Settings reach a playback when it starts, or through `apply`.
class Player {
public:
    /// With the milliseconds that the playback has played of the block by now.
    using BlockCallback = std::function<void(PlaybackId playback, int block, std::int64_t playedOfBlock)>;

    explicit Player(std::shared_ptr<System> system);
    /// Stops its playbacks.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// False, and no change, when the sheet has no such cue.
    bool setCue(std::shared_ptr<CueSheet> sheet, std::string_view name);
    void setStartTime(std::int64_t milliseconds);
    /// The block that playbacks begin with. One that the cue lacks counts as 0.
    void setFirstBlock(int block) { _firstBlock = block; }

    /// `noPlayback` when it could not start; the status is then `Failed`.
    PlaybackId start();
    /// As `start`, but the playback holds at its beginning until `release`.
    PlaybackId prepare();
    void release(PlaybackId playback);
    /// Stops every playback, and lifts the pause.
    void stop();

    /// Resuming also resumes the playbacks that were paused singly, but releases no prepared one.
    void setPaused(bool paused);
    void setPaused(PlaybackId playback, bool paused);
    bool isPaused() const { return _isPaused; }

    /// A playback that is paused or prepared counts as playing.
    Status status() const;
    Status status(PlaybackId playback) const;
    /// Milliseconds that the latest playback has played, with its start time and all repeats; 0 without one.
    std::int64_t time() const;

    /// Takes effect when the current block ends; the latest request wins. A block that the cue lacks is ignored.
    void setNextBlock(PlaybackId playback, int block);
    /// Called from `System::update` for every block entered after the first, repeats included.
    void setBlockCallback(BlockCallback callback) { _onBlock = std::move(callback); }

    void setVolume(float volume) { _settings.volume = volume; }
    void setPriority(int priority) { _settings.priority = priority; }
    void setSelector(const std::string& selector, const std::string& label) { _settings.selectors[selector] = label; }
    void setControl(int control, float value) { _settings.inputs.controls[control] = value; }
    /// By the name that the project gives it.
    void setControl(std::string_view name, float value);
    std::optional<float> control(int control) const;
    void setVariable(const std::string& name, float value) { _settings.inputs.variables[name] = value; }
    /// Hands the settings to the running playbacks. Only their pitch stays as it began.
    void apply();

private:
    friend class System;

    PlaybackId _start(bool isHeld);
    Playback* _own(PlaybackId id) const;
    void _changeAll(const std::function<void(Playback&)>& change);

    std::shared_ptr<System> _system;
    std::shared_ptr<CueSheet> _sheet;
    const Cue* _cue = nullptr;
    PlaybackSettings _settings;
    std::int64_t _startFrame = 0;
    int _firstBlock = 0;
    bool _isPaused = false;
    PlaybackId _latest = noPlayback;
    Status _statusAtRest = Status::Stopped;
    BlockCallback _onBlock;
};

}  // namespace sound
