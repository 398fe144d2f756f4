#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

class Mixer;

/// The audio output, which pulls from a mixer on a thread of its own.
class Device {
public:
    /// Null when the machine has no usable output. The mixer must outlive the device.
    static std::unique_ptr<Device> open(Mixer& mixer);

    /// What driverChoice() gives when none of the available drivers can play.
    static constexpr std::string_view noDriver = "none";

    /// The drivers worth trying, in order, as a list for SDL's driver hint: empty to leave SDL's
    /// own order, noDriver when nothing can play.
    static std::string driverChoice(const std::vector<std::string>& available, bool hasSoundCard);

    explicit Device(std::uint32_t id) : _id(id) {}
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void setPaused(bool paused);

private:
    std::uint32_t _id;
};

}  // namespace sound
