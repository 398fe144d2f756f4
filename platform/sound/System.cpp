/*
 * Runs the playbacks of all players on a fixed set of mixer voices. `_start` takes a free voice,
 * makes room under the limits, gathers the samples and adds the playback to the list; `collect`
 * gives the voice back once it is idle. Volumes, curves and pauses reach a voice only through
 * `_refresh`, so whatever changes one of them must call it or `_refreshAll`. `update` ties this
 * together once a frame: it passes time when nobody listens, delivers notices, then collects.
 */
#include "sound/System.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "sound/Player.h"
#include "sound/data/WaveDecoder.h"
#include "sound/mixer/Device.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

constexpr int masterBus = 0;
constexpr float widestTransposition = 48;  // semitones

bool isSelected(const Cue::Track& track, const PlaybackSettings& settings)
{
    if (track.selector.empty())
        return true;
    const auto chosen = settings.selectors.find(track.selector);
    // An unset selector reads as an empty label: a track with the labels "calm" and "" then
    // sounds, while one with "calm" alone is silent.
    const std::string_view label = chosen == settings.selectors.end() ? std::string_view() : chosen->second;
    return std::ranges::find(track.labels, label) != track.labels.end();
}

}  // namespace

System::System(Output output) : _output(output)
{
    for (std::size_t index = 0; index < Mixer::voiceCount; ++index)
        _freeVoices.push_back(&_mixer.voice(index));
    if (_output != Output::Device)
        return;
    _device = Device::open(_mixer);
    // The decoder exists only beside a device. Without one, `_fetchSamples` decodes on the spot
    // for `Caller`, and `Nobody` fetches no samples.
    if (_device)
        _decoder = std::make_unique<WaveDecoder>();
    else
        _output = Output::Nobody;
}

// Defined here because the header only declares `Device` and `WaveDecoder`, which the unique
// pointers need complete to delete.
System::~System() = default;

void System::update(float seconds)
{
    if (_output == Output::Nobody && !_isSuspended) {
        _dueFrames += static_cast<double>(seconds) * sampleRate;
        const auto frames = static_cast<int>(std::lround(_dueFrames));
        // The rounding remainder is carried over, so time does not drift: 1/64 s is 689.0625
        // frames, of which 689 are skipped now and 0.0625 counts towards the next call.
        _dueFrames -= frames;
        _mixer.skip(frames);
    }
    // Notices go before `collect`, which would remove ended playbacks and leave their last notices
    // without a match.
    _deliverNotices();
    collect();
}

void System::collect()
{
    std::erase_if(_playbacks, [this](const Playback& playback) {
        if (!playback.voice->isIdle())
            return false;
        // The voice must go back before the entry is erased, since nothing else returns it to the
        // free ones.
        _freeVoices.push_back(playback.voice);
        return true;
    });
}

void System::render(std::span<float> output)
{
    if (_output == Output::Caller && !_isSuspended)
        _mixer.render(output);
    else
        std::ranges::fill(output, 0.0f);
}

void System::setSuspended(bool suspended)
{
    _isSuspended = suspended;
    if (_device)
        _device->setPaused(suspended);
}

void System::stopAll()
{
    // Unlike `Player::stop`, this leaves each player's own pause flag and status at rest as they
    // were.
    for (Playback& playback : _playbacks)
        _stop(playback);
}

bool System::setProject(Bytes file)
{
    auto project = Project::parse(std::move(file));
    // The old project stays in use when the new file does not parse. Volumes and controls set on
    // categories and buses outlast the change.
    if (!project)
        return false;
    _project = std::move(*project);
    _refreshAll();
    return true;
}

void System::clearProject()
{
    _project = {};
    _categories.clear();
    _busVolumes.clear();
    _refreshAll();
}

bool System::attachBusSetting(std::string_view name)
{
    const auto setting = std::ranges::find(_project.busSettings, name, &Project::BusSetting::name);
    if (setting == _project.busSettings.end())
        return false;
    for (int bus = 0; bus < std::ssize(setting->volumes); ++bus)
        setBusVolume(bus, setting->volumes[bus]);
    return true;
}

std::optional<int> System::findControl(std::string_view name) const
{
    const auto control = std::ranges::find(_project.controls, name, &Project::Control::name);
    return control == _project.controls.end() ? std::nullopt : std::optional(control->id);
}

