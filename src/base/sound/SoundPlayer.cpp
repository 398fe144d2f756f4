/*
 * Drives one sound::Player and remembers which playback was started last and which one waits
 * prepared. init has to succeed before anything else works: without a handle, requests are refused
 * and the status is Failed. A cue is then set, optionally prepared, and played. The end of a sound
 * is noticed only when the status is asked for, which SoundManager does in its update for players
 * with a callback.
 */
#include "base/sound/SoundPlayer.h"

#include "base/sound/SoundManager.h"
#include "sound/Context.h"
#include "sound/Player.h"

#include <utility>

using sound::noPlayback;
using sound::Status;

namespace {

bool isBusy(Status status)
{
    return status == Status::Preparing || status == Status::Playing;
}

}  // namespace

SoundPlayer::SoundPlayer(std::string key) : _key(std::move(key)) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::init()
{
    if (auto system = sound::Context::system())
        _handle = std::make_unique<sound::Player>(std::move(system));
    return _handle != nullptr;
}

bool SoundPlayer::setCueName(const std::string& name)
{
    return setCueName(_sheet.get(), name);
}

bool SoundPlayer::setCueName(RefAtomAcbHn* sheet, const std::string& name)
{
    if (!_handle || !sheet)
        return false;
    if (sheet == _sheet.get() && name == _cueName)
        return true;
    // Sheet and cue name change only after the handle has taken the cue, so a refusal keeps the
    // earlier pair.
    if (!_handle->setCue(sheet->getHandle(), name))
        return false;
    _sheet = sheet;
    _cueName = name;
    updateTimestamp();
    return true;
}

Status SoundPlayer::getPlayerStatus()
{
    const Status status = _handle ? _handle->status() : Status::Failed;
    // Cleared before it runs, so the callback may set a successor and a nested status query cannot
    // run it twice.
    if (status == Status::Ended && _onPlayEnd)
        std::exchange(_onPlayEnd, nullptr)();
    return status;
}

bool SoundPlayer::isPlaying()
{
    const Status status = getPlayerStatus();
    // Playing counts only with a started playback: requestStop clears the id, so a stopped sound
    // that the handle still reports as Playing answers false.
    return status == Status::Preparing || (status == Status::Playing && _playback != noPlayback);
}

bool SoundPlayer::requestPrepare()
{
    // A single-playback player must be idle to prepare; any other may sound on but holds one
    // prepared playback at a time.
    if (!_handle || (_isSinglePlayback ? isBusy(getPlayerStatus()) : _preparedPlayback != noPlayback))
        return false;
    _preparedPlayback = _handle->prepare();
    updateTimestamp();
    return true;
}

bool SoundPlayer::requestPlay(int32_t startMs)
{
    if (!_handle)
        return false;
    const bool wasPlaying = isPlaying();
    if (_sheet)
        _sheet->updateTimestamp();

    // Comes before the single-playback check, because the prepared playback itself can make the
    // player busy and would then be refused its release.
    if (_preparedPlayback != noPlayback) {
        _playback = std::exchange(_preparedPlayback, noPlayback);
        _handle->release(_playback);
    } else if (_isSinglePlayback && wasPlaying) {
        return false;
    } else {
        _handle->setStartTime(startMs);
        _playback = _handle->start();
    }
    updateTimestamp();
    if (isBusy(getPlayerStatus()))
        return true;
    _playback = noPlayback;
    return false;
}

bool SoundPlayer::requestStop()
{
    if (!_handle)
        return false;
    _handle->stop();
    _preparedPlayback = _playback = noPlayback;
    return true;
}

bool SoundPlayer::requestPause(bool pause)
{
    if (!_handle)
        return false;
    _handle->setPaused(pause);
    updateTimestamp();
    return true;
}

bool SoundPlayer::requestPausePlayback(bool pause)
{
    if (!_handle || _handle->status(_playback) != Status::Playing)
        return false;
    _handle->setPaused(_playback, pause);
    updateTimestamp();
    return true;
}

bool SoundPlayer::setFirstBlock(int32_t block)
{
    if (!_handle)
        return false;
    _handle->setFirstBlock(block);
    return true;
}

bool SoundPlayer::requestNextBlock(int32_t block)
{
    if (!_handle)
        return false;
    _handle->setNextBlock(_playback, block);
    return true;
}

bool SoundPlayer::setVolume(float volume, bool applyNow)
{
    if (!_handle)
        return false;
    _handle->setVolume(volume);
    if (applyNow)
        _handle->apply();
    return true;
}

bool SoundPlayer::setSelector(const std::string& selector, const std::string& label, bool applyNow)
{
    if (!_handle)
        return false;
    _handle->setSelector(selector, label);
    if (applyNow)
        _handle->apply();
    return true;
}

void SoundPlayer::updateTimestamp(int64_t milliseconds)
{
    _timestamp = milliseconds != 0 ? milliseconds : SoundManager::now();
    // Passes on the stamp just stored instead of 0, so that the sheet does not read the clock a
    // second time.
    if (_sheet)
        _sheet->updateTimestamp(_timestamp);
}
