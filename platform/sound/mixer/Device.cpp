#include "sound/mixer/Device.h"

#include "sound/mixer/Mixer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace sound {
namespace {

constexpr std::string_view soundCardsFolder = "/dev/snd";

/// True when the kernel offers at least one sound card to play through.
bool hasSoundCard()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(soundCardsFolder, error)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p'))
            return true;
    }
    return false;
}

std::vector<std::string> availableDrivers()
{
    std::vector<std::string> drivers;
    for (int index = 0; index < SDL_GetNumAudioDrivers(); ++index)
        drivers.emplace_back(SDL_GetAudioDriver(index));
    return drivers;
}

std::unique_ptr<Device> withoutSound()
{
    std::fputs("orvn: no audio output found, the game plays without sound\n", stderr);
    return nullptr;
}

}  // namespace

std::string Device::driverChoice(const std::vector<std::string>& available, bool hasSoundCard)
{
    if (hasSoundCard)
        return {};
    std::string choice;
    for (const auto& driver : available) {
        // Without a card the hardware driver, and sndio that falls back on it when no sound server runs, only flood
        // the terminal with errors; the two stand-ins write to a file or to nothing: none of them is an output.
        if (driver == "alsa" || driver == "sndio" || driver == "disk" || driver == "dummy")
            continue;
        choice += (choice.empty() ? "" : ",") + driver;
    }
    return choice.empty() ? std::string(noDriver) : choice;
}

std::unique_ptr<Device> Device::open(Mixer& mixer)
{
    // A driver that the player chose stays theirs, card or no card.
    if (!std::getenv("SDL_AUDIODRIVER")) {
        const auto choice = driverChoice(availableDrivers(), hasSoundCard());
        if (choice == noDriver)
            return withoutSound();
        if (!choice.empty())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, choice.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return withoutSound();

    SDL_AudioSpec format{};
    format.freq = sampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = outputChannels;
    format.samples = Voice::longestRun;
    format.userdata = &mixer;
    format.callback = [](void* source, Uint8* bytes, int size) {
        static_cast<Mixer*>(source)->render({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    };
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return withoutSound();
    }
    auto device = std::make_unique<Device>(id);
    device->setPaused(false);
    return device;
}

Device::~Device()
{
    SDL_CloseAudioDevice(_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Device::setPaused(bool paused)
{
    SDL_PauseAudioDevice(_id, paused);
}

}  // namespace sound
