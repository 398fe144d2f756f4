#include "sound/mixer/Device.h"

#include "sound/mixer/Mixer.h"

#include <SDL.h>

namespace sound {

std::unique_ptr<Device> Device::open(Mixer& mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;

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
        return nullptr;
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