namespace {

std::shared_ptr<CueSheet> readSheet(const std::string& path, const std::string& bankPath, Key key)
{
    auto file = engine::Files::read(path);
    auto bank = bankPath.empty() ? std::nullopt : engine::Files::read(bankPath);
    // A bank that is named but cannot be read fails the whole sheet; an empty bank path means that
    // none is wanted.
    const bool isComplete = file && (bank || bankPath.empty());
    return isComplete ? CueSheet::parse(std::move(*file), std::move(bank), key) : nullptr;
}

}  // namespace

void System::prepareSheet(const std::string& path, const std::string& bankPath)
{
    std::shared_ptr<CueSheet> sheet = readSheet(path, bankPath, _key);
    if (!sheet)
        return;
    // Locked only after the reading, so that a slow file does not hold up `loadSheet` on the main
    // thread.
    const std::scoped_lock lock(_preparedMutex);
    _prepared[{path, bankPath}] = std::move(sheet);
}

void System::dropPreparedSheets()
{
    // Declared before the lock and so destroyed after it: the sheets are freed with the mutex
    // already released.
    decltype(_prepared) dropped;
    const std::scoped_lock lock(_preparedMutex);
    dropped.swap(_prepared);
}

std::shared_ptr<CueSheet> System::loadSheet(const std::string& path, const std::string& bankPath)
{
    std::shared_ptr<CueSheet> sheet;
    {
        const std::scoped_lock lock(_preparedMutex);
        if (const auto prepared = _prepared.find({path, bankPath}); prepared != _prepared.end()) {
            // Taken out of the map, so a prepared sheet serves one load; the next load of the same
            // files reads them again.
            sheet = std::move(prepared->second);
            _prepared.erase(prepared);
        }
    }
    if (!sheet)
        sheet = readSheet(path, bankPath, _key);
    if (!sheet) {
        engine::Misses::record("sheet", path);
        return nullptr;
    }
    for (std::size_t wave = 0; _decoder && wave < sheet->waves().size(); ++wave) {
        // Waves stored in the sheet are decoded ahead; those in the bank wait until a playback
        // needs them.
        if (!sheet->waves()[wave].isInBank)
            _fetchSamples(*sheet, wave, false);
    }
    return sheet;
}

bool System::isInUse(const CueSheet& sheet) const
{
    return std::ranges::any_of(_playbacks, [&](const Playback& playback) {
        return playback.sheet.get() == &sheet && !playback.voice->isIdle();
    });
}

void System::setCategoryVolume(int category, float volume)
{
    _categories[category].volume = volume;
    _refreshAll();
}

void System::setCategoryControl(int category, int control, float value)
{
    _categories[category].inputs.controls[control] = value;
    _refreshAll();
}

void System::setCategoryPaused(int category, bool paused)
{
    _categories[category].isPaused = paused;
    _refreshAll();
}

void System::setBusVolume(int bus, float volume)
{
    _busVolumes[bus] = volume;
    _refreshAll();
}

PlaybackId System::_start(Playback playback, int firstBlock, std::int64_t startFrame)
{
    const Cue& cue = *playback.cue;
    // A sheet may be loaded without its bank. Its bank waves then have no file, and cues that use
    // them cannot start.
    const auto lacksBank = [&](const Cue::Track& track) { return !playback.sheet->waves()[track.wave].file; };
    // Frees the voices that fell idle since the last update. The checks below come before
    // `_makeRoom`, so a start that fails here stops no other playback.
    collect();
    if (_freeVoices.empty() || std::ranges::any_of(cue.tracks, lacksBank))
        return noPlayback;
    _makeRoom(cue);

    playback.id = ++_lastId;
    playback.voice = _freeVoices.back();
    _freeVoices.pop_back();
    // The rate doubles every 12 semitones: 12 gives 2, and the limit of 48 gives 16. It is set
    // only here, which is why later changes leave the pitch alone.
    const float semitones = std::clamp(_shape(playback).semitones, -widestTransposition, widestTransposition);
    Voice::Setup setup{playback.id, &cue, {}, firstBlock, startFrame, std::exp2(semitones / 12.0)};
    for (std::size_t track = 0; _output != Output::Nobody && track < cue.tracks.size(); ++track) {
        // The setup gets bare pointers, so the playback keeps the shares that hold the samples in
        // memory.
        playback.samples.push_back(_fetchSamples(*playback.sheet, cue.tracks[track].wave, true));
        setup.samples[track] = playback.samples.back().get();
    }
    // The knobs are set before the voice starts, so a held or paused playback is not heard first.
    _refresh(playback);
    playback.voice->start(setup);
    _playbacks.push_back(std::move(playback));
    return _lastId;
}

