#pragma once

#include "base/sound/RefAtomAcbHn.h"
#include "sound/Status.h"

#include <functional>

namespace sound {
class Player;
}

/// Plays one cue of one sheet. Requests answer false when they were refused, or when there is no sound system.
class SoundPlayer : public engine::Object {
public:
    explicit SoundPlayer(std::string key);
    ~SoundPlayer() override;

    bool init();

    bool setCueName(const std::string& name);
    bool setCueName(RefAtomAcbHn* sheet, const std::string& name);
    const std::string& getCueName() const { return _cueName; }
    const std::string& getKey() const { return _key; }
    RefAtomAcbHn* getAcbHandle() const { return _sheet.get(); }
    eAcbType getAcbType() const { return _sheet ? _sheet->getType() : eAcbType::None; }
    /// For controls, variables and the like (sound/Player.h). Never null in a player that the manager made.
    sound::Player* getHandle() const { return _handle.get(); }

    /// A single-playback player ignores a request to play while it is busy; any other overlaps its playbacks.
    void setSinglePlayback(bool single) { _isSinglePlayback = single; }

    /// Runs the play-end callback when it finds that the sound has ended.
    sound::Status getPlayerStatus();
    bool isPlaying();

    bool requestPrepare();
    /// Sets a prepared playback going, if there is one, and then ignores the start time.
    bool requestPlay(int32_t startMs = 0);
    bool requestStop();
    bool requestPause(bool pause);
    /// Pauses or resumes the latest playback alone.
    bool requestPausePlayback(bool pause);

    /// The block of block music that the next start begins with.
    bool setFirstBlock(int32_t block);
    /// The block that follows the one that is playing.
    bool requestNextBlock(int32_t block);

    bool setVolume(float volume, bool applyNow);
    bool setSelector(const std::string& selector, const std::string& label, bool applyNow);
    /// Runs once, within a tenth of a second after the sound has ended by itself.
    void setPlayEndCallback(std::function<void()> callback) { _onPlayEnd = std::move(callback); }
    bool hasPlayEndCallback() const { return _onPlayEnd != nullptr; }

    /// When it was last used, on SoundManager's clock.
    int64_t getTimestamp() const { return _timestamp; }
    /// Also stamps the sheet. 0 stands for now.
    void updateTimestamp(int64_t milliseconds = 0);

private:
    engine::Ref<RefAtomAcbHn> _sheet;
    std::string _cueName;
    std::string _key;
    std::unique_ptr<sound::Player> _handle;
    sound::PlaybackId _preparedPlayback = sound::noPlayback;
    sound::PlaybackId _playback = sound::noPlayback;
    bool _isSinglePlayback = true;
    int64_t _timestamp = 0;
    std::function<void()> _onPlayEnd;
};
