/*
 * Runs the sound layer's periodic update and turns the game's settings into calls on the stage
 * music and the mixer. A timer tick first goes through CriUtils and then, while there are users,
 * lets SoundManager run its callbacks and empty its trash boxes. Volumes are scaled by the saved
 * options and set per category, not per player. Block changes of the music are collected in one
 * shared BgmBlockTransitionData. Without a sound system the mixer calls do nothing.
 */
#include "base/sound/SoundUtils.h"

#include "base/app/SingletonSlot.h"
#include "base/sound/CriUtils.h"
#include "base/sound/SoundManager.h"
#include "data/saves/OptionSetting.h"
#include "engine/actions/Scheduler.h"
#include "sound/Context.h"
#include "sound/Player.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* TIMER_KEY = "sound_schedule";
constexpr float TIMER_INTERVAL = 0.1f;
constexpr int32_t DEFAULT_BPM = 140;
constexpr int32_t HIGHEST_MUSIC_LEVEL = 4;

// The option is a percentage: a volume of 0.8 at 50 gives 0.8 * 50 / 100 = 0.4. Without options
// the volume passes unchanged.
float scaled(float volume, bool applyOptions, int32_t OptionParam::*percentage)
{
    const OptionSetting* options = applyOptions ? OptionSetting::getInstance() : nullptr;
    return options ? volume * static_cast<float>(options->getParam().*percentage) / 100.0f : volume;
}

}  // namespace

// Puts back the default of each member but the callback, which is carried over.
void BgmBlockTransitionData::init()
{
    *this = {.onTransition = std::move(onTransition)};
}

void BgmBlockTransitionData::noteBlock(int32_t playback, int32_t block, int64_t played)
{
    // An id of 0 listens to every playback.
    if (playbackId != 0 && playbackId != playback)
        return;
    playedOfBlock = std::max<int64_t>(played, 0);
    // Has to be compared before blockIndex is overwritten. With blockIndex 1 and eventCount 3, a
    // report of block 1 gives prevBlockEventCount 4 and one more repeat; a report of block 2 right
    // after gives prevBlockEventCount 1, no repeats and both flags.
    const bool repeats = block == blockIndex;
    prevBlockIndex = std::exchange(blockIndex, block);
    prevBlockEventCount = std::exchange(eventCount, 0) + 1;
    blockRepeatCount = repeats ? blockRepeatCount + 1 : 0;
    // Flags are added and not replaced, so a block change stays visible after a later repeat.
    flags |= repeats ? FLAG_TRANSITION : FLAG_TRANSITION | FLAG_BLOCK_CHANGED;
    if (const auto callback = onTransition)  // a copy, because it may replace itself
        callback(prevBlockIndex, blockIndex);
}

void BgmBlockTransitionData::noteEvent(int32_t playback)
{
    if (playbackId == 0 || playbackId == playback)
        ++eventCount;
}

SoundUtils::~SoundUtils()
{
    endScheduler();
}

SoundUtils* SoundUtils::getInstance()
{
    return SingletonSlot<SoundUtils>::current();
}

void SoundUtils::beginScheduler()
{
    endScheduler();
    engine::scheduler().schedule(this, TIMER_KEY, TIMER_INTERVAL, [] {
        // CriUtils::update comes first because it also does the housekeeping, which goes on
        // without a manager.
        if (CriUtils::update() > 0 && SoundManager::getInstance())
            SoundManager::getInstance()->update();
    });
}

void SoundUtils::endScheduler()
{
    engine::scheduler().unschedule(this, TIMER_KEY);
}

int32_t SoundUtils::getBgmBpm(const SoundPlayer* player)
{
    const RefAtomAcbHn* sheet = player ? player->getAcbHandle() : nullptr;
    const sound::Cue* cue = sheet ? sheet->getHandle()->findCue(player->getCueName()) : nullptr;
    // The tempo is written as text in the cue's user data: "128" gives 128.
    return cue && !cue->userData.empty() ? std::atoi(cue->userData.c_str()) : DEFAULT_BPM;
}

int64_t SoundUtils::getBgmTime(const SoundPlayer* player)
{
    return player && player->getHandle() ? player->getHandle()->time() : -1;
}

void SoundUtils::changeStageBgmMusicLevel(int32_t level, bool applyNow)
{
    SoundPlayer* player = getBgmPlayer(BGM_STG);
    if (!player)
        return;
    // A level of 7 becomes 4 and selects "LV4"; level 0 sets the NOISE control to 0 and leaves the
    // selector as it was.
    level = std::clamp(level, 0, HIGHEST_MUSIC_LEVEL);
    player->getHandle()->setControl("NOISE", level > 0 ? 1.0f : 0.0f);
    if (level > 0)
        player->setSelector("MusicLV", "LV" + std::to_string(level), true);
    if (applyNow)
        player->getHandle()->apply();
}

void SoundUtils::changeStageBgmBlock(int32_t block)
{
    if (SoundPlayer* player = getBgmPlayer(BGM_STG))
        player->requestNextBlock(block);
}

BgmBlockTransitionData* SoundUtils::getBgmBlockTransitionData()
{
    static BgmBlockTransitionData data;
    return &data;
}

void SoundUtils::setBgmBlockTransitionCallback(std::function<void(int32_t, int32_t)> callback)
{
    getBgmBlockTransitionData()->onTransition = std::move(callback);
}

void SoundUtils::setBgmVolume(float volume, bool applyOptions)
{
    volume = scaled(volume, applyOptions, &OptionParam::mBgmVolume);
    for (const auto category : {eSoundCategory::MenuBgm, eSoundCategory::StageBgm})
        setCategoryControl(category, SOUND_CONTROL_BGM_VOLUME, volume);
}

void SoundUtils::setSeVolume(float volume, bool applyOptions)
{
    volume = scaled(volume, applyOptions, &OptionParam::mSeVolume);
    for (const auto category : {eSoundCategory::MenuSe, eSoundCategory::StageSe, eSoundCategory::Jingle})
        setCategoryControl(category, SOUND_CONTROL_SE_VOLUME, volume);
    // Musical effects follow the effect volume, but through the control of the music volume.
    setCategoryControl(eSoundCategory::MusicalSe, SOUND_CONTROL_BGM_VOLUME, volume);
}

void SoundUtils::setVoiceVolume(float volume, bool applyOptions)
{
    volume = scaled(volume, applyOptions, &OptionParam::mVoiceVolume);
    setCategoryControl(eSoundCategory::Voice, SOUND_CONTROL_VOICE_VOLUME, volume);
}

void SoundUtils::setBusSendLevel(int32_t bus, float level)
{
    if (const auto system = sound::Context::system())
        system->setBusVolume(bus, level);
}

void SoundUtils::getLevelMeter(float* rms, float* peak, float* peakHold)
{
    const auto system = sound::Context::system();
    const sound::Levels levels = system ? system->levels() : sound::Levels();
    // An output may be null when the caller does not want it; without a sound system the others
    // get the default levels.
    for (const auto& [output, level] : {std::pair(rms, levels.rms), {peak, levels.peak}, {peakHold, levels.peakHold}}) {
        if (output)
            *output = level;
    }
}

void SoundUtils::setCategoryControl(eSoundCategory category, eSoundControl control, float value)
{
    if (const auto system = sound::Context::system())
        system->setCategoryControl(static_cast<int>(category), control, value);
}

void SoundUtils::pauseCategory(eSoundCategory category, bool pause)
{
    if (const auto system = sound::Context::system())
        system->setCategoryPaused(static_cast<int>(category), pause);
}