void System::_stop(Playback& playback)
{
    // Without an owner the playback is out of its player's reach and gets no more notices, but it
    // stays listed until its voice is idle.
    playback.owner = nullptr;
    playback.voice->knobs.isStopping = true;
}

void System::_makeRoom(const Cue& cue)
{
    std::vector<Playback*> live;
    for (Playback& playback : _playbacks) {
        if (playback.isLive())
            live.push_back(&playback);
    }
    // With a limit of 2 and two live playbacks of the cue, the first in the list, the oldest,
    // gives way. That also makes room in the total, so at most one playback is stopped.
    if (cue.limit > 0 && std::ranges::count(live, &cue, &Playback::cue) >= cue.limit)
        _stop(**std::ranges::find(live, &cue, &Playback::cue));
    else if (std::ssize(live) >= maxPlaybacks)
        _stop(*std::ranges::min(live, {}, [](const Playback* each) { return each->priority(); }));
}

std::shared_ptr<Samples> System::_fetchSamples(CueSheet& sheet, std::size_t wave, bool isAwaited)
{
    auto samples = sheet.samples(wave);
    if (samples->isReady())
        return samples;
    if (_decoder)
        _decoder->request(samples, isAwaited ? WaveDecoder::Urgency::Awaited : WaveDecoder::Urgency::Ahead);
    else
        samples->decode();
    return samples;
}

Playback* System::_find(PlaybackId id)
{
    const auto found = std::ranges::find(_playbacks, id, &Playback::id);
    // List nodes stay in place, so the pointer holds until `collect` erases the playback.
    return found == _playbacks.end() ? nullptr : &*found;
}

Shaping System::_shape(const Playback& playback)
{
    // Indexing adds a category not seen before, with full volume and no pause.
    const CategoryState& state = _categories[playback.cue->category];
    Shaping shaping{playback.cue->volume * playback.settings.volume * state.volume * _busVolume(masterBus)};
    for (const Curve& curve : playback.cue->curves)
        curve.applyTo(shaping, playback.settings.inputs);

    const auto category = std::ranges::find(_project.categories, playback.cue->category, &Project::Category::id);
    if (category == _project.categories.end())
        return shaping;
    // The master bus is already in the gain, so a category sent straight to it must not count it
    // twice: a master volume of 0.5 stays 0.5 and does not become 0.25.
    shaping.gain *= category->volume * (category->bus == masterBus ? 1 : _busVolume(category->bus));
    for (const Curve& curve : category->curves)
        curve.applyTo(shaping, state.inputs);
    return shaping;
}

float System::_busVolume(int bus) const
{
    const auto found = _busVolumes.find(bus);
    return found == _busVolumes.end() ? 1 : found->second;
}

void System::_refresh(Playback& playback)
{
    const Shaping shaping = _shape(playback);
    // Curves and settings can push the gain out of range; negative, infinite and NaN results
    // become silence.
    const float gain = std::isfinite(shaping.gain) ? std::max(shaping.gain, 0.0f) : 0;
    Voice::Knobs& knobs = playback.voice->knobs;
    for (std::size_t track = 0; track < playback.cue->tracks.size(); ++track)
        knobs.gains[track] = isSelected(playback.cue->tracks[track], playback.settings) ? gain : 0;
    knobs.muffle = std::clamp(shaping.muffle, 0.0f, 1.0f);
    // The three pauses are independent, and the voice runs only when none of them is set.
    knobs.isPaused = playback.isPaused || playback.isHeld || _categories[playback.cue->category].isPaused;
}

void System::_refreshAll()
{
    for (Playback& playback : _playbacks)
        _refresh(playback);
}

void System::_deliverNotices()
{
    // The callbacks are copied because they may replace themselves or destroy their player.
    while (const auto notice = _mixer.notices().pop()) {
        const Playback* playback = _find(notice->playback);
        if (!playback || !playback->owner)
            continue;
        if (notice->kind == Notice::Kind::SequenceEvent) {
            if (const auto onEvent = _onEvent)
                onEvent(notice->playback);
        } else if (const auto onBlock = playback->owner->_onBlock) {
            const std::int64_t since = playback->voice->framesPlayed() - notice->framesPlayed;
            // Rounds to the nearest millisecond: 735 frames are 16.67 ms and give 17. Returning
            // here leaves the remaining notices for the next update.
            return onBlock(notice->playback, notice->block, (since * 1000 + sampleRate / 2) / sampleRate);
        }
    }
}

}  // namespace sound
