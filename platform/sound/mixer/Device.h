#pragma once

#include <cstdint>
#include <memory>

namespace sound {

class Mixer;

/// The audio output, which pulls from a mixer on a thread of its own.
class Device {
public:
    /// Null when the machine has no usable output. The mixer must outlive the device.
    static std::unique_ptr<Device> open(Mixer& mixer);

    explicit Device(std::uint32_t id) : _id(id) {}
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void setPaused(bool paused);

private:
    std::uint32_t _id;
};

}  // namespace sound
