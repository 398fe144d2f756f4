/*
 * Starts playbacks of one chosen cue and steers those that it owns. The playbacks live in the
 * shared system's list: a start hands over the settings, pause state and start position, and later
 * calls reach a playback by id through `_own` or walk the list through `_changeAll`. Changes to
 * pause or settings are followed by `_refresh`, which carries them to the voice. Stopping clears
 * the owner, after which the player no longer reaches that playback.
 */
#include "sound/Player.h"

#include "sound/System.h"

#include <algorithm>

namespace sound {

Player::Player(std::shared_ptr<System> system) : _system(std::move(system)) {}

Player::~Player()
{
    // The system reads a playback's owner when it delivers notices, so none may still name this
    // player once it is gone.
    stop();
}

bool Player::setCue(std::shared_ptr<CueSheet> sheet, std::string_view name)
{
    const Cue* cue = sheet ? sheet->findCue(name) : nullptr;
    if (!cue)
        return false;
    // The cue points into the sheet, so both are replaced together and `_sheet` keeps the cue
    // alive.
    _sheet = std::move(sheet);
    _cue = cue;
    return true;
}

void Player::setStartTime(std::int64_t milliseconds)
{
    // Negative times count as 0; 250 ms gives 250 * 44100 / 1000 = 11025 frames.
    _startFrame = std::max<std::int64_t>(0, milliseconds) * sampleRate / 1000;
}

PlaybackId Player::start()
{
    return _start(false);
}

PlaybackId Player::prepare()
{
    return _start(true);
}

PlaybackId Player::_start(bool isHeld)
{
    // Cleared first, so that after a failed start `time` gives 0 and not an older playback's time.
    _latest = noPlayback;
    if (_cue) {
        const bool hasBlock = _firstBlock >= 0 && _firstBlock < std::ssize(_cue->blocks);
        _latest = _system->_start({.owner = this,
                                   .sheet = _sheet,
                                   .cue = _cue,
                                   .settings = _settings,
                                   .isPaused = _isPaused,
                                   .isHeld = isHeld},
                                  hasBlock ? _firstBlock : 0, _startFrame);
    }
    // `status` falls back on this once no live playback is left, so a successful start already
    // stores `Ended`.
    _statusAtRest = _latest == noPlayback ? Status::Failed : Status::Ended;
    return _latest;
}

void Player::release(PlaybackId id)
{
    if (Playback* playback = _own(id)) {
        // Only the hold ends here; a pause on the playback or its category stays in force.
        playback->isHeld = false;
        _system->_refresh(*playback);
    }
}

void Player::stop()
{
    for (Playback& playback : _system->_playbacks) {
        if (playback.owner == this)
            _system->_stop(playback);
    }
    _isPaused = false;
    _statusAtRest = Status::Stopped;
}

void Player::setPaused(bool paused)
{
    _isPaused = paused;
    _changeAll([paused](Playback& playback) { playback.isPaused = paused; });
}

void Player::setPaused(PlaybackId id, bool paused)
{
    if (Playback* playback = _own(id)) {
        playback->isPaused = paused;
        _system->_refresh(*playback);
    }
}

Status Player::status() const
{
    Status status = _statusAtRest;
    for (const Playback& playback : _system->_playbacks) {
        if (playback.owner != this || !playback.isLive())
            continue;
        // One ready playback is enough for `Playing`, whatever the others are doing.
        if (playback.voice->isReady())
            return Status::Playing;
        status = Status::Preparing;
    }
    return status;
}

Status Player::status(PlaybackId id) const
{
    const Playback* playback = _own(id);
    if (!playback)
        return Status::Stopped;
    return playback->voice->isReady() ? Status::Playing : Status::Preparing;
}

std::int64_t Player::time() const
{
    const Playback* playback = _own(_latest);
    return playback ? playback->voice->framesPlayed() * 1000 / sampleRate : 0;
}

void Player::setNextBlock(PlaybackId id, int block)
{
    Playback* playback = _own(id);
    // Checked against the playback's own cue, since `setCue` may have given the player another one
    // by now.
    if (playback && block >= 0 && block < std::ssize(playback->cue->blocks))
        playback->voice->knobs.requestedBlock = block;
}

void Player::setControl(std::string_view name, float value)
{
    if (const auto control = _system->findControl(name))
        setControl(*control, value);
}

std::optional<float> Player::control(int control) const
{
    const auto found = _settings.inputs.controls.find(control);
    return found == _settings.inputs.controls.end() ? std::nullopt : std::optional(found->second);
}

void Player::apply()
{
    _changeAll([this](Playback& playback) { playback.settings = _settings; });
}

Playback* Player::_own(PlaybackId id) const
{
    Playback* playback = _system->_find(id);
    // Unknown, foreign and stopped ids all give null, so `release`, `setPaused` and `setNextBlock`
    // ignore them.
    return playback && playback->owner == this && playback->isLive() ? playback : nullptr;
}

void Player::_changeAll(const std::function<void(Playback&)>& change)
{
    for (Playback& playback : _system->_playbacks) {
        if (playback.owner == this) {
            change(playback);
            _system->_refresh(playback);
        }
    }
}

}  // namespace sound
