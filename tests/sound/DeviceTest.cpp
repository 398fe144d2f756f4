/*
 * Checks the driver choice for several driver lists with and without a sound card, and the single
 * line printed when no device can be opened.
 */
#include "sound/mixer/Device.h"
#include "sound/mixer/Mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using sound::Device;

const std::vector<std::string> debianDrivers{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};

TEST(DeviceTest, SkipsTheHardwareDriverOnlyWhenThereIsNoCard)
{
    struct Case {
        std::vector<std::string> available;
        bool hasCard;
        std::string choice;
    };
    // Without a card, alsa, sndio, disk and dummy drop out and the rest keep their order, joined
    // by commas. If nothing is left, the choice is Device::noDriver.
    const std::vector<Case> cases{
        {debianDrivers, true, ""},
        {debianDrivers, false, "pulseaudio,pipewire,dsp"},
        {{"alsa", "disk", "dummy"}, false, std::string(Device::noDriver)},
        {{}, false, std::string(Device::noDriver)},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Device::driverChoice(entry.available, entry.hasCard), entry.choice);
}

TEST(DeviceTest, AMachineWithoutACardOpensQuietly)
{
    // With an error code, exists() reports a failure as false and does not throw.
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error) || std::getenv("SDL_AUDIODRIVER"))
        GTEST_SKIP() << "this machine has a sound card or a chosen driver";
    sound::Mixer mixer;
    testing::internal::CaptureStderr();
    const auto device = Device::open(mixer);
    const auto printed = testing::internal::GetCapturedStderr();
    if (device)
        GTEST_SKIP() << "a sound server plays for this machine";
    EXPECT_EQ(printed, "orvn: no audio output found, the game plays without sound\n");
}

}  // namespace
